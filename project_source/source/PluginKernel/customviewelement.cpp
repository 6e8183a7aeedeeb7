/*
 * Reads a custom view's description attributes into typed values, namely points, rectangles,
 * numbers, bitmaps, tags and listeners. Each reader falls back to a fixed value when an attribute
 * is missing.
 */
#include "PluginKernel/customviewelement.h"

#include <cstdlib>

#include "PluginKernel/plugingui.h"

namespace VSTGUI {

CustomViewElement::CustomViewElement(const UIAttributes& elementAttributes,
                                     const IUIDescription* uiDescription,
                                     IControlListener* editorListener)
    : attributes(elementAttributes), description(uiDescription), editor(editorListener) {}

// An empty list of names passes.
bool CustomViewElement::has(std::initializer_list<const char*> names) const {
  for (const char* name : names)
    if (!text(name)) return false;
  return true;
}

CPoint CustomViewElement::point(const char* name) const {
  // A point starts at (0, 0) whatever the parse answers: text without a comma reads as (0, 0).
  CPoint value;
  if (const std::string* valueText = text(name)) PluginGUI::parsePoint(*valueText, value);
  return value;
}

CRect CustomViewElement::viewRect() const {
  const CPoint origin = point("origin");
  const CPoint size = point("size");
  // Example: origin "10,20" and size "30,40" give the rect (10, 20, 40, 60).
  return CRect(origin.x, origin.y, origin.x + size.x, origin.y + size.y);
}

int32_t CustomViewElement::integer(const char* name) const {
  const std::string* value = text(name);
  // A missing attribute gives 0. strtol reads only the leading digits and gives 0 when there are
  // none.
  return value ? static_cast<int32_t>(std::strtol(value->c_str(), nullptr, 10)) : 0;
}

double CustomViewElement::number(const char* name) const {
  const std::string* value = text(name);
  return value ? std::strtod(value->c_str(), nullptr) : 0.0;
}

SharedPointer<CBitmap> CustomViewElement::bitmap(const char* name) const {
  const std::string* value = text(name);
  // The attribute's text with ".png" appended names the bitmap resource, and the returned pointer
  // owns the new bitmap.
  return owned(new CBitmap(CResourceDescription((value ? *value : std::string()) + ".png")));
}

int32_t CustomViewElement::controlTag() const {
  const std::string* tagName = text("control-tag");
  // The result is -1 when either the attribute or the description is missing.
  return tagName && description ? description->getTagForName(tagName->c_str()) : -1;
}

IControlListener* CustomViewElement::controlListener() const {
  const std::string* tagName = text("control-tag");
  // Without a tag name or a description, the editor is the listener.
  return tagName && description ? description->getControlListener(tagName->c_str()) : editor;
}

}  // namespace VSTGUI
