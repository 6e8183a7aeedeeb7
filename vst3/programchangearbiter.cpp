#include "vst3/programchangearbiter.h"

#include <thread>


namespace Steinberg {
namespace Vst {
namespace Trevok {

namespace {

struct Unpacked
{
    uint32_t generation;
    uint32_t newestProgram;
    uint32_t newestPath;
    uint32_t expectedProgram;
    uint32_t expectedPath;
};

constexpr uint64_t pack(const Unpacked& u)
{
    return uint64_t{u.generation} | uint64_t{u.newestProgram & 0xFF} << 32 | uint64_t{u.newestPath & 1} << 40 |
           uint64_t{u.expectedProgram & 0xFF} << 48 | uint64_t{u.expectedPath & 1} << 56;
}

constexpr Unpacked unpack(uint64_t word)
{
    return {static_cast<uint32_t>(word), static_cast<uint32_t>(word >> 32) & 0xFF, static_cast<uint32_t>(word >> 40) & 1,
            static_cast<uint32_t>(word >> 48) & 0xFF, static_cast<uint32_t>(word >> 56) & 1};
}

static_assert(unpack(0x00FF'00FF'0000'0000).newestProgram == 0xFF && unpack(0x00FF'00FF'0000'0000).expectedProgram == 0xFF,
              "the initial state names no program");

} // namespace

ProgramChangeArbiter::Decision ProgramChangeArbiter::arrive(Path path, uint32_t program)
{
    const auto arrivingPath = static_cast<uint32_t>(path);
    uint64_t word = state.load(std::memory_order_acquire);
    for (;;) {
        Unpacked next = unpack(word);
        Decision decision;
        if (next.expectedProgram == program && next.expectedPath == arrivingPath) {
            // The copy the other path owed: already applied.
            next.expectedProgram = kNoProgram;
            decision.generation = next.generation;
        } else {
            next.generation += 1;
            next.newestProgram = program;
            next.newestPath = arrivingPath;
            next.expectedProgram = program;
            next.expectedPath = arrivingPath ^ 1u;
            decision = {true, next.generation};
        }
        if (state.compare_exchange_weak(word, pack(next), std::memory_order_acq_rel, std::memory_order_acquire))
            return decision;
    }
}

uint32_t ProgramChangeArbiter::stateLoaded()
{
    uint64_t word = state.load(std::memory_order_acquire);
    for (;;) {
        Unpacked next = unpack(word);
        next.generation += 1;
        next.newestProgram = kNoProgram;
        if (state.compare_exchange_weak(word, pack(next), std::memory_order_acq_rel, std::memory_order_acquire))
            return next.generation;
    }
}

ProgramChangeArbiter::Newest ProgramChangeArbiter::newest() const
{
    const Unpacked current = unpack(state.load(std::memory_order_acquire));
    return {current.generation, current.newestProgram, static_cast<Path>(current.newestPath)};
}

void ProgramChangeArbiter::reset()
{
    state.store(kInitial, std::memory_order_release);
}

void ProgramChangeArbiter::enterWriting()
{
    bool expected = false;
    while (!writing.compare_exchange_weak(expected, true, std::memory_order_acquire)) {
        expected = false;
        std::this_thread::yield();
    }
}

bool ProgramChangeArbiter::tryEnterWriting()
{
    bool expected = false;
    return writing.compare_exchange_strong(expected, true, std::memory_order_acquire);
}

void ProgramChangeArbiter::leaveWriting()
{
    writing.store(false, std::memory_order_release);
}

} // namespace Trevok
} // namespace Vst
} // namespace Steinberg
