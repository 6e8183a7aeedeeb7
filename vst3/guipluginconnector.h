#pragma once
// The editor's way to the core and to the host's parameter side. Editor events become
// GuiMessage records for the core's onGuiMessage; a finished edit goes to the core, the
// controller and the host, in that order, and reaches the host inside the gesture the
// editor opened for it (beginEdit, performEdit, endEdit); value queries read the
// controller's parameters.
// Each registered custom view or sub-controller gets one forwarding handle, kept by name for
// the connector's life.
//
// Threading: every operation runs on the host's UI thread.
#include "editorhost/customviewhandles.h"

#include "PluginKernel/guimessage.h"
#include "PluginKernel/iguipluginconnector.h"

#include <string>

class PluginCore;

namespace Steinberg {
namespace Vst {
namespace Trevok {

class VST3Plugin;

class GUIPluginConnector : public IGUIPluginConnector
{
public:
    GUIPluginConnector(PluginCore* core, VST3Plugin* plugin);

    bool registerCustomView(std::string customViewName, ICustomView* customView) override;
    bool unregisterCustomView(ICustomView* customView) override;
    bool guiOpened() override;
    bool guiClosing() override;
    bool guiTimerTick() override;
    bool registerSubController(std::string subControllerName, ICustomView* customView) override;
    bool unregisterSubController(ICustomView* customView) override;
    bool interceptControlChange(int32_t tag, float normalizedValue) override;
    // A user's gesture on the tag begins or ends: the host hears beginEdit or endEdit, for
    // a tag that is a host parameter (the editor's own "Preset" is none).
    void beginParameterEdit(int32_t tag) override;
    void parameterChanged(int32_t tag, double actualValue, double normalizedValue) override;
    void endParameterEdit(int32_t tag) override;
    double getNormalizedParameterValue(int32_t tag) override;
    double getActualParameterValue(int32_t tag) override;

    // Deletes every handle; neither the core, the plug-in nor any view.
    virtual ~GUIPluginConnector() = default;

    GUIPluginConnector(const GUIPluginConnector&) = delete;
    GUIPluginConnector& operator=(const GUIPluginConnector&) = delete;

    using HandleMap = editorhost::CustomViewHandles::HandleMap;
    const HandleMap& customViewHandles() const { return handles.handles(HandleKind::customView); }
    const HandleMap& subControllerHandles() const { return handles.handles(HandleKind::subController); }

private:
    using HandleKind = editorhost::CustomViewHandles::Kind;
    bool registerHandle(HandleKind kind, std::string name, ICustomView* view, GuiMessageCode code);
    bool unregisterHandle(HandleKind kind, ICustomView* view, GuiMessageCode code);
    bool send(GuiMessageCode code, void* data = nullptr, std::string text = {});
    bool isHostParameter(int32_t tag) const;

    PluginCore* core = nullptr;
    VST3Plugin* plugin = nullptr;
    editorhost::CustomViewHandles handles;
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
