/*
 * Numbers the control ports from a parameter list. Each settable parameter gets the next index
 * after the fixed ports, in list order; null entries, the editor's settings and other value types
 * get none. Lookups run both ways: control ID to port by linear search, port index to control by
 * offset into the vector.
 */
#include "lv2/portmap.h"

#include "core/controlids.h"

#include "PluginKernel/pluginparameter.h"

namespace lv2shell {

namespace {

bool isOnOffList(const PluginParameter& parameter)
{
    // Only these two entries in this order make a toggle; a reordered or longer list becomes a
    // choice.
    return parameter.listEntries.size() == 2 && parameter.listEntries[0] == "SWITCH OFF" &&
           parameter.listEntries[1] == "SWITCH ON";
}

std::optional<ControlKind> kindOf(const PluginParameter& parameter)
{
    switch (parameter.valueType) {
    case ControlValueType::kStringList:
        return isOnOffList(parameter) ? ControlKind::toggle : ControlKind::choice;
    case ControlValueType::kFloat:
    case ControlValueType::kDouble:
    case ControlValueType::kInt:
        return ControlKind::number;
    default:
        return std::nullopt;  // meters and read-only values: nothing a host sets
    }
}

} // namespace

PortMap::PortMap(const std::vector<PluginParameter*>& parameters)
{
    for (const PluginParameter* parameter : parameters) {
        if (!parameter || isEditorSetting(static_cast<uint32_t>(parameter->controlID)))
            continue;
        const std::optional<ControlKind> kind = kindOf(*parameter);
        if (!kind)
            continue;
        ControlPort control;
        // controlsEnd() grows with each push, so the first kept parameter gets index 9
        // (fixedCount), the next 10, with no gaps for skipped parameters.
        control.index = controlsEnd();
        control.controlID = static_cast<uint32_t>(parameter->controlID);
        control.kind = *kind;
        control.parameter = parameter;
        controlPorts.push_back(control);
    }
}

std::optional<uint32_t> PortMap::portOfControl(uint32_t controlID) const
{
    for (const ControlPort& port : controlPorts) {
        if (port.controlID == controlID)
            return port.index;
    }
    return std::nullopt;
}

const ControlPort* PortMap::controlAt(uint32_t portIndex) const
{
    if (portIndex < port::fixedCount || portIndex >= controlsEnd())
        return nullptr;
    // The range check above keeps this subtraction from wrapping and the vector index in bounds.
    return &controlPorts[portIndex - port::fixedCount];
}

bool PortMap::isEditorSetting(uint32_t controlID)
{
    return controlID == controlID::m_uVIEW || controlID == scaleGuiControlID;
}

std::string PortMap::symbolOf(const PluginParameter& parameter)
{
    return parameter.name;
}

} // namespace lv2shell
