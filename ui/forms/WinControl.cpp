/*
 * Ties windowed controls to windows of the window system and carries messages between them.
 * Messages enter at WindowProcedureOf; WndProc sends mouse and drag input its own way, Dispatch
 * answers particular messages, and DefaultHandler gives the rest to the system. Windows are made
 * when needed, the parent's before the child's, and can be destroyed and made again from what the
 * control itself stores. The children list gives the stacking and painting order, a second list
 * the tab order, and both change as controls come and go.
 */
#include "ui/forms/WinControl.h"

#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"
#include "ui/forms/detail/DragSession.h"
#include "ui/menus/Menus.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Cursors.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/NonClient.h"
#include "platform/window/OwnerDraw.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <set>

namespace {

constexpr const char* kControlProperty = "VelzarControl";

// The control whose window is being made: its first messages come before
// CreateWindowEx returns.
thread_local TWinControl* creating = nullptr;

// Child windows get an identifier of their own, so that a parent finds the
// one an owner-draw measure is about; identifiers are 16 bits in WM_COMMAND.
platform::UINT_PTR NextChildId() {
    // Counts 1, 2 and on to 65535, then starts again at 1: 65535 % 65535 + 1 is 1. Zero is never
    // given out, so a child's identifier is never empty.
    constexpr platform::UINT_PTR kLastId = 0xFFFF;
    static platform::UINT_PTR next = 0;
    next = next % kLastId + 1;
    return next;
}
// The control the mouse was last seen over, shared by all windows. It may be windowless, and
// ForgetControl must clear it before the control goes.
TControl* mouseControl = nullptr;

// Registers each class name once. The first control of a name fixes the class style; a later one
// with the same name but another style gets the class as it stands.
void RegisterWindowClass(const TCreateParams& params, platform::WNDPROC procedure) {
    static std::set<std::string> registered;
    if (registered.count(params.WinClassName)) return;
    platform::WNDCLASS wc;
    wc.style = params.ClassStyle;
    wc.lpfnWndProc = procedure;
    wc.lpszClassName = params.WinClassName.c_str();
    wc.hCursor = platform::LoadCursor(nullptr, platform::IDC_ARROW);
    platform::RegisterClass(&wc);
    registered.insert(params.WinClassName);
}

// WM_SETCURSOR over the client area: the screen's cursor when one is set,
// else that of the child under the mouse or of the control itself; false
// when all keep the default, so the window class's cursor shows.
bool ShowControlCursor(TWinControl& control, TMessage& m) {
    // Asked of this window for itself; a child asking its parent first is
    // answered by the child.
    if (reinterpret_cast<platform::HWND>(m.WParam) != control.Handle() ||
        static_cast<std::int16_t>(platform::LOWORD(static_cast<std::uintptr_t>(m.LParam))) != platform::HTCLIENT)
        return false;
    // A cursor set on the screen beats all controls, which is how an hourglass shows over the
    // whole program.
    TCursor cursor = Screen->Cursor();
    if (cursor == crDefault) {
        platform::POINT at{};
        platform::GetCursorPos(&at);
        if (TControl* under = control.ControlAtPos(control.ScreenToClient({at.x, at.y}))) cursor = under->Cursor();
        if (cursor == crDefault) cursor = control.Cursor();
    }
    if (cursor == crDefault) return false;
    platform::SetCursor(Screen->Cursors(cursor));
    // A result of 1 tells the system that the cursor is settled, so the class cursor does not
    // replace it.
    m.Result = 1;
    return true;
}

}  // namespace

const TClassInfo& TWinControl::StaticClass() {
    static const TClassInfo info = TPublished<TWinControl>("TWinControl", TControl::StaticClass())
                                       .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
                                       .Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
                                       .Build();
    return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
    // The brush fills the background on WM_ERASEBKGND, and CM_COLORCHANGED keeps it in step from
    // here on.
    brush_.SetColor(Color());
}

TWinControl::~TWinControl() {
    Destroying();
    SetDockSite(false);
    // Leave the parent while still a windowed control, so it forgets our
    // window, focus and tab place.
    SetParent(nullptr);
    // Children are freed by their owner, later: they must not reach back.
    for (TControl* c : controls_) c->parent_ = nullptr;
    // With the lists empty, DestroyHandle does not visit the children. Their windows still go with
    // this one, and each child's handle is cleared by its own WM_NCDESTROY.
    controls_.clear();
    tabList_.clear();
    DestroyHandle();
}

// Windows

TWinControl* TWinControl::FindControl(platform::HWND window) {
    // Null in, null out, and null too for a window that does not belong to a control here, as it
    // lacks the property. Callers rely on both.
    if (!window) return nullptr;
    return static_cast<TWinControl*>(platform::GetProp(window, kControlProperty));
}

// Drops the places where a control is remembered as the mouse's target. It reads the control's
// parent, so it must run before that link is cut.
void TWinControl::ForgetControl(TControl* control) {
    if (mouseControl == control) {
        mouseControl = nullptr;
        Application->HintMouseMessage(nullptr);
    }
    if (auto* parent = control->Parent(); parent && parent->captureControl_ == control) parent->captureControl_ = nullptr;
}

// The entry point for messages to the controls' windows. A window without the property that sends
// its first message while a control is being made is bound to that control here, so that even the
// creation messages reach it.
platform::LRESULT TWinControl::WindowProcedureOf(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                                 platform::LPARAM lParam) {
    TWinControl* control = FindControl(window);
    if (!control && creating) {
        control = creating;
        control->handle_ = window;
        platform::SetProp(window, kControlProperty, control);
    }
    if (!control) return platform::DefWindowProc(window, msg, wParam, lParam);
    TMessage m{msg, wParam, lParam, 0};
    // An exception may not unwind through the window system's frames; it is reported here and the
    // message returns the result it had so far.
    try {
        control->WindowProc(m);
    } catch (...) {
        Application->HandleException(control);
    }
    // The last message a window gets. The link is cut after the control has handled it, however
    // the window came to be destroyed, be it directly or along with its parent.
    if (msg == platform::WM_NCDESTROY) {
        platform::RemoveProp(window, kControlProperty);
        // Only the handle of this very window is cleared; a control that already holds another one
        // keeps it.
        if (control->handle_ == window) {
            control->handle_ = nullptr;
            control->showing_ = false;
        }
    }
    return m.Result;
}

