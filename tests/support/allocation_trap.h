#pragma once

// Allocation trap for real-time tests: counts the heap allocations that the calling thread makes
// while an AllocationTrap is alive (every form of global operator new).
//
// The global allocation functions are replaced once per test program: exactly one source file
// of the program defines MORLIX_ALLOCATION_TRAP_IMPLEMENTATION before including this header;
// every other file includes it plainly. Outside an armed trap the replacements only forward to
// malloc and free, so the rest of the program (and the sanitizers' checks of malloc) are as
// before.
//
//   testsupport::AllocationTrap trap;
//   engine.processSample(l, r);
//   EXPECT_EQ(trap.allocations(), 0u);

#include <cstddef>

namespace testsupport {

namespace detail {
inline thread_local bool trapArmed = false;
inline thread_local std::size_t trappedAllocations = 0;
} // namespace detail

class AllocationTrap
{
public:
    AllocationTrap()
    {
        detail::trappedAllocations = 0;
        detail::trapArmed = true;
    }
    ~AllocationTrap() { detail::trapArmed = false; }
    AllocationTrap(const AllocationTrap&) = delete;
    AllocationTrap& operator=(const AllocationTrap&) = delete;

    // Allocations on this thread since the trap was armed.
    std::size_t allocations() const { return detail::trappedAllocations; }
};

} // namespace testsupport

#ifdef MORLIX_ALLOCATION_TRAP_IMPLEMENTATION

#include <cstdlib>
#include <new>

namespace testsupport::detail {

inline void* trappedAllocate(std::size_t size)
{
    if (trapArmed)
        ++trappedAllocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

inline void* trappedAllocateAligned(std::size_t size, std::align_val_t alignment)
{
    if (trapArmed)
        ++trappedAllocations;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded))
        return memory;
    throw std::bad_alloc();
}

inline void* trappedAllocateNoThrow(std::size_t size) noexcept
{
    try {
        return trappedAllocate(size);
    } catch (...) {
        return nullptr;
    }
}

inline void* trappedAllocateAlignedNoThrow(std::size_t size, std::align_val_t alignment) noexcept
{
    try {
        return trappedAllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

} // namespace testsupport::detail

// The replaceable global allocation functions (not inline, as the language requires).
void* operator new(std::size_t size) { return testsupport::detail::trappedAllocate(size); }
void* operator new[](std::size_t size) { return testsupport::detail::trappedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return testsupport::detail::trappedAllocateNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return testsupport::detail::trappedAllocateNoThrow(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return testsupport::detail::trappedAllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return testsupport::detail::trappedAllocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return testsupport::detail::trappedAllocateAlignedNoThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return testsupport::detail::trappedAllocateAlignedNoThrow(size, alignment);
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }

#endif // MORLIX_ALLOCATION_TRAP_IMPLEMENTATION
