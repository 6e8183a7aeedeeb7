#pragma once
// PluginBase: the kernel's base class of a plug-in core.
//
// It holds the plug-in's description, the sample rate, the parameter registry (in registration
// order and by control ID), the lists the buffer driver walks, the presets, the supported
// channel combinations and the host connector, and it declares the sixteen virtual hooks
// through which the shell drives the core. A core derives from it and fills it in its
// constructor.
//
// Threading: the registry, lists, presets and channel pairs are built on the UI thread during
// the core's construction and never change afterwards, so both threads may look parameters up
// without a lock (no lookup inserts). Parameter values are single atomic words (see
// PluginParameter). renderBuffer and everything it calls run on the host's audio thread;
// resetForSampleRate runs while no buffer is processed.
#include <cstdint>
#include <map>
#include <vector>

#include "PluginKernel/guimessage.h"
#include "PluginKernel/imidieventqueue.h"
#include "PluginKernel/ipluginhostconnector.h"
#include "PluginKernel/pluginparameter.h"
#include "PluginKernel/pluginstructures.h"

// Size of each frame array: the most channels a group may carry on the frame path.
constexpr uint32_t kMaxFrameChannels = 128;

// nextParameterOfType's position once no parameter of the type is left.
constexpr uint32_t kParameterScanEnd = 0xFFFFFFFFu;

class PluginBase {
 public:
  PluginBase();
  PluginBase(const PluginBase&) = delete;
  PluginBase& operator=(const PluginBase&) = delete;

  // Slot 0. Deletes the presets and the registered parameters; not the host connector.
  virtual ~PluginBase();

  // ---- Hooks, in slot order. A hook's result says whether it handled the call. ----
  // Slot 1, audio thread: reads the input frame arrays, writes the output frame arrays, fires
  // the frame's MIDI events through frame.midiQueue.
  virtual bool renderFrame(AudioFrameInfo& frame) = 0;
  // Slots 2 and 3: apply an actual or normalized value to a control (no caller in the kernel).
  virtual bool applyParameterValue(uint32_t controlID, double actualValue,
                                   ParameterChangeFlags& flags) = 0;
  virtual bool applyParameterNormalized(uint32_t controlID, double normalizedValue,
                                        ParameterChangeFlags& flags) = 0;
  // Slot 4, audio thread: a parameter's bound member was (or may have been) written.
  virtual bool handleParameterChange(uint32_t controlID, double actualValue,
                                     ParameterChangeFlags& flags) = 0;
  // Slots 5 and 6, audio thread: bracket every buffer.
  virtual bool beforeBuffer(AudioBlockInfo& block) = 0;
  virtual bool afterBuffer(AudioBlockInfo& block) = 0;
  // Slot 7: renews every parameter's smoothing coefficients for the new rate. It stores neither
  // the rate nor the sample size; a core does that before calling this version.
  virtual bool resetForSampleRate(ResetParameters& reset);
  // Slot 8, UI thread, once: keeps a copy of the plug-in folder text.
  virtual bool startUp(InitParameters& init);
  // Slot 9, audio thread: the buffer driver. True after the frame path, false after sub-blocks.
  virtual bool renderBuffer(AudioBlockInfo& block);
  // Slots 10 and 11, audio thread, block mode only.
  virtual bool beforeSubBlock(IMidiEventQueue* midiQueue);
  virtual bool renderSubBlock(AudioSubBlockInfo& subBlockInfo);
  // Slot 12, UI thread: an edit in the editor, before the shell stores it.
  virtual bool onGuiParameterChange(uint32_t controlID, double actualValue);
  // Slot 13, UI thread: editor notifications.
  virtual bool onGuiMessage(GuiMessage& message);
  // Slot 14, audio thread: one MIDI event from the buffer's queue.
  virtual bool onMidiEvent(const MidiEventRecord& event);
  // Slot 15: nothing calls it.
  virtual bool spareHook();

