// The page control wrapper, which wraps its pages, and the page wrapper:
// a page shows the part of its control's body that lies behind it.

#include "skin/forms/wrappers/TabWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/controldata/SkinCommandHandling.h"
#include "skin/core/ctrlutils/ChildGraphicsPaint.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/ParentCache.h"

#include "ui/controls/TabControls.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/TabControlMessages.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

// A sheet over a plain body keeps the body's look this deep along the tabs' side.
constexpr int kPageStripFacingTabs = 3;

// Compares addresses: a command for another manager leaves this page's skin data alone, though the
// page still passes it on.
bool PageWndOwnManager(const TxMainWnd& wrapper, platform::LPARAM lParam) {
    return reinterpret_cast<TSkinManager*>(lParam) == wrapper.SkinManager;
}

// Anything but 1 counts as not wrapped, including the 0 of a window that does not know the
// message.
bool PageWndSkinned(platform::HWND window) {
    return platform::SendMessage(window, SkinCommandMsg, MakeSkinWParam(ScIsSkinned), 0) == 1;
}

}  // namespace

TxPageControlWnd::TxPageControlWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                                   TSkCommonData* skinData)
    : TxTabControlWnd(handle, sectionName, manager, skinData) {
    // Takes the pages that already have windows. Later ones are picked up from WndProc, on frame,
    // print, selection and child messages.
    WrapPages();
}

// The pages let go before the control's wrapper does.
TxPageControlWnd::~TxPageControlWnd() { pages_.clear(); }

// Wrappers already unhooked stay in the list until the next WrapPages, so they are passed over.
// The list keeps ownership: the pointer is good only until the entry is dropped.
TxPageWnd* TxPageControlWnd::PageWrapper(platform::HWND page) const {
    for (const TxWrappedPage& wrapped : pages_)
        if (wrapped.Wrapper->WindowHandle == page && !wrapped.Wrapper->Unhooked) return wrapped.Wrapper.get();
    return nullptr;
}

void TxPageControlWnd::WrapPage(platform::HWND page, TTabSheet* sheet, TSkinManager* manager) {
    TxWrappedPage wrapped;
    // The skin data gets its manager before the wrapper is made from it. It lives on the heap, so
    // the wrapper's pointer to it stays good when the entry moves into the list.
    wrapped.Data = std::make_unique<TSkCommonData>(sheet, true);
    wrapped.Data->SetSkinManager(manager);
    wrapped.Wrapper = MakeWrapper<TxPageWnd>(true, page, "CHECKBOX", manager, wrapped.Data.get());
    // Set only after construction, so the page's constructor cannot use it. It is null for a child
    // that is no sheet of ours.
    wrapped.Wrapper->SheetControl = sheet;
    pages_.push_back(std::move(wrapped));
}

// Can be called at any time and as often as needed: dead entries go first, and pages that already
// answer as skinned are left alone.
void TxPageControlWnd::WrapPages() {
    std::erase_if(pages_, [](const TxWrappedPage& wrapped) {
        return wrapped.Wrapper->Unhooked || !platform::IsWindow(wrapped.Wrapper->WindowHandle);
    });
    if (auto* pages = dynamic_cast<TPageControl*>(OwnerControl())) {
        for (int i = 0; i < pages->PageCount(); ++i) {
            TTabSheet* sheet = pages->Pages(i);
            // A sheet without a window is left for a later call, and its handle is asked for only
            // once there is one.
            if (!sheet->HandleAllocated() || PageWndSkinned(sheet->Handle())) continue;
            WrapPage(sheet->Handle(), sheet, SkinManager);
        }
        return;
    }
    // Reached only when no TPageControl owns the window; then its direct children are taken as the
    // pages.
    for (platform::HWND child = platform::GetWindow(WindowHandle, platform::GW_CHILD); child;
         child = platform::GetWindow(child, platform::GW_HWNDNEXT)) {
        if (platform::GetParent(child) != WindowHandle || PageWndSkinned(child)) continue;
        // The up-down of the row is no page.
        if (ArrowsWrapper && ArrowsWrapper->WindowHandle == child) continue;
        // Asked of the control's own window by message, which HandleTabMessage answers. Without a
        // manager the child stays unwrapped.
        auto* manager = reinterpret_cast<TSkinManager*>(
            platform::SendMessage(WindowHandle, SkinCommandMsg, MakeSkinWParam(ScCaptionHeightOrManager), 0));
        if (manager) WrapPage(child, nullptr, manager);
    }
}