// Describes the window the control wants. ClientRect calls this as well, for controls without a
// window, so it should only fill the record. WS_VISIBLE is not among the styles: the window starts
// hidden and CM_SHOWINGCHANGED shows it.
void TWinControl::CreateParams(TCreateParams& p) {
    p.Caption = TControl::GetText();
    p.Style = platform::WS_CHILD | platform::WS_CLIPSIBLINGS;
    if (ControlStyle.Contains(TControlStyleItem::csAcceptsControls)) {
        p.Style |= platform::WS_CLIPCHILDREN;
        p.ExStyle |= platform::WS_EX_CONTROLPARENT;
    }
    if (!Enabled()) p.Style |= platform::WS_DISABLED;
    if (tabStop_) p.Style |= platform::WS_TABSTOP;
    p.X = Left();
    p.Y = Top();
    p.Width = Width();
    p.Height = Height();
    // Only a window that exists: asking for the frame must not make windows.
    p.WndParent = Parent() ? Parent()->handle_ : nullptr;
    p.WinClassName = ClassName();
    p.ClassStyle = platform::CS_VREDRAW | platform::CS_HREDRAW | platform::CS_DBLCLKS;
}

// Sends a child's message back to the child's own control with CN_BASE added to the number. False
// means nobody was asked, and the caller goes on with the message; the child's answer is in
// m.Result.
bool TWinControl::ReflectToChild(TMessage& m, platform::HWND window) {
    TWinControl* child = window ? FindControl(window) : nullptr;
    // A message about this window itself is not reflected, or the control would get it a second
    // time.
    if (!child || child == this) return false;
    m.Result = child->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
    return true;
}

void TWinControl::CreateWnd() {
    // The parent's window comes first, because CreateParams takes the parent's handle as it finds
    // it.
    if (Parent()) Parent()->HandleNeeded();
    TCreateParams p;
    CreateParams(p);
    // A WS_CHILD window cannot exist without a parent window, so a control not yet placed on a
    // form is refused here with its name in the message.
    if (!p.WndParent && (p.Style & platform::WS_CHILD))
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    RegisterWindowClass(p, &WindowProcedureOf);
    // Set before the window is made, since messages sent during creation already end in
    // DefaultHandler, which calls it.
    defWndProc_ = &platform::DefWindowProc;
    // Handling the first messages may make further windows. Each level keeps the outer control and
    // puts it back, also when an exception leaves the block.
    TWinControl* outer = creating;
    creating = this;
    auto* id = (p.Style & platform::WS_CHILD) ? reinterpret_cast<platform::HMENU>(NextChildId()) : nullptr;
    platform::HWND made = nullptr;
    {
        ScopeExit restoreCreating([outer] { creating = outer; });
        made = CreateWindowHandle(p, id);
    }
    if (!made) throw EInvalidOperation("Error creating window");
    handle_ = made;
}

platform::HWND TWinControl::CreateWindowHandle(const TCreateParams& p, platform::HMENU id) {
    return platform::CreateWindowEx(p.ExStyle, p.WinClassName.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width,
                                    p.Height, p.WndParent, id, nullptr, this);
}

// DestroyWindow sends WM_NCDESTROY before it returns, so the handle is usually null already when
// it is cleared here.
void TWinControl::DestroyWnd() {
    if (handle_) platform::DestroyWindow(handle_);
    handle_ = nullptr;
}

// Makes the window, then those of the visible children and theirs in turn. Hidden children wait
// until UpdateShowing asks for their windows.
void TWinControl::CreateHandle() {
    if (handle_) return;
    CreateWnd();
    // No real size equals -1, so the next WM_SIZE counts as a change and lays the children out,
    // even if the old window was just as large.
    lastClientWidth_ = lastClientHeight_ = -1;
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible()) w->CreateHandle();
    // Windows lie in the order of the children list, the topmost last.
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->handle_)
            platform::SetWindowPos(w->handle_, platform::HWND_TOP, 0, 0, 0, 0,
                                   platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
}

// Children lose their windows first, each through its own DestroyWnd. The state flag lets other
// code tell this teardown from normal life.
void TWinControl::DestroyHandle() {
    if (!handle_) return;
    ControlState.Include(TControlStateItem::csDestroyingHandle);
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
    DestroyWnd();
    showing_ = false;
    ControlState.Exclude(TControlStateItem::csDestroyingHandle);
}

platform::HWND TWinControl::Handle() {
    if (!handle_) {
        // Making the parent's window may make this one too, as part of the parent's visible
        // children. CreateHandle then finds the handle set and returns, so no second window is
        // made.
        if (Parent()) Parent()->HandleNeeded();
        CreateHandle();
    }
    return handle_;
}

// Needed when a change can only take effect in a new window, such as another border. A control
// without a window has nothing to redo.
void TWinControl::RecreateWnd() {
    if (!handle_) return;
    // Read before DestroyHandle, which clears it. A showing control comes back through
    // UpdateShowing, which makes and shows the window; a hidden one just gets its window again.
    bool wasShowing = showing_;
    DestroyHandle();
    if (wasShowing) UpdateShowing();
    else HandleNeeded();
}

std::string TWinControl::GetText() const { return TControl::GetText(); }

