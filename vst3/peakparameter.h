#pragma once
// A read-only value shown to the host: meters and read-only core parameters. The text is the
// normalized value with three decimals, or minus infinity at (or under) 0.0001; text entry is
// refused. Conversions are the SDK's identity.
#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

class PeakParameter : public Parameter
{
public:
    // Default 0.5, current value 1.0, no steps, root unit.
    PeakParameter(int32 flags, ParamID tag, const TChar* title);
    ~PeakParameter() override;

    void toString(ParamValue normalized, String128 string) const SMTG_OVERRIDE;
    bool fromString(const TChar* string, ParamValue& normalized) const SMTG_OVERRIDE;

    OBJ_METHODS(PeakParameter, Parameter)
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
