/*
 * Resets a control to its default through the shared modifier choice, as one complete edit.
 */
#include "PluginKernel/extendedgestures.h"

#include "gui/lib/controls/ccontrol.h"

namespace VSTGUI::ExtendedGestures {

bool resetToDefault(CControl& control, CButtonState buttons, bool useAlternateModifiers) {
  if (!buttons.isLeftButton() ||
      buttons.getModifierState() != defaultValueModifier(useAlternateModifiers))
    return false;
  // Equal values skip the edit bracket, so the listener sees no edit, yet the press still counts
  // as consumed.
  if (control.getDefaultValue() != control.getValue()) {
    control.beginEdit();
    control.setValue(control.getDefaultValue());
    control.valueChanged();
    control.endEdit();
  }
  return true;
}

}  // namespace VSTGUI::ExtendedGestures
