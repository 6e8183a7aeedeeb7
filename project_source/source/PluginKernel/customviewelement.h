#pragma once
// Reads the attributes of one description element the way the custom-view factory needs
// them: text values (a missing attribute is told apart from an empty one), points and the
// view rectangle, numbers by the C library's conversions, control tags resolved through the
// description, and bitmaps from module resources named after the value plus ".png".
//
// Threading: UI thread only.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "gui/lib/cbitmap.h"
#include "gui/lib/cpoint.h"
#include "gui/lib/crect.h"
#include "gui/lib/sharedpointer.h"
#include "gui/uidescription/iuidescription.h"
#include "gui/uidescription/uiattributes.h"

namespace VSTGUI {

class IControlListener;

class CustomViewElement {
 public:
  CustomViewElement(const UIAttributes& attributes, const IUIDescription* description,
                    IControlListener* editor);

  // The value, or null when the element does not carry the attribute.
  const std::string* text(const char* name) const { return attributes.getAttributeValue(name); }
  // True when every one of the attributes is present (empty values count as present).
  bool has(std::initializer_list<const char*> names) const;

  // "x, y" with fractions cut; (0, 0) when missing or unreadable.
  CPoint point(const char* name) const;
  // (origin.x, origin.y, origin.x + size.x, origin.y + size.y).
  CRect viewRect() const;
  // strtol in base 10, narrowed to 32 bits; 0 for text that is no number.
  int32_t integer(const char* name) const;
  // strtod; 0.0 for text that is no number.
  double number(const char* name) const;
  // A bitmap from the module resource named after the value followed by ".png" (one
  // reference, released with the pointer). A missing resource gives a bitmap without an
  // image, so the control is still built.
  SharedPointer<CBitmap> bitmap(const char* name) const;

  // The tag of "control-tag" through the description (−1 without one).
  int32_t controlTag() const;
  // The listener the description's controller names for "control-tag"; the editor without one.
  IControlListener* controlListener() const;

 private:
  const UIAttributes& attributes;
  const IUIDescription* description;
  IControlListener* editor;
};

}  // namespace VSTGUI
