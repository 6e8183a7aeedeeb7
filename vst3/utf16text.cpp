/*
 * Converts text between UTF-8 and UTF-16 and copies UTF-16 into fixed-size host strings.
 * utf16FromUtf8 walks the bytes through decodeUtf8 one code point at a time and splits code points
 * above U+FFFF into surrogate pairs; utf8FromUtf16 joins pairs back and writes each code point
 * through appendUtf8.
 */
#include "vst3/utf16text.h"

#include <algorithm>

namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Decodes one code point at `i` and advances `i`; invalid sequences give U+FFFD and skip one byte.
char32_t decodeUtf8(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        ++i;
        return replacement;
    }
    // A sequence cut off by the end of the text consumes only its lead byte, so the bytes after it
    // are decoded on their own.
    if (i + length > text.size()) {
        ++i;
        return replacement;
    }
    for (int k = 1; k < length; ++k) {
        // Only the lead byte is skipped, so this non-continuation byte is read again as the next
        // lead.
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return replacement;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Smallest code point each length may encode, indexed by length. For example, C0 80 decodes to
    // 0, which is below 0x80, so both bytes are consumed and give U+FFFD.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    i += length;
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return replacement;
    return code;
}

void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::u16string utf16FromUtf8(std::string_view text)
{
    std::u16string out;
    // The UTF-16 result has no more units than the input has bytes: each sequence of at least one
    // byte yields one or two units.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = decodeUtf8(text, i);
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // Example: U+1F600 gives offset 0xF600, then 0xD83D and 0xDE00.
            const char32_t offset = code - 0x10000;
            out += static_cast<char16_t>(0xD800 + (offset >> 10));
            out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    return out;
}

std::string utf8FromUtf16(const char16* text)
{
    std::string out;
    if (!text)
        return out;
    for (std::size_t i = 0; text[i] != 0; ++i) {
        char32_t code = static_cast<char16_t>(text[i]);
        if (code >= 0xD800 && code <= 0xDBFF) {
            // After a high surrogate, text[i + 1] is at worst the terminator, which fails the
            // low-surrogate test.
            const char32_t low = static_cast<char16_t>(text[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            } else {
                code = replacement;
            }
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            code = replacement;
        }
        appendUtf8(out, code);
    }
    return out;
}

void copyToString128(std::u16string_view text, String128 target)
{
    // 127 units plus the terminator fill the 128 units of a String128.
    const std::size_t count = std::min<std::size_t>(text.size(), 127);
    std::copy_n(text.data(), count, target);
    target[count] = 0;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
