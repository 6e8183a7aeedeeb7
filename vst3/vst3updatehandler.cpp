#include "vst3/vst3updatehandler.h"

#include "vst3/vst3plugin.h"

#include "PluginKernel/controlbinding.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

VST3UpdateHandler::VST3UpdateHandler(VSTGUI::ControlBinding* controlBinding, VST3Plugin* editController)
    : binding(controlBinding), controller(editController)
{
}

VST3UpdateHandler::~VST3UpdateHandler() = default;

void PLUGIN_API VST3UpdateHandler::update(FUnknown* /*changedUnknown*/, int32 message)
{
    if (message != IDependent::kChanged || !binding || !controller)
        return;
    const PluginParameter& copy = binding->parameter;
    const auto normalized =
        static_cast<float>(controller->getParamNormalized(static_cast<ParamID>(copy.controlID)));
    // A parameter sitting on its default shows the default exactly, not what the law gives.
    const bool onDefault = binding->hasParameter && normalized == static_cast<float>(copy.normalizedDefault());
    const float actual = onDefault ? static_cast<float>(copy.defaultValue)
                                   : static_cast<float>(copy.normalizedToActual(normalized, true));
    binding->updateControls(actual, nullptr);
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
