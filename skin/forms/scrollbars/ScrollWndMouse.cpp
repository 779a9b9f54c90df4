// The mouse on skinned bars: the hot part follows the mouse, arrows and
// track areas press and repeat, the slider drags, and all of it reaches the
// window as its own WM_HSCROLL and WM_VSCROLL.

#include "skin/forms/scrollbars/ScrollTrackState.h"
#include "skin/forms/scrollbars/ScrollWnd.h"
#include "skin/forms/scrollbars/detail/BarBackground.h"

#include "skin/core/manager/SkinCommands.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Mapping.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/Timers.h"

#include <algorithm>
#include <string>

namespace {

// A window scroll message carries its position in the high word of wParam, which holds no more
// than 16 bits.
constexpr int kMaxWParamPos = 0xFFFF;
// The answer to the before-scroll command that asks for the whole position in lParam as well.
constexpr platform::LRESULT kFullPositionAnswer = 1;

TRect WindowScreenRect(platform::HWND handle) {
    platform::RECT r{};
    platform::GetWindowRect(handle, &r);
    return r;
}

// The coordinates are read as signed words, since a captured mouse left of or above the client
// area gives negative ones. The result is in screen coordinates, as the bar rectangles are.
platform::POINT ScreenPointOf(platform::HWND handle, platform::LPARAM lParam) {
    platform::POINT point{platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)};
    platform::ClientToScreen(handle, &point);
    return point;
}

// Decides what LButtonUp returns. With an owner control, its class name settles it and
// `droppedComboList` is not looked at; without one, that flag is the answer.
bool ConsumesButtonUp(const TControl* owner, bool droppedComboList) {
    if (!owner) return droppedComboList;
    const std::string& name = owner->ClassName();
    return name == "TImageViewer" || name == "TImageVectorView";
}

}  // namespace

// One state shared by all wrappers, made on the first call. MouseWnd tells which window it belongs
// to at the moment, so code that cleans up must compare it with its own window first.
TxScrollTrackState& ScrollTrackState() {
    static TxScrollTrackState state;
    return state;
}

// The scroll code goes in the low word of `codes` and the message in the high word; both skin
// commands get the same value, so a receiver can match the pair.
void SendScrollMessage(platform::HWND handle, platform::UINT msg, int code, int pos) {
    const platform::LPARAM codes =
        platform::MAKELPARAM(static_cast<platform::WORD>(code), static_cast<platform::WORD>(msg));
    const platform::LRESULT answer =
        platform::SendMessage(handle, SkinCommandMsg, MakeSkinWParam(ScBeforeScroll), codes);
    // A position too large for the word is held at the top rather than wrapped: 70000 is sent as
    // 65535, where a plain cast would give 4464.
    const auto wordPos = static_cast<platform::WORD>(std::min<unsigned>(static_cast<unsigned>(pos), kMaxWParamPos));
    const platform::WPARAM wParam = platform::MAKEWPARAM(static_cast<platform::WORD>(code), wordPos);
    // With this answer lParam carries the full position, past the 16-bit limit. Otherwise lParam
    // is 0, as the system sends it for a window's own bars.
    if (answer == kFullPositionAnswer) {
        platform::SendMessage(handle, msg, wParam, pos);
    } else {
        const int bar = msg == platform::WM_HSCROLL ? platform::SB_HORZ : platform::SB_VERT;
        platform::SCROLLINFO info;
        info.fMask = platform::SIF_ALL;
        platform::GetScrollInfo(handle, bar, &info);
        if (code == platform::SB_THUMBTRACK) {
            // A control asking GetScrollInfo during the message sees the dragged place.
            info.fMask = platform::SIF_POS;
            info.nPos = pos;
            // The mask now names the position alone, so range and page stay as they are, and FALSE
            // stores it without the system redrawing the bar.
            platform::SetScrollInfo(handle, bar, &info, platform::FALSE);
        }
        platform::SendMessage(handle, msg, wParam, 0);
    }
    platform::SendMessage(handle, SkinCommandMsg, MakeSkinWParam(ScAfterScroll), codes);
}

// The timers are killed before the state is reset, because their ids are read from it.
void TxScrollWnd::ForgetMouse() {
    TxScrollTrackState& state = ScrollTrackState();
    // The mouse is with another window's bars, whose timers and capture must stay.
    if (state.MouseWnd != WindowHandle) return;
    if (state.HotTimer) platform::KillTimer(WindowHandle, state.HotTimer);
    if (state.RepeatTimerId) platform::KillTimer(WindowHandle, state.RepeatTimerId);
    // Capture is given up only while this window still has it; otherwise it would be taken from
    // the window that got it since.
    if (state.HeldPart != kPartNone && platform::GetCapture() == WindowHandle) platform::ReleaseCapture();
    DraggingSlider = false;
    state = TxScrollTrackState{};
}

