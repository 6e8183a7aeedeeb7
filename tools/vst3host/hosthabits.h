#pragma once
// The habits in which hosts differ and which a plug-in must meet, as one instance of the
// harness plays them. The defaults are a plain host: named "morlix-host", no run loop offered
// outside an editor, restart requests taken at once, a program change sent to the controller at
// once and to the processor with the next block.

#include "tools/vst3host/componenthandler.h"

#include <string>

namespace vst3host {

class RunLoop;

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
};

} // namespace vst3host
