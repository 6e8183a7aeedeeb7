/*
 * Each reader looks its attribute up by name and returns false or null when it is absent or does
 * not parse. Colours and resources are then resolved by name through the description, so they also
 * fail when there is no description.
 */
#include "gui/uidescription/creators/attributereader.h"

namespace VSTGUI {

bool AttributeReader::number(const char* name, double& value) const
{
    return attributes.getDoubleAttribute(name, value);
}

// Parses as double and narrows to float. Value is left untouched when parsing fails.
bool AttributeReader::number(const char* name, float& value) const
{
    double parsed = 0;
    if (!attributes.getDoubleAttribute(name, parsed))
        return false;
    value = static_cast<float>(parsed);
    return true;
}

bool AttributeReader::integer(const char* name, int32_t& value) const
{
    return attributes.getIntegerAttribute(name, value);
}

bool AttributeReader::boolean(const char* name, bool& value) const
{
    return attributes.getBooleanAttribute(name, value);
}

bool AttributeReader::point(const char* name, CPoint& value) const
{
    return attributes.getPointAttribute(name, value);
}

bool AttributeReader::color(const char* name, CColor& value) const
{
    // The colour attribute is a name that the description resolves. Without a description, even a
    // present name fails.
    const std::string* value_ = text(name);
    return value_ && description && description->getColor(value_->c_str(), value);
}

bool AttributeReader::alignment(const char* name, CHoriTxtAlign& value) const
{
    const std::string* value_ = text(name);
    if (!value_)
        return false;
    // Only these three exact lowercase words are accepted. Any other text, such as "Left", returns
    // false and keeps value as it was.
    if (*value_ == "left")
        value = kLeftText;
    else if (*value_ == "center")
        value = kCenterText;
    else if (*value_ == "right")
        value = kRightText;
    else
        return false;
    return true;
}

CBitmap* AttributeReader::bitmap(const char* name) const
{
    const std::string* value = text(name);
    // An empty name yields null without asking the description. Font and gradient, by contrast,
    // pass an empty name on.
    return value && description && !value->empty() ? description->getBitmap(value->c_str()) : nullptr;
}

CFontDesc* AttributeReader::font(const char* name) const
{
    const std::string* value = text(name);
    return value && description ? description->getFont(value->c_str()) : nullptr;
}

CGradient* AttributeReader::gradient(const char* name) const
{
    const std::string* value = text(name);
    return value && description ? description->getGradient(value->c_str()) : nullptr;
}

} // namespace VSTGUI
