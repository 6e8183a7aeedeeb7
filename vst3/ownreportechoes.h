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
// reported for that parameter, arriving within a few seconds of the report, before any other
// value for that parameter. Any value that arrives ends the report's wait: once the user or the
// host has set the parameter to something else, setting it back to the reported value is an
// edit like any other (Ardour hands back only reports that changed its own copy, so switching
// a switch off and on again would otherwise lose the "on").
//
// The clock is the steady clock unless a test gives one of its own.
//
// Threading: reported on the audio thread, arrivals on the UI thread; every entry is one atomic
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
    using Clock = std::chrono::steady_clock;
    using ClockReading = Clock::time_point (*)();

    // Room for `parameterCount` parameters, none reported (UI thread, nothing processing).
    void reset(std::size_t parameterCount);
    // Any thread: the time on this object's clock.
    Clock::time_point now() const { return readClock(); }
    // A clock of the caller's for both threads (tests: the lifetime passes without waiting).
    // Set it while nothing processes.
    void setClock(ClockReading reading) { readClock = reading; }
    // Audio thread: the block made at `when` reported `normalized` for the parameter at `index`.
    void reported(std::size_t index, double normalized, Clock::time_point when);
    // UI thread: `normalized` arrives for the parameter at `index`. Ends the wait for that
    // parameter's report; true when the value is that report coming back.
    bool valueArrives(std::size_t index, double normalized);

    static constexpr std::chrono::seconds kEchoLifetime{5};

private:
    static constexpr uint64_t kReported = uint64_t{1} << 63;

    // Per parameter: kReported | the float's bits | the report's time in milliseconds << 32.
    std::unique_ptr<std::atomic<uint64_t>[]> entries;
    std::size_t count = 0;
    ClockReading readClock = &Clock::now;
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
