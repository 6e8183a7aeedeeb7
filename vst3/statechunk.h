#pragma once
// StateChunk: the plug-in state as the VST3 state stream holds it, little-endian, no padding:
//   offset 0          int64    header, written as 0, ignored on reading
//   offset 8 + 8k     float64  the k-th core parameter's value, in registration order
//   offset 8 + 8N     int16    bypass: 1 bypassed, 0 not; any non-zero value reads as bypassed
// N = 103 for this product, so a complete chunk is 834 bytes. There is no count, identifier or
// version: a stream from another parameter table is read value by value in this order.
//
// The one reader and writer of the layout; both state loaders go through StateChunkReader.
#include "base/source/fstreamer.h"

#include <cstddef>
#include <vector>

class PluginParameter;

namespace Steinberg {
namespace Vst {
namespace Trevok {

struct StateChunk
{
    static constexpr std::size_t headerBytes = 8;
    static constexpr std::size_t valueBytes = 8;
    static constexpr std::size_t bypassBytes = 2;
    static constexpr std::size_t sizeFor(std::size_t parameterCount)
    {
        return headerBytes + valueBytes * parameterCount + bypassBytes;
    }

    // Writes the whole chunk; false at the first write that fails (what was written stays).
    static bool write(IBStream* stream, const std::vector<PluginParameter*>& parameters, bool bypassed);
};

// Reads a chunk field by field; each read answers false when the stream ends early.
class StateChunkReader
{
public:
    explicit StateChunkReader(IBStream* stream);

    bool readHeader();
    bool readValue(double& value);
    bool readBypass(bool& bypassed);

private:
    IBStreamer streamer;
    bool hasStream;
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
