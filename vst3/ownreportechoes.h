#pragma once
// OwnReportEchoes: recognises the processor's own value reports when a host hands them back.
//
// When the processor changes values itself (a program change that reaches it in the block's
// input changes, or values reported for a host that is told later) it reports them in the
// block's output parameter changes. VST3 hosts pass output changes on to the controller through
// setParamNormalized, later and on their UI thread: JUCE-based hosts collect them and hand
// them over up to 60 times a second, in parameter order, by then possibly after the host has
// chosen another program or loaded a state. Such an echo carries nothing new (at best the value
// the parameter already has, at worst one that a later change overtook), so it must change
// nothing; the controller call it comes with is still a turn on the host's UI thread.
//
// An echo is a value equal (in single precision, as hosts keep values) to the last one
// reported for that parameter, arriving within a few seconds of the report; each report is
// taken back at most once.
//
// Threading: reported on the audio thread, taken on the UI thread; every entry is one atomic
// word, so neither thread waits.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Steinberg {
namespace Vst {
namespace Trevok {

class OwnReportEchoes
{
public:
    // Room for `parameterCount` parameters, none reported (UI thread, nothing processing).
    void reset(std::size_t parameterCount);
    using Clock = std::chrono::steady_clock;
    // Audio thread: the block made at `when` reported `normalized` for the parameter at `index`.
    void reported(std::size_t index, double normalized, Clock::time_point when);
    // UI thread: whether `normalized` arriving for the parameter at `index` is the report coming
    // back; if so it is taken and will not be recognised again.
    bool takeEcho(std::size_t index, double normalized);

private:
    static constexpr std::chrono::seconds kEchoLifetime{5};
    static constexpr uint64_t kReported = uint64_t{1} << 63;

    // Per parameter: kReported | the float's bits | the report's time in milliseconds << 32.
    std::unique_ptr<std::atomic<uint64_t>[]> entries;
    std::size_t count = 0;
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
