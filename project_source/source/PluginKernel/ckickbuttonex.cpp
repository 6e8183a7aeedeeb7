#include "PluginKernel/ckickbuttonex.h"

namespace VSTGUI {

CKickButtonEx::CKickButtonEx(const CRect& size, IControlListener* listener, int32_t tag,
                             CBitmap* background, const CPoint& offset)
    : CKickButton(size, listener, tag, background, offset) {}

CMouseEventResult CKickButtonEx::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // Other buttons and modifiers may be held as well.
  if (!(buttons & kLButton)) return kMouseEventNotHandled;
  value = 1.f;
  beginEdit();
  if (notifiesOnPress(notifyMode)) {
    valueChanged();
    if (isDirty()) invalid();
  }
  // Shows the maximum with the pointer inside, the minimum outside.
  return CKickButton::onMouseMoved(where, buttons);
}

CMouseEventResult CKickButtonEx::onMouseUp(CPoint&, const CButtonState&) {
  value = getMin();
  if (notifiesOnRelease(notifyMode)) valueChanged();
  if (isDirty()) invalid();
  endEdit();
  return kMouseEventHandled;
}

}  // namespace VSTGUI
