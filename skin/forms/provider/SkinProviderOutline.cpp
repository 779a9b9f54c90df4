// Outline moving and sizing: with ResizeMode rmBorder a press on the title
// or the border draws an inverted rectangle on the desktop that follows the
// mouse, and the form is moved or sized once, at the release.

#include "skin/forms/provider/SkinProvider.h"
#include "skin/forms/states/OutlineDrag.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

// Runs one outline drag at a time through a single shared TxOutlineDrag, whose Owner tells the
// providers apart. StartOutline sends the form a move or size command, TakeOutlineCommand claims
// it and captures the mouse, and BeginOutline then draws the first rectangle. FollowOutline erases
// and redraws it for each mouse move, and EndOutlineAt leads to EndOutline, which clears the drag
// through DropOutline before it moves the window. Bounds keeps the form's own coordinates
// throughout; only the drawing turns them into screen coordinates.
bool OutlineIsBorderCode(int code) {
    return code >= platform::HTLEFT && code <= platform::HTBOTTOMRIGHT;
}
bool OutlineTopEdge(int code) {
    return code == platform::HTTOP || code == platform::HTTOPLEFT || code == platform::HTTOPRIGHT;
}
bool OutlineBottomEdge(int code) {
    return code == platform::HTBOTTOM || code == platform::HTBOTTOMLEFT || code == platform::HTBOTTOMRIGHT;
}
bool OutlineLeftEdge(int code) {
    return code == platform::HTLEFT || code == platform::HTTOPLEFT || code == platform::HTBOTTOMLEFT;
}
bool OutlineRightEdge(int code) {
    return code == platform::HTRIGHT || code == platform::HTTOPRIGHT || code == platform::HTBOTTOMRIGHT;
}

// A document's bounds are its MDI client's coordinates; the outline is
// drawn on the screen, so it moves by where that client's area lies.
platform::POINT OutlineOriginOf(TCustomForm* form) {
    platform::POINT origin{0, 0};
    if (form->FormStyle() == TFormStyle::fsMDIChild && form->HandleAllocated())
        if (platform::HWND client = platform::GetParent(form->Handle())) platform::ClientToScreen(client, &origin);
    return origin;
}

bool FullWindowDragging() {
    // Starts as FALSE, so a failed query counts as full-window dragging being off.
    platform::BOOL full = platform::FALSE;
    platform::SystemParametersInfo(platform::SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
    return full != platform::FALSE;
}

}  // namespace

// All providers share this one object, so whoever uses it must check Owner before changing a drag
// that may belong to another form.
TxOutlineDrag& OutlineDrag() {
    static TxOutlineDrag drag;
    return drag;
}

bool TSkinProvider::OutlineAllowed() const {
    return ResizeMode == TResizeMode::rmBorder && Form()->Enabled();
}

// Owner alone is not enough: it is set as soon as the command is claimed, before BeginOutline sets
// Dragging.
bool TSkinProvider::OutlineRunsHere() const {
    const TxOutlineDrag& drag = OutlineDrag();
    return drag.Dragging && drag.Owner == this;
}

// Inverts the pixels under the line, so a second call with the same rectangle erases the first.
// Calls must therefore come in pairs with unchanged bounds between them. While moving, the place
// comes from x and y and the size from the form; while sizing, x and y are ignored and Bounds is
// drawn.
void TSkinProvider::DrawOutline(int x, int y) {
    TxOutlineDrag& drag = OutlineDrag();
    if (ResizeMode != TResizeMode::rmBorder || !drag.DesktopDc) return;
    TRect r = drag.Moving ? TRect(x, y, x + Form()->Width(), y + Form()->Height()) : drag.Bounds;
    const platform::POINT origin = OutlineOriginOf(Form());
    r = TRect(r.Left + origin.x, r.Top + origin.y, r.Right + origin.x, r.Bottom + origin.y);
    // The first corner is repeated at the end because Polyline does not close the figure itself.
    const platform::POINT corners[5] = {
        {r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}, {r.Left, r.Top}};
    platform::Polyline(drag.DesktopDc, corners, 5);
}

