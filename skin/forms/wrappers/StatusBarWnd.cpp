// Status bars: the cache holds the section over the parent's background,
// each part's frame or the dividers, and the texts shortened to fit; the
// bar's own painting only copies it.

#include "skin/forms/wrappers/StatusBarWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionPaint.h"
#include "skin/core/text/SectionText.h"
#include "skin/core/text/TextRoutines.h"

#include "ui/controls/StatusBar.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/text/DrawText.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"

#include <algorithm>
#include <vector>

namespace {

// Every picture of the bar passes through one cache bitmap as large as the window. An erase or
// print rebuilds it and copies all of it out, while the frame pass copies only the edge strips and
// rebuilds it just when it is dirty or missing. Either way ReadGeometry comes first, because the
// cache, the simple panel and the dividers are measured from WindowSize. Within a rebuild the
// bar's section goes down first, then each part's frame or divider, then its text.
constexpr int kLeastDividerWidth = 2;

}  // namespace

TxStatusBarWnd::TxStatusBarWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                               TSkCommonData* skinData)
    : TxMainWnd(handle, sectionName, manager, skinData) {
    if (sectionName.empty()) SkinData->SetSkinSection("STATUSBAR");
    // Stays null when the skinned control is no TStatusBar. The frame pass and the text drawing
    // test for that, while the section and the panel frames are painted without it.
    StatusControl = dynamic_cast<TStatusBar*>(SkinData->OwnerCtrl);
}

// Asks the window and not the control, so the answer also holds when StatusControl is null.
bool TxStatusBarWnd::Simple() const {
    return platform::SendMessage(WindowHandle, platform::SB_ISSIMPLE, 0, 0) == 1;
}

// With a zero count and no array the message copies no edges and only returns how many parts there
// are.
int TxStatusBarWnd::Parts() const {
    return static_cast<int>(platform::SendMessage(WindowHandle, platform::SB_GETPARTS, 0, 0));
}

// Without a skin everything goes to the base. With one, paint, erase, print and frame messages are
// answered here and do not reach the base, which would draw its own look over the skin.
void TxStatusBarWnd::WndProc(TMessage& message) {
    if (!SkinData->HasSkin()) {
        TxMainWnd::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case platform::WM_PAINT: {
            // The bar paints in its erase.
            platform::InvalidateRect(WindowHandle, nullptr, platform::TRUE);
            // BeginPaint sends WM_ERASEBKGND for the area just invalidated, and the drawing
            // happens inside that call. The pair also clears the update region, without which
            // WM_PAINT would keep coming.
            platform::PAINTSTRUCT paint{};
            platform::BeginPaint(WindowHandle, &paint);
            platform::EndPaint(WindowHandle, &paint);
            message.Result = 0;
            return;
        }
        // Both messages bring their target DC in wParam. The result 1 tells the sender that the
        // background is done.
        case platform::WM_ERASEBKGND:
        case platform::WM_PRINTCLIENT:
            PaintStatusTo(reinterpret_cast<platform::HDC>(message.WParam));
            message.Result = 1;
            return;
        case platform::WM_NCPAINT:
            // While a skin is loading or being broadcast nothing is drawn, yet the message still
            // counts as handled.
            if (!SkinBroadcastInProgress && !SkinLoadInProgress) PaintStatusFrame(nullptr);
            message.Result = 0;
            return;
        default: break;
    }
    TxMainWnd::WndProc(message);
    // Runs after the base has taken the new size. The whole bar is invalidated, not just the
    // uncovered strip, because parts and dividers may all have moved.
    if (message.Msg == platform::WM_SIZE)
        platform::RedrawWindow(WindowHandle, nullptr, nullptr, platform::RDW_INVALIDATE | platform::RDW_ERASE);
}

