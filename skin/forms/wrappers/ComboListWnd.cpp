/*
 * Gives a combo box's list window its painted frame and scroll bars and sorts its mouse messages
 * between the bars and the list. WndProc is the entry: it answers erasing, frame painting, bar
 * clicks and printing itself and hands the rest to TxEditWnd or to the previous window procedure.
 * Both the frame paint and the print first have PrepareListCache renew the cache bitmap, then copy
 * thin strips of its edge to the target and draw the bars after them. The two free functions at
 * the end put the wrapper on a list window and take it off again.
 */
#include "skin/forms/wrappers/ComboListWnd.h"

#include "skin/forms/scrollbars/ScrollTrackState.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlWindowDC.h"
#include "skin/core/glyphs/SmallShapes.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/parentbg/ParentCache.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr platform::UINT kListTrackingStarts = 0x1AE;
constexpr platform::UINT kListTrackingEnds = 0x1AF;
// The strips of the frame copied into the window and into a print.
constexpr int kComboListFrameStrip = 2;
constexpr int kComboListPrintStrip = 1;

}  // namespace

TxComboListWnd::TxComboListWnd(platform::HWND handle, bool simple, const std::string& sectionName,
                               TSkinManager* manager, TSkCommonData* skinData)
    : TxEditWnd(handle, sectionName, manager, skinData), Simple(simple) {
    ReadGeometry();
}

TxComboListWnd::~TxComboListWnd() = default;

// A simple list sends itself ScRebuildFrame and returns with whatever cache that command left,
// perhaps none, so PaintFrame and Print test CacheBitmap before they copy from it.
void TxComboListWnd::PrepareListCache() {
    ReadGeometry();
    if (Simple) {
        platform::SendMessage(WindowHandle, SkinCommandMsg, MakeSkinWParam(ScRebuildFrame), 0);
        return;
    }
    SkinData->ResolveIndexes();
    ApplySkinParams();
    if (!SkinData->CacheBitmap) SkinData->CacheBitmap = std::make_unique<TBitmap>();
    TBitmap& cache = *SkinData->CacheBitmap;
    cache.SetPixelFormat(TPixelFormat::pf32bit);
    // The cache has the size of the whole window, not of its client area, so cache and window
    // coordinates match and the strips can be copied from {0, 0} to {0, 0}.
    cache.SetSize(ScreenRect.Width(), ScreenRect.Height());
    TCanvas& canvas = *cache.Canvas();
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Brush()->SetColor(BackColor);
    canvas.Pen()->SetStyle(TPenStyle::psSolid);
    canvas.Pen()->SetColor(static_cast<TColor>(EdgeColor));
    // The brush fills the inside in the same call that draws the outline, so the full bitmap is
    // overwritten and nothing of an earlier size or colour stays in it.
    canvas.Rectangle(0, 0, cache.Width(), cache.Height());
    SkinData->BgDirty = false;
}

void TxComboListWnd::WndProc(TMessage& m) {
    if (Unhooked || !SkinData || !SkinData->HasSkin()) {
        TxEditWnd::WndProc(m);
        return;
    }
    switch (m.Msg) {
        case platform::WM_ERASEBKGND: {
            const auto dc = reinterpret_cast<platform::HDC>(m.WParam);
            if (!dc) {
                CallPrev(m);
                return;
            }
            platform::RECT window{};
            platform::GetWindowRect(WindowHandle, &window);
            // The rectangle is the window's size moved to the origin: a window from 300,200 to
            // 420,280 gives 0,0 to 120,80. That is at least as large as the client area, so no
            // part of it is missed.
            FillDCRect(dc, TRect(0, 0, window.right - window.left, window.bottom - window.top), BackColor);
            m.Result = 1;
            return;
        }
        case platform::WM_NCCALCSIZE: NCCalcSize(m); return;
        case platform::WM_NCPAINT:
            if (Scrolling) break;
            PaintFrame(m);
            return;
        case platform::WM_NCLBUTTONDOWN:
        case platform::WM_NCLBUTTONDBLCLK:
            // NCHitTest leaves its code in m.Result, and NCLButtonDown expects that code in
            // WParam, so it is copied over before the call. Clicks on other parts of the frame end
            // here, and the list does not get them.
            NCHitTest(m);
            m.WParam = static_cast<platform::WPARAM>(m.Result);
            if (m.WParam == platform::HTVSCROLL || m.WParam == platform::HTHSCROLL) NCLButtonDown(m);
            return;
        case platform::WM_HSCROLL:
        // These skip TxEditWnd and go directly to the previous window procedure, which does the
        // scrolling.
        case platform::WM_VSCROLL: CallPrev(m); return;
        case kListTrackingStarts: Tracking = true; break;
        case kListTrackingEnds:
            Tracking = false;
            SkinData->BgDirty = true;
            break;
        case platform::WM_LBUTTONUP: ButtonUp(m); return;
        case platform::WM_PRINT:
        case platform::WM_PRINTCLIENT: Print(m); return;
        default: break;
    }
    TxEditWnd::WndProc(m);
    // The bars are brought up to date after the base class has handled the move or resize.
    // Unhooked is read again because it can change while that message is handled.
    if (m.Msg == platform::WM_WINDOWPOSCHANGED && !Unhooked) UpdateScrolls(true);
}

