/*
 * Stores element attributes as an ordered list of name/text pairs and converts typed values to and
 * from that text. Every typed setter formats its value and goes through setAttribute. Every typed
 * getter finds the text with getAttributeValue, parses it, and writes its output only on success.
 * Numbers are written by numberToString and read back by parseNumber, which parseNumbers applies
 * to each comma-separated component of points and rectangles.
 */
#include "gui/uidescription/uiattributes.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace VSTGUI {

namespace {
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The whole text (blanks around it allowed) as a finite number.
bool parseNumber(const std::string& text, double& number)
{
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    // strtod skips leading blanks itself. ERANGE catches both overflow and underflow, and isfinite
    // rejects texts such as "inf" or "nan" that strtod accepts.
    const double parsed = std::strtod(start, &end);
    if (end == start || errno == ERANGE || !std::isfinite(parsed))
        return false;
    // Only trailing blanks may follow the number: " 3.5 " gives 3.5, while "3.5x" or "3 4" fail.
    while (*end && isBlank(*end))
        ++end;
    if (*end != '\0')
        return false;
    // number is written only on success, so callers keep their default when parsing fails.
    number = parsed;
    return true;
}
} // namespace

const std::string* UIAttributes::getAttributeValue(const std::string& name) const
{
    // Linear search where the first entry with that name wins. The pointer stays valid only until
    // a setter or removeAttribute changes the entries vector.
    for (const Entry& entry : entries)
        if (entry.first == name)
            return &entry.second;
    return nullptr;
}

void UIAttributes::setAttribute(const std::string& name, const std::string& value)
{
    // An existing name keeps its place and only its value changes; a new name goes at the end, so
    // document order is preserved.
    for (Entry& entry : entries)
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    entries.emplace_back(name, value);
}

void UIAttributes::removeAttribute(const std::string& name)
{
    // Erases every entry with that name; nothing happens when there is none.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == name; }),
                  entries.end());
}

void UIAttributes::setBooleanAttribute(const std::string& name, bool value)
{
    setAttribute(name, value ? "true" : "false");
}

bool UIAttributes::getBooleanAttribute(const std::string& name, bool& value) const
{
    const std::string* text = getAttributeValue(name);
    if (!text)
        return false;
    // Only the exact lowercase texts are accepted, so "True" or "1" answer false.
    if (*text == "true") {
        value = true;
        return true;
    }
    if (*text == "false") {
        value = false;
        return true;
    }
    return false;
}

void UIAttributes::setIntegerAttribute(const std::string& name, int32_t value)
{
    setAttribute(name, std::to_string(value));
}

bool UIAttributes::getIntegerAttribute(const std::string& name, int32_t& value) const
{
    const std::string* text = getAttributeValue(name);
    if (!text)
        return false;
    const char* start = text->c_str();
    char* end = nullptr;
    errno = 0;
    // Base 10, with leading blanks skipped by strtol; values outside the int32_t range fail rather
    // than being truncated.
    const long parsed = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

void UIAttributes::setDoubleAttribute(const std::string& name, double value)
{
    setAttribute(name, numberToString(value));
}

bool UIAttributes::getDoubleAttribute(const std::string& name, double& value) const
{
    const std::string* text = getAttributeValue(name);
    return text && parseNumber(*text, value);
}

void UIAttributes::setPointAttribute(const std::string& name, const CPoint& value)
{
    // Written as "x, y", which parseNumbers reads back because blanks around each component are
    // allowed.
    setAttribute(name, numberToString(value.x) + ", " + numberToString(value.y));
}

bool UIAttributes::getPointAttribute(const std::string& name, CPoint& value) const
{
    const std::string* text = getAttributeValue(name);
    std::vector<double> numbers;
    if (!text || !parseNumbers(*text, numbers) || numbers.size() != 2)
        return false;
    value = CPoint(numbers[0], numbers[1]);
    return true;
}

void UIAttributes::setRectAttribute(const std::string& name, const CRect& value)
{
    setAttribute(name, numberToString(value.left) + ", " + numberToString(value.top) + ", " +
                           numberToString(value.right) + ", " + numberToString(value.bottom));
}

bool UIAttributes::getRectAttribute(const std::string& name, CRect& value) const
{
    const std::string* text = getAttributeValue(name);
    std::vector<double> numbers;
    if (!text || !parseNumbers(*text, numbers) || numbers.size() != 4)
        return false;
    value = CRect(numbers[0], numbers[1], numbers[2], numbers[3]);
    return true;
}

void UIAttributes::setStringArrayAttribute(const std::string& name, const std::vector<std::string>& values)
{
    std::string joined;
    // No blanks are added around the commas, and the reader does not trim them: "a, b" reads back
    // as "a" and " b".
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            joined += ',';
        joined += values[i];
    }
    setAttribute(name, joined);
}

bool UIAttributes::getStringArrayAttribute(const std::string& name, std::vector<std::string>& values) const
{
    const std::string* text = getAttributeValue(name);
    if (!text)
        return false;
    // Empty text gives an empty list and still answers true; "a,,b" gives three texts, the middle
    // one empty.
    values.clear();
    std::stringstream stream(*text);
    for (std::string part; std::getline(stream, part, ',');)
        values.push_back(part);
    return true;
}

std::string UIAttributes::numberToString(double value)
{
    std::ostringstream out;
    // Default stream precision gives 6 significant digits: 0.5 becomes "0.5" and 1234567 becomes
    // "1.23457e+06".
    out << value;
    return out.str();
}

bool UIAttributes::parseNumbers(const std::string& text, std::vector<double>& numbers)
{
    numbers.clear();
    std::stringstream stream(text);
    // getline yields nothing after a final comma and nothing for empty text, while an empty middle
    // component fails parseNumber: "1,2," gives {1, 2} and "1,,2" fails.
    for (std::string part; std::getline(stream, part, ',');) {
        double number = 0;
        if (!parseNumber(part, number))
            return false;
        numbers.push_back(number);
    }
    // Empty text answers false, so point and rectangle getters also reject an attribute with no
    // numbers.
    return !numbers.empty();
}

} // namespace VSTGUI
