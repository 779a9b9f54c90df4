/*
 * Answers size questions about a window from two sources: system metrics, chosen by the window's
 * style bits, and the skin data of the manager behind its border window. The delta functions
 * subtract one from the other to tell how much more room the skin takes. Without a border window
 * the skin's sizes and both deltas are 0, so callers can add them unconditionally.
 */
#include "skin/forms/metrics/FrameMetrics.h"

#include "skin/forms/services/BorderWindow.h"

#include "skin/core/manager/SkinManager.h"

#include "ui/forms/Form.h"

#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// Fetched on first use and kept: later metric changes are not followed.
int CachedMetric(int& slot, int index) {
    // Zero stands for "not fetched yet", so a metric that really is 0 is asked for again at each
    // call.
    if (slot == 0) slot = platform::GetSystemMetrics(index);
    return slot;
}

bool IsToolWindowStyle(const TCustomForm& form) {
    return form.BorderStyle() == TFormBorderStyle::bsToolWindow ||
           form.BorderStyle() == TFormBorderStyle::bsSizeToolWin;
}

platform::RECT WindowBox(platform::HWND window) {
    platform::RECT r{};
    platform::GetWindowRect(window, &r);
    return r;
}

platform::RECT ClientBox(platform::HWND window) {
    platform::RECT r{};
    platform::GetClientRect(window, &r);
    return r;
}

}  // namespace

int GetFrameWidth(platform::HWND window, const TxBorderForm* border, bool useExt) {
    if (useExt && border) {
        // Zero also comes back when the border window has no manager; such a window falls through
        // to its system frame.
        if (int ext = GetExtBorderWidth(border)) return ext;
    }
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(window, platform::GWL_STYLE));
    // Tested before WS_BORDER, as a sizing window can carry both bits and must get the sizing
    // frame's width.
    if (style & platform::WS_THICKFRAME) return platform::GetSystemMetrics(platform::SM_CXFRAME);
    if (style & platform::WS_BORDER) return platform::GetSystemMetrics(platform::SM_CXDLGFRAME);
    return 0;
}

int SysFrameWidth(platform::HWND window, const TxBorderForm* border, bool useExt) {
    // No border window is passed on, so useExt has no effect here and the system's frame is
    // measured.
    return border ? 0 : GetFrameWidth(window, nullptr, useExt);
}

int SysCaptionHeight(TCustomForm* form) {
    static int caption = 0, small = 0;
    // The handle is read only once it is known to exist. A null form gets the normal caption.
    if (form && IsToolWindowStyle(*form) && !(form->HandleAllocated() && platform::IsIconic(form->Handle())))
        return CachedMetric(small, platform::SM_CYSMCAPTION);
    return CachedMetric(caption, platform::SM_CYCAPTION);
}

int GetExtTitleHeight(const TxBorderForm* border) {
    if (!border) return 0;
    const TSkinManager* manager = border->SkinManager();
    return manager ? manager->SkinData().TitleHeight : 0;
}

int GetExtBorderWidth(const TxBorderForm* border) {
    if (!border) return 0;
    const TSkinManager* manager = border->SkinManager();
    return manager ? manager->SkinData().FormBorderWidth : 0;
}

int ExtTitleDelta(const TxBorderForm* border) {
    if (!border) return 0;
    // What the skin's title adds beyond the system's caption and frame: heights of 40 and 23 with
    // a frame of 8 give 9.
    return border->OwnerCaptionHeight(true) - border->OwnerCaptionHeight(false) -
           GetFrameWidth(border->OwnerHandle(), border, false);
}

int ExtBorderDelta(const TxBorderForm* border) {
    if (!border) return 0;
    return GetFrameWidth(border->OwnerHandle(), border, true) - GetFrameWidth(border->OwnerHandle(), border, false);
}

bool BackgroundFollowsSizeChange(std::int16_t backKind, bool widthChanged, bool heightChanged) {
    constexpr std::int16_t kAcrossGradient = 1, kDownwardsGradient = 2;
    // Kind 3 holds both bits and follows either side; kind 1 ignores a change of height alone, and
    // kind 0 ignores both.
    return ((backKind & kDownwardsGradient) && heightChanged) || ((backKind & kAcrossGradient) && widthChanged);
}

bool IsSingleStateMask(int maskIndex, const TSkinManager* manager) {
    // A missing mask, a missing manager and an index out of range all count as single state, so
    // there are no further frames to choose from.
    if (maskIndex < 0) return true;
    if (!manager || !manager->Skin().MaskIndexValid(maskIndex)) return true;
    return manager->Skin().Masks[static_cast<std::size_t>(maskIndex)].FrameCount == 1;
}

bool HasSizingFrame(platform::HWND window) {
    return (platform::GetWindowLongPtr(window, platform::GWL_STYLE) & platform::WS_THICKFRAME) != 0;
}

int WindowWidthOf(platform::HWND window) {
    const platform::RECT r = WindowBox(window);
    return r.right - r.left;
}
int WindowHeightOf(platform::HWND window) {
    const platform::RECT r = WindowBox(window);
    return r.bottom - r.top;
}
// A client rectangle starts at (0, 0), so its right and bottom edges are the width and height.
int ClientWidthOf(platform::HWND window) { return ClientBox(window).right; }
int ClientHeightOf(platform::HWND window) { return ClientBox(window).bottom; }
