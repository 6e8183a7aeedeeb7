#pragma once
// The editor's way to the plug-in in an LV2 UI: its edits go to the plug-in's control ports
// through the host (write_function), each user's gesture wrapped in ui:touch where the host
// offers it; the values it asks for are the ports' values as the host last told them
// (port_event) or the editor last wrote them. The editor's page and "Scale GUI" are no ports:
// they go through EditorSettingsAccess.
//
// The connector holds no core: the amplifier lives in the plug-in, which the UI reaches only
// through its ports (and, for the two editor settings, its own extension). So the notifications
// the editor sends (opened, closing, timer ticks, custom-view registrations) reach no core and
// answer false, as a connector without a core does; the amplifier's core ignores them in any
// case, and the shipped editor has no custom view. Custom-view handles are kept all the same.
//
// Port values are actual values, as the plug-in reads them: a number in its unit, a toggle 0 or
// 1, a list its entry index.
//
// Threading: UI thread (the editor, port_event, idle); the host's write and touch functions are
// called on it.
#include "lv2ui/editorsettingsaccess.h"

#include "editorhost/customviewhandles.h"
#include "lv2/portmap.h"

#include "PluginKernel/iguipluginconnector.h"

#include <lv2/ui/ui.h>

#include <optional>
#include <vector>

namespace lv2ui {

// What a port's value from the host means for the editor: the control and its value.
struct ControlValue {
    uint32_t controlID = 0;
    float value = 0.0f;
};

class PortConnector : public IGUIPluginConnector {
public:
    struct HostSide {
        LV2UI_Write_Function write = nullptr;
        LV2UI_Controller controller = nullptr;
        const LV2UI_Touch* touch = nullptr;  // null: the host offers none
    };
    // `parameters` (the editor's copies), `ports` (built from them) and `settings` outlive the
    // connector.
    PortConnector(const std::vector<PluginParameter*>& parameters, const lv2shell::PortMap& ports, HostSide host,
                  EditorSettingsAccess& settings);
    virtual ~PortConnector() = default;
    PortConnector(const PortConnector&) = delete;
    PortConnector& operator=(const PortConnector&) = delete;

    // A value the host tells for a port: the value its parameter now has (limited to its range,
    // a toggle 0 or 1, a list's nearest entry), kept for the editor's questions. Nothing for a
    // port that is no control input of the amplifier, or a NaN, which says nothing.
    std::optional<ControlValue> takePortValue(uint32_t portIndex, float portValue);
    // The value a control has now (its port's, or the editor setting's entry index); nothing
    // for a control ID that is neither.
    std::optional<float> valueOf(uint32_t controlID) const;

    bool registerCustomView(std::string customViewName, ICustomView* customView) override;
    bool unregisterCustomView(ICustomView* customView) override;
    bool guiOpened() override { return false; }
    bool guiClosing() override;
    bool guiTimerTick() override { return false; }
    bool registerSubController(std::string subControllerName, ICustomView* customView) override;
    bool unregisterSubController(ICustomView* customView) override;
    void beginParameterEdit(int32_t tag) override;
    void parameterChanged(int32_t tag, double actualValue, double normalizedValue) override;
    void endParameterEdit(int32_t tag) override;
    double getNormalizedParameterValue(int32_t tag) override;
    double getActualParameterValue(int32_t tag) override;

private:
    const lv2shell::ControlPort* portOf(int32_t tag) const;
    const PluginParameter* parameterOf(int32_t tag) const;
    void touch(int32_t tag, bool grabbed);

    const std::vector<PluginParameter*>& parameters;
    const lv2shell::PortMap& ports;
    HostSide host;
    EditorSettingsAccess& settings;
    std::vector<float> portValues;  // by port index; the control ports' actual values
    editorhost::CustomViewHandles handles;
};

} // namespace lv2ui
