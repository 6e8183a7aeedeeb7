#include "lv2/controlvalues.h"

#include "shell/valuerules.h"

#include "PluginKernel/pluginparameter.h"

#include <cmath>

namespace lv2shell {

std::optional<float> parameterValueFromPort(const ControlPort& port, float portValue)
{
    if (std::isnan(portValue))
        return std::nullopt;
    const PluginParameter& parameter = *port.parameter;
    switch (port.kind) {
    case ControlKind::toggle:
        return portValue > 0.0f ? 1.0f : 0.0f;
    case ControlKind::choice: {
        const std::optional<double> index =
            valuerules::settable(std::round(static_cast<double>(portValue)), 0.0, parameter.maxValue);
        return static_cast<float>(*index);
    }
    case ControlKind::number:
    default: {
        const std::optional<double> value =
            valuerules::settable(static_cast<double>(portValue), parameter.minValue, parameter.maxValue);
        return static_cast<float>(*value);
    }
    }
}

} // namespace lv2shell
