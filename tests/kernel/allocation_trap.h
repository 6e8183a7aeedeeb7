#pragma once
// Counts heap allocations made while armed. The program's global operator new and delete are
// replaced (allocation_trap.cpp) for the whole test executable; only armed regions count.
#include <cstddef>

namespace kerneltest {

class AllocationTrap {
 public:
  AllocationTrap();   // arms the trap and zeroes the count
  ~AllocationTrap();  // disarms it
  AllocationTrap(const AllocationTrap&) = delete;
  AllocationTrap& operator=(const AllocationTrap&) = delete;

  // Allocations since the trap was armed.
  std::size_t allocations() const;
};

}  // namespace kerneltest
