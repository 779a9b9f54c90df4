/*
 * Keeps a scroll position for each axis and shows it in the window's own scroll bars. Scroll
 * messages enter at Dispatch, ScrollMessage turns the scroll code into a wanted position, and the
 * position setters limit it, store it, move the bar and then call the changed hook. The range and
 * view setters store their value and hand it to the bar through ApplyRange. Values may be set
 * before the window exists; CreateHandle passes them on.
 */
#include "report/preview/controls/ScrollWin.h"
#include "ui/core/PublishedProperties.h"

#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"

#include <algorithm>
#include <cstdint>

namespace {

// A position limited to the range less the view and then to at least 0,
// worked out in 64 bits so that no sum of two 32-bit values wraps.
int ScrollInside(std::int64_t position, int range, int view) {
    // Range 500 and view 200 give a last position of 300, so 350 becomes 300. Range 100 and view
    // 200 give -100, and the lower limit then makes the result 0.
    const std::int64_t last = static_cast<std::int64_t>(range) - view;
    return static_cast<int>(std::clamp<std::int64_t>(std::min(position, last), 0, INT32_MAX));
}

}  // namespace

const TClassInfo& TrpScrollWin::StaticClass() {
    static const TClassInfo info = TPublished<TrpScrollWin>("TrpScrollWin", TCustomControl::StaticClass()).Build();
    return info;
}

TrpScrollWin::TrpScrollWin(TComponent* owner) : TCustomControl(owner) {}

void TrpScrollWin::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.Style |= platform::WS_HSCROLL | platform::WS_VSCROLL | platform::WS_CLIPCHILDREN;
    // The edge is an extended style fixed here at creation, which is why SetBorderStyle makes the
    // window again.
    if (borderStyle_ == TBorderStyle::bsSingle) params.ExStyle |= platform::WS_EX_CLIENTEDGE;
}

void TrpScrollWin::CreateHandle() {
    TCustomControl::CreateHandle();
    // ApplyRange does nothing without a handle, so what was set earlier reaches the bars only
    // here.
    ApplyRange(false);
    ApplyRange(true);
}

void TrpScrollWin::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    if (HandleAllocated()) RecreateWnd();
}

void TrpScrollWin::Paint() {
    Canvas()->Brush()->SetStyle(TBrushStyle::bsSolid);
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

void TrpScrollWin::SetScrollX(int value) {
    value = ScrollInside(value, rangeX_, viewX_);
    // Compared after limiting: a step past the end while already at the end moves nothing and
    // calls no hook.
    if (value == scrollX_) return;
    scrollX_ = value;
    if (HandleAllocated()) platform::SetScrollPos(Handle(), platform::SB_HORZ, scrollX_, true);
    ScrollXChanged();
}

void TrpScrollWin::SetScrollY(int value) {
    value = ScrollInside(value, rangeY_, viewY_);
    if (value == scrollY_) return;
    scrollY_ = value;
    if (HandleAllocated()) platform::SetScrollPos(Handle(), platform::SB_VERT, scrollY_, true);
    ScrollYChanged();
}

void TrpScrollWin::SetRangeX(int value) {
    rangeX_ = value;
    ApplyRange(false);
}

void TrpScrollWin::SetRangeY(int value) {
    rangeY_ = value;
    ApplyRange(true);
}

void TrpScrollWin::SetViewX(int value) {
    viewX_ = value;
    ApplyRange(false);
}

void TrpScrollWin::SetViewY(int value) {
    viewY_ = value;
    ApplyRange(true);
}

void TrpScrollWin::ApplyRange(bool vertical) {
    if (!HandleAllocated()) return;
    int range = vertical ? rangeY_ : rangeX_;
    int view = vertical ? viewY_ : viewX_;
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    info.nMin = 0;
    // A range the view holds whole gives the bar nothing to scroll.
    info.nMax = range < view ? 0 : range;
    // The page is unsigned, so a negative view would turn into a huge one.
    info.nPage = static_cast<platform::UINT>(std::max(view, 0));
    info.nPos = vertical ? scrollY_ : scrollX_;
    info.nTrackPos = info.nPos;
    platform::SetScrollInfo(Handle(), vertical ? platform::SB_VERT : platform::SB_HORZ, &info, true);
}

void TrpScrollWin::ScrollMessage(bool vertical, platform::WORD code, int thumbPos) {
    // In 64 bits: a step from near the end of a large range would wrap to the start.
    std::int64_t position = vertical ? scrollY_ : scrollX_;
    switch (code) {
        case platform::SB_LINEUP: position -= LineScroll; break;
        case platform::SB_LINEDOWN: position += LineScroll; break;
        case platform::SB_PAGEUP: position -= PageScroll; break;
        case platform::SB_PAGEDOWN: position += PageScroll; break;
        case platform::SB_THUMBPOSITION:
        case platform::SB_THUMBTRACK: {
            // The message carries the thumb position in 16 bits: 70000 would arrive as 4464. The
            // bar is asked for the full value, and the message's own is used only if that fails.
            platform::SCROLLINFO info;
            info.fMask = platform::SIF_TRACKPOS;
            bool asked = platform::GetScrollInfo(Handle(), vertical ? platform::SB_VERT : platform::SB_HORZ, &info);
            position = asked ? info.nTrackPos : thumbPos;
            break;
        }
        case platform::SB_TOP: position = 0; break;
        // This asks for the whole range; the limiting below takes the view off.
        case platform::SB_BOTTOM: position = vertical ? rangeY_ : rangeX_; break;
        default: return;
    }
    // Limited before it is narrowed to the setter's int.
    const int inside = ScrollInside(position, vertical ? rangeY_ : rangeX_, vertical ? viewY_ : viewX_);
    if (vertical) SetScrollY(inside);
    else SetScrollX(inside);
}

void TrpScrollWin::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case platform::WM_HSCROLL:
        case platform::WM_VSCROLL:
            ScrollMessage(m.Msg == platform::WM_VSCROLL, platform::LOWORD(m.WParam), platform::HIWORD(m.WParam));
            return;
        // The background is reported as erased because Paint fills the whole client area; erasing
        // first would flicker.
        case platform::WM_ERASEBKGND: m.Result = 1; return;
        case platform::WM_GETDLGCODE:
            // Inside a dialog, arrows and Tab would otherwise move the focus instead of reaching
            // this window.
            m.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
            return;
        default: break;
    }
    TCustomControl::Dispatch(m);
}
