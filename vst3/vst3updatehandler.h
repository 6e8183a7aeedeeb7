#pragma once
// VST3UpdateHandler: a dependent of one controller parameter while the editor is open. Each
// change of that parameter, whatever its source (automation, program change, state load,
// the editor's own edit), reaches it at once through the SDK's update mechanism, and it
// pushes the new actual value into every control of the parameter's binding.
//
// Threading: update runs synchronously on the thread that changed the parameter object; for
// VST3 controller calls that is the host's UI thread, the editor's thread.
#include "base/source/fobject.h"

namespace VSTGUI {
class ControlBinding;
}

namespace Steinberg {
namespace Vst {
namespace Trevok {

class VST3Plugin;

class VST3UpdateHandler : public FObject
{
public:
    // Neither is owned; the editor view detaches the handler before the binding goes.
    VST3UpdateHandler(VSTGUI::ControlBinding* binding, VST3Plugin* controller);

    void PLUGIN_API update(FUnknown* changedUnknown, int32 message) SMTG_OVERRIDE;

    ~VST3UpdateHandler() override;

private:
    VSTGUI::ControlBinding* binding = nullptr;
    VST3Plugin* controller = nullptr;
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
