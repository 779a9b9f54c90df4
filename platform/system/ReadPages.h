#pragma once
// Letting go of a read-only file view's pages once they have been read.

#include <cstddef>

namespace platform {

// The whole pages of [start, start + bytes), part of a read-only view of a
// file, leave the process's resident memory; the system keeps them in its
// file cache, and a later read maps them again.
void LetGoOfReadPages(const void* start, std::size_t bytes);

}  // namespace platform
