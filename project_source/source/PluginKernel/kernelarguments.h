#pragma once
// The small argument records of the kernel hooks.
#include <cstdint>

// What resetForSampleRate receives.
struct ResetParameters {
  double sampleRate = 44100.0;  // Hz
  uint32_t sampleSizeCode = 0;  // the host's symbolic sample size, as the shell passes it
};

// What startUp receives. The text belongs to the shell and is valid during the call only.
struct InitParameters {
  const char* pluginFolderPath = nullptr;
};

// Flags that travel with one parameter update. Only useTaper is read (by a core's
// applyParameterNormalized); the kernel paths set the others to say where a value came from.
struct ParameterChangeFlags {
  bool fromSmoothing = false;
  bool fromSampleAccurateQueue = false;
  bool boundVariableWritten = false;  // set for this or an earlier update of the same pass
  bool fromBufferSync = false;
  bool useTaper = false;
};
