#pragma once
// Real hosts' ways of opening a plug-in's editor and telling it their scale, as measured with
// the hosts themselves (every view call logged with its time and thread), for EditorSession.
// Each host makes every one of these calls on its UI thread.

#include "tools/vst3host/editorsession.h"

namespace vst3host {

// The names these hosts give as IHostApplication (HostHabits::name).
inline constexpr const char* kArdourHostName = "Ardour";
// JUCE 7.0.1 inside Carla 2.5 names the host after the library that holds its code.
inline constexpr const char* kCarla25HostName = "libcarla_standalone2";

// Ardour 7: setFrame; its "GUI and font scaling" (1 at 100 %, 2 at 200 %) through PreSonus's
// IPlugInViewScaling; getSize, the window sized from it; canResize; attached, during which
// the view's resizeView is met with canResize and onSize; getSize again, which the window
// follows. Ardour 8 and 9 tell their scale the same way.
inline EditorOptions ardour7Editor(float guiScale)
{
    EditorOptions options;
    options.contentScales = {guiScale};
    options.contentScaleMoment = ContentScaleMoment::beforeAttach;
    options.contentScaleInterface = ContentScaleInterface::presonus;
    options.asksCanResize = true;
    options.asksSizeAgainAfterAttach = true;
    return options;
}

// A JUCE 7 host at its scale `hostScale` (juce::AudioProcessorEditor::setScaleFactor): 1 as it
// makes the editor's window, then its scale, both before attached, the window sized from
// getSize; that scale twice more once attached, reading getSize after each.
inline EditorOptions juce7Editor(float hostScale)
{
    EditorOptions options;
    options.contentScales = {1.f, hostScale};
    options.contentScaleMoment = ContentScaleMoment::beforeAndTwiceAfterAttach;
    options.keepSteppedValuesOnGrid = false;  // an Ardour habit
    return options;
}

// Carla 2.5.10: JUCE 7.0.1's way, with nothing to tell but 1 (JUCE has no display of its own
// inside Carla), whatever the screen; four times in all.
inline EditorOptions carla25Editor()
{
    return juce7Editor(1.f);
}

} // namespace vst3host
