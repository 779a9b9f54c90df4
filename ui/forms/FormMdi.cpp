// Multiple documents: an fsMDIForm holds an MDI client window filling its
// client area; fsMDIChild forms are made by that client and live in it.

#include "ui/core/Exceptions.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"
#include "ui/menus/Menus.h"

#include "platform/window/MdiClient.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// Identifiers of the documents' window-list items start here.
constexpr platform::UINT kFirstMdiChildId = 0xFF00;

}  // namespace

// Finds the frame whose client window is to hold a new fsMDIChild form. It returns a reference, so
// a search without a usable frame ends in an exception and never in null.
TCustomForm& TCustomForm::MdiFrameForm() {
    // The main form, as the library has it; before there is one (forms made
    // in code) the first MDI form on the screen.
    TCustomForm* frame = Application->MainForm();
    // A main form of another style does not count. The search then takes the first fsMDIForm in
    // Screen's list, which keeps the order in which forms were added.
    if (!frame || frame->FormStyle() != TFormStyle::fsMDIForm) {
        frame = nullptr;
        for (int i = 0; i < Screen->FormCount() && !frame; ++i)
            if (Screen->Forms(i)->FormStyle() == TFormStyle::fsMDIForm) frame = Screen->Forms(i);
    }
    // The frame's window has to exist before its client is asked for, since ClientHandle answers
    // null for a client window that is not alive.
    if (frame) frame->HandleNeeded();
    if (!frame || !frame->ClientHandle())
        throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
    return *frame;
}

// Makes the client window as a child of the form's own window and as large as its client area at
// that moment. Asking for Handle() makes the form's window if there is none yet.
void TCustomForm::CreateMdiClient() {
    platform::RegisterMDIClientClass();
    platform::CLIENTCREATESTRUCT create;
    create.idFirstChild = kFirstMdiChildId;
    // The client lists its open documents at the end of this menu. An item set later reaches the
    // client through SetWindowMenu.
    if (windowMenu_) create.hWindowMenu = windowMenu_->Handle();
    platform::RECT area{};
    platform::GetClientRect(Handle(), &area);
    clientHandle_ = platform::CreateWindowEx(
        platform::WS_EX_CLIENTEDGE, platform::MDIClientClassName, nullptr,
        platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_CLIPCHILDREN | platform::WS_CLIPSIBLINGS, 0, 0,
        platform::RectWidth(area), platform::RectHeight(area), Handle(), nullptr, nullptr, &create);
    if (!clientHandle_) throw EInvalidOperation("Error creating window");
}

// An MDI child is not made by CreateWindowEx here but by the client window, on WM_MDICREATE. The
// client gives out the identifiers itself, counting from idFirstChild, so id goes unused for such
// a form.
platform::HWND TCustomForm::CreateWindowHandle(const TCreateParams& p, platform::HMENU id) {
    if (formStyle_ != TFormStyle::fsMDIChild) return TScrollingWinControl::CreateWindowHandle(p, id);
    platform::MDICREATESTRUCT create;
    create.szClass = p.WinClassName.c_str();
    create.szTitle = p.Caption.c_str();
    create.x = p.X;
    create.y = p.Y;
    create.cx = p.Width;
    create.cy = p.Height;
    create.style = p.Style;
    create.lParam = reinterpret_cast<platform::LPARAM>(this);
    // The message is sent, not posted, so the window is made before this returns and its first
    // messages still find the control that TWinControl::CreateWnd marked as being made.
    return reinterpret_cast<platform::HWND>(
        platform::SendMessage(p.WndParent, platform::WM_MDICREATE, 0, reinterpret_cast<platform::LPARAM>(&create)));
}

// The order matters: the menu is unmerged while the window still has its place in the client,
// because DocumentFrame finds the frame through the window's parents.
void TCustomForm::DestroyWnd() {
    MergeMenu(false);
    if (menu_) menu_->WindowHandle = nullptr;
    // The client must take a document down itself to keep its list and its active document right.
    // Destroying the window clears the control's handle through WM_NCDESTROY, so the inherited
    // call that follows finds nothing left to destroy.
    if (formStyle_ == TFormStyle::fsMDIChild && HandleAllocated()) {
        platform::HWND client = platform::GetParent(Handle());
        if (client && platform::IsWindow(client))
            platform::SendMessage(client, platform::WM_MDIDESTROY, reinterpret_cast<platform::WPARAM>(Handle()), 0);
    }
    TScrollingWinControl::DestroyWnd();
    clientHandle_ = nullptr;
}

