#pragma once
// A two-dimensional pad whose value packs x and y (each 0 to 1 in thousandths) into one
// float: x in the first three decimals, y in the next four. Dragging places the handle
// (a circle of the round-rect radius) under the pointer.

#include "gui/lib/controls/cparamdisplay.h"

namespace VSTGUI {

class CXYPad : public CParamDisplay
{
public:
    explicit CXYPad(const CRect& size);

    static float calculateValue(float x, float y);
    static void calculateXY(float value, float& x, float& y);

    void setStopTrackingOnMouseExit(bool state) { stopTrackingOnMouseExit = state; }
    bool getStopTrackingOnMouseExit() const { return stopTrackingOnMouseExit; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CView* newCopy() const override { return new CXYPad(*this); }

protected:
    static void boundValues(float& x, float& y);

    CPoint lastMouseChangePoint;
    float mouseStartValue = 0.f;
    bool stopTrackingOnMouseExit = false;
};

} // namespace VSTGUI
