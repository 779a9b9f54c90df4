// The scroll-bar control's wrapper: its geometry (a 14-pixel smallest
// slider, places rounded to the nearest pixel), the states of its parts and
// the mouse on them, and the routing of its messages.

#include "skin/forms/scrollbars/SBWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/controls/ScrollBar.h"
#include "ui/core/Rounding.h"

#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/SystemMetrics.h"

#include <algorithm>

namespace {

int Nearest(double value) { return static_cast<int>(Round(value)); }

}  // namespace

TxSBWnd::TxSBWnd(TScrollBar* control, const std::string& sectionName, TSkinManager* manager, TSkCommonData* skinData)
    : TxMainWnd(control->Handle(), sectionName, manager, skinData), ScrollBarControl(control) {
    ScrollMirror.fMask = platform::SIF_ALL;
}

bool TxSBWnd::Vertical() const { return ScrollBarControl->Kind() == TScrollBarKind::sbVertical; }

int TxSBWnd::ArrowLength() const {
    return platform::GetSystemMetrics(Vertical() ? platform::SM_CYVSCROLL : platform::SM_CXHSCROLL);
}

int TxSBWnd::BarLength() const { return Vertical() ? ScrollBarControl->Height() : ScrollBarControl->Width(); }

// The distance DrawPos can travel from nMin: the last page needs no scrolling, so 0 to 99 with a
// page of 20 gives 99 - 19 = 80. The cast to double keeps the divisions in the callers from
// truncating.
double TxSBWnd::Range() const {
    const platform::SCROLLINFO& s = ScrollMirror;
    return static_cast<double>(s.nMax) - s.nMin - std::max(static_cast<int>(s.nPage) - 1, 0);
}

bool TxSBWnd::ControlEnabled() const { return ScrollBarControl->Enabled(); }

// The look of a track half that is not pressed: 1 while the control is hot, else 0.
int TxSBWnd::HotTestState() const { return SkinData && SkinData->InHotState() ? 1 : 0; }

// Reloads the mirror from the control, which holds the true values. Painting calls this before it
// works out rectangles, so DrawPos follows Position there even during a drag.
void TxSBWnd::SyncFromControl() {
    ScrollMirror.nMax = ScrollBarControl->Max();
    ScrollMirror.nMin = ScrollBarControl->Min();
    ScrollMirror.nPos = ScrollMirror.nTrackPos = DrawPos = ScrollBarControl->Position();
    ScrollMirror.nPage = static_cast<platform::UINT>(ScrollBarControl->PageSize());
}

// The slider takes the page's share of the track. With a 134-pixel bar, 17-pixel arrows, 0 to 99
// and a page of 20, the track is 100, units is 100 and the slider 20. A page of 5 would give 5 and
// is raised to kSbMinThumb, as is a page of 0.
int TxSBWnd::ThumbLength() const {
    const platform::SCROLLINFO& s = ScrollMirror;
    if (s.nPage == 0) return kSbMinThumb;
    const int page = static_cast<int>(s.nPage);
    const double units = static_cast<double>(s.nMax) + page - std::max(page - 1, 0) - s.nMin;
    const int track = BarLength() - 2 * ArrowLength();
    return std::max(Nearest(track / units * page), kSbMinThumb);
}

int TxSBWnd::ThumbCenter() const {
    const platform::SCROLLINFO& s = ScrollMirror;
    const int length = BarLength(), arrow = ArrowLength(), thumb = ThumbLength();
    // No travel is left when the page covers the whole range; the middle is returned, which also
    // avoids dividing by a zero Range().
    if (s.nMax - s.nMin == std::max(static_cast<int>(s.nPage) - 1, 0)) return length / 2;
    // The slider's centre moves over the track less one slider length. In the 134-pixel example
    // above, position 40 gives 17 + 10 + 80 / 80 * 40 = 67.
    return arrow + thumb / 2 + Nearest((length - 2 * arrow - thumb) / Range() * (DrawPos - s.nMin));
}

// The reverse of ThumbCenter, but counted from nMin and not limited to the range. Dragging uses
// the difference of two results, so the missing nMin cancels out. A disabled bar, or a slider as
// long as the track, gives 0; the latter would otherwise divide by zero.
int TxSBWnd::PositionFromPoint(int along) const {
    const int track = BarLength() - 2 * ArrowLength();
    const int thumb = ThumbLength();
    if (!ControlEnabled() || track - thumb == 0) return 0;
    return Nearest((along - ArrowLength() - thumb / 2.0) * Range() / (track - thumb));
}

