/*
 * Prints controls and windows into a DC without needing them on the screen. SnapshotControl either
 * prints a control with everything inside it or, for a hidden child, paints just the parent's
 * background at its place. PrintControlInto walks the class library's control tree, while
 * PrintChildWindows walks the system's window tree. Both move the viewport to each window's
 * corner, clip to its size, print it between two ScPrinting commands where skins are involved, and
 * restore the DC afterwards.
 */
#include "skin/core/ctrlutils/ControlSnapshot.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/pixels/AlphaRects.h"

#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/Regions.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <vector>

namespace {

// PRF_CHILDREN is left out because the children are printed one by one by the code below; with it
// they would be drawn twice.
constexpr platform::LPARAM kPrintOwn = platform::PRF_NONCLIENT | platform::PRF_CLIENT | platform::PRF_ERASEBKGND;

platform::WPARAM AsWParam(platform::HDC dc) { return reinterpret_cast<platform::WPARAM>(dc); }
platform::LPARAM DcAsLParam(platform::HDC dc) { return reinterpret_cast<platform::LPARAM>(dc); }

// Declared early because PaintDocuments and PrintControlInto call each other.
void PrintControlInto(platform::HDC dc, TControl* control);

// A window shaped by its region shows only that much on the screen.
void ClipToWindowRegion(platform::HDC dc, platform::HWND window) {
    platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
    if (platform::GetWindowRgn(window, region) != platform::ERROR) {
        platform::POINT origin{0, 0};
        platform::GetViewportOrgEx(dc, &origin);
        // A window region counts from the window's corner, but a clip region is in device units
        // and ignores the viewport origin. With the origin at 40,60 the region must therefore be
        // shifted by 40,60 to lie over the window.
        platform::OffsetRgn(region, origin.x, origin.y);
        platform::ExtSelectClipRgn(dc, region, platform::RGN_AND);
    }
    // ExtSelectClipRgn works with a copy, so the region still belongs to this function.
    platform::DeleteObject(region);
}

// An MDI frame's documents, the lowest first, at their places in its client
// window and cut to it; `dc`'s origin is the frame's client corner.
void PaintDocuments(platform::HDC dc, TCustomForm& frame) {
    const platform::HWND client = frame.ClientHandle();
    if (!client || !platform::IsWindowVisible(client)) return;
    platform::POINT origin{0, 0}, clientOrigin{0, 0};
    platform::ClientToScreen(frame.Handle(), &origin);
    platform::ClientToScreen(client, &clientOrigin);
    platform::RECT area{};
    platform::GetClientRect(client, &area);
    const int saved = platform::SaveDC(dc);
    // Screen positions are turned into places relative to the frame's client corner. With that
    // corner at 100,100 and an 800 by 500 client window at 100,140, the clip is 0,40 to 800,540.
    platform::IntersectClipRect(dc, clientOrigin.x - origin.x, clientOrigin.y - origin.y,
                                clientOrigin.x - origin.x + area.right, clientOrigin.y - origin.y + area.bottom);
    for (int i = frame.MDIChildCount() - 1; i >= 0; --i) {
        TCustomForm* document = frame.MDIChildren(i);
        if (!document->HandleAllocated() || !platform::IsWindowVisible(document->Handle())) continue;
        platform::RECT r{};
        platform::GetWindowRect(document->Handle(), &r);
        const int inner = platform::SaveDC(dc);
        platform::OffsetViewportOrgEx(dc, r.left - origin.x, r.top - origin.y, nullptr);
        platform::IntersectClipRect(dc, 0, 0, platform::RectWidth(r), platform::RectHeight(r));
        // This has to follow the viewport move, since it reads the origin to place the region.
        ClipToWindowRegion(dc, document->Handle());
        PrintControlInto(dc, document);
        platform::RestoreDC(dc, inner);
    }
    platform::RestoreDC(dc, saved);
}

// The DC's origin must be at the control's corner on entry. For a form the viewport is moved on to
// the client area and not moved back, so each caller saves the DC before and restores it after.
void PrintControlInto(platform::HDC dc, TControl* control) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (!windowed) {
        // Skinned painters print into the DC while command 38 brackets the
        // paint; graphic controls of the class library paint on WM_PAINT with a DC.
        control->Perform(SkinCommandMsg, MakeSkinWParam(ScPrinting), DcAsLParam(dc));
        control->Perform(platform::WM_PAINT, AsWParam(dc), 0);
        control->Perform(SkinCommandMsg, MakeSkinWParam(ScPrinting), 0);
        return;
    }
    const platform::HWND window = windowed->Handle();
    if (SkinCommandAnswered(window, ScIsSkinned)) {
        SendSkinCommandToWnd(window, ScPrinting, DcAsLParam(dc));
        // A skinned window has already received the DC with ScPrinting, and the flags are left at
        // 0. The command with 0 afterwards clears its printing bit and PrintTarget, so that later
        // paints go to the screen again.
        platform::SendMessage(window, platform::WM_PRINT, AsWParam(dc), 0);
        SendSkinCommandToWnd(window, ScPrinting, 0);
    } else {
        platform::SendMessage(window, platform::WM_PRINT, AsWParam(dc), kPrintOwn);
    }
    // A skinned form's children sit in its client area, which its provider
    // places in the form image.
    if (dynamic_cast<TCustomForm*>(windowed)) {
        const platform::LRESULT offset = SendSkinCommandToWnd(window, ScGetClientOffset, 0);
        // The shift stays in force for the child loop and for PaintDocuments, which both count
        // from the client corner.
        platform::OffsetViewportOrgEx(dc, ClientOffsetX(offset), ClientOffsetY(offset), nullptr);
    }
    for (int i = 0; i < windowed->ControlCount(); ++i) {
        // Graphic children have no window of their own, fail this cast and are passed over.
        auto* child = dynamic_cast<TWinControl*>(windowed->Controls(i));
        if (!child || !child->Visible()) continue;
        const int saved = platform::SaveDC(dc);
        const auto* form = dynamic_cast<TCustomForm*>(child);
        // A form without a Parent is not moved by its Left and Top, while every other child is.
        if (!form || form->Parent()) platform::OffsetViewportOrgEx(dc, child->Left(), child->Top(), nullptr);
        platform::IntersectClipRect(dc, 0, 0, child->Width(), child->Height());
        PrintControlInto(dc, child);
        platform::RestoreDC(dc, saved);
    }
    if (auto* frame = dynamic_cast<TCustomForm*>(windowed); frame && frame->FormStyle() == TFormStyle::fsMDIForm)
        PaintDocuments(dc, *frame);
}

}  // namespace

