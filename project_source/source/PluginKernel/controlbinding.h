#pragma once
// ControlBinding: the editor's record for one control tag. It holds the editor's copy of the
// parameter with that tag (by value) and every control that shows it, and moves values
// between them: a control's normalized value becomes an actual value by the parameter's
// taper, and an actual value reaches every control in the form that control shows it
// (display text, list entries, packed XY value, normalized position).
//
// Threading: UI thread only. The shell's update handlers call updateControls from the thread
// that changed a host parameter, which for VST3 controllers is the UI thread.
#include <cstdint>
#include <vector>

#include "PluginKernel/pluginparameter.h"

namespace VSTGUI {

class CControl;

class ControlBinding {
 public:
  // `parameterCopy` may be null: the binding then holds a default parameter (tag -1, range
  // 0..1, linear) and `hasParameter` is false.
  ControlBinding(CControl* control, const PluginParameter* parameterCopy);
  // Releases the reference held on every listed control.
  ~ControlBinding();
  ControlBinding(const ControlBinding&) = delete;
  ControlBinding& operator=(const ControlBinding&) = delete;

  // Lists the control once and takes a reference on it; with a parameter its default value
  // becomes the parameter's normalized default (what the reset gesture restores).
  void addControl(CControl* control);
  // Releases and unlists the control when it is listed.
  void removeControl(CControl* control);
  bool contains(const CControl* control) const;

  // The actual value of a control position; the normalized default gives the default
  // value exactly, whatever the taper law would round it to.
  float actualFromNormalized(float normalized) const;
  void updateFromNormalized(float normalized, CControl* source);
  // Stores the value in the parameter and shows it on every control but `source` (the
  // control whose change caused the update, or null for a change from outside the view
  // tree). A change from outside is dropped entirely while the user holds any control of
  // the tag, so an automation pass cannot fight the user's gesture.
  void updateControls(float actualValue, CControl* source);

  PluginParameter parameter;
  std::vector<CControl*> controls;  // one reference held on each
  bool hasParameter = false;

 private:
  void showOn(CControl* control);
};

}  // namespace VSTGUI
