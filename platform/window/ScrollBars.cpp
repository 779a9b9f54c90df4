/*
 * Keeps the scroll values of a window's own bars, and lays out, paints and mouse-tracks both those
 * bars and scroll-bar controls. Values pass through NormalizeScrollInfo before they are stored or
 * turned into geometry, so painting, hit testing and dragging agree on the same limits.
 * TrackScrollBar runs its own message loop and reports steps through NotifyScroll; the receiver
 * answers by setting a new position, which the next layout picks up. The record of the held bar
 * links tracking with painting and with SetScrollInfo. Stored bar data is reached under
 * WindowSystemLock, while scroll notifications are sent with that lock released.
 */
#include "platform/window/ScrollBars.h"

#include <algorithm>
#include <mutex>

#include "platform/gdi/BitmapSurface.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/FrameDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/gdi/SystemColors.h"
#include "platform/system/Geometry.h"
#include "platform/window/CapturedMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowTree.h"
#include "platform/window/detail/PaintState.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {
namespace {

// The tracking loop picks out its own ticks by this id together with the window handle.
constexpr UINT_PTR kRepeatTimer = 0xFFF8;
// The longer first wait lets a short click make a single step; after it, steps follow at about 20
// a second.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 50;

// The bar being tracked, for painting its held part.
struct HeldBar {
    HWND window = nullptr;
    int bar = -1;
    ScrollBarPart part = ScrollBarPart::None;
};
// Idle, its bar is -1, which equals none of the SB_ bar numbers, so no real bar matches it.
HeldBar held;

// Points into the window object, so callers hold WindowSystemLock for as long as they use the
// result. Null for SB_CTL and SB_BOTH, which have no single stored bar.
ScrollBarData* OwnBar(Window* object, int bar) {
    if (!object) return nullptr;
    if (bar == SB_HORZ) return &object->horzBar;
    if (bar == SB_VERT) return &object->vertBar;
    return nullptr;
}

SCROLLINFO InfoOf(const ScrollBarData& data) {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMin = data.min;
    info.nMax = data.max;
    info.nPage = data.page;
    info.nPos = data.pos;
    info.nTrackPos = data.trackPos;
    return info;
}

// Anything but SB_HORZ counts as vertical, so callers deal with SB_CTL and SB_BOTH first.
DWORD StyleBit(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// Expects normalised values, where the page is at most the number of positions. A page that covers
// them all, such as 10 for 0 to 9, leaves nothing to scroll.
bool Needed(const SCROLLINFO& info) {
    return info.nMax > info.nMin && (info.nPage == 0 || static_cast<long long>(info.nPage) <= info.nMax - info.nMin);
}

// A window's own bars are part of its frame, so invalidating the client area would not repaint
// them.
void RedrawBars(HWND window) { InvalidateFrame(window); }

LONG Along(const RECT& r, bool vertical) { return vertical ? RectHeight(r) : RectWidth(r); }

// A rectangle across the whole bar between two offsets along it.
RECT BarSpanRect(const RECT& bar, bool vertical, LONG from, LONG to) {
    return vertical ? RECT{bar.left, from, bar.right, to} : RECT{from, bar.top, to, bar.bottom};
}

// Draws a button with a triangle pointing to the bar's start or end; a pressed one sinks and its
// triangle shifts by one pixel both ways. In a 16 by 16 box at the origin h is 4, so a raised down
// arrow has its tip at (8, 11) and its base from (4, 7) to (12, 7).
void Arrow(HDC hdc, RECT box, bool vertical, bool toEnd, bool enabled, bool pressed) {
    FillRect(hdc, &box, GetSysColorBrush(COLOR_BTNFACE));
    RECT edge = box;
    DrawEdge(hdc, &edge, pressed ? BDR_SUNKENOUTER : EDGE_RAISED, pressed ? (BF_RECT | BF_FLAT) : BF_RECT);
    LONG cx = (box.left + box.right) / 2 + (pressed ? 1 : 0);
    LONG cy = (box.top + box.bottom) / 2 + (pressed ? 1 : 0);
    LONG h = std::max<LONG>(1, std::min(RectWidth(box), RectHeight(box)) / 4);
    POINT p[3];
    if (vertical) {
        LONG tip = toEnd ? cy + h / 2 + 1 : cy - h / 2 - 1, base = toEnd ? tip - h : tip + h;
        p[0] = {cx, tip};
        p[1] = {cx - h, base};
        p[2] = {cx + h, base};
    } else {
        LONG tip = toEnd ? cx + h / 2 + 1 : cx - h / 2 - 1, base = toEnd ? tip - h : tip + h;
        p[0] = {tip, cy};
        p[1] = {base, cy - h};
        p[2] = {base, cy + h};
    }
    int colour = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    HGDIOBJ oldBrush = SelectObject(hdc, GetSysColorBrush(colour));
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colour));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    Polygon(hdc, p, 3);
    // The old pen goes back first, because a pen must not be deleted while it is selected. The
    // brush is a system one and is not deleted.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
}