  // ---- Parameter registry (pluginbaseregistry.cpp) ----
  // Takes ownership; a duplicate ID stays in `parameters` but the map keeps the first.
  // Returns the index in `parameters`; a null pointer registers nothing and gives
  // kParameterScanEnd.
  uint32_t registerParameter(PluginParameter* parameter, double smoothingSampleRate = 44100.0);
  PluginParameter* findParameter(uint32_t controlID) const;
  PluginParameter* nextParameterOfType(uint32_t& position, ControlValueType type) const;
  void writeParameterValue(uint32_t controlID, double actualValue);
  double writeParameterNormalized(uint32_t controlID, double normalizedValue, bool useTaper);
  double parameterValue(uint32_t controlID) const;
  float parameterValueFloat(uint32_t controlID) const;
  int32_t parameterValueInt(uint32_t controlID) const;
  uint32_t parameterValueUInt(uint32_t controlID) const;
  bool writeBoundVariableOf(uint32_t controlID);
  bool displayTextEquals(uint32_t controlID, const char* text) const;
  uint32_t storeParameterAttribute(uint32_t controlID, const ParameterAttribute& attribute);
  void buildParameterLists();
  // New copies of every parameter, in registration order; the caller owns list and copies.
  std::vector<PluginParameter*> cloneParameters(bool disableSmoothing) const;
  double averageMeterValue() const;
  bool hasAveragedMeters() const;

  // ---- Buffer sync, queued updates (parametersync.cpp); audio thread ----
  void syncBoundVariables();
  bool syncMeterVariables();
  bool applyQueuedUpdates();
  bool applySampleAccurateUpdates();

  // ---- Presets (pluginbasepresets.cpp); built on the UI thread ----
  std::size_t addPreset(PresetInfo* preset);
  PresetInfo* presetAt(uint32_t index) const;
  const char* presetNameAt(uint32_t index) const;
  bool initPresetParameters(std::vector<PresetValue>& presetParameters) const;
  bool setPresetParameter(std::vector<PresetValue>& presetParameters, uint32_t controlID,
                          double value) const;
  void clearPresets();
  void removePreset(uint32_t index);

  // ---- Channel formats (pluginbasechannels.cpp) ----
  uint32_t addMainChannelPair(ChannelFormatPair pair);
  uint32_t addAuxChannelPair(ChannelFormatPair pair);
  bool acceptsInputFormat(ChannelFormat format) const;
  bool acceptsOutputFormat(ChannelFormat format) const;
  // The two formats form one of the main pairs together.
  bool acceptsMainPair(ChannelFormat input, ChannelFormat output) const;
  static uint32_t channelCountOf(ChannelFormat format);
  uint32_t mainInputChannelCount(uint32_t pairIndex) const;
  uint32_t mainOutputChannelCount(uint32_t pairIndex) const;

  // ---- State ----
  PluginDescription description;
  HostApiInfo apiInfo;
  double sampleRate = 44100.0;  // stored by the core at every reset
  uint32_t bitDepth = 16;       // sample-size code, stored by the core at every reset
  std::string pluginFolderPath;

  // Frame arrays, index = channel. Cleared once per buffer, not per frame (audio thread).
  float inputFrameBuffer[kMaxFrameChannels] = {};
  float outputFrameBuffer[kMaxFrameChannels] = {};
  float auxInputFrameBuffer[kMaxFrameChannels] = {};
  float auxOutputFrameBuffer[kMaxFrameChannels] = {};

  AudioSubBlockInfo subBlock;  // refilled at every buffer in block mode

  // Non-owning lists rebuilt by buildParameterLists.
  std::vector<PluginParameter*> allParameters;
  std::vector<PluginParameter*> sampleAccurateParameters;  // continuous, sampleAccurate set
  std::vector<PluginParameter*> smoothedParameters;        // continuous, smoothingOn set
  std::vector<PluginParameter*> meterParameters;           // kMeter

  std::vector<PluginParameter*> parameters;            // owned, in registration order
  std::map<uint32_t, PluginParameter*> parameterMap;   // by control ID; not owning
  IPluginHostConnector* hostConnector = nullptr;       // not owned; set by the shell
  std::vector<PresetInfo*> presets;                    // owned

 private:
  bool renderFrames(AudioBlockInfo& block);
  // The frame loop of renderFrames, with fixed channel counts (no auxiliary outputs) or any.
  template <uint32_t inputChannels, uint32_t outputChannels, uint32_t auxInputChannels>
  void renderFramesWithChannels(AudioBlockInfo& block, AudioFrameInfo& frame, double secondsPerFrame);
  void renderFramesWithAnyChannels(AudioBlockInfo& block, AudioFrameInfo& frame, double secondsPerFrame);
  bool renderSubBlocks(AudioBlockInfo& block);
  void renderOneSubBlock(IMidiEventQueue* midiQueue, uint32_t index, uint32_t start);
  bool applyUpdatesFromQueues();
  bool applySmoothingStep();
  void reportBoundChange(PluginParameter& parameter, ParameterChangeFlags& flags);
};
