/*
 * Keeps a short queue of requested rectangles for each window, oldest first, and matches desktop
 * reports against it by exact comparison.
 */
#include "platform/display/DesktopEchoes.h"

#include "platform/system/Geometry.h"

namespace platform {
namespace {
// More than a loop of our own makes between two reports.
constexpr std::size_t kKept = 16;
}  // namespace

void DesktopEchoes::Record(HWND window, const RECT& rect, DWORD now) {
    auto& asked = asked_[window];
    // Only the newest entry is compared: A, B, A makes three entries, while A, A renews the time
    // of one.
    if (!asked.empty() && EqualRect(&asked.back().rect, &rect)) {
        asked.back().when = now;
        return;
    }
    asked.push_back({rect, now});
    if (asked.size() > kKept) asked.pop_front();
}

bool DesktopEchoes::IsEcho(HWND window, const RECT& rect, DWORD now) {
    auto found = asked_.find(window);
    if (found == asked_.end()) return false;
    auto& asked = found->second;
    while (!asked.empty() && now - asked.front().when > kEchoTime) asked.pop_front();
    // A match stays queued, so repeated reports of it count as echoes too.
    for (const Asked& a : asked)
        if (EqualRect(&a.rect, &rect)) return true;
    return false;
}

}  // namespace platform