// The track: the scroll-bar colour, or where that is the button face, a fine
// checker of face and highlight so the track stands apart from the thumb.
void FillTrack(HDC hdc, const RECT& r) {
    if (GetSysColor(COLOR_SCROLLBAR) != GetSysColor(COLOR_BTNFACE)) {
        FillRect(hdc, &r, GetSysColorBrush(COLOR_SCROLLBAR));
        return;
    }
    Pixel bits[64];
    // Row plus column decides the colour: pixel 9 is row 1, column 1, an even sum, so it takes the
    // face colour, and its neighbours take the highlight.
    for (int i = 0; i < 64; ++i)
        bits[i] = PixelFromColor(GetSysColor((i / 8 + i % 8) % 2 ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
    HBITMAP pattern = CreateBitmap(8, 8, 1, 32, bits);
    HBRUSH brush = CreatePatternBrush(pattern);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
    DeleteObject(pattern);
}

// The left and right codes have the same values as the up and down ones, so one mapping serves
// both directions. The thumb has no step code; TrackScrollBar sends its messages itself.
WORD CodeFor(ScrollBarPart part) {
    switch (part) {
        case ScrollBarPart::StartArrow: return SB_LINEUP;
        case ScrollBarPart::EndArrow: return SB_LINEDOWN;
        case ScrollBarPart::StartTrack: return SB_PAGEUP;
        case ScrollBarPart::EndTrack: return SB_PAGEDOWN;
        default: return SB_ENDSCROLL;
    }
}

bool IsVertical(HWND window, int bar) {
    if (bar == SB_CTL) return (GetWindowLongPtr(window, GWL_STYLE) & SBS_VERT) != 0;
    return bar == SB_VERT;
}

// The bar's rectangle is relative to the client area for a control and to the whole window
// otherwise, so the matching screen origin is added. Empty when the window is gone.
RECT ScreenBarRect(HWND window, int bar) {
    RECT r = ScrollBarRect(window, bar);
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowQuietly(window);
    if (!object) return {};
    RECT origin = bar == SB_CTL ? ScreenClientRect(*object) : ScreenWindowRect(*object);
    OffsetRect(&r, origin.left, origin.top);
    return r;
}

void NotifyScroll(HWND window, int bar, WORD code, int pos) {
    bool vertical = IsVertical(window, bar);
    UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    // The message has room for 16 bits of position: 70000 arrives as 4464. For a window's own bar,
    // the full value of a drag can be read through GetScrollInfo with SIF_TRACKPOS.
    WPARAM wParam = MAKEWPARAM(code, static_cast<WORD>(pos));
    if (bar == SB_CTL) {
        // A control without a parent has nobody to tell, so nothing is sent.
        if (HWND parent = GetParent(window)) SendMessage(parent, message, wParam, reinterpret_cast<LPARAM>(window));
    } else {
        SendMessage(window, message, wParam, 0);
    }
}

void SetHeld(HWND window, int bar, ScrollBarPart part) {
    // Recorded before the repaint is asked for, so that painting finds the new part through
    // PressedScrollBarPart.
    held = {window, bar, part};
    if (bar == SB_CTL)
        InvalidateRect(window, nullptr, FALSE);
    else
        RedrawBars(window);
}

}  // namespace

// With 0 to 99 and a page of 10 this is 90, where positions 90 to 99 fill the last page. Pages 0
// and 1 both give 99. The result is never below nMin, which the clamps on positions rely on.
int MaxScrollPos(const SCROLLINFO& info) {
    return std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
}

// The order matters: the range is settled first, then the page is cut to it, and the positions
// come last because their upper limit depends on both. A range of 0 to 9 with page 25 becomes page
// 10, and the position is forced to 0. A reversed range collapses to 0 to 0.
void NormalizeScrollInfo(SCROLLINFO& info) {
    if (info.nMax < info.nMin) info.nMin = info.nMax = 0;
    // Widened before subtracting, since a range across most of int would overflow.
    long long span = static_cast<long long>(info.nMax) - info.nMin + 1;
    if (static_cast<long long>(info.nPage) > span) info.nPage = static_cast<UINT>(span);
    info.nPos = std::clamp(info.nPos, info.nMin, MaxScrollPos(info));
    info.nTrackPos = std::clamp(info.nTrackPos, info.nMin, MaxScrollPos(info));
}

// Merges the fields named in the mask into the stored values, normalises the whole and stores it,
// so the position returned can differ from the one asked for. The stored track position is not
// taken from the caller, even with SIF_TRACKPOS set.
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw) {
    if (!info) return 0;
    if (bar == SB_CTL)
        return static_cast<int>(SendMessage(window, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    bool show = false, hide = false;
    int pos;
    SCROLLINFO now;
    {
        std::lock_guard lock(WindowSystemLock());
        Window* object = FindWindowObject(window);
        ScrollBarData* data = OwnBar(object, bar);
        if (!data) return 0;
        now = InfoOf(*data);
        if (info->fMask & SIF_RANGE) {
            now.nMin = info->nMin;
            now.nMax = info->nMax;
        }
        if (info->fMask & SIF_PAGE) now.nPage = info->nPage;
        if (info->fMask & SIF_POS) now.nPos = info->nPos;
        // Outside the bar's own drag the track position follows the position,
        // so a window reading it for a thumb code sees where it was sent to.
        if ((info->fMask & SIF_POS) && !(held.window == window && held.bar == bar)) now.nTrackPos = now.nPos;
        NormalizeScrollInfo(now);
        data->min = now.nMin;
        data->max = now.nMax;
        data->page = now.nPage;
        data->pos = now.nPos;
        data->trackPos = now.nTrackPos;
        pos = now.nPos;
        // A change of position alone does not show or hide the bar; just a new range or page can.
        if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
            bool shown = (object->style & StyleBit(bar)) != 0;
            bool needed = Needed(now);
            show = needed && !shown;
            hide = !needed && shown && !(info->fMask & SIF_DISABLENOSCROLL);
        }
    }
    // Runs after the lock's scope has ended, because changing the style and frame goes through
    // other window calls. The frame change takes the place of the redraw, and happens even when
    // redraw is FALSE.
    if (show || hide)
        ShowScrollBar(window, bar, show);
    else if (redraw)
        RedrawBars(window);
    return pos;
}

// For a window's own bar, fields outside the mask are left as the caller had them.
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
    if (!info) return FALSE;
    if (bar == SB_CTL) return SendMessage(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) != 0;
    std::lock_guard lock(WindowSystemLock());
    ScrollBarData* data = OwnBar(FindWindowObject(window), bar);
    if (!data) return FALSE;
    SCROLLINFO all = InfoOf(*data);
    if (info->fMask & SIF_RANGE) {
        info->nMin = all.nMin;
        info->nMax = all.nMax;
    }
    if (info->fMask & SIF_PAGE) info->nPage = all.nPage;
    if (info->fMask & SIF_POS) info->nPos = all.nPos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = all.nTrackPos;
    return TRUE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
    // Read before the change, because SetScrollInfo answers the new position instead.
    int previous = GetScrollPos(window, bar);
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(window, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND window, int bar) {
    SCROLLINFO info;
    info.fMask = SIF_POS;
    // A failed query also gives 0, so the result cannot tell a missing bar from position 0.
    return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

// Page and position are fitted to the new range as well: position 80 with page 10 moves to 40 when
// the range shrinks to 0 to 49.
BOOL SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = min;
    info.nMax = max;
    SetScrollInfo(window, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* min, int* max) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    if (!GetScrollInfo(window, bar, &info)) return FALSE;
    if (min) *min = info.nMin;
    if (max) *max = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
    if (bar == SB_CTL) return ShowWindow(window, show ? SW_SHOW : SW_HIDE), TRUE;
    DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : StyleBit(bar);
    LONG_PTR style = GetWindowLongPtr(window, GWL_STYLE);
    // The bits are widened before being inverted; inverting the unsigned 32-bit value first would
    // also clear the upper half of a 64-bit style.
    LONG_PTR next = show ? (style | bits) : (style & ~static_cast<LONG_PTR>(bits));
    // Nothing to change, so the frame is not recalculated or repainted.
    if (next == style) return TRUE;
    SetWindowLongPtr(window, GWL_STYLE, next);
    // Moves and resizes nothing; SWP_FRAMECHANGED makes the window recompute its client area,
    // which gives up or regains the bar's space.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

BOOL EnableScrollBar(HWND window, int bar, UINT arrows) {
    if (bar == SB_CTL) return SendMessage(window, SBM_ENABLE_ARROWS, arrows, 0) != 0;
    {
        std::lock_guard lock(WindowSystemLock());
        Window* object = FindWindowObject(window);
        if (!object) return FALSE;
        // SB_BOTH is spelled out as the two real bars, for which OwnBar gives a pointer because
        // the window was found above.
        for (int b : {SB_HORZ, SB_VERT})
            if (bar == b || bar == SB_BOTH) OwnBar(object, b)->disabledArrows = arrows;
    }
    RedrawBars(window);
    return TRUE;
}

// Works on a normalised copy and clamps at the end, so a step may overshoot: from 85 in 0 to 99
// with page 10, a page step of 10 reaches 95 and is brought back to 90. Codes without a movement,
// such as SB_ENDSCROLL, keep the position.
int ScrollPosAfter(const SCROLLINFO& given, WORD code, int lineStep, int pageStep, int thumbPos) {
    SCROLLINFO info = given;
    NormalizeScrollInfo(info);
    int pos = info.nPos;
    switch (code) {
        case SB_LINEUP: pos -= lineStep; break;
        case SB_LINEDOWN: pos += lineStep; break;
        case SB_PAGEUP: pos -= pageStep; break;
        case SB_PAGEDOWN: pos += pageStep; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: pos = thumbPos; break;
        case SB_TOP: pos = info.nMin; break;
        case SB_BOTTOM: pos = MaxScrollPos(info); break;
        default: break;
    }
    return std::clamp(pos, info.nMin, MaxScrollPos(info));
}

// Splits the bar into arrows, track and thumb, in the coordinates of the rectangle given. For a
// vertical bar from 0 to 200 with 16-pixel arrows the track is 16 to 184, 168 long. Range 0 to 99
// with page 25 gives a thumb of 168 * 25 / 100 = 42, and position 30 of at most 75 puts it 126 *
// 30 / 75 = 50 into the track, at 66 to 108.
ScrollBarLayout LayoutScrollBar(const RECT& bar, bool vertical, const SCROLLINFO& given) {
    SCROLLINFO info = given;
    NormalizeScrollInfo(info);
    ScrollBarLayout layout;
    LONG start = vertical ? bar.top : bar.left;
    LONG length = Along(bar, vertical);
    // On a bar too short for two full arrows, each gets half and the track shrinks to nothing or a
    // pixel.
    LONG arrow = std::min<LONG>(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), length / 2);
    layout.startArrow = BarSpanRect(bar, vertical, start, start + arrow);
    layout.endArrow = BarSpanRect(bar, vertical, start + length - arrow, start + length);
    layout.track = BarSpanRect(bar, vertical, start + arrow, start + length - arrow);
    LONG trackStart = start + arrow, trackLength = length - 2 * arrow;
    int span = MaxScrollPos(info) - info.nMin;
    LONG minThumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB) / 2;
    // Without a page size the thumb is as long as an arrow; otherwise it has the page's share of
    // the track, but not less than the minimum that keeps it easy to grab.
    LONG thumb = info.nPage == 0
                     ? arrow
                     : std::max<LONG>(minThumb, static_cast<LONG>(static_cast<long long>(trackLength) * info.nPage /
                                                                  (static_cast<long long>(info.nMax) - info.nMin + 1)));
    // A span above 0 is also what makes the division for the offset valid.
    layout.hasThumb = span > 0 && thumb < trackLength;
    if (!layout.hasThumb) {
        // The whole track goes to startTrack, and thumb and endTrack stay empty.
        layout.startTrack = layout.track;
        return layout;
    }
    LONG offset = static_cast<LONG>(static_cast<long long>(trackLength - thumb) * (info.nPos - info.nMin) / span);
    layout.startTrack = BarSpanRect(bar, vertical, trackStart, trackStart + offset);
    layout.thumb = BarSpanRect(bar, vertical, trackStart + offset, trackStart + offset + thumb);
    layout.endTrack = BarSpanRect(bar, vertical, trackStart + offset + thumb, trackStart + trackLength);
    return layout;
}

