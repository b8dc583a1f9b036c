#pragma once
// Counts heap allocations made by the benchmark process, so a benchmark can
// show that the simulation step allocates nothing.

#include <cstdint>

namespace ostrelina::bench {

// Allocations (calls of operator new) since the process started.
std::uint64_t AllocationCount();

}  // namespace ostrelina::bench