// Must run before the rectangles are used for hit testing or painting, since it reads the
// control's present size and DrawPos.
void TxSBWnd::CalcRects() {
    const bool vertical = Vertical();
    const int across = vertical ? ScrollBarControl->Width() : ScrollBarControl->Height();
    const int length = BarLength(), arrow = ArrowLength(), thumb = ThumbLength(), centre = ThumbCenter();
    // Places along the bar, turned into rectangles across its whole width.
    auto span = [&](int from, int to) { return vertical ? TRect(0, from, across, to) : TRect(from, 0, to, across); };
    // On a bar too short for both arrows they meet in the middle instead of overlapping: length 20
    // with arrows of 17 gives 0 to 10 and 10 to 20.
    const int startEnd = std::min(arrow, length / 2);
    const int endStart = std::max(length - arrow, length / 2);
    StartArrowRect = span(0, startEnd);
    EndArrowRect = span(endStart, length);
    // The track halves run from the bar's ends to the slider's centre, under the arrows and the
    // slider. Hit tests must therefore try those pieces before the tracks.
    StartTrackRect = span(0, centre);
    EndTrackRect = span(centre, length);
    int thumbStart = Nearest(centre - thumb / 2.0);
    const int min = ScrollBarControl->Min(), max = ScrollBarControl->Max();
    if (max == min) {
        thumbStart = startEnd;
    } else if (vertical && ScrollBarControl->Position() == platform::MaxScrollPos(ScrollMirror)) {
        // At the last position the slider sits right on the bottom arrow, whatever the rounding.
        thumbStart = endStart - thumb;
    }
    ThumbRect = span(thumbStart, thumbStart + thumb);
}

// Returns a reference so that SetPartState can read and write through one lookup. Codes outside
// the four listed, kSbSlider among them, mean the slider.
int& TxSBWnd::StateOf(int part) {
    switch (part) {
        case kSbStartArrow: return StartArrowState;
        case kSbEndArrow: return EndArrowState;
        case kSbStartTrack: return StartTrackState;
        case kSbEndTrack: return EndTrackState;
        default: return ThumbState;
    }
}

// Making one part hot (1) or pressed (2) resets the others, so a single button stands out.
// Pressing the slider, for example, leaves both arrows at 0 and both tracks at 1. Going to 0
// touches no other part, and an unchanged state returns early.
void TxSBWnd::SetPartState(int part, int state) {
    int& current = StateOf(part);
    if (current == state) return;
    current = state;
    if (state != 1 && state != 2) return;
    for (int other : {kSbStartArrow, kSbEndArrow, kSbSlider})
        if (other != part) StateOf(other) = 0;
    for (int track : {kSbStartTrack, kSbEndTrack})
        if (track != part) StateOf(track) = 1;
}

TPoint TxSBWnd::CursorInControl() const {
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    return ScrollBarControl->ScreenToClient(TPoint{cursor.x, cursor.y});
}

// Finds the pressed part, records its scroll code and sets its look; the scrolling itself is left
// to WndProc and the control. Points matching none of the first four rectangles count as the end
// track.
void TxSBWnd::MouseDown(int x, int y) {
    if (!ControlEnabled()) return;
    GrabOffset = 0;
    CalcRects();
    const TPoint p{x, y};
    if (StartArrowRect.Contains(p)) {
        if (StartArrowState != 2) {
            LastScrollCode = 0;
            SetPartState(kSbStartArrow, 2);
        }
    } else if (EndArrowRect.Contains(p)) {
        if (EndArrowState != 2) {
            SetPartState(kSbEndArrow, 2);
            LastScrollCode = 1;
        }
    } else if (ThumbRect.Contains(p)) {
        LastScrollCode = 5;
        if (ThumbState != 2) {
            // Keeps the gap between the position under the pointer and the real one, so the slider
            // does not jump when grabbed. If the point means 43 and Position is 40, the offset is
            // 3, and a later point meaning 53 sets 50.
            GrabOffset = PositionFromPoint(Vertical() ? y : x) - ScrollBarControl->Position();
            SetPartState(kSbSlider, 2);
        }
    } else if (StartTrackRect.Contains(p)) {
        LastScrollCode = 2;
        if (StartTrackState != 2) {
            SetPartState(kSbStartTrack, 2);
            // SetPartState has just set the opposite half to 1; it gets the control's actual hot
            // state instead.
            EndTrackState = HotTestState();
        }
    } else {
        LastScrollCode = 3;
        if (EndTrackState != 2) {
            SetPartState(kSbEndTrack, 2);
            StartTrackState = HotTestState();
        }
    }
    RepaintControl();
}

