#pragma once
// The spare blocks MapHugePageBlock keeps for the next bitmaps of their size
// go back to the system once none has been taken for a while: a burst of
// painting is over, and they would only lie idle, resident, until the next.

#include <cstdint>

namespace platform {

// Unmaps the spare blocks given back at least `idleMs` ago.
void GiveBackIdleSpareHugePageBlocks(std::uint64_t idleMs);

}  // namespace platform