void TSkinProvider::BeginOutline(int x, int y) {
    if (!OutlineAllowed()) return;
    TCustomForm* form = Form();
    TxOutlineDrag& drag = OutlineDrag();
    drag.Owner = this;
    drag.Dragging = true;
    drag.DesktopDc = platform::GetWindowDC(platform::GetDesktopWindow());
    // The state is saved before the drawing mode changes, so DropOutline can put the desktop's
    // context back as it was.
    drag.SavedDc = platform::SaveDC(drag.DesktopDc);
    platform::SetROP2(drag.DesktopDc, platform::R2_NOT);
    drag.Bounds = TRect(form->Left(), form->Top(), form->Left() + form->Width(), form->Top() + form->Height());
    // The size follows the mouse from the press, so the first move's
    // distance is not lost.
    drag.LastPoint = TPoint{x, y};
    // The form's own minimum applies only where it exceeds the system's: a constraint of 0 leaves
    // the system's tracking size in force.
    const int minTrackWidth = platform::GetSystemMetrics(platform::SM_CXMINTRACK);
    const int minTrackHeight = platform::GetSystemMetrics(platform::SM_CYMINTRACK);
    drag.MinWidth = std::max(form->Constraints()->MinWidth, minTrackWidth);
    drag.MinHeight = std::max(form->Constraints()->MinHeight, minTrackHeight);
    DrawOutline(drag.Bounds.Left, drag.Bounds.Top);
}

// Draws the outline once more to erase it, which needs the context still in its inverting mode, so
// restoring and releasing come after. The reset at the end also clears Owner, and a second call
// then does nothing.
void TSkinProvider::DropOutline() {
    TxOutlineDrag& drag = OutlineDrag();
    if (drag.Owner != this) return;
    if (drag.Dragging) DrawOutline(drag.Bounds.Left, drag.Bounds.Top);
    if (drag.DesktopDc) {
        platform::RestoreDC(drag.DesktopDc, drag.SavedDc);
        platform::ReleaseDC(platform::GetDesktopWindow(), drag.DesktopDc);
    }
    drag = TxOutlineDrag{};
}

// The release point is not used; the form goes to the bounds the last mouse move left.
void TSkinProvider::EndOutline(int, int) {
    if (ResizeMode != TResizeMode::rmBorder) return;
    // A copy is needed because DropOutline resets the shared object, bounds included.
    const TxOutlineDrag ended = OutlineDrag();
    if (ended.Owner != this) return;
    // The drag is over before the capture goes, so its change notice does
    // not take this for a lost drag.
    DropOutline();
    if (platform::GetCapture() == Form()->Handle()) platform::ReleaseCapture();
    const TRect r = ended.Bounds;
    const platform::HWND window = Form()->Handle();
    // Only Left and Top follow the mouse during a move, so the size comes from the form and not
    // from Bounds.
    if (ended.Moving)
        platform::MoveWindow(window, r.Left, r.Top, Form()->Width(), Form()->Height(), platform::TRUE);
    else if (!ended.FirstMove)
        platform::MoveWindow(window, r.Left, r.Top, r.Width(), r.Height(), platform::TRUE);
}

bool TSkinProvider::StartOutline(const TMessage& message) {
    const int code = static_cast<int>(message.WParam);
    // With full-window dragging off the system draws an outline of its own, so this one is needed
    // only when it is on.
    if (!FullWindowDragging() || !OutlineAllowed() || code == platform::HTMENU || OutlineDrag().Dragging ||
        IsMaximized() || IsMinimized())
        return false;
    // The border codes form one unbroken range from HTLEFT to HTBOTTOMRIGHT; of the rest only the
    // caption starts a drag.
    if (code != platform::HTCAPTION && !OutlineIsBorderCode(code)) return false;
    const bool moving = !OutlineIsBorderCode(code);
    // The outline takes the place of the window's own move/size loop, which
    // the command runs only when it comes from elsewhere (the system menu).
    TxOutlineDrag& drag = OutlineDrag();
    // SendMessage returns only after the command is handled, so the flag is up for just this
    // command. TakeOutlineCommand relies on it to tell a press from the same command sent from
    // elsewhere.
    drag.Starting = true;
    platform::SendMessage(Form()->Handle(), platform::WM_SYSCOMMAND, moving ? platform::SC_MOVE : platform::SC_SIZE,
                          message.LParam);
    drag.Starting = false;
    // If the command was not claimed on the way, no mouse capture was set for this form and no
    // drag may begin.
    if (drag.Owner != this) return false;
    drag.Moving = moving;
    drag.Edge = moving ? 0 : code;
    BeginOutline(platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam));
    return true;
}

