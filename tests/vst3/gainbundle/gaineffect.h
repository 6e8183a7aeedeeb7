#pragma once
// A test-only plug-in that proves the module plumbing: a gain effect with one parameter,
// a bypass, one program list and stereo (or mono) main buses, built on
// SingleComponentEffect and shipped as the bundle MorlixGainTest.vst3.
//
// Output channel c = input channel min(c, inputs - 1) x gain (x 1 while bypassed).
// State: the plain gain as a little-endian 64-bit float, then the bypass as a 32-bit int.

#include "vst3/singlecomponenteffect.h"

#include <atomic>

namespace gaintest {

using namespace Steinberg;
using namespace Steinberg::Vst;

enum Tag : ParamID
{
    kGainTag = 0,
    kBypassTag = 1,
    kProgramTag = 2,
};
constexpr ProgramListID kProgramListId = 1;
constexpr double kMaxGain = 2.0;

struct Program
{
    const char16* name;
    double gain;
};
inline constexpr Program kPrograms[] = {
    {u"Unity", 1.0},
    {u"Half", 0.5},
    {u"Double", 2.0},
    {u"Mute", 0.0},
};

class GainEffect : public SingleComponentEffect
{
public:
    static const FUID classId;
    static FUnknown* createInstance(void* context);

    GainEffect();

    tresult PLUGIN_API initialize(FUnknown* context) SMTG_OVERRIDE;
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                          int32 numOuts) SMTG_OVERRIDE;
    tresult PLUGIN_API setProcessing(TBool state) SMTG_OVERRIDE;
    tresult PLUGIN_API process(ProcessData& data) SMTG_OVERRIDE;

    tresult PLUGIN_API getState(IBStream* state) SMTG_OVERRIDE;
    tresult PLUGIN_API setState(IBStream* state) SMTG_OVERRIDE;
    tresult PLUGIN_API setComponentState(IBStream* state) SMTG_OVERRIDE;
    tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) SMTG_OVERRIDE;

    OBJ_METHODS(GainEffect, SingleComponentEffect)

private:
    void applyParameterChanges(IParameterChanges* changes);

    // Written by the UI thread (controller calls) and the audio thread (process); read by
    // the audio thread. Single atomic stores, the last one wins.
    std::atomic<float> gain{1.0f};
    std::atomic<bool> bypassed{false};
};

} // namespace gaintest
