// Group boxes: the cache holds the parent's background under the caption
// strip, the section's frame below it and the caption cut into the frame.

#include "skin/forms/wrappers/GroupBoxWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ChildGraphicsPaint.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/CacheCopies.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/text/SectionText.h"

#include "ui/forms/WinControl.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/text/DrawText.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

// The right-to-left offset equals the left margin plus the padding (14 = 6 + 8), which leaves the
// same margin of 6 on either side. Changing one of the three means adjusting the others.
constexpr int kCaptionLeft = 6;
constexpr int kCaptionRtlRight = 14;
constexpr int kCaptionPadding = 8;
constexpr int kMinCaptionHeight = 4;
constexpr int kCaptionBelow = 2;
constexpr unsigned kCaptionFlags = platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE;

bool RtlReading(platform::HWND window) {
    return (platform::GetWindowLongPtr(window, platform::GWL_EXSTYLE) & platform::WS_EX_RTLREADING) != 0;
}

// A client rectangle starts at (0, 0), so its right and bottom are its width and height and can be
// compared with the outer size directly.
bool HasNonClientArea(platform::HWND window) {
    platform::RECT outer{}, inner{};
    platform::GetWindowRect(window, &outer);
    platform::GetClientRect(window, &inner);
    return outer.right - outer.left != inner.right || outer.bottom - outer.top != inner.bottom;
}

}  // namespace

TxGroupBoxWnd::TxGroupBoxWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                             TSkCommonData* skinData)
    : TxMainWnd(handle, sectionName, manager, skinData) {
    if (sectionName.empty()) SkinData->SetSkinSection("GROUPBOX");
}

// Measuring and drawing both go through here, so the rectangle fits the text. A window without a
// control behind it, which has no Font to copy, takes the system's message font.
void TxGroupBoxWnd::SetCaptionFont(TCanvas& canvas) {
    if (TControl* owner = OwnerControl()) canvas.Font()->Assign(owner->Font());
    else SetCanvasSystemFont(canvas, kMessageFont);
}

// Refreshes the geometry and sizes the cache before measuring, because the text is measured on the
// cache's canvas. For W = 200 and a text 50 wide and 13 high, the result is 6 to 64 across and 15
// high; with right-to-left reading it is 136 to 194. An empty caption still gives a strip 6 high.
TRect TxGroupBoxWnd::GroupCaptionRect() {
    ReadGeometry();
    SkinData->SizeCacheBitmap();
    TCanvas& canvas = *SkinData->CacheBitmap->Canvas();
    SetCaptionFont(canvas);
    platform::RECT measured{0, 0, 0, 0};
    if (!Caption.empty())
        platform::DrawTextA(canvas.Handle(), Caption.c_str(), static_cast<int>(Caption.size()), &measured,
                            platform::DT_CALCRECT | platform::DT_CENTER);
    const int a = measured.right - measured.left, b = measured.bottom - measured.top;
    const int W = WindowSize.X;
    const int left = RtlReading(WindowHandle) ? W - a - kCaptionRtlRight : kCaptionLeft;
    int right = left + a + kCaptionPadding;
    // A caption too long for the box is cut one pixel short of the window's edge: with W = 60 the
    // right side 64 becomes 59.
    if (right > W) right = W - 1;
    return TRect(left, 0, right, std::max(kMinCaptionHeight, b) + kCaptionBelow);
}

// Marks the cache stale and invalidates the window with its frame. The painting itself comes
// later, with the messages this causes.
void TxGroupBoxWnd::Redraw() {
    SkinData->BgDirty = true;
    platform::RedrawWindow(WindowHandle, nullptr, nullptr,
                           platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_FRAME);
}

