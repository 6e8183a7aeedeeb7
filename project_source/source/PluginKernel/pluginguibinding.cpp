// PluginGUI: binding controls to their parameters as the view tree is built and torn down,
// their initial values, and the meter list.
#include <algorithm>

#include "PluginKernel/icustomview.h"
#include "PluginKernel/plugingui.h"
#include "PluginKernel/xypadcontrol.h"
#include "gui/lib/controls/ccontrol.h"

namespace VSTGUI {

// A tag of -1 marks an untagged control and never has a binding. Any other tag answers null until
// bindTag has created one. The lookup uses find, so asking never adds an entry to the map.
ControlBinding* PluginGUI::getControlBinding(int32_t tag) const {
  if (tag == -1) return nullptr;
  auto found = controlBindings.find(tag);
  return found == controlBindings.end() ? nullptr : found->second;
}

// A linear scan in which the first copy with that controlID wins and null entries are skipped. A
// tag with no parameter answers null, and bindTag then creates a binding that holds no parameter.
PluginParameter* PluginGUI::findParameterCopy(int32_t tag) const {
  for (PluginParameter* copy : parameterCopies)
    if (copy && copy->controlID == tag) return copy;
  return nullptr;
}

// Only controls whose listener is this editor get bound. A pad tagged XY_TRACKPAD binds its x and
// y tags instead of its own, skipping either one that is -1.
void PluginGUI::controlTagDidChange(CControl* control) {
  const int32_t tag = control->getTag();
  if (tag == -1 || control->getListener() != static_cast<IControlListener*>(this)) return;
  // A pad with the track-pad tag drives its x and y parameters; its own tag stays unbound.
  if (const XYPadTags pad = xyPadTagsOf(control); pad.isPad && tag == XY_TRACKPAD) {
    if (pad.xTag != -1) bindTag(pad.xTag, control);
    if (pad.yTag != -1) bindTag(pad.yTag, control);
    return;
  }
  bindTag(tag, control);
}

// The first control of a tag creates the binding, which controlBindings owns; later controls join
// it. The last step sets every control of the tag from the plug-in's value, the new one included.
void PluginGUI::bindTag(int32_t tag, CControl* control) {
  ControlBinding* binding = getControlBinding(tag);
  PluginParameter* copy = findParameterCopy(tag);
  addMeterControl(copy, control);
  if (binding)
    binding->addControl(control);
  else
    controlBindings[tag] = new ControlBinding(control, copy);
  initControlFromParameter(tag);
}

// Unbinds the control under the tag it still has, before the change. controlTagDidChange then
// binds it under the new tag.
void PluginGUI::controlTagWillChange(CControl* control) {
  const int32_t tag = control->getTag();
  if (tag == -1 || control->getListener() != static_cast<IControlListener*>(this)) return;
  unbindTag(tag, control);
}

// Only the control leaves the binding; the binding itself stays in the map. Meter removal happens
// only when a binding for the tag exists.
void PluginGUI::unbindTag(int32_t tag, CControl* control) {
  if (ControlBinding* binding = getControlBinding(tag)) {
    binding->removeControl(control);
    removeMeterControl(control);
  }
}

// A pad with any tag but -1 is unbound from its x and y tags, mirroring controlTagDidChange.
// Unlike binding, this path does not check the control's listener.
void PluginGUI::onViewRemoved(CFrame* /*frame*/, CView* view) {
  if (auto* customView = dynamic_cast<ICustomView*>(view); customView && guiPluginConnector)
    guiPluginConnector->unregisterCustomView(customView);

  auto* control = dynamic_cast<CControl*>(view);
  if (!control || control->getTag() == -1) return;
  if (const XYPadTags pad = xyPadTagsOf(control); pad.isPad) {
    if (pad.xTag != -1) unbindTag(pad.xTag, control);
    if (pad.yTag != -1) unbindTag(pad.yTag, control);
    return;
  }
  unbindTag(control->getTag(), control);
}

// The scale step is read from the binding's parameter copy, not from the connector's value.
void PluginGUI::initControlFromParameter(int32_t tag) {
  ControlBinding* binding = getControlBinding(tag);
  // Without a connector the controls keep what the description gave them.
  if (guiPluginConnector && binding)
    updateControlsForTag(tag, static_cast<float>(guiPluginConnector->getNormalizedParameterValue(tag)));
  // Every open shows the editor at the scale the plug-in's "Scale GUI" holds.
  if (tag == SCALE_GUI_SIZE && binding)
    applyGuiScale(indexFromValue(binding->parameter.value.load(std::memory_order_relaxed)));
}

// When the normalized value equals the default's normalized value exactly, the stored defaultValue
// is shown. It is not converted back, so a reset shows the default without conversion error.
void PluginGUI::updateControlsForTag(int32_t tag, float normalized) {
  ControlBinding* binding = getControlBinding(tag);
  if (!binding) return;
  const bool onDefault = binding->hasParameter &&
                         normalized == static_cast<float>(binding->parameter.normalizedDefault());
  const float actual = onDefault ? static_cast<float>(binding->parameter.defaultValue)
                                 : binding->actualFromNormalized(normalized);
  binding->updateControls(actual, nullptr);
}

// Only parameters marked refreshOnTimer get listed, and each control is listed at most once.
// remember() holds a reference that removeMeterControl releases.
void PluginGUI::addMeterControl(PluginParameter* copy, CControl* control) {
  if (!copy || !copy->refreshOnTimer || !control) return;
  if (std::find(meterControls.begin(), meterControls.end(), control) != meterControls.end()) return;
  control->remember();
  meterControls.push_back(control);
}

// A control that is not listed is left alone, so unbinding a control that is not a meter costs
// nothing.
void PluginGUI::removeMeterControl(CControl* control) {
  auto listed = std::find(meterControls.begin(), meterControls.end(), control);
  if (listed == meterControls.end()) return;
  meterControls.erase(listed);
  control->forget();
}

// The comparison is negated so that NaN fails it, as both bounds do. For example, 2.7 gives 2,
// -0.5 gives 0 and 3e9 gives -1.
int32_t PluginGUI::indexFromValue(float value) {
  if (!(value > -2147483648.f && value < 2147483648.f)) return -1;
  return static_cast<int32_t>(value);
}

void PluginGUI::forwardParameterChange(int32_t tag, float actual, float normalized) {
  report(tag, actual, normalized);
}

// Without a connector the change is dropped. Both values are widened to double for the connector.
void PluginGUI::report(int32_t tag, float actual, float normalized) {
  if (guiPluginConnector)
    guiPluginConnector->parameterChanged(tag, static_cast<double>(actual), static_cast<double>(normalized));
}

}  // namespace VSTGUI
