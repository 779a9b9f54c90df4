/*
 * Shows a dialog's cached image in a layered window placed behind the dialog and answers the mouse
 * there on its behalf. UpdateBorderWindow repaints the cache when it is dirty, works out the place
 * from the dialog's rectangle, and either uploads the image or just moves the window. After an
 * upload ApplyRegion cuts the client area out, since the dialog's own window shows it. Mouse
 * messages come in through BorderWndProc, which turns their screen position into a hit code and
 * sends presses on to the dialog. Freeze blocks nested updates, and messageDepth_ tells whether a
 * message is still being answered.
 */
#include "skin/forms/dialogs/DialogBorderWindow.h"

#include "skin/forms/dialogs/DialogWnd.h"
#include "skin/forms/borders/BlurRegion.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/pixels/AlphaRects.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/window/Focus.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr std::uint8_t kDialogBorderOpaque = 255;
// Placing this window must neither activate it nor move its owner in the order; SWP_NOSENDCHANGING
// also spares it WM_WINDOWPOSCHANGING.
constexpr platform::UINT kDialogBorderPlaceFlags =
    platform::SWP_NOACTIVATE | platform::SWP_NOOWNERZORDER | platform::SWP_NOSENDCHANGING;

platform::RECT DialogBorderRectOf(platform::HWND window) {
    platform::RECT r{};
    platform::GetWindowRect(window, &r);
    return r;
}

// Right double clicks are not in the list, so they go to the saved procedure.
bool DialogBorderForwards(platform::UINT message) {
    return message == platform::WM_NCLBUTTONDOWN || message == platform::WM_NCLBUTTONUP ||
           message == platform::WM_NCLBUTTONDBLCLK || message == platform::WM_NCRBUTTONDOWN ||
           message == platform::WM_NCRBUTTONUP;
}

}  // namespace

// If the dialog has no window yet nothing is made here, and UpdateBorderWindow tries again.
TxDialogBorderWindow::TxDialogBorderWindow(TxDialogWnd& dialog) : dialog_(dialog) { CreateBorderWindow(); }

TxDialogBorderWindow::~TxDialogBorderWindow() { FreeLayeredWindow(); }

platform::HWND TxDialogBorderWindow::OwnerHandle() const { return dialog_.WindowHandle; }

int TxDialogBorderWindow::OwnerCaptionHeight(bool useExt) const { return dialog_.CaptionHeight(useExt); }

TSkinManager* TxDialogBorderWindow::SkinManager() const { return dialog_.SkinManager; }

// On false the origin is left as the caller set it.
bool TxDialogBorderWindow::ImageOrigin(platform::POINT& origin) const {
    const platform::HWND window = LayeredWindow();
    if (!window || !platform::IsWindowVisible(window)) return false;
    const platform::RECT r = DialogBorderRectOf(window);
    origin = {r.left, r.top};
    return true;
}

