/*
 * Converts bytes to and from base64 text. Encoding packs each three bytes into four alphabet
 * characters with '=' padding. Decoding shifts six bits per character into an accumulator and
 * takes out a byte whenever eight are pending.
 */
#include "gui/lib/base64.h"

#include <array>

namespace VSTGUI {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeDecodeTable()
{
    // Every byte outside the alphabet maps to -1, which the decoder treats as invalid.
    std::array<int8_t, 256> table{};
    for (auto& entry : table)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kDecodeTable = makeDecodeTable();

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
} // namespace

std::vector<uint8_t> base64Decode(std::string_view text)
{
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int bitCount = 0;
    for (char c : text) {
        if (isSpace(c))
            continue;
        if (c == '=')
            break;
        const int8_t value = kDecodeTable[static_cast<unsigned char>(c)];
        if (value < 0)
            return {};
        // Older bits shift out of the top unread. At most 12 bits are pending at once, and the &
        // 0xFF keeps only the byte being taken.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<uint8_t>((bits >> bitCount) & 0xFF));
        }
    }
    return out;
}

std::string base64Encode(const uint8_t* data, std::size_t size)
{
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (std::size_t i = 0; i < size; i += 3) {
        // Example: the single byte 0x4D gives chunk 0x4D0000 and the characters 'T' and 'Q', then
        // '==' for the two missing bytes.
        const uint32_t chunk = (uint32_t(data[i]) << 16) | (i + 1 < size ? uint32_t(data[i + 1]) << 8 : 0u) |
                               (i + 2 < size ? uint32_t(data[i + 2]) : 0u);
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        out += i + 1 < size ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < size ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

} // namespace VSTGUI
