#pragma once
// Host-side parameters with the kernel's non-linear tapers: LogParameter, AntiLogParameter and
// VoltOctaveParameter. The host converts through them between its normalized value (0..1) and
// the plain value the core uses, and shows and types values as text.
//
// The laws are the kernel's (PluginKernel/parametertaper.h), evaluated partly in single
// precision: every normalized value these classes produce is a float, and a normalized value
// handed to toPlain is rounded to float first. Results may so differ from the kernel's double
// conversion in the last digits.
//
// Threading: owned by the controller; conversions are const and safe from any thread.
#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg {
namespace Vst {
namespace Trevok {

// The shared part: plain range, text display ("%.*lf" with the precision) and text entry
// ("%lf" at the start of the text). Derived classes supply the law.
class TaperedParameter : public Parameter
{
public:
    void toString(ParamValue normalized, String128 string) const SMTG_OVERRIDE;
    bool fromString(const TChar* string, ParamValue& normalized) const SMTG_OVERRIDE;

    // Store only: neither the default nor the current normalized value is recomputed.
    virtual double getMin() const { return minPlain; }
    virtual void setMin(double value) { minPlain = value; }
    virtual double getMax() const { return maxPlain; }
    virtual void setMax(double value) { maxPlain = value; }

protected:
    TaperedParameter(const TChar* title, ParamID tag, const TChar* units, double minPlain, double maxPlain,
                     int32 stepCount, int32 flags, UnitID unitID);
    // Sets the normalized default and the current value through the class's own law.
    void setPlainDefault(double defaultValuePlain);

    double minPlain = 0.0;
    double maxPlain = 1.0;
};

class LogParameter : public TaperedParameter
{
public:
    LogParameter(const TChar* title, ParamID tag, const TChar* units, double minPlain, double maxPlain,
                 double defaultValuePlain, int32 stepCount = 0, int32 flags = ParameterInfo::kCanAutomate,
                 UnitID unitID = kRootUnitId);
    ~LogParameter() override;

    ParamValue toPlain(ParamValue normalized) const SMTG_OVERRIDE;
    ParamValue toNormalized(ParamValue plain) const SMTG_OVERRIDE;

    OBJ_METHODS(LogParameter, Parameter)
};

class AntiLogParameter : public TaperedParameter
{
public:
    AntiLogParameter(const TChar* title, ParamID tag, const TChar* units, double minPlain, double maxPlain,
                     double defaultValuePlain, int32 stepCount = 0, int32 flags = ParameterInfo::kCanAutomate,
                     UnitID unitID = kRootUnitId);
    ~AntiLogParameter() override;

    ParamValue toPlain(ParamValue normalized) const SMTG_OVERRIDE;
    ParamValue toNormalized(ParamValue plain) const SMTG_OVERRIDE;

    OBJ_METHODS(AntiLogParameter, Parameter)
};

// Doubles the plain value for every equal step of the normalized value (minPlain > 0).
class VoltOctaveParameter : public TaperedParameter
{
public:
    VoltOctaveParameter(const TChar* title, ParamID tag, const TChar* units, double minPlain, double maxPlain,
                        double defaultValuePlain, int32 stepCount = 0, int32 flags = ParameterInfo::kCanAutomate,
                        UnitID unitID = kRootUnitId);
    ~VoltOctaveParameter() override;

    ParamValue toPlain(ParamValue normalized) const SMTG_OVERRIDE;
    ParamValue toNormalized(ParamValue plain) const SMTG_OVERRIDE;

    OBJ_METHODS(VoltOctaveParameter, Parameter)
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