void TWinControl::SetTextBuffer(const std::string& text) {
    TControl::SetTextBuffer(text);
    // The text is stored by the inherited call too, so a window made later starts with it as its
    // caption.
    if (handle_) platform::SetWindowText(handle_, text.c_str());
}

// Children

void TWinControl::InsertControl(TControl* control) {
    // Announced before the lists change, and again by CM_CONTROLCHANGE when the control is in
    // place.
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<platform::WPARAM>(control), 1);
    // The end of the list is the top of the stack, so a new child lies above its siblings.
    controls_.push_back(control);
    // The parent must be set before the child takes over font, colour and the rest, as it reads
    // them from there.
    control->parent_ = this;
    if (auto* w = dynamic_cast<TWinControl*>(control)) tabList_.push_back(w);
    control->TakeParentFont();
    control->TakeParentColor();
    control->TakeParentBiDiMode();
    if (auto* w = dynamic_cast<TWinControl*>(control)) w->TakeParentCtl3D();
    control->Perform(CM_PARENTSHOWHINTCHANGED);
    control->RecordAnchorOrigin();
    if (auto* w = dynamic_cast<TWinControl*>(control)) w->UpdateShowing();
    else control->Invalidate();
    AlignControls();
    Perform(CM_CONTROLCHANGE, reinterpret_cast<platform::WPARAM>(control), 1);
}

// Undoes InsertControl. The steps that need the link to the parent come first: telling the form,
// removing the window, and repainting the place of a windowless child.
void TWinControl::RemoveControl(TControl* control) {
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<platform::WPARAM>(control), 0);
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        TCustomForm* form = ParentForm();
        if (form) form->ControlRemoved(w);
        w->DestroyHandle();
        // Its window going moves the focus, maybe back onto the control
        // itself: the form forgets it again once the window is gone.
        if (form) form->ControlRemoved(w);
        std::erase(tabList_, w);
    } else {
        control->Invalidate();
    }
    // The parent is still set at this point, which ForgetControl needs in order to drop a mouse
    // capture held for the child.
    ForgetControl(control);
    std::erase(controls_, control);
    control->parent_ = nullptr;
    AlignControls();
    Perform(CM_CONTROLCHANGE, reinterpret_cast<platform::WPARAM>(control), 0);
}

// A control contains itself, as the walk up the parents starts at the control asked about. Null
// gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) const {
    // Searches from the end, the topmost child, so that of two overlapping children the upper one
    // is found.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (!allowWinControls && c->IsWindowed()) continue;
        // A child passed over lets the point through to the one below it.
        if (!c->Visible() || (!c->Enabled() && !allowDisabled)) continue;
        if (c->BoundsRect().Contains(p)) return c;
    }
    return nullptr;
}

void TWinControl::SetChildZOrder(TControl* control, bool top) {
    // A control that is not a child here is ignored; without this test the erase would be given
    // the end of the list.
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end()) return;
    controls_.erase(it);
    if (top) controls_.push_back(control);
    else controls_.insert(controls_.begin(), control);
    if (auto* w = dynamic_cast<TWinControl*>(control); w && w->handle_)
        platform::SetWindowPos(w->handle_, top ? platform::HWND_TOP : platform::HWND_BOTTOM, 0, 0, 0, 0,
                               platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
    control->Invalidate();
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    // Children owned by something other than root are left out, though they sit in this control.
    for (TControl* c : controls_)
        if (c->Owner() == root) proc(c);
}

void TWinControl::NotifyControls(platform::UINT msg) {
    // Works on a copy, because a handler may add or remove children and so upset a loop over the
    // list itself.
    std::vector<TControl*> children = controls_;
    for (TControl* c : children) c->Perform(msg);
}

// Tab order and focus

int TWinControl::TabOrder() const {
    // -1 stands for no parent or no place in the parent's tab list; otherwise the position counts
    // from 0.
    if (!Parent()) return -1;
    auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!Parent()) return;
    auto& list = Parent()->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The limit is taken after the control has left the list. Moving B in A, B, C to 5 leaves A,
    // C, so 5 becomes 2 and the order A, C, B.
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

void TWinControl::SetCtl3D(bool value) {
    // Setting the value, even to what it is now, ends following the parent; hence this stands
    // before the comparison.
    parentCtl3D_ = false;
    if (value == ctl3D_) return;
    ctl3D_ = value;
    Perform(CM_CTL3DCHANGED);
}

void TWinControl::SetParentCtl3D(bool value) {
    if (value == parentCtl3D_) return;
    parentCtl3D_ = value;
    if (value) TakeParentCtl3D();
}

// Copies the parent's setting while the control follows it. The message goes out for a real change
// only, and it passes the change on to the children in the same way.
void TWinControl::TakeParentCtl3D() {
    if (!Parent() || !parentCtl3D_ || ctl3D_ == Parent()->Ctl3D()) return;
    ctl3D_ = Parent()->Ctl3D();
    Perform(CM_CTL3DCHANGED);
}

// Adds a one-line border in the style that suits Ctl3D: a sunken edge or a flat line.
// CM_CTL3DCHANGED looks for these two styles to decide whether the window must be made again.
void TWinControl::AddSingleBorder(TCreateParams& params) const {
    if (ctl3D_) params.ExStyle |= platform::WS_EX_CLIENTEDGE;
    else params.Style |= platform::WS_BORDER;
}

void TWinControl::SetTabStop(bool value) {
    if (value == tabStop_) return;
    tabStop_ = value;
    Perform(CM_TABSTOPCHANGED);
}

// Lists each control ahead of its own children. With a1 and a2 inside A, and B after A, the result
// is A, a1, a2, B.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* w : tabList_) {
        list.push_back(w);
        w->GetTabOrderList(list);
    }
}

