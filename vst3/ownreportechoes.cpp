#include "vst3/ownreportechoes.h"

#include <cstring>

namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {

uint32_t singlePrecisionBits(double value)
{
    const auto single = static_cast<float>(value);
    uint32_t bits = 0;
    std::memcpy(&bits, &single, sizeof(bits));
    return bits;
}

// Milliseconds of the steady clock in 31 bits: wraps after about 24 days, which only matters
// for an echo compared across the wrap (then it reads as expired or fresh, never as a crash).
uint64_t clockMilliseconds(std::chrono::steady_clock::time_point now)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return static_cast<uint64_t>(ms) & 0x7FFFFFFFu;
}

} // namespace

void OwnReportEchoes::reset(std::size_t parameterCount)
{
    entries = std::make_unique<std::atomic<uint64_t>[]>(parameterCount);
    for (std::size_t i = 0; i < parameterCount; ++i)
        entries[i].store(0, std::memory_order_relaxed);
    count = parameterCount;
}

void OwnReportEchoes::reported(std::size_t index, double normalized, Clock::time_point when)
{
    if (index >= count)
        return;
    const uint64_t entry = kReported | clockMilliseconds(when) << 32 | singlePrecisionBits(normalized);
    entries[index].store(entry, std::memory_order_release);
}

bool OwnReportEchoes::valueArrives(std::size_t index, double normalized)
{
    if (index >= count)
        return false;
    const uint64_t entry = entries[index].exchange(0, std::memory_order_acq_rel);
    if (!(entry & kReported) || static_cast<uint32_t>(entry) != singlePrecisionBits(normalized))
        return false;
    const uint64_t reportedAt = (entry >> 32) & 0x7FFFFFFFu;
    const uint64_t age = (clockMilliseconds(now()) - reportedAt) & 0x7FFFFFFFu;
    return age < static_cast<uint64_t>(std::chrono::milliseconds(kEchoLifetime).count());
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
