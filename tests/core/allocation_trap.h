#pragma once
// Counts heap allocations made while armed. Global operator new and delete are replaced for the
// whole test executable (allocation_trap.cpp); only armed regions count.
#include <cstddef>

namespace coretest {

class AllocationTrap {
public:
    AllocationTrap();   // arms the trap and zeroes the count
    ~AllocationTrap();  // disarms it
    AllocationTrap(const AllocationTrap&) = delete;
    AllocationTrap& operator=(const AllocationTrap&) = delete;

    std::size_t allocations() const;
};

}  // namespace coretest
