#include "vst3/plugineditor.h"

#include "vst3/guipluginconnector.h"
#include "vst3/vst3plugin.h"
#include "vst3/vst3updatehandler.h"

#include "editorhost/screenscale.h"
#include "editorhost/uithreadgate.h"
#include "editorhost/wholepixels.h"

#include "PluginKernel/controlbinding.h"
#include "PluginKernel/editorfunctionids.h"
#include "core/plugincore.h"
#include "gui/lib/cframe.h"
#include "gui/lib/contentscale.h"

#include "public.sdk/source/vst/vstparameters.h"

#include <cmath>
#include <cstring>

namespace Steinberg {
namespace Vst {
namespace Trevok {

using editorhost::UiThreadGate;

namespace {
// Every size the view answers, takes or asks for is whole device pixels (wholepixels.h).
using editorhost::wholePixels;

ViewRect rectOfSize(double width, double height)
{
    return ViewRect(0, 0, wholePixels(width), wholePixels(height));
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
    if (editController) {
        editController->addRef();
        editController->viewCreated(this);
        hostContentScale = editController->hostContentScaleFactor();
    }
    if (hostContentScale)
        PluginGUI::applyContentScaleFactor(*hostContentScale);
    rect = openingRect();
}

PluginEditor::~PluginEditor()
{
    // A host that drops the view while it is attached: the controls and the bindings go with
    // the editor, so the handlers must not hear of parameters any more. A gesture the user
    // still holds ends at the host (the connector is still set only while the plug-in has
    // not terminated, and lives until then); otherwise the editor is not heard from again.
    detachUpdateHandlers();
    endOpenGestures();
    guiPluginConnector = nullptr;
    if (frame)
        closeFrame();
    stopHostRunLoop();
    if (editController) {
        editController->viewDestroyed(this);
        editController->release();
    }
}

tresult PLUGIN_API PluginEditor::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, IPlugViewContentScaleSupport::iid, IPlugViewContentScaleSupport)
    return CPluginView::queryInterface(iid, obj);
}

uint32 PLUGIN_API PluginEditor::release()
{
    const UiThreadGate::HostCall gate;
    return CPluginView::release();
}

void PluginEditor::pluginTerminating()
{
    detachUpdateHandlers();
    if (frame)
        close();  // the core hears guiClosing while it still exists
    setWindowFrame(nullptr);
    guiPluginConnector = nullptr;
    guiConnector = nullptr;
    hostConnector = nullptr;
    core = nullptr;
}

tresult PLUGIN_API PluginEditor::isPlatformTypeSupported(FIDString type)
{
    if (type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0)
        return kResultTrue;
    return kInvalidArgument;
}

tresult PLUGIN_API PluginEditor::attached(void* parent, FIDString /*type*/)
{
    const UiThreadGate::HostCall gate;
    // Timers and the X connection register with the host's loop from open on.
    startHostRunLoop();
    // What getSize answers until the host has heard of the opened size.
    takeContentScaleFactor();
    rect = openingRect();
    std::vector<PluginParameter*> copies;
    if (core)
        copies = core->cloneParameters(true);
    const bool opened =
        open("Editor", parent, &copies, VSTGUI::PlatformType::kDefaultNative, guiConnector);

    if (opened) {
        attachUpdateHandlers();
        setWindowFrame(this);
        const VSTGUI::CRect& size = frame->getViewSize();
        requestSize(rectOfSize(size.getWidth(), size.getHeight()));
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
    const UiThreadGate::HostCall gate;
    detachUpdateHandlers();
    close();
    // The next open builds without announcing sizes; attached hands the window frame over
    // again once the editor stands (one resizeView for its size).
    setWindowFrame(nullptr);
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
    VSTGUI::X11::RunLoop::exit(hostRunLoop);
    hostRunLoop->forget();
    hostRunLoop = nullptr;
}

tresult PLUGIN_API PluginEditor::onWheel(float /*distance*/)
{
    return kResultFalse;
}

tresult PLUGIN_API PluginEditor::getSize(ViewRect* size)
{
    const UiThreadGate::HostCall gate;
    if (!size)
        return kInvalidArgument;
    // Hosts size their window from getSize before they attach the view: while no editor is
    // open, the answer is the size it will open at.
    if (!frame) {
        takeContentScaleFactor();
        rect = openingRect();
    }
    *size = rect;
    return kResultOk;
}

tresult PLUGIN_API PluginEditor::onSize(ViewRect* newSize)
{
    const UiThreadGate::HostCall gate;
    if (!newSize)
        return kResultOk;
    ++hostSizeCount;
    takeSize(*newSize);
    return kResultOk;
}

void PluginEditor::takeSize(const ViewRect& newSize)
{
    if (frame)
        frame->setSize(newSize.right - newSize.left, newSize.bottom - newSize.top);
    rect = newSize;
}

void PluginEditor::requestSize(const ViewRect& requested)
{
    // The handshake: resizeView while getSize still answers the old size; the host resizes
    // its window and calls onSize, which takes the new size.
    if (plugFrame) {
        const int sizedBefore = hostSizeCount;
        ViewRect asked = requested;  // the host may write into what it is handed
        plugFrame->resizeView(this, &asked);
        if (hostSizeCount != sizedBefore)
            return;
    }
    // No host frame, a host that agreed without calling onSize, or one that refused: the
    // editor has taken the new size already, and getSize follows it, so that the view and
    // the frame always agree.
    takeSize(requested);
}

ViewRect PluginEditor::openingRect() const
{
    const VSTGUI::CPoint size = sizeAtScale(scaleIndexToOpenAt());
    return rectOfSize(size.x, size.y);
}

void PluginEditor::takeContentScaleFactor()
{
    PluginGUI::applyContentScaleFactor(editorhost::screenScale(hostContentScale));
}

tresult PLUGIN_API PluginEditor::setContentScaleFactor(ScaleFactor factor)
{
    const UiThreadGate::HostCall gate;
    if (!VSTGUI::isUsableContentScaleFactor(factor))
        return kInvalidArgument;
    // The screen's, not the sound's: no parameter, no state, no edit; the plug-in keeps it
    // for the views it makes later. A factor that says nothing (Carla's 1) withdraws the
    // host's: the desktop's decides.
    if (!editController || editController->isHostsContentScale(factor))
        hostContentScale = factor;
    else
        hostContentScale.reset();
    if (editController)
        editController->rememberHostContentScaleFactor(hostContentScale);
    const double inUse = getContentScaleFactor();
    takeContentScaleFactor();
    if (getContentScaleFactor() == inUse)
        return kResultTrue;
    // Open: the editor has taken the zoom and announced its size (one resizeView); it is drawn
    // now, before the host looks at its window. Closed: getSize answers the new opening size.
    if (frame)
        frame->idle();
    else
        rect = openingRect();
    return kResultTrue;
}

int32 PluginEditor::scaleIndexToOpenAt() const
{
    // Taken the way open takes it: the controller's value through the bound parameter's
    // conversion (ControlBinding), or the core's value when there is no connector.
    const PluginParameter* scale = core ? core->findParameter(SCALE_GUI_SIZE) : nullptr;
    if (!scale)
        return -1;
    float actual = scale->value.load(std::memory_order_relaxed);
    if (guiConnector) {
        const VSTGUI::ControlBinding binding(nullptr, scale);
        actual = binding.actualFromNormalized(
            static_cast<float>(guiConnector->getNormalizedParameterValue(SCALE_GUI_SIZE)));
    }
    return indexFromValue(actual);
}

tresult PLUGIN_API PluginEditor::onFocus(TBool /*state*/)
{
    return kResultFalse;
}

tresult PLUGIN_API PluginEditor::setFrame(IPlugFrame* hostFrame)
{
    const UiThreadGate::HostCall gate;
    plugFrame = hostFrame;
    return kResultOk;
}

tresult PLUGIN_API PluginEditor::canResize()
{
    return kResultFalse;
}

tresult PLUGIN_API PluginEditor::checkSizeConstraint(ViewRect* proposed)
{
    const UiThreadGate::HostCall gate;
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
    requestSize(rectOfSize(right, bottom));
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
