/*
 * Wraps one element's attribute list and the optional description that resolves colour and
 * resource names. SimpleCreator builds one reader for each create or apply call, and the creators
 * read every attribute through it.
 */
#pragma once
// Reads typed attribute values of a description element for the view creators.

#include <string>
#include <vector>

#include "gui/lib/ccolor.h"
#include "gui/lib/cdrawcontext.h"
#include "gui/uidescription/iuidescription.h"
#include "gui/uidescription/uiattributes.h"

namespace VSTGUI {

class CBitmap;
class CFontDesc;
class CGradient;

class AttributeReader
{
public:
    // Keeps a reference to attributes, so the reader must not outlive them. Description may be
    // null.
    AttributeReader(const UIAttributes& attributes, const IUIDescription* description)
        : attributes(attributes), description(description)
    {
    }

    // Null when the attribute is absent. Callers test this to tell an absent attribute from one
    // that is present but unresolved, which the resource readers alone cannot show.
    const std::string* text(const char* name) const { return attributes.getAttributeValue(name); }
    bool number(const char* name, double& value) const;
    bool number(const char* name, float& value) const;
    bool integer(const char* name, int32_t& value) const;
    bool boolean(const char* name, bool& value) const;
    bool point(const char* name, CPoint& value) const;
    bool color(const char* name, CColor& value) const;
    bool alignment(const char* name, CHoriTxtAlign& value) const;
    // Resources named by the attribute, or null when missing or unknown.
    CBitmap* bitmap(const char* name) const;
    CFontDesc* font(const char* name) const;
    CGradient* gradient(const char* name) const;

    // Exposes the possibly null description for lookups the readers lack, such as tags and
    // controllers.
    const IUIDescription* getDescription() const { return description; }

private:
    const UIAttributes& attributes;
    const IUIDescription* description;
};

} // namespace VSTGUI
