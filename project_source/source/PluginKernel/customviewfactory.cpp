// PluginGUI: custom views and extended controls by custom-view name. Placeholder until the
// factory lands: every element is built by the library as its class.
#include "PluginKernel/plugingui.h"

namespace VSTGUI {

CView* PluginGUI::createView(const UIAttributes& /*attributes*/, const IUIDescription* /*description*/) {
  return nullptr;
}

CView* PluginGUI::createCustomView(std::string /*name*/, CRect /*rect*/, IControlListener* /*listener*/,
                                   int32_t /*tag*/) {
  return nullptr;
}

}  // namespace VSTGUI
