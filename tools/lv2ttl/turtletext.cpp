/*
 * Formats numbers, escapes string literals and makes URI slugs for the Turtle writers.
 */
#include "tools/lv2ttl/turtletext.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace turtletext {

std::string number(double value)
{
    char text[64];
    // to_chars without a format gives the shortest text that reads back as the same double. 2.0
    // comes out as "2", and the next step turns it into "2.0", while "1e-05" already has an e and
    // is left alone.
    const auto [end, error] = std::to_chars(text, text + sizeof(text), value);
    if (error != std::errc())
        throw std::runtime_error("cannot write a number");
    std::string written(text, end);
    if (written.find_first_of(".e") == std::string::npos)
        written += ".0";
    return written;
}

std::string quoted(const std::string& text)
{
    std::string literal = "\"";
    for (const char c : text) {
        // Only quote and backslash are escaped. The input He said "hi" becomes "He said \"hi\"".
        if (c == '"' || c == '\\')
            literal += '\\';
        literal += c;
    }
    return literal + "\"";
}

std::string slug(const std::string& name)
{
    std::string segment;
    bool separatorDue = false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte)) {
            // Requiring a non-empty segment drops leading separators, and a trailing one is never
            // written. " Tyrant MONO!" gives tyrant-mono.
            if (separatorDue && !segment.empty())
                segment += '-';
            segment += static_cast<char>(std::tolower(byte));
            separatorDue = false;
        } else {
            separatorDue = true;
        }
    }
    return segment;
}

} // namespace turtletext
