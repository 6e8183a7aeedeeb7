/*
 * Applies the core's parameter-update messages to the controller, converting each plain value to
 * normalized first; other message codes are ignored.
 */
#include "vst3/pluginhostconnector.h"

#include "vst3/vst3plugin.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

void PluginHostConnector::deliverHostMessage(HostMessage& message)
{
    if (message.messageCode != kHostMessageUpdateParameters)
        return;
    for (const GuiParameterUpdate& update : message.parameterUpdates) {
        // A null plugin ends the loop.
        if (!plugin)
            return;
        const ParamID tag = update.controlID;
        const ParamValue normalized = plugin->plainParamToNormalized(tag, update.actualValue);
        plugin->applyOwnValue(tag, normalized);
    }
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
