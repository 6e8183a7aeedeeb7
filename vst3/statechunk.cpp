/*
 * Writes and reads the flat state chunk. write emits a zero header, then one little-endian double
 * per non-null parameter in vector order, then an int16 bypass flag. read expects the same
 * sequence for a given value count and returns it whole or not at all.
 */
#include "vst3/statechunk.h"

#include "PluginKernel/pluginparameter.h"

#include "base/source/fstreamer.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

bool StateChunk::write(IBStream* stream, const std::vector<PluginParameter*>& parameters, bool bypassed)
{
    if (!stream)
        return false;
    IBStreamer streamer(stream, kLittleEndian);
    if (!streamer.writeInt64(0))
        return false;
    for (const PluginParameter* parameter : parameters) {
        // A null entry writes nothing, so the chunk then holds fewer values than the vector has
        // entries.
        if (!parameter)
            continue;
        const double value = parameter->value.load(std::memory_order_relaxed);
        if (!streamer.writeDouble(value))
            return false;
    }
    return streamer.writeInt16(bypassed ? 1 : 0);
}

std::optional<StateChunk::Content> StateChunk::read(IBStream* stream, std::size_t valueCount)
{
    if (!stream)
        return std::nullopt;
    IBStreamer streamer(stream, kLittleEndian);
    int64 header = 0;
    if (!streamer.readInt64(header))
        return std::nullopt;
    Content content;
    content.values.resize(valueCount);
    for (double& value : content.values) {
        if (!streamer.readDouble(value))
            return std::nullopt;
    }
    int16 bypassFlag = 0;
    if (!streamer.readInt16(bypassFlag))
        return std::nullopt;
    content.bypassed = bypassFlag != 0;  // any non-zero value reads as bypassed
    return content;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
