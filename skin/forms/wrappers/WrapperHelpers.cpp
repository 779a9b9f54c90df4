// The small routines every wrapper uses: finding a window's wrapper, the
// frame refresh, the window's geometry and text, the system fonts, and
// passing skin commands down.

#include "skin/forms/wrappers/MainWnd.h"
#include "skin/forms/wrappers/WindowFont.h"

#include "skin/core/ctrlutils/ControlUtilities.h"

#include "ui/graphics/Canvas.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <vector>

// The window property holds the pointer as a TxMainWnd, so whatever stores it must store that
// type. The result is null for a null handle or a window without the property.
TxMainWnd* GetWndWrapper(platform::HWND handle) {
    return handle ? static_cast<TxMainWnd*>(platform::GetProp(handle, kWrapperProperty)) : nullptr;
}

// A frame change makes the system work out the non-client area again, while the flags keep size,
// place, order and activation. Otherwise only a repaint is asked for, where 1 stands for the whole
// frame.
void RefreshFrame(platform::HWND handle, bool frameChange) {
    if (frameChange)
        platform::SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                               platform::SWP_NOSIZE | platform::SWP_NOMOVE | platform::SWP_NOZORDER |
                                   platform::SWP_NOACTIVATE | platform::SWP_FRAMECHANGED);
    else
        platform::SendMessage(handle, platform::WM_NCPAINT, 1, 0);
}

// The position is measured from the parent's client area, but the parent rectangle covers its
// whole window. A child at 130,250 on the screen, under a parent whose client area starts at
// 104,220, is at 26,30. Without a parent the position stays in screen coordinates and the parent
// rectangle is empty.
void ReadWindowGeometry(platform::HWND handle, platform::HWND& parentHandle, TRect& screenRect, TPoint& posInParent,
                        TPoint& windowSize, TRect& parentScreenRect) {
    platform::RECT r{};
    platform::GetWindowRect(handle, &r);
    screenRect = r;
    parentHandle = platform::GetParent(handle);
    platform::RECT parent{};
    if (parentHandle) platform::GetWindowRect(parentHandle, &parent);
    parentScreenRect = parent;
    windowSize = TPoint{std::max(0, screenRect.Width()), std::max(0, screenRect.Height())};
    platform::POINT corner{r.left, r.top};
    if (parentHandle) platform::ScreenToClient(parentHandle, &corner);
    posInParent = TPoint{corner.x, corner.y};
}

std::string GetWndText(platform::HWND handle) {
    const int length = platform::GetWindowTextLength(handle);
    if (length <= 0) return {};
    // One byte more than the length, for the terminating null.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    const int read = platform::GetWindowText(handle, buffer.data(), static_cast<int>(buffer.size()));
    // The reported length may exceed the real text, so the count actually read decides the
    // string's size.
    return std::string(buffer.data(), static_cast<std::size_t>(std::max(0, read)));
}

// A failed query or an unknown kind leaves the canvas font unchanged.
void SetCanvasSystemFont(TCanvas& canvas, int kind) {
    platform::NONCLIENTMETRICSA metrics;
    if (!platform::SystemParametersInfo(platform::SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return;
    const platform::LOGFONTA* chosen = nullptr;
    switch (kind) {
        case kCaptionFont: chosen = &metrics.lfCaptionFont; break;
        case kSmallCaptionFont: chosen = &metrics.lfSmCaptionFont; break;
        case kMenuFont: chosen = &metrics.lfMenuFont; break;
        case kStatusFont: chosen = &metrics.lfStatusFont; break;
        case kMessageFont: chosen = &metrics.lfMessageFont; break;
        default: return;
    }
    AssignLogFont(*canvas.Font(), *chosen);
}

// With an owner control the message travels through the library's control tree, otherwise through
// the window's child handles.
void NotifyOwnerOrBroadcast(TControl* ownerControl, platform::HWND handle, TMessage& message) {
    if (ownerControl) BroadcastToChildren(ownerControl, message);
    else BroadcastToChildWindows(handle, message);
}
