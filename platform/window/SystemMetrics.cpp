/*
 * Answers size and setting queries from constants and a few process-wide values: the screen size,
 * the work area, the double-click time and the animation setting. The setters store these values,
 * and the metric, work-area and monitor functions work their answers out afresh at each call, so a
 * new screen size shows in the next query. Single numbers are atomics, while the work-area
 * rectangle has a mutex. One fixed handle stands for the only monitor.
 */
#include "platform/window/SystemMetrics.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/system/LastError.h"

namespace platform {
namespace {

// Queries report 1280 by 1024 until SetScreenSize stores another pair.
std::atomic<int> screenWidth{1280};
std::atomic<int> screenHeight{1024};
std::atomic<UINT> doubleClickTime{500};
std::atomic<int> minAnimate{0};
// A RECT has four fields; without this lock a reader could get sides from two different
// rectangles.
std::mutex workAreaLock;
RECT workArea{};  // empty: the whole screen

LOGFONTA InterfaceFont(LONG weight) {
    LOGFONTA font;
    // A negative height asks for character height without internal leading: 8 * 96 / 72 = 10.67,
    // rounded to 11.
    font.lfHeight = -11;  // 8 points at 96 pixels per inch
    font.lfWeight = weight;
    std::strcpy(font.lfFaceName, "Tahoma");
    return font;
}

}  // namespace

// The scroll bar, caption and menu sizes come from GetSystemMetrics, so a value changed in its
// switch changes here too and the two answers cannot disagree. The border is a literal that has to
// be kept equal to SM_CXBORDER by hand.
NONCLIENTMETRICSA NonClientMetrics() {
    NONCLIENTMETRICSA metrics;
    metrics.iBorderWidth = 1;
    metrics.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    metrics.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    metrics.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
    metrics.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
    metrics.lfCaptionFont = InterfaceFont(FW_BOLD);
    metrics.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
    metrics.iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
    metrics.lfSmCaptionFont = InterfaceFont(FW_BOLD);
    metrics.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
    metrics.iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
    metrics.lfMenuFont = InterfaceFont(FW_NORMAL);
    metrics.lfStatusFont = InterfaceFont(FW_NORMAL);
    metrics.lfMessageFont = InterfaceFont(FW_NORMAL);
    return metrics;
}

void SetScreenSize(int width, int height) {
    // A size counts only as a whole: 1920 by 0 leaves both old values in place.
    if (width > 0 && height > 0) {
        screenWidth = width;
        screenHeight = height;
    }
}

RECT ScreenRect() {
    return RECT{0, 0, screenWidth, screenHeight};
}

// The rectangle is stored as given and clipped only in WorkArea, so a later change of screen size
// is taken into account.
void SetWorkArea(const RECT& usable) {
    std::lock_guard lock(workAreaLock);
    workArea = usable;
}

RECT WorkArea() {
    RECT usable;
    {
        // The lock covers just the copy; the clipping below works on locals.
        std::lock_guard lock(workAreaLock);
        usable = workArea;
    }
    RECT screen = ScreenRect(), work;
    // With a 1280 by 1024 screen, a stored 0,0,1920,994 gives 0,0,1280,994. IntersectRect answers
    // FALSE when nothing overlaps, which also covers the initial empty rectangle, and then the
    // whole screen is returned.
    return IntersectRect(&work, &usable, &screen) ? work : screen;
}

// An unlisted index gives 0 without setting an error, so a caller cannot tell it from a metric
// whose value is 0.
int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
        case SM_CXVIRTUALSCREEN: return screenWidth;
        case SM_CYSCREEN:
        case SM_CYVIRTUALSCREEN: return screenHeight;
        // The screen less one caption of 18 (SM_CYCAPTION): 1024 gives 1006.
        case SM_CYFULLSCREEN: return screenHeight - 18;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB: return 17;
        case SM_CYCAPTION: return 18;
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return 3;
        case SM_CXFRAME:
        case SM_CYFRAME: return 4;
        case SM_CXEDGE:
        case SM_CYEDGE: return 2;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR: return 32;
        case SM_CXSMICON:
        case SM_CYSMICON: return 16;
        case SM_CYMENU: return 19;
        case SM_CXSIZE:
        case SM_CYSIZE: return 18;
        case SM_CXSMSIZE:
        case SM_CYSMSIZE: return 12;
        case SM_CYSMCAPTION: return 15;
        case SM_CXMENUSIZE:
        case SM_CYMENUSIZE: return 18;
        case SM_CXMIN: return 112;
        case SM_CYMIN: return 27;
        case SM_CXMINTRACK: return 112;
        case SM_CYMINTRACK: return 27;
        case SM_CXMINIMIZED: return 160;
        case SM_CYMINIMIZED: return 24;
        // The screen plus a 4-pixel sizing frame (SM_CXFRAME) on both sides and 12 more: 1280
        // gives 1300.
        case SM_CXMAXTRACK: return screenWidth + 2 * 4 + 12;
        case SM_CYMAXTRACK: return screenHeight + 2 * 4 + 12;
        // A maximized window's frame hangs over each screen edge by 4 pixels: 1280 gives 1288.
        case SM_CXMAXIMIZED: return screenWidth + 2 * 4;
        case SM_CYMAXIMIZED: return screenHeight + 2 * 4;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return 4;
        case SM_CXDRAG:
        case SM_CYDRAG: return 4;
        case SM_CXMENUCHECK:
        case SM_CYMENUCHECK: return 13;
        case SM_MOUSEWHEELPRESENT: return 1;
        case SM_CMONITORS: return 1;
        case SM_SWAPBUTTON: return 0;
        case SM_CXFOCUSBORDER:
        case SM_CYFOCUSBORDER: return 1;
        default: return 0;
    }
}

