/*
 * Turns pointer drags into knob values and picks the film-strip frame to draw. onMouseDown stores
 * the drag state in the control's fields and chooses a circular or linear drag. onMouseMoved reads
 * that state to turn each pointer position into a value. draw reads the current value, snapping it
 * first in switch mode. Each press must go through onMouseDown before the moves and the release,
 * because only onMouseDown sets the state that the later handlers read.
 */
#include "PluginKernel/canimknobex.h"

#include <cmath>

#include "PluginKernel/extendedgestures.h"
#include "PluginKernel/filmstripoffset.h"
#include "gui/lib/cbitmap.h"
#include "gui/lib/cframe.h"

namespace VSTGUI {

CAnimKnobEx::CAnimKnobEx(const CRect& size, IControlListener* listener, int32_t tag,
                         int32_t subPixmaps, CCoord heightOfOneImage, CBitmap* background,
                         const CPoint& offset, bool switchModeOn)
    : CAnimKnob(size, listener, tag, subPixmaps, heightOfOneImage, background, offset),
      switchMode(switchModeOn) {}

int32_t CAnimKnobEx::zoomModifierBit() const {
  return ExtendedGestures::zoomModifier(useAlternateModifiers);
}

bool CAnimKnobEx::checkDefaultValue(CButtonState buttons) {
  return ExtendedGestures::resetToDefault(*this, buttons, useAlternateModifiers);
}

// The value is truncated to whole steps. With switchSteps 2, value 0.7 gives trunc(1.4) / 2 = 0.5,
// and value 1.0 stays 1.0.
float CAnimKnobEx::quantisedValue() const {
  // A switch without steps (a one-entry list) has nothing to snap to; dividing by zero
  // would store NaN in the value.
  if (!(switchSteps > 0.f)) return value;
  return std::trunc(value * switchSteps) / switchSteps;
}

// Example: 5 frames of height 30 at value 0.5 gives floor(30 × 4 × 0.5) = 60, which is then passed
// to snapToFrameTop. A negative value, or a frame height of zero or less, leaves the offset at (0,
// 0).
CPoint CAnimKnobEx::stripOffset() const {
  CPoint offset;
  if (value >= 0.f && heightOfOneImage > 0) {
    const double lastFrame = getNumSubPixmaps() - 1;
    const double position = getInverseBitmap() ? 1. - value : value;
    offset.y =
        snapToFrameTop(std::floor(heightOfOneImage * lastFrame * position), heightOfOneImage);
  }
  return offset;
}

void CAnimKnobEx::draw(CDrawContext* context) {
  if (CBitmap* bitmap = getDrawBackground()) {
    // The snapped value is written back into value, so anything reading the value after a draw
    // sees the step rather than the raw drag position.
    if (switchMode) value = quantisedValue();
    bitmap->draw(context, getViewSize(), stripOffset());
  }
  setDirty(false);
}

CMouseEventResult CAnimKnobEx::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  // The edit opens before the reset check, so a reset to the default is also wrapped in begin and
  // end edit. That early return asks for no moves, so the edit is closed here.
  beginEdit();
  if (checkDefaultValue(buttons)) {
    endEdit();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  dragStartPoint = where;
  lastDragPoint = CPoint(-1, -1);
  dragStartValue = getOldValue();
  dragEntryValue = value;
  linearDrag = false;
  dragRange = kLinearDragRange;
  dragCoefficient = (getMax() - getMin()) / dragRange;
  dragButtons = buttons;

  // Without a frame the knob drags in circular mode, and Alt then turns that drag linear.
  const int32_t knobMode = getFrame() ? getFrame()->getKnobMode() : kCircularMode;
  const bool alt = (buttons & kAlt) != 0;
  // Relative circular mode drags like circular mode here.
  const bool linear = knobMode == kLinearMode ? !alt : alt;
  if (!linear) {
    CPoint local = where - getViewSize().getTopLeft();
    // In circular mode the start value comes from the pointer's angle, not from the old value.
    dragStartValue = valueFromPoint(local);
    lastDragPoint = where;
  } else {
    if (buttons & zoomModifierBit()) dragRange = getZoomFactor() * kLinearDragRange;
    linearDrag = true;
    lastDragPoint = where;
    dragCoefficient = (getMax() - getMin()) / dragRange;
  }
  return kMouseEventHandled;
}

CMouseEventResult CAnimKnobEx::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!isEditing()) return kMouseEventNotHandled;
  // Half the range is the jump size that counts as crossing the gap between the scale's ends.
  const float half = (getMax() - getMin()) * 0.5f;
  if (where == lastDragPoint) return kMouseEventHandled;
  lastDragPoint = where;

  if (linearDrag) {
    // Right and up raise the value.
    const double distance = (where.x - dragStartPoint.x) + (dragStartPoint.y - where.y);
    // The entry value is rebased so the value stays the same. With range 1, dragging 100 px and
    // switching from 200 to 2000 px, the coefficient drops from 0.005 to 0.0005 and the entry
    // value gains 0.45, so the value does not jump.
    if (buttons != dragButtons) {
      // A modifier changed mid-drag: the value stays here and goes on at the new speed.
      dragRange =
          (buttons & zoomModifierBit()) ? getZoomFactor() * kLinearDragRange : kLinearDragRange;
      const float coefficient = (getMax() - getMin()) / dragRange;
      dragEntryValue =
          static_cast<float>(dragEntryValue + (dragCoefficient - coefficient) * distance);
      dragCoefficient = coefficient;
      dragButtons = buttons;
    }
    value = static_cast<float>(dragCoefficient * distance + dragEntryValue);
    // This keeps the linear result inside the knob's minimum and maximum.
    bounceValue();
  } else {
    CPoint local = where - getViewSize().getTopLeft();
    const float angleValue = valueFromPoint(local);
    value = angleValue;
    // A jump across the gap between the scale's ends is held at the end it left.
    if (dragStartValue - angleValue > half)
      value = getMax();
    else if (angleValue - dragStartValue > half)
      value = getMin();
    else
      dragStartValue = angleValue;
  }
  // Listeners are told only when the value really changed.
  if (getOldValue() != value) valueChanged();
  if (isDirty()) invalid();
  return kMouseEventHandled;
}

CMouseEventResult CAnimKnobEx::onMouseUp(CPoint&, const CButtonState&) {
  // The edit is closed whatever the button, with no final value change.
  endEdit();
  return kMouseEventHandled;
}

}  // namespace VSTGUI