// A control is really printed when a provider is given, when it has no parent or when it is
// visible. A hidden child is not printed; the background its parent would show in its place is
// drawn at x, y.
void SnapshotControl(TBitmap& bitmap, TControl* control, int x, TSkFormSkinState* provider, int y) {
    if (!control) return;
    platform::HDC dc = bitmap.Canvas()->Handle();
    if (provider || !control->Parent() || control->Visible()) {
        const int saved = platform::SaveDC(dc);
        platform::IntersectClipRect(dc, 0, 0, control->Width(), control->Height());
        PrintControlInto(dc, control);
        platform::RestoreDC(dc, saved);
        return;
    }
    TSkParentBgInfo info;
    info.Rect = control->BoundsRect();
    QueryControlBackground(info, control->Parent(), false);
    const int w = control->Width(), h = control->Height();
    if (info.Kind == bgBitmap && info.Bitmap) {
        // The parent's picture is read at the control's place in it: with OffsetX 4 and Left 20
        // the copy starts at column 24.
        platform::BitBlt(dc, x, y, w, h, info.Bitmap->Canvas()->Handle(), info.OffsetX + control->Left(),
                         info.OffsetY + control->Top(), platform::SRCCOPY);
    } else {
        FillRectWithAlpha(bitmap, TRect(x, y, x + w, y + h), info.Color, 255);
    }
}

// The DC's origin must be at the parent's client corner on entry. Each child is printed with its
// frame, then its own children by a recursive call, inside the child's clip.
void PrintChildWindows(platform::HWND parent, platform::HDC dc) {
    // The handles are gathered before anything is printed because GetWindow lists the topmost
    // child first, and printing needs the opposite order.
    std::vector<platform::HWND> children;
    for (platform::HWND child = platform::GetWindow(parent, platform::GW_CHILD); child;
         child = platform::GetWindow(child, platform::GW_HWNDNEXT))
        children.push_back(child);
    // The bottom of the order first, so that upper children end on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const platform::HWND child = *it;
        const auto style = platform::GetWindowLongPtr(child, platform::GWL_STYLE);
        // A control of the class library is shown after the dialog that holds it hears it shows.
        const TWinControl* control = TWinControl::FindControl(child);
        const bool shown = (style & platform::WS_VISIBLE) || (control && control->Visible());
        if (!(style & platform::WS_CHILD) || !shown) continue;
        platform::RECT r{};
        platform::GetWindowRect(child, &r);
        platform::POINT corner{r.left, r.top};
        // The screen corner becomes a place in the parent's client area: a child at 120 on the
        // screen, in a parent whose client area starts at 100, is printed at 20.
        platform::ScreenToClient(parent, &corner);
        const int saved = platform::SaveDC(dc);
        platform::OffsetViewportOrgEx(dc, corner.x, corner.y, nullptr);
        platform::IntersectClipRect(dc, 0, 0, platform::RectWidth(r), platform::RectHeight(r));
        // Unlike PrintControlInto, this does not ask whether the child is skinned: each child gets
        // both the bracket and the full print flags.
        SendSkinCommandToWnd(child, ScPrinting, DcAsLParam(dc));
        platform::SendMessage(child, platform::WM_PRINT, AsWParam(dc), kPrintOwn);
        SendSkinCommandToWnd(child, ScPrinting, 0);
        // The child's origin is its window corner; its children sit in its client area.
        platform::POINT client{0, 0};
        platform::ClientToScreen(child, &client);
        // The move covers the border and caption. If the window starts at 120 and its client area
        // at 122, the children are shifted by a further 2. The recursion runs before RestoreDC, so
        // they stay cut to this window.
        platform::OffsetViewportOrgEx(dc, client.x - r.left, client.y - r.top, nullptr);
        PrintChildWindows(child, dc);
        platform::RestoreDC(dc, saved);
    }
}