// The alpha must be within 0 to 255, as it is cut to a byte for the blend. Nothing happens while
// frozen, during an animation or without a dialog window.
void TxDialogBorderWindow::UpdateBorderWindow(bool repaint, int alpha) {
    const platform::HWND owner = OwnerHandle();
    if (Freeze || AnimationRunning || !owner) return;
    if (!platform::IsWindowVisible(owner)) {
        FreeLayeredWindow();
        // Marked dirty so that the next update with the dialog visible paints the cache afresh.
        dialog_.SkinData->BgDirty = true;
        return;
    }
    CreateBorderWindow();
    const platform::HWND window = LayeredWindow();
    if (!window) return;
    // Painting and placing can send messages that ask for another update; the flag makes such a
    // call return at once. Every way out below has to clear it, or the borders would stop
    // following the dialog.
    Freeze = true;
    if (dialog_.SkinData->BgDirty) {
        dialog_.PaintFormCache();
        repaint = true;
    }
    // Fetched only after PaintFormCache, so that a bitmap made or replaced by the painting is the
    // one shown.
    TBitmap* image = dialog_.SkinData->CacheBitmap.get();
    if (!image || image->Width() == 0 || image->Height() == 0) {
        Freeze = false;
        return;
    }
    if (dialog_.StateFlags & TxDialogWnd::kDialogLiveLook) {
        TakeOwnerClient(*image);
        repaint = true;
    }
    const platform::RECT ownerRect = DialogBorderRectOf(owner);
    const TPoint inImage = dialog_.WindowOffsetInImage();
    // The dialog sits inside the image, so the image starts further up and left: a dialog at (100,
    // 100) with an offset of (12, 8) puts this window at (88, 92).
    const platform::POINT position{ownerRect.left - inImage.X, ownerRect.top - inImage.Y};
    const platform::SIZE size{image->Width(), image->Height()};
    const platform::RECT current = DialogBorderRectOf(window);
    const bool sized = platform::RectWidth(current) != size.cx || platform::RectHeight(current) != size.cy;
    // Only the repaint branch passes SWP_SHOWWINDOW, so a hidden window has to take it even with
    // an unchanged image.
    if (!platform::IsWindowVisible(window)) repaint = true;
    // A resize puts the window in its place in the order once it is over.
    const platform::UINT order = (dialog_.StateFlags & TxDialogWnd::kDialogLiveSizing) ? platform::SWP_NOZORDER : 0;
    if (repaint || sized) {
        platform::BLENDFUNCTION blend;
        blend.BlendOp = platform::AC_SRC_OVER;
        blend.SourceConstantAlpha = static_cast<platform::BYTE>(alpha);
        blend.AlphaFormat = platform::AC_SRC_ALPHA;
        const platform::POINT source{0, 0};
        ApplyBlurBehind(window, *image, dialog_.ShadowSize(), dialog_.SkinManager);
        // Place, size and picture change in one call, so the window is not seen moved with its old
        // picture. SetWindowPos below then has only the order and the showing left to do.
        platform::UpdateLayeredWindow(window, nullptr, &position, &size, image->Canvas()->Handle(), &source, 0, &blend,
                                      platform::ULW_ALPHA);
        // Has to follow the upload, because the region is measured from the window's new size; the
        // arguments are ignored.
        ApplyRegion(0, 0);
        const platform::UINT show = platform::IsWindowVisible(window) ? 0 : platform::SWP_SHOWWINDOW;
        // Passing the dialog as the window to insert after puts this one directly behind it,
        // unless SWP_NOZORDER is set.
        platform::SetWindowPos(window, owner, 0, 0, 0, 0,
                               kDialogBorderPlaceFlags | show | order | platform::SWP_NOMOVE | platform::SWP_NOSIZE);
    } else {
        platform::SetWindowPos(window, owner, position.x, position.y, 0, 0,
                               kDialogBorderPlaceFlags | order | platform::SWP_NOSIZE | platform::SWP_NOREDRAW);
    }
    Freeze = false;
}

void TxDialogBorderWindow::TakeOwnerClient(TBitmap& image) const {
    const platform::HWND owner = OwnerHandle();
    platform::RECT client{};
    platform::GetClientRect(owner, &client);
    const int left = dialog_.ClientOffsetX(), top = dialog_.ClientOffsetY();
    // The client's place in the window's own coordinates.
    platform::POINT origin{0, 0};
    // The window's device context counts from the window's corner, not the client's: a window at
    // (100, 100) with its client at (108, 130) is read from (8, 30).
    platform::ClientToScreen(owner, &origin);
    const platform::RECT window = DialogBorderRectOf(owner);
    platform::HDC dc = platform::GetWindowDC(owner);
    platform::BitBlt(image.Canvas()->Handle(), left, top, client.right, client.bottom, dc, origin.x - window.left,
                     origin.y - window.top, platform::SRCCOPY);
    platform::ReleaseDC(owner, dc);
    // A GDI copy brings no usable alpha, and per-pixel blending would show the client see-through
    // without this.
    SetAlphaChannel(image, TRect(left, top, left + client.right, top + client.bottom), kDialogBorderOpaque, false);
}

void TxDialogBorderWindow::ApplyRegion(int /*newWidth*/, int /*newHeight*/) {
    const platform::HWND window = LayeredWindow();
    if (!window) return;
    // While it carries the whole dialog (a drag, an animation), or a shown dialog has not painted yet, it shows all of it.
    if ((dialog_.StateFlags & TxDialogWnd::kDialogWholeImage) || dialog_.BorderCoverPending) {
        // A null region lifts an earlier cut-out, so the client part of the image shows too.
        platform::SetWindowRgn(window, nullptr, false);
        return;
    }
    // The dialog's own window shows its client area: this one the rest.
    const platform::RECT r = DialogBorderRectOf(window);
    platform::RECT client{};
    platform::GetClientRect(OwnerHandle(), &client);
    const int left = dialog_.ClientOffsetX(), top = dialog_.ClientOffsetY();
    // Window regions count from the window's own corner, hence the start at 0, 0 and the client's
    // offset within the image.
    platform::HRGN region = platform::CreateRectRgn(0, 0, platform::RectWidth(r), platform::RectHeight(r));
    platform::HRGN content = platform::CreateRectRgn(left, top, left + client.right, top + client.bottom);
    platform::CombineRgn(region, region, content, platform::RGN_DIFF);
    platform::DeleteObject(content);
    // The system owns the region from here on, so only the content region is deleted above.
    platform::SetWindowRgn(window, region, false);
}