// Paints one bar straight into the window's DC. That DC starts at the window's top left corner, so
// the screen rectangle is shifted: with the window at 100, a bar at 380 is painted at 280.
void TxScrollWnd::RepaintBar(int kind, int pressedPart) {
    TxScrollBar* bar = BarByKind(kind);
    TRect rect;
    if (!bar || !BarRectByKind(kind, rect)) return;
    const TRect window = WindowScreenRect(WindowHandle);
    const TRect local(rect.Left - window.Left, rect.Top - window.Top, rect.Right - window.Left, rect.Bottom - window.Top);
    platform::HDC dc = platform::GetWindowDC(WindowHandle);
    PaintBar(*bar, WindowHandle, dc, pressedPart, local);
    platform::ReleaseDC(WindowHandle, dc);
}

bool TxScrollWnd::NCMouseMove(TMessage& message) {
    TxScrollTrackState& state = ScrollTrackState();
    state.MouseWnd = WindowHandle;
    const auto hit = static_cast<platform::LRESULT>(message.WParam);
    const int kind = hit == platform::HTHSCROLL ? kHorzBar : hit == platform::HTVSCROLL ? kVertBar : -1;
    // Runs on entering a bar, not on each move within it; otherwise every move would restart the
    // timer and repaint both bars.
    if (kind >= 0 && state.HotBar != kind) {
        state.LastHotPart = kPartNone;
        state.HotPart = kPartNone;
        BarRectByKind(kind, state.HotBarRect);
        state.HotBar = kind;
        // The mouse can leave the bar without another message reaching this window, so Timer polls
        // the cursor against HotBarRect to find out when the highlight must go.
        state.HotTimer = platform::SetTimer(WindowHandle, kHotTimerId, kHotTimerMs, nullptr);
        PaintScrollBars(nullptr);
    }
    // The window's procedure has had the message by now, so the caller is told it is consumed.
    CallPrev(message);
    return true;
}

bool TxScrollWnd::NCLButtonDown(TMessage& message) {
    TxScrollTrackState& state = ScrollTrackState();
    state.MouseWnd = WindowHandle;
    // A non-client button message already holds screen coordinates, so unlike in MouseMove nothing
    // is converted.
    const platform::POINT point{platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam)};
    const bool horizontal = static_cast<platform::LRESULT>(message.WParam) == platform::HTHSCROLL;
    state.ScrollMsg = horizontal ? platform::WM_HSCROLL : platform::WM_VSCROLL;
    state.TrackBar = horizontal ? kHorzBar : kVertBar;
    TxScrollBar* bar = BarByKind(state.TrackBar);
    TRect rect;
    BarRectByKind(state.TrackBar, rect);
    state.HeldPart = bar ? HitTestBar(*bar, rect, point.x, point.y) : kPartNone;
    // The four arrow and track parts must stay consecutive for this test, and their values double
    // as the scroll codes sent below.
    if (state.HeldPart >= kPartStartArrow && state.HeldPart <= kPartEndTrack) {
        // On an inactive bar the part is still held and the mouse captured, but nothing is sent
        // and no timer starts.
        if (IsBarActive(*bar)) {
            state.PressedPart = state.HeldPart;
            RepaintBar(state.TrackBar, state.PressedPart);
            SendScrollMessage(WindowHandle, state.ScrollMsg, state.HeldPart, 0);
            // The window's handler ran inside the send and may have changed the shared state, so
            // the pressed part is set again before repeating starts.
            state.PressedPart = state.HeldPart;
            state.RepeatTimerId = platform::SetTimer(WindowHandle, kFirstRepeatTimerId, kFirstRepeatMs, nullptr);
        }
    } else if (state.HeldPart == kPartSlider) {
        if (IsBarActive(*bar)) {
            CalcSlider(*bar, rect, state.DragSliderSize, state.DragSliderPos);
            state.DragBarRect = rect;
            DraggingSlider = true;
            bar->Info.nTrackPos = bar->Info.nPos;
            // The distance from the slider's start to the cursor stays fixed during the drag, so
            // the slider does not jump. Pressed at 215 with the slider at 200, the grab is 15, and
            // a cursor at 240 puts the slider at 225.
            state.DragGrab = (horizontal ? point.x : point.y) - state.DragSliderPos;
            // Starting from the current position means that a drag which changes nothing sends no
            // SB_THUMBTRACK.
            state.LastTrackPos = bar->Info.nPos;
            draggedSliderStart_ = state.DragSliderPos;
        }
    } else {
        CallPrev(message);
    }
    // Under capture, moves and the release arrive as client messages even outside the window,
    // which is why MouseMove and LButtonUp finish what starts here.
    if (state.HeldPart != kPartNone) platform::SetCapture(WindowHandle);
    return true;
}

