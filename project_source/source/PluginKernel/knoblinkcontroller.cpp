#include "PluginKernel/knoblinkcontroller.h"

#include <algorithm>
#include <cmath>

#include "PluginKernel/plugingui.h"
#include "gui/lib/controls/canimknob.h"
#include "gui/lib/controls/ctextbutton.h"

namespace VSTGUI {

namespace {
// A switch value that is not a number counts as off.
bool isOn(const CControl& linkSwitch) {
  const float normalized = linkSwitch.getValueNormalized();
  return normalized != 0.f && !std::isnan(normalized);
}
}  // namespace

KnobLinkController::KnobLinkController(IController* editor) : parentController(editor) {}

CView* KnobLinkController::verifyView(CView* view, const UIAttributes&, const IUIDescription*) {
  if (auto* button = dynamic_cast<CTextButton*>(view)) {
    // A later text button of the subtree takes over as the switch.
    linkSwitch = button;
    linkEnabled = isOn(*button);
  } else if (auto* knob = dynamic_cast<CAnimKnob*>(view)) {
    linkedKnobs.push_back(knob);
  }
  return view;
}

void KnobLinkController::valueChanged(CControl* control) {
  if (control && control == linkSwitch)
    linkEnabled = isOn(*control);
  else if (linkEnabled && !movingGroup && isLinked(control))
    moveGroupWith(control);
  // The moved knob reaches the editor last, after the group.
  if (parentController) parentController->valueChanged(control);
}

bool KnobLinkController::isLinked(const CControl* control) const {
  return control && std::find(linkedKnobs.begin(), linkedKnobs.end(), control) != linkedKnobs.end();
}

void KnobLinkController::moveGroupWith(CControl* moved) {
  // Changes that the group's own move sends back here (other controls of a knob's tag
  // follow and report) pass on to the editor without moving the group again.
  movingGroup = true;
  const float normalized = moved->getValueNormalized();
  // The editor acts only on a control being edited: when the user moves a knob, each
  // knob of the group is held in an edit of its own from its first move to the end of
  // the moved knob's edit, so its parameter follows in one gesture. A change from
  // elsewhere (the host) moves the others on the screen only, so one parameter's
  // automation never writes the others.
  const bool byUser = moved->isEditing();
  if (byUser) followInEditsOf(moved);
  for (CControl* knob : linkedKnobs) {
    if (!knob || knob == moved) continue;
    knob->setValueNormalized(normalized);
    if (byUser) holdInEdit(knob);
    if (parentController) parentController->valueChanged(knob);
    knob->invalid();
  }
  movingGroup = false;
}

void KnobLinkController::followInEditsOf(CControl* leader) {
  if (editLeader == leader) return;
  // Another knob's edit held the group (a wheel turn still open when a drag starts): its
  // followers let go first, so that no edit is left waiting for an end that is hidden
  // inside another.
  releaseFollowers();
  editLeader = leader;
}

void KnobLinkController::holdInEdit(CControl* knob) {
  if (std::find(heldKnobs.begin(), heldKnobs.end(), knob) != heldKnobs.end()) return;
  heldKnobs.push_back(knob);
  knob->beginEdit();
}

void KnobLinkController::releaseFollowers() {
  editLeader = nullptr;
  // Taken out first: an end may come back here (controlEndEdit of a follower).
  const std::vector<CControl*> held = std::move(heldKnobs);
  heldKnobs.clear();
  for (CControl* knob : held) knob->endEdit();
}

void KnobLinkController::controlBeginEdit(CControl* control) {
  if (parentController) parentController->controlBeginEdit(control);
}

void KnobLinkController::controlEndEdit(CControl* control) {
  // The followers' edits end inside the moved knob's.
  if (control && control == editLeader) releaseFollowers();
  if (parentController) parentController->controlEndEdit(control);
}

template <typename Call>
void KnobLinkController::asEditorsControl(CControl* control, Call call) {
  if (!control || !parentController) return;
  control->setListener(parentController);
  call();
  control->setListener(this);
}

void KnobLinkController::controlTagWillChange(CControl* control) {
  asEditorsControl(control, [&] { parentController->controlTagWillChange(control); });
}

void KnobLinkController::controlTagDidChange(CControl* control) {
  asEditorsControl(control, [&] { parentController->controlTagDidChange(control); });
}

CView* KnobLinkController::createView(const UIAttributes& attributes,
                                      const IUIDescription* description) {
  return parentController ? parentController->createView(attributes, description) : nullptr;
}

IController* createKnobLinkController(PluginGUI* editor) { return new KnobLinkController(editor); }

}  // namespace VSTGUI
