#pragma once
// How the plug-in tells a host what changed behind its back (restartComponent: parameter values
// after a program change or state load, a new latency), chosen once per instance from what the
// host offers.
//
// restartComponent belongs on the host's UI thread, and hosts differ in where else it is safe:
// - whenTheCallEnds: the outermost controller call that caused news tells the host as it
//   returns, on its UI thread. Hosts read every value right after their own program change or
//   state load, in the same task, and handle the call at once: JUCE 7 hosts (no run loop; they
//   read values only when told), newer JUCE, and Ardour, which takes the call inside its state
//   load since 7.4 and inside its preset load since 8.7, the release from which it offers its
//   run loop.
// - afterLoadingCalls: no run loop, and a host of Ardour's family (by the name it gives), whose
//   releases without a run loop wait on themselves when told inside their own program change or
//   state load (a lock there that their restartComponent takes again). Such calls leave their
//   news for a later turn; the processor reports the values; a thread of the plug-in's own tells
//   a new latency if no turn comes (DeferredRestartSender).
// Where the host offers its run loop (Steinberg::Linux::IRunLoop) in the context it gives the
// factory or initialize, a timer on that loop also tells it what the processor applied on its
// own; a host that never turns its loop (a headless Ardour 8 session) hears of that at its next
// controller call.
//
// Threading: UI thread (initialize).
#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

enum class HostNotificationMode { whenTheCallEnds, afterLoadingCalls };

struct HostNotificationChoice
{
    HostNotificationMode mode = HostNotificationMode::whenTheCallEnds;
    IPtr<Linux::IRunLoop> runLoop;  // the host's loop, for the timer; null when it offers none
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
