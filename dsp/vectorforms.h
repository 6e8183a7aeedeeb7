#pragma once

// Vector forms: the instruction-set levels that vector code is built for, and which of them this
// CPU runs. Every function that exists in several forms is built with the target attribute of
// its level, and every dispatcher asks formToRun which of its forms to use, so the level a form is
// built for and the CPU question that admits it are one and the same.
//
// Each CPU family has its own list of forms, narrowest first, in its own header:
//   dsp/vectorforms_x86_64.h   baseline (SSE2), x86-64-v3 (AVX2 with FMA), x86-64-v4 (AVX-512)
//   dsp/vectorforms_aarch64.h  baseline (Advanced SIMD, which every aarch64 CPU has)
// Code outside those headers names no form but baseline and the widest forms below, so it
// builds for every family; the wider forms' kernels stand where their family is tested for.
//
// A dispatcher's forms run from baseline up to its widest form without a gap; it runs the widest
// of them that the CPU runs, or a narrower one while a test holds a VectorFormLimit.
//
// Threading: the CPU answers are constant for the process and may be asked from any thread. A
// dispatcher asks once, when its object is built (never per sample); the object keeps its form for
// its life. The limit is for tests: one thread sets it while no other thread builds dispatching
// objects; the product never sets it.

#include <cstdint>
#include <vector>

#if defined(__x86_64__)
#include "dsp/vectorforms_x86_64.h"
#elif defined(__aarch64__)
#include "dsp/vectorforms_aarch64.h"
#else
#error "No list of vector forms for this CPU family (dsp/vectorforms_*.h)"
#endif

namespace vectorforms {

// Whether this CPU runs code built for `form` (it reports every extension of that level).
bool cpuRuns(VectorForm form);

// The form that a dispatcher whose forms reach up to `widestBuilt` runs: the widest of them
// that the CPU runs, no wider than a limit in force.
VectorForm formToRun(VectorForm widestBuilt);

// The forms from baseline up to `widestBuilt` that this CPU runs, narrowest first: the forms a
// dispatcher's tests run their cases over.
std::vector<VectorForm> formsThisCpuRuns(VectorForm widestBuilt = widestForm);

// The form's name in formNames ("baseline", "x86-64-v3", ...).
const char* nameOf(VectorForm form);

// Test-only: while it lives, dispatching objects built are given no form wider than `widest`
// (the narrower forms they have stay as the CPU allows). Limits nest; each restores the one
// before it.
class VectorFormLimit
{
public:
    explicit VectorFormLimit(VectorForm widest);
    ~VectorFormLimit();
    VectorFormLimit(const VectorFormLimit&) = delete;
    VectorFormLimit& operator=(const VectorFormLimit&) = delete;

private:
    VectorForm previous;
};

} // namespace vectorforms
