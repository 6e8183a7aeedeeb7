// Building the parameters and the factory presets from their tables. UI thread, during
// construction.
#include <vector>

#include "core/controlids.h"
#include "core/parametertable.h"
#include "core/plugincore.h"
#include "core/presettable.h"

namespace {

constexpr double registrationRateHz = 44100.0;

PluginParameter* makeParameter(const ControlSpec& spec)
{
    if (spec.kind == ControlSpec::Kind::list)
        return new PluginParameter(static_cast<int32_t>(spec.id), spec.name, spec.entries, spec.defaultEntry);
    auto* parameter = new PluginParameter(static_cast<int32_t>(spec.id), spec.name, spec.units,
                                          ControlValueType::kDouble, spec.minimum, spec.maximum, spec.defaultValue,
                                          spec.taper, 2);
    parameter->smoothingOn = false;
    parameter->smoothingTimeMs = spec.smoothingTimeMs;
    return parameter;
}

}  // namespace

bool PluginCore::createParameters()
{
    if (!parameters.empty())
        return false;

    for (const ControlSpec& spec : boundControlTable()) {
        PluginParameter* parameter = makeParameter(spec);
        if (spec.kind == ControlSpec::Kind::list) {
            parameter->bindVariable(&(this->*spec.intMember), BoundVariableType::kInt);
            parameter->listFlag = spec.listFlag;
        } else {
            parameter->bindVariable(&(this->*spec.doubleMember), BoundVariableType::kDouble);
        }
        registerParameter(parameter, registrationRateHz);
    }
    for (const ControlSpec& spec : boundControlTable()) {
        ParameterAttribute attribute;
        attribute.attributeID = controlAttributeID;
        attribute.value = spec.attributeValue;
        storeParameterAttribute(spec.id, attribute);
    }

    const ScaleGuiSpec& scale = scaleGuiSpec();
    registerParameter(new PluginParameter(static_cast<int32_t>(scale.id), scale.name, scale.entries, scale.defaultEntry),
                      registrationRateHz);

    buildParameterLists();
    return true;
}

bool PluginCore::createPresets()
{
    uint32_t index = 0;
    for (const PresetSpec& spec : factoryPresetTable()) {
        auto* preset = new PresetInfo(index++, spec.name);
        initPresetParameters(preset->presetParameters);

        // Defaults first, then the preset's groups in order; every control is set explicitly,
        // so the result does not depend on the parameters' current values.
        for (const ControlSpec& control : boundControlTable()) {
            double value = findParameter(control.id)->defaultValue;
            for (const auto& group : spec.groups)
                for (const PresetSetting& setting : group)
                    if (setting.id == control.id)
                        value = setting.value;
            setPresetParameter(preset->presetParameters, control.id, value);
        }
        addPreset(preset);
    }
    return true;
}
