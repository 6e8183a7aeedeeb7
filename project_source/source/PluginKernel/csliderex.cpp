/*
 * The reset gesture of both extended sliders goes to the shared gesture helper, and both slider
 * instantiations are built here.
 */
#include "PluginKernel/csliderex.h"

#include "PluginKernel/extendedgestures.h"

namespace VSTGUI {

template <typename Slider>
bool SliderExBase<Slider>::checkDefaultValue(CButtonState buttons) {
  return ExtendedGestures::resetToDefault(*this, buttons, useAlternateModifiers);
}

template class SliderExBase<CHorizontalSlider>;
template class SliderExBase<CVerticalSlider>;

}  // namespace VSTGUI