void TxStatusBarWnd::PaintStatusTo(platform::HDC given) {
    ReadGeometry();
    const platform::HDC dc = given ? given : platform::GetWindowDC(WindowHandle);
    // Only a DC fetched here is released; one that was passed in stays the caller's.
    ScopeExit release([this, given, dc] {
        if (!given) platform::ReleaseDC(WindowHandle, dc);
    });
    PrepareStatusCache();
    TBitmap& cache = *SkinData->CacheBitmap;
    platform::BitBlt(dc, 0, 0, cache.Width(), cache.Height(), cache.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}

void TxStatusBarWnd::PaintStatusFrame(platform::HDC given) {
    ReadGeometry();
    // The border width comes from the control, so without one there is no frame to copy. Leaving
    // here also comes before a DC is taken.
    if (!StatusControl) return;
    const platform::HDC dc = given ? given : platform::GetWindowDC(WindowHandle);
    ScopeExit release([this, given, dc] {
        if (!given) platform::ReleaseDC(WindowHandle, dc);
    });
    // A clean cache is reused, so a frame message alone does not redraw the panels. The test for a
    // missing bitmap also protects the dereference below.
    if (SkinData->BgDirty || !SkinData->CacheBitmap) PrepareStatusCache();
    TBitmap& cache = *SkinData->CacheBitmap;
    CopyBorderStrips(dc, {0, 0}, StatusControl->BorderWidth(), cache.Canvas()->Handle(), {0, 0}, cache.Width(),
                     cache.Height());
}

void TxStatusBarWnd::PrepareStatusCache() {
    SkinData->SizeCacheBitmap();
    TBitmap& cache = *SkinData->CacheBitmap;
    cache.SetSize(WindowSize.X, WindowSize.Y);
    PaintControlSkin(*SkinData, SkinData->QueryParentCache(), 0, false, cache, PosInParent,
                     TRect(0, 0, WindowSize.X, WindowSize.Y));
    DrawStatusPanels();
    // Cleared last, once section and panels are both in the cache, since PaintStatusFrame takes a
    // clean flag to mean a finished picture.
    SkinData->BgDirty = false;
}

void TxStatusBarWnd::DrawStatusPanels() {
    if (Simple()) {
        // The index -1 marks the one panel of a simple bar. A bar of 200 by 24 gives the rectangle
        // (0, 1, 199, 23).
        DrawStatusPanel(-1, TRect(0, 1, WindowSize.X - 1, WindowSize.Y - 1));
        return;
    }
    const int parts = Parts();
    for (int i = 0; i < parts; ++i) {
        platform::RECT r{};
        platform::SendMessage(WindowHandle, platform::SB_GETRECT, static_cast<platform::WPARAM>(i),
                              reinterpret_cast<platform::LPARAM>(&r));
        // One pixel in on each side keeps neighbouring frames apart: a part at (0, 2, 100, 22) is
        // drawn in (1, 3, 99, 21).
        DrawStatusPanel(i, TRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1));
    }
}

