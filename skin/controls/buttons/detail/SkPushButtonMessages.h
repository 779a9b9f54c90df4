/*
 * Passes the button's messages through stages, each of which can end the journey by returning
 * true. Skin commands come first, whether or not a skin is ready; an unskinned button then leaves
 * the rest to the base class. A skinned one tries its own handling, then the common one, then the
 * base, and AfterInherited reacts to changes the base has just made. Most handlers only set
 * regionDirty_, BgDirty or DeferPaint, or stop a fade, and leave the picture to the next paint.
 */
#pragma once
// The shared button's window procedure; compiled once, in SkPushButton.cpp.

#include "skin/controls/buttons/SkPushButton.h"

#include "skin/controls/buttons/NoRedraw.h"

#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/window/Input.h"

template <class Base>
void TSkPushButton<Base>::WndProc(TMessage& m) {
    if (SkinCommandStage(m)) return;
    TSkCtrlSkinData& data = *SkinData();
    if (!SkinnedAndReady(data)) {
        // The hover flag is kept up without a skin too, so it is right when a skin becomes ready
        // under the mouse.
        if ((m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) && this->Enabled() && !Designing(*this))
            data.MouseInside = m.Msg == CM_MOUSEENTER;
        Base::WndProc(m);
        return;
    }
    if (OwnSkinnedMessage(m) || SkinnedStage(m)) return;
    if (HandleCommonMessage(m, &data)) return;
    Base::WndProc(m);
    // The base may have handled a message of the destruction itself, after which nothing must
    // repaint.
    if (!this->ComponentState().Contains(TComponentStateItem::csDestroying)) AfterInherited(m);
}

// Returns true when the message is finished with. False lets it go on, in some cases after work
// done here.
template <class Base>
bool TSkPushButton<Base>::SkinCommandStage(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    // Losing the focus during destruction is swallowed, so no handler paints a button that is
    // going away.
    if (m.Msg == platform::WM_KILLFOCUS && this->ComponentState().Contains(TComponentStateItem::csDestroying))
        return true;
    const std::uint16_t command = SkinCommandIn(m);
    // The fade stops and the old region goes before HandleCommonMessage changes the skin data they
    // were made from. The emptied key then differs from any real PictureKey(), so the next paint
    // rebuilds.
    if (IsOwnManagerCommand(m, data)) {
        StopFade();
        // A removed or refreshed skin takes its corners off the window.
        if (command != ScNewSkin) DropWindowRegion();
        HandleCommonMessage(m, &data);
        regionDirty_ = true;
        builtKey_.clear();
        if (command != ScNewSkin && this->HandleAllocated() && !PaintingHeld()) this->Repaint();
        return true;
    }
    if (AnswerCommonSkinQuery(m)) return true;
    switch (command) {
        case ScNewSkin: StopFade(); return false;
        case ScStopFading: StopFade(); return true;
        case ScRebuildFrame: RebuildCache(); return false;
        // A fade step shows its own frame: a region made for it is not given.
        case ScShowFadeFrame: DropPendingRegion(); return false;
        default: return false;
    }
}