void TxSBWnd::MouseUp(int x, int y) {
    if (!ControlEnabled()) return;
    CalcRects();
    const TPoint p{x, y};
    // A held slider is let go wherever the pointer is, so this test comes before those for the
    // other parts.
    if (ThumbRect.Contains(p) || ThumbState == 2) {
        LastScrollCode = 4;
        StartTrackState = EndTrackState = HotTestState();
        if (ThumbState == 2) ThumbState = ThumbRect.Contains(p) ? 1 : 0;
    } else if (StartArrowState == 2 && StartArrowRect.Contains(p)) {
        StartArrowState = 1;
    } else if (EndArrowState == 2 && EndArrowRect.Contains(p)) {
        EndArrowState = 1;
    } else if (StartTrackState == 2) {
        StartTrackState = HotTestState();
    } else if (EndTrackState == 2) {
        EndTrackState = HotTestState();
    }
    RepaintControl();
    // Replaces code 5, so DrawPos follows SBM_SETSCROLLINFO again after a drag.
    LastScrollCode = 8;
}

// Takes a screen point because WM_NCHITTEST carries one; the WM_MOUSEMOVE branch converts its
// client point first. A held slider drags even with the pointer outside it, otherwise the parts
// just take their hot look.
void TxSBWnd::MouseMove(TPoint screenPoint) {
    if (!ControlEnabled()) return;
    const TPoint p = ScrollBarControl->ScreenToClient(screenPoint);
    CalcRects();
    if (ThumbRect.Contains(p) || ThumbState == 2) {
        if (ThumbState == 2) {
            const int position = PositionFromPoint(Vertical() ? p.Y : p.X) - GrabOffset;
            // Setting the position only on a change spares the control a needless update for
            // pointer moves that round to the same place.
            if (position != ScrollBarControl->Position()) ScrollBarControl->SetPosition(position);
        } else {
            SetPartState(kSbSlider, 1);
        }
    } else if (StartArrowRect.Contains(p) && StartArrowState != 2) {
        SetPartState(kSbStartArrow, 1);
    } else if (EndArrowRect.Contains(p) && EndArrowState != 2) {
        SetPartState(kSbEndArrow, 1);
    } else {
        ThumbState = StartArrowState = EndArrowState = 0;
    }
    RepaintControl();
}

void TxSBWnd::RepaintControl() { ScrollBarControl->Repaint(); }

// The sends below pass through this wrapper and move RedrawLock themselves.
void TxSBWnd::SetRedrawUntil(int lock) {
    while (RedrawLock > lock) platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 1, 0);
    while (RedrawLock < lock) platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 0, 0);
}

// The off and on messages come back through WndProc, so RedrawLock ends where it began.
void TxSBWnd::CallPrevWithoutRedraw(TMessage& message) {
    platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 0, 0);
    CallPrev(message);
    platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 1, 0);
}

// With RedrawLock at 2, the first send makes it 3, SetRedrawUntil(0) brings it to 0 for the
// immediate repaint, and the last call returns it to 2. Without that last step the owner's own
// redraw lock would be lost.
void TxSBWnd::RedrawNewRange(TMessage& message) {
    const int saved = RedrawLock;
    platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 0, 0);
    CallPrev(message);
    SetRedrawUntil(0);
    platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW | platform::RDW_FRAME);
    SetRedrawUntil(saved);
}

