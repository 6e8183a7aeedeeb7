// The UI library's one export, lv2ui_descriptor, and the C functions of the UI's descriptor and
// its idle interface, each passing the module's UI thread gate and handing on to the editor
// (lv2editor.h). The host's instantiate, port_event and cleanup wait for an idle under way on
// another thread; an idle that finds another thread inside does nothing (the host idles again).
#include "lv2ui/lv2editor.h"

#include "editorhost/uithreadgate.h"
#include "lv2/lv2identity.h"

#include <lv2/ui/ui.h>

#include <cstring>

namespace {

using editorhost::UiThreadGate;
using lv2ui::Lv2Editor;

Lv2Editor* editorOf(LV2UI_Handle handle)
{
    return static_cast<Lv2Editor*>(handle);
}

LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char* pluginUri, const char* /*bundlePath*/,
                         LV2UI_Write_Function writeFunction, LV2UI_Controller controller, LV2UI_Widget* widget,
                         const LV2_Feature* const* features)
{
    if (!pluginUri || std::strcmp(pluginUri, lv2identity::pluginUri) != 0 || !widget)
        return nullptr;
    const UiThreadGate::HostCall gate;
    try {
        const lv2ui::HostFeatures host = lv2ui::HostFeatures::from(features);
        std::unique_ptr<Lv2Editor> editor = Lv2Editor::open(host, {writeFunction, controller, host.touch});
        if (!editor)
            return nullptr;
        *widget = editor->widget();
        return editor.release();
    } catch (...) {
        return nullptr;
    }
}

void cleanup(LV2UI_Handle handle)
{
    const UiThreadGate::HostCall gate;
    delete editorOf(handle);
}

void portEvent(LV2UI_Handle handle, uint32_t portIndex, uint32_t bufferSize, uint32_t format, const void* buffer)
{
    const UiThreadGate::HostCall gate;
    editorOf(handle)->portEvent(portIndex, bufferSize, format, buffer);
}

int idle(LV2UI_Handle handle)
{
    const UiThreadGate::LoopCallback gate;
    if (gate)
        editorOf(handle)->idle();
    return 0;  // the editor never asks to be closed
}

const LV2UI_Idle_Interface idleInterface = {idle};

const void* extensionData(const char* uri)
{
    if (uri && std::strcmp(uri, LV2_UI__idleInterface) == 0)
        return &idleInterface;
    return nullptr;
}

const LV2UI_Descriptor descriptor = {lv2identity::uiUri, instantiate, cleanup, portEvent, extensionData};

} // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index)
{
    return index == 0 ? &descriptor : nullptr;
}
