/*
 * Passes the button's window messages through stages, each returning true when the message is
 * done. SkinCommandStage comes first and works with or without a skin; SkinnedStage then takes
 * focus, painting, sizing and mouse messages while the button is skinned and ready. What remains
 * goes to TButton, and AfterInherited repaints for changes TButton has taken in by then. The
 * stages share the skin data's BgDirty, which marks the cached picture as stale, and DeferPaint,
 * which holds painting back.
 */
#include "skin/controls/buttons/SkButton.h"

#include "skin/controls/buttons/NoRedraw.h"

#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"

#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"

void TSkButton::WndProc(TMessage& m) {
    // Must come before the test for a skin, since the command that brings a new skin can arrive
    // while none is active.
    if (SkinCommandStage(m)) return;
    TSkCtrlSkinData& data = *SkinData();
    if (!SkinnedAndReady(data)) {
        // Kept up to date without a skin as well, so a skin switched on under the mouse finds the
        // right value.
        if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) data.MouseInside = m.Msg == CM_MOUSEENTER;
        TButton::WndProc(m);
        return;
    }
    if (SkinnedStage(m)) return;
    if (HandleCommonMessage(m, &data)) return;
    TButton::WndProc(m);
    // A button being destroyed has nothing left to repaint.
    if (!ComponentState().Contains(TComponentStateItem::csDestroying)) AfterInherited(m);
}

bool TSkButton::SkinCommandStage(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    // Swallowed during destruction, so neither the skinned focus handling nor TButton's runs on a
    // half dismantled button.
    if (m.Msg == platform::WM_KILLFOCUS && ComponentState().Contains(TComponentStateItem::csDestroying)) return true;
    if (IsOwnManagerCommand(m, data)) {
        StopFade();
        HandleCommonMessage(m, &data);
        // The looks run from 0 to 3, so -1 matches none and the old picture cannot pass for the
        // present one.
        cachedLook_ = -1;
        if (SkinCommandIn(m) != ScNewSkin && HandleAllocated() && !PaintingHeld()) Repaint();
        return true;
    }
    if (AnswerCommonSkinQuery(m)) return true;
    switch (SkinCommandIn(m)) {
        case ScStopFading: StopFade(); return true;
        // Returns false, so the message still goes on to the later stages after the rebuild.
        case ScRebuildFrame: RebuildCache(); return false;
        default: return false;
    }
}

bool TSkButton::SkinnedStage(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    const bool designing = ComponentState().Contains(TComponentStateItem::csDesigning);
    const bool destroying = ComponentState().Contains(TComponentStateItem::csDestroying);
    switch (m.Msg) {
        case SkinCommandMsg:
            if (SkinCommandIn(m) == ScParentUpdated && data.CalcDeferPaint()) {
                // Cleared before Repaint, so that the paint it asks for no longer finds itself put
                // off.
                data.DeferPaint = false;
                Repaint();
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
            if (designing || !Visible()) return false;
            if (Enabled() && !destroying) {
                {
                    // A native button paints its plain face directly when the focus changes.
                    // Redrawing is held back for the length of this block, and the skinned picture
                    // follows after it.
                    const TNoRedraw quiet(Handle());
                    TButton::WndProc(m);
                }
                // A running fade brings its own next picture; only without one is a repaint asked
                // for.
                if (activeFade_) activeFade_->FadeStep();
                else Changed();
            } else {
                TButton::WndProc(m);
            }
            return true;
        case platform::WM_KILLFOCUS:
        case CM_EXIT:
            if (designing || !Visible()) return false;
            if (Enabled() && !destroying) {
                StopFade();
                {
                    const TNoRedraw quiet(Handle());
                    TButton::WndProc(m);
                }
                // Set before Changed, so the picture is not rebuilt with the focus still recorded.
                data.HasFocus = false;
                Changed();
                data.RefreshGlow(true, Handle());
            } else {
                TButton::WndProc(m);
            }
            return true;
        case platform::WM_PAINT:
            if (!Visible() && !designing) return false;
            if (Parent()) PaintWindowFromCache(reinterpret_cast<platform::HDC>(m.WParam));
            // While designing, the message goes on to TButton after the skinned picture is
            // painted.
            return !designing;
        case platform::WM_ERASEBKGND:
            if (!Visible() && !designing) return false;
            // The cache is copied only when it is current and no fade is running. Otherwise
            // nothing is erased and WM_PAINT draws the whole picture, which avoids a flash of
            // plain background.
            if (m.WParam && data.CacheBitmap && !data.BgDirty && !activeFade_)
                platform::BitBlt(reinterpret_cast<platform::HDC>(m.WParam), 0, 0, Width(), Height(),
                                 data.CacheBitmap->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
            m.Result = 0;
            return true;
        case platform::WM_WINDOWPOSCHANGED:
        // The cached picture no longer fits the new size. Returning false lets TButton process the
        // change too.
        case platform::WM_SIZE: data.BgDirty = true; return false;
        case platform::WM_PRINT:
            // A print request wants the picture at once in the device context it brings, so a
            // paint put off is not waited for and the cache counts as stale.
            data.DeferPaint = false;
            data.BgDirty = true;
            PaintWindowFromCache(reinterpret_cast<platform::HDC>(m.WParam));
            return true;
        case CM_TEXTCHANGED:
            if (!destroying) Changed();
            return true;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE: {
            const bool enter = m.Msg == CM_MOUSEENTER;
            // Children's entering and leaving reach the button too; only its own counts.
            const bool own = m.LParam == 0 || m.LParam == reinterpret_cast<platform::LPARAM>(this);
            // The last test drops repeats: a second CM_MOUSEENTER with MouseInside already true
            // starts no second fade and goes on to the later stages.
            if (own && Enabled() && !designing && data.MouseInside != enter) {
                TButton::WndProc(m);
                data.MouseInside = enter;
                data.BgDirty = false;
                FadeTo(false, enter ? TxAnimatEvent::aeMouseEnter : TxAnimatEvent::aeMouseLeave);
                return true;
            }
            return false;
        }
        case CM_UIACTIVATE: data.DeferPaint = false; return false;
        default: return false;
    }
}

void TSkButton::AfterInherited(const TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    const bool shown = Visible() || ComponentState().Contains(TComponentStateItem::csDesigning);
    switch (m.Msg) {
        case platform::WM_SETFONT:
            if (!shown) return;
            data.DeferPaint = false;
            Changed();
            return;
        case CM_VISIBLECHANGED:
            // Marked stale even when the button is being hidden, so the next showing does not
            // start from an old picture.
            data.BgDirty = true;
            data.DeferPaint = false;
            if (shown) Repaint();
            return;
        case CM_ENABLEDCHANGED:
            if (!shown) return;
            // A fade begun while the button was enabled must not go on painting over the disabled
            // look.
            if (!Enabled()) StopFade();
            data.DeferPaint = false;
            Changed();
            return;
        case platform::WM_KEYUP:
        case platform::WM_KEYDOWN:
            // The pushed look of the space bar starts and ends with the key.
            if (m.WParam == platform::VK_SPACE) {
                data.BgDirty = true;
                Repaint();
            }
            return;
        default: return;
    }
}