void TxComboListWnd::PaintFrame(TMessage& m) {
    ReadGeometry();
    PrepareListCache();
    if (!InDialog) FillCornersFromParent(*SkinData, 0, *this);
    if (!SkinData->CacheBitmap) return;
    TControlWindowDC dc(WindowHandle);
    TBitmap& cache = *SkinData->CacheBitmap;
    // Only strips two pixels wide along the edges are copied, which leaves the items inside
    // untouched. The bars come afterwards, so the strips cannot cover them.
    CopyBorderStrips(dc.Handle(), {0, 0}, kComboListFrameStrip, cache.Canvas()->Handle(), {0, 0}, cache.Width(),
                     cache.Height());
    m.Result = PaintScrollBars(dc.Handle());
    if (Simple) PaintStripBelow();
}

// A simple combo's rows below its list, down to the combo's bottom, show
// what lies behind the combo.
void TxComboListWnd::PaintStripBelow() {
    const platform::HWND combo = platform::GetParent(WindowHandle);
    // The background belongs to the combo's parent, two levels above the list. Without a parent
    // there is nothing to copy and the rows are left alone.
    const platform::HWND behind = combo ? platform::GetParent(combo) : nullptr;
    if (!behind) return;
    platform::RECT comboRect{}, listRect{};
    platform::GetWindowRect(combo, &comboRect);
    platform::GetWindowRect(WindowHandle, &listRect);
    // Both values are screen coordinates, so their difference is a row within the combo. With the
    // combo from 100 to 260 and the list ending at 250, top is 150 and height 160, which leaves
    // ten rows to paint.
    const int top = listRect.bottom - comboRect.top;
    const int width = comboRect.right - comboRect.left, height = comboRect.bottom - comboRect.top;
    if (top >= height) return;
    TSkParentBgInfo info;
    QueryWindowBackground(info, behind, false);
    platform::POINT at{comboRect.left, comboRect.top};
    platform::ScreenToClient(behind, &at);
    TControlWindowDC dc(combo);
    if (info.Kind == bgBitmap && info.Bitmap) {
        // The source point is the combo's corner in the client coordinates of the window behind,
        // plus the offset of the bitmap, plus top for the first row painted. Leaving out any of
        // these would make the strip visibly jump against its surroundings.
        platform::BitBlt(dc.Handle(), 0, top, width, height - top, info.Bitmap->Canvas()->Handle(),
                         at.x + info.OffsetX, at.y + top + info.OffsetY, platform::SRCCOPY);
        return;
    }
    // TRect takes edges, so the last value is the bottom row, height; BitBlt above takes a size
    // and therefore gets height - top.
    FillDCRect(dc.Handle(), TRect(0, top, width, height), static_cast<TColor>(info.Color));
}

