// PluginGUI: sub-controllers for parts of the view tree, by the name a description element
// gives in its "sub-controller" attribute.
#include <cstring>

#include "PluginKernel/icustomview.h"
#include "PluginKernel/knoblinkcontroller.h"
#include "PluginKernel/plugingui.h"

namespace VSTGUI {

IController* PluginGUI::createSubController(UTF8StringPtr name, const IUIDescription* /*description*/) {
  if (!name || !std::strstr(name, "KnobLinkController")) return nullptr;
  IController* controller = createKnobLinkController(this);
  // A sub-controller the plug-in side may feed is announced like a custom view.
  if (auto* customView = dynamic_cast<ICustomView*>(controller); customView && guiPluginConnector)
    guiPluginConnector->registerSubController(name, customView);
  return controller;
}

}  // namespace VSTGUI
