#include "lv2ui/editorsettingsaccess.h"

#include "lv2/lv2identity.h"
#include "lv2/portmap.h"

#include "PluginKernel/pluginparameter.h"

#include <algorithm>

namespace lv2ui {

EditorSettingsAccess::EditorSettingsAccess(const HostFeatures& host, const std::vector<PluginParameter*>& parameters)
{
    for (const PluginParameter* parameter : parameters) {
        if (parameter && lv2shell::PortMap::isEditorSetting(parameter->controlID))
            kept[parameter->controlID] = {static_cast<int32_t>(parameter->defaultValue),
                                          static_cast<int32_t>(parameter->minValue),
                                          static_cast<int32_t>(parameter->maxValue)};
    }
    if (host.pluginInstance && host.dataAccess) {
        plugin = static_cast<const MorlixEditorSettingsInterface*>(
            host.dataAccess->data_access(lv2identity::editorSettingsInterfaceUri));
        if (plugin && (!plugin->entryIndex || !plugin->setEntryIndex))
            plugin = nullptr;
        instance = host.pluginInstance;
    }
}

int32_t EditorSettingsAccess::entryIndex(uint32_t controlID) const
{
    const auto setting = kept.find(controlID);
    if (setting == kept.end())
        return -1;
    return plugin ? plugin->entryIndex(instance, controlID) : setting->second.value;
}

void EditorSettingsAccess::setEntryIndex(uint32_t controlID, int32_t index)
{
    const auto setting = kept.find(controlID);
    if (setting == kept.end())
        return;
    if (plugin)
        plugin->setEntryIndex(instance, controlID, index);
    else
        setting->second.value = std::clamp(index, setting->second.lowest, setting->second.highest);
}

} // namespace lv2ui
