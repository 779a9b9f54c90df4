/*
 * Finds the area a maximized form should fill and turns it into the position and size for the
 * system's min-max query.
 */
#include "skin/forms/states/MaximizedPlacement.h"

#include "ui/forms/Form.h"

#include "platform/window/SystemMetrics.h"

// A missing form, or one without a window yet, is measured on the primary monitor.
TRect MonitorRect(TCustomForm* form) {
    platform::MONITORINFO info;
    const platform::HMONITOR monitor =
        form && form->HandleAllocated()
            ? platform::MonitorFromWindow(form->Handle(), platform::MONITOR_DEFAULTTONEAREST)
            : platform::MonitorFromPoint(platform::POINT{0, 0}, platform::MONITOR_DEFAULTTOPRIMARY);
    if (!platform::GetMonitorInfo(monitor, &info)) {
        const platform::RECT work = platform::WorkArea();
        return {work.left, work.top, work.right, work.bottom};
    }
    const bool wholeMonitor = form && form->FormStyle() == TFormStyle::fsStayOnTop;
    const platform::RECT& r = wholeMonitor ? info.rcMonitor : info.rcWork;
    return {r.left, r.top, r.right, r.bottom};
}

// Positions are the screen's, so a panel on the left or at the top moves
// the maximized window off it.
void SetMaximizedPlacement(platform::MINMAXINFO& info, const TRect& monitor, int frame, int titleExtra) {
    // For a monitor area of 0, 0, 1920, 1040 with frame 8 and title extra 4, the position is (-8,
    // -4) and the size 1936 by 1052. The bottom then lies at 1048, just the frame's width below
    // the area.
    info.ptMaxPosition = platform::POINT{monitor.Left - frame, monitor.Top + titleExtra - frame};
    info.ptMaxSize = platform::POINT{monitor.Width() + 2 * frame, monitor.Height() + 2 * frame - titleExtra};
}
