/*
 * Routes the panel's window messages in three steps: skin commands first, then the plain panel's
 * handling while no skin is ready, then the skinned handling. Two flags in the skin data carry
 * state between messages: BgDirty says the painted look is out of date, DeferPaint says painting
 * waits for the parent. ScParentUpdated gives a waiting panel its chance to paint and is then
 * passed on to the children, so nested panels are painted from the outside in. A look that needs
 * nothing from the parent is painted while the background is erased, one that does in WM_PAINT.
 */
#include "skin/controls/panels/SkPanel.h"

#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/library/CoreOptions.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/parentbg/ParentCache.h"

#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"

#include "skin/core/glyphs/SmallShapes.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/Painting.h"

namespace {

// RDW_ERASE and RDW_FRAME take effect only together with RDW_INVALIDATE. The erase matters,
// because a plain look is painted in EraseMessage; RDW_UPDATENOW has the painting done before
// RedrawWindow returns.
constexpr platform::UINT kPanelRedrawAll =
    platform::RDW_FRAME | platform::RDW_UPDATENOW | platform::RDW_ERASE | platform::RDW_INVALIDATE;

}  // namespace

void TSkPanel::WndProc(TMessage& m) {
    if (SkinCommandStage(m)) return;
    if (!SkinnedAndReady(*SkinData())) {
        PlainStage(m);
        return;
    }
    SkinnedStage(m);
}

bool TSkPanel::SkinCommandStage(TMessage& m) {
    TSkCommonData& data = *SkinData();
    const bool own = IsOwnManagerCommand(m, data);
    switch (SkinCommandIn(m)) {
        case ScNewSkin:
            ControlStyle.Exclude(TControlStyleItem::csOpaque);
            // The children get the command whether or not it came from the panel's own manager;
            // own guards just the panel's share.
            BroadcastToChildren(this, m);
            if (own) HandleCommonMessage(m, &data);
            return true;
        case ScRemoveSkin:
            ControlStyle.Exclude(TControlStyleItem::csOpaque);
            if (own) {
                HandleCommonMessage(m, &data);
                Invalidate();
            }
            BroadcastToChildren(this, m);
            return true;
        case ScRefresh:
            if (own) {
                HandleCommonMessage(m, &data);
                if (!HandleAllocated() || ComponentState().Contains(TComponentStateItem::csLoading) || !Visible())
                    return true;
                platform::InvalidateRect(Handle(), nullptr, true);
                platform::RedrawWindow(Handle(), nullptr, nullptr, kPanelRedrawAll);
            }
            BroadcastToChildren(this, m);
            return true;
        case ScGetParentBackground: return AnswerBackground(m);
        default: return AnswerCommonSkinQuery(m);
    }
}

// A child asks what lies behind it.
bool TSkPanel::AnswerBackground(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    if (!m.LParam || !data.SkinManager() || !data.HasSkin()) return false;
    auto& info = *reinterpret_cast<TSkParentBgInfo*>(m.LParam);
    data.FillParentBgInfo(info, 0, HandleAllocated() ? Handle() : nullptr);
    // A plain colour is a complete answer, so the state of the cache does not matter.
    if (info.Kind == bgColor) return true;
    const bool cacheFits = data.CacheBitmap && data.CacheBitmap->Width() == Width() &&
                           data.CacheBitmap->Height() == Height();
    if (data.BgDirty && !cacheFits && !data.DeferPaint) {
        TWinControl* parent = Parent();
        if (!parent || !parent->HandleAllocated() || SendSkinCommandTo(parent, ScIsSkinned) == 1) {
            // The cache is stale and does not fit, so the child is told to wait. DeferPaint lets
            // the next ScParentUpdated redraw this panel and then notify the child in turn.
            info.Kind = bgNotReady;
            data.DeferPaint = true;
            return true;
        }
    }
    return true;
}

void TSkPanel::PlainStage(TMessage& m) {
    switch (m.Msg) {
        case platform::WM_ERASEBKGND:
            if (!OnPaint) TPanel::WndProc(m);
            return;
        case platform::WM_PRINT:
            if (OnPaint && m.WParam) {
                TCanvas print;
                print.SetHandle(reinterpret_cast<platform::HDC>(m.WParam));
                ScopeExit unbind([&print] { print.SetHandle(nullptr); });
                print.SetFont(Font());
                OnPaint(this, &print);
            }
            return;
        default: TPanel::WndProc(m); return;
    }
}

bool TSkPanel::SkinnedStage(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    switch (SkinCommandIn(m)) {
        case 0: break;
        case ScParentUpdated:
            if (data.DeferPaint) {
                data.RefreshDeferPaint(true);
                // RefreshDeferPaint may leave the flag set; then the panel goes on waiting and
                // nothing is redrawn.
                if (!data.DeferPaint && HandleAllocated()) platform::RedrawWindow(Handle(), nullptr, nullptr, kPanelRedrawAll);
            } else if (data.BgDirty) {
                RebuildCache();
            }
            NotifyChildrenParentUpdated(this);
            return true;
        case ScIsPaintDeferred: {
            data.DeferPaint = data.CalcDeferPaint();
            const bool fits = data.CacheBitmap && data.CacheBitmap->Width() == Width() &&
                              data.CacheBitmap->Height() == Height();
            // 1 tells the asker to wait. When painting is not deferred, a cache of the panel's
            // size gives 0. Without one the answer depends on the look: a 200 by 100 panel with a
            // 200 by 80 cache gives 1 if it needs the parent and has no custom colour, else 0.
            m.Result = data.DeferPaint ? 1 : fits ? 0 : (data.NeedsParentState() && !data.CustomColor()) ? 1 : 0;
            return true;
        }
        default:
            if (HandleSkinCommand(m, &data)) return true;
            break;
    }
    if (SkinnedPaintMessages(m)) return true;
    HandleCommonMessage(m, &data);
    TPanel::WndProc(m);
    // Runs after the inherited handling, so a repaint made there already sees the new size, font
    // or enabled state.
    AfterInherited(m);
    return false;
}

