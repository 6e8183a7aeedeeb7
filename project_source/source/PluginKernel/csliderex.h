#pragma once
// The library's sliders with the alternate modifier set (Control zooms, Alt resets) and a
// release that only closes the edit.
//
// Threading: UI thread only.

#include "gui/lib/controls/cslider.h"

namespace VSTGUI {

// What both extended sliders add to their library class.
template <typename Slider>
class SliderExBase : public Slider {
 public:
  SliderExBase(const CRect& size, IControlListener* listener, int32_t tag, int32_t minimumPosition,
               int32_t maximumPosition, CBitmap* handle, CBitmap* background, const CPoint& offset,
               int32_t style)
      : Slider(size, listener, tag, minimumPosition, maximumPosition, handle, background, offset,
               style) {}

  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
    return Slider::onMouseDown(where, withZoom(buttons));
  }
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override {
    return Slider::onMouseMoved(where, withZoom(buttons));
  }
  CMouseEventResult onMouseUp(CPoint&, const CButtonState&) override {
    this->endEdit();
    return kMouseEventHandled;
  }
  bool checkDefaultValue(CButtonState buttons) override;

  bool useAlternateModifiers = false;

 private:
  // With the alternate set, Control stands for the library's zoom modifier.
  CButtonState withZoom(CButtonState buttons) const {
    if (useAlternateModifiers && (buttons & kControl)) buttons |= kZoomModifier;
    return buttons;
  }
};

class CHorizontalSliderEx : public SliderExBase<CHorizontalSlider> {
 public:
  using SliderExBase::SliderExBase;
  CView* newCopy() const override { return new CHorizontalSliderEx(*this); }
};

class CVerticalSliderEx : public SliderExBase<CVerticalSlider> {
 public:
  using SliderExBase::SliderExBase;
  CView* newCopy() const override { return new CVerticalSliderEx(*this); }
};

}  // namespace VSTGUI
