/*
 * Replaces the global new and delete operators for the whole executable so that tests can count
 * heap allocations. Every form of new goes through one helper, which bumps a shared counter while
 * the armed flag is set. Every form of delete hands the block to free. AllocationTrap zeroes the
 * counter and then arms the flag, disarms it when destroyed, and reports the counter in between.
 */
#include "allocation_trap.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> armed{false};
std::atomic<std::size_t> count{0};

void* allocate(std::size_t size, std::size_t alignment)
{
    if (armed.load(std::memory_order_relaxed))
        count.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte request must still return a distinct block, so its size is raised to 1.
    if (size == 0)
        size = 1;
    // aligned_alloc needs a size that is a multiple of the alignment. For example, 100 bytes at
    // alignment 64 rounds up to 128. Plain new passes alignment 0, which always takes malloc.
    void* block = alignment > alignof(std::max_align_t)
                      ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                      : std::malloc(size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size, 0); }
void* operator new[](std::size_t size) { return allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocate(size, std::size_t(alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocate(size, std::size_t(alignment)); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }

namespace coretest {

AllocationTrap::AllocationTrap()
{
    count.store(0);
    armed.store(true);
}

AllocationTrap::~AllocationTrap()
{
    armed.store(false);
}

std::size_t AllocationTrap::allocations() const
{
    return count.load();
}

}  // namespace coretest
