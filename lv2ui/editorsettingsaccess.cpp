/*
 * Routes the editor's settings through the first way the host allows: the plug-in's extension
 * functions, messages on its atom ports, or values kept here. The constructor records each
 * setting's default and range, and that map gates every call, so other control IDs are ignored.
 * With messages, sets are clamped and sent, askPlugin sends a get, and in-range set reports become
 * the kept values.
 */
#include "lv2ui/editorsettingsaccess.h"

#include "lv2/lv2identity.h"
#include "lv2/portmap.h"

#include "PluginKernel/pluginparameter.h"

#include <algorithm>

namespace lv2ui {

EditorSettingsAccess::EditorSettingsAccess(const HostFeatures& host, PluginPorts pluginPorts,
                                           const std::vector<PluginParameter*>& parameters)
    : ports(pluginPorts)
{
    for (const PluginParameter* parameter : parameters) {
        if (parameter && lv2shell::PortMap::isEditorSetting(parameter->controlID))
            kept[parameter->controlID] = {static_cast<int32_t>(parameter->defaultValue),
                                          static_cast<int32_t>(parameter->minValue),
                                          static_cast<int32_t>(parameter->maxValue)};
    }
    if (host.pluginInstance && host.dataAccess) {
        extension = static_cast<const MorlixEditorSettingsInterface*>(
            host.dataAccess->data_access(lv2identity::editorSettingsInterfaceUri));
        // An extension lacking either function is dropped, so neither is ever called through null
        // and messages or local values take over.
        if (extension && (!extension->entryIndex || !extension->setEntryIndex))
            extension = nullptr;
        instance = host.pluginInstance;
    }
    // Messages need both the map and the write function; the presence of urids is what
    // messagesTravel tests.
    if (host.map && ports.write)
        urids = lv2shell::EditorSettingsUrids::from(*host.map);
}

int32_t EditorSettingsAccess::entryIndex(uint32_t controlID) const
{
    const auto setting = kept.find(controlID);
    if (setting == kept.end())
        return -1;
    // With the extension the plug-in's answer is returned and the kept value stays at its default.
    return extension ? extension->entryIndex(instance, controlID) : setting->second.value;
}

void EditorSettingsAccess::setEntryIndex(uint32_t controlID, int32_t index)
{
    const auto setting = kept.find(controlID);
    if (setting == kept.end())
        return;
    if (extension) {
        extension->setEntryIndex(instance, controlID, index);
        return;
    }
    // Example: a setting with entries 0 to 2 set to 5 keeps 2, and 2 is what the message carries.
    setting->second.value = std::clamp(index, setting->second.lowest, setting->second.highest);
    if (messagesTravel()) {
        if (const std::optional<lv2shell::EditorSettingSet> set =
                lv2shell::editorSettingSet(*urids, controlID, setting->second.value))
            send(set->object.atom);
    }
}

bool EditorSettingsAccess::askPlugin()
{
    if (!messagesTravel())
        return false;
    send(lv2shell::editorSettingsGet(*urids).object.atom);
    return true;
}

void EditorSettingsAccess::send(const LV2_Atom& message)
{
    ports.write(ports.controller, ports.messageInput, lv2shell::atomBytes(message), urids->atomEventTransfer,
                &message);
}

std::optional<uint32_t> EditorSettingsAccess::takeReport(uint32_t portIndex, uint32_t bufferSize, uint32_t format,
                                                         const void* buffer)
{
    // Format 0 is a plain float port value; only atom:eventTransfer on the report output can carry
    // a report.
    if (!messagesTravel() || portIndex != ports.reportOutput || format == 0 || format != urids->atomEventTransfer)
        return std::nullopt;
    const std::optional<lv2shell::EditorSettingMessage> report =
        lv2shell::readEditorSettingMessage(static_cast<const LV2_Atom*>(buffer), bufferSize, *urids);
    if (!report || report->kind != lv2shell::EditorSettingMessage::Kind::set)
        return std::nullopt;
    const auto setting = kept.find(*report->controlID);
    // Out-of-range reports are ignored rather than clamped, so the kept value stays at its last
    // valid entry.
    if (setting == kept.end() || report->entryIndex < setting->second.lowest ||
        report->entryIndex > setting->second.highest)
        return std::nullopt;
    setting->second.value = report->entryIndex;
    return report->controlID;
}

} // namespace lv2ui
