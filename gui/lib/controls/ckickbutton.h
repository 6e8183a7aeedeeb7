#pragma once
// A momentary button: it shows its maximum while pressed with the pointer over it. A press
// released over the button reports the maximum, then the minimum; released elsewhere it
// reports nothing.

#include "gui/lib/controls/ccontrol.h"
#include "gui/lib/controls/imultibitmapcontrol.h"

namespace VSTGUI {

class CKickButton : public CControl, public IMultiBitmapControl
{
public:
    CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                const CPoint& offset = CPoint(0, 0));
    CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                CBitmap* background, const CPoint& offset = CPoint(0, 0));

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    // While editing: the maximum with the pointer inside the view (edges included), else
    // the minimum.
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CView* newCopy() const override { return new CKickButton(*this); }
};

} // namespace VSTGUI