// Walks the flattened tab order as a ring from current and returns the first control that passes
// the tests, or null. With checkParent only direct children count.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    int count = static_cast<int>(list.size());
    auto found = std::find(list.begin(), list.end(), current);
    // An unknown current starts just outside the end to be tested first. With three controls,
    // going forward starts at 2, so (2 + 1) % 3 tests 0; going back starts at 0, so (0 + 3 - 1) %
    // 3 tests 2.
    int start = found == list.end() ? (goForward ? count - 1 : 0) : static_cast<int>(found - list.begin());
    int i = start;
    do {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* c = list[static_cast<std::size_t>(i)];
        if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this)) return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, false)) next->SetFocus();
}

bool TWinControl::CanFocus() const {
    TCustomForm* form = ParentForm();
    if (!form) return false;
    // One hidden or disabled parent is enough to refuse the focus. For the form itself the loop
    // does not run, and only the last line decides.
    for (const TControl* c = this; c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return form->Visible() && form->Enabled();
}

bool TWinControl::Focused() const { return handle_ && platform::GetFocus() == handle_; }

// The form moves the focus, as it keeps track of its focused control. A control outside a form
// throws.
void TWinControl::SetFocus() {
    TCustomForm* form = ParentForm();
    if (!form) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    form->FocusControl(this);
}

// Geometry

namespace {

// A form's own menu bar takes a line off the client area its window will have.
bool WillShowMenuBar(const TWinControl& control) {
    // Forms of style fsMDIChild and forms whose menu merges automatically show no bar of their
    // own, so no line is taken off for them.
    const auto* form = dynamic_cast<const TCustomForm*>(&control);
    return form && form->Menu() && form->FormStyle() != TFormStyle::fsMDIChild && !form->Menu()->AutoMerge();
}

}  // namespace

TRect TWinControl::ClientRect() const {
    if (handle_) {
        platform::RECT r;
        platform::GetClientRect(handle_, &r);
        return r;
    }
    // No window yet: the frame the window will have.
    TCreateParams p;
    const_cast<TWinControl*>(this)->CreateParams(p);
    // Growing an empty rectangle by the frame gives the frame's own size. A flat border yields -1,
    // -1, 1, 1, so a control of 100 by 50 has 98 by 48 inside.
    platform::RECT frame{0, 0, 0, 0};
    platform::AdjustWindowRectEx(&frame, p.Style, WillShowMenuBar(*this) ? platform::TRUE : platform::FALSE, p.ExStyle);
    return Rect(0, 0, std::max(0, Width() - (frame.right - frame.left)), std::max(0, Height() - (frame.bottom - frame.top)));
}

TPoint TWinControl::ClientOrigin() const {
    // Without a window there is nothing to ask, so the inherited way computes the origin.
    if (!handle_) return TControl::ClientOrigin();
    platform::POINT p{0, 0};
    platform::ClientToScreen(handle_, &p);
    return {p.x, p.y};
}

void TWinControl::ChangeScale(int m, int d) {
    if (m == d || m <= 0 || d <= 0) return;
    // Children are scaled ahead of the control itself, over a copy of the list, since scaling may
    // run code that changes it.
    for (TControl* child : std::vector<TControl*>(controls_)) child->ChangeScale(m, d);
    TControl::ChangeScale(m, d);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    TRect before = BoundsRect();
    TControl::SetBounds(left, top, width, height);
    // Compared after the inherited call, because what counts is the bounds the control really took
    // and not those asked for.
    if (BoundsRect() == before) return;
    if (handle_) {
        platform::SetWindowPos(handle_, nullptr, Left(), Top(), Width(), Height(),
                               platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
    }
    // Needed for a control without a window, which gets no WM_SIZE to lay out its children.
    AlignControls();
}

// Moves or stretches a child by the parent's change in size since the last call. If the parent
// grows 60 wider, a child anchored left and right grows by 60, one anchored right alone moves by
// 60, one with neither moves by 30, and one anchored left alone stays.
void TWinControl::ApplyAnchors(TControl* c, int width, int height) {
    // A negative width means no size is recorded yet: this one becomes the starting point and the
    // child stays where it is.
    if (c->anchorParentWidth_ < 0) {
        c->anchorParentWidth_ = width;
        c->anchorParentHeight_ = height;
        return;
    }
    int dx = width - c->anchorParentWidth_, dy = height - c->anchorParentHeight_;
    // Recorded before the child moves, so that the same change is not applied twice.
    c->anchorParentWidth_ = width;
    c->anchorParentHeight_ = height;
    if (dx == 0 && dy == 0) return;
    TAnchors a = c->Anchors();
    int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
    bool left = a.Contains(TAnchorKind::akLeft), right = a.Contains(TAnchorKind::akRight);
    bool topA = a.Contains(TAnchorKind::akTop), bottom = a.Contains(TAnchorKind::akBottom);
    if (right && left) w += dx;
    else if (right) l += dx;
    else if (!left) l += dx / 2;
    if (bottom && topA) h += dy;
    else if (bottom) t += dy;
    else if (!topA) t += dy / 2;
    c->SetBounds(l, t, w, h);
}

void TWinControl::AlignControls() {
    // A control being made has no children yet, and its client rectangle
    // without a window costs a whole frame computation.
    if (aligning_ > 0 || IsDestroying() || controls_.empty()) return;
    // Moving a child can lead back here. The count turns such calls away until this layout ends,
    // and the guard lowers it even after an exception.
    ++aligning_;
    ScopeExit aligned([this] { --aligning_; });
    TRect rect = ClientRect();
    int width = rect.Width(), height = rect.Height();
    // Each kind takes its strip off what the earlier kinds left. In 300 by 200, a top child 30
    // high and a left child 50 wide leave alClient the area from (50, 30) to (300, 200).
    for (TAlign kind : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        for (TControl* c : controls_) {
            if (c->Align() != kind || !c->Visible()) continue;
            switch (kind) {
                case TAlign::alTop:
                    c->SetBounds(rect.Left, rect.Top, rect.Width(), c->Height());
                    // The child's height is read after SetBounds, so a child that settled on
                    // another height still gets exactly its room.
                    rect.Top += c->Height();
                    break;
                case TAlign::alBottom:
                    c->SetBounds(rect.Left, rect.Bottom - c->Height(), rect.Width(), c->Height());
                    rect.Bottom -= c->Height();
                    break;
                case TAlign::alLeft:
                    c->SetBounds(rect.Left, rect.Top, c->Width(), rect.Height());
                    rect.Left += c->Width();
                    break;
                case TAlign::alRight:
                    c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), rect.Height());
                    rect.Right -= c->Width();
                    break;
                default: c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height()); break;
            }
        }
    }
    // Anchors work from the whole client size, not from what the aligned children left over, and
    // hidden children follow as well.
    for (TControl* c : controls_)
        if (c->Align() == TAlign::alNone) ApplyAnchors(c, width, height);
}

