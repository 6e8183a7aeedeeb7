#pragma once
// Handler objects that the host's run loop may still call after they were unregistered.
//
// A host may keep a plain pointer to each handler it was given, without a reference, and walk
// its list on one thread while another thread unregisters (Carla's own host turns its loop from
// its idle thread and its main thread): a call can then come to a handler just taken off. So a
// handler taken off is not freed at once; the most recently retired ones are kept alive and
// released later, when newer ones push them out. Each is disconnected before it is retired, so
// a late call does nothing.
//
// Threading: called inside the UI thread gate (UiThreadGate), or as the module ends.
#include "pluginterfaces/base/funknown.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

// Takes over one reference to `handler`.
void retireLoopHandler(FUnknown* handler);
// Releases every retired handler: the module is ending, and no host calls into it any more.
void releaseRetiredLoopHandlers();

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
