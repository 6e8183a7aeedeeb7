#pragma once
// Presonus::IPlugInViewScaling: PreSonus's extension of the plug-in view through which a host
// tells the view its own GUI scale. Ardour 7 to 9 (and the hosts built on it) tell their "GUI and
// font scaling" preference through it, right after setFrame, before the first getSize.
//
// Its identifier and its one method are those of Steinberg::IPlugViewContentScaleSupport, which
// took the extension over: a host that asks a view for the one asks for the other, and calls
// the same method in the same place of the same table. So a view that answers
// IPlugViewContentScaleSupport answers this interface too, with no second entry point; this
// declaration lets a host (the harness) ask for it under the name Ardour uses.
#include "pluginterfaces/base/funknown.h"

namespace Presonus {

class IPlugInViewScaling : public Steinberg::FUnknown
{
public:
    // The host's scale: 1 at 100 %, 2 at 200 %.
    virtual Steinberg::tresult PLUGIN_API setContentScaleFactor(float factor) = 0;
    static const Steinberg::FUID iid;
};

DECLARE_CLASS_IID(IPlugInViewScaling, 0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F)

} // namespace Presonus