void TxStatusBarWnd::DrawDivider(const TRect& rect) {
    const int index = SkinManager->FindSectionIndex("DIVIDER");
    const int maskIndex = SkinManager->FindMaskIndex(index, "DIVIDER", "BORDERSMASK");
    auto& skin = const_cast<TSkinContent&>(SkinManager->Skin());
    // A skin without the section or its mask gets no dividers, and the parts simply run into each
    // other.
    if (index < 0 || !skin.MaskIndexValid(maskIndex)) return;
    // Mask sides of 3 and 2 give a width of 5; sides of 1 and 0 are raised to the least width, 2.
    const int width = std::max(kLeastDividerWidth, skin.MaskLeftWidth(maskIndex) + skin.MaskRightWidth(maskIndex));
    // One row stays free above and below: a bar 24 high gets a divider of 22, pasted from row 1.
    const int height = WindowSize.Y - 2;
    if (height <= 0) return;
    TBitmap& cache = *SkinData->CacheBitmap;
    std::unique_ptr<TBitmap> divider = NewBitmap32(width, height);
    const int x = rect.Right - width;
    platform::BitBlt(divider->Canvas()->Handle(), 0, 0, width, height, cache.Canvas()->Handle(), x, rect.Top,
                     platform::SRCCOPY);
    // The cache, moved to (x, 1), serves as the divider's parent, so whatever shows through the
    // divider is the bar already painted at that place.
    PaintSection(index, "DIVIDER", MovedParentCache(MakeParentCache(&cache, 0, 0), x, 1), -1, -1, SkinManager,
                 *divider, {0, 0}, TRect(0, 0, width, height), 0, true);
    platform::BitBlt(cache.Canvas()->Handle(), x, 1, width, height, divider->Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
}

// Draws the frame or divider first, then either the owner's drawing or the text on top of it. A
// negative index means the simple panel.
void TxStatusBarWnd::DrawStatusPanel(int index, const TRect& rect) {
    if (!SkinManager) return;
    TBitmap& cache = *SkinData->CacheBitmap;
    const bool simple = index < 0;
    const int maskIndex = SkinManager->FindMaskIndex(SkinData->SectionIndex, SkinData->SkinSection(),
                                                     "STATUSPANELMASK");
    const int parts = Parts();
    // With the mask each part gets a frame, and a simple bar one frame around the whole cache.
    // Without it dividers go between parts only: of three parts, 0 and 1 get one and the last does
    // not.
    if (SkinManager->Skin().SectionIndexValid(SkinData->SectionIndex) && SkinManager->Skin().MaskIndexValid(maskIndex)) {
        DrawBorderMask(cache, simple ? TRect(0, 0, cache.Width(), cache.Height()) : rect, 0,
                       SkinManager->Skin().Masks[static_cast<std::size_t>(maskIndex)], DefaultParentCache, true);
    } else if (!simple && index < parts - 1) {
        DrawDivider(rect);
    }
    const int panelCount = StatusControl ? StatusControl->Panels()->Count() : 0;
    // Null for a simple bar and for parts beyond the control's own panels; such parts have no text
    // or alignment of their own.
    TStatusPanel* panel = !simple && index < panelCount ? StatusControl->Panels()->Items(index) : nullptr;
    if (panel && panel->Style() == TStatusPanelStyle::psOwnerDraw && StatusControl->OnDrawPanel) {
        TCanvas& canvas = *StatusControl->Canvas();
        const platform::HDC previous = canvas.HandleAllocated() ? canvas.Handle() : nullptr;
        // The control's canvas points at the cache while the handler runs, so its drawing lands
        // there and is copied out with the rest. The guard puts the former handle back on leaving
        // the block.
        canvas.SetHandle(cache.Canvas()->Handle());
        ScopeExit restore([&canvas, previous] { canvas.SetHandle(previous); });
        StatusControl->OnDrawPanel(StatusControl, panel, rect);
        return;
    }
    if (!StatusControl) return;
    // Room is left inside the frame: (1, 3, 99, 21) becomes (4, 4, 94, 19), so the text has 90
    // pixels.
    const TRect textRect(rect.Left + 3, rect.Top + 1, rect.Right - 5, rect.Bottom - 2);
    std::string text;
    if (parts > 0) {
        // Our bar keeps its simple text apart from its window text.
        if (simple) text = StatusControl->SimpleText();
        else if (panelCount == 0) text = StatusControl->SimpleText();
        else if (panel) text = panel->Text();
    }
    TCanvas& canvas = *cache.Canvas();
    // The font has to be set before the text is fitted, as the fitting measures on this canvas.
    // The clear brush keeps the skin visible behind the letters.
    canvas.Font()->Assign(StatusControl->Font());
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    std::string fitted;
    FitTextWithEllipsis(canvas, text, textRect.Width(), fitted);
    // A panel's own alignment counts only outside simple mode; everything else is set to the left.
    const TAlignment alignment = panel && !StatusControl->SimplePanel() ? panel->Alignment() : TAlignment::taLeftJustify;
    DrawSectionText(canvas, fitted, true, SkinManager, 0, SkinData->SectionIndex,
                    TextAlignFlags(StatusControl, alignment) | platform::DT_SINGLELINE, textRect);
}
