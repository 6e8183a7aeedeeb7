/*
 * Extends the XY pad with a joystick mode. Mouse moves become pad fractions, kept inside the
 * diamond by the crossing test. They are packed into one float and passed to setValue, which
 * unpacks the same packing. Drawing reads the stored value back the same way. Outside joystick
 * mode, moves, values and drawing go to the library pad.
 */
#include "PluginKernel/cxypadex.h"

#include <algorithm>
#include <cmath>

#include "gui/lib/cdrawcontext.h"

namespace VSTGUI {

CXYPadEx::CXYPadEx(const CRect& size) : CXYPad(size) {}

bool CXYPadEx::pointInPolygon(int32_t count, const float* xs, const float* ys, float x, float y) {
  bool inside = false;
  // Casts a ray to the right and flips at each edge it crosses; an edge whose ends lie on the same
  // side of y is skipped, so a flat edge never divides by zero.
  for (int32_t i = 0, j = count - 1; i < count; j = i++) {
    if ((y < ys[i]) != (y < ys[j]) && x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i])
      inside = !inside;
  }
  return inside;
}

float CXYPadEx::packXYValue(float x, float y) {
  // Example: x 0.25 and y 0.4 give 600 × 0.0000001 + 250 × 0.001 = 0.25006, up to single-precision
  // rounding.
  return std::floor((1.f - y) * 1000.f + 0.5f) * 0.0000001f +
         std::floor(x * 1000.f + 0.5f) * 0.001f;
}

void CXYPadEx::unpackJoystick(float packed, float& x, float& s) {
  // The y part is at most 0.0001, under half a thousandth, so rounding to thousandths gets x back;
  // the rest, scaled up, gives s, 0.6 in the example.
  x = std::floor(packed * 1000.f + 0.5f) * 0.001f;
  s = std::floor((packed - x) * 10000000.f + 0.5f) * 0.001f;
}

CMouseEventResult CXYPadEx::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  const CCoord radius = getRoundRectRadius();
  // The press point relative to the pad's inner area, which is inset by half the handle radius on
  // each side.
  lastMouseChangePoint =
      where - CPoint(getViewSize().left + radius / 2., getViewSize().top + radius / 2.);
  onMouseMoved(where, buttons);
  if (!isEditing()) beginEdit();
  return kMouseEventHandled;
}

CMouseEventResult CXYPadEx::onMouseUp(CPoint& where, const CButtonState& buttons) {
  CXYPad::onMouseUp(where, buttons);
  return kMouseEventHandled;
}

CMouseEventResult CXYPadEx::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  return joystickMode ? moveJoystick(where, buttons) : CXYPad::onMouseMoved(where, buttons);
}

CMouseEventResult CXYPadEx::moveJoystick(CPoint& where, const CButtonState& buttons) {
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  const CRect& r = getViewSize();
  if (getStopTrackingOnMouseExit() && !r.pointInside(where)) {
    endEdit();
    return kMouseMoveEventHandledButDontNeedMoreEvents;
  }
  const CCoord radius = getRoundRectRadius();
  where.x -= r.left + radius / 2.;
  where.y -= r.top + radius / 2.;
  // Example: width 110 and radius 10, so a point 60 pixels from the left edge gives (60 − 5) / 100
  // = 0.55.
  float x = static_cast<float>(where.x / (r.getWidth() - radius));
  float y = static_cast<float>(where.y / (r.getHeight() - radius));
  if (pointInPolygon(4, joystickPolygonX, joystickPolygonY, x, y)) {
    boundValues(x, y);
    lastInsideX = x;
    lastInsideY = y;
  } else {
    // The handle stops at the diamond's edge.
    x = lastInsideX;
    y = lastInsideY;
  }
  setValue(packXYValue(x, y));
  // The listener hears of it only when the value set above marked the control dirty.
  if (getListener() && isDirty()) getListener()->valueChanged(this);
  invalid();
  lastMouseChangePoint = where;
  return kMouseEventHandled;
}

void CXYPadEx::setValue(float newValue) {
  if (!joystickMode) {
    CXYPad::setValue(newValue);
    return;
  }
  float x = 0.f;
  float s = 0.f;
  unpackJoystick(newValue, x, s);
  // While editing, the stored s is 1 − y, so h is the handle's y; a value whose point lies outside
  // the diamond is dropped and the old value stays.
  const float h = isEditing() ? 1.f - s : s;
  if (!pointInPolygon(4, joystickPolygonX, joystickPolygonY, x, h)) return;
  CXYPad::setValue(std::floor((1.f - h) * 1000.f + 0.5f) * 0.0000001f +
                   std::floor(x * 1000.f + 0.5f) * 0.001f);
}

void CXYPadEx::draw(CDrawContext* context) {
  if (joystickMode)
    drawJoystick(context);
  else
    CXYPad::draw(context);
}

void CXYPadEx::drawJoystick(CDrawContext* context) {
  const CRect& r = getViewSize();
  const CCoord midX = r.left + static_cast<float>((r.right - r.left) / 2.f);
  const CCoord midY = r.top + static_cast<float>((r.bottom - r.top) / 2.f);
  context->saveGlobalState();
  context->setLineWidth(2);
  context->setFillColor(getBackColor());
  context->setFrameColor(getFrameColor());
  // The diamond through the edge midpoints, closed by repeating its first corner.
  context->drawPolygon({CPoint(r.left, midY), CPoint(midX, r.top), CPoint(r.right, midY),
                        CPoint(midX, r.bottom), CPoint(r.left, midY)},
                       kDrawFilledAndStroked);
  context->setLineWidth(1);
  context->drawLine(CPoint(midX, r.top), CPoint(midX, r.bottom));
  context->drawLine(CPoint(r.left, midY), CPoint(r.right, midY));

  float x = 0.f;
  float s = 0.f;
  unpackJoystick(value, x, s);
  const CCoord radius = getRoundRectRadius();
  const CCoord cx = x * (r.getWidth() - radius) + r.left + radius / 2.;
  // Taking 1 − s puts the handle back at y within the inset area.
  const CCoord cy = (1. - s) * (r.getHeight() - radius) + r.top + radius / 2.;
  context->setFillColor(getFontColor());
  context->setDrawMode(kAntiAliasing);
  context->drawEllipse(
      CRect(cx - radius / 2., cy - radius / 2., cx + radius / 2., cy + radius / 2.), kDrawFilled);
  context->restoreGlobalState();
  setDirty(false);
}

}  // namespace VSTGUI