// Showing and painting

void TWinControl::UpdateShowing() {
    // A control shows if it is visible and its parent shows. Without a parent this holds for forms
    // alone.
    bool show = Visible() && (Parent() ? Parent()->showing_ : dynamic_cast<TCustomForm*>(this) != nullptr);
    // The children are visited even when nothing changed here, since one of them may have changed
    // its own state.
    if (show == showing_) {
        for (TControl* c : controls_)
            if (auto* w = dynamic_cast<TWinControl*>(c)) w->UpdateShowing();
        return;
    }
    // The window must exist before CM_SHOWINGCHANGED, which does nothing without one.
    if (show) HandleNeeded();
    showing_ = show;
    Perform(CM_SHOWINGCHANGED);
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->UpdateShowing();
}

void TWinControl::InvalidateRect(const TRect& r, bool erase) {
    if (!handle_) return;
    platform::RECT rect = r;
    platform::InvalidateRect(handle_, &rect, erase);
}

void TWinControl::Invalidate() {
    // An opaque control paints its whole area itself, so its background is not erased first, which
    // avoids flicker.
    if (handle_) platform::InvalidateRect(handle_, nullptr, !ControlStyle.Contains(TControlStyleItem::csOpaque));
}

void TWinControl::Update() {
    if (handle_) platform::UpdateWindow(handle_);
}

void TWinControl::PaintWindow(platform::HDC) {}

// Paints the windowless children into this window's context, from the bottom of the stack up,
// starting at first if one is given. Windowed children are skipped because they get their own
// WM_PAINT.
void TWinControl::PaintControls(platform::HDC dc, TControl* first) {
    auto it = first ? std::find(controls_.begin(), controls_.end(), first) : controls_.begin();
    for (; it != controls_.end(); ++it) {
        TControl* c = *it;
        if (c->IsWindowed() || !c->Visible() || c->Width() <= 0 || c->Height() <= 0) continue;
        platform::RECT clip;
        platform::GetClipBox(dc, &clip);
        platform::RECT bounds = c->BoundsRect(), overlap;
        // A child wholly outside the area to be painted costs no drawing.
        if (!platform::IntersectRect(&overlap, &clip, &bounds)) continue;
        int saved = platform::SaveDC(dc);
        // The child paints in its own coordinates. For one at (20, 10) sized 50 by 15, its point
        // (0, 0) lands on (20, 10) and the clipping cuts at 50 and 15. RestoreDC undoes both for
        // the next child.
        platform::OffsetViewportOrgEx(dc, c->Left(), c->Top(), nullptr);
        platform::IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
        c->Perform(platform::WM_PAINT, reinterpret_cast<platform::WPARAM>(dc), 0);
        platform::RestoreDC(dc, saved);
    }
}

void TWinControl::PaintHandler(TMessage& m) {
    platform::PAINTSTRUCT ps;
    // A context in WParam belongs to the caller, so BeginPaint and EndPaint are left out for it.
    // Otherwise the guard calls EndPaint even if painting throws; without it the system would keep
    // asking for a repaint.
    auto dc = reinterpret_cast<platform::HDC>(m.WParam);
    if (!dc) dc = platform::BeginPaint(handle_, &ps);
    ScopeExit endPaint([&] {
        if (!m.WParam) platform::EndPaint(handle_, &ps);
    });
    PaintWindow(dc);
    PaintControls(dc, nullptr);
}

// Input

void TWinControl::SetMouseControl(TControl* control) {
    if (control == mouseControl) return;
    TControl* old = mouseControl;
    // Stored before the two messages go out, so a handler that leads back here sees the new state
    // and does not repeat them.
    mouseControl = control;
    if (old) old->Perform(CM_MOUSELEAVE);
    if (control) control->Perform(CM_MOUSEENTER);
    Application->HintMouseMessage(control);
}

