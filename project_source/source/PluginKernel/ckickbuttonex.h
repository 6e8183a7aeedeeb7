#pragma once
// A bitmap kick button that reports on press, on release or both (notifyMode). The press
// reports 1; the release reports the minimum wherever the pointer is let go.
//
// Threading: UI thread only.

#include "PluginKernel/buttonnotifymode.h"
#include "gui/lib/controls/ckickbutton.h"

namespace VSTGUI {

class CKickButtonEx : public CKickButton {
 public:
  CKickButtonEx(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                const CPoint& offset = CPoint(0, 0));

  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

  int32_t notifyMode = kNotifyOnPressAndRelease;
};

}  // namespace VSTGUI
