/*
 * Switches a window's constant alpha on or off by editing its style bits; where layered windows or
 * their entry point are absent, a request for alpha takes the same path as switching it off.
 */
#include "skin/forms/metrics/WindowOperations.h"

#include "skin/core/layered/LayeredBinding.h"

#include "ui/graphics/Colors.h"

#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

bool SetLayeredAlpha(platform::HWND window, bool layered, platform::BYTE alpha) {
    const auto exStyle = static_cast<platform::DWORD>(platform::GetWindowLongPtr(window, platform::GWL_EXSTYLE));
    const auto setAttributes = LayeredEntryPoints().SetLayeredWindowAttributes;
    if (layered && LayeredWindowsAvailable() && setAttributes) {
        const bool added = !(exStyle & platform::WS_EX_LAYERED);
        // The style comes first: SetLayeredWindowAttributes fails on a window that is not layered
        // yet.
        if (added) platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE, exStyle | platform::WS_EX_LAYERED);
        setAttributes(window, static_cast<platform::COLORREF>(clNone), alpha, platform::LWA_ALPHA);
        return added;
    }
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(window, platform::GWL_STYLE));
    // The bit is cleared directly, without ShowWindow, so the window gets no WM_SHOWWINDOW
    // message.
    platform::SetWindowLongPtr(window, platform::GWL_STYLE, style & ~platform::WS_VISIBLE);
    platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE, exStyle & ~platform::WS_EX_LAYERED);
    return false;
}
