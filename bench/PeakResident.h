#pragma once
// The process's peak resident memory, for benchmarks that report how much a
// run grew it.

#include <sys/resource.h>

#include <fstream>
#include <string>

inline constexpr double kBytesPerMiB = 1024.0 * 1024.0;

inline double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024.0 / kBytesPerMiB;  // kilobytes
}

// A "Vm...:  N kB" line of the process's status: VmRSS now, VmHWM its peak.
inline double StatusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    double kilobytes = 0;
    while (status >> name) {
        if (name == field + ":" && status >> kilobytes) return kilobytes * 1024.0 / kBytesPerMiB;
        status.ignore(4096, '\n');
    }
    return 0;
}

// Starts the peak over from what is resident now, so a stage's peak is not
// hidden by a larger one of its setting up; false where the system cannot.
inline bool RestartPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}
