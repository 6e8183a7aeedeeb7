// PluginGUI: a user's change of a control becomes an actual parameter value, is shown on the
// other controls of its tag and is reported to the plug-in.
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "PluginKernel/plugingui.h"
#include "PluginKernel/xypadcontrol.h"
#include "PluginKernel/xypadvalue.h"
#include "gui/lib/controls/ccontrol.h"
#include "gui/lib/controls/ctextlabel.h"

namespace VSTGUI {

void PluginGUI::valueChanged(CControl* control) {
  const int32_t tag = control->getTag();
  if (guiPluginConnector && guiPluginConnector->interceptControlChange(tag, control->getValueNormalized()))
    return;
  // Only the user's own changes count: programmatic updates (the bindings' notifications
  // included) arrive here outside an edit and are ignored.
  if (!control->isEditing()) return;

  if (tag == SCALE_GUI_SIZE) {
    applyGuiScale(indexFromValue(control->getValue()));  // the menu's entry index
    ControlBinding* binding = getControlBinding(tag);
    if (!binding) return;
    const float normalized = control->getValueNormalized();
    binding->updateFromNormalized(normalized, control);
    report(tag, binding->actualFromNormalized(normalized), normalized);
    return;
  }

  if (tag == WRITE_PRESET_FILE) {
    writePresetSourceFile();
    control->setValue(0.f);
    return;
  }

  if (xyPadTagsOf(control).isPad) {
    applyXYPadChange(control);
    return;
  }

  ControlBinding* binding = getControlBinding(tag);
  if (!binding) return;
  if (dynamic_cast<CTextLabel*>(control)) {
    applyTextEntry(control, *binding);
    return;
  }
  const float normalized = control->getValueNormalized();
  binding->updateFromNormalized(normalized, control);
  report(tag, binding->actualFromNormalized(normalized), normalized);
}

void PluginGUI::applyXYPadChange(CControl* pad) {
  const XYPadTags tags = xyPadTagsOf(pad);
  const XYPadPoint point = decodeXYPadValue(pad->getValue());
  if (ControlBinding* xBinding = getControlBinding(tags.xTag)) {
    xBinding->updateFromNormalized(point.x, pad);
    report(tags.xTag, xBinding->actualFromNormalized(point.x), point.x);
  }
  // The pad's y grows opposite to its parameter.
  const float yNormalized = 1.f - point.y;
  if (ControlBinding* yBinding = getControlBinding(tags.yTag)) {
    yBinding->updateFromNormalized(yNormalized, pad);
    report(tags.yTag, yBinding->actualFromNormalized(yNormalized), yNormalized);
  }
}

void PluginGUI::applyTextEntry(CControl* control, ControlBinding& binding) {
  auto* field = static_cast<CTextLabel*>(control);
  const std::string text = field->getText().getString();

  // Text that reads as no number (and does not start with 0) puts the shown value back.
  float parsed = 0.f;
  std::istringstream(text) >> parsed;
  if (parsed == 0.f && (text.empty() || text.front() != '0')) {
    field->setText(PluginParameter(binding.parameter).displayText());
    field->invalid();
    return;
  }

  // strtof skips leading blanks and ignores what follows the number ("7 dB" reads 7); a
  // number beyond single precision reads as an infinity and is clamped like any other.
  float value = std::strtof(text.c_str(), nullptr);
  value = std::min(value, static_cast<float>(binding.parameter.maxValue));
  value = std::max(value, static_cast<float>(binding.parameter.minValue));

  binding.updateControls(value, control);
  field->setText(binding.parameter.displayText());
  field->invalid();
  report(control->getTag(), value, static_cast<float>(binding.parameter.normalizedValue(true)));
}

}  // namespace VSTGUI
