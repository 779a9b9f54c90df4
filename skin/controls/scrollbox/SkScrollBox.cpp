/*
 * Handles the messages of a skinned scroll box. WndProc sends each message through
 * SkinCommandStage, which also works without a skin, then through SkinnedStage once the box is
 * ready and skinned, and then through the common and inherited handling, with AfterInherited
 * keeping the skinned bars in step. BeforeScroll and AfterScroll frame one scroll and share
 * TrackStartPos, so they must come as a pair. The flags in SkinData, above all DeferPaint and
 * BgDirty, carry the painting state between messages. DoMouseWheel can offer a turn to the form's
 * active control before scrolling the box itself.
 */
#include "skin/controls/scrollbox/SkScrollBox.h"

#include "skin/controls/common/WrapperRetirement.h"

#include "skin/forms/scrollbars/ScrollWnd.h"

#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Form.h"

#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/ScrollBars.h"

#include <cstdint>

namespace {


// One notch of the wheel, as Windows reports it.
constexpr int kWheelDelta = 120;
// Without RDW_UPDATENOW the repaint is only queued and comes with the next paint message.
constexpr platform::UINT kRedrawFrameAndChildren =
    platform::RDW_FRAME | platform::RDW_ALLCHILDREN | platform::RDW_ERASE | platform::RDW_INVALIDATE;

// A wheel turn is being handed to the form's active control (GUI thread only).
bool scrollBoxWheelPassing = false;

// Turns the shift state back into the key word that WM_MOUSEWHEEL carries in its low half; only
// Shift, Ctrl and the left button are passed on.
platform::WPARAM WheelKeys(TShiftState shift) {
    platform::WPARAM keys = 0;
    if (shift.Contains(TShiftStateItem::ssShift)) keys |= platform::MK_SHIFT;
    if (shift.Contains(TShiftStateItem::ssCtrl)) keys |= platform::MK_CONTROL;
    if (shift.Contains(TShiftStateItem::ssLeft)) keys |= platform::MK_LBUTTON;
    return keys;
}

}  // namespace

// Built once, on the first call, on top of the base class's info. The last argument of BorderStyle
// and AutoMouseWheel is the property's default and must match the value a new box starts with.
const TClassInfo& TSkScrollBox::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkScrollBox>("TSkScrollBox", TScrollBox::StaticClass())
            .Object("SkinData", &TSkCommonData::StaticClass, &TSkScrollBox::SkinData, nullptr)
            .Enumeration("BorderStyle", ControlBorderStyleInfo(), &TSkScrollBox::BorderStyle,
                         &TSkScrollBox::SetBorderStyle, static_cast<std::int64_t>(TBorderStyle::bsSingle))
            .Boolean("AutoMouseWheel", &TSkScrollBox::AutoMouseWheel, &TSkScrollBox::SetAutoMouseWheel, false)
            .Object("Canvas", &TCanvas::StaticClass, &TSkScrollBox::Canvas, nullptr)
            .Event("OnPaint", &TSkScrollBox::OnPaint, &TSkScrollBox::OnPaint)
            .Event("OnBeforeScroll", &TSkScrollBox::OnBeforeScroll, &TSkScrollBox::OnBeforeScroll)
            .Event("OnAfterScroll", &TSkScrollBox::OnAfterScroll, &TSkScrollBox::OnAfterScroll)
            .Event("OnMouseEnter", &TSkScrollBox::OnMouseEnter, &TSkScrollBox::OnMouseEnter)
            .Event("OnMouseLeave", &TSkScrollBox::OnMouseLeave, &TSkScrollBox::OnMouseLeave)
            .Build();
    return info;
}

TSkScrollBox::TSkScrollBox(TComponent* owner)
    : TScrollBox(owner), parts_(*this, Kind, false, true), canvas_(std::make_unique<TControlCanvas>(*this)) {
    ControlStyle.Include(TControlStyleItem::csAcceptsControls);
    SkinData()->AfterOwnerLoaded();
}

// Members go in reverse order of declaration, so the wrapper would otherwise outlive parts_ and
// its skin data. Resetting it here ends it while both are still whole.
TSkScrollBox::~TSkScrollBox() { ScrollWrapper.reset(); }

void TSkScrollBox::Loaded() {
    TScrollBox::Loaded();
    SkinData()->AfterOwnerLoaded();
}