// Handles messages for a button with a ready skin. True keeps them from both the common handling
// and the base class.
template <class Base>
bool TSkPushButton<Base>::SkinnedStage(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    const bool designing = Designing(*this);
    const bool destroying = this->ComponentState().Contains(TComponentStateItem::csDestroying);
    const bool shown = this->Visible() || designing;
    switch (m.Msg) {
        case SkinCommandMsg:
            // A paint put off because the parent was not ready is made up for once the parent
            // reports its update.
            if (SkinCommandIn(m) == ScParentUpdated && data.CalcDeferPaint()) {
                data.DeferPaint = false;
                this->Repaint();
                return true;
            }
            if (SkinCommandIn(m) == ScUrgentPaint) {
                if (data.UrgentPaint) RebuildCache();
                HandleCommonMessage(m, &data);
                return true;
            }
            return false;
        case platform::WM_SETFOCUS:
        case CM_ENTER:
            if (designing || !this->Visible()) return false;
            if (this->Enabled() && !destroying) {
                {
                    // The base handles the focus with redrawing held, so its own look never
                    // flashes up. The inner braces end the hold before the skinned picture is
                    // shown.
                    const TNoRedraw quiet(this->Handle());
                    Base::WndProc(m);
                }
                if (activeFade_) activeFade_->FadeStep();
                else Changed();
            } else {
                Base::WndProc(m);
            }
            return true;
        case platform::WM_KILLFOCUS:
        case CM_EXIT:
            if (designing || !this->Visible()) return false;
            if (this->Enabled() && !destroying) {
                // The fade's frames show the focused look, so it ends before the focus goes.
                StopFade();
                {
                    const TNoRedraw quiet(this->Handle());
                    Base::WndProc(m);
                }
                data.HasFocus = false;
                regionDirty_ = true;
                Changed();
                data.RefreshGlow(true, this->Handle());
            } else {
                Base::WndProc(m);
            }
            return true;
        case platform::WM_PAINT:
            if (!shown) return false;
            if (this->Parent()) PaintWindowFromCache(reinterpret_cast<platform::HDC>(m.WParam));
            // At design time the message also goes on to the base.
            return !designing;
        case platform::WM_ERASEBKGND:
            if (!shown) return false;
            // The cache stands in for the erased background only while it is current and no fade
            // is showing. The message counts as handled either way, so no plain brush flickers
            // under the picture.
            if (m.WParam && data.CacheBitmap && !data.BgDirty && !activeFade_)
                platform::BitBlt(reinterpret_cast<platform::HDC>(m.WParam), 0, 0, this->Width(), this->Height(),
                                 data.CacheBitmap->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
            m.Result = 0;
            return true;
        case platform::WM_WINDOWPOSCHANGING: regionDirty_ = true; return false;
        case platform::WM_WINDOWPOSCHANGED:
        case platform::WM_SIZE:
            regionDirty_ = true;
            data.BgDirty = true;
            return false;
        case platform::WM_PRINT:
            // Printing needs a complete picture now, so a put-off paint is cancelled and a rebuild
            // forced.
            regionDirty_ = true;
            data.DeferPaint = false;
            data.BgDirty = true;
            PaintWindowFromCache(reinterpret_cast<platform::HDC>(m.WParam));
            return true;
        // The base never sees this message while a skin is ready; Changed() alone brings the new
        // text out.
        case CM_TEXTCHANGED:
            if (!destroying) Changed();
            return true;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE: {
            const bool enter = m.Msg == CM_MOUSEENTER;
            // Children's entering and leaving reach the button too; only its own counts.
            const bool own = m.LParam == 0 || m.LParam == reinterpret_cast<platform::LPARAM>(this);
            // Comparing with MouseInside drops repeated messages, so a second enter does not start
            // the fade again.
            if (own && this->Enabled() && !designing && data.MouseInside != enter) {
                Base::WndProc(m);
                // Set before FadeTo, which therefore already finds the new hover state.
                data.MouseInside = enter;
                data.BgDirty = false;
                FadeTo(false, enter ? TxAnimatEvent::aeMouseEnter : TxAnimatEvent::aeMouseLeave);
                return true;
            }
            return false;
        }
        case CM_UIACTIVATE: data.DeferPaint = false; return false;
        case CM_DIALOGCHAR:
            if (this->Enabled() && this->Focused() && m.WParam == ' ') PushedBySpace();
            return false;
        default: return false;
    }
}

// Sees only messages that no earlier stage finished. The base has already taken in the new font,
// visibility or enabled state, so a picture made here shows it.
template <class Base>
void TSkPushButton<Base>::AfterInherited(const TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    const bool shown = this->Visible() || Designing(*this);
    switch (m.Msg) {
        case platform::WM_SETFONT:
            if (!shown) return;
            data.DeferPaint = false;
            Changed();
            return;
        case CM_VISIBLECHANGED:
            data.BgDirty = true;
            data.DeferPaint = false;
            if (shown) this->Repaint();
            return;
        case CM_CANCELMODE: data.RefreshGlow(true, this->Handle()); return;
        case CM_ENABLEDCHANGED:
            if (!shown) return;
            // A fade still running would go on showing frames of the enabled button.
            if (!this->Enabled()) StopFade();
            data.DeferPaint = false;
            Changed();
            return;
        case platform::WM_KEYDOWN:
            if (m.WParam == platform::VK_SPACE) PushedBySpace();
            return;
        case platform::WM_KEYUP:
            // The pushed look of the space bar ends with the key.
            if (m.WParam == platform::VK_SPACE) {
                regionDirty_ = true;
                data.BgDirty = true;
                this->Repaint();
            }
            return;
        default: return;
    }
}

// The space bar pushes the focused button: the pushed look shows at once,
// without a fade, and the hover glow goes.
template <class Base>
void TSkPushButton<Base>::PushedBySpace() {
    TSkCtrlSkinData& data = *SkinData();
    StopFade();
    regionDirty_ = true;
    data.BgDirty = true;
    data.RefreshGlow(true, this->Handle());
    this->Repaint();
}