// Finds whom a mouse message of this window is for: the child holding the capture, else the
// windowless child under the point, else the control itself.
void TWinControl::HandleMouse(TMessage& m) {
    TPoint p{platform::GET_X_LPARAM(m.LParam), platform::GET_Y_LPARAM(m.LParam)};
    TControl* target = captureControl_;
    if (!target) target = ControlAtPos(p);
    if (m.Msg == platform::WM_MOUSEMOVE) {
        SetMouseControl(target ? target : this);
        // The system reports the mouse leaving once per request, so the request is made again on
        // the first move after WM_MOUSELEAVE has cleared the flag.
        if (!tracking_) {
            platform::TRACKMOUSEEVENT track;
            track.dwFlags = platform::TME_LEAVE;
            track.hwndTrack = handle_;
            tracking_ = platform::TrackMouseEvent(&track) != 0;
        }
    }
    if (!target) {
        if (m.Msg != platform::WM_MOUSEMOVE) Application->CancelHint();
        TControl::WndProc(m);
        return;
    }
    bool down = m.Msg == platform::WM_LBUTTONDOWN || m.Msg == platform::WM_RBUTTONDOWN ||
                m.Msg == platform::WM_MBUTTONDOWN || m.Msg == platform::WM_LBUTTONDBLCLK;
    bool up = m.Msg == platform::WM_LBUTTONUP || m.Msg == platform::WM_RBUTTONUP || m.Msg == platform::WM_MBUTTONUP;
    if (down) Application->CancelHint();
    if (down && target->ControlStyle.Contains(TControlStyleItem::csCaptureMouse)) {
        // From the press to the release this child gets the mouse even outside its bounds, and the
        // window's capture keeps the messages coming from beyond the window.
        captureControl_ = target;
        platform::SetCapture(handle_);
    }
    // The child expects its own coordinates: a point at (25, 30) over a child at (20, 10) arrives
    // as (5, 20). During a capture the values may be negative.
    m.Result = target->Perform(m.Msg, m.WParam,
                               platform::MakePointParam(p.X - target->Left(), p.Y - target->Top()));
    // Compared again, as the handler may have moved or dropped the capture itself. The system's
    // capture is released only if this window still holds it.
    if (up && captureControl_ == target) {
        captureControl_ = nullptr;
        if (platform::GetCapture() == handle_) platform::ReleaseCapture();
    }
    // A windowless control has no window to ask for a context menu: the
    // release goes on to this window, whose context menu asks it first.
    if (m.Msg == platform::WM_RBUTTONUP && m.Result == 0) DefaultHandler(m);
}

bool TWinControl::IsDialogKey(platform::WORD key) const {
    return key == platform::VK_TAB || key == platform::VK_RETURN || key == platform::VK_ESCAPE ||
           key == platform::VK_LEFT || key == platform::VK_RIGHT || key == platform::VK_UP || key == platform::VK_DOWN;
}

// The key goes by reference: a handler may replace it, and setting it to 0 swallows it, which is
// what true reports.
bool TWinControl::DoKeyDown(platform::WORD& key, TShiftState shift) {
    FireEvent(OnKeyDown, this, key, shift);
    return key == 0;
}

bool TWinControl::DoKeyUp(platform::WORD& key, TShiftState shift) {
    FireEvent(OnKeyUp, this, key, shift);
    return key == 0;
}

bool TWinControl::DoKeyPress(char32_t& key) {
    FireEvent(OnKeyPress, this, key);
    return key == 0;
}

bool TWinControl::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
    bool handled = false;
    FireEvent(OnMouseWheel, this, shift, delta, mousePos, handled);
    return handled;
}

bool TWinControl::FormTakesShortCut(platform::WORD key, TShiftState shift) {
    TCustomForm* form = ParentForm();
    return form && form->IsShortCut(key, shift);
}

// Offers Tab, Enter, Escape and the arrows to the form unless the control claims them. A control
// that answers DLGC_WANTARROWS keeps the left arrow, while Enter still goes to the form.
bool TWinControl::FormTakesDialogKey(platform::WORD key) {
    TCustomForm* form = ParentForm();
    if (!form || !IsDialogKey(key)) return false;
    platform::LRESULT wants = Perform(platform::WM_GETDLGCODE);
    bool arrow =
        key == platform::VK_LEFT || key == platform::VK_RIGHT || key == platform::VK_UP || key == platform::VK_DOWN;
    // Tab is wanted only by name: a control that wants Enter and
    // Escape (a memo) still lets Tab move on.
    bool wanted = key == platform::VK_TAB ? (wants & DLGC_WANTTAB) != 0
                                          : (wants & DLGC_WANTALLKEYS) || (arrow && (wants & DLGC_WANTARROWS));
    return !wanted && form->Perform(CM_DIALOGKEY, key, 0) != 0;
}

// Takes a key through its stages: menu shortcuts, the form's preview, the control's own event,
// dialog keys, and at last the system's default. The first stage to use the key ends the walk.
void TWinControl::HandleKey(TMessage& m) {
    TCustomForm* form = ParentForm();
    // Null when the control is the form itself, or its event would fire twice for one key.
    TWinControl* preview = form && form != this && form->KeyPreview ? form : nullptr;
    TShiftState shift = KeyboardShiftState();
    if (m.Msg == platform::WM_SYSCHAR) {
        // Alt and a letter: the control whose caption marks it takes it.
        if (form && form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0) return;
        DefaultHandler(m);
        return;
    }
    if (m.Msg == platform::WM_CHAR) {
        auto key = static_cast<char32_t>(m.WParam);
        if ((preview && preview->DoKeyPress(key)) || DoKeyPress(key)) return;
        // Writes back the character the handlers left, so a replaced one is what gets typed.
        m.WParam = key;
        DefaultHandler(m);
        return;
    }
    auto key = static_cast<platform::WORD>(m.WParam);
    bool down = m.Msg == platform::WM_KEYDOWN || m.Msg == platform::WM_SYSKEYDOWN;
    if (down) {
        // Menu shortcuts come before the control's own keys.
        if (FormTakesShortCut(key, shift)) return;
        if ((preview && preview->DoKeyDown(key, shift)) || DoKeyDown(key, shift)) return;
        if (FormTakesDialogKey(key)) return;
    } else if ((preview && preview->DoKeyUp(key, shift)) || DoKeyUp(key, shift)) {
        return;
    }
    m.WParam = key;
    DefaultHandler(m);
}

// Messages