void TxGroupBoxWnd::WndProc(TMessage& message) {
    if (!SkinActive()) {
        TxMainWnd::WndProc(message);
        return;
    }
    if (message.Msg == SkinCommandMsg) {
        switch (SkinCommandOf(message.WParam)) {
            case ScRemoveSkin:
                // The command still goes on to the base class after this; just the caption height
                // below is answered on the spot.
                if (TControl* owner = OwnerControl()) owner->ControlStyle.Exclude(TControlStyleItem::csOpaque);
                break;
            case ScCaptionHeightOrManager: message.Result = GroupCaptionRect().Height(); return;
            default: break;
        }
        TxMainWnd::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case platform::WM_SETFOCUS:
        case platform::WM_KILLFOCUS:
            // Redrawing is off while the window's own procedure handles the focus change, so that
            // it cannot paint its unskinned look. Redraw then asks for the skinned one, and must
            // come after redrawing is on again.
            platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 0, 0);
            TxMainWnd::WndProc(message);
            platform::SendMessage(WindowHandle, platform::WM_SETREDRAW, 1, 0);
            Redraw();
            return;
        case platform::WM_SETTEXT:
            TxMainWnd::WndProc(message);
            Redraw();
            return;
        case platform::WM_PAINT:
            if (InDialog) {
                TxMainWnd::WndProc(message);
                // A window without a non-client area is never sent WM_NCPAINT
                // here: the frame and caption follow the dialog's own painting.
                if (!HasNonClientArea(WindowHandle)) {
                    // An empty message is passed so that PaintGroupBox takes the window's DC. The
                    // WParam of a real WM_NCPAINT is a region handle and not a DC.
                    TMessage empty{platform::WM_NCPAINT, 0, 0, 0};
                    PaintGroupBox(empty);
                }
                return;
            }
            PaintGroupBox(message);
            message.Result = 0;
            return;
        case platform::WM_ERASEBKGND:
            if (InDialog) break;
            EraseBackground(message);
            message.Result = 1;
            return;
        case platform::WM_NCPAINT: {
            if (!InDialog) break;
            TMessage empty{platform::WM_NCPAINT, 0, 0, 0};
            PaintGroupBox(empty);
            message.Result = 1;
            return;
        }
        case platform::WM_PARENTNOTIFY:
            TxMainWnd::WndProc(message);
            if (platform::LOWORD(static_cast<platform::DWORD>(message.WParam)) == platform::WM_CREATE)
                if (TControl* owner = OwnerControl()) RequestChildSkinning(owner);
            return;
        case platform::WM_PRINTCLIENT:
            SkinData->BgDirty = true;
            // PaintGroupBox recognises printing by a DC in WParam together with exactly 1 in
            // LParam, so the sender's flags are replaced here.
            message.LParam = 1;
            PaintGroupBox(message);
            return;
        default: break;
    }
    TxMainWnd::WndProc(message);
}

