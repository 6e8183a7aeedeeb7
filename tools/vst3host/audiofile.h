#pragma once
// The harness's audio files (tools/harness), under the harness's own names.
#include "tools/harness/audiofile.h"

namespace vst3host {

using harness::AudioBuffer;
using harness::readAudioFile;
using harness::SampleFormat;
using harness::writeWavFile;

} // namespace vst3host
