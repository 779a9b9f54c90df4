#pragma once
// Page faults the process has taken so far, for benchmarks that report how
// many fresh pages a step touched.

#include <sys/resource.h>

#include <cstdint>

inline std::int64_t PageFaultsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::int64_t>(usage.ru_minflt) + usage.ru_majflt;
}