// A button let go over the bar ends the bar's press and goes no further;
// anywhere else the list has it as well.
void TxComboListWnd::ButtonUp(TMessage& m) {
    ReadGeometry();
    const platform::LPARAM clientPoint = m.LParam;
    // Each half is signed, since a captured mouse can be left of or above the list. A low word of
    // 0xFFFB reads as -5, and with ScreenRect.Left at 300 gives 295 instead of a point far to the
    // right.
    const auto x = static_cast<std::int16_t>(m.LParam & 0xFFFF) + ScreenRect.Left;
    const auto y = static_cast<std::int16_t>((m.LParam >> 16) & 0xFFFF) + ScreenRect.Top;
    // The screen point is packed back into two 16-bit halves because NCHitTest reads its point
    // from LParam. The masks keep a negative x from spilling into the half that holds y.
    m.LParam = static_cast<platform::LPARAM>((static_cast<std::uint32_t>(x) & 0xFFFF) |
                                             ((static_cast<std::uint32_t>(y) & 0xFFFF) << 16));
    NCHitTest(m);
    const auto hit = m.Result;
    m.WParam = static_cast<platform::WPARAM>(hit);
    if (hit != platform::HTNOWHERE && hit != platform::HTCLIENT) {
        m.Result = LButtonUp(m) ? 1 : 0;
        if (Simple) platform::ReleaseCapture();
        return;
    }
    // The list expects client coordinates, so the point saved at the start is put back. LButtonUp
    // still runs first, so that a press begun on the bar ends even when the button is let go
    // elsewhere.
    m.LParam = clientPoint;
    LButtonUp(m);
    CallPrev(m);
}

void TxComboListWnd::Print(TMessage& m) {
    const auto dc = reinterpret_cast<platform::HDC>(m.WParam);
    if (!dc || !platform::IsWindowVisible(WindowHandle)) return;
    PrepareListCache();
    // The list prints its own content first; the strips and bars copied later then lie on top of
    // it.
    CallPrev(m);
    // WM_PRINTCLIENT asks for the client area alone, so the frame and bars are left out.
    if (m.Msg == platform::WM_PRINTCLIENT) return;
    if (platform::SendMessage(WindowHandle, platform::LB_GETCOUNT, 0, 0) < 1) return;
    // A held bar part paints itself as it goes.
    if (Tracking || ScrollTrackState().HeldPart != kPartNone || !SkinData->CacheBitmap) return;
    TBitmap& cache = *SkinData->CacheBitmap;
    CopyBorderStrips(dc, {0, 0}, kComboListPrintStrip, cache.Canvas()->Handle(), {0, 0}, cache.Width(),
                     cache.Height());
    m.Result = PaintScrollBars(dc);
}

std::unique_ptr<TxScrollWnd> MakeComboListWnd(platform::HWND list, bool simple, bool repaint,
                                              const std::string& sectionName, TSkinManager* manager,
                                              TSkCommonData* skinData) {
    std::unique_ptr<TxScrollWnd> wrapper =
        MakeWrapper<TxComboListWnd>(repaint, list, simple, sectionName, manager, skinData);
    // A pixel wider, so that the list measures its frame again with the wrapper on.
    if (!simple) {
        platform::RECT r{};
        platform::GetWindowRect(list, &r);
        // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE, and SWP_NOSENDCHANGING keeps the
        // list from adjusting the new size beforehand. The position arguments are ignored because
        // of SWP_NOMOVE; a list 120 wide becomes 121.
        platform::SetWindowPos(list, nullptr, 0, 0, r.right - r.left + 1, r.bottom - r.top,
                               platform::SWP_NOMOVE | platform::SWP_NOZORDER | platform::SWP_FRAMECHANGED |
                                   platform::SWP_NOOWNERZORDER | platform::SWP_NOSENDCHANGING |
                                   platform::SWP_NOCOPYBITS | platform::SWP_NOACTIVATE);
    }
    return wrapper;
}

void RemoveComboListWnd(std::unique_ptr<TxScrollWnd>& wrapper) {
    if (!wrapper) return;
    const platform::HWND list = wrapper->WindowHandle;
    // The list window may already be gone when the combo is torn down, so its style is changed
    // only while the handle is still valid. The hook is removed in either case.
    if (platform::IsWindow(list)) {
        const auto style = platform::GetWindowLongPtr(list, platform::GWL_STYLE);
        platform::SetWindowLongPtr(list, platform::GWL_STYLE, (style & ~platform::WS_THICKFRAME) | platform::WS_BORDER);
    }
    RemoveWndHook(true, false, wrapper);
}