void TxPageControlWnd::WndProc(TMessage& message) {
    // Skin commands, and everything while there is no skin, take the tab control's path unchanged.
    if (!SkinData || !SkinData->HasSkin() || message.Msg == SkinCommandMsg) {
        TxTabControlWnd::WndProc(message);
        return;
    }
    switch (message.Msg) {
        case platform::WM_ERASEBKGND:
            // A hidden control goes on to the tab wrapper, which leaves the erase to the base.
            if (!platform::IsWindowVisible(WindowHandle)) break;
            if (!SkinBroadcastInProgress && !SkinLoadInProgress) PaintTabs(message);
            message.Result = 1;
            return;
        // No frame is drawn; the message serves as a chance to wrap pages made since the last
        // call.
        case platform::WM_NCPAINT: WrapPages(); return;
        case platform::WM_PARENTNOTIFY:
            // The low word tells which child event happened. The message still goes on to the tab
            // wrapper afterwards.
            if (platform::LOWORD(message.WParam) == platform::WM_CREATE ||
                platform::LOWORD(message.WParam) == platform::WM_DESTROY)
                WrapPages();
            break;
        case platform::WM_PRINTCLIENT:
            // Both wrapper updates come before the painting, so up-down and pages are already
            // skinned when the control is printed.
            UpdateArrowsWrapper();
            WrapPages();
            PaintTabs(message);
            return;
        case platform::TCM_SETCURSEL:
            if (OwnerControl()) {
                // Done before the tab wrapper passes the change of selection on, so pages with a
                // window have their wrappers before one of them is shown.
                WrapPages();
                RequestChildSkinning(OwnerControl());
            }
            break;
        default: break;
    }
    TxTabControlWnd::WndProc(message);
}

TxPageWnd::TxPageWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                     TSkCommonData* skinData)
    : TxMainWnd(handle, sectionName, manager, skinData) {
    ReadGeometry();
}

// Asks the parent control for its background and copies the piece behind the page, or fills with a
// colour if there is no picture. Graphic children come last.
void TxPageWnd::PaintPage(platform::HDC dc) {
    ReadGeometry();
    if (!dc || WindowSize.X <= 0 || WindowSize.Y <= 0) return;
    TSkParentBgInfo info;
    QueryWindowBackground(info, ParentHandle, false);
    if (info.Kind == bgNotReady || (info.Kind == bgBitmap && (!info.Bitmap || info.Bitmap->Empty()))) {
        // The control has no picture of its body yet: it makes it now, else
        // the page waits rather than showing a colour the body does not have.
        platform::SendMessage(ParentHandle, platform::WM_PAINT, 0, 0);
        // Starts from a blank answer, so nothing of the first query is left in the second.
        info = TSkParentBgInfo{};
        QueryWindowBackground(info, ParentHandle, false);
        if (info.Kind == bgNotReady) return;
    }
    if (info.Kind == bgBitmap && info.Bitmap) {
        TBitmap& from = *info.Bitmap;
        // Catches a picture that is still empty after the second query; the page is then left as
        // it was.
        if (from.Width() <= 0) return;
        // The source point is the page's place in the control plus the offset of the picture: a
        // page at (4, 26) with offset (0, 0) copies from (4, 26).
        platform::BitBlt(dc, 0, 0, WindowSize.X, WindowSize.Y, from.Canvas()->Handle(), PosInParent.X + info.OffsetX,
                         PosInParent.Y + info.OffsetY, platform::SRCCOPY);
    } else {
        const platform::HBRUSH brush = platform::CreateSolidBrush(info.Color);
        const platform::RECT all{0, 0, WindowSize.X, WindowSize.Y};
        platform::FillRect(dc, &all, brush);
        platform::DeleteObject(brush);
        // CopyStripFacingTabs reads the sheet's position without a test, so it may be called only
        // with a sheet.
        if (SheetControl && SheetControl->PageControl()) CopyStripFacingTabs(dc, info);
    }
    if (SheetControl) {
        // Graphic controls have no window of their own, so the page must draw them, and only after
        // its background, which would cover them. The notice to the children follows once the page
        // is complete.
        PaintChildGraphicControls(dc, SheetControl, true, {0, 0});
        NotifyChildrenParentUpdated(SheetControl);
    }
}

void TxPageWnd::CopyStripFacingTabs(platform::HDC dc, const TSkParentBgInfo& info) {
    // A plain body may still come with a picture; without one, or without tabs, the plain fill
    // stays as it is.
    if (!info.Bitmap || info.Bitmap->Empty() ||
        platform::SendMessage(ParentHandle, platform::TCM_GETITEMCOUNT, 0, 0) <= 0)
        return;
    const int w = WindowSize.X, h = WindowSize.Y;
    TRect strip;
    switch (TxTabControlWnd::TabPositionOf(ParentHandle)) {
        // For a page of 200 by 100 with the tabs below, the strip is (0, 97, 200, 100).
        case TxTabControlWnd::kBottom: strip = TRect(0, h - kPageStripFacingTabs, w, h); break;
        case TxTabControlWnd::kLeft: strip = TRect(0, 0, kPageStripFacingTabs, h); break;
        case TxTabControlWnd::kRight: strip = TRect(w - kPageStripFacingTabs, 0, w, h); break;
        default: strip = TRect(0, 0, w, kPageStripFacingTabs); break;
    }
    // The strip's place in the page is moved by the sheet's place in the control: for a sheet at
    // (4, 26) and tabs on top, the copy starts at (4, 26) in the picture.
    platform::BitBlt(dc, strip.Left, strip.Top, strip.Width(), strip.Height(), info.Bitmap->Canvas()->Handle(),
                     SheetControl->Left() + info.OffsetX + strip.Left, SheetControl->Top() + info.OffsetY + strip.Top,
                     platform::SRCCOPY);
}

