#pragma once
// A sub-controller that links knobs. Inside the subtree of a description element whose
// "sub-controller" names it, the (last) text button is the link switch and every animated
// knob joins the group; while the switch is on, moving one knob gives every other knob of
// the group the same normalized value.
//
// It stands between the subtree's controls and the editor: view creation, edit brackets
// and the binding of controls go on to the editor, and value changes pass through here
// first. When the user moves a linked knob, the others take its position inside edits of
// their own, each held from its first move until the moved knob's edit ends, so their
// parameters follow as if each had been moved in the same gesture (knobs of different
// ranges or tapers take the same normalized position, not the same actual value); a change
// from the host side moves them on the screen only. Switching the link on moves nothing;
// the group aligns the first time one of its knobs moves.
//
// Lifetime: the description loader keeps the controller with the element's view and
// destroys it with that view. It holds no references on the switch or the knobs, which
// are views of that same subtree.
//
// Threading: UI thread only.

#include <vector>

#include "gui/uidescription/icontroller.h"

namespace VSTGUI {

class CControl;
class PluginGUI;

class KnobLinkController : public IController {
 public:
  explicit KnobLinkController(IController* editor);
  ~KnobLinkController() override = default;
  KnobLinkController(const KnobLinkController&) = delete;
  KnobLinkController& operator=(const KnobLinkController&) = delete;

  void valueChanged(CControl* control) override;
  void controlBeginEdit(CControl* control) override;
  void controlEndEdit(CControl* control) override;
  void controlTagWillChange(CControl* control) override;
  void controlTagDidChange(CControl* control) override;
  CView* createView(const UIAttributes& attributes, const IUIDescription* description) override;
  CView* verifyView(CView* view, const UIAttributes& attributes,
                    const IUIDescription* description) override;

  bool isLinkEnabled() const { return linkEnabled; }
  CControl* getLinkSwitch() const { return linkSwitch; }
  const std::vector<CControl*>& getLinkedKnobs() const { return linkedKnobs; }

 private:
  bool isLinked(const CControl* control) const;
  void moveGroupWith(CControl* moved);
  // The group's knobs move in edits that end with `leader`'s.
  void followInEditsOf(CControl* leader);
  // Opens `knob`'s edit once for the leader's edit.
  void holdInEdit(CControl* knob);
  // Ends every edit holdInEdit opened.
  void releaseFollowers();
  // The editor binds only controls whose listener it is.
  template <typename Call>
  void asEditorsControl(CControl* control, Call call);

  IController* parentController;  // the editor; not owned
  CControl* linkSwitch = nullptr;
  std::vector<CControl*> linkedKnobs;  // in creation order
  bool linkEnabled = false;
  bool movingGroup = false;
  CControl* editLeader = nullptr;    // the knob whose edit the held knobs follow
  std::vector<CControl*> heldKnobs;  // knobs whose edit this controller opened
};

// A new link controller working for `editor` (the editor's sub-controller hook calls it).
IController* createKnobLinkController(PluginGUI* editor);

}  // namespace VSTGUI
