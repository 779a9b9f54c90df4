#pragma once
// The process's peak resident memory, for benchmarks that report how much a
// run grew it.

#include <sys/resource.h>

inline constexpr double kBytesPerMiB = 1024.0 * 1024.0;

inline double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024.0 / kBytesPerMiB;  // kilobytes
}
