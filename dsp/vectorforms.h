#pragma once

// Vector forms: the instruction-set levels that vector code is built for, and which of them this
// CPU runs. Every function that exists in several forms is built with the target attribute of
// its level from here, and every dispatcher asks formToRun which of its forms to use, so the
// level a form is built for and the CPU question that admits it are one and the same:
//
//   baseline   x86-64 (SSE2): every x86-64 CPU.
//   x86-64-v3  AVX, AVX2, BMI1, BMI2, F16C, FMA, LZCNT, MOVBE on top of x86-64-v2 (SSE3 to
//              SSE4.2, POPCNT, ...), with the operating system saving the AVX registers. A CPU
//              that has AVX2 but no FMA (as some virtual machines present theirs) is not one.
//   x86-64-v4  x86-64-v3 plus AVX-512 F, BW, CD, DQ and VL, the operating system saving the
//              AVX-512 registers.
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

enum class VectorForm : int32_t { baseline = 0, x86_64_v3 = 1, x86_64_v4 = 2 };

// The target attributes of the two vector levels, for functions built in several forms.
#define MORLIX_BUILT_FOR_X86_64_V3 gnu::target("arch=x86-64-v3")
#define MORLIX_BUILT_FOR_X86_64_V4 gnu::target("arch=x86-64-v4")

namespace vectorforms {

// Whether this CPU runs code built for `form` (it reports every extension of that level).
bool cpuRuns(VectorForm form);

// The form that a dispatcher whose forms reach up to `widestBuilt` runs: the widest of them
// that the CPU runs, no wider than a limit in force.
VectorForm formToRun(VectorForm widestBuilt);

// The forms from baseline up to `widestBuilt` that this CPU runs, narrowest first: the forms a
// dispatcher's tests run their cases over.
std::vector<VectorForm> formsThisCpuRuns(VectorForm widestBuilt = VectorForm::x86_64_v4);

// "baseline", "x86-64-v3", "x86-64-v4".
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
