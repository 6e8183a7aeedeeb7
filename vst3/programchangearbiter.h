#pragma once
// ProgramChangeArbiter: which program changes to apply when a host brings them on two paths.
//
// A host may send a program change (the program-change parameter) to the controller
// (setParamNormalized, UI thread), to the processor (the block's input parameter changes, audio
// thread), or to both, one after the other and in either order: JUCE-based hosts and Ardour
// send each choice to both, the controller first when the choice is made on their message
// thread, the processor first otherwise. A path may also drop a choice that a later one
// overtook (JUCE keeps one pending value per parameter for each path).
//
// The rule: an arrival applies the program, unless it is the copy of the newest applied change
// that the other path still owes. Each applied change expects one copy, on the other path, of
// the same program; the first arrival matching that expectation is the copy and is skipped,
// any other arrival applies and expects its own copy. State loads advance the generation but
// keep the expectation, so a program's late copy cannot undo a state loaded after it. So a
// host using both paths has each choice applied once, a host using one path has every choice
// applied, and the last choice a host made is the last one applied.
//
// Applying means writing values that both threads also write one by one, so deciding and
// writing happen under a writing turn: the UI thread waits for it (the audio thread holds it for
// the few microseconds of writing one preset), the audio thread only tries and otherwise leaves
// its program for the next block. The decisions themselves are one atomic word.
//
// Threading: arrive and the writing turn from the UI and the audio thread; stateLoaded and
// enterWriting from the UI thread only. Nothing allocates or blocks the audio thread.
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
    // state load (then `path` is meaningless).
    struct Newest
    {
        uint32_t generation = 0;
        uint32_t program = kNoProgram;
        Path path = Path::controller;
    };

    // A program change to `program` (below kNoProgram) arrives on `path`. Call it inside the
    // writing turn and apply the program before leaving it when told to.
    Decision arrive(Path path, uint32_t program);
    // Values were loaded from a state (UI thread, inside the writing turn).
    uint32_t stateLoaded();
    Newest newest() const;
    uint32_t generation() const { return newest().generation; }
    // Forgets everything (initialize, UI thread, nothing processing).
    void reset();

    // The writing turn. UI thread: waits (yielding) while the audio thread writes.
    void enterWriting();
    // Audio thread: false when the UI thread writes now.
    bool tryEnterWriting();
    void leaveWriting();

private:
    // Packed: generation (bits 0-31), newest program (32-39), newest path (40), expected
    // program (48-55), expected path (56). At first: no program newest, none expected.
    static constexpr uint64_t kInitial = 0x00FF'00FF'0000'0000;

    std::atomic<uint64_t> state{kInitial};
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
