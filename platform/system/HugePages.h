#pragma once
// A hint for large buffers about to be filled whole.

#include <cstddef>

namespace platform {

// Asks the system to back the whole pages of [start, start + bytes) with huge
// pages where it hands them out on request: tens of MiB are then made present
// in a few dozen page faults instead of thousands, which was most of the cost
// of first filling such a buffer. Refused, small pages do as before.
void AskForHugePages(void* start, std::size_t bytes);

}  // namespace platform
