#pragma once
// The product's descriptive values as the factory and the plug-in report them, all taken
// from the core's static description.
#include "core/plugincore.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

inline const char* pluginVendorName()
{
    return PluginCore::vendorName();
}
inline const char* pluginVendorUrl()
{
    return PluginCore::vendorUrl();
}
inline const char* pluginVendorEmail()
{
    return PluginCore::vendorEmail();
}

// "Instrument|Synth" for an instrument core, otherwise "Fx". The registered class carries the
// fixed sub-categories "Fx|Guitar" instead (pluginmodule.cpp).
inline const char* pluginSubCategory()
{
    return PluginCore::pluginType() == 1 ? "Instrument|Synth" : "Fx";
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
