/*
 * Places a hint window beside the cursor, pulls it back from the right and bottom edges of the
 * given area and shows it without activating it. The text is measured before anything is placed,
 * since the shift depends on the window's size. The window is made topmost while still hidden,
 * then faded in or shown at once. The caller owns the returned window and ends the hint by
 * destroying it.
 */
#include "skin/forms/hints/TitleHint.h"

#include "ui/forms/HintWindow.h"
#include "ui/graphics/Colors.h"

#include "platform/text/Utf8Text.h"
#include "platform/window/Input.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"

#include <algorithm>

namespace {

constexpr int kTitleHintMaxWidth = 800;
constexpr int kTitleHintOffsetX = 8, kTitleHintOffsetY = 16;
constexpr int kTitleHintExtraHeight = 4;
// Longer hints are shown at once: a fade of much text is slow to read.
constexpr std::size_t kTitleHintFadeMaxLength = 100;
constexpr platform::DWORD kTitleHintFadeMs = 200;

bool SystemFlagOn(platform::UINT action) {
    platform::BOOL on = 0;
    // A failed query counts as off, whatever it left in the flag.
    return platform::SystemParametersInfo(action, 0, &on, 0) && on;
}

}  // namespace

std::unique_ptr<THintWindow> ShowTitleHint(const std::string& hint, const TRect& area) {
    auto window = std::make_unique<THintWindow>(nullptr);
    window->SetColor(clInfoBk);
    const TRect size = window->CalcHintRect(kTitleHintMaxWidth, hint);
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    const int left = cursor.x + kTitleHintOffsetX, top = cursor.y + kTitleHintOffsetY;
    TRect rect(left, top, left + size.Width(), top + size.Height());
    // With area.Right at 1920, a hint from 1800 to 2000 gives overRight 80 and moves to 1720 to
    // 1920. A hint that fits gives 0 and stays.
    const int overRight = std::max(0, rect.Right - area.Right), overBottom = std::max(0, rect.Bottom - area.Bottom);
    rect = TRect(rect.Left - overRight, rect.Top - overBottom, rect.Right - overRight, rect.Bottom - overBottom);
    window->SetCaption(hint);
    rect.Bottom += kTitleHintExtraHeight;
    window->SetBoundsRect(rect);
    const platform::HWND handle = window->Handle();
    platform::SetWindowPos(handle, platform::HWND_TOPMOST, 0, 0, 0, 0,
                           platform::SWP_NOSIZE | platform::SWP_NOMOVE | platform::SWP_NOACTIVATE |
                               platform::SWP_NOOWNERZORDER);
    // Counted in letters: a Russian hint has two bytes to a letter.
    if (platform::DecodeUtf8(hint).size() < kTitleHintFadeMaxLength && SystemFlagOn(platform::SPI_GETTOOLTIPANIMATION) &&
        SystemFlagOn(platform::SPI_GETTOOLTIPFADE))
        platform::AnimateWindow(handle, kTitleHintFadeMs, platform::AW_BLEND);
    // Needed when no fade ran; after a fade the window is already visible.
    platform::ShowWindow(handle, platform::SW_SHOWNOACTIVATE);
    window->Invalidate();
    return window;
}
