#include "vst3/plugineditor.h"

#include "vst3/guipluginconnector.h"
#include "vst3/vst3plugin.h"
#include "vst3/vst3updatehandler.h"

#include "core/plugincore.h"
#include "gui/lib/cframe.h"

#include "public.sdk/source/vst/vstparameters.h"

#include <cmath>
#include <cstring>

namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {
// A pixel size as the view rectangle holds it: truncated toward zero; sizes no int32 holds
// (NaN, infinities, beyond the range) give 0.
int32 truncatedPixels(double value)
{
    if (!(value > -2147483648.0 && value < 2147483648.0))
        return 0;
    return static_cast<int32>(value);
}
} // namespace

PluginEditor::PluginEditor(const char* descriptionName, PluginCore* pluginCore, GUIPluginConnector* editorConnector,
                           PluginHostConnector* coreHostConnector, VST3Plugin* controller)
    : CPluginView(nullptr)
    , PluginGUI(descriptionName)
    , core(pluginCore)
    , guiConnector(editorConnector)
    , hostConnector(coreHostConnector)
    , editController(controller)
{
}

PluginEditor::~PluginEditor()
{
    // A host that drops the view while it is attached: the controls and the bindings go with
    // the editor, so the handlers must not hear of parameters any more. The connector may be
    // gone already and is not told.
    detachUpdateHandlers();
    guiPluginConnector = nullptr;
    if (frame)
        closeFrame();
    stopHostRunLoop();
}

tresult PLUGIN_API PluginEditor::isPlatformTypeSupported(FIDString type)
{
    if (type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0)
        return kResultTrue;
    return kInvalidArgument;
}

tresult PLUGIN_API PluginEditor::attached(void* parent, FIDString /*type*/)
{
    // Timers and the X connection register with the host's loop from open on.
    startHostRunLoop();
    std::vector<PluginParameter*> copies;
    if (core)
        copies = core->cloneParameters(true);
    const bool opened =
        open("Editor", parent, &copies, VSTGUI::PlatformType::kDefaultNative, guiConnector);

    if (opened) {
        attachUpdateHandlers();
        setWindowFrame(this);
        const VSTGUI::CRect& size = frame->getViewSize();
        rect = ViewRect(0, 0, truncatedPixels(size.getWidth()), truncatedPixels(size.getHeight()));
        if (plugFrame)
            plugFrame->resizeView(this, &rect);
    }
    for (PluginParameter* copy : copies)
        delete copy;
    return kResultOk;
}

void PluginEditor::attachUpdateHandlers()
{
    if (!editController)
        return;
    const int32 count = editController->getParameterCount();
    for (int32 index = 0; index < count; ++index) {
        ParameterInfo info{};
        if (editController->getParameterInfo(index, info) != kResultOk)
            continue;
        const auto tag = static_cast<int32>(info.id);
        VSTGUI::ControlBinding* binding = getControlBinding(tag);
        Parameter* parameter = editController->getParameterObject(info.id);
        if (!binding || !parameter || updateHandlers.count(tag))
            continue;
        auto* handler = new VST3UpdateHandler(binding, editController);
        updateHandlers[tag] = handler;
        parameter->addRef();
        followedParameters[tag] = parameter;
        parameter->addDependent(handler);
    }
}

void PluginEditor::detachUpdateHandlers()
{
    for (auto& [tag, handler] : updateHandlers) {
        if (Parameter* parameter = followedParameters[tag]) {
            parameter->removeDependent(handler);
            parameter->release();
        }
        handler->release();
    }
    updateHandlers.clear();
    followedParameters.clear();
}

tresult PLUGIN_API PluginEditor::removed()
{
    detachUpdateHandlers();
    close();
    stopHostRunLoop();
    return kResultOk;
}

void PluginEditor::startHostRunLoop()
{
    stopHostRunLoop();
    hostRunLoop = HostRunLoop::fromPlugFrame(plugFrame);
    if (hostRunLoop)
        VSTGUI::X11::RunLoop::init(hostRunLoop);
}

void PluginEditor::stopHostRunLoop()
{
    if (!hostRunLoop)
        return;
    VSTGUI::X11::RunLoop::exit();
    hostRunLoop->forget();
    hostRunLoop = nullptr;
}

tresult PLUGIN_API PluginEditor::onWheel(float /*distance*/)
{
    return kResultFalse;
}

tresult PLUGIN_API PluginEditor::getSize(ViewRect* size)
{
    if (!size)
        return kInvalidArgument;
    *size = rect;
    return kResultOk;
}

tresult PLUGIN_API PluginEditor::onSize(ViewRect* newSize)
{
    if (!newSize)
        return kResultOk;
    if (frame)
        frame->setSize(newSize->right - newSize->left, newSize->bottom - newSize->top);
    rect = *newSize;
    return kResultOk;
}

tresult PLUGIN_API PluginEditor::onFocus(TBool /*state*/)
{
    return kResultFalse;
}

tresult PLUGIN_API PluginEditor::setFrame(IPlugFrame* hostFrame)
{
    plugFrame = hostFrame;
    return kResultOk;
}

tresult PLUGIN_API PluginEditor::canResize()
{
    return kResultFalse;
}

tresult PLUGIN_API PluginEditor::checkSizeConstraint(ViewRect* proposed)
{
    if (!proposed)
        return kInvalidArgument;
    if (designMode)
        return kResultTrue;
    // The host may move the view but not resize it.
    proposed->right = rect.right;
    proposed->bottom = rect.bottom;
    return kResultFalse;
}

bool PluginEditor::setWindowFrameSize(double /*left*/, double /*top*/, double right, double bottom)
{
    rect = ViewRect(0, 0, truncatedPixels(right), truncatedPixels(bottom));
    if (plugFrame)
        plugFrame->resizeView(this, &rect);
    return true;
}

bool PluginEditor::getWindowFrameSize(double* left, double* top, double* width, double* height)
{
    if (left)
        *left = 0;
    if (top)
        *top = 0;
    if (width)
        *width = rect.right - rect.left;
    if (height)
        *height = rect.bottom - rect.top;
    return true;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
