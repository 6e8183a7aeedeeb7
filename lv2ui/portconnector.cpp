/*
 * Keeps one float per port index, seeded from each control's parameter default and then
 * overwritten by takePortValue (from the host) and by parameterChanged (from the editor). valueOf
 * and the two getters read these floats back. A tag that no port carries falls through to
 * EditorSettingsAccess, whose entry index serves as the value. Tags reach ports through
 * PortMap::portOfControl, and normalized values come from the editor's parameter copies through
 * their taper and range. View registrations are only recorded in the handles, which guiClosing
 * empties.
 */
#include "lv2ui/portconnector.h"

#include "lv2/controlvalues.h"

#include "PluginKernel/parametertaper.h"
#include "PluginKernel/pluginparameter.h"

namespace lv2ui {

PortConnector::PortConnector(const std::vector<PluginParameter*>& copies, const lv2shell::PortMap& portMap,
                             HostSide hostSide, EditorSettingsAccess& editorSettings)
    : parameters(copies)
    , ports(portMap)
    , host(hostSide)
    , settings(editorSettings)
    , portValues(portMap.portCount(), 0.0f)
{
    // Until the host reports a port, the port reads as its parameter's default rather than 0.
    for (const lv2shell::ControlPort& control : ports.controls())
        portValues[control.index] = static_cast<float>(control.parameter->defaultValue);
}

const lv2shell::ControlPort* PortConnector::portOf(int32_t tag) const
{
    // A negative tag cast to uint32_t would become a huge control ID, so it is refused here.
    if (tag < 0)
        return nullptr;
    const std::optional<uint32_t> index = ports.portOfControl(static_cast<uint32_t>(tag));
    return index ? ports.controlAt(*index) : nullptr;
}

const PluginParameter* PortConnector::parameterOf(int32_t tag) const
{
    // A linear search in which the first copy with a matching controlID wins and null entries are
    // skipped.
    for (const PluginParameter* parameter : parameters) {
        if (parameter && parameter->controlID == tag)
            return parameter;
    }
    return nullptr;
}

std::optional<ControlValue> PortConnector::takePortValue(uint32_t portIndex, float portValue)
{
    const lv2shell::ControlPort* control = ports.controlAt(portIndex);
    if (!control)
        return std::nullopt;
    const std::optional<float> value = lv2shell::parameterValueFromPort(*control, portValue);
    // When the value is refused, the kept value for this port stays as it was.
    if (!value)
        return std::nullopt;
    portValues[portIndex] = *value;
    return ControlValue{control->controlID, *value};
}

std::optional<float> PortConnector::valueOf(uint32_t controlID) const
{
    // A control with a port is always answered from the port, so the editor settings are only
    // asked about tags that no port carries.
    if (const lv2shell::ControlPort* control = portOf(static_cast<int32_t>(controlID)))
        return portValues[control->index];
    const int32_t index = settings.entryIndex(controlID);
    // A negative entry index means the settings do not know the control; an index of 2 is answered
    // as 2.0f.
    if (index < 0)
        return std::nullopt;
    return static_cast<float>(index);
}

bool PortConnector::registerCustomView(std::string customViewName, ICustomView* customView)
{
    handles.registerView(editorhost::CustomViewHandles::Kind::customView, customViewName, customView);
    // Each registration call records the view and still answers false.
    return false;
}

bool PortConnector::unregisterCustomView(ICustomView* customView)
{
    handles.unregisterView(editorhost::CustomViewHandles::Kind::customView, customView);
    return false;
}

bool PortConnector::registerSubController(std::string subControllerName, ICustomView* customView)
{
    handles.registerView(editorhost::CustomViewHandles::Kind::subController, subControllerName, customView);
    return false;
}

bool PortConnector::unregisterSubController(ICustomView* customView)
{
    handles.unregisterView(editorhost::CustomViewHandles::Kind::subController, customView);
    return false;
}

bool PortConnector::guiClosing()
{
    handles.clearAll();
    return false;
}

void PortConnector::touch(int32_t tag, bool grabbed)
{
    const lv2shell::ControlPort* control = portOf(tag);
    // Without the host's touch feature, or for a tag without a port, the gesture goes unreported.
    if (control && host.touch)
        host.touch->touch(host.touch->handle, control->index, grabbed);
}

void PortConnector::beginParameterEdit(int32_t tag)
{
    touch(tag, true);
}

void PortConnector::endParameterEdit(int32_t tag)
{
    touch(tag, false);
}

void PortConnector::parameterChanged(int32_t tag, double actualValue, double /*normalizedValue*/)
{
    if (const lv2shell::ControlPort* control = portOf(tag)) {
        // Limited as the plug-in limits what it reads, so that the value kept here is the one
        // the plug-in takes.
        const std::optional<float> value =
            lv2shell::parameterValueFromPort(*control, static_cast<float>(actualValue));
        if (!value)
            return;
        portValues[control->index] = *value;
        // The limited value, not the editor's raw actualValue, is what gets written: four bytes in
        // format 0, addressed by port index.
        const float written = *value;
        if (host.write)
            host.write(host.controller, control->index, sizeof(written), 0, &written);
        return;
    }
    // A tag without a port is an editor setting, and its value is truncated to an entry index, so
    // 2.7 becomes 2.
    if (tag >= 0)
        settings.setEntryIndex(static_cast<uint32_t>(tag), static_cast<int32_t>(actualValue));
}

double PortConnector::getNormalizedParameterValue(int32_t tag)
{
    // If either the value or the parameter copy is missing, the result is 0.0; otherwise the
    // actual value is mapped into the copy's range through its taper.
    const std::optional<float> actual = tag >= 0 ? valueOf(static_cast<uint32_t>(tag)) : std::nullopt;
    const PluginParameter* parameter = parameterOf(tag);
    if (!actual || !parameter)
        return 0.0;
    return normalizedFromTapered(parameter->taper, *actual, parameter->minValue, parameter->maxValue);
}

double PortConnector::getActualParameterValue(int32_t tag)
{
    // An unknown or negative tag reads as 0.0.
    const std::optional<float> actual = tag >= 0 ? valueOf(static_cast<uint32_t>(tag)) : std::nullopt;
    return actual ? *actual : 0.0;
}

} // namespace lv2ui
