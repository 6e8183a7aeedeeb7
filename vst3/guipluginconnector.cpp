/*
 * Turns the editor's connector calls into GuiMessage records for PluginCore and into edits on the
 * VST3Plugin controller. Registered views are wrapped in handles from the CustomViewHandles
 * member, and the core receives the handle rather than the editor's view. Either pointer may be
 * null; calls that need the core then return false, and value queries return 0.
 */
#include "vst3/guipluginconnector.h"

#include "vst3/vst3plugin.h"

#include "core/plugincore.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

GUIPluginConnector::GUIPluginConnector(PluginCore* pluginCore, VST3Plugin* owner)
    : core(pluginCore)
    , plugin(owner)
{
}

bool GUIPluginConnector::send(GuiMessageCode code, void* data, std::string text)
{
    // Without a core, every message, including registration results, reports false.
    if (!core)
        return false;
    GuiMessage message;
    message.messageCode = code;
    message.data = data;
    message.text = std::move(text);
    return core->onGuiMessage(message);
}

bool GUIPluginConnector::registerHandle(HandleKind kind, std::string name, ICustomView* view, GuiMessageCode code)
{
    // The core receives the forwarding handle as the data and the name as the text.
    editorhost::CustomViewController* handle = handles.registerView(kind, name, view);
    return send(code, static_cast<ICustomView*>(handle), std::move(name));
}

bool GUIPluginConnector::unregisterHandle(HandleKind kind, ICustomView* view, GuiMessageCode code)
{
    editorhost::CustomViewController* handle = handles.unregisterView(kind, view);
    // A view that was never registered gives no handle, so the core is not told and the result is
    // false.
    return handle && send(code, static_cast<ICustomView*>(handle));
}

bool GUIPluginConnector::registerCustomView(std::string customViewName, ICustomView* customView)
{
    return registerHandle(HandleKind::customView, std::move(customViewName), customView, REGISTER_CUSTOM_VIEW);
}

bool GUIPluginConnector::unregisterCustomView(ICustomView* customView)
{
    return unregisterHandle(HandleKind::customView, customView, UNREGISTER_CUSTOM_VIEW);
}

bool GUIPluginConnector::registerSubController(std::string subControllerName, ICustomView* customView)
{
    return registerHandle(HandleKind::subController, std::move(subControllerName), customView, REGISTER_SUB_CONTROLLER);
}

bool GUIPluginConnector::unregisterSubController(ICustomView* customView)
{
    return unregisterHandle(HandleKind::subController, customView, UNREGISTER_SUB_CONTROLLER);
}

bool GUIPluginConnector::guiOpened()
{
    return send(GUI_OPENED);
}

bool GUIPluginConnector::guiClosing()
{
    // Without a core, the handles are kept and nothing is cleared.
    if (!core)
        return false;
    // The core learns of the closing only after every handle has lost its view.
    handles.clearAll();
    return send(GUI_CLOSING);
}

bool GUIPluginConnector::guiTimerTick()
{
    // The editor's refresh timer is the plug-in's one regular turn on the UI thread outside
    // any host call: what the host has not heard yet (a latency that automation changed
    // through processing, news a program change left pending) is told here.
    if (plugin)
        plugin->tellHostWhatChanged();
    return send(GUI_TIMER_TICK);
}

bool GUIPluginConnector::interceptControlChange(int32_t /*tag*/, float /*normalizedValue*/)
{
    return false;
}

bool GUIPluginConnector::isHostParameter(int32_t tag) const
{
    // A tag counts as a host parameter only when the controller holds a Parameter object for it.
    return plugin && plugin->getParameterObject(static_cast<ParamID>(tag));
}

void GUIPluginConnector::beginParameterEdit(int32_t tag)
{
    if (isHostParameter(tag))
        plugin->beginEdit(static_cast<ParamID>(tag));
}

void GUIPluginConnector::endParameterEdit(int32_t tag)
{
    if (isHostParameter(tag))
        plugin->endEdit(static_cast<ParamID>(tag));
}

void GUIPluginConnector::parameterChanged(int32_t tag, double actualValue, double normalizedValue)
{
    // The core takes the plain value, while the controller and host below take the normalized one.
    if (core)
        core->onGuiParameterChange(static_cast<uint32_t>(tag), actualValue);
    if (plugin) {
        // The controller's own value is set before performEdit passes the same value to the host.
        plugin->applyOwnValue(static_cast<ParamID>(tag), normalizedValue);
        plugin->performEdit(static_cast<ParamID>(tag), normalizedValue);
    }
}

double GUIPluginConnector::getNormalizedParameterValue(int32_t tag)
{
    // An absent plug-in or an unknown tag reads as 0.0.
    Parameter* parameter = plugin ? plugin->getParameterObject(static_cast<ParamID>(tag)) : nullptr;
    return parameter ? parameter->getNormalized() : 0.0;
}

double GUIPluginConnector::getActualParameterValue(int32_t tag)
{
    Parameter* parameter = plugin ? plugin->getParameterObject(static_cast<ParamID>(tag)) : nullptr;
    // The normalized value is mapped back to the plain range through the parameter's own toPlain.
    return parameter ? parameter->toPlain(parameter->getNormalized()) : 0.0;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
