#pragma once
// How a host opens and drives an LV2 plug-in's UI, in the points where hosts differ, and the
// habits of the real hosts as measured with each (a probe plug-in whose run echoes its atom input
// to its atom output, and a probe UI that records every feature, option and call and sends a
// patch:Get and a patch:Set; jalv 1.6.6 from Debian with JACK's dummy driver, Ardour 7.3 from
// Debian, Carla 2.5.10's host library in its own process and with its UI bridge), all under Xvfb:
//
// | | jalv.gtk3 1.6.6 | Ardour 7.3 | Carla 2.5.10 | Carla 2.5.10's UI bridge |
// |---|---|---|---|---|
// | loads the UI | suil (X11 in GTK 3) | suil (X11 in GTK 2) | itself | carla-bridge-lv2-x11, a process of its own |
// | ui:parent, ui:resize, urid:map, options | yes | yes | yes | yes |
// | ui:scaleFactor | none | its "GUI and font scaling": 1 at 100 %, 2 at 200 % | its frontend's scale, 1 unless told | the same |
// | ui:touch | none | yes | yes | the feature, without its data |
// | instance-access, data-access | yes | yes | yes | no |
// | port_event for every control port after instantiate | yes | yes | yes | yes |
// | a value the UI wrote told back | no | yes | no | no |
// | the UI's atom:eventTransfer to the atom input, the atom output's events to the UI | yes | not measured | yes | yes |
// | idle calls, on the main thread | every 33 ms (30 Hz) | every 33 ms | at each carla_engine_idle of its frontend | every 40 ms, the bridge's own |
// | port_event for what changed | | | right after each idle call | |
// | maps the UI's window | no | no | no | no |
//
// None of them resizes the UI but as it asks (ui:resize), and each takes the size it asks for
// in device pixels (jalv.gtk3 under GDK_SCALE=2 doubles it). Carla's host library passes
// ENGINE_OPTION_FRONTEND_UI_SCALE (thousandths) on as ui:scaleFactor; without a frontend that
// sets it, 1. Relaying atoms: jalv stamps the UI's events at the run's length (one frame past its
// end), Carla at frame 0; jalv gives the atom output exactly the room its rsz:minimumSize asks
// and the type atom:Chunk, Carla 8447 bytes of room and the type 0. Each hands the UI every event
// of the atom output as a port_event in atom:eventTransfer.
//
// Qtractor loads an X11 UI itself (dlopen, lv2ui_descriptor) into a Qt widget whose native
// window is ui:parent. Right after instantiate it reads the UI window's geometry once
// (xcb_get_geometry), makes that its window's size and minimum, and from then on pushes its own
// window's size onto the UI's; it reads neither size hints nor XEmbed. Its ui:resize resizes its
// window; Debian's 0.9.31 offers it to every X11 UI, and 1.6.2 offers none to a UI that
// declares ui:noUserResize, as this plug-in's does. It gives instance-access, data-access and
// ui:touch, and no ui:scaleFactor.
#include <chrono>
#include <optional>

namespace lv2host {

enum class UiLoader {
    direct,  // dlopen the UI's library and call its lv2ui_descriptor (as Carla does)
    suil,    // through suil with an X11 container (as jalv and Ardour load it, minus the toolkit)
};

struct UiHabits {
    int x = 0;  // where the host's window goes on the screen
    int y = 0;
    UiLoader loader = UiLoader::direct;
    std::optional<float> scaleFactor;  // the ui:scaleFactor option; none: not among the options
    bool offersTouch = true;
    bool touchWithoutData = false;  // ui:touch offered with no LV2UI_Touch behind it
    bool offersResize = true;
    // The hosts measured offer both or, running the UI apart (Carla's bridge), neither; LV2
    // lets a host offer either alone.
    bool offersInstanceAccess = true;
    bool offersDataAccess = true;
    bool offersCarlasFeatures = false;  // what only Carla offers (ui:makeSONameResident, ...)
    bool tellsWritesBack = false;       // a port_event with each value the UI writes
    bool tellsPortValuesAtStart = true;  // a port_event for every control port after instantiate
    bool relaysAtomPorts = false;  // the UI's atoms to the atom input, the atom output's to the UI
    std::chrono::milliseconds idleInterval{33};
    // The host's window takes the size the UI's window has right after instantiate, once.
    bool takesUiSizeAtOpening = false;
};

inline UiHabits jalvGtk3Habits()
{
    UiHabits habits;
    habits.loader = UiLoader::suil;
    habits.offersTouch = false;
    habits.relaysAtomPorts = true;
    return habits;
}

inline UiHabits ardour7Habits(float guiScale = 1.0f)
{
    UiHabits habits;
    habits.loader = UiLoader::suil;
    habits.scaleFactor = guiScale;
    habits.tellsWritesBack = true;
    return habits;
}

// Qtractor 1.6.2 with a UI that declares ui:noUserResize.
inline UiHabits qtractorHabits()
{
    UiHabits habits;
    habits.offersResize = false;
    habits.takesUiSizeAtOpening = true;
    return habits;
}

inline UiHabits carla25Habits(float frontendScale = 1.0f)
{
    UiHabits habits;
    habits.scaleFactor = frontendScale;
    habits.offersCarlasFeatures = true;
    habits.relaysAtomPorts = true;
    habits.idleInterval = std::chrono::milliseconds(20);
    return habits;
}

// Carla's own program runs plug-in UIs in its bridge by default: the UI reaches the plug-in only
// through the ports the bridge relays.
inline UiHabits carla25BridgeHabits(float frontendScale = 1.0f)
{
    UiHabits habits = carla25Habits(frontendScale);
    habits.offersInstanceAccess = false;
    habits.touchWithoutData = true;
    habits.idleInterval = std::chrono::milliseconds(40);
    return habits;
}

} // namespace lv2host
