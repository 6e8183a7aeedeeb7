/*
 * Keeps one Input per control port of the port map, in order, each paired with the core parameter
 * of its control ID. connect stores the host's buffer pointer for a port index. applyChanges reads
 * each connected port and passes changed values on to its parameter.
 */
#include "lv2/controlportinputs.h"

#include "lv2/controlvalues.h"

#include "PluginKernel/pluginbase.h"

#include <bit>

namespace lv2shell {

ControlPortInputs::ControlPortInputs(const PortMap& ports, PluginBase& core)
{
    inputs.reserve(ports.controls().size());
    for (const ControlPort& port : ports.controls()) {
        Input input;
        input.port = &port;
        // May be null when the core has no such parameter; applyChanges then skips the port.
        input.parameter = core.findParameter(port.controlID);
        inputs.push_back(input);
    }
}

bool ControlPortInputs::connect(uint32_t portIndex, const float* data)
{
    // Port indices after the fixed ports map to entries in order, so fixedCount + 2 selects
    // inputs[2]. Indices below fixedCount or past the end are refused.
    if (portIndex < port::fixedCount || portIndex - port::fixedCount >= inputs.size())
        return false;
    inputs[portIndex - port::fixedCount].data = data;
    return true;
}

void ControlPortInputs::applyChanges()
{
    for (Input& input : inputs) {
        if (!input.data || !input.parameter)
            continue;
        // Compared by bits: a value equal to the last one, NaN included, is no change.
        const uint32_t bits = std::bit_cast<uint32_t>(*input.data);
        // read is false until the first value is taken, so a port's first value is always applied.
        if (input.read && bits == input.lastBits)
            continue;
        input.read = true;
        input.lastBits = bits;
        // lastBits is stored even when no value results, so the same port value is not converted
        // again until it changes.
        if (const std::optional<float> value = parameterValueFromPort(*input.port, std::bit_cast<float>(bits)))
            input.parameter->setValue(*value);
    }
}

} // namespace lv2shell