// A null parent means the box is being taken out, and then there is nothing to set up.
void TSkScrollBox::SetParent(TWinControl* parent) {
    TScrollBox::SetParent(parent);
    if (parent) SkinData()->AfterOwnerLoaded();
}

// The box has no inner border width of its own: only the single border takes room.
int TSkScrollBox::FrameSize() const { return BorderStyle() == TBorderStyle::bsSingle ? SingleBorderWidth(*this) : 0; }

// True when the look does not depend on the parent. Scrolling and painting both choose by it
// between moving or filling directly and going through the cache.
bool TSkScrollBox::PlainLook() const { return !SkinData()->NeedsParentState(); }

// The high word of LParam holds the scroll message that caused the command; anything but
// WM_HSCROLL counts as vertical.
TControlScrollBar* TSkScrollBox::BarOf(const TMessage& message) {
    const auto msg = static_cast<platform::UINT>((message.LParam >> 16) & 0xFFFF);
    return msg == platform::WM_HSCROLL ? HorzScrollBar() : VertScrollBar();
}

void TSkScrollBox::BeforeScroll(const TMessage& message) {
    FireEvent(OnBeforeScroll, this);
    TControlScrollBar* bar = BarOf(message);
    // Read after the event, so a position changed by the handler is not counted as part of this
    // scroll.
    TrackStartPos = bar->Position();
    // Holds back drawing while the thumb is tracked, so that no half-moved picture shows.
    // AfterScroll turns it on again under the same two conditions.
    if (!PlainLook() && bar->Tracking) platform::SendMessage(Handle(), platform::WM_SETREDRAW, 0, 0);
}

void TSkScrollBox::AfterScroll(const TMessage& message) {
    TControlScrollBar* bar = BarOf(message);
    const bool horizontal = bar == HorzScrollBar();
    if (!PlainLook()) {
        if (!bar->Tracking) {
            platform::RedrawWindow(Handle(), nullptr, nullptr,
                                   platform::RDW_UPDATENOW | platform::RDW_ERASE | platform::RDW_INVALIDATE);
        } else {
            platform::SendMessage(Handle(), platform::WM_SETREDRAW, 1, 0);
            // The children must hear that their background moved before the redraw below, or they
            // would paint with the old one.
            TMessage changed{SkinCommandMsg, MakeSkinWParam(ScBackgroundChanged), 0, 0};
            BroadcastToChildren(this, changed);
            platform::RedrawWindow(Handle(), nullptr, nullptr,
                                   platform::RDW_UPDATENOW | platform::RDW_ERASE | platform::RDW_INVALIDATE |
                                       platform::RDW_ALLCHILDREN);
        }
        TrackStartPos -= bar->Position();
    } else if (bar->Tracking) {
        // Positive when scrolled towards the start. From 40 to 60 d is -20, and a box 200 high
        // redraws the strip from 180 to 200; from 60 to 40 it redraws the top 20.
        const int d = TrackStartPos - bar->Position();
        TrackStartPos = d;
        const int w = Width(), h = Height();
        platform::RECT strip{};
        if (horizontal) strip = d >= 0 ? platform::RECT{0, 0, d, h} : platform::RECT{w + d, 0, w, h};
        else strip = d >= 0 ? platform::RECT{0, 0, w, d} : platform::RECT{0, h + d, w, h};
        platform::RedrawWindow(Handle(), &strip, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_ALLCHILDREN |
                                   platform::RDW_UPDATENOW | platform::RDW_FRAME);
    }
    FireEvent(OnAfterScroll, this);
}

