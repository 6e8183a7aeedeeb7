#pragma once
// What the content scale factors a host tells the view say (IPlugViewContentScaleSupport,
// which is also PreSonus's IPlugInViewScaling: one identifier, one method).
//
// A host tells the scale of its own user interface, and the editor takes it over the
// desktop's: JUCE-based hosts tell 1 as they make the editor's window, then their scale, before
// attached, and that scale twice more once attached; Bitwig tells it after attached; Ardour 7 to
// 9 tell their "GUI and font scaling" once, right after setFrame, before the first getSize.
//
// One host's factor says nothing. Carla 2.5 hosts VST3 through JUCE 7.0.1, which has no display
// of its own inside Carla and tells 1 in JUCE's way whatever the screen; Carla's plug-in windows
// have no scale of their own and sit on the desktop at the desktop's. So a factor of 1 from a
// host of Carla's family, known by the name it gives ("libcarla_standalone2" in Carla,
// "carla-discovery-native" in its scanner, "Carla"...), is no factor: the desktop's decides.
// Any other factor from them is theirs.
//
// Threading: UI thread.
#include "pluginterfaces/base/funknown.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

enum class HostScaleFactors
{
    theHostsOwn,     // every factor is the host's scale
    oneSaysNothing,  // a factor of 1 is a default that carries no information (Carla)
};

// By the name the host gives in either context (what it gave initialize, what it gave the
// factory's setHostContext); either may be null.
HostScaleFactors hostScaleFactorsOf(FUnknown* instanceContext, FUnknown* factoryContext);

// Whether `factor`, told by a host of that kind, is the host's scale.
bool isTheHostsScale(HostScaleFactors kind, double factor);

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
