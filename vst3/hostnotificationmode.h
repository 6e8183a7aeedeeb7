#pragma once
// How the plug-in tells a host what changed behind its back (restartComponent: parameter values
// after a program change or state load, a new latency), chosen once per instance from what the
// host offers.
//
// restartComponent belongs on the host's UI thread, and hosts differ in where else it is safe:
// - fromHostRunLoop: the host offers its run loop (Steinberg::Linux::IRunLoop) in the context it
//   gives the factory or initialize (JUCE, Ardour from 8.10). A timer on that loop tells the
//   host, on its UI thread and outside any call it makes into the plug-in. Works with every
//   habit, so it is preferred.
// - whenTheCallEnds: no run loop. The host is told as the outermost controller call that caused
//   the news returns, still inside that call, on the host's UI thread. JUCE 7 hosts without an
//   open editor need this: they read parameter values only when told and give no other turn;
//   they handle the call at once and safely.
// - afterLoadingCalls: no run loop, and a host that waits on itself when told inside its own
//   program change or state load (Ardour 7 takes a lock there that its restartComponent takes
//   again). Such calls leave their news for a later turn; the processor reports the values; a
//   thread of the plug-in's own tells a new latency if no turn comes (DeferredRestartSender).
//
// Threading: UI thread (initialize).
#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

enum class HostNotificationMode { fromHostRunLoop, whenTheCallEnds, afterLoadingCalls };

struct HostNotificationChoice
{
    HostNotificationMode mode = HostNotificationMode::whenTheCallEnds;
    IPtr<Linux::IRunLoop> runLoop;  // for fromHostRunLoop
};

// `instanceContext`: what the host gave initialize; `factoryContext`: what it gave the factory's
// setHostContext. Either may be null.
HostNotificationChoice chooseHostNotification(FUnknown* instanceContext, FUnknown* factoryContext);

// The mode for a host whose contexts offer no run loop (or one that refuses timers): by the
// name it gives as IHostApplication, whether it waits on itself when told inside its own
// loading calls.
HostNotificationMode modeWithoutRunLoop(FUnknown* instanceContext, FUnknown* factoryContext);

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
