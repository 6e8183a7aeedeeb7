// PluginGUI: a control's edit becomes a gesture on the parameters it changes. The GUI layer
// brackets every user's edit of a control (a drag, a click, a menu or segment pick, a
// committed text, a reset to the default, a wheel turn) with controlBeginEdit and
// controlEndEdit; the plug-in hears beginParameterEdit and endParameterEdit around the
// parameterChanged reports the edit causes. Programmatic changes (host automation, program
// changes, the bindings' own updates) open no bracket and so no gesture.
#include "PluginKernel/plugingui.h"
#include "PluginKernel/xypadcontrol.h"
#include "gui/lib/controls/ccontrol.h"

namespace VSTGUI {

std::vector<int32_t> PluginGUI::parameterTagsOf(CControl* control) const {
  std::vector<int32_t> tags;
  const XYPadTags pad = xyPadTagsOf(control);
  for (int32_t tag : pad.isPad ? std::vector<int32_t>{pad.xTag, pad.yTag}
                               : std::vector<int32_t>{control->getTag()})
    if (getControlBinding(tag)) tags.push_back(tag);
  return tags;
}

void PluginGUI::controlBeginEdit(CControl* control) {
  if (!control) return;
  for (int32_t tag : gestures.begin(control, parameterTagsOf(control)))
    if (guiPluginConnector) guiPluginConnector->beginParameterEdit(tag);
}

void PluginGUI::controlEndEdit(CControl* control) {
  if (!control) return;
  for (int32_t tag : gestures.end(control))
    if (guiPluginConnector) guiPluginConnector->endParameterEdit(tag);
}

void PluginGUI::endOpenGestures() {
  for (int32_t tag : gestures.endAll())
    if (guiPluginConnector) guiPluginConnector->endParameterEdit(tag);
}

}  // namespace VSTGUI
