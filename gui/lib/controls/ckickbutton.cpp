/*
 * Implements a momentary button whose press opens an edit that the release closes. Moves set the
 * value to the maximum or the minimum by pointer position, draw picks the bitmap frame from that
 * value, and the release reports the result before it ends the edit.
 */
#include "gui/lib/controls/ckickbutton.h"

#include "gui/lib/cbitmap.h"

namespace VSTGUI {

CKickButton::CKickButton(const CRect& size, IControlListener* l, int32_t t, CBitmap* background, const CPoint& offset)
    : CKickButton(size, l, t, size.getHeight(), background, offset)
{
}

CKickButton::CKickButton(const CRect& size, IControlListener* l, int32_t t, CCoord frameHeight, CBitmap* background,
                         const CPoint& offset)
    : CControl(size, l, t, background)
{
    setBackOffset(offset);
    // A frame height of zero or less makes draw fall back to the view's height.
    heightOfOneImage = frameHeight;
    subPixmaps = 2;
}

void CKickButton::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getDrawBackground()) {
        const CCoord frameHeight = heightOfOneImage > 0 ? heightOfOneImage : getHeight();
        // The pressed frame sits one frame height lower: with frames 20 high, the maximum draws
        // from source offset (0, 20) plus the back offset.
        const CCoord offset = value == getMax() ? frameHeight : 0;
        bitmap->draw(context, getViewSize(), CPoint(0, offset) + getBackOffset());
    }
    setDirty(false);
}

CMouseEventResult CKickButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    beginEdit();
    // Running the move handler at once lights the button for the press itself.
    return onMouseMoved(where, buttons);
}

CMouseEventResult CKickButton::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (isEditing()) {
        value = getViewSize().pointInsideWithEdges(where) ? getMax() : getMin();
        if (isDirty())
            invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseUp(CPoint&, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventHandled;
    // Released inside, the value is still the maximum, so the listeners hear it before the reset
    // to the minimum below.
    if (value == getMax())
        valueChanged();
    if (value != getMin()) {
        value = getMin();
        valueChanged();
    }
    if (isDirty())
        invalid();
    // The bracket closes only after both reports, so the listeners get them inside one edit.
    endEdit();
    return kMouseEventHandled;
}

} // namespace VSTGUI
