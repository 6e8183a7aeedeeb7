/*
 * Packs x and y into the control value and sets that value by dragging. A press opens an edit
 * bracket, and each move turns the pointer into 0 to 1 fractions of the handle's travel. Release
 * closes the bracket, as does leaving the view when tracking stops on exit.
 */
#include "gui/lib/controls/cxypad.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

CXYPad::CXYPad(const CRect& size) : CParamDisplay(size)
{
    // The packed value of (1, 1) is 1.0001: a maximum of 1 would clip the y part.
    setMax(2.f);
    setWantsFocus(true);
}

float CXYPad::calculateValue(float x, float y)
{
    // Both parts are rounded to thousandths, and y is then scaled by 0.0001; x = 0.25 and y = 0.5
    // pack into 0.25 + 0.00005 = 0.25005.
    x = std::floor(x * 1000.f + 0.5f) * 0.001f;
    y = std::floor(y * 1000.f + 0.5f) * 0.0000001f;
    return x + y;
}

void CXYPad::calculateXY(float packed, float& x, float& y)
{
    x = std::floor(packed * 1000.f + 0.5f) * 0.001f;
    // Rounding packed × 1000 recovers x, since the y part adds at most 0.1 to it; for 0.25005 the
    // rest, 0.00005 × 10^7 = 500, gives y = 0.5.
    y = std::floor((packed - x) * 10000000.f + 0.5f) * 0.001f;
}

void CXYPad::boundValues(float& x, float& y)
{
    x = std::clamp(x, 0.f, 1.f);
    y = std::clamp(y, 0.f, 1.f);
}

void CXYPad::draw(CDrawContext* context)
{
    drawBack(context);
    float x = 0;
    float y = 0;
    calculateXY(value, x, y);
    const CCoord diameter = getRoundRectRadius();
    const CRect& r = getViewSize();
    CRect handleRect(0, 0, diameter, diameter);
    handleRect.offset(r.left + x * (r.getWidth() - diameter), r.top + y * (r.getHeight() - diameter));
    context->saveGlobalState();
    context->setDrawMode(kAntiAliasing);
    context->setFillColor(getFontColor());
    context->drawEllipse(handleRect, kDrawFilled);
    context->restoreGlobalState();
    setDirty(false);
}

CMouseEventResult CXYPad::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    mouseStartValue = getValue();
    lastMouseChangePoint = where;
    beginEdit();
    return onMouseMoved(where, buttons);
}

CMouseEventResult CXYPad::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton() || !isEditing())
        return kMouseEventNotHandled;
    if (stopTrackingOnMouseExit && !getViewSize().pointInside(where)) {
        endEdit();
        return kMouseMoveEventHandledButDontNeedMoreEvents;
    }
    const CCoord diameter = getRoundRectRadius();
    const CRect& r = getViewSize();
    const CCoord width = r.getWidth() - diameter;
    const CCoord height = r.getHeight() - diameter;
    where.offset(-(r.left + diameter / 2.), -(r.top + diameter / 2.));
    float x = width > 0 ? static_cast<float>(where.x / width) : 0.f;
    float y = height > 0 ? static_cast<float>(where.y / height) : 0.f;
    boundValues(x, y);
    setValue(calculateValue(x, y));
    if (isDirty()) {
        valueChanged();
        invalid();
    }
    lastMouseChangePoint = where;
    return kMouseEventHandled;
}

CMouseEventResult CXYPad::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing())
        endEdit();
    return kMouseEventHandled;
}

} // namespace VSTGUI
