#pragma once
// An XY pad that drives two parameters (xTag and yTag; the editor binds the pad to both),
// with an optional joystick mode whose handle is kept inside a diamond through the
// midpoints of the four edges.
//
// The press does not move the handle outside joystick mode: the edit opens after the
// first move is handled, and the library's moved handler ignores a pad that is not being
// edited.
//
// Joystick values pack x in thousandths into the first three decimals and 1 − y (y grows
// downward) in thousandths into the next four. Nothing in this product switches the
// joystick on.
//
// Threading: UI thread only.

#include "gui/lib/controls/cxypad.h"

namespace VSTGUI {

class CXYPadEx : public CXYPad {
 public:
  explicit CXYPadEx(const CRect& size);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  void setValue(float value) override;

  // Even-odd crossing test of (x, y) against the polygon of `count` corners.
  static bool pointInPolygon(int32_t count, const float* xs, const float* ys, float x, float y);
  // x in thousandths, then 1 − y in ten-millionths (single precision).
  static float packXYValue(float x, float y);

  int32_t xTag = -1;
  int32_t yTag = -1;
  bool joystickMode = false;
  // The reachable area in pad coordinates (0 to 1, y downward): a diamond.
  float joystickPolygonX[4] = {0.f, 0.5f, 1.f, 0.5f};
  float joystickPolygonY[4] = {0.5f, 0.f, 0.5f, 1.f};
  // The last joystick position inside the diamond.
  float lastInsideX = 0.f;
  float lastInsideY = 0.f;

 private:
  CMouseEventResult moveJoystick(CPoint& where, const CButtonState& buttons);
  void drawJoystick(CDrawContext* context);
  // The handle's position (x, s) stored in a packed value, s being the stored 1 − y.
  static void unpackJoystick(float packed, float& x, float& s);
};

}  // namespace VSTGUI
