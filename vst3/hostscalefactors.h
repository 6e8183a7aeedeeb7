#pragma once
// What the content scale factors a VST3 host tells the view say (IPlugViewContentScaleSupport,
// which is also PreSonus's IPlugInViewScaling: one identifier, one method), by the rule of
// editorhost/screenscale.h.
//
// A host tells the scale of its own user interface, and the editor takes it over the
// desktop's: JUCE-based hosts tell 1 as they make the editor's window, then their scale, before
// attached, and that scale twice more once attached; Bitwig tells it after attached; Ardour 7 to
// 9 tell their "GUI and font scaling" once, right after setFrame, before the first getSize.
//
// One host's factor says nothing. Carla 2.5 hosts VST3 through JUCE 7.0.1, which has no display
// of its own inside Carla and tells 1 in JUCE's way whatever the screen. A host of Carla's family
// is known by the name it gives ("libcarla_standalone2" in Carla, "carla-discovery-native" in its
// scanner, "Carla"...).
//
// Threading: UI thread.
#include "editorhost/screenscale.h"

#include "pluginterfaces/base/funknown.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

using editorhost::HostScaleFactors;
using editorhost::isTheHostsScale;

// By the name the host gives in either context (what it gave initialize, what it gave the
// factory's setHostContext); either may be null.
HostScaleFactors hostScaleFactorsOf(FUnknown* instanceContext, FUnknown* factoryContext);

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
