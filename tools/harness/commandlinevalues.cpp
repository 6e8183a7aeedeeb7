/*
 * Converts command-line text into numbers, block-size lists and sample formats, with each parser
 * accepting only when the whole text is consumed.
 */
#include "tools/harness/commandlinevalues.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace harness {

bool parseNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // errno catches out-of-range values, and the end check rejects trailing text such as "1.5x";
    // strtod still skips leading whitespace.
    return errno == 0 && end && *end == '\0';
}

bool parseInteger(const std::string& text, long long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    // Base 0 also reads a leading 0 as octal, so "010" is 8.
    value = std::strtoll(text.c_str(), &end, 0);  // decimal, or 0x... hexadecimal
    return errno == 0 && end && *end == '\0';
}

bool parseBlockSizes(const std::string& text, std::vector<int>& sizes)
{
    sizes.clear();
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        long long size = 0;
        // Each comma-separated item must lie in 1..1048576; "256,,512" fails on its empty item,
        // while "256," yields just {256}.
        if (!parseInteger(item, size) || size <= 0 || size > (1 << 20))
            return false;
        sizes.push_back(static_cast<int>(size));
    }
    return !sizes.empty();
}

bool parseFormat(const std::string& text, SampleFormat& format)
{
    if (text == "float")
        format = SampleFormat::Float32;
    else if (text == "pcm16")
        format = SampleFormat::Pcm16;
    else if (text == "pcm24")
        format = SampleFormat::Pcm24;
    else
        return false;
    return true;
}

} // namespace harness
