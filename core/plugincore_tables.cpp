// Building the parameters and the factory presets from their tables. UI thread, during
// construction.
#include <vector>

#include "core/controlids.h"
#include "core/parametertable.h"
#include "core/plugincore.h"
#include "core/presettable.h"

namespace {

// The one rate every parameter in this file is registered with, whatever rate the host later runs
// at.
constexpr double registrationRateHz = 44100.0;

// List controls become list parameters with their entries and default entry; all others become
// double parameters with the table's range, default and taper, smoothing switched off but its time
// copied from the table.
PluginParameter* makeParameter(const ControlDefinition& control)
{
    const auto id = static_cast<int32_t>(control.id);
    if (control.kind == ControlDefinition::Kind::list)
        return new PluginParameter(id, control.name, control.entries, control.defaultEntry);
    auto* parameter = new PluginParameter(id, control.name, control.units, ControlValueType::kDouble, control.minimum,
                                          control.maximum, control.defaultValue, control.taper, 2);
    parameter->smoothingOn = false;
    parameter->smoothingTimeMs = control.smoothingTimeMs;
    return parameter;
}

}  // namespace

bool PluginCore::createParameters()
{
    // When parameters already exist this returns false and adds nothing, so the table is not
    // registered twice.
    if (!parameters.empty())
        return false;

    for (const ControlDefinition& definition : boundControlTable()) {
        PluginParameter* parameter = makeParameter(definition);
        // Each parameter is bound to the core member its definition names: an int for lists, a
        // double otherwise.
        if (definition.kind == ControlDefinition::Kind::list) {
            parameter->bindVariable(&(this->*definition.intMember), BoundVariableType::kInt);
            parameter->listFlag = definition.listFlag;
        } else {
            parameter->bindVariable(&(this->*definition.doubleMember), BoundVariableType::kDouble);
        }
        registerParameter(parameter, registrationRateHz);
    }
    // A second pass stores each control's attribute value under the single attribute id.
    for (const ControlDefinition& definition : boundControlTable()) {
        ParameterAttribute attribute;
        attribute.attributeID = controlAttributeID;
        attribute.value = definition.attributeValue;
        storeParameterAttribute(definition.id, attribute);
    }

    // The scale selector is registered after the table, with no bound member and no attribute.
    const ScaleGuiDefinition& scale = scaleGuiDefinition();
    registerParameter(new PluginParameter(static_cast<int32_t>(scale.id), scale.name, scale.entries, scale.defaultEntry),
                      registrationRateHz);

    buildParameterLists();
    return true;
}

bool PluginCore::createPresets()
{
    // Preset indices count up from 0 in table order.
    uint32_t index = 0;
    for (const PresetDefinition& presetDefinition : factoryPresetTable()) {
        auto* preset = new PresetInfo(index++, presetDefinition.name);
        initPresetParameters(preset->presetParameters);

        // Defaults first, then the preset's groups in order; every control is set explicitly,
        // so the result does not depend on the parameters' current values.
        for (const ControlDefinition& control : boundControlTable()) {
            // Needs createParameters to have run first. A later setting for the same id wins: if
            // one group sets it to 3 and a later group sets it to 5, the preset stores 5.
            double value = findParameter(control.id)->defaultValue;
            for (const auto& group : presetDefinition.groups)
                for (const PresetSetting& setting : group)
                    if (setting.id == control.id)
                        value = setting.value;
            // Only bound-table controls are written; the scale selector is not set here.
            setPresetParameter(preset->presetParameters, control.id, value);
        }
        addPreset(preset);
    }
    return true;
}
