// PluginGUI: writing the user-interface description back to an XML file, with the file it
// was last saved to and the editor size recorded in its own attributes. Only in design
// mode, which nothing in the product switches on. UI thread.
#include "PluginKernel/numbertext.h"
#include "PluginKernel/plugingui.h"
#include "PluginKernel/savefilechooser.h"
#include "gui/uidescription/uiattributes.h"

namespace VSTGUI {

std::string PluginGUI::editorSizeText() const {
  return "0,0," + defaultStreamText(editorWidth) + "," + defaultStreamText(editorHeight);
}

void PluginGUI::saveDescription(bool saveAs) {
  if (!designMode || !uiDescription) return;
  UIAttributes* attributes = uiDescription->getCustomAttributes("TrevokEditor", true);
  if (!attributes) attributes = uiDescription->getCustomAttributes("VST3Editor", true);
  if (!attributes) return;

  const std::string* savedPath = attributes->getAttributeValue("Path");
  std::string path = savedPath ? *savedPath : std::string();
  if (path.empty() || saveAs) {
    path = chooseSaveFile(frame, "Save UIDescription File", "PluginGUI.uidesc", path);
    if (path.empty()) return;  // cancelled: nothing saved, no attribute changed
    attributes->setAttribute("Path", path);
  }
  uiDescription->getCustomAttributes("UIEditController", true)->setAttribute("EditorSize", editorSizeText());
  // Flags 0: only the XML file, bitmaps referred to by their paths.
  uiDescription->save(path.c_str(), 0);
}

}  // namespace VSTGUI