void TWinControl::WndProc(TMessage& m) {
    // Mouse messages of this window may belong to a graphic child.
    if (handle_ && m.Msg >= platform::WM_MOUSEFIRST && m.Msg <= platform::WM_MBUTTONDBLCLK) {
        // The whole mouse range ends here; HandleMouse hands on to TControl::WndProc what no child
        // takes.
        HandleMouse(m);
        return;
    }
    // A drag holds the keyboard too: Escape cancels it, no control types meanwhile.
    if (m.Msg >= platform::WM_KEYFIRST && m.Msg <= platform::WM_KEYLAST)
        if (TDragSession* drag = TDragSession::Current()) {
            drag->Key(m);
            return;
        }
    TControl::WndProc(m);
}

void TWinControl::Dispatch(TMessage& m) {
    // In the cases below, return means the message is finished here, and break lets it go on to
    // the inherited Dispatch.
    switch (m.Msg) {
        case platform::WM_NCCALCSIZE: BevelCalcSize(m); return;
        case platform::WM_NCPAINT:
            BevelPaint();
            DefaultHandler(m);
            return;
        case platform::WM_PAINT: PaintHandler(m); return;
        // Printed into a DC of the caller's (a picture of the window): painted as on screen.
        case platform::WM_PRINTCLIENT: PaintHandler(m); return;
        case platform::WM_ERASEBKGND: {
            platform::RECT r = ClientRect();
            platform::FillRect(reinterpret_cast<platform::HDC>(m.WParam), &r, brush_.Handle());
            // A result of 1 says the background is done, so the system does not fill it again.
            m.Result = 1;
            return;
        }
        case platform::WM_MOUSELEAVE:
            tracking_ = false;
            // Acts only if the mouse was last over this window or a windowless child of it. When
            // the mouse has already been reported over another window, that newer entry stays.
            if (mouseControl == this || (mouseControl && mouseControl->Parent() == this && !mouseControl->IsWindowed()))
                SetMouseControl(nullptr);
            return;
        case platform::WM_MOUSEWHEEL: {
            TPoint p{platform::GET_X_LPARAM(m.LParam), platform::GET_Y_LPARAM(m.LParam)};
            // The turn is signed and needs the cast: 0xFF88 in the high word means -120, a notch
            // towards the user.
            auto delta = static_cast<short>(platform::HIWORD(m.WParam));
            TShiftState shift = ShiftStateFromMouseKeys(platform::LOWORD(m.WParam));
            TCustomForm* form = ParentForm();
            // The form hears of it first; its Handled keeps the control from it.
            // A taken turn answers 1, so a control passing it on can tell.
            if (form && form != this && form->DoMouseWheel(shift, delta, p)) {
                m.Result = 1;
                return;
            }
            // Then up the parents, the form not asked a second time.
            for (TWinControl* control = this; control && (control == this || control != form);
                 control = control->Parent())
                if (control->DoMouseWheel(shift, delta, p)) {
                    m.Result = 1;
                    return;
                }
            // Untaken: the form's window procedure may give it to what is under the pointer.
            if (form && form->Perform(CM_MOUSEWHEEL, m.WParam, m.LParam) != 0) m.Result = 1;
            return;
        }
        case platform::WM_KEYDOWN:
        case platform::WM_SYSKEYDOWN:
        case platform::WM_KEYUP:
        case platform::WM_SYSKEYUP:
        case platform::WM_CHAR:
        case platform::WM_SYSCHAR: HandleKey(m); return;
        case platform::WM_SETFOCUS:
            if (TCustomForm* form = ParentForm()) form->SetFocusedControl(this);
            SetIme();
            break;
        case platform::WM_SIZE: {
            TRect client = ClientRect();
            // Layout and Resize run for a new client size only, so a repeated WM_SIZE of the same
            // size does nothing.
            if (client.Width() != lastClientWidth_ || client.Height() != lastClientHeight_) {
                lastClientWidth_ = client.Width();
                lastClientHeight_ = client.Height();
                AlignControls();
                Resize();
            }
            break;
        }
        case platform::WM_WINDOWPOSCHANGING: {
            // A size the window system brings (a dragged border, maximizing) is
            // asked about as SetBounds asks; SetBounds's own move finds the size set.
            auto* position = reinterpret_cast<platform::WINDOWPOS*>(m.LParam);
            if (!(position->flags & platform::SWP_NOSIZE) && (position->cx != Width() || position->cy != Height())) {
                int width = position->cx, height = position->cy;
                if (CanResize(width, height)) {
                    position->cx = width;
                    position->cy = height;
                } else {
                    // Refused: the window keeps its old size, though the same request may still
                    // move it.
                    position->flags |= platform::SWP_NOSIZE;
                }
            }
            break;
        }
        case platform::WM_WINDOWPOSCHANGED:
            // A frame change that neither moves nor sizes the window (a scroll
            // bar coming while the control's new bounds are being laid out,
            // before they reach the window) leaves the bounds as they are.
            if (handle_ && !(m.LParam && (reinterpret_cast<const platform::WINDOWPOS*>(m.LParam)->flags &
                                          (platform::SWP_NOMOVE | platform::SWP_NOSIZE)) ==
                                             (platform::SWP_NOMOVE | platform::SWP_NOSIZE))) {
                // The window's place is read back in screen coordinates. A child's is turned into
                // its parent's: (120, 80) on the screen, in a parent whose client area starts at
                // (100, 50), is (20, 30).
                platform::RECT r;
                platform::GetWindowRect(handle_, &r);
                platform::HWND parent = platform::GetParent(handle_);
                platform::POINT topLeft{r.left, r.top};
                // The style is tested because GetParent also answers with the owner of a top-level
                // window, whose position stays in screen coordinates.
                if (parent && (platform::GetWindowLongPtr(handle_, platform::GWL_STYLE) & platform::WS_CHILD))
                    platform::ScreenToClient(parent, &topLeft);
                UpdateBoundsRect(Bounds(topLeft.x, topLeft.y, r.right - r.left, r.bottom - r.top));
            }
            break;
        // Messages of a menu or of the window's own scroll bars carry no child window, so
        // reflection declines and the inherited handling follows.
        case platform::WM_COMMAND:
        case platform::WM_HSCROLL:
        case platform::WM_VSCROLL:
        case platform::WM_CTLCOLOREDIT:
        case platform::WM_CTLCOLORLISTBOX:
        case platform::WM_CTLCOLORSTATIC:
        case platform::WM_CTLCOLORBTN:
            // From a child window: its control handles it.
            if (ReflectToChild(m, reinterpret_cast<platform::HWND>(m.LParam))) return;
            break;
        case platform::WM_DRAWITEM:
            // For a menu item hwndItem holds a menu and not a window, so those are left to the
            // inherited handling.
            if (auto* draw = reinterpret_cast<platform::DRAWITEMSTRUCT*>(m.LParam);
                draw && draw->CtlType != platform::ODT_MENU && ReflectToChild(m, draw->hwndItem))
                return;
            break;
        case platform::WM_MEASUREITEM:
            // This record names the child by identifier alone, which is why child windows get
            // distinct ones.
            if (auto* measure = reinterpret_cast<platform::MEASUREITEMSTRUCT*>(m.LParam);
                measure && measure->CtlType != platform::ODT_MENU && handle_ &&
                ReflectToChild(m, platform::GetDlgItem(handle_, static_cast<int>(measure->CtlID))))
                return;
            break;
        case platform::WM_NOTIFY:
            if (auto* header = reinterpret_cast<platform::NMHDR*>(m.LParam); header && ReflectToChild(m, header->hwndFrom))
                return;
            break;
        case platform::WM_SETCURSOR:
            if (ShowControlCursor(*this, m)) return;
            break;
        case platform::WM_CONTEXTMENU: {
            // From the mouse (-1, -1 is the keyboard's), over a windowless
            // child: that child's menu comes first; without one, this window's.
            const TPoint at{platform::GET_X_LPARAM(m.LParam), platform::GET_Y_LPARAM(m.LParam)};
            // The message brings screen coordinates, so they are converted before the child is
            // looked up.
            TControl* child = at.X == -1 && at.Y == -1 ? nullptr : ControlAtPos(ScreenToClient(at));
            if (child && child->Perform(m.Msg, m.WParam, m.LParam) != 0) {
                m.Result = 1;
                return;
            }
            break;
        }
        case CM_ENTER: FireEvent(OnEnter, this); return;
        case CM_EXIT: FireEvent(OnExit, this); return;
        case CM_VISIBLECHANGED: UpdateShowing(); return;
        // Shows or hides the window without moving it, changing its place in the stack or
        // activating it.
        case CM_SHOWINGCHANGED:
            if (handle_)
                platform::SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                                       platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOZORDER |
                                           platform::SWP_NOACTIVATE |
                                           (showing_ ? platform::SWP_SHOWWINDOW : platform::SWP_HIDEWINDOW));
            return;
        case CM_ENABLEDCHANGED:
            // The focus is given up while the window is still enabled; a disabled window that kept
            // it would swallow the keys.
            if (!Enabled() && Focused())
                if (TCustomForm* form = ParentForm()) form->SetFocusedControl(nullptr);
            if (handle_) platform::EnableWindow(handle_, Enabled());
            Invalidate();
            return;
        case CM_COLORCHANGED:
            brush_.SetColor(Color());
            NotifyControls(CM_PARENTCOLORCHANGED);
            Invalidate();
            return;
        case CM_FONTCHANGED:
            NotifyControls(CM_PARENTFONTCHANGED);
            Invalidate();
            return;
        case CM_SHOWHINTCHANGED: NotifyControls(CM_PARENTSHOWHINTCHANGED); return;
        // Breaks where its neighbours return, so the inherited handling still follows once the
        // children know.
        case CM_BIDIMODECHANGED: NotifyControls(CM_PARENTBIDIMODECHANGED); break;
        case CM_CTL3DCHANGED:
            // The children hear of it first; if the window is then made again, theirs are made
            // with it.
            NotifyControls(CM_PARENTCTL3DCHANGED);
            // A border of the other kind takes other room: the window is made again.
            if (handle_ && ((platform::GetWindowLongPtr(handle_, platform::GWL_STYLE) & platform::WS_BORDER) ||
                            (platform::GetWindowLongPtr(handle_, platform::GWL_EXSTYLE) & platform::WS_EX_CLIENTEDGE)))
                RecreateWnd();
            return;
        case CM_PARENTCTL3DCHANGED: TakeParentCtl3D(); return;
        case CM_TEXTCHANGED: return;  // the window text is set already
        case CM_RECREATEWND: RecreateWnd(); return;
        case CM_FOCUSCHANGED:
        case CM_DIALOGKEY:
        case CM_DIALOGCHAR: {
            // Broadcast: every child hears it, until one answers.
            std::vector<TControl*> children = controls_;
            for (TControl* c : children) {
                m.Result = c->Perform(m.Msg, m.WParam, m.LParam);
                // CM_FOCUSCHANGED is news and goes to all children; the two dialog messages are
                // questions and end with the first that answers.
                if (m.Result != 0 && m.Msg != CM_FOCUSCHANGED) return;
            }
            return;
        }
        default: break;
    }
    TControl::Dispatch(m);
}

// The end of the line for a message nobody finished. It calls the procedure set in CreateWnd and
// takes its answer as the result; without a window the result stays as it is.
void TWinControl::DefaultHandler(TMessage& m) {
    // Our own messages never reach the window system's procedures.
    if (!handle_ || (m.Msg >= CM_BASE && m.Msg < platform::FirstRegisteredMessage)) return;
    m.Result = platform::CallWindowProc(defWndProc_, handle_, m.Msg, m.WParam, m.LParam);
}
