/*
 * Drops only pages lying wholly inside the range, so bytes next to it stay mapped.
 */
#include "platform/system/ReadPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

void LetGoOfReadPages(const void* start, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t end = (begin + bytes) / page * page;
    // With 4096-byte pages, 8000 bytes from 5000 drop 8192 to 12288.
    if (first >= end) return;
    madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

}  // namespace platform
