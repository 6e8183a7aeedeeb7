#include "vst3/statechunk.h"

#include "PluginKernel/pluginparameter.h"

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
        if (!parameter)
            continue;
        const double value = parameter->value.load(std::memory_order_relaxed);
        if (!streamer.writeDouble(value))
            return false;
    }
    return streamer.writeInt16(bypassed ? 1 : 0);
}

StateChunkReader::StateChunkReader(IBStream* stream)
    : streamer(stream, kLittleEndian)
    , hasStream(stream != nullptr)
{
}

bool StateChunkReader::readHeader()
{
    int64 header = 0;
    return hasStream && streamer.readInt64(header);
}

bool StateChunkReader::readValue(double& value)
{
    return hasStream && streamer.readDouble(value);
}

bool StateChunkReader::readBypass(bool& bypassed)
{
    int16 flag = 0;
    if (!hasStream || !streamer.readInt16(flag))
        return false;
    bypassed = flag != 0;
    return true;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
