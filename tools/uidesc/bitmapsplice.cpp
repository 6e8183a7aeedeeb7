/*
 * Rewrites the description source in one forward pass. Each <bitmap> start tag is located, checked
 * and replaced by an open tag, a base64 data child and a closing tag, while the text between tags
 * is copied unchanged. Separate helpers handle tag scanning, name extraction and indentation. The
 * set of names seen is then compared with the drawings, so an unused drawing also fails.
 */
#include "bitmapsplice.h"

#include <set>

namespace uidesc {

namespace {
constexpr const char* kElementStart = "<bitmap";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The end of the tag that starts at `from` (the position of its '>'), skipping quoted
// attribute values; npos when the tag never closes.
std::size_t tagEnd(const std::string& text, std::size_t from)
{
    char quote = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string::npos;
}

bool nameAttribute(const std::string& tag, std::string& name)
{
    // A "name=" counts only when a blank precedes it, so an attribute such as "filename=" is
    // skipped. In `<bitmap name="Knobs" ...>` the match is at 8, the quote at 13, and the name
    // runs from 14 to the closing quote. An unclosed quote ends the search with false.
    for (std::size_t at = tag.find("name="); at != std::string::npos; at = tag.find("name=", at + 1)) {
        if (at == 0 || !isBlank(tag[at - 1]) || at + 5 >= tag.size())
            continue;
        const char quote = tag[at + 5];
        if (quote != '"' && quote != '\'')
            continue;
        const std::size_t close = tag.find(quote, at + 6);
        if (close == std::string::npos)
            return false;
        name = tag.substr(at + 6, close - at - 6);
        return true;
    }
    return false;
}

// Returns the spaces and tabs from the start of the line up to `position`. It returns nothing if
// any other character comes before the element on that line. The added lines reuse this
// indentation.
std::string indentationBefore(const std::string& text, std::size_t position)
{
    std::size_t lineStart = text.rfind('\n', position);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    std::string indent = text.substr(lineStart, position - lineStart);
    for (char c : indent)
        if (c != ' ' && c != '\t')
            return {};
    return indent;
}
} // namespace

SpliceOutcome spliceBitmapData(const std::string& source, const std::map<std::string, std::string>& base64ByName)
{
    SpliceOutcome outcome;
    std::set<std::string> named;
    std::string& out = outcome.text;
    // Everything in source before this offset has already been written to out.
    std::size_t copied = 0;
    const std::size_t startLength = std::char_traits<char>::length(kElementStart);
    for (std::size_t at = source.find(kElementStart); at != std::string::npos; at = source.find(kElementStart, at + 1)) {
        // A blank must follow "<bitmap", so only the exact element name is taken.
        if (at + startLength >= source.size() || !isBlank(source[at + startLength]))
            continue; // "<bitmaps" and the like
        const std::size_t end = tagEnd(source, at);
        if (end == std::string::npos) {
            outcome.error = "unterminated <bitmap> element";
            return outcome;
        }
        const std::string tag = source.substr(at, end + 1 - at);
        std::string name;
        if (!nameAttribute(tag, name)) {
            outcome.error = "a <bitmap> element without a name: " + tag;
            return outcome;
        }
        // `end` is the '>', so a self-closing tag has '/' just before it.
        if (source[end - 1] != '/') {
            outcome.error = "bitmap \"" + name + "\" is not a self-closing element";
            return outcome;
        }
        const auto data = base64ByName.find(name);
        if (data == base64ByName.end()) {
            outcome.error = "no drawing for bitmap \"" + name + "\"";
            return outcome;
        }
        // This check runs after the data lookup, so a name that is both unknown and repeated is
        // reported as having no drawing.
        if (!named.insert(name).second) {
            outcome.error = "bitmap \"" + name + "\" is named twice";
            return outcome;
        }
        const std::string indent = indentationBefore(source, at);
        // Backs up from the '/' over blanks, so `<bitmap name="K" />` becomes `<bitmap name="K">`
        // with no space before '>'.
        std::size_t openEnd = end - 1;
        while (openEnd > at && isBlank(source[openEnd - 1]))
            --openEnd;
        out.append(source, copied, openEnd - copied);
        out += ">\n" + indent + "\t<data encoding=\"base64\">" + data->second + "</data>\n" + indent + "</bitmap>";
        copied = end + 1;
    }
    // Copies the tail after the last element, or the whole source when no element was found.
    out.append(source, copied, std::string::npos);
    // Every drawing must have been named by an element; if one was not, ok stays false even though
    // the text is complete.
    for (const auto& [name, data] : base64ByName)
        if (!named.count(name)) {
            outcome.error = "bitmap \"" + name + "\" is drawn but the description does not name it";
            return outcome;
        }
    outcome.ok = true;
    return outcome;
}

} // namespace uidesc
