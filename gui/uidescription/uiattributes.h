#pragma once
// The attributes of a description element: names with text values, in document order.
// A missing attribute (null) is told apart from an empty one ("").

#include <string>
#include <utility>
#include <vector>

#include "gui/lib/crect.h"
#include "gui/lib/vstguibase.h"

namespace VSTGUI {

class UIAttributes : public CBaseObject
{
public:
    using Entry = std::pair<std::string, std::string>;

    bool hasAttribute(const std::string& name) const { return getAttributeValue(name) != nullptr; }
    const std::string* getAttributeValue(const std::string& name) const;
    void setAttribute(const std::string& name, const std::string& value);
    void removeAttribute(const std::string& name);

    // The getters answer false, and leave `value` alone, when the attribute is missing or
    // does not read as that type.
    void setBooleanAttribute(const std::string& name, bool value);
    bool getBooleanAttribute(const std::string& name, bool& value) const;
    void setIntegerAttribute(const std::string& name, int32_t value);
    bool getIntegerAttribute(const std::string& name, int32_t& value) const;
    void setDoubleAttribute(const std::string& name, double value);
    bool getDoubleAttribute(const std::string& name, double& value) const;
    // "x, y"
    void setPointAttribute(const std::string& name, const CPoint& value);
    bool getPointAttribute(const std::string& name, CPoint& value) const;
    // "left, top, right, bottom"
    void setRectAttribute(const std::string& name, const CRect& value);
    bool getRectAttribute(const std::string& name, CRect& value) const;
    // Comma-separated texts.
    void setStringArrayAttribute(const std::string& name, const std::vector<std::string>& values);
    bool getStringArrayAttribute(const std::string& name, std::vector<std::string>& values) const;

    std::size_t size() const { return entries.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }

    // Numbers as written in descriptions: up to 6 significant digits, no trailing zeros.
    static std::string numberToString(double value);
    // Splits "a, b, c" at commas; components are parsed as numbers with blanks around them
    // allowed. False when any component is not a number.
    static bool parseNumbers(const std::string& text, std::vector<double>& numbers);

private:
    std::vector<Entry> entries;
};

} // namespace VSTGUI
