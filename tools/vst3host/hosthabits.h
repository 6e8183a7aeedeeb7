#pragma once
// The habits in which hosts differ and which a plug-in must meet, as one instance of the
// harness plays them. The defaults are a plain host: named "morlix-host", no run loop offered
// outside an editor, restart requests taken at once, a program change sent to the controller at
// once and to the processor with the next block, a state restored through setState and then
// setComponentState with the stream from its start.

#include "tools/vst3host/componenthandler.h"

#include <string>

namespace vst3host {

class RunLoop;

// How a value the host sets travels to the plug-in's two sides.
enum class ValueRoute {
    controllerThenProcessor,  // the controller at once, the processor with the next block
    processorThenController,  // the processor with the next block, the controller at the relay's next flush
    controllerOnly,
    processorOnly,
};

// How a host restores a state: IComponent::setState first (unless the host gives the state to
// the controller alone), then (or not) the controller's calls.
struct StateLoading
{
    enum class ControllerCall {
        setComponentState,          // always (the SDK's convention: Ardour)
        controllersOwnSetState,     // IEditController::setState (Carla's own host)
        setComponentStateIfRefused, // only when setState fails (Qtractor's newest code)
        // setComponentState, then IEditController::setState with the same bytes on a stream of
        // their own from their start: JUCE-based hosts keep the controller's state apart from
        // the component's, and a single-component effect saves the same bytes for both.
        setComponentStateThenOwnSetState,
    };
    ControllerCall controllerCall = ControllerCall::setComponentState;
    // The controller call gets the stream from its start again; false: where setState stopped
    // reading it (Qtractor 1.6 hands it on so).
    bool rewinds = true;
    // Reads every value right after the load into its own copy (Carla: what it shows, automates
    // and saves next).
    bool readsValuesAfter = false;
    // The values read after the load replace those the host still has on their way to the
    // processor and to the controller, which go on carrying the value read: JUCE 7's read-back
    // rewrites its pending values and leaves them pending.
    bool readBackRewritesValuesOnTheirWay = false;
    // Calls IComponent::setState; false: the controller's call alone loads the state, with the
    // stream from its start (a host that restores only the controller's side this way).
    bool callsComponentSetState = true;
};

struct HostHabits
{
    // What IHostApplication::getName answers ("Ardour" plays Ardour 7, for instance).
    std::string name = "morlix-host";
    // The host's run loop, offered outside any editor (newer JUCE and Ardour from 8.7 do so).
    // Not owned; null offers none.
    RunLoop* runLoop = nullptr;
    // Where it is offered: through the context given to initialize, or only through the
    // context the host gives the factory's setHostContext before creating the instance (and
    // takes back when the instance goes).
    enum class RunLoopOffer { inInstanceContext, inFactoryContextOnly };
    RunLoopOffer runLoopOffer = RunLoopOffer::inInstanceContext;
    RestartHabit restart;
    StateLoading stateLoading;
    // On every restartComponent, whatever its flags, outside one it is handling already (a guard
    // against re-entry): saves the state and restores it, reads every value and sends each that
    // differs from its own copy to the processor as a parameter change (Qtractor).
    bool reloadsStateOnRestart = false;
    // One value per parameter on its way to the processor, handed to the next block in the
    // plug-in's parameter order (where the program-change parameter comes last), whatever order
    // the host set them in: JUCE's pending values.
    bool sendsChangesInParameterOrder = false;
    // Processing locked around the host's program and state calls, and the next block begins
    // with an activation cycle on the processing thread (setProcessing(false), setActive(false),
    // setActive(true), setProcessing(true)): Carla 2.5, whose blocks that find processing locked
    // make the next one call JUCE's reset().
    bool locksProcessingAroundLoads = false;
    // How the program and values a host restores from its project travel to the plug-in
    // (PluginInstance::restoreFromProject). Carla 2.5 sets them through JUCE off its message
    // thread: the processor with the next block, the controller at the next flush.
    ValueRoute projectValueRoute = ValueRoute::controllerThenProcessor;
};

} // namespace vst3host
