#include "vst3/hostscalefactors.h"

#include "vst3/hostname.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {
// Carla and its own programs: JUCE 7.0.1 inside Carla 2.5 names the host after the file its
// code lives in (libcarla_standalone2.so, carla-discovery-native, carla-bridge-native).
bool isOfCarlasFamily(FUnknown* context)
{
    return beginsWithAnyIgnoringCase(hostName(context), {"carla", "libcarla"});
}
} // namespace

HostScaleFactors hostScaleFactorsOf(FUnknown* instanceContext, FUnknown* factoryContext)
{
    return isOfCarlasFamily(instanceContext) || isOfCarlasFamily(factoryContext) ? HostScaleFactors::oneSaysNothing
                                                                                 : HostScaleFactors::theHostsOwn;
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
