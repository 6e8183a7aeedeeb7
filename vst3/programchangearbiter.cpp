/*
 * Decides over two bounded queues of awaited copies, one per path, and a generation counter bumped
 * by each applied change and each state load. publish packs generation, program and path into one
 * atomic word with release order, so newest reads all three consistently from any thread. The
 * writing turn is a spin flag: the UI thread yields until it wins, and the audio thread tries
 * once.
 */
#include "vst3/programchangearbiter.h"

#include <algorithm>
#include <thread>

namespace Steinberg {
namespace Vst {
namespace Trevok {

//--- awaited copies --------------------------------------------------------------------

bool ProgramChangeArbiter::AwaitedCopies::contains(uint32_t program) const
{
    return std::find(programs.begin(), programs.begin() + count, program) != programs.begin() + count;
}

void ProgramChangeArbiter::AwaitedCopies::takeUpTo(uint32_t program)
{
    const auto end = programs.begin() + count;
    const auto found = std::find(programs.begin(), end, program);
    if (found == end)
        return;
    // Moves the entries after the found one to the front, dropping it and all older ones; example:
    // 3,5,7 with takeUpTo(5) leaves 7, count 1.
    const auto kept = std::copy(found + 1, end, programs.begin());
    count = static_cast<uint32_t>(kept - programs.begin());
}

void ProgramChangeArbiter::AwaitedCopies::add(uint32_t program)
{
    // With all 8 slots used the oldest entry is shifted out first, so the newest 8 remain.
    if (count == programs.size()) {
        std::copy(programs.begin() + 1, programs.end(), programs.begin());
        --count;
    }
    programs[count++] = static_cast<uint8_t>(program);
}

//--- decisions -------------------------------------------------------------------------

ProgramChangeArbiter::Decision ProgramChangeArbiter::arrive(Path path, uint32_t program)
{
    if (path == Path::controller) {
        if (awaitedOnController.contains(program)) {
            awaitedOnController.takeUpTo(program);
            return {false, generation};
        }
        awaitedOnProcessor.add(program);
        return applied(path, program);
    }
    if (awaitedOnProcessor.contains(program)) {
        // Example: the controller applies 4, then the processor brings 4 with nothing applied
        // between: newest is (4, controller), so the copy is skipped.
        const bool nothingNewerApplied = newestProgram == program && newestPath == Path::controller;
        const bool onlyAStateSince = newestProgram == kNoProgram;
        awaitedOnProcessor.takeUpTo(program);
        if (nothingNewerApplied || onlyAStateSince)
            return {false, generation};
        // Applied again to restore the host's order; its controller copy came already, so
        // none is awaited (one awaited in vain would swallow a later choice of this program).
        return applied(path, program);
    }
    awaitedOnController.add(program);
    return applied(path, program);
}

void ProgramChangeArbiter::arriveQueuedBeforeLoad(uint32_t program)
{
    if (awaitedOnProcessor.contains(program))
        awaitedOnProcessor.takeUpTo(program);  // the controller's copy came already
    else
        awaitedOnController.add(program);
}

ProgramChangeArbiter::Decision ProgramChangeArbiter::applied(Path path, uint32_t program)
{
    ++generation;
    publish(program, path);
    return {true, generation};
}

uint32_t ProgramChangeArbiter::stateLoaded()
{
    // Counts as a change for the generation and publishes kNoProgram, which the processor path's
    // check reads as only a state since.
    ++generation;
    publish(kNoProgram, Path::controller);
    return generation;
}

void ProgramChangeArbiter::publish(uint32_t program, Path path)
{
    newestProgram = program;
    newestPath = path;
    // Example: generation 7, program 3 and the processor path give 7 | 3<<32 | 1<<40.
    published.store(uint64_t{generation} | uint64_t{program & 0xFF} << 32 | uint64_t{static_cast<uint8_t>(path)} << 40,
                    std::memory_order_release);
}

ProgramChangeArbiter::Newest ProgramChangeArbiter::newest() const
{
    const uint64_t word = published.load(std::memory_order_acquire);
    return {static_cast<uint32_t>(word), static_cast<uint32_t>(word >> 32) & 0xFF,
            static_cast<Path>((word >> 40) & 1)};
}

void ProgramChangeArbiter::reset()
{
    awaitedOnController.clear();
    awaitedOnProcessor.clear();
    generation = 0;
    publish(kNoProgram, Path::controller);
}

//--- the writing turn ------------------------------------------------------------------

void ProgramChangeArbiter::enterWriting()
{
    bool expected = false;
    // A failed compare_exchange_weak, spurious or not, overwrites expected, so it is reset before
    // each retry.
    while (!writing.compare_exchange_weak(expected, true, std::memory_order_acquire)) {
        expected = false;
        std::this_thread::yield();
    }
}

bool ProgramChangeArbiter::tryEnterWriting()
{
    bool expected = false;
    // The strong form never fails spuriously, so false means the UI thread really holds the turn.
    return writing.compare_exchange_strong(expected, true, std::memory_order_acquire);
}

void ProgramChangeArbiter::leaveWriting()
{
    writing.store(false, std::memory_order_release);
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
