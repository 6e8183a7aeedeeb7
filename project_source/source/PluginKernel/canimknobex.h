#pragma once
// A film-strip knob that keeps its drag state in the control and can act as a stepped
// switch: in switch mode its value snaps down to whole steps (switchSteps) before each
// draw, so a three-position strip shows exactly three positions.
//
// Drags follow the frame's knob mode (circular, or linear over 200 pixels, the zoom
// modifier making it zoom-factor times finer); Alt swaps the two for one drag. The moved
// handler does not ask for the left button, and a modifier pressed mid-drag keeps the value
// where it is and goes on at the new speed.
//
// Threading: UI thread only.

#include "gui/lib/controls/canimknob.h"

namespace VSTGUI {

class CAnimKnobEx : public CAnimKnob {
 public:
  CAnimKnobEx(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
              CCoord heightOfOneImage, CBitmap* background, const CPoint& offset, bool switchMode);

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  bool checkDefaultValue(CButtonState buttons) override;

  bool switchMode;
  bool useAlternateModifiers = false;
  float switchSteps = 1.f;

 protected:
  // The value switch mode shows: the integer part of value × steps, over steps.
  float quantisedValue() const;
  // The strip's row for the (quantised) value.
  CPoint stripOffset() const;
  int32_t zoomModifierBit() const;

  // Drag state, reset by every press.
  CPoint dragStartPoint;
  CPoint lastDragPoint;
  float dragStartValue = 0.f;
  float dragEntryValue = 0.f;
  float dragRange = kLinearDragRange;  // pixels for the whole range
  float dragCoefficient = 0.f;         // value per pixel
  CButtonState dragButtons;
  bool linearDrag = false;
};

}  // namespace VSTGUI
