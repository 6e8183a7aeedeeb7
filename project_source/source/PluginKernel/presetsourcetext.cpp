/*
 * Builds a preset source file's text. presetNameFromPath takes the preset's name from the chosen
 * path. presetSourceText writes the declaration, then one setPresetParameter line per non-null
 * parameter carrying the callback's value, then the addPreset call.
 */
#include "PluginKernel/presetsourcetext.h"

#include "PluginKernel/numbertext.h"
#include "PluginKernel/pluginparameter.h"

namespace VSTGUI {

std::string presetNameFromPath(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  std::string_view fileName = separator == std::string_view::npos ? path : path.substr(separator + 1);
  // The '.' is searched only within the file name, so "dir.v2/Crunch" keeps "Crunch" whole.
  if (const std::size_t point = fileName.rfind('.'); point != std::string_view::npos)
    fileName = fileName.substr(0, point);
  return std::string(fileName);
}

std::string presetSourceText(const std::string& presetName,
                             const std::vector<PluginParameter*>& parameters,
                             const std::function<double(int32_t)>& actualValueOf) {
  const std::string& name = presetName;
  std::string text;
  text += "\tint index = 0;\t/*** declare this once at the top of the presets function, comment out otherwise */\n";
  text += "\t// --- Plugin Preset: " + name + "\n";
  text += "\tPresetInfo* " + name + " = new PresetInfo(index++, \"" + name + "\");\n";
  text += "\tinitPresetParameters(" + name + "->presetParameters);\n";
  for (const PluginParameter* parameter : parameters) {
    if (!parameter) continue;
    const int32_t id = parameter->controlID;
    // The ID is printed as unsigned, so a control ID of -1 appears as 4294967295.
    text += "\tsetPresetParameter(" + name + "->presetParameters, " +
            std::to_string(static_cast<uint32_t>(id)) + ", " + defaultStreamText(actualValueOf(id)) +
            ");\t// --- " + parameter->name + "\n";
  }
  if (!parameters.empty()) text += "\taddPreset(" + name + ");\n\n";
  return text;
}

}  // namespace VSTGUI