// The body is the window less its shadow margins; points outside it give -1. What is neither
// sizing frame nor title counts as HTBORDER, the client's area included.
int TxDialogBorderWindow::HitCodeAt(platform::POINT screen) const {
    const platform::HWND window = LayeredWindow();
    if (!window) return -1;
    const platform::RECT r = DialogBorderRectOf(window);
    const TPoint p{screen.x - r.left, screen.y - r.top};
    const TRect shadow = dialog_.ShadowSize();
    const TRect body(shadow.Left, shadow.Top, platform::RectWidth(r) - shadow.Right,
                     platform::RectHeight(r) - shadow.Bottom);
    if (!body.Contains(p)) return -1;
    if ((dialog_.DialogStyle & platform::WS_THICKFRAME) && !dialog_.Maximized()) {
        const int frame = dialog_.FrameWidth(true);
        const bool left = p.X < body.Left + frame, right = p.X >= body.Right - frame;
        const bool top = p.Y < body.Top + frame, bottom = p.Y >= body.Bottom - frame;
        // Corners are tested before sides, since a corner point meets both side conditions. With
        // the body starting at 10 and a frame of 8, columns 10 to 17 count as left.
        if (top && left) return static_cast<int>(platform::HTTOPLEFT);
        if (top && right) return static_cast<int>(platform::HTTOPRIGHT);
        if (bottom && left) return static_cast<int>(platform::HTBOTTOMLEFT);
        if (bottom && right) return static_cast<int>(platform::HTBOTTOMRIGHT);
        if (left) return static_cast<int>(platform::HTLEFT);
        if (right) return static_cast<int>(platform::HTRIGHT);
        if (top) return static_cast<int>(platform::HTTOP);
        if (bottom) return static_cast<int>(platform::HTBOTTOM);
    }
    if (p.Y < body.Top + dialog_.NonClientTop()) return static_cast<int>(platform::HTCAPTION);
    return static_cast<int>(platform::HTBORDER);
}

int TxDialogBorderWindow::DialogCodeAt(platform::POINT screen) const {
    const int code = HitCodeAt(screen);
    if (code < 0) return code;
    // The title buttons and icon are the dialog's to answer.
    const auto sizing = static_cast<platform::LRESULT>(code);
    // The sizing codes run without a gap from HTLEFT (10) to HTBOTTOMRIGHT (17), so one range test
    // covers the sides and corners. HTCAPTION and HTBORDER fall outside and go to the dialog's
    // HitTest.
    if (sizing >= platform::HTLEFT && sizing <= platform::HTBOTTOMRIGHT) return code;
    return static_cast<int>(dialog_.HitTest(screen, code));
}

// Registering the same text gives the same number throughout the session, so sender and receiver
// agree; the static keeps it to one call.
platform::UINT DialogBorderReleaseMessage() {
    static const platform::UINT message = platform::RegisterWindowMessage("VelzarDialogBorderRelease");
    return message;
}

void TxDialogBorderWindow::BorderWndProc(TMessage& message) {
    // A count rather than a flag, because a press sent to the dialog can bring further messages
    // here before it returns. The guard takes it back on every return path.
    ++messageDepth_;
    ScopeExit done([this] { --messageDepth_; });
    const platform::HWND owner = OwnerHandle();
    if (!owner || !LayeredWindow()) {
        savedWndProc_(message);
        return;
    }
    // Non-client mouse messages carry screen coordinates, signed because a monitor to the left of
    // the main one has negative ones. Other messages hold something else here, and their cases do
    // not use it.
    const platform::POINT screen{platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam)};
    switch (message.Msg) {
        case platform::WM_ERASEBKGND:
        case platform::WM_NCPAINT:
        case platform::WM_SHOWWINDOW: return;
        case platform::WM_MOUSEACTIVATE:
            message.Result = platform::MA_NOACTIVATE;
            // A disabled dialog, such as one behind a modal window, is not brought forward.
            if (platform::IsWindowEnabled(owner)) platform::SetForegroundWindow(owner);
            return;
        case platform::WM_NCHITTEST: {
            const int code = HitCodeAt(screen);
            // HTOBJECT keeps the system from sizing or dragging this window itself, while the
            // presses still arrive as non-client messages. The real code is worked out again from
            // their position.
            message.Result = code < 0 ? platform::HTTRANSPARENT : platform::HTOBJECT;
            return;
        }
        case platform::WM_NCMOUSEMOVE:
            if (DialogCodeAt(screen) < 0) dialog_.SetHotButton(0);
            return;
        default: break;
    }
    if (DialogBorderForwards(message.Msg)) {
        // A press on the shadow gives a negative code and is dropped without reaching either
        // procedure.
        const int code = DialogCodeAt(screen);
        // The dialog runs the press as on its own frame.
        if (code >= 0)
            message.Result =
                platform::SendMessage(owner, message.Msg, static_cast<platform::WPARAM>(code), message.LParam);
        return;
    }
    savedWndProc_(message);
}
