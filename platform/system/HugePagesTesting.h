#pragma once
// For measures that must start from fresh memory, as a new process does:
// the spare blocks kept for reuse, and the pixel arena when no block is out
// of it, are given back to the system.

namespace platform::testing {

void UnmapSpareHugePageBlocks();

}  // namespace platform::testing
