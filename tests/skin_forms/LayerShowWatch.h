#pragma once
// What a hidden layered window shows at the moment it is shown again: a
// fade that shows its window before it hands it the step's picture makes
// the desktop show the previous picture (and, on a fresh window, a window
// made without a picture, cut at half opacity).

#include "platform/window/LayeredWindows.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <functional>
#include <memory>

namespace layer_show_watch {

inline platform::WNDPROC watchedProcedure = nullptr;
inline std::shared_ptr<platform::BitmapSurface> pictureAtShow;

inline platform::LRESULT WatchShow(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                   platform::LPARAM lParam) {
    if (msg == platform::WM_SHOWWINDOW && wParam) pictureAtShow = platform::ComposedPicture(window);
    return platform::CallWindowProc(watchedProcedure, window, msg, wParam, lParam);
}

inline bool SamePixels(const platform::BitmapSurface& a, const platform::BitmapSurface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Row32(y)[x] != b.Row32(y)[x]) return false;
    return true;
}

}  // namespace layer_show_watch

// `layer` hidden, then `step` run (which shows it again with a new
// picture): true when the window had that picture as it showed.
inline bool ShowsWithItsNewPicture(platform::HWND layer, const std::function<void()>& step) {
    using namespace layer_show_watch;
    platform::ShowWindow(layer, platform::SW_HIDE);
    pictureAtShow.reset();
    watchedProcedure = reinterpret_cast<platform::WNDPROC>(
        platform::SetWindowLongPtr(layer, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&WatchShow)));
    step();
    platform::SetWindowLongPtr(layer, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(watchedProcedure));
    const auto now = platform::ComposedPicture(layer);
    return pictureAtShow && now && SamePixels(*pictureAtShow, *now);
}