void TxSBWnd::WndProc(TMessage& message) {
    // Read once at the start: a control being destroyed gets neither the skin commands nor the
    // common handling, but its messages still reach the previous procedure.
    const bool destroying = ScrollBarControl->IsDestroying();
    if (message.Msg == SkinCommandMsg && !destroying) {
        const bool own = reinterpret_cast<TSkinManager*>(message.LParam) == SkinManager;
        switch (SkinCommandOf(message.WParam)) {
            case ScNewSkin:
            case ScRemoveSkin:
            case ScRefresh:
                // A command naming another manager is not consumed here and goes on to the general
                // handling at the end.
                if (!own) break;
                HandleCommonMessage(message, SkinData);
                if (SkinCommandOf(message.WParam) == ScRefresh) SkinData->BgDirty = true;
                return;
            case ScParentUpdated:
                SkinData->DeferPaint = false;
                RepaintControl();
                return;
            case ScIsSkinned: message.Result = 1; return;
            // Breaks rather than returns, so the common handling still sees the command after the
            // repaint.
            case ScRedrawNow: RepaintControl(); break;
            default: break;
        }
    }
    switch (message.Msg) {
        case platform::WM_PAINT: PaintScrollBarControl(message); return;
        case platform::WM_NCHITTEST:
            // Hover is tracked here; while the slider is dragged the mouse is captured and
            // WM_MOUSEMOVE takes over.
            MouseMove(TPoint{platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam)});
            break;
        case platform::WM_NCPAINT: return;
        case platform::WM_LBUTTONDOWN:
            MouseDown(platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam));
            if (ThumbState == 2) {
                // The wrapper drags the slider itself, by its own geometry.
                platform::SetCapture(WindowHandle);
                return;
            }
            // The control scrolls without drawing itself: only the skinned bar is seen.
            SetRedrawUntil(0);
            // The lock was brought to 0 first, so the closing WM_SETREDRAW leaves drawing switched
            // on.
            CallPrevWithoutRedraw(message);
            return;
        case platform::WM_MOUSEMOVE:
            if (ThumbState == 2 && platform::GetCapture() == WindowHandle) {
                MouseMove(ScrollBarControl->ClientToScreen(
                    TPoint{platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam)}));
                return;
            }
            break;
        case platform::WM_LBUTTONUP: {
            // Must be read before MouseUp, which takes the slider out of its pressed state.
            const bool dragged = ThumbState == 2;
            MouseUp(platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam));
            // Releasing sends WM_CAPTURECHANGED, which calls MouseUp a second time; the drag must
            // already be over by then.
            if (dragged && platform::GetCapture() == WindowHandle) platform::ReleaseCapture();
            break;
        }
        case platform::WM_LBUTTONDBLCLK: {
            CallPrevWithoutRedraw(message);
            // The control acts on the double click first, then a press and a release are played at
            // the cursor's present place, so a slider pressed here does not stay held.
            const TPoint p = CursorInControl();
            MouseDown(p.X, p.Y);
            MouseUp(p.X, p.Y);
            return;
        }
        case platform::WM_CAPTURECHANGED: {
            // Capture can also be taken by another window; ending the press here keeps the slider
            // from following the pointer afterwards.
            const TPoint p = CursorInControl();
            MouseUp(p.X, p.Y);
            break;
        }
        case platform::WM_PRINTCLIENT:
            if (DefaultSkinManager && DefaultSkinManager->SkinData().IsActive) {
                // WParam holds the DC to print into, and the paint handler draws to a DC passed
                // that way instead of calling BeginPaint.
                platform::SendMessage(WindowHandle, platform::WM_PAINT, message.WParam, message.LParam);
                return;
            }
            break;
        case CM_ENABLEDCHANGED:
            // The control must take its new state first, because the repaint reads Enabled from
            // it.
            CallPrev(message);
            SkinData->InvalidateOwner(false);
            return;
        case CM_MOUSEENTER:
            StartTrackState = EndTrackState = 1;
            RepaintControl();
            break;
        case CM_MOUSELEAVE:
            StartArrowState = EndArrowState = 0;
            // During a drag the slider and tracks keep their look until the button is released.
            if (ThumbState != 2) ThumbState = StartTrackState = EndTrackState = 0;
            RepaintControl();
            break;
        case platform::SBM_SETSCROLLINFO: {
            const auto* info = reinterpret_cast<const platform::SCROLLINFO*>(message.LParam);
            if (info) {
                if (info->fMask & platform::SIF_PAGE) ScrollMirror.nPage = info->nPage;
                if (info->fMask & platform::SIF_POS) ScrollMirror.nPos = info->nPos;
                if ((info->fMask & platform::SIF_RANGE) &&
                    (info->nMin != ScrollMirror.nMin || info->nMax != ScrollMirror.nMax)) {
                    // A reversed range collapses to 0 to 0: a minimum of 10 with a maximum of 5
                    // stores two zeros.
                    ScrollMirror.nMin = info->nMax < info->nMin ? 0 : info->nMin;
                    ScrollMirror.nMax = info->nMax < info->nMin ? 0 : info->nMax;
                }
                platform::NormalizeScrollInfo(ScrollMirror);
                // While the slider is held its drawn place is not moved from here.
                if (LastScrollCode != 5) DrawPos = ScrollMirror.nPos;
            }
            RedrawNewRange(message);
            return;
        }
        case CM_CHANGED: RedrawNewRange(message); return;
        // Counts, then passes the message on, so nested locks can be undone and restored by
        // SetRedrawUntil.
        case platform::WM_SETREDRAW: RedrawLock += message.WParam ? -1 : 1; break;
        default: break;
    }
    if (!destroying && HandleCommonMessage(message, SkinData)) return;
    CallPrev(message);
}
