// Interface identifiers that the SDK's headers declare but Debian's copy of the SDK never
// defines: the plug-in view, its frame, content scaling and the Linux run loop; and PreSonus's
// view scaling, declared beside this file.
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

#include "presonusviewscaling.h"

namespace Steinberg {
DEF_CLASS_IID(IPlugView)
DEF_CLASS_IID(IPlugFrame)
DEF_CLASS_IID(IPlugViewContentScaleSupport)
namespace Linux {
DEF_CLASS_IID(IEventHandler)
DEF_CLASS_IID(ITimerHandler)
DEF_CLASS_IID(IRunLoop)
} // namespace Linux
} // namespace Steinberg

namespace Presonus {
DEF_CLASS_IID(IPlugInViewScaling)
} // namespace Presonus
