#pragma once
// A two-state button drawn from a two-frame strip: the upper frame off, the lower frame on.
// It is on only while its value equals its maximum. A press toggles it and reports the
// change inside its own edit bracket.

#include "gui/lib/controls/ccontrol.h"
#include "gui/lib/controls/imultibitmapcontrol.h"

namespace VSTGUI {

class COnOffButton : public CControl, public IMultiBitmapControl
{
public:
    COnOffButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1, CBitmap* background = nullptr,
                 int32_t style = 0);

    int32_t getStyle() const { return style; }
    void setStyle(int32_t newStyle) { style = newStyle; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CView* newCopy() const override { return new COnOffButton(*this); }

private:
    int32_t style;
};

} // namespace VSTGUI
