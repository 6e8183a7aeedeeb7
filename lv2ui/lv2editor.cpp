#include "lv2ui/lv2editor.h"

#include "lv2ui/screenscale.h"

#include "editorhost/wholepixels.h"

#include "PluginKernel/controlbinding.h"
#include "PluginKernel/editorfunctionids.h"
#include "core/controlids.h"
#include "core/plugincore.h"
#include "gui/lib/cframe.h"

#include <cstring>

namespace lv2ui {

namespace {

// The amplifier's parameters as the editor copies them: made from the amplifier's own table,
// in the UI's library (the plug-in's core lives in the plug-in's).
std::vector<PluginParameter*> amplifierParameters()
{
    const PluginCore amplifier;
    return amplifier.cloneParameters(true);
}

constexpr uint32_t editorSettingIDs[] = {controlID::m_uVIEW, SCALE_GUI_SIZE};

} // namespace

std::unique_ptr<Lv2Editor> Lv2Editor::open(const HostFeatures& host, PortConnector::HostSide hostSide)
{
    if (!host.parentWindow)
        return nullptr;
    std::unique_ptr<Lv2Editor> editor(new Lv2Editor(host, hostSide));
    editor->applyContentScaleFactor(contentScaleFactorFor(host));
    // The editor builds its views whatever its window does; a UI without a window (no display,
    // a parent that does not exist) is no UI for a host.
    if (!editor->openIn(host.parentWindow) || !editor->widget())
        return nullptr;
    editor->awaitsOpeningScale = editor->settings.askPlugin();
    return editor;
}

Lv2Editor::Lv2Editor(const HostFeatures& host, PortConnector::HostSide hostSide)
    : PluginGUI("PluginGUI.uidesc")
    , parameters(amplifierParameters())
    , ports(parameters)
    , settings(host, {hostSide.write, hostSide.controller, lv2shell::port::midiInput, ports.notifyOutput()}, parameters)
    , connector(parameters, ports, hostSide, settings)
    , resize(host.resize)
    , runLoop(VSTGUI::owned(new VSTGUI::X11::PollRunLoop))
{
}

Lv2Editor::~Lv2Editor()
{
    if (frame)
        close();
    setWindowFrame(nullptr);
    if (runLoopAdded)
        VSTGUI::X11::RunLoop::exit(runLoop.get());
    for (PluginParameter* parameter : parameters)
        delete parameter;
}

bool Lv2Editor::openIn(void* parentWindow)
{
    // The editor's timers and X connection register with the loop from open on.
    VSTGUI::X11::RunLoop::init(runLoop);
    runLoopAdded = true;
    if (!PluginGUI::open("Editor", parentWindow, &parameters, VSTGUI::PlatformType::kX11EmbedWindowID, &connector))
        return false;
    showPortValues();
    setWindowFrame(this);
    const VSTGUI::CRect& size = frame->getViewSize();
    setWindowFrameSize(0, 0, size.getWidth(), size.getHeight());
    opened = true;
    // The window has its size, and its contents, on the X server before the host looks at the
    // widget: suil's GTK wrappers read its size as the host's natural size for it right after
    // instantiate.
    VSTGUI::X11::RunLoop::afterCallback();
    return true;
}

void Lv2Editor::showPortValues()
{
    // The controls took the values through normalized ones as they were bound; the ports'
    // values themselves are shown exactly.
    for (const lv2shell::ControlPort& control : ports.controls()) {
        if (VSTGUI::ControlBinding* binding = getControlBinding(static_cast<int32_t>(control.controlID))) {
            if (const std::optional<float> value = connector.valueOf(control.controlID))
                binding->updateControls(*value, nullptr);
        }
    }
}

LV2UI_Widget Lv2Editor::widget() const
{
    return frame && frame->getPlatformFrame() ? frame->getPlatformFrame()->getPlatformRepresentation() : nullptr;
}

void Lv2Editor::idle()
{
    runLoop->runOnce(0);
    followEditorSettings();
    // Whatever changed since the last idle (a port event, the state's page, input Xlib queued
    // while answering a request) reaches the screen within this call, not at the refresh
    // timer's next tick, which hosts that idle faster than it fires would see one call late.
    VSTGUI::X11::RunLoop::afterCallback();
}

void Lv2Editor::followEditorSettings()
{
    if (!settings.reachesPlugin())
        return;
    for (const uint32_t id : editorSettingIDs) {
        VSTGUI::ControlBinding* binding = getControlBinding(static_cast<int32_t>(id));
        const int32_t index = settings.entryIndex(id);
        if (!binding || index < 0)
            continue;
        const auto value = static_cast<float>(index);
        if (binding->parameter.value.load(std::memory_order_relaxed) != value)
            binding->updateControls(value, nullptr);
    }
}

void Lv2Editor::takeReport(uint32_t controlID)
{
    // The answer to the opening's question sizes the editor as an opening at its scale does.
    if (controlID == SCALE_GUI_SIZE && awaitsOpeningScale) {
        awaitsOpeningScale = false;
        const VSTGUI::ControlBinding* binding = getControlBinding(SCALE_GUI_SIZE);
        const int32_t index = settings.entryIndex(controlID);
        if (binding && binding->parameter.value.load(std::memory_order_relaxed) != static_cast<float>(index))
            applyGuiScale(index);
    }
    followEditorSettings();
}

void Lv2Editor::portEvent(uint32_t portIndex, uint32_t bufferSize, uint32_t format, const void* buffer)
{
    if (const std::optional<uint32_t> reported = settings.takeReport(portIndex, bufferSize, format, buffer)) {
        takeReport(*reported);
        return;
    }
    if (format != 0 || bufferSize != sizeof(float) || !buffer)
        return;
    float portValue = 0.0f;
    std::memcpy(&portValue, buffer, sizeof(portValue));
    const std::optional<ControlValue> taken = connector.takePortValue(portIndex, portValue);
    if (!taken)
        return;
    if (VSTGUI::ControlBinding* binding = getControlBinding(static_cast<int32_t>(taken->controlID)))
        binding->updateControls(taken->value, nullptr);
}

bool Lv2Editor::beforeSizeChange(const VSTGUI::CRect& /*newSize*/, const VSTGUI::CRect& /*oldSize*/)
{
    // Without ui:resize the host's window keeps the size the editor opened at (Qtractor sizes
    // its window from the UI's once, as it opens): the open editor keeps its size, and a new
    // "Scale GUI" takes effect at the next opening.
    return resize || !opened;
}

bool Lv2Editor::setWindowFrameSize(double /*left*/, double /*top*/, double right, double bottom)
{
    width = editorhost::wholePixels(right);
    height = editorhost::wholePixels(bottom);
    if (resize)
        resize->ui_resize(resize->handle, width, height);
    return true;
}

bool Lv2Editor::getWindowFrameSize(double* left, double* top, double* widthOut, double* heightOut)
{
    if (left)
        *left = 0;
    if (top)
        *top = 0;
    if (widthOut)
        *widthOut = width;
    if (heightOut)
        *heightOut = height;
    return true;
}

} // namespace lv2ui
