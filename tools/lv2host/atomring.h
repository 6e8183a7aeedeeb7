#pragma once
// A ring of atoms passing from one thread to another, as hosts pass what a UI sends to the audio
// thread and what the plug-in writes back (jalv's rings): one producer and one consumer at a
// time, the slots allocated at construction, each push and pop a copy into or out of a slot and
// one release store that the other side's acquire load pairs with (which ThreadSanitizer sees).
//
// Threading: push from one thread at a time, pop from one thread at a time; neither allocates,
// locks or waits.
#include <lv2/atom/atom.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lv2host {

class AtomRing {
public:
    // An atom in a slot: its header and body.
    struct Slot {
        uint32_t size = 0;
        alignas(8) uint8_t bytes[256];
    };

    explicit AtomRing(std::size_t capacity) : slots(capacity + 1) {}

    // False when the atom is larger than a slot or the ring is full.
    bool push(const LV2_Atom& atom)
    {
        const auto size = static_cast<uint32_t>(sizeof(LV2_Atom) + atom.size);
        const std::size_t tail = written.load(std::memory_order_relaxed);
        const std::size_t next = (tail + 1) % slots.size();
        if (size > sizeof(Slot::bytes) || next == read.load(std::memory_order_acquire))
            return false;
        slots[tail].size = size;
        std::memcpy(slots[tail].bytes, &atom, size);
        written.store(next, std::memory_order_release);
        return true;
    }
    // False when the ring is empty.
    bool pop(Slot& slot)
    {
        const std::size_t head = read.load(std::memory_order_relaxed);
        if (head == written.load(std::memory_order_acquire))
            return false;
        slot.size = slots[head].size;
        std::memcpy(slot.bytes, slots[head].bytes, slot.size);
        read.store((head + 1) % slots.size(), std::memory_order_release);
        return true;
    }

private:
    std::vector<Slot> slots;  // one more than the capacity: a full ring is told from an empty one
    std::atomic<std::size_t> written{0};
    std::atomic<std::size_t> read{0};
};

} // namespace lv2host