// Handled actions return from inside their case. A null pvParam or an unknown action breaks out to
// the shared failure at the end, so a new case must return TRUE itself.
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* pvParam, UINT) {
    switch (action) {
        case SPI_GETWORKAREA:
            if (!pvParam) break;
            *static_cast<RECT*>(pvParam) = WorkArea();
            return TRUE;
        case SPI_GETDRAGFULLWINDOWS:
            if (!pvParam) break;
            *static_cast<BOOL*>(pvParam) = TRUE;
            return TRUE;
        case SPI_GETANIMATION:
            if (!pvParam) break;
            // Just this field is written; the caller's cbSize is neither checked nor changed.
            static_cast<ANIMATIONINFO*>(pvParam)->iMinAnimate = minAnimate;
            return TRUE;
        case SPI_SETANIMATION:
            if (!pvParam) break;
            minAnimate = static_cast<ANIMATIONINFO*>(pvParam)->iMinAnimate;
            return TRUE;
        case SPI_GETTOOLTIPANIMATION:
        case SPI_GETTOOLTIPFADE:
        case SPI_GETFLATMENU:
        case SPI_GETKEYBOARDCUES:
            if (!pvParam) break;
            *static_cast<BOOL*>(pvParam) = FALSE;
            return TRUE;
        case SPI_GETNONCLIENTMETRICS:
            if (!pvParam) break;
            *static_cast<NONCLIENTMETRICSA*>(pvParam) = NonClientMetrics();
            return TRUE;
        case SPI_GETWHEELSCROLLLINES:
            if (!pvParam) break;
            *static_cast<UINT*>(pvParam) = 3;
            return TRUE;
        default:
            (void)uiParam;
            break;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

namespace {

// A marker that is compared but never dereferenced; it has to be non-null, since null means no
// monitor.
HMONITOR const ThePrimaryMonitor = reinterpret_cast<HMONITOR>(0x10001);

}  // namespace

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
    RECT screen = ScreenRect();
    // PtInRect leaves out the right and bottom edges, so x = 1280 is off a screen 1280 wide. With
    // flags other than MONITOR_DEFAULTTONULL such a point still gets the monitor.
    if (!PtInRect(&screen, point) && flags == MONITOR_DEFAULTTONULL) return nullptr;
    return ThePrimaryMonitor;
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
    RECT screen = ScreenRect(), overlap;
    // A null rectangle counts as off the screen, and testing it first keeps it from reaching
    // IntersectRect.
    if ((!rect || !IntersectRect(&overlap, rect, &screen)) && flags == MONITOR_DEFAULTTONULL) return nullptr;
    return ThePrimaryMonitor;
}

HMONITOR MonitorFromWindow(HWND__*, DWORD) {
    return ThePrimaryMonitor;
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
    // A larger cbSize is accepted, so a longer record that begins with MONITORINFO works; only the
    // MONITORINFO fields are filled.
    if (monitor != ThePrimaryMonitor || !info || info->cbSize < sizeof(MONITORINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->rcMonitor = ScreenRect();
    info->rcWork = WorkArea();
    info->dwFlags = MONITORINFOF_PRIMARY;
    return TRUE;
}

UINT GetDoubleClickTime() {
    return doubleClickTime;
}

BOOL SetDoubleClickTime(UINT milliseconds) {
    // Zero restores the default of 500 milliseconds.
    doubleClickTime = milliseconds ? milliseconds : 500;
    return TRUE;
}

}  // namespace platform
