/*
 * Handles the mouse for a text button. A press stores the starting value in entryState and begins
 * an edit, moves set the shown value from the pointer's position, and the release reports only
 * when the final value differs from entryState.
 */
#include "PluginKernel/textbuttonex.h"

namespace VSTGUI {

TextButtonEx::TextButtonEx(const CRect& size, IControlListener* listener, int32_t tag,
                           const UTF8String& title, Style buttonStyle)
    : CTextButton(size, listener, tag, title, buttonStyle) {}

void TextButtonEx::draw(CDrawContext* context) {
  const bool highlighted = value > 0.5f;
  CBitmap* iconToDraw = highlighted && getIconHighlighted() ? getIconHighlighted() : getIcon();
  drawButton(context, highlighted, iconToDraw);
  setDirty(false);
}

CMouseEventResult TextButtonEx::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  // A kick press holds value and entryState at 1 from the start.
  if (getStyle() == kKickStyle) {
    value = 1.f;
    entryState = 1.f;
  } else {
    entryState = value;
  }
  beginEdit();
  if (getStyle() == kKickStyle && notifiesOnPress(notifyMode)) valueChanged();
  return onMouseMoved(where, buttons);
}

CMouseEventResult TextButtonEx::onMouseMoved(CPoint& where, const CButtonState&) {
  if (!isEditing()) return kMouseEventNotHandled;
  const float minimum = getMin();
  const bool enteredAtMinimum = minimum == entryState;
  // With range 0..1, an on/off press entered at 0 shows 1 inside and 0 outside; a kick press
  // always shows the maximum.
  if (getViewSize().pointInsideWithEdges(where) && getStyle() == kOnOffStyle)
    value = enteredAtMinimum ? getMax() : minimum;  // the toggled state while inside
  else
    value = enteredAtMinimum ? minimum : getMax();
  invalid();
  return kMouseEventHandled;
}

CMouseEventResult TextButtonEx::onMouseUp(CPoint&, const CButtonState&) {
  if (!isEditing()) return kMouseEventNotHandled;
  // A kick release drops to 0, which differs from entryState 1, so it is reported as the minimum
  // when release notification is on.
  if (getStyle() == kKickStyle) value = 0.f;
  const float released = value;
  if (released != entryState) {
    entryState = released;
    if (getStyle() == kKickStyle) {
      value = getMin();
      if (notifiesOnRelease(notifyMode)) {
        valueChanged();
        setDirty(true);
      }
    } else {
      valueChanged();
    }
  }
  if (isDirty()) invalid();
  endEdit();
  return kMouseEventHandled;
}

}  // namespace VSTGUI
