#include "skin/forms/animations/TaskbarServices.h"

#include "skin/core/animation/CoverWindows.h"

#include "platform/window/WindowTree.h"

namespace {

const char* const kTaskbarClass = "Shell_TrayWnd";
// A taskbar at the bottom may stand a few pixels off the left edge.
constexpr int kBottomTaskbarSlack = -4;

TPoint CentreOf(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

}  // namespace

platform::HWND TaskbarWindow() { return platform::FindWindow(kTaskbarClass, nullptr); }

TRect FindTaskbarButton() { return {}; }

TRect TaskbarEdgeTarget(const TRect& taskbar, const TRect& form, int& edge) {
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
    return {at.X, at.Y, at.X, at.Y};
}

TRect MinimizeTarget(const TRect& form, int& edge) {
    edge = 0;
    const platform::HWND taskbar = TaskbarWindow();
    if (!taskbar) return {};
    if (const TRect button = FindTaskbarButton(); !button.IsEmpty()) return button;
    return TaskbarEdgeTarget(WindowBounds(taskbar), form, edge);
}