ScrollBarPart HitTestScrollBar(const ScrollBarLayout& layout, POINT p) {
    if (PtInRect(&layout.startArrow, p)) return ScrollBarPart::StartArrow;
    if (PtInRect(&layout.endArrow, p)) return ScrollBarPart::EndArrow;
    // Must come before the track tests, since startTrack then covers the whole track and would be
    // taken for a page step. The arrows still answer on such a bar.
    if (!layout.hasThumb) return ScrollBarPart::None;
    if (PtInRect(&layout.thumb, p)) return ScrollBarPart::Thumb;
    if (PtInRect(&layout.startTrack, p)) return ScrollBarPart::StartTrack;
    if (PtInRect(&layout.endTrack, p)) return ScrollBarPart::EndTrack;
    return ScrollBarPart::None;
}

// The reverse of the offset in LayoutScrollBar. With 126 pixels of room and 75 positions, an
// offset of 50 gives (3750 + 63) / 126 = 30, the position that was drawn there; without the added
// half it would be 29.
int ScrollPosForThumb(const ScrollBarLayout& layout, bool vertical, const SCROLLINFO& given, int thumbStart) {
    SCROLLINFO info = given;
    NormalizeScrollInfo(info);
    if (!layout.hasThumb) return info.nPos;
    LONG room = Along(layout.track, vertical) - Along(layout.thumb, vertical);
    // A pointer dragged beyond either end of the track holds the thumb at that end.
    LONG offset = std::clamp<LONG>(thumbStart - (vertical ? layout.track.top : layout.track.left), 0, room);
    int span = MaxScrollPos(info) - info.nMin;
    if (room <= 0) return info.nMin;
    // Nearest position, so the thumb lands where the pointer left it.
    return info.nMin + static_cast<int>((static_cast<long long>(offset) * span + room / 2) / room);
}