bool TxScrollWnd::MouseMove(TMessage& message) {
    TxScrollTrackState& state = ScrollTrackState();
    if (DraggingSlider) {
        DragSlider(ScreenPointOf(WindowHandle, message.LParam));
        return true;
    }
    if (state.HeldPart == kPartNone) return false;
    TxScrollBar* bar = BarByKind(state.TrackBar);
    TRect rect;
    if (!bar || !BarRectByKind(state.TrackBar, rect)) return true;
    const platform::POINT point = ScreenPointOf(WindowHandle, message.LParam);
    // Sliding off the held part clears PressedPart, which pauses the repeating in Timer; coming
    // back to it resumes both the pressed look and the repeating.
    state.PressedPart = HitTestBar(*bar, rect, point.x, point.y) == state.HeldPart ? state.HeldPart : kPartNone;
    RepaintBar(state.TrackBar, state.PressedPart);
    return true;
}

void TxScrollWnd::DragSlider(platform::POINT cursor) {
    TxScrollTrackState& state = ScrollTrackState();
    TxScrollBar* bar = BarByKind(state.TrackBar);
    if (!bar) return;
    const bool vertical = bar->Kind == kVertBar;
    const int arrow = GetScrollMetric(*bar, false, false);
    const int trackStart = (vertical ? state.DragBarRect.Top : state.DragBarRect.Left) + arrow;
    const int trackEnd = (vertical ? state.DragBarRect.Bottom : state.DragBarRect.Right) - arrow;
    int sliderStart = (vertical ? cursor.y : cursor.x) - state.DragGrab;
    // The slider stays between the arrows: its start may not pass the track's end less its own
    // size.
    sliderStart = std::min(std::max(sliderStart, trackStart), trackEnd - state.DragSliderSize);
    draggedSliderStart_ = sliderStart;
    // Painted before the position is worked out, so the slider follows the cursor pixel by pixel
    // even where several pixels share one position.
    PaintDraggedBar(sliderStart);

    const platform::SCROLLINFO& info = bar->Info;
    const int range = info.nMax - info.nMin;
    int pos = sliderStart - trackStart;
    if (range >= 1) {
        // Both bars map the track onto nMin .. the last page's start, so the
        // far end reports the largest position and never one past it.
        const int last = platform::MaxScrollPos(info);
        // Slider travel is scaled to positions. With a track of 100 to 300, a slider of 40 at 180,
        // nMin 0 and last 80, it is 80 * 80 / 160 = 40. With no travel at all MulDiv gives -1, and
        // the clamp brings that back to nMin.
        pos = info.nMin + platform::MulDiv(sliderStart - trackStart, last - info.nMin,
                                           trackEnd - trackStart - state.DragSliderSize);
        pos = std::clamp(pos, info.nMin, last);
    }
    if (pos != state.LastTrackPos) {
        bar->Info.nTrackPos = pos;
        Scrolling = true;
        SendScrollMessage(WindowHandle, state.ScrollMsg, platform::SB_THUMBTRACK, pos);
        Scrolling = false;
    }
    state.LastTrackPos = pos;
}

// Composes the whole bar in a bitmap and copies it in one go, so the moving slider does not
// flicker.
void TxScrollWnd::PaintDraggedBar(int sliderStart) {
    const TxScrollTrackState& state = ScrollTrackState();
    TxScrollBar* bar = BarByKind(state.TrackBar);
    if (!bar || !SkinManager) return;
    const bool vertical = bar->Kind == kVertBar;
    const TRect window = WindowScreenRect(WindowHandle);
    const TRect rect(state.DragBarRect.Left - window.Left, state.DragBarRect.Top - window.Top,
                     state.DragBarRect.Right - window.Left, state.DragBarRect.Bottom - window.Top);
    const int barStart = vertical ? state.DragBarRect.Top : state.DragBarRect.Left;
    TxBarLook look;
    // The look is measured from the bar's own start, arrow included. A slider at 180 on a bar
    // starting at 83 gives 97, and with a size of 40 the split is at 117, the slider's middle,
    // where the slider covers the seam.
    look.SliderStart = sliderStart - barStart;
    look.SliderSize = state.DragSliderSize;
    look.Split = look.SliderStart + state.DragSliderSize / 2;
    look.ShowSlider = true;
    look.SliderState = kPiecePressed;
    auto bitmap = NewBitmap32(rect.Width(), rect.Height());
    ComposeBar(*bar, *bitmap, rect.TopLeft(), BarBackground(*this), look);
    platform::HDC dc = platform::GetWindowDC(WindowHandle);
    platform::BitBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), bitmap->Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
    platform::ReleaseDC(WindowHandle, dc);
}

