/*
 * Implements a toggle button whose press flips the value between minimum and maximum, reports it
 * in one edit bracket, and asks for no further mouse events. draw shows the lower bitmap frame
 * when the value is at its maximum.
 */
#include "gui/lib/controls/conoffbutton.h"

#include "gui/lib/cbitmap.h"

namespace VSTGUI {

COnOffButton::COnOffButton(const CRect& size, IControlListener* l, int32_t t, CBitmap* background, int32_t s)
    : CControl(size, l, t, background), style(s)
{
    // Each frame is as tall as the view.
    heightOfOneImage = size.getHeight();
    subPixmaps = 2;
}

void COnOffButton::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getDrawBackground()) {
        const CCoord frameHeight = heightOfOneImage > 0 ? heightOfOneImage : getHeight();
        const CCoord offset = value == getMax() ? frameHeight : 0;
        bitmap->draw(context, getViewSize(), CPoint(0, offset) + getBackOffset());
    }
    setDirty(false);
}

CMouseEventResult COnOffButton::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    beginEdit();
    // Any value other than the maximum, including one between the limits, becomes the maximum.
    value = value == getMax() ? getMin() : getMax();
    invalid();
    valueChanged();
    endEdit();
    // The toggle is done on the press, so no move or release events are needed.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

} // namespace VSTGUI