// MDI frames and documents need their own default procedures: these handle the documents'
// activation, their menu commands and a maximized child.
void TCustomForm::DefaultHandler(TMessage& m) {
    // The library's own messages, and a form without a window, take the inherited path, so the MDI
    // procedures get window-system messages alone.
    if (!HandleAllocated() || (m.Msg >= CM_BASE && m.Msg < platform::FirstRegisteredMessage)) {
        TScrollingWinControl::DefaultHandler(m);
        return;
    }
    if (formStyle_ == TFormStyle::fsMDIForm)
        m.Result = platform::DefFrameProc(Handle(), ClientHandle(), m.Msg, m.WParam, m.LParam);
    else if (formStyle_ == TFormStyle::fsMDIChild)
        m.Result = platform::DefMDIChildProc(Handle(), m.Msg, m.WParam, m.LParam);
    else
        TScrollingWinControl::DefaultHandler(m);
}

// The client is destroyed together with the frame's window, which leaves the stored handle stale.
// Checking it here lets the callers test for null alone.
platform::HWND TCustomForm::ClientHandle() const {
    return clientHandle_ && platform::IsWindow(clientHandle_) ? clientHandle_ : nullptr;
}

int TCustomForm::MDIChildCount() const {
    platform::HWND client = ClientHandle();
    return client ? static_cast<int>(platform::MDIChildWindows(client).size()) : 0;
}

// The index follows the list MDIChildWindows gives at this moment, so it may mean another document
// after one is opened or closed. An index out of range gives null.
TCustomForm* TCustomForm::MDIChildren(int index) const {
    platform::HWND client = ClientHandle();
    if (!client) return nullptr;
    std::vector<platform::HWND> children = platform::MDIChildWindows(client);
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return dynamic_cast<TCustomForm*>(FindControl(children[static_cast<size_t>(index)]));
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
    platform::HWND client = ClientHandle();
    if (!client) return nullptr;
    // Without an active document the answer is null, which FindControl and the cast pass on as
    // null.
    auto active = reinterpret_cast<platform::HWND>(platform::SendMessage(client, platform::WM_MDIGETACTIVE, 0, 0));
    return dynamic_cast<TCustomForm*>(FindControl(active));
}

void TCustomForm::Cascade() {
    if (platform::HWND client = ClientHandle()) platform::SendMessage(client, platform::WM_MDICASCADE, 0, 0);
}

void TCustomForm::Tile() {
    if (platform::HWND client = ClientHandle())
        platform::SendMessage(client, platform::WM_MDITILE, platform::MDITILE_HORIZONTAL, 0);
}

void TCustomForm::ArrangeIcons() {
    if (platform::HWND client = ClientHandle()) platform::SendMessage(client, platform::WM_MDIICONARRANGE, 0, 0);
}

void TCustomForm::Next() {
    if (platform::HWND client = ClientHandle()) platform::SendMessage(client, platform::WM_MDINEXT, 0, 0);
}

void TCustomForm::Previous() {
    // The last argument turns the direction round: 0 in Next, 1 here. The zero before it means
    // counting from the active document.
    if (platform::HWND client = ClientHandle()) platform::SendMessage(client, platform::WM_MDINEXT, 0, 1);
}

// The free notification moves from the old item to the new one, so the form hears when the item it
// points to is freed.
void TCustomForm::SetWindowMenu(TMenuItem* item) {
    if (item == windowMenu_) return;
    if (windowMenu_) windowMenu_->RemoveFreeNotification(this);
    windowMenu_ = item;
    if (windowMenu_) windowMenu_->FreeNotification(this);
    if (platform::HWND client = formStyle_ == TFormStyle::fsMDIForm ? ClientHandle() : nullptr) {
        platform::SendMessage(client, platform::WM_MDISETMENU, 0,
                              reinterpret_cast<platform::LPARAM>(windowMenu_ ? windowMenu_->Handle() : nullptr));
        // The client rebuilds its list of documents in the menu it was just given.
        platform::SendMessage(client, platform::WM_MDIREFRESHMENU, 0, 0);
    }
}

void TCustomForm::RefreshMDIMenu() {
    if (platform::HWND client = formStyle_ == TFormStyle::fsMDIForm ? ClientHandle() : nullptr)
        platform::SendMessage(client, platform::WM_MDIREFRESHMENU, 0, 0);
}

// Climbs two windows: the document's parent is the client, and the client's parent is the frame.
// Null for other forms and for a document without a window.
TCustomForm* TCustomForm::DocumentFrame() {
    if (formStyle_ != TFormStyle::fsMDIChild || !HandleAllocated()) return nullptr;
    platform::HWND client = platform::GetParent(Handle());
    return client ? dynamic_cast<TCustomForm*>(FindControl(platform::GetParent(client))) : nullptr;
}

bool TCustomForm::IsActiveDocument() {
    TCustomForm* frame = DocumentFrame();
    return frame && frame->ActiveMDIChild() == this;
}

// Adds the document's menu to the frame's bar or takes it out again. Outside a frame, or in a
// frame without a menu, it does nothing.
void TCustomForm::MergeMenu(bool merge) {
    TCustomForm* frame = DocumentFrame();
    TMainMenu* bar = frame ? frame->Menu() : nullptr;
    if (!bar) return;
    // An active document without a menu leaves the frame's own items.
    if (merge) bar->Merge(menu_);
    else bar->Unmerge(menu_);
}
