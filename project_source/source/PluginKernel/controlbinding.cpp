/*
 * Links one parameter to the controls that show it. Values move both ways: a control's position
 * becomes an actual value through actualFromNormalized, and updateControls stores an actual value
 * and pushes it out through showOn. showOn chooses the form for each control kind: text for
 * labels, rebuilt entries for menus, a packed pair for XY pads, a normalized position for
 * everything else. Each listed control carries one reference, which the binding releases when the
 * control is removed or the binding is destroyed.
 */
#include "PluginKernel/controlbinding.h"

#include <algorithm>

#include "PluginKernel/xypadcontrol.h"
#include "PluginKernel/xypadvalue.h"
#include "gui/lib/controls/ccontrol.h"
#include "gui/lib/controls/coptionmenu.h"
#include "gui/lib/controls/ctextlabel.h"
#include "gui/lib/controls/cvumeter.h"

namespace VSTGUI {

ControlBinding::ControlBinding(CControl* control, const PluginParameter* parameterCopy)
    : hasParameter(parameterCopy != nullptr) {
  // hasParameter is set before addControl runs, so the first control already gets the parameter's
  // default.
  if (parameterCopy) parameter = *parameterCopy;
  addControl(control);
}

ControlBinding::~ControlBinding() {
  for (CControl* control : controls)
    if (control) control->forget();
}

bool ControlBinding::contains(const CControl* control) const {
  return std::find(controls.begin(), controls.end(), control) != controls.end();
}

void ControlBinding::addControl(CControl* control) {
  // Null and already listed controls are ignored, which keeps exactly one reference per control.
  if (!control || contains(control)) return;
  control->remember();
  controls.push_back(control);
  if (hasParameter) control->setDefaultValue(static_cast<float>(parameter.normalizedDefault()));
}

void ControlBinding::removeControl(CControl* control) {
  auto listed = std::find(controls.begin(), controls.end(), control);
  // A control that is not listed is ignored and its reference count is left alone.
  if (listed == controls.end()) return;
  controls.erase(listed);
  control->forget();
}

float ControlBinding::actualFromNormalized(float normalized) const {
  // This compares floats exactly, so only a position that equals the stored normalized default
  // returns the default value.
  if (hasParameter && normalized == static_cast<float>(parameter.normalizedDefault()))
    return static_cast<float>(parameter.defaultValue);
  return static_cast<float>(parameter.normalizedToActual(normalized, true));
}

void ControlBinding::updateFromNormalized(float normalized, CControl* source) {
  updateControls(actualFromNormalized(normalized), source);
}

void ControlBinding::updateControls(float actualValue, CControl* source) {
  // A change from outside that arrives while any control of the tag is held is dropped before the
  // parameter is touched, so the parameter keeps its old value too.
  if (!source && std::any_of(controls.begin(), controls.end(),
                             [](CControl* c) { return c && c->isEditing(); }))
    return;
  parameter.setValue(actualValue);

  // A control's change notification may rebuild parts of the tree (a page switch listens
  // to its selector), which adds and removes controls of this binding while we walk it.
  // Walk a snapshot that keeps each control alive, and skip those that left meanwhile.
  std::vector<SharedPointer<CControl>> snapshot(controls.begin(), controls.end());
  for (const SharedPointer<CControl>& control : snapshot)
    if (control && control.get() != source && contains(control.get())) showOn(control.get());
}

void ControlBinding::showOn(CControl* control) {
  // Meters are skipped here; no value is pushed to them.
  if (dynamic_cast<CVuMeter*>(control)) return;  // meters follow the refresh timer

  if (auto* label = dynamic_cast<CTextLabel*>(control)) {
    label->setText(parameter.displayText());
    label->invalid();
    return;
  }

  if (auto* menu = dynamic_cast<COptionMenu*>(control)) {
    // The menu's entries are rebuilt from the parameter's list on every update, and the menu is
    // then given the parameter's stored value.
    menu->setMin(0.f);
    menu->setMax(0.f);
    menu->removeAllEntry();
    for (std::size_t i = 0; i < parameter.listEntries.size(); ++i)
      menu->addEntry(parameter.listEntry(static_cast<uint32_t>(i)), static_cast<int32_t>(i),
                     CMenuItem::kNoFlags);
    menu->setValue(parameter.value.load(std::memory_order_relaxed));
    menu->valueChanged();
    menu->invalid();
    return;
  }

  // Example: the pad holds x 0.3, y 0.2 and this is the y parameter at normalized 0.6. Then
  // yParameter becomes 0.6 and the pad stores y 0.4. The value is written only when both tags are
  // set and the pad is not held, but it is always notified and redrawn.
  if (const XYPadTags pad = xyPadTagsOf(control); pad.isPad) {
    // The pad's y runs opposite to the parameter: the y parameter holds 1 - y.
    const XYPadPoint point = decodeXYPadValue(control->getValue());
    float x = point.x;
    float yParameter = 1.f - point.y;
    const float normalized = static_cast<float>(parameter.normalizedValue(true));
    if (pad.xTag == parameter.controlID) x = normalized;
    if (pad.yTag == parameter.controlID) yParameter = normalized;
    if (pad.xTag >= 0 && pad.yTag >= 0 && !control->isEditing())
      control->setValue(encodeXYPadValue(x, 1.f - yParameter));
    control->valueChanged();
    control->invalid();
    return;
  }

  // A held control keeps its position, but it is still notified and redrawn.
  if (!control->isEditing())
    control->setValueNormalized(static_cast<float>(parameter.normalizedValue(true)));
  control->valueChanged();
  control->invalid();
}

}  // namespace VSTGUI
