#pragma once
// Modifier choices shared by the extended knob and sliders. Without the alternate set the
// library's own modifiers apply (zoom: Shift, default value: Control); with it Control
// zooms and Alt resets, for hosts that take Shift- or Control-clicks for themselves.
//
// Threading: UI thread only.

#include <cstdint>

#include "gui/lib/cbuttonstate.h"

namespace VSTGUI {

class CControl;

namespace ExtendedGestures {

inline int32_t zoomModifier(bool useAlternateModifiers) {
  return useAlternateModifiers ? kControl : kZoomModifier;
}

inline int32_t defaultValueModifier(bool useAlternateModifiers) {
  return useAlternateModifiers ? kAlt : kDefaultValueModifier;
}

// The reset gesture: the left button alone with exactly the default-value modifier sets the
// control's default value in one edit bracket (when it differs) and answers true, so the
// press is consumed even when nothing changed.
bool resetToDefault(CControl& control, CButtonState buttons, bool useAlternateModifiers);

}  // namespace ExtendedGestures
}  // namespace VSTGUI
