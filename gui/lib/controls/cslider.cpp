/*
 * Implements CSlider, which maps its normalized value onto a handle offset along one axis and maps
 * pointer positions back to values. handleRect places the handle for drawing and hit tests, and
 * normalizedAt turns a pointer coordinate into a value. The mouse methods share the drag state
 * (start position, start value and buttons) between press and move, and the edit bracket opened on
 * press closes on release.
 */
#include "gui/lib/controls/cslider.h"

#include <algorithm>

#include "gui/lib/cbitmap.h"

namespace VSTGUI {

CSlider::CSlider(const CRect& size, IControlListener* l, int32_t t, int32_t minimumPosition, int32_t maximumPosition,
                 CBitmap* handleBitmap, CBitmap* background, const CPoint& offset, int32_t s)
    : CControl(size, l, t, background),
      handle(handleBitmap),
      style(s),
      minPosition(minimumPosition),
      handleTravel(maximumPosition - minimumPosition)
{
    setBackOffset(offset);
}

void CSlider::setHandle(CBitmap* bitmap)
{
    handle = bitmap;
    setDirty(true);
}

void CSlider::setOffsetHandle(const CPoint& offset)
{
    offsetHandle = offset;
    setDirty(true);
}

void CSlider::setStyle(int32_t newStyle)
{
    style = newStyle;
    setDirty(true);
}

void CSlider::setHandleRange(CCoord minimumPosition, CCoord maximumPosition)
{
    minPosition = minimumPosition;
    handleTravel = maximumPosition - minimumPosition;
    setDirty(true);
}

CCoord CSlider::handleLength() const
{
    if (!handle)
        return 0;
    // With no handle, its length is 0, so pointer jumps map onto the handle's top-left edge
    // instead of its centre.
    return isHorizontal() ? handle->getWidth() : handle->getHeight();
}

CRect CSlider::handleRect() const
{
    const float normalized = getValueNormalized();
    // Inverse styles flip the value; a value of 0.25 over a travel of 100 places the handle 75
    // units past minPosition.
    const double travelled = (isInverse() ? 1. - normalized : normalized) * handleTravel;
    CPoint handleSize = handle ? handle->getSize() : CPoint();
    CRect r(getViewSize().getTopLeft() + offsetHandle, handleSize);
    if (isHorizontal())
        r.offset(minPosition + travelled, 0);
    else
        r.offset(0, minPosition + travelled);
    return r;
}

float CSlider::normalizedAt(CCoord position) const
{
    // With no travel the pointer can't map onto a value, so the current one is kept; this also
    // avoids dividing by zero.
    if (handleTravel <= 0)
        return getValueNormalized();
    // start is the pointer coordinate that maps to 0: the handle's centre at minPosition. With the
    // view at x 0, no offset, minPosition 10 and a handle 20 wide, start is 20; a pointer at 70
    // with a travel of 100 gives 0.5.
    const CCoord start = along(getViewSize().getTopLeft() + offsetHandle) + minPosition + handleLength() / 2.;
    double normalized = (position - start) / handleTravel;
    if (isInverse())
        normalized = 1. - normalized;
    return static_cast<float>(std::clamp(normalized, 0., 1.));
}

void CSlider::draw(CDrawContext* context)
{
    if (CBitmap* bitmap = getDrawBackground())
        bitmap->draw(context, getViewSize(), getBackOffset());
    if (handle)
        handle->draw(context, handleRect());
    setDirty(false);
}

CMouseEventResult CSlider::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    endMouseWheelEditing();
    // A default-value click resets the value and ends there, without opening a drag.
    if (checkDefaultValue(buttons))
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    // The bracket opened here is closed in onMouseUp.
    beginEdit();
    dragButtons = buttons;
    dragStartPosition = along(where);
    // Grabbing the handle keeps the value, so the drag moves relative to where it was grabbed.
    if (handleRect().pointInside(where)) {
        dragStartNormalized = getValueNormalized();
        return kMouseEventHandled;
    }
    dragStartNormalized = normalizedAt(along(where));
    setValueNormalized(dragStartNormalized);
    // The listener and a redraw are triggered only if the value actually changed.
    if (isDirty()) {
        valueChanged();
        invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton() || !isEditing())
        return kMouseEventNotHandled;
    // Rebasing on the current position and value avoids a jump when the zoom speed switches
    // mid-drag.
    if (buttons != dragButtons) {
        // A modifier changed: continue from here at the new speed.
        dragStartPosition = along(where);
        dragStartNormalized = getValueNormalized();
        dragButtons = buttons;
    }
    if (handleTravel > 0) {
        // Moving 30 units over a travel of 100 adds 0.3; with the zoom modifier and a zoom factor
        // of 10, it adds 0.03.
        double moved = (along(where) - dragStartPosition) / handleTravel;
        if (buttons & kZoomModifier)
            moved /= zoomFactor;
        if (isInverse())
            moved = -moved;
        setValueNormalized(static_cast<float>(std::clamp(dragStartNormalized + moved, 0., 1.)));
    }
    if (isDirty()) {
        valueChanged();
        invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseUp(CPoint&, const CButtonState&)
{
    // The edit is closed only if one was opened; a default-value click never opens one.
    if (isEditing())
        endEdit();
    return kMouseEventHandled;
}

bool CSlider::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance, const CButtonState& buttons)
{
    if (!getMouseEnabled())
        return false;
    onMouseWheelEditing();
    // The zoom modifier makes each wheel step a tenth as large; the step is scaled by the wheel
    // distance.
    const float step = (buttons & kZoomModifier) ? 0.1f * getWheelInc() : getWheelInc();
    setValueNormalized(getValueNormalized() + distance * step);
    if (isDirty()) {
        invalid();
        valueChanged();
    }
    return true;
}

CHorizontalSlider::CHorizontalSlider(const CRect& size, IControlListener* l, int32_t t, int32_t minimumPosition,
                                     int32_t maximumPosition, CBitmap* handleBitmap, CBitmap* background,
                                     const CPoint& offset, int32_t s)
    : CSlider(size, l, t, minimumPosition, maximumPosition, handleBitmap, background, offset, s | kHorizontal)
{
}

CVerticalSlider::CVerticalSlider(const CRect& size, IControlListener* l, int32_t t, int32_t minimumPosition,
                                 int32_t maximumPosition, CBitmap* handleBitmap, CBitmap* background,
                                 const CPoint& offset, int32_t s)
    : CSlider(size, l, t, minimumPosition, maximumPosition, handleBitmap, background, offset, s | kVertical)
{
}

} // namespace VSTGUI
