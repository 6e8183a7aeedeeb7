// PluginGUI: the "Write Preset" button writes the plug-in's current settings as preset
// source text to a file the user chooses. Blocks in the save dialog (UI thread).
#include "PluginKernel/plugingui.h"
#include "PluginKernel/presetsourcetext.h"
#include "PluginKernel/savefilechooser.h"
#include "gui/lib/files/cfilestream.h"

namespace VSTGUI {

void PluginGUI::writePresetSourceFile() {
  if (!guiPluginConnector) return;
  const std::string path = chooseSaveFile(frame, "Save Preset File", "Preset_X.txt");
  if (path.empty()) return;

  CFileStream file;
  if (!file.open(path.c_str(), CFileStream::kWriteMode | CFileStream::kTruncateMode)) return;
  // Every copy but the last, which is the editor's own "Preset" parameter.
  const std::vector<PluginParameter*> pluginParameters(
      parameterCopies.begin(), parameterCopies.empty() ? parameterCopies.end() : parameterCopies.end() - 1);
  IGUIPluginConnector& connector = *guiPluginConnector;
  file << presetSourceText(presetNameFromPath(path), pluginParameters,
                           [&connector](int32_t id) { return connector.getActualParameterValue(id); });
  file.close();
}

}  // namespace VSTGUI
