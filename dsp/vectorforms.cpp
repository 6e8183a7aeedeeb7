#include "dsp/vectorforms.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace vectorforms {

namespace {

// The widest form that dispatchers may choose: the family's widest (no limit) unless a test set one.
std::atomic<VectorForm> formLimit{widestForm};

} // namespace

#if defined(__x86_64__)
bool cpuRuns(VectorForm form)
{
    // The compiler's runtime names each level by the same extensions that arch=x86-64-vN builds
    // with, and counts AVX and AVX-512 only when the operating system saves their registers.
    __builtin_cpu_init();
    switch (form) {
    case VectorForm::baseline: return true;
    case VectorForm::x86_64_v3: return __builtin_cpu_supports("x86-64-v3");
    case VectorForm::x86_64_v4: return __builtin_cpu_supports("x86-64-v4");
    }
    return false;
}
#elif defined(__aarch64__)
bool cpuRuns(VectorForm form)
{
    // Advanced SIMD is part of every aarch64 CPU (the architecture makes it mandatory for a
    // general-purpose Linux system), so the one form needs no question.
    return form == VectorForm::baseline;
}
#endif

VectorForm formToRun(VectorForm widestBuilt)
{
    VectorForm form = std::min(widestBuilt, formLimit.load(std::memory_order_relaxed));
    while (form != VectorForm::baseline && !cpuRuns(form))
        form = static_cast<VectorForm>(static_cast<int32_t>(form) - 1);
    return form;
}

std::vector<VectorForm> formsThisCpuRuns(VectorForm widestBuilt)
{
    std::vector<VectorForm> forms;
    for (int32_t level = 0; level <= static_cast<int32_t>(widestBuilt); ++level)
        if (cpuRuns(static_cast<VectorForm>(level)))
            forms.push_back(static_cast<VectorForm>(level));
    return forms;
}

const char* nameOf(VectorForm form)
{
    const auto index = static_cast<std::size_t>(form);
    return index < std::size(formNames) ? formNames[index] : "unknown";
}

VectorFormLimit::VectorFormLimit(VectorForm widest) : previous(formLimit.exchange(widest)) {}

VectorFormLimit::~VectorFormLimit()
{
    formLimit.store(previous);
}

} // namespace vectorforms
