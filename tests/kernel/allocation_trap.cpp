// Test-only replacement of the global allocation functions: every form of operator new counts
// one allocation while an AllocationTrap is armed on the calling thread.
#include "allocation_trap.h"

#include <cstdlib>
#include <new>

namespace {

// Both values are thread_local, so each thread has its own switch and count: allocations made on
// other threads are never counted, and arming on one thread does not arm another.
thread_local bool armed = false;
thread_local std::size_t allocationCount = 0;

// Counts only while this thread is armed. A zero-size request asks malloc for one byte, because
// malloc(0) may return nullptr and that would be taken as failure. A real failure throws
// bad_alloc.
void* allocate(std::size_t size) {
  if (armed) ++allocationCount;
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  if (armed) ++allocationCount;
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc may reject a size that is not a multiple of the alignment, so the size is
  // rounded up. For example, size 10 with alignment 16 gives (10 + 15) / 16 * 16 = 16, and size 0
  // becomes 1 and also rounds to 16.
  const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
  void* memory = std::aligned_alloc(align, rounded);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

namespace kerneltest {

// The count is zeroed before arming, so a new trap counts from its own construction.
AllocationTrap::AllocationTrap() {
  allocationCount = 0;
  armed = true;
}

// Disarming is per thread, not per trap, so this stops counting for the whole thread.
AllocationTrap::~AllocationTrap() { armed = false; }

// Reads the calling thread's counter. After the trap is destroyed the value stays readable but no
// longer grows.
std::size_t AllocationTrap::allocations() const { return allocationCount; }

}  // namespace kerneltest

// Every form of new goes through allocate or allocateAligned, so each one is counted the same way.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The nothrow forms turn the bad_alloc thrown by allocate into a nullptr result.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateAligned(size, alignment);
}

// Each form of delete calls free, which releases memory from both malloc and aligned_alloc. The
// size and alignment arguments are ignored, and frees are never counted.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
