/*
 * Finds the spot a form shrinks to, trying the most exact source first: the button's rectangle,
 * then the taskbar window, then the strip the work area leaves free. The last two share one edge
 * rule, which slides the form's centre along the bar's inner edge. The edge found goes back to the
 * caller beside the rectangle.
 */
#include "skin/forms/animations/TaskbarServices.h"

#include "skin/core/animation/CoverWindows.h"

#include "platform/display/Display.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

namespace {

const char* const kTaskbarClass = "Shell_TrayWnd";
// A taskbar at the bottom may stand a few pixels off the left edge.
constexpr int kBottomTaskbarSlack = -4;

TPoint CentreOf(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

}  // namespace

platform::HWND TaskbarWindow() { return platform::FindWindow(kTaskbarClass, nullptr); }

TRect FindTaskbarButton(platform::HWND window) {
    platform::RECT button{};
    if (!window || !platform::DisplayTaskbarButton(window, button)) return {};
    return {button.left, button.top, button.right, button.bottom};
}

TRect TaskbarEdgeTarget(const TRect& taskbar, const TRect& form, int& edge) {
    // The side is judged from the top left corner alone: a bar at (0, 1040) is at the bottom, one
    // at (1880, 0) on the right. A bar at (0, 0) is told apart by its shape, wide for top and tall
    // for left.
    if (taskbar.Top != 0 && taskbar.Left >= kBottomTaskbarSlack && taskbar.Left <= 0) edge = kTaskbarBottom;
    else if (taskbar.Top == 0 && taskbar.Left == 0) edge = taskbar.Height() < taskbar.Width() ? kTaskbarTop : kTaskbarLeft;
    else edge = kTaskbarRight;
    const TPoint centre = CentreOf(form);
    TPoint at;
    switch (edge) {
        case kTaskbarLeft: at = {taskbar.Right, centre.Y}; break;
        case kTaskbarRight: at = {taskbar.Left, centre.Y}; break;
        case kTaskbarTop: at = {centre.X, taskbar.Bottom}; break;
        default: at = {centre.X, taskbar.Top}; break;
    }
    // A rectangle of no size: the form shrinks to a point.
    return {at.X, at.Y, at.X, at.Y};
}

TRect PanelEdgeTarget(const TRect& work, const TRect& screen, const TRect& form, int& edge) {
    // The panel is the strip of the screen the work area leaves out.
    TRect panel(screen.Left, screen.Bottom, screen.Right, screen.Bottom);
    // A work area of 1920 x 1040 on a 1920 x 1080 screen gives the panel (0, 1040, 1920, 1080).
    // With no strip left out, the flat rectangle at the screen's bottom stays and counts as a
    // bottom bar.
    if (work.Bottom < screen.Bottom) panel = TRect(screen.Left, work.Bottom, screen.Right, screen.Bottom);
    else if (work.Top > screen.Top) panel = TRect(screen.Left, screen.Top, screen.Right, work.Top);
    else if (work.Left > screen.Left) panel = TRect(screen.Left, screen.Top, work.Left, screen.Bottom);
    else if (work.Right < screen.Right) panel = TRect(work.Right, screen.Top, screen.Right, screen.Bottom);
    return TaskbarEdgeTarget(panel, form, edge);
}

TRect MinimizeTarget(platform::HWND window, const TRect& form, int& edge) {
    // Stays 0 when the button itself is the target, as no edge is chosen then.
    edge = 0;
    if (const TRect button = FindTaskbarButton(window); !button.IsEmpty()) return button;
    if (const platform::HWND taskbar = TaskbarWindow()) return TaskbarEdgeTarget(WindowBounds(taskbar), form, edge);
    const platform::RECT work = platform::WorkArea();
    const TRect screen(0, 0, platform::GetSystemMetrics(platform::SM_CXSCREEN),
                       platform::GetSystemMetrics(platform::SM_CYSCREEN));
    return PanelEdgeTarget(TRect(work.left, work.top, work.right, work.bottom), screen, form, edge);
}