void DrawScrollBar(HDC hdc, const RECT& bar, bool vertical, const SCROLLINFO& info, bool enabled,
                   ScrollBarPart pressed) {
    if (IsRectEmpty(&bar)) return;
    ScrollBarLayout layout = LayoutScrollBar(bar, vertical, info);
    // Without a thumb the bar is drawn as disabled, with grey arrows and a bare track, even if the
    // caller says it is enabled.
    bool active = enabled && layout.hasThumb;
    Arrow(hdc, layout.startArrow, vertical, false, active, pressed == ScrollBarPart::StartArrow);
    Arrow(hdc, layout.endArrow, vertical, true, active, pressed == ScrollBarPart::EndArrow);
    FillTrack(hdc, layout.track);
    if (!active) return;
    // Painted over the track filled above, so the darker colour covers just the held side of the
    // thumb.
    if (pressed == ScrollBarPart::StartTrack) FillRect(hdc, &layout.startTrack, GetSysColorBrush(COLOR_3DDKSHADOW));
    if (pressed == ScrollBarPart::EndTrack) FillRect(hdc, &layout.endTrack, GetSysColorBrush(COLOR_3DDKSHADOW));
    RECT thumb = layout.thumb;
    FillRect(hdc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT);
}

// The window's own bars lie just outside the client rectangle, the vertical one to its right and
// the horizontal one below it. Neither covers the corner where they would meet.
RECT ScrollBarRect(HWND window, int bar) {
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowQuietly(window);
    if (!object) return {};
    RECT c = object->client;
    if (bar == SB_CTL) return RECT{0, 0, RectWidth(c), RectHeight(c)};
    if (bar == SB_VERT && (object->style & WS_VSCROLL))
        return RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    if (bar == SB_HORZ && (object->style & WS_HSCROLL))
        return RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    return {};
}

