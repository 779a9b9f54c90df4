/*
 * Paints a scroll box's background and frame from a skin section and keeps its children informed
 * of skin changes. The whole box, frame included, is painted into one cache bitmap, from which the
 * frame strips are copied; BgDirty marks that cache as out of date. WndProc takes the messages
 * that concern this painting and hands the rest to the base scrolling wrapper. A deferred paint
 * leaves the screen as it is.
 */
#include "skin/forms/scrollbars/ScrollBoxWnd.h"

#include "skin/forms/wrappers/detail/ContainerPainting.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/sections/ControlSkinPaint.h"

#include "ui/forms/WinControl.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Mapping.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

namespace {

// The frame thickness for non-client painting and for the client's place in the cache.
// PaintBoxFrame measures its border from the window instead.
constexpr int kBoxEdge = 2;

// Null when the owner is not a windowed control. The paint methods use the result without a test,
// so they need an owner that is one.
TWinControl* BoxOf(const TxMainWnd& wrapper) { return dynamic_cast<TWinControl*>(wrapper.OwnerControl()); }

}  // namespace

// An owner that cannot hold child controls gets the plain scrolling wrapper's behaviour. WndProc
// asks for every message, so a change of the style takes effect at once.
bool TxScrollBoxWnd::PaintsItself() const {
    TControl* owner = OwnerControl();
    return owner && owner->ControlStyle.Contains(TControlStyleItem::csAcceptsControls);
}

void TxScrollBoxWnd::PaintBoxCache() {
    TWinControl* box = BoxOf(*this);
    SkinData->SizeCacheBitmap();
    TBitmap& cache = *SkinData->CacheBitmap;
    // The cache must have the box's outer size, because CopyBorderStrips later takes the right and
    // bottom strips from its width and height.
    cache.SetSize(box->Width(), box->Height());
    PaintControlSkin(*SkinData, SkinData->QueryParentCache(), 0, true, cache, TPoint{box->Left(), box->Top()},
                     TRect(0, 0, box->Width(), box->Height()));
    // Cleared after the painting, so PaintNonClient can reuse the cache until something marks it
    // dirty again.
    SkinData->BgDirty = false;
}

void TxScrollBoxWnd::PaintBoxClient(platform::HDC dc) {
    TWinControl* box = BoxOf(*this);
    if (ContainerUnpaintable(*box)) return;
    SkinData->DeferPaint = SkinData->CalcDeferPaint();
    if (SkinData->DeferPaint) return;
    // The cache painter goes along as a callback, so the container code can have the cache built
    // itself.
    PaintContainerClient(*this, *box, dc, TPoint{box->ClientWidth(), box->ClientHeight()}, kBoxEdge,
                         [this] { PaintBoxCache(); });
}

void TxScrollBoxWnd::PaintBoxFrame(platform::HDC dc) {
    TWinControl* box = BoxOf(*this);
    ReadGeometry();
    const bool given = dc != nullptr;
    if (!given) dc = platform::GetWindowDC(WindowHandle);
    const int saved = platform::SaveDC(dc);
    // Half of what the window is wider than its client: 204 against 200 gives a border of 2.
    const int border = (WindowSize.X - box->ClientWidth()) / 2;
    // A client DC is moved to the window's corner for the frame, then given back as it came.
    if (given) platform::OffsetViewportOrgEx(dc, -border, -border, nullptr);
    // The cache is rebuilt here whether or not it is marked dirty.
    PaintBoxCache();
    PaintScrollBars(dc);
    if (border > 0) {
        TBitmap& cache = *SkinData->CacheBitmap;
        CopyBorderStrips(dc, TPoint{0, 0}, border, cache.Canvas()->Handle(), TPoint{0, 0}, cache.Width(),
                         cache.Height());
    }
    // Undoes the moved origin as well, so a caller's DC comes back unshifted. It must precede the
    // release below, which applies to a DC taken here and not to one passed in.
    platform::RestoreDC(dc, saved);
    if (!given) platform::ReleaseDC(WindowHandle, dc);
}