// Ends the press in the order a window expects: a drag reports its final place with
// SB_THUMBPOSITION, then SB_ENDSCROLL follows for whichever part was held. The shared state is
// cleared after both, since they still need ScrollMsg.
bool TxScrollWnd::LButtonUp(TMessage& /*message*/) {
    TxScrollTrackState& state = ScrollTrackState();
    if (state.HeldPart == kPartNone) return false;
    platform::ReleaseCapture();
    int end = 0;
    if (state.HeldPart >= kPartStartArrow && state.HeldPart <= kPartEndTrack) {
        platform::KillTimer(WindowHandle, state.RepeatTimerId);
        Scrolling = true;
    } else if (state.HeldPart == kPartSlider) {
        if (DraggingSlider) {
            Scrolling = true;
            SendScrollMessage(WindowHandle, state.ScrollMsg, platform::SB_THUMBPOSITION, state.LastTrackPos);
            DraggingSlider = false;
        }
        Scrolling = true;
        end = state.LastTrackPos;
    }
    SendScrollMessage(WindowHandle, state.ScrollMsg, platform::SB_ENDSCROLL, end);
    Scrolling = false;
    // Kept aside because TrackBar is cleared before the repaint that needs it.
    const int bar = state.TrackBar;
    state.HeldPart = state.PressedPart = state.TrackBar = kPartNone;
    state.RepeatTimerId = 0;
    state.ScrollMsg = 0;
    RepaintBar(bar, kPartNone);
    return ConsumesButtonUp(OwnerControl(), IsDroppedComboList());
}

bool TxScrollWnd::Timer(TMessage& message) {
    TxScrollTrackState& state = ScrollTrackState();
    const platform::UINT_PTR id = message.WParam;
    const bool ours = id == kHotTimerId || id == kFirstRepeatTimerId || id == kRepeatTimerId;
    // Another timer belongs to the window. So may one with our id while no timer of ours is
    // recorded.
    if (!ours || (state.RepeatTimerId == 0 && state.HotTimer == 0)) CallPrev(message);
    if (!ours) return true;
    if (id == kHotTimerId && !DraggingSlider) {
        platform::POINT cursor{};
        platform::GetCursorPos(&cursor);
        TxScrollBar* bar = BarByKind(state.HotBar);
        if (bar && state.HotBarRect.Contains(TPoint{cursor.x, cursor.y})) {
            state.HotPart = HitTestBar(*bar, state.HotBarRect, cursor.x, cursor.y);
            // The timer keeps ticking while the mouse rests on the bar, so a repaint is made just
            // when the hot part changes.
            if (state.HotPart != state.LastHotPart) RepaintBar(state.HotBar, kPartNone);
            state.LastHotPart = state.HotPart;
        } else {
            platform::KillTimer(WindowHandle, state.HotTimer);
            state.HotTimer = 0;
            // Cleared before painting, so that the bars are drawn without the highlight.
            state.HotBar = state.LastHotPart = state.HotPart = kPartNone;
            PaintScrollBars(nullptr);
        }
    } else if (id == kFirstRepeatTimerId) {
        // The first timer serves as a single delay after the press; the repeating one takes over
        // from here.
        platform::KillTimer(WindowHandle, state.RepeatTimerId);
        state.RepeatTimerId = platform::SetTimer(WindowHandle, kRepeatTimerId, kRepeatMs, nullptr);
    } else if (id == kRepeatTimerId && state.HeldPart != kPartNone) {
        platform::POINT cursor{};
        platform::GetCursorPos(&cursor);
        platform::POINT client = cursor;
        platform::ScreenToClient(WindowHandle, &client);
        TMessage move{platform::WM_MOUSEMOVE, 0, platform::MAKELPARAM(static_cast<platform::WORD>(client.x),
                                                                      static_cast<platform::WORD>(client.y)), 0};
        // The move is replayed because the bar can change under a resting mouse: when paging
        // brings the slider to the cursor, the hit part is no longer the held one and the
        // repeating stops. MouseMove expects client coordinates, hence the conversion above.
        MouseMove(move);
        if (state.PressedPart != kPartNone) {
            Scrolling = true;
            SendScrollMessage(WindowHandle, state.ScrollMsg, state.PressedPart, 0);
            Scrolling = false;
        }
    }
    return true;
}