bool TSkinProvider::TakeOutlineCommand(platform::WPARAM command) {
    TxOutlineDrag& drag = OutlineDrag();
    if ((command != platform::SC_MOVE && command != platform::SC_SIZE) || !OutlineAllowed() || drag.Dragging ||
        !drag.Starting)
        return false;
    drag.Owner = this;
    drag.FirstMove = true;
    drag.Moving = command == platform::SC_MOVE;
    platform::SetCapture(Form()->Handle());
    return true;
}

void TSkinProvider::FollowOutline(const TMessage& message) {
    TxOutlineDrag& drag = OutlineDrag();
    if (!OutlineAllowed() || drag.Owner != this) return;
    platform::POINT m{platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam)};
    // The mouse position comes in client coordinates, while LastPoint holds screen coordinates
    // from the press.
    platform::ClientToScreen(Form()->Handle(), &m);
    drag.FirstMove = false;
    if (!drag.Dragging) return;
    TCustomForm* form = Form();
    // Erases the old rectangle, so it must run before Bounds changes; the call at the end draws
    // the new one.
    DrawOutline(drag.Bounds.Left, drag.Bounds.Top);
    TRect& b = drag.Bounds;
    if (drag.Moving) {
        b.Left += m.x - drag.LastPoint.X;
        b.Top += m.y - drag.LastPoint.Y;
        // A move adds up small steps, so the last point advances with each. Sizing leaves it at
        // the press and measures the whole distance from the form's unchanged edges.
        drag.LastPoint = TPoint{m.x, m.y};
    } else {
        const int dx = m.x - drag.LastPoint.X, dy = m.y - drag.LastPoint.Y;
        // The dragged edge stops where the minimum size is reached and the opposite edge stays
        // put: top 100, bottom 400, minimum 150 and a pull of 300 down give min(400, 250) = 250.
        if (OutlineTopEdge(drag.Edge)) b.Top = std::min(form->Top() + dy, b.Bottom - drag.MinHeight);
        if (OutlineBottomEdge(drag.Edge)) b.Bottom = std::max(form->Top() + form->Height() + dy, b.Top + drag.MinHeight);
        if (OutlineLeftEdge(drag.Edge)) b.Left = std::min(form->Left() + dx, b.Right - drag.MinWidth);
        if (OutlineRightEdge(drag.Edge)) b.Right = std::max(form->Left() + form->Width() + dx, b.Left + drag.MinWidth);
    }
    DrawOutline(drag.Bounds.Left, drag.Bounds.Top);
}

bool TSkinProvider::EndOutlineAt(const TMessage& message) {
    if (!OutlineRunsHere()) return false;
    const bool doubleClick = message.Msg == platform::WM_NCLBUTTONDBLCLK;
    // A double click ends the drag in any state of the form; other messages leave it alone while
    // the form is disabled or maximized.
    if (!doubleClick && (!Form()->Enabled() || IsMaximized())) return false;
    platform::POINT at{platform::GET_X_LPARAM(message.LParam), platform::GET_Y_LPARAM(message.LParam)};
    // Only the client-area release carries client coordinates; the non-client messages already use
    // the screen's.
    if (message.Msg == platform::WM_LBUTTONUP) platform::ClientToScreen(Form()->Handle(), &at);
    EndOutline(at.x, at.y);
    return true;
}
