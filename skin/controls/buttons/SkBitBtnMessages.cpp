#include "skin/controls/buttons/SkBitBtn.h"

#include "skin/controls/buttons/NoRedraw.h"

#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/manager/SkinCommands.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"
#include "platform/window/Input.h"

void TSkBitBtn::WndProc(TMessage& m) {
    if (SkinCommandStage(m)) return;
    TSkCtrlSkinData& data = *SkinData();
    if (!SkinnedAndReady(data)) {
        if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) {
            const bool enter = m.Msg == CM_MOUSEENTER;
            if (Enabled() && !ComponentState().Contains(TComponentStateItem::csDesigning)) {
                data.MouseInside = enter;
                FireEvent(enter ? OnMouseEnter : OnMouseLeave, this);
            }
        }
        TBitBtn::WndProc(m);
        return;
    }
    if (SkinnedStage(m)) return;
    if (HandleCommonMessage(m, &data)) return;
    TBitBtn::WndProc(m);
    if (!ComponentState().Contains(TComponentStateItem::csDestroying)) AfterInherited(m);
}

bool TSkBitBtn::SkinCommandStage(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    if (m.Msg == platform::WM_KILLFOCUS && ComponentState().Contains(TComponentStateItem::csDestroying)) return true;
    if (SkinCommandIn(m) == ScNewSkin) StopFade();
    if (IsOwnManagerCommand(m, data)) {
        StopFade();
        HandleCommonMessage(m, &data);
        if (SkinCommandIn(m) != ScNewSkin && HandleAllocated() && !PaintingHeld()) Repaint();
        return true;
    }
    if (AnswerCommonSkinQuery(m)) return true;
    switch (SkinCommandIn(m)) {
        case ScStopFading: StopFade(); return true;
        case ScRebuildFrame: RebuildCache(); return false;
        default: return false;
    }
}

bool TSkBitBtn::SkinnedStage(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    const bool designing = ComponentState().Contains(TComponentStateItem::csDesigning);
    const bool destroying = ComponentState().Contains(TComponentStateItem::csDestroying);
    switch (m.Msg) {
        case SkinCommandMsg:
            if (SkinCommandIn(m) == ScParentUpdated && data.CalcDeferPaint()) {
                data.DeferPaint = false;
                Repaint();
                return true;
            }
            return false;
        case platform::WM_SETFOCUS:
        case CM_ENTER:
        case platform::WM_KILLFOCUS:
        case CM_EXIT: {
            if (designing || !Visible()) return false;
            const bool leaving = m.Msg == platform::WM_KILLFOCUS || m.Msg == CM_EXIT;
            if (!Enabled() || destroying) {
                TBitBtn::WndProc(m);
                return true;
            }
            if (leaving) StopFade();
            {
                const TNoRedraw quiet(Handle());
                TBitBtn::WndProc(m);
            }
            if (leaving) data.HasFocus = false;
            data.BgDirty = true;
            Changed();
            return true;
        }
        case platform::WM_PAINT:
            if (!Visible() && !designing) return false;
            if (Parent()) PaintWindowFromCache(reinterpret_cast<platform::HDC>(m.WParam));
            return !designing;
        case platform::WM_ERASEBKGND:
            if (!Visible() && !designing) return false;
            m.Result = 0;
            return true;
        case platform::WM_SIZE: data.BgDirty = true; return false;
        case platform::WM_PRINT:
            data.DeferPaint = false;
            data.BgDirty = true;
            PaintWindowFromCache(reinterpret_cast<platform::HDC>(m.WParam));
            return true;
        case platform::WM_SETTEXT:
            if (!Visible()) return false;
            StopFade();
            {
                const TNoRedraw quiet(Handle());
                TBitBtn::WndProc(m);
            }
            data.BgDirty = true;
            Changed();
            return true;
        case platform::WM_UPDATEUISTATE:
            if (!Visible() && !designing) return false;
            m.Result = 0;
            return true;
        case CM_TEXTCHANGED:
            if (destroying) return false;
            data.BgDirty = true;
            Changed();
            return true;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE: {
            const bool enter = m.Msg == CM_MOUSEENTER;
            const bool own = m.LParam == 0 || m.LParam == reinterpret_cast<platform::LPARAM>(this);
            if (own && Enabled() && !designing && data.MouseInside != enter) {
                TBitBtn::WndProc(m);
                data.MouseInside = enter;
                data.BgDirty = false;
                FireEvent(enter ? OnMouseEnter : OnMouseLeave, this);
                FadeTo(false, enter ? TxAnimatEvent::aeMouseEnter : TxAnimatEvent::aeMouseLeave);
                return true;
            }
            return false;
        }
        default: return false;
    }
}

void TSkBitBtn::AfterInherited(const TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    const bool shown = Visible() || ComponentState().Contains(TComponentStateItem::csDesigning);
    switch (m.Msg) {
        case platform::WM_SETFONT:
        case CM_ENABLEDCHANGED:
            if (!shown) return;
            if (!Enabled()) StopFade();
            data.DeferPaint = false;
            data.BgDirty = true;
            Changed();
            return;
        case CM_VISIBLECHANGED:
            data.BgDirty = true;
            data.DeferPaint = false;
            if (shown) Repaint();
            return;
        case platform::WM_KEYUP:
        case platform::WM_KEYDOWN:
            if (m.WParam == platform::VK_SPACE) {
                data.BgDirty = true;
                Repaint();
            }
            return;
        default: return;
    }
}
