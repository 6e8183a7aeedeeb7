#pragma once
// The mouse and wheel handling shared by knobs. A press opens an edit that the release
// closes; the frame's editor chooses the drag mode:
//   circular (0): the value follows the pointer's angle around the centre; moving across
//                 the gap at the bottom holds the value at its end;
//   relative circular (1): angle changes move the value from where it was;
//   linear (2): 200 pixels of drag right or up cover the whole range; holding the zoom
//               modifier (Shift) makes the drag zoom-factor times finer.
// Alt swaps linear and circular for one drag. Control-click sets the default value.
// Angles are in radians, 0 at three o'clock, growing clockwise.

#include "gui/lib/controls/ccontrol.h"

namespace VSTGUI {

class CKnobBase : public CControl
{
public:
    CKnobBase(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);

    virtual void setStartAngle(float radians) { startAngle = radians; }
    float getStartAngle() const { return startAngle; }
    virtual void setRangeAngle(float radians) { rangeAngle = radians; }
    float getRangeAngle() const { return rangeAngle; }
    virtual void setZoomFactor(float factor) { zoomFactor = factor; }
    float getZoomFactor() const { return zoomFactor; }
    virtual void setInsetValue(CCoord inset) { insetValue = inset; }
    CCoord getInsetValue() const { return insetValue; }

    // The value whose angle points at `point` (relative to the view's top-left corner).
    virtual float valueFromPoint(CPoint& point) const;
    // The point on the knob's edge (inset by the inset value) for the current value,
    // relative to the view's top-left corner.
    virtual void valueToPoint(CPoint& point) const;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    static constexpr float kLinearDragRange = 200.f; // pixels for the whole range

protected:
    struct DragState
    {
        CPoint firstPoint;
        CPoint lastPoint;
        float startValue = 0;
        float entryValue = 0;
        float range = kLinearDragRange;
        float coefficient = 0;
        CButtonState buttons;
        bool linear = false;
        bool relative = false;
    };

    float startAngle;
    float rangeAngle;
    float zoomFactor = 1.5f;
    CCoord insetValue = 3;
    DragState drag;
};

} // namespace VSTGUI
