#pragma once
// A text button that reports on press, on release or both (notifyMode, kick style), and
// shows its highlighted look whenever its value is above one half.
//   kick style: pressed while held, inside or outside; the release reports the minimum;
//   on/off style: a release inside toggles the value and reports it once; a release
//                 outside changes nothing.
//
// Threading: UI thread only.

#include "PluginKernel/buttonnotifymode.h"
#include "gui/lib/controls/ctextbutton.h"

namespace VSTGUI {

class TextButtonEx : public CTextButton {
 public:
  TextButtonEx(const CRect& size, IControlListener* listener, int32_t tag, const UTF8String& title,
               Style style = kKickStyle);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;

  // The value when the current press began (1 in kick style).
  float entryState = 0.f;
  int32_t notifyMode = kNotifyOnPressAndRelease;
};

}  // namespace VSTGUI
