/*
 * A hint is first tried right of and below its point, then pulled back, vertically before
 * horizontally because the sideways step depends on whether the hint was already lifted. The two
 * flags kept on the way choose the reported placement. MonitorAt supplies the bounds the fitting
 * works with.
 */
#include "skin/forms/hints/HintPlacement.h"

#include "platform/window/SystemMetrics.h"

#include <algorithm>

THintFit FitHintToMonitor(TPoint point, int width, int height, const std::optional<TRect>& monitor,
                          THintFitMode mode) {
    THintFit fit{point, THintPlacement::RightBelow};
    if (!monitor) return fit;
    const TRect& m = *monitor;
    const bool besidePoint = mode == THintFitMode::BesidePoint;
    bool right = true, below = true;
    int left = point.X, top = point.Y;
    if (top + height > m.Bottom) {
        top = besidePoint ? point.Y - height : m.Bottom - height;
        below = false;
    }
    if (top < m.Top) {
        top = m.Top;
        below = true;
    }
    if (left + width > m.Right) {
        // On a 1920 x 1080 monitor, a 200 x 50 hint at (1900, 500) would end at 2100, so left
        // becomes 1700, top 484 and the placement LeftBelow.
        left = besidePoint ? point.X - width : m.Right - width;
        // A hint already lifted above the point stays there.
        if (below && besidePoint) top = point.Y - kHintPointLift;
        right = false;
    }
    if (left < m.Left) {
        left = m.Left;
        right = true;
    }
    if (!below && besidePoint) top -= kHintPointLift;
    // Whatever the lifts did, a hint that fits stays on the monitor.
    left = std::max(m.Left, std::min(left, m.Right - width));
    // For a hint larger than the monitor the outer max wins: its top left corner shows and the far
    // side is cut.
    top = std::max(m.Top, std::min(top, m.Bottom - height));
    fit.TopLeft = {left, top};
    fit.Placement = right ? (below ? THintPlacement::RightBelow : THintPlacement::RightAbove)
                          : (below ? THintPlacement::LeftBelow : THintPlacement::LeftAbove);
    return fit;
}

std::optional<TRect> MonitorAt(TPoint point) {
    platform::HMONITOR monitor = platform::MonitorFromPoint({point.X, point.Y}, platform::MONITOR_DEFAULTTONULL);
    platform::MONITORINFO info{};
    // GetMonitorInfo fails unless cbSize is filled in beforehand.
    info.cbSize = sizeof(info);
    if (!monitor || !platform::GetMonitorInfo(monitor, &info)) return std::nullopt;
    const platform::RECT& r = info.rcMonitor;
    return TRect(r.left, r.top, r.right, r.bottom);
}
