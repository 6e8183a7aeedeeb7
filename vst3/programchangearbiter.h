#pragma once
// ProgramChangeArbiter: which program changes to apply when a host brings them on two paths.
//
// A host may send a program change (the program-change parameter) to the controller
// (setParamNormalized, UI thread), to the processor (the block's input parameter changes, audio
// thread), or to both. JUCE-based hosts and Ardour send each choice to both: the controller's
// copy first when the choice is made on the host's message thread (the processor's with the
// next block), the processor's first otherwise (the controller's at the host's next flush,
// about 60 times a second). Each path keeps one pending value, so a choice overtaken by a newer
// one before delivery is dropped from that path. The processor's path keeps the order of the
// choices; the controller's does not always: a JUCE-based host delivers a choice made on its
// message thread at once and one made elsewhere at its next flush, possibly after a newer one.
//
// The rules, which apply each choice once where the paths allow telling copies apart and always
// leave the host's last action in force:
// - Each program applied from one path awaits its copy on the other (a short queue per path).
// - On the controller's path, a program that the processor applied and whose copy is awaited
//   is that copy: skipped (with any older awaited copies, which the path dropped).
// - On the processor's path, an awaited copy of a program the controller applied is skipped
//   only while nothing else has been applied since, or only a state has been loaded since: a
//   late copy must not undo a newer choice or a newer state. Otherwise it is applied: the
//   controller's path may have brought an older choice after it (see above), and the
//   processor's path, which keeps the host's order, ends on the host's last choice. Both of
//   its copies have then arrived: nothing more is awaited of it.
// - Anything else is a new choice and applied.
// - A state load is the newest action; it leaves the awaited copies awaited.
// - A program that reaches the processor in the first block after a state load was queued
//   before the load (a host that sets its saved program and then the state, as Carla 2.5 does,
//   delivers the program only with the next block): it is not applied, and its copy on the
//   controller's path, still to come, is skipped too.
//
// Applying means writing values that both threads also write one by one, so deciding and
// writing happen under a writing turn: the UI thread waits for it (the audio thread holds it for
// the few microseconds of writing one preset), the audio thread only tries and otherwise leaves
// its program for the next block. The decisions' own state is kept under that turn; what the
// newest applied change is, is readable at any time.
//
// Threading: arrive and stateLoaded inside the writing turn, from the UI or the audio thread;
// enterWriting on the UI thread only; newest from any thread. Nothing allocates or blocks the
// audio thread.
#include <array>
#include <atomic>
#include <cstdint>

namespace Steinberg {
namespace Vst {
namespace Trevok {

class ProgramChangeArbiter
{
public:
    enum class Path : uint8_t { controller = 0, processor = 1 };
    static constexpr uint32_t kNoProgram = 0xFF;

    struct Decision
    {
        bool apply = false;
        uint32_t generation = 0;  // the generation this arrival made, or the current one when skipped
    };

    // The newest applied change: a program and the path that applied it, or kNoProgram after a
    // state load (then `path` is meaningless). The generation counts applied changes.
    struct Newest
    {
        uint32_t generation = 0;
        uint32_t program = kNoProgram;
        Path path = Path::controller;
    };

    // A program change to `program` (below kNoProgram) arrives on `path`. Call it inside the
    // writing turn and apply the program before leaving it when told to.
    Decision arrive(Path path, uint32_t program);
    // A program change to `program` reaches the processor in the first block after a state
    // load, so the host queued it before the load, which overrules it. Not to be applied; the
    // controller's copy, if it has not come yet, is skipped when it comes. Inside the writing
    // turn.
    void arriveQueuedBeforeLoad(uint32_t program);
    // Values were loaded from a state (inside the writing turn).
    uint32_t stateLoaded();
    Newest newest() const;
    // Forgets everything (initialize, UI thread, nothing processing).
    void reset();

    // The writing turn. UI thread: waits (yielding) while the audio thread writes.
    void enterWriting();
    // Audio thread: false when the UI thread writes now.
    bool tryEnterWriting();
    void leaveWriting();

private:
    // Programs applied from one path whose copy the other path still owes, oldest first. When
    // full, the oldest is forgotten.
    class AwaitedCopies
    {
    public:
        bool contains(uint32_t program) const;
        // Removes `program` and every entry older than it.
        void takeUpTo(uint32_t program);
        void add(uint32_t program);
        void clear() { count = 0; }

    private:
        std::array<uint8_t, 8> programs{};
        uint32_t count = 0;
    };

    Decision applied(Path path, uint32_t program);
    void publish(uint32_t program, Path path);

    // Under the writing turn.
    AwaitedCopies awaitedOnController;  // applied by the processor
    AwaitedCopies awaitedOnProcessor;   // applied by the controller
    uint32_t generation = 0;
    uint32_t newestProgram = kNoProgram;
    Path newestPath = Path::controller;

    // generation (bits 0-31), newest program (32-39), newest path (40); for readers anywhere.
    std::atomic<uint64_t> published{uint64_t{kNoProgram} << 32};
    std::atomic<bool> writing{false};
};

// Holds the writing turn for a scope (UI thread).
class ProgramWritingTurn
{
public:
    explicit ProgramWritingTurn(ProgramChangeArbiter& arbiter) : arbiter(arbiter) { arbiter.enterWriting(); }
    ~ProgramWritingTurn() { arbiter.leaveWriting(); }
    ProgramWritingTurn(const ProgramWritingTurn&) = delete;
    ProgramWritingTurn& operator=(const ProgramWritingTurn&) = delete;

private:
    ProgramChangeArbiter& arbiter;
};

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