void TxGroupBoxWnd::EraseBackground(TMessage& message) {
    // Only the class library's own request carries the DC in both parameters.
    if (message.WParam != static_cast<platform::WPARAM>(message.LParam)) return;
    if (SkinData->BgDirty) PrepareGroupCache();
    // Still dirty means that PrepareGroupCache found no parent window and the cache is not fit to
    // copy.
    if (SkinData->BgDirty) return;
    auto dc = reinterpret_cast<platform::HDC>(message.WParam);
    TBitmap& cache = *SkinData->CacheBitmap;
    // The whole cache is copied unless the background is one plain colour that does not depend on
    // the parent; then a fill with that colour is enough.
    if (SkinData->PlainBackground() != 1 || SkinData->NeedsParentState()) {
        platform::BitBlt(dc, 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
        return;
    }
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.Brush()->SetColor(static_cast<TColor>(GetWindowBgColor(WindowHandle)));
    canvas.FillRect(TRect(0, 0, WindowSize.X, WindowSize.Y));
    // The DC belongs to the sender, so the canvas lets go of it before it is destroyed.
    canvas.SetHandle(nullptr);
}

// Rebuilds the cache and copies it to the window, or to the sender's DC when printing, and then
// paints the graphic children over it. WM_PAINT, WM_NCPAINT in a dialog and WM_PRINTCLIENT all end
// here.
void TxGroupBoxWnd::PaintGroupBox(TMessage& message) {
    ReadGeometry();
    platform::PAINTSTRUCT paint{};
    // BeginPaint and EndPaint enclose the work even when painting is deferred, as they mark the
    // update region as handled; otherwise WM_PAINT would keep coming. Drawing goes to the window
    // DC, whose origin is the window's corner like the cache's.
    platform::BeginPaint(WindowHandle, &paint);
    SkinData->DeferPaint = SkinData->CalcDeferPaint();
    if (!SkinData->DeferPaint) {
        const bool printing = message.WParam != 0 && message.LParam == 1;
        platform::HDC dc =
            printing ? reinterpret_cast<platform::HDC>(message.WParam) : platform::GetWindowDC(WindowHandle);
        PrepareGroupCache();
        const int W = WindowSize.X, H = WindowSize.Y;
        if (InDialog && SkinManager->Skin().MaskIndexValid(SkinData->BorderMaskIndex)) {
            auto& skin = const_cast<TSkinContent&>(SkinManager->Skin());
            const int mask = SkinData->BorderMaskIndex;
            // In a dialog the inside is cut out of the DC, so just the caption strip and the
            // frame's edges are painted. With a 200 by 100 box, edges of 3 and a caption 15 high,
            // the area from (3, 15) to (197, 97) stays untouched.
            platform::ExcludeClipRect(dc, skin.MaskLeftWidth(mask), GroupCaptionRect().Height(),
                                      W - skin.MaskRightWidth(mask), H - skin.MaskBottomWidth(mask));
        }
        const TRect whole(0, 0, W, H);
        CopyCacheExceptChildWindows(WindowHandle, *SkinData, whole, 0, 0, false, dc, whole);
        if (auto* owner = dynamic_cast<TWinControl*>(OwnerControl()))
            PaintChildGraphicControls(dc, owner, true, TPoint{0, 0});
        // A printing DC came from the sender and is not released here.
        if (!printing) platform::ReleaseDC(WindowHandle, dc);
        NotifyChildWindowsParentUpdated(WindowHandle);
    }
    platform::EndPaint(WindowHandle, &paint);
}

// Builds the picture in layers: the parent's background in the caption strip, the skinned frame
// from half the caption down, then the caption over the frame's top line. BgDirty is cleared at
// the very end, so leaving early for want of a parent keeps the cache marked stale.
void TxGroupBoxWnd::PrepareGroupCache() {
    // Must come first, since it also refreshes WindowSize and sizes the cache used below.
    const TRect caption = GroupCaptionRect();
    TBitmap& cache = *SkinData->CacheBitmap;
    cache.SetSize(WindowSize.X, WindowSize.Y);
    if (!ParentHandle) return;
    TSkParentBgInfo info;
    QueryWindowBackground(info, ParentHandle, false);
    TCanvas& canvas = *cache.Canvas();
    if (info.Kind == bgBitmap && info.Bitmap) {
        platform::BitBlt(canvas.Handle(), 0, 0, WindowSize.X, caption.Height(), info.Bitmap->Canvas()->Handle(),
                         PosInParent.X + info.OffsetX, PosInParent.Y + info.OffsetY, platform::SRCCOPY);
    } else {
        canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
        canvas.Brush()->SetColor(static_cast<TColor>(info.Color));
        canvas.FillRect(TRect(0, 0, WindowSize.X, caption.Bottom));
    }
    // A caption 15 high gives 7, so the frame starts at y = 7 and its top line runs behind the
    // text. The position in the parent moves down by the same 7, which keeps a see-through frame
    // in line with the parent's background.
    const int half = caption.Height() / 2;
    PaintControlSkin(*SkinData, ParentCacheFromBgInfo(info), 0, true, cache, TPoint{PosInParent.X, PosInParent.Y + half},
                     TRect(0, half, WindowSize.X, WindowSize.Y));
    if (!Caption.empty()) DrawGroupCaption(caption);
    SkinData->BgDirty = false;
}

// Has to run after the frame is painted, because it first covers the caption's rectangle with the
// parent's background and so opens the gap in the frame line.
void TxGroupBoxWnd::DrawGroupCaption(const TRect& caption) {
    TSkParentBgInfo info;
    QueryWindowBackground(info, ParentHandle, false);
    TCanvas& canvas = *SkinData->CacheBitmap->Canvas();
    // The frame line stops behind the caption.
    if (info.Kind == bgBitmap && info.Bitmap) {
        platform::BitBlt(canvas.Handle(), caption.Left, caption.Top, caption.Width(), caption.Height(),
                         info.Bitmap->Canvas()->Handle(), PosInParent.X + caption.Left + info.OffsetX,
                         PosInParent.Y + caption.Top + info.OffsetY, platform::SRCCOPY);
    } else {
        canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
        canvas.Brush()->SetColor(static_cast<TColor>(info.Color));
        canvas.FillRect(caption);
    }
    // A clear brush lets the text stand on the background just copied.
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    SetCaptionFont(canvas);
    const unsigned flags = kCaptionFlags | (RtlReading(WindowHandle) ? platform::DT_RTLREADING : 0u);
    DrawSectionText(canvas, Caption, true, SkinManager, 0, SkinData->SectionIndex, flags, caption);
}
