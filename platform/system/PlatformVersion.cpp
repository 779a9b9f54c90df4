/*
 * Answers version and desktop queries with fixed values, so that callers choose the same branches
 * on every machine; only the debugger query looks at the running system.
 */
#include "platform/system/PlatformVersion.h"

#include "platform/system/LastError.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace platform {

BOOL GetVersionEx(OSVERSIONINFO* info) {
    // The caller states the structure's size beforehand; a smaller one is refused before anything
    // is written.
    if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFO)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    info->dwMajorVersion = 6;
    info->dwMinorVersion = 1;
    info->dwBuildNumber = 7601;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    info->szCSDVersion[0] = '\0';
    return TRUE;
}

DWORD GetVersion() {
    // Major version in the low byte, minor in the next, build in the high word: 0x1DB10106.
    return 6 | (1 << 8) | (7601u << 16);
}

BOOL IsWow64Process(HANDLE, BOOL* wow64) {
    if (!wow64) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *wow64 = FALSE;
    return TRUE;
}

BOOL IsDebuggerPresent() {
    std::ifstream status("/proc/self/status");
    constexpr std::string_view kTracer = "TracerPid:";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(kTracer, 0) == 0) return std::strtol(line.c_str() + kTracer.size(), nullptr, 10) != 0;
    return FALSE;
}

BOOL IsAppThemed() {
    return FALSE;
}

BOOL IsThemeActive() {
    return FALSE;
}

long DwmIsCompositionEnabled(BOOL* enabled) {
    if (enabled) *enabled = FALSE;
    return 0;
}

}  // namespace platform