void TxScrollBoxWnd::PaintNonClient(TMessage& message) {
    if (AnimationRunning) return;
    ReadGeometry();
    SkinData->DeferPaint = SkinData->CalcDeferPaint();
    if (SkinData->DeferPaint) return;
    platform::HDC dc = platform::GetWindowDC(WindowHandle);
    platform::RECT clip{};
    const bool printing = dc == SkinData->PrintTarget;
    // An empty clip region means nothing would show, so both the painting and the cache rebuild
    // are skipped. BgDirty then stays set for the next time.
    if (printing || platform::GetClipBox(dc, &clip) != platform::NULLREGION) {
        if (SkinData->BgDirty) {
            if (!ParamsApplied) ApplySkinParams();
            PaintBoxCache();
        }
        const int saved = platform::SaveDC(dc);
        message.Result = PaintScrollBars(dc);
        TBitmap& cache = *SkinData->CacheBitmap;
        // Copied after the bars, so the frame lies over them where they meet.
        CopyBorderStrips(dc, TPoint{0, 0}, kBoxEdge, cache.Canvas()->Handle(), TPoint{0, 0}, cache.Width(),
                         cache.Height());
        platform::RestoreDC(dc, saved);
    }
    platform::ReleaseDC(WindowHandle, dc);
}

void TxScrollBoxWnd::WndProc(TMessage& message) {
    if (Unhooked || !PaintsItself()) {
        TxScrollWnd::WndProc(message);
        return;
    }
    // Skin commands are handled before the HasSkin test, since a box without a skin still has to
    // hear of a new one.
    if (message.Msg == SkinCommandMsg) {
        switch (SkinCommandOf(message.WParam)) {
            case ScNewSkin:
            case ScRefresh:
                // The base goes first so that its section indexes are resolved before the children
                // are told.
                TxScrollWnd::WndProc(message);
                NotifyOwnerOrBroadcast(OwnerControl(), WindowHandle, message);
                return;
            case ScRemoveSkin:
                SkinData->SectionIndex = -1;
                OwnerControl()->ControlStyle.Exclude(TControlStyleItem::csOpaque);
                TxScrollWnd::WndProc(message);
                return;
            case ScIsSkinned: message.Result = 1; return;
            case ScRebuildFrame: return;
            default: TxScrollWnd::WndProc(message); return;
        }
    }
    const bool visible = platform::IsWindowVisible(WindowHandle) != 0;
    if (SkinData->HasSkin()) {
        switch (message.Msg) {
            case platform::WM_SETTEXT:
                if (!visible) break;
                SetContainerText(*this, message, [this](TMessage& m) { TxScrollWnd::WndProc(m); });
                return;
            // Nothing is drawn here, as the background is painted on WM_ERASEBKGND. The window
            // still has to be validated, or Windows would keep sending WM_PAINT.
            case platform::WM_PAINT: ValidateContainer(WindowHandle); return;
            case platform::WM_ERASEBKGND:
                PaintBoxClient(reinterpret_cast<platform::HDC>(message.WParam));
                // Reports the background as erased even when the paint was deferred, so the
                // default erase does not run.
                message.Result = 1;
                return;
            case platform::WM_WINDOWPOSCHANGING:
            case platform::WM_WINDOWPOSCHANGED:
                // A see-through box shows its parent's background, which differs after a move, so
                // the cache no longer fits. The message still goes on to the base.
                if (SkinData->StateTransparency(0) != 0) SkinData->BgDirty = true;
                break;
            case platform::WM_NCPAINT:
                // SelfChange is set while NCCalcSize changes the window style for a moment;
                // painting in that state is left to the base.
                if (!visible || SelfChange) break;
                PaintNonClient(message);
                return;
            case platform::WM_UPDATEUISTATE: message.Result = 1; return;
            case platform::WM_PARENTNOTIFY: {
                const platform::WORD event = platform::LOWORD(message.WParam);
                if (event != platform::WM_CREATE && event != platform::WM_DESTROY) break;
                // The base sees the new child before skinning is asked for it. A child window that
                // belongs to no control is left out.
                TxScrollWnd::WndProc(message);
                if (event == platform::WM_CREATE)
                    if (TControl* child = TWinControl::FindControl(reinterpret_cast<platform::HWND>(message.LParam)))
                        RequestChildSkinning(child);
                return;
            }
            case platform::WM_PRINTCLIENT: {
                const auto dc = reinterpret_cast<platform::HDC>(message.WParam);
                // The client is painted while the DC still has the client's origin; PaintBoxFrame
                // then shifts it for the frame and puts it back.
                PaintBoxClient(dc);
                PaintBoxFrame(dc);
                return;
            }
            case CM_TEXTCHANGED: SkinData->BgDirty = true; break;
            case CM_SHOWINGCHANGED: SkinShownContainer(*this, *OwnerControl()); break;
            default: break;
        }
    }
    TxScrollWnd::WndProc(message);
    // Sent after the base has handled the message, and also reached when the box has no skin. It
    // is a synchronous call that comes back into this WndProc.
    if (message.Msg == platform::WM_WINDOWPOSCHANGING) platform::SendMessage(WindowHandle, platform::WM_NCPAINT, 0, 0);
}
