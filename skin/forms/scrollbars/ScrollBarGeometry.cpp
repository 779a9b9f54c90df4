/*
 * Measures a scroll bar and finds which part of it lies under a point. GetScrollMetric gives the
 * bar's thickness and arrow length, CalcSlider turns the scroll range, page and position into a
 * slider, and HitTestBar builds on both. CalcSlider works from the bar's stored Info and does not
 * ask the window, so a caller that needs the present position must refresh Info first. IsBarActive
 * does ask the window.
 */
#include "skin/forms/scrollbars/ScrollBar.h"

#include "skin/forms/scrollbars/ScrollWnd.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/library/SkinConstants.h"
#include "skin/core/manager/SkinManager.h"

#include "platform/gdi/Mapping.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

constexpr int kGeometrySkinnedArrowBase = 17;
constexpr int kMinSliderSize = 10;

// The result can still be null when neither the owner nor the default gives a manager, so the
// caller has to test it.
const TSkinManager* ManagerOf(const TxScrollBar& bar) {
    return bar.Owner && bar.Owner->SkinManager ? bar.Owner->SkinManager : DefaultSkinManager;
}

// A skin's own arrow length: its button section's mask width (or height)
// when the section asks for it.
bool SkinnedArrowLength(const TxScrollBar& bar, int& length) {
    const TSkinManager* manager = ManagerOf(bar);
    if (!manager) return false;
    const TSkinContent& skin = manager->Skin();
    const int index = skin.FindSectionIndex(bar.Kind == kHorzBar ? "SCROLLBTNLEFT" : "SCROLLBTNTOP");
    if (!skin.SectionIndexValid(index)) return false;
    const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(index)];
    if (!section.ReservedBoolean || !skin.MaskIndexValid(section.BorderMaskIndex)) return false;
    const TSkMaskData& mask = skin.Masks[static_cast<std::size_t>(section.BorderMaskIndex)];
    // The mask's size is corrected by how far the system arrow differs from the base: a 20 pixel
    // mask gives 20 with a 17 pixel system arrow, and 23 with a 20 pixel one. The length is
    // written just before returning true; on failure the caller's value is untouched.
    length = (bar.Kind == kHorzBar ? MaskFrameWidth(mask) : MaskFrameHeight(mask)) + SystemArrowWidth() -
             kGeometrySkinnedArrowBase;
    return true;
}

}  // namespace

// A stored size of zero or more is taken as pixels. A negative one is a multiple of the system or
// skin measure: -1 is once that measure, -2 twice. An unknown bar kind gives 0.
int GetScrollMetric(const TxScrollBar& bar, bool size, bool skinned) {
    if (bar.Kind != kHorzBar && bar.Kind != kVertBar) return 0;
    if (size) {
        if (bar.BarSize >= 0) return bar.BarSize;
        return -bar.BarSize * platform::GetSystemMetrics(bar.Kind == kHorzBar ? platform::SM_CYHSCROLL
                                                                              : platform::SM_CXVSCROLL);
    }
    if (bar.ArrowSize >= 0) return bar.ArrowSize;
    int length = 0;
    if (skinned && SkinnedArrowLength(bar, length)) return length * -bar.ArrowSize;
    return -bar.ArrowSize * SystemArrowWidth();
}

int DefaultMinSliderSize() { return kMinSliderSize; }

// A which of 3 sets both bars. True means a scrolling wrapper was found for the handle, even if
// the bar asked for does not exist.
bool SetMinSliderSize(platform::HWND handle, int which, int size) {
    auto* wrapper = dynamic_cast<TxScrollWnd*>(GetWndWrapper(handle));
    if (!wrapper) return false;
    if ((which == kHorzBar || which == 3) && wrapper->HorzBar) wrapper->HorzBar->MinSliderSize = size;
    if ((which == kVertBar || which == 3) && wrapper->VertBar) wrapper->VertBar->MinSliderSize = size;
    return true;
}