// Returns true when the message is finished. Commands for another manager leave this box alone but
// still go on to the children.
bool TSkScrollBox::SkinCommandStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    const bool own = IsOwnManagerCommand(m, data);
    switch (SkinCommandIn(m)) {
        case ScNewSkin:
            BroadcastToChildren(this, m);
            if (own) HandleCommonMessage(m, &data);
            return true;
        case ScRemoveSkin:
            if (own) {
                // The wrapper has to go before the common handling drops the skin it draws with.
                RetireWrapper(ScrollWrapper);
                HandleCommonMessage(m, &data);
                // A box being destroyed must not create its window anew.
                if (!ComponentState().Contains(TComponentStateItem::csDestroying)) {
                    data.SectionIndex = -1;
                    data.BorderMaskIndex = -1;
                    if (HandleAllocated()) RecreateWnd();
                }
            }
            BroadcastToChildren(this, m);
            return true;
        case ScRefresh:
            if (own) {
                HandleCommonMessage(m, &data);
                if (HandleAllocated()) {
                    data.DeferPaint = data.CalcDeferPaint();
                    platform::UINT flags = platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_FRAME;
                    // Painting at once makes sense only when nothing holds it back; otherwise the
                    // area just stays invalid.
                    if (!PaintingHeld() && !data.DeferPaint) flags |= platform::RDW_UPDATENOW;
                    platform::RedrawWindow(Handle(), nullptr, nullptr, flags);
                    UpdateScrollWnd(data, ScrollWrapper);
                }
            }
            BroadcastToChildren(this, m);
            return true;
        case ScParentUpdated:
            // A deferred box has painted nothing yet, so the parent's news is its signal to paint
            // frame and client now.
            if (data.DeferPaint) {
                data.DeferPaint = false;
                if (HandleAllocated())
                    platform::RedrawWindow(Handle(), nullptr, nullptr, platform::RDW_FRAME | platform::RDW_INVALIDATE);
            } else {
                HandleSkinCommand(m, &data);
            }
            return true;
        case ScRedrawNow:
            if (HandleAllocated()) platform::RedrawWindow(Handle(), nullptr, nullptr, kRedrawFrameAndChildren);
            // False lets the command run on through the later stages, as it does for the two
            // scroll commands below.
            return false;
        case ScBeforeScroll: BeforeScroll(m); return false;
        case ScAfterScroll: AfterScroll(m); return false;
        default: return AnswerCommonSkinQuery(m);
    }
}

void TSkScrollBox::WndProc(TMessage& m) {
    if (SkinCommandStage(m)) return;
    // The form hands over a turn no control took while the pointer is over this box.
    if (m.Msg == CM_MOUSEWHEEL) {
        const TPoint at{platform::GET_X_LPARAM(m.LParam), platform::GET_Y_LPARAM(m.LParam)};
        // The high word is signed: 0xFF88 must be read as -120, a turn towards the user, and not
        // as 65416.
        m.Result = DoMouseWheel(ShiftStateFromMouseKeys(platform::LOWORD(m.WParam)),
                                static_cast<short>(platform::HIWORD(m.WParam)), at)
                       ? 1
                       : 0;
        return;
    }
    // Fired ahead of the skin check, so the events come with or without a skin; the message itself
    // still goes on.
    if (m.Msg == CM_MOUSEENTER) FireEvent(OnMouseEnter, this);
    else if (m.Msg == CM_MOUSELEAVE) FireEvent(OnMouseLeave, this);
    if (!ControlIsReady(this) || !SkinData()->HasSkin()) {
        TScrollBox::WndProc(m);
        return;
    }
    if (SkinnedStage(m)) return;
    HandleCommonMessage(m, SkinData());
    TScrollBox::WndProc(m);
    if (static_cast<std::intptr_t>(m.Result) >= 0) AfterInherited(m);
}

// Returns true when the message is answered. Every skin command ends here, so none reaches the
// inherited procedure of a skinned box.
bool TSkScrollBox::SkinnedStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    if (m.Msg == SkinCommandMsg) {
        switch (SkinCommandIn(m)) {
            case ScIsPaintDeferred: m.Result = !PlainLook() && data.DeferPaint ? 1 : 0; return true;
            case ScGetParentBackground: {
                auto& info = *reinterpret_cast<TSkParentBgInfo*>(m.LParam);
                data.FillParentBgInfo(info, 0, Handle());
                // The cache includes the border while children count from the client corner: with
                // a frame of 2, a child at (0, 0) lies over (2, 2) in the bitmap.
                if (info.Kind == bgBitmap && !info.PaintForMe) {
                    info.OffsetX += FrameSize();
                    info.OffsetY += FrameSize();
                }
                return true;
            }
            default: HandleSkinCommand(m, &data); return true;
        }
    }
    switch (m.Msg) {
        case platform::WM_NCHITTEST:
            m.Result = platform::DefWindowProc(Handle(), m.Msg, m.WParam, m.LParam);
            return true;
        case platform::WM_PAINT: PaintClientMessage(m); return true;
        case platform::WM_NCPAINT:
            // Without a border there is nothing to draw here, and the message takes the ordinary
            // way.
            if (BorderStyle() == TBorderStyle::bsNone || !Visible()) return false;
            PaintNonClient();
            return true;
        case platform::WM_ERASEBKGND: EraseBackground(m); return true;
        case platform::WM_PRINT: Print(m); return true;
        case CM_VISIBLECHANGED:
            data.BgDirty = true;
            data.DeferPaint = false;
            // The cache is made before the inherited call shows the box, and the children are told
            // only afterwards, when there is a background to ask for.
            if (Visible()) RebuildCache();
            TScrollBox::WndProc(m);
            if (Visible()) NotifyChildrenParentUpdated(this);
            return true;
        case CM_ENTER:
        case CM_EXIT: {
            data.BeginSkinUpdate();
            // Ends the update even if a handler called from the inherited procedure throws.
            ScopeExit ended([&data] { data.EndSkinUpdate(false); });
            TScrollBox::WndProc(m);
            return true;
        }
        default: return false;
    }
}

