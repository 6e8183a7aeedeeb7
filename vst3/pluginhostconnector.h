#pragma once
// The core's way to set parameter values on the host side: a HostMessage with code 0 applies
// each GuiParameterUpdate, in list order, to the controller (and so to the core parameter and
// to any open editor) as the plug-in's own values, never taken for the host handing back a
// value the processor reported. The host is not told (no performEdit).
//
// Threading: the UI thread; the core sends host messages only from onGuiParameterChange.
#include "PluginKernel/ipluginhostconnector.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

class VST3Plugin;

class PluginHostConnector : public IPluginHostConnector
{
public:
    explicit PluginHostConnector(VST3Plugin* owner)
        : plugin(owner)
    {
    }

    void deliverHostMessage(HostMessage& message) override;

    virtual ~PluginHostConnector() = default;

    VST3Plugin* plugin = nullptr;  // not owned
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
