// PluginBase construction, destruction and the base versions of the hooks.
#include "PluginKernel/pluginbase.h"

PluginBase::PluginBase() = default;

PluginBase::~PluginBase() {
  clearPresets();
  // Only `parameters` owns the parameters. The map and the four lists hold the same pointers, so
  // they are cleared, not deleted.
  for (PluginParameter* parameter : parameters) delete parameter;
  parameters.clear();
  parameterMap.clear();
  allParameters.clear();
  sampleAccurateParameters.clear();
  smoothedParameters.clear();
  meterParameters.clear();
}

bool PluginBase::resetForSampleRate(ResetParameters& reset) {
  // Walks every registered parameter, not only smoothedParameters, and reports success whatever
  // the rate.
  for (PluginParameter* parameter : parameters) parameter->renewSmoothing(reset.sampleRate);
  return true;
}

bool PluginBase::startUp(InitParameters& init) {
  // A missing folder text is kept as the empty text.
  pluginFolderPath = init.pluginFolderPath != nullptr ? init.pluginFolderPath : "";
  return true;
}

// The base hooks do nothing and return true; a core overrides the ones it uses.
bool PluginBase::beforeSubBlock(IMidiEventQueue*) { return true; }
bool PluginBase::renderSubBlock(AudioSubBlockInfo&) { return true; }
bool PluginBase::onGuiParameterChange(uint32_t, double) { return true; }
bool PluginBase::onGuiMessage(GuiMessage&) { return true; }
bool PluginBase::onMidiEvent(const MidiEventRecord&) { return true; }
bool PluginBase::spareHook() { return true; }