// The wrapper keeps ownership of the bar: Attach replaces it and Unhook frees it, so the pointer
// must not be held across either.
TxScrollBar* GetWndScrollBar(platform::HWND handle, int kind) {
    auto* wrapper = dynamic_cast<TxScrollWnd*>(GetWndWrapper(handle));
    if (!wrapper) return nullptr;
    if (kind == kHorzBar) return wrapper->HorzBar.get();
    if (kind == kVertBar) return wrapper->VertBar.get();
    return nullptr;
}

void CalcSlider(const TxScrollBar& bar, const TRect& barRect, int& sliderSize, int& sliderPos) {
    const platform::SCROLLINFO& info = bar.Info;
    const int arrow = GetScrollMetric(bar, false, false);
    const bool vertical = bar.Kind == kVertBar;
    const int length = vertical ? barRect.Height() : barRect.Width();
    const int start = vertical ? barRect.Top : barRect.Left;
    // Both ends of the scroll range count, so 0 to 99 is 100 positions.
    const int range = info.nMax - info.nMin + 1;
    const int track = length - 2 * arrow;
    const int page = static_cast<int>(info.nPage);
    int size = 0;
    if (page == 0) size = arrow;
    else if (range > 0) size = std::max(platform::MulDiv(page, track, range), bar.MinSliderSize);
    int offset = 0;
    if (range > 0) {
        // The last reachable position is the range less one page. With the 20 pixel slider above,
        // position 45 gives 45 * 180 / 90 = 90 pixels past the start arrow.
        offset = platform::MulDiv(info.nPos - info.nMin, track - size, range - std::max(1, page));
        // A page as large as the range leaves a zero divisor, for which MulDiv returns -1; the
        // clamp turns that into 0. The inner max keeps the upper bound from falling below the
        // lower one when the slider is longer than the track.
        offset = std::clamp(offset, 0, std::max(0, track - size));
    }
    sliderPos = start + arrow + offset;
    sliderSize = size;
}

int HitTestBar(const TxScrollBar& bar, const TRect& barRect, int x, int y) {
    const bool vertical = bar.Kind == kVertBar;
    // Along the bar and across it.
    const int along = vertical ? y : x, across = vertical ? x : y;
    const int start = vertical ? barRect.Top : barRect.Left, end = vertical ? barRect.Bottom : barRect.Right;
    const int side1 = vertical ? barRect.Left : barRect.Top, side2 = vertical ? barRect.Right : barRect.Bottom;
    // Far edges are exclusive here and along the bar, so neighbouring parts do not share a pixel.
    if (across < side1 || across >= side2) return kPartNone;
    const int arrow = GetScrollMetric(bar, false, false);
    const int length = end - start;
    // A bar too short for two full arrows is halved between them. With a length of 31 and arrows
    // of 17 each gets 15, and the middle pixel belongs to no part.
    const int button = 2 * arrow < length ? arrow : length / 2;
    if (along >= start && along < start + button) return kPartStartArrow;
    if (along >= end - button && along < end) return kPartEndArrow;
    int sliderSize = 0, sliderPos = 0;
    CalcSlider(bar, barRect, sliderSize, sliderPos);
    // A slider that fills the track leaves nothing to scroll, so the space between the arrows
    // answers as no part.
    if (sliderSize >= length - 2 * arrow) return kPartNone;
    if (along >= sliderPos && along < sliderPos + sliderSize) return kPartSlider;
    if (along >= start + button && along < sliderPos) return kPartStartTrack;
    if (along >= sliderPos + sliderSize && along < end - button) return kPartEndTrack;
    return kPartNone;
}

bool IsBarActive(const TxScrollBar& bar) {
    if (!bar.Owner) return false;
    platform::SCROLLBARINFO info;
    const platform::LONG object = bar.Kind == kHorzBar ? platform::OBJID_HSCROLL : platform::OBJID_VSCROLL;
    // A failed query counts as inactive, the same as a bar without an owner.
    if (!platform::GetScrollBarInfo(bar.Owner->WindowHandle, object, &info)) return false;
    return (info.rgstate[0] & platform::STATE_SYSTEM_UNAVAILABLE) == 0;
}