ScrollBarPart PressedScrollBarPart(HWND window, int bar) {
    return held.window == window && held.bar == bar ? held.part : ScrollBarPart::None;
}

// Returns once the press is over, so the caller is held up meanwhile. The bar's screen rectangle
// is taken once at the start, while the scroll values are read again as the receiver changes them.
void TrackScrollBar(HWND window, int bar, POINT point) {
    bool vertical = IsVertical(window, bar);
    RECT screenBar = ScreenBarRect(window, bar);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    if (IsRectEmpty(&screenBar) || !GetScrollInfo(window, bar, &info)) return;
    ScrollBarPart part = HitTestScrollBar(LayoutScrollBar(screenBar, vertical, info), point);
    if (part == ScrollBarPart::None) return;
    LONG grip = 0;  // pointer's distance from the thumb's leading edge
    int trackPos = info.nPos;
    if (part == ScrollBarPart::Thumb) {
        RECT thumb = LayoutScrollBar(screenBar, vertical, info).thumb;
        // Keeping this distance during the drag stops the thumb from jumping so that its edge
        // meets the pointer.
        grip = vertical ? point.y - thumb.top : point.x - thumb.left;
    } else {
        // The first step goes out at once; the timer supplies the later ones.
        NotifyScroll(window, bar, CodeFor(part), 0);
        SetTimer(window, kRepeatTimer, kFirstRepeatMs, nullptr);
    }
    SetHeld(window, bar, part);
    SetCapture(window);
    POINT pointer = point;
    MSG message;
    while (NextCapturedMessage(window, message)) {
        if (message.message == WM_LBUTTONUP || message.message == WM_NCLBUTTONUP) break;
        if (message.message == WM_CANCELMODE) break;
        if (message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE) {
            // Remembered for arrows and track parts too, as the timer branch tests this point.
            // Repeating pauses when the pointer leaves the part and resumes when it comes back.
            pointer = message.pt;
            if (part != ScrollBarPart::Thumb) continue;
            GetScrollInfo(window, bar, &info);
            int pos = ScrollPosForThumb(LayoutScrollBar(screenBar, vertical, info), vertical, info,
                                        (vertical ? pointer.y : pointer.x) - grip);
            // Moves too small to reach another position send nothing.
            if (pos != trackPos) {
                trackPos = pos;
                if (bar != SB_CTL) {
                    std::lock_guard lock(WindowSystemLock());
                    // Stored before the notification, so a handler that asks for SIF_TRACKPOS gets
                    // the position it is being told about.
                    if (ScrollBarData* data = OwnBar(FindWindowQuietly(window), bar)) data->trackPos = pos;
                }
                NotifyScroll(window, bar, SB_THUMBTRACK, pos);
            }
            continue;
        }
        if (message.message == WM_TIMER && message.hwnd == window && message.wParam == kRepeatTimer) {
            // Setting the same timer id again replaces the long first wait with the short
            // interval.
            SetTimer(window, kRepeatTimer, kRepeatMs, nullptr);
            GetScrollInfo(window, bar, &info);
            // The track part under the pointer shrinks as the thumb comes near.
            if (HitTestScrollBar(LayoutScrollBar(screenBar, vertical, info), pointer) == part)
                NotifyScroll(window, bar, CodeFor(part), 0);
            continue;
        }
        // Other messages go on to their windows, so painting and other timers keep working during
        // the press.
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    KillTimer(window, kRepeatTimer);
    // A handler may have moved the capture elsewhere, and that must not be undone here.
    if (GetCapture() == window) ReleaseCapture();
    // A scroll handler or dispatched message may have destroyed the window; then no closing
    // messages are sent.
    if (!IsWindow(window)) {
        held = {};
        return;
    }
    // Sent even if the pointer did not move, with the starting position, and before SB_ENDSCROLL
    // so that the end code comes last.
    if (part == ScrollBarPart::Thumb) NotifyScroll(window, bar, SB_THUMBPOSITION, trackPos);
    NotifyScroll(window, bar, SB_ENDSCROLL, 0);
    SetHeld(window, bar, ScrollBarPart::None);
    // SetHeld left the window and bar in the record for the repaint; clearing them lets
    // SetScrollInfo carry new positions over to the track position again.
    held = {};
}

}  // namespace platform