void TxPageWnd::WndProc(TMessage& message) {
    if (message.Msg == SkinCommandMsg && SkinData) {
        switch (SkinCommandOf(message.WParam)) {
            case ScNewSkin:
                // A new skin is passed on before the page takes it over itself; removal and
                // refresh below go the other way round.
                NotifyOwnerOrBroadcast(OwnerControl(), WindowHandle, message);
                if (PageWndOwnManager(*this, message.LParam)) HandleCommonMessage(message, SkinData);
                return;
            case ScRemoveSkin:
            case ScRefresh:
                if (PageWndOwnManager(*this, message.LParam)) {
                    HandleCommonMessage(message, SkinData);
                    platform::InvalidateRect(WindowHandle, nullptr, platform::TRUE);
                }
                NotifyOwnerOrBroadcast(OwnerControl(), WindowHandle, message);
                // Removal continues to the base, so that it too can act on it; a refresh ends
                // here.
                if (SkinCommandOf(message.WParam) == ScRemoveSkin) break;
                return;
            case ScParentUpdated:
                // When nothing is deferred the base handles the notice; otherwise the page stops
                // waiting and repaints.
                if (!SkinData->CalcDeferPaint()) break;
                SkinData->DeferPaint = false;
                platform::InvalidateRect(WindowHandle, nullptr, platform::TRUE);
                return;
            case ScIsSkinned: message.Result = 1; return;
            case ScIsPaintDeferred: message.Result = SkinData->DeferPaint ? 1 : 0; return;
            case ScGetParentBackground: {
                // What lies behind a page's child is the control's body, moved to the page.
                auto& info = *reinterpret_cast<TSkParentBgInfo*>(message.LParam);
                ReadGeometry();
                // The request goes on to the control with the asker's own PaintForMe, so the
                // caller's wish is kept.
                QueryWindowBackground(info, ParentHandle, info.PaintForMe);
                const TPoint at = SheetControl ? TPoint{SheetControl->Left(), SheetControl->Top()} : PosInParent;
                // Added and not assigned, because the control's answer may already hold an offset:
                // (2, 3) with a sheet at (4, 26) gives (6, 29).
                info.OffsetX += at.X;
                info.OffsetY += at.Y;
                return;
            }
            default: break;
        }
        TxMainWnd::WndProc(message);
        return;
    }
    if (SkinData && SkinData->HasSkin()) {
        // Paint and erase of a hidden page go to the base. Printing does not ask, so a page can be
        // printed while it is hidden.
        const bool visible = platform::IsWindowVisible(WindowHandle);
        switch (message.Msg) {
            case platform::WM_PAINT:
                if (!visible) break;
                {
                    platform::PAINTSTRUCT paint{};
                    const platform::HDC dc = platform::BeginPaint(WindowHandle, &paint);
                    PaintPage(dc);
                    platform::EndPaint(WindowHandle, &paint);
                }
                message.Result = 0;
                return;
            case platform::WM_ERASEBKGND:
                if (!visible) break;
                PaintPage(reinterpret_cast<platform::HDC>(message.WParam));
                message.Result = 1;
                return;
            // Answered without drawing, so the standard frame does not appear around the page.
            case platform::WM_NCPAINT: message.Result = 0; return;
            case platform::WM_PRINTCLIENT:
                PaintPage(reinterpret_cast<platform::HDC>(message.WParam));
                platform::SendMessage(WindowHandle, platform::WM_PAINT, message.WParam, message.LParam);
                message.Result = 1;
                return;
            default: break;
        }
    }
    TxMainWnd::WndProc(message);
    // Sent after the base has seen the message, and to the top-level window rather than the tab
    // control, to report that a control was created on the page.
    if (message.Msg == platform::WM_PARENTNOTIFY && platform::LOWORD(message.WParam) == platform::WM_CREATE)
        platform::SendMessage(platform::GetAncestor(WindowHandle, platform::GA_ROOT), SkinCommandMsg,
                              MakeSkinWParam(ScChildCreated), 0);
}
