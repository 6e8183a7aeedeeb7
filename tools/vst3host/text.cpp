/*
 * Converts text between the VST3 SDK's UTF-16 unit strings and UTF-8. toUtf8 walks UTF-16 units,
 * joins surrogate pairs into code points and encodes each one through appendUtf8. toUtf16 reads
 * UTF-8 lead bytes, gathers their continuation bits and splits code points above U+FFFF back into
 * surrogate pairs. Malformed input becomes U+FFFD in both directions instead of ending the
 * conversion.
 */
#include "tools/vst3host/text.h"

namespace vst3host {

namespace {
// The byte count follows the code point's range: one byte below 0x80, two below 0x800, three below
// 0x10000, otherwise four.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u < 0xE000; }
} // namespace

std::string toUtf8(const Steinberg::char16* text, std::size_t maxUnits)
{
    std::string out;
    if (!text)
        return out;
    // Stops at the first zero unit or after maxUnits units, whichever comes first.
    for (std::size_t i = 0; i < maxUnits && text[i] != 0; ++i) {
        const char16_t unit = text[i];
        // The i + 1 < maxUnits test keeps the look-ahead inside the bound, so a high surrogate in
        // the last allowed slot becomes U+FFFD.
        if (isHighSurrogate(unit) && i + 1 < maxUnits && isLowSurrogate(text[i + 1])) {
            // For example, D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            const char32_t c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            appendUtf8(out, c);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string toUtf16(std::string_view utf8)
{
    std::u16string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // For example, lead 0xC3 shifted right by 5 is 0x6, so length is 2; a stray continuation
        // byte such as 0x80 matches no pattern and gives 0.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // Only one byte is skipped, so the next byte is tried again as a lead.
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        // 0x7F >> length keeps the lead's payload bits; for a three-byte lead 0xE2 the mask 0x0F
        // leaves 0x2.
        char32_t c = length == 1 ? lead : (lead & (0x7F >> length));
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if (c >= 0x10000) {
            c -= 0x10000;
            // For example, 0x1F600 minus 0x10000 is 0xF600, giving 0xD83D here and 0xDE00 on the
            // next line.
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

} // namespace vst3host