void TSkScrollBox::AfterInherited(const TMessage& m) {
    TSkCommonData& data = *SkinData();
    // The bars are read again only when a wrapper exists, painting is not deferred and the box
    // sets its own ranges.
    auto reread = [this, &data] {
        if (ScrollWrapper && !data.CalcDeferPaint() && AutoScroll()) ScrollWrapper->UpdateScrolls(true);
    };
    switch (m.Msg) {
        case platform::WM_SIZE:
            platform::RedrawWindow(Handle(), nullptr, nullptr,
                                   platform::RDW_FRAME | platform::RDW_ERASE | platform::RDW_INVALIDATE);
            break;
        case platform::WM_WINDOWPOSCHANGING:
        case platform::WM_MOUSEWHEEL:
        case CM_CONTROLLISTCHANGE:
        case CM_CONTROLCHANGE: reread(); break;
        case platform::WM_PARENTNOTIFY: {
            const auto event = static_cast<platform::UINT>(m.WParam & 0xFFFF);
            // The other parent notifications, such as mouse clicks on a child, do not change what
            // the box contains.
            if (event == platform::WM_CREATE || event == platform::WM_DESTROY) reread();
            break;
        }
        case CM_FOCUSCHANGED:
            if (ScrollWrapper) ScrollWrapper->UpdateScrolls(true);
            break;
        case CM_SHOWINGCHANGED: UpdateScrollWnd(data, ScrollWrapper); break;
        default: break;
    }
}

bool TSkScrollBox::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
    if (!autoMouseWheel_) return TScrollBox::DoMouseWheel(shift, delta, mousePos);
    // The active control may pass an unused turn up to its parents and so back to a box. Declining
    // here stops that from going round forever; the flag is shared by all boxes, so nested ones
    // decline as well.
    if (scrollBoxWheelPassing) return false;
    TCustomForm* form = ParentForm();
    if (!form) return true;
    if (TWinControl* active = form->ActiveControl(); active && active != this) {
        scrollBoxWheelPassing = true;
        ScopeExit passed([] { scrollBoxWheelPassing = false; });
        const platform::LRESULT taken = active->Perform(
            platform::WM_MOUSEWHEEL, platform::MAKEWPARAM(static_cast<platform::WORD>(WheelKeys(shift)),
                                                          static_cast<platform::WORD>(delta)),
            platform::MAKELPARAM(static_cast<platform::WORD>(mousePos.X), static_cast<platform::WORD>(mousePos.Y)));
        if (ScrollWrapper) ScrollWrapper->UpdateScrolls(true);
        // A turn the active control used must not scroll the box too.
        if (taken != 0) return true;
    }
    FireEvent(OnBeforeScroll, this);
    // Whole notches only: a delta of -240 with Increment 8 moves from 40 to 40 + 16 = 56. Turning
    // up near the start can go below zero, which the next line holds at 0.
    const int position = VertScrollBar()->Position() - (delta / kWheelDelta) * VertScrollBar()->Increment;
    SendScrollMessage(Handle(), platform::WM_VSCROLL, platform::SB_THUMBPOSITION, std::max(0, position));
    FireEvent(OnAfterScroll, this);
    return true;
}