bool TSkPanel::SkinnedPaintMessages(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    switch (m.Msg) {
        // False lets the message go on to the inherited handling; AfterInherited then repaints,
        // unless a paint in between has cleared BgDirty.
        case platform::WM_SIZE: data.BgDirty = true; return false;
        case platform::WM_SETFOCUS:
        case platform::WM_KILLFOCUS: TPanel::WndProc(m); return true;
        case platform::WM_PAINT:
            if (!Visible()) return false;
            PaintMessage(m);
            return true;
        case platform::WM_ERASEBKGND: EraseMessage(m); return true;
        case platform::WM_WINDOWPOSCHANGING:
            // A see-through panel shows what lies behind it, so a mere move makes its picture
            // wrong even at the same size.
            if (data.StateTransparency(0) != 0) data.BgDirty = true;
            return false;
        case platform::WM_PRINT:
            data.DeferPaint = false;
            if (!ControlIsReady(this)) return true;
            if (!data.CacheBitmap) data.SizeCacheBitmap();
            // Brings the cache up to date whatever BgDirty says. For a look that uses no cache
            // this does nothing, and PaintPanel paints straight into the given context.
            RebuildCache();
            PaintPanel(reinterpret_cast<platform::HDC>(m.WParam), false);
            return true;
        case CM_VISIBLECHANGED:
            data.BgDirty = true;
            data.DeferPaint = false;
            // The cache is built before the inherited call and the children are told after it, so
            // they can find the picture behind them ready.
            if (Visible()) RebuildCache();
            TPanel::WndProc(m);
            if (Visible()) NotifyChildrenParentUpdated(this);
            return true;
        case CM_COLORCHANGED:
            if (data.CustomColor()) data.BgDirty = true;
            return false;
        case CM_TEXTCHANGED:
            if (Parent()) data.InvalidateOwner(false);
            return true;
        case CM_SHOWINGCHANGED:
            if (ReleaseHiddenCaches && Visible()) data.DeferPaint = false;
            return false;
        default: return false;
    }
}

void TSkPanel::PaintMessage(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    platform::PAINTSTRUCT ps{};
    // BeginPaint and EndPaint run even when nothing gets drawn: they validate the update region,
    // and without them Windows would keep sending WM_PAINT.
    platform::HDC paintDc = platform::BeginPaint(Handle(), &ps);
    data.DeferPaint = data.CalcDeferPaint();
    if (data.NeedsParentState() && !data.DeferPaint) {
        platform::HDC dc = m.WParam ? reinterpret_cast<platform::HDC>(m.WParam) : paintDc;
        const int saved = platform::SaveDC(dc);
        ControlState.Include(TControlStateItem::csCustomPaint);
        TCanvas& canvas = *Canvas();
        canvas.Lock();
        canvas.SetHandle(dc);
        {
            // Undoes the setup on any way out of the block. The canvas must let go of the context
            // before RestoreDC puts the saved state back.
            ScopeExit unbind([&] {
                canvas.SetHandle(nullptr);
                canvas.Unlock();
                platform::RestoreDC(dc, saved);
                ControlState.Exclude(TControlStateItem::csCustomPaint);
            });
            PaintPanel(dc, true);
        }
    } else if (!parentBackground_) {
        // With ParentBackground on, a look that needs no parent is left to EraseMessage and not
        // painted a second time here.
        PaintPanel(paintDc, true);
    }
    platform::EndPaint(Handle(), &ps);
    m.Result = 0;
}

void TSkPanel::EraseMessage(TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    m.Result = 1;
    auto* dc = reinterpret_cast<platform::HDC>(m.WParam);
    // Unequal parameters are handled as an ordinary erase. With equal ones the finished background
    // is copied into the context further down, with no notice to the children and no graphic
    // controls painted.
    if (m.WParam != static_cast<platform::WPARAM>(m.LParam)) {
        data.DeferPaint = data.CalcDeferPaint();
        if (!data.NeedsParentState() && !data.DeferPaint) PaintPanel(dc, true);
        else if (Designing(*this)) TPanel::WndProc(m);
        return;
    }
    if (!dc) return;
    if (data.BgDirty) RebuildCache();
    // Still dirty means that no picture could be built, so nothing is copied. Result is already 1,
    // which keeps Windows from counting the background as not erased.
    if (data.BgDirty) return;
    if (UsesCache()) {
        platform::BitBlt(dc, 0, 0, Width(), Height(), data.CacheBitmap->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    } else {
        FillDCRect(dc, TRect(0, 0, Width(), Height()), static_cast<TColor>(GetWindowBgColor(Handle())));
    }
    m.Result = 1;
}

void TSkPanel::AfterInherited(const TMessage& m) {
    TSkCtrlSkinData& data = *SkinData();
    switch (m.Msg) {
        case platform::WM_SIZE:
            if (data.BgDirty) Repaint();
            return;
        case platform::WM_SETFONT:
            if (Caption().empty()) return;
            data.BgDirty = true;
            Repaint();
            return;
        case CM_ENABLEDCHANGED: data.InvalidateOwner(false); return;
        default: return;
    }
}
