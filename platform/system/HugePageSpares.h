#pragma once
// The spare blocks MapHugePageBlock keeps for the next bitmaps of their size
// are given back to the system: for when a burst of painting is over and the
// blocks would only lie idle, resident, until the next one.

namespace platform {

void GiveBackSpareHugePageBlocks();

}  // namespace platform
