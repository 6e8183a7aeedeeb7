#pragma once
// StateChunk: the plug-in state as the VST3 state stream holds it, little-endian, no padding:
//   offset 0          int64    header, written as 0, ignored on reading
//   offset 8 + 8k     float64  the k-th core parameter's value, in registration order
//   offset 8 + 8N     int16    bypass: 1 bypassed, 0 not; any non-zero value reads as bypassed
// N = 103 for this product, so a complete chunk is 834 bytes. There is no count, identifier or
// version: a stream from another parameter table is read value by value in this order.
//
// The one reader and writer of the layout; both state loaders go through StateChunk::read.
#include "pluginterfaces/base/ibstream.h"

#include <cstddef>
#include <optional>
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

    // What a chunk holds: the values in registration order and the bypass flag.
    struct Content
    {
        std::vector<double> values;
        bool bypassed = false;
    };

    // Writes the whole chunk; false at the first write that fails (what was written stays).
    static bool write(IBStream* stream, const std::vector<PluginParameter*>& parameters, bool bypassed);
    // Reads a whole chunk of `valueCount` values, or nothing: a stream that ends before the
    // bypass field is complete gives no content at all, so that a refused state changes
    // nothing. Bytes after the chunk stay unread.
    static std::optional<Content> read(IBStream* stream, std::size_t valueCount);
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
