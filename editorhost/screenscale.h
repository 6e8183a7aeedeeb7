#pragma once
// The screen's scale an editor takes (its content scale factor): the host's, where the host
// tells one that says something, else the desktop's.
//
// A host tells the scale of its own user interface (VST3: IPlugViewContentScaleSupport, also
// PreSonus's IPlugInViewScaling; LV2: the option ui:scaleFactor), and the editor takes it over
// the desktop's. One host's factor says nothing: Carla's. Carla's plug-in windows have no scale of
// their own and sit on the desktop at the desktop's, yet Carla 2.5 tells 1 whatever the screen:
// through JUCE 7.0.1 to a VST3 view, and as its frontend's scale (1 unless the frontend sets
// another) to an LV2 UI. So a factor of 1 from a host of Carla's family is no factor: the
// desktop's decides. Any other factor from Carla is Carla's. Each format's shell recognises
// Carla in its own way (vst3/hostscalefactors.h, lv2ui/hostfeatures.h).
//
// The desktop's scale: the X server's Xft.dpi over 96 (gui/platform/desktopscale.h), read when
// asked.
//
// Threading: UI thread (the desktop's scale may use the GUI layer's X connection).
#include <optional>

namespace editorhost {

enum class HostScaleFactors
{
    theHostsOwn,     // every factor is the host's scale
    oneSaysNothing,  // a factor of 1 is a default that carries no information (Carla)
};

// Whether `factor`, told by a host of that kind, is the host's scale.
bool isTheHostsScale(HostScaleFactors kind, double factor);

// The host's factor when there is one, else the desktop's.
double screenScale(std::optional<double> hostsScale);

} // namespace editorhost
