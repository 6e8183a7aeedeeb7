/*
 * Implements knob dragging and wheel input on top of the control's edit brackets. A press fills a
 * DragState; moves turn the pointer into a value, either linearly by distance or by angle through
 * valueFromPoint; the release ends the edit. valueToPoint maps the value back to an angle for
 * drawing. Each move reports through valueChanged only when the value differs from the one last
 * drawn.
 */
#include "gui/lib/controls/cknobbase.h"

#include <cmath>
#include <numbers>

#include "gui/lib/cframe.h"

namespace VSTGUI {

namespace {
constexpr double kTwoPi = 2. * std::numbers::pi;

// Folds any angle into [0, 2π): fmod keeps the sign, so −π/2 comes out as 3π/2.
double wrapToTurn(double radians)
{
    radians = std::fmod(radians, kTwoPi);
    return radians < 0 ? radians + kTwoPi : radians;
}
} // namespace

// The defaults start at 3π/4 and sweep 3π/2 clockwise to π/4, which leaves a quarter-turn gap at
// the bottom.
CKnobBase::CKnobBase(const CRect& size, IControlListener* l, int32_t t, CBitmap* background)
    : CControl(size, l, t, background),
      startAngle(static_cast<float>(3. * std::numbers::pi / 4.)),
      rangeAngle(static_cast<float>(3. * std::numbers::pi / 2.))
{
}

float CKnobBase::valueFromPoint(CPoint& point) const
{
    const double halfWidth = getWidth() / 2.;
    const double halfHeight = getHeight() / 2.;
    if (halfWidth <= 0 || halfHeight <= 0 || rangeAngle == 0.f)
        return getMin();
    // Normalising by the half sizes makes an oval knob behave like a round one.
    const double angle = std::atan2((point.y - halfHeight) / halfHeight, (point.x - halfWidth) / halfWidth);
    const double range = std::abs(rangeAngle);
    // The sweep is measured from the start angle in the direction the range runs. On a round 40×40
    // knob with the defaults, the top point gives atan2(−1, 0) = −π/2, a sweep of 3π/4 and a
    // fraction of 0.5.
    const double sweep = rangeAngle > 0 ? wrapToTurn(angle - startAngle) : wrapToTurn(startAngle - angle);
    double fraction;
    if (sweep <= range) {
        fraction = sweep / range;
    } else {
        // In the gap between the end and the start: the nearer end wins.
        const double pastEnd = sweep - range;
        const double beforeStart = kTwoPi - sweep;
        // Straight down, both distances are π/4, and the tie goes to the minimum.
        fraction = pastEnd < beforeStart ? 1. : 0.;
    }
    return static_cast<float>(getMin() + fraction * (getMax() - getMin()));
}

void CKnobBase::valueToPoint(CPoint& point) const
{
    // A normalized value of 0.5 with the defaults gives 3π/2, the point straight above the centre.
    const double angle = startAngle + getValueNormalized() * rangeAngle;
    const double radiusX = getWidth() / 2. - insetValue;
    const double radiusY = getHeight() / 2. - insetValue;
    point.x = getWidth() / 2. + std::cos(angle) * radiusX;
    point.y = getHeight() / 2. + std::sin(angle) * radiusY;
}

CMouseEventResult CKnobBase::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    // An open wheel edit is closed first, so the drag gets its own bracket.
    endMouseWheelEditing();
    // The bracket opens before checkDefaultValue, so any change that call makes nests inside it
    // and the listeners hear a single begin and end.
    beginEdit();
    if (checkDefaultValue(buttons)) {
        endEdit();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    drag = DragState();
    drag.firstPoint = where;
    drag.lastPoint = where;
    drag.startValue = getOldValue();
    drag.entryValue = value;
    // With a range of 0 to 1 this is 1/200 per pixel. The zoom modifier below makes it 1/300.
    drag.coefficient = (getMax() - getMin()) / drag.range;
    drag.buttons = buttons;

    const int32_t mode = getFrame() ? getFrame()->getKnobMode() : kCircularMode;
    const bool alt = (buttons & kAlt) != 0;
    // Alt inverts the frame's choice: without Alt the drag is linear only in linear mode, and with
    // Alt it is linear only in the circular modes.
    drag.linear = (mode == kLinearMode) != alt;
    if (drag.linear) {
        if (buttons & kZoomModifier)
            drag.range *= zoomFactor;
        drag.coefficient = (getMax() - getMin()) / drag.range;
    } else {
        drag.relative = mode == kRelativCircularMode;
        CPoint local = where - getViewSize().getTopLeft();
        // In the circular modes startValue holds the value under the press angle instead, the
        // reference for later moves.
        drag.startValue = valueFromPoint(local);
    }
    return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton() || !isEditing())
        return kMouseEventNotHandled;
    if (where == drag.lastPoint)
        return kMouseEventHandled;
    drag.lastPoint = where;
    const float half = (getMax() - getMin()) * 0.5f;

    if (drag.linear) {
        // Right and up count as positive: 30 pixels right and 10 up give 40, which is 0.2 at 1/200
        // per pixel.
        const double distance = (where.x - drag.firstPoint.x) + (drag.firstPoint.y - where.y);
        if (buttons != drag.buttons) {
            // A modifier changed mid-drag: keep the value here and go on at the new speed.
            drag.range = kLinearDragRange;
            if (buttons & kZoomModifier)
                drag.range *= zoomFactor;
            const float coefficient = (getMax() - getMin()) / drag.range;
            // Shifts the base so the value stays put at the current distance. At 60 pixels,
            // switching from 1/200 to 1/300 adds 0.1, and 0.1 + 60/300 equals 60/200.
            drag.entryValue += static_cast<float>(distance * (drag.coefficient - coefficient));
            drag.coefficient = coefficient;
            drag.buttons = buttons;
        }
        value = static_cast<float>(drag.entryValue + distance * drag.coefficient);
        bounceValue();
    } else {
        CPoint local = where - getViewSize().getTopLeft();
        const float angleValue = valueFromPoint(local);
        if (drag.relative) {
            // Steps across the gap are ignored; everything else moves the value by the turn.
            if (std::abs(angleValue - drag.startValue) < half)
                value += angleValue - drag.startValue;
            drag.startValue = angleValue;
            bounceValue();
        } else {
            value = angleValue;
            // A jump of more than half the range means the pointer crossed the gap: on a 0 to 1
            // range, going from 0.95 to 0.02 pins the value at the maximum. startValue is kept, so
            // the value stays pinned until the pointer comes back within half a range of it.
            if (drag.startValue - value > half)
                value = getMax();
            else if (value - drag.startValue > half)
                value = getMin();
            else
                drag.startValue = value;
        }
    }
    // The old value is the last drawn one, so a move that lands where the knob was last drawn
    // reports nothing.
    if (value != getOldValue())
        valueChanged();
    if (isDirty())
        invalid();
    return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing())
        endEdit();
    return kMouseEventHandled;
}

bool CKnobBase::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance, const CButtonState& buttons)
{
    if (!getMouseEnabled())
        return false;
    onMouseWheelEditing();
    float normalized = getValueNormalized();
    if (buttons & kZoomModifier)
        normalized += 0.1f * distance * getWheelInc();
    else
        normalized += distance * getWheelInc();
    setValueNormalized(normalized);
    // Only a step that moved the value away from the last drawn one is redrawn and reported.
    if (isDirty()) {
        invalid();
        valueChanged();
    }
    return true;
}

} // namespace VSTGUI
