/*
 * Gives controls their common behaviour: place and size, values taken from the parent, messages,
 * mouse events and the context menu. Most setters store the new value and then Perform a CM_
 * message, which runs through WindowProc, WndProc and Dispatch, so a replaced WindowProc sees the
 * change too. New bounds go through SetBounds, which limits them, repaints and has the parent
 * align again. Colour, font, reading direction and hint setting follow the parent while the
 * matching flag is set, and setting such a value directly clears its flag.
 */
#include "ui/forms/Control.h"

#include "platform/text/DrawText.h"
#include "platform/text/MarkedLetter.h"
#include "platform/window/WindowMessages.h"
#include "ui/core/Exceptions.h"
#include "ui/core/PublishedProperties.h"
#include "ui/forms/Form.h"
#include "ui/forms/WinControl.h"
#include "ui/forms/detail/DragSession.h"
#include "ui/menus/PopupMenu.h"

#include <algorithm>
#include <climits>

namespace {

const TEnumInfo& AlignInfo() {
    static const TEnumInfo info("TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"});
    return info;
}
const TEnumInfo& AnchorKindInfo() {
    static const TEnumInfo info("TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}, "TAnchors");
    return info;
}

}  // namespace

bool IsAccel(char32_t key, std::string_view caption) { return platform::IsMarkedLetter(key, caption); }

// TSizeConstraints

const TClassInfo& TSizeConstraints::StaticClass() {
    static const TClassInfo info = TPublished<TSizeConstraints>("TSizeConstraints", TPersistent::StaticClass())
                                       .Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::MaxHeight, 0)
                                       .Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::MaxWidth, 0)
                                       .Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::MinHeight, 0)
                                       .Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::MinWidth, 0)
                                       .Build();
    return info;
}

// The fields are written directly and Changed is called once at the end, so the owning control
// adjusts its bounds once and not with a half-copied set of limits. A source of another class is
// left to the base.
void TSizeConstraints::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TSizeConstraints*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    MinWidth = other->MinWidth;
    MinHeight = other->MinHeight;
    MaxWidth = other->MaxWidth;
    MaxHeight = other->MaxHeight;
    Changed();
}

// TControl

const TClassInfo& TControl::StaticClass() {
    // Stored applies to the property named just before it: colour, font and hint setting are
    // written out only when they are the control's own and not taken from the parent.
    static const TClassInfo info =
        TPublished<TControl>("TControl", TComponent::StaticClass())
            .Integer("Left", &TControl::Left, &TControl::SetLeft)
            .Integer("Top", &TControl::Top, &TControl::SetTop)
            .Integer("Width", &TControl::Width, &TControl::SetWidth)
            .Integer("Height", &TControl::Height, &TControl::SetHeight)
            .Enumeration("Align", AlignInfo(), &TControl::Align, &TControl::SetAlign, 0)
            .Set("Anchors", AnchorKindInfo(), &TControl::Anchors, &TControl::SetAnchors, 3)
            .String("Caption", &TControl::Caption, &TControl::SetCaption)
            .Integer("Color", &TControl::Color, &TControl::SetColor)
            .Stored([](const TControl& c) { return !c.ParentColor(); })
            .Object("Constraints", &TSizeConstraints::StaticClass,
                    [](TControl& c) { return &c.constraints_; }, nullptr)
            .Integer("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
            .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
            .Object("Font", &TFont::StaticClass, [](TControl& c) { return c.Font(); }, nullptr)
            .Stored([](const TControl& c) { return !c.ParentFont(); })
            .String("Hint", &TControl::Hint, &TControl::SetHint)
            .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
            .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
            .Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
            .Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
            .Stored([](const TControl& c) { return !c.ParentShowHint(); })
            .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
            .Build();
    return info;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
    // Perform calls this function and not WndProc, so whoever replaces it sees the messages first
    // and has to call the former one to keep the usual handling.
    WindowProc = [this](TMessage& m) { WndProc(m); };
    ControlStyle = {TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                    TControlStyleItem::csSetCaption, TControlStyleItem::csDoubleClicks};
    // A changed font counts as the control's own from then on. TakeParentFont, which also changes
    // it, sets the flag again afterwards.
    font_.OnChange = [this](TObject*) {
        parentFont_ = false;
        Perform(CM_FONTCHANGED);
    };
    // Asking for the present bounds again applies the new limits; nothing happens when the control
    // still fits them.
    constraints_.OnChange = [this](TObject*) { SetBounds(left_, top_, width_, height_); };
}

TControl::~TControl() {
    // The two callbacks are cut first, so no change during the teardown runs code on this control.
    // Then the places that may still hold its address drop it, and it leaves its parent last.
    font_.OnChange = nullptr;
    constraints_.OnChange = nullptr;
    TDragSession::Forget(this);
    TWinControl::ForgetControl(this);
    SetParent(nullptr);
}

// parent_ is not assigned here: that is left to RemoveControl and InsertControl of the two
// parents, the old one first. A null parent just takes the control out.
void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent == static_cast<TControl*>(this)) throw EInvalidOperation("A control cannot have itself as its parent");
    if (parent_) parent_->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

TRect TControl::ConstrainedBounds(int left, int top, int width, int height) const {
    // A limit of 0 or less means none. The minimum is applied last and so wins over a smaller
    // maximum: with minimum 50 and maximum 30, a width of 40 becomes 30 and then 50. A negative
    // size becomes 0.
    auto limit = [](int value, int minimum, int maximum) {
        if (maximum > 0) value = std::min(value, maximum);
        if (minimum > 0) value = std::max(value, minimum);
        return std::max(value, 0);
    };
    return Bounds(left, top, limit(width, constraints_.MinWidth, constraints_.MaxWidth),
                  limit(height, constraints_.MinHeight, constraints_.MaxHeight));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // OnCanResize is asked only when the size would change. A refusal keeps the old size but still
    // lets the control move.
    if ((width != width_ || height != height_) && !CanResize(width, height)) {
        width = width_;
        height = height_;
    }
    TRect r = ConstrainedBounds(left, top, width, height);
    // Compared after limiting, so a request that the limits turn back into the present bounds
    // causes no repaint and no new alignment.
    if (r == BoundsRect()) return;
    bool resized = r.Width() != width_ || r.Height() != height_;
    // Invalidate works on the current bounds, so it is called once for the area left behind and
    // once for the new one.
    Invalidate();
    UpdateBoundsRect(r);
    Invalidate();
    // A windowless control hears of its new place as a window would.
    if (!IsWindowed()) Perform(platform::WM_WINDOWPOSCHANGED, 0, 0);
    // Before the parent aligns, so that anchoring starts from the place just given.
    RecordAnchorOrigin();
    if (resized) Resize();
    if (parent_) parent_->AlignControls();
}

namespace {

// v * m / d rounded, held within what an int can hold.
int ScaledCoordinate(int v, int m, int d) {
    // Two ints multiplied always fit in 64 bits. Half of d is added away from zero because the
    // division cuts off: 7 at 3/2 gives (21 + 1) / 2 = 11, and -7 gives -11.
    const long long product = static_cast<long long>(v) * m;
    const long long half = d / 2;
    const long long scaled = (product >= 0 ? product + half : product - half) / d;
    return static_cast<int>(std::clamp<long long>(scaled, INT_MIN, INT_MAX));
}

}  // namespace

void TControl::ChangeScale(int m, int d) {
    if (m == d || m <= 0 || d <= 0) return;
    // Edges are scaled, so neighbours that touched still touch.
    const int left = ScaledCoordinate(left_, m, d), top = ScaledCoordinate(top_, m, d);
    // At 3/2 a control at 1 with width 1 gets the edges 2 and 3, and a neighbour starting at 2
    // moves to 3 as well. The width scaled by itself would be 2, and the two would overlap.
    const int right = ScaledCoordinate(left_ + width_, m, d), bottom = ScaledCoordinate(top_ + height_, m, d);
    SetBounds(left, top, right - left, bottom - top);
    // A font taken from the parent is left alone: changing it here would make it the control's own
    // through OnChange.
    if (!parentFont_) font_.SetHeight(ScaledCoordinate(font_.Height(), m, d));
}

// Only stores the numbers; repainting, messages and alignment are up to the caller, as in
// SetBounds.
void TControl::UpdateBoundsRect(const TRect& r) {
    left_ = r.Left;
    top_ = r.Top;
    width_ = r.Width();
    height_ = r.Height();
}

void TControl::RecordAnchorOrigin() {
    // While the parent is aligning, new bounds come from the layout itself and are no new starting
    // point, so the recorded parent size stays.
    if (!parent_ || (parent_->aligning_ > 0)) return;
    anchorParentWidth_ = parent_->ClientWidth();
    anchorParentHeight_ = parent_->ClientHeight();
}

TRect TControl::ClientRect() const { return Rect(0, 0, width_, height_); }

void TControl::SetClientSize(int width, int height) {
    TRect client = ClientRect();
    // Adds what the outer size has beyond the client size: with 200 outside and 184 inside, asking
    // for 300 gives 316. Where ClientRect covers the whole control, the size is used as it is.
    SetBounds(left_, top_, width_ + width - client.Width(), height_ + height - client.Height());
}

// Adds up the offsets along the chain of parents: a control at 10 in a parent whose client area
// starts at 100 begins at 110. Without a parent, Left and Top count as screen coordinates.
TPoint TControl::ClientOrigin() const {
    if (!parent_) return {left_, top_};
    TPoint origin = parent_->ClientOrigin();
    return {origin.X + left_, origin.Y + top_};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    TPoint origin = ClientOrigin();
    return {p.X + origin.X, p.Y + origin.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    TPoint origin = ClientOrigin();
    return {p.X - origin.X, p.Y - origin.Y};
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    if (parent_) parent_->AlignControls();
}

void TControl::SetAnchors(TAnchors anchors) {
    anchors_ = anchors;
    // The new anchors hold from the parent's present size on, not from the size noted for the old
    // ones.
    RecordAnchorOrigin();
}

void TControl::SetVisible(bool value) {
    if (value == visible_) return;
    // Invalidate skips a hidden control, so the area must be marked while visible_ is still true.
    // When showing, Dispatch marks it on CM_VISIBLECHANGED, after the flag is set.
    if (!value) Invalidate();
    visible_ = value;
    Perform(CM_VISIBLECHANGED, value);
    // The parent lays out again: aligned siblings move, a scrolling parent measures its range.
    if (parent_) parent_->AlignControls();
}

void TControl::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor color) {
    // Cleared even when the colour is the same: setting it at all makes it the control's own.
    parentColor_ = false;
    if (color == color_) return;
    color_ = color;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
    if (value == parentColor_) return;
    parentColor_ = value;
    // Switching the flag off keeps the present colour. Without a parent, switching it on stores
    // only the flag.
    if (value) TakeParentColor();
}

void TControl::TakeParentColor() {
    if (!parent_ || !parentColor_) return;
    if (color_ != parent_->Color()) {
        // Written directly, since SetColor would clear the flag that makes the control follow its
        // parent.
        color_ = parent_->Color();
        Perform(CM_COLORCHANGED);
    }
}

void TControl::SetParentFont(bool value) {
    if (value == parentFont_) return;
    parentFont_ = value;
    if (value) TakeParentFont();
}

void TControl::TakeParentFont() {
    if (!parent_ || !parentFont_) return;
    font_.Assign(parent_->Font());  // its OnChange clears the flag...
    parentFont_ = true;             // ...which a font taken from the parent keeps
}

void TControl::SetText(const std::string& text) {
    if (text == GetText()) return;
    // Stored before the message goes out, so whoever handles CM_TEXTCHANGED reads the new text.
    SetTextBuffer(text);
    Perform(CM_TEXTCHANGED);
}

TSysLocale SysLocale;

void TControl::SetBiDiMode(TBiDiMode value) {
    parentBiDiMode_ = false;
    if (value == biDiMode_) return;
    biDiMode_ = value;
    Perform(CM_BIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool value) {
    if (value == parentBiDiMode_) return;
    parentBiDiMode_ = value;
    if (value) TakeParentBiDiMode();
}

void TControl::TakeParentBiDiMode() {
    if (!parent_ || !parentBiDiMode_ || biDiMode_ == parent_->BiDiMode()) return;
    // As with the colour, the setter is avoided because it would clear parentBiDiMode_.
    biDiMode_ = parent_->BiDiMode();
    Perform(CM_BIDIMODECHANGED);
}

// Mirrors the alignment: right becomes left, left becomes right and centred text stays. DT_LEFT is
// 0, so left shows only as the absence of the other two flags. The reading order is added
// separately and does not depend on the alignment.
unsigned TControl::DrawTextBiDiModeFlags(unsigned flags) const {
    if (UseRightToLeftAlignment()) {
        if (flags & platform::DT_RIGHT) flags &= ~platform::DT_RIGHT;
        else if (!(flags & platform::DT_CENTER)) flags |= platform::DT_RIGHT;
    }
    return flags | DrawTextBiDiModeFlagsReadingOnly();
}

unsigned TControl::DrawTextBiDiModeFlagsReadingOnly() const {
    return UseRightToLeftReading() ? platform::DT_RTLREADING : 0u;
}

void TControl::SetShowHint(bool value) {
    parentShowHint_ = false;
    if (value == showHint_) return;
    showHint_ = value;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value) {
    if (value == parentShowHint_) return;
    parentShowHint_ = value;
    if (value && parent_) {
        showHint_ = parent_->ShowHint();
        Perform(CM_SHOWHINTCHANGED);
    }
}

void TControl::SetCursor(TCursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetName(const std::string& name) {
    std::string old = Name();
    // Worked out before the name changes. A caption "Button1" on Button1 follows a new name, while
    // a caption "Save" stays. During loading it does not follow.
    bool follow = ControlStyle.Contains(TControlStyleItem::csSetCaption) && !IsLoading() && GetText() == old;
    TComponent::SetName(name);
    if (follow) SetText(name);
}

TComponent* TControl::GetParentComponent() const { return parent_; }

// A component that is not a TWinControl turns into null here, which leaves the control without a
// parent.
void TControl::SetParentComponent(TComponent* parent) { SetParent(dynamic_cast<TWinControl*>(parent)); }

// Calls WindowProc directly and returns its result. Nothing is queued, so it also works for
// controls without a window.
platform::LRESULT TControl::Perform(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) {
    TMessage message{msg, wParam, lParam, 0};
    WindowProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message) {
    const bool leftPress = message.Msg == platform::WM_LBUTTONDOWN || message.Msg == platform::WM_LBUTTONDBLCLK;
    // With automatic dragging a left press starts the drag and goes no further: neither the mouse
    // events nor Dispatch see it. While designing, the press is handled as usual.
    if (leftPress && dragMode_ == TDragMode::dmAutomatic &&
        !ComponentState().Contains(TComponentStateItem::csDesigning)) {
        BeginDrag(false);
        return;
    }
    // The mouse events fire before Dispatch gets the same message. The range ends before the wheel
    // messages, which go to Dispatch alone.
    if (message.Msg >= platform::WM_MOUSEFIRST && message.Msg <= platform::WM_MBUTTONDBLCLK) MouseMessage(message);
    Dispatch(message);
}

void TControl::MouseMessage(TMessage& m) {
    TShiftState shift = ShiftStateFromMouseKeys(m.WParam);
    // Taken as signed values, because a captured mouse can be left of or above the control.
    int x = platform::GET_X_LPARAM(m.LParam), y = platform::GET_Y_LPARAM(m.LParam);
    switch (m.Msg) {
        case platform::WM_MOUSEMOVE: MouseMove(shift, x, y); break;
        case platform::WM_LBUTTONDOWN:
        case platform::WM_LBUTTONDBLCLK:
            // The system sends press, release, double-click, release, so the handlers see OnClick,
            // then OnDblClick, then OnClick again with the second release. Without csDoubleClicks
            // the second press counts as a plain one.
            if (m.Msg == platform::WM_LBUTTONDBLCLK && ControlStyle.Contains(TControlStyleItem::csDoubleClicks)) {
                shift.Include(TShiftStateItem::ssDouble);
                DblClick();
            }
            ControlState.Include(TControlStateItem::csLButtonDown);
            ControlState.Include(TControlStateItem::csClicked);
            MouseDown(TMouseButton::mbLeft, shift, x, y);
            break;
        case platform::WM_LBUTTONUP: {
            // Read and cleared before Click, whose handler may run further messages and must not
            // find the press still pending. A release outside the client area ends the press
            // without a click. OnClick comes before OnMouseUp.
            bool clicked = ControlState.Contains(TControlStateItem::csClicked);
            ControlState.Exclude(TControlStateItem::csLButtonDown);
            ControlState.Exclude(TControlStateItem::csClicked);
            if (clicked && ClientRect().Contains({x, y}) && ControlStyle.Contains(TControlStyleItem::csClickEvents))
                Click();
            MouseUp(TMouseButton::mbLeft, shift, x, y);
            break;
        }
        case platform::WM_RBUTTONDOWN:
        case platform::WM_RBUTTONDBLCLK: MouseDown(TMouseButton::mbRight, shift, x, y); break;
        case platform::WM_RBUTTONUP: MouseUp(TMouseButton::mbRight, shift, x, y); break;
        case platform::WM_MBUTTONDOWN:
        case platform::WM_MBUTTONDBLCLK: MouseDown(TMouseButton::mbMiddle, shift, x, y); break;
        case platform::WM_MBUTTONUP: MouseUp(TMouseButton::mbMiddle, shift, x, y); break;
        default: break;
    }
}

void TControl::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case CM_VISIBLECHANGED:
        case CM_ENABLEDCHANGED:
        case CM_COLORCHANGED:
        case CM_FONTCHANGED:
        case CM_TEXTCHANGED: Invalidate(); break;
        case CM_PARENTFONTCHANGED: TakeParentFont(); break;
        case CM_PARENTCOLORCHANGED: TakeParentColor(); break;
        case CM_PARENTBIDIMODECHANGED: TakeParentBiDiMode(); break;
        case CM_PARENTSHOWHINTCHANGED:
            if (parentShowHint_ && parent_ && showHint_ != parent_->ShowHint()) {
                // Written directly, so that parentShowHint_ stays set.
                showHint_ = parent_->ShowHint();
                Perform(CM_SHOWHINTCHANGED);
            }
            break;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE: {
            // The control itself hears it with LParam = itself; its parents
            // hear of their children's entering and leaving too.
            if (m.LParam == 0) m.LParam = reinterpret_cast<platform::LPARAM>(this);
            // A parent reached by the Perform below finds its child's address here, so its own
            // enter and leave events do not fire.
            if (m.LParam == reinterpret_cast<platform::LPARAM>(this))
                FireEvent(m.Msg == CM_MOUSEENTER ? OnMouseEnter : OnMouseLeave, this);
            if (parent_) parent_->Perform(m.Msg, 0, m.LParam);
            break;
        }
        case platform::WM_CONTEXTMENU:
            if (ContextPopup(m.LParam)) {
                // Marks the request as taken; otherwise it goes on to DefaultHandler.
                m.Result = 1;
                break;
            }
            DefaultHandler(m);
            break;
        default: DefaultHandler(m); break;
    }
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    // The menu is not owned. Registering with it lets Notification clear popupMenu_ when the menu
    // is freed first, and the old menu is told to stop before the pointer is replaced.
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

bool TControl::ContextPopup(platform::LPARAM at) {
    TPoint p{platform::GET_X_LPARAM(at), platform::GET_Y_LPARAM(at)};
    // The menu key sends -1, -1 in place of a position. OnContextPopup gets that unchanged and can
    // tell the keyboard by it; a mouse position reaches it in client coordinates.
    const bool fromKeyboard = p.X == -1 && p.Y == -1;
    if (OnContextPopup) {
        bool handled = false;
        OnContextPopup(this, fromKeyboard ? p : ScreenToClient(p), handled);
        // The handler comes before the menu and can replace it altogether.
        if (handled) return true;
    }
    if (!popupMenu_ || !popupMenu_->AutoPopup) return false;
    // With no mouse position to use, the menu opens at the control's top left corner.
    if (fromKeyboard) p = ClientToScreen({0, 0});
    // Set before the menu opens, so that a menu shared by several controls can tell which one it
    // was opened for.
    popupMenu_->PopupComponent = this;
    popupMenu_->Popup(p.X, p.Y);
    return true;
}

void TControl::Invalidate() {
    // The area is marked in the parent, in the parent's coordinates. The background is erased too
    // unless the control is csOpaque and covers its whole area itself.
    if (parent_ && visible_ && width_ > 0 && height_ > 0)
        parent_->InvalidateRect(BoundsRect(), !ControlStyle.Contains(TControlStyleItem::csOpaque));
}

void TControl::Update() {
    if (parent_) parent_->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() {
    if (parent_) parent_->SetChildZOrder(this, true);
}

void TControl::SendToBack() {
    if (parent_) parent_->SetChildZOrder(this, false);
}

// Asks all the way up, so one hidden ancestor gives false whatever the control's own flag says,
// and so does a missing parent.
bool TControl::IsShowing() const { return visible_ && parent_ && parent_->IsShowing(); }

// Only the topmost ancestor is tested: a form placed inside another gives the outer one, and a
// chain that does not end in a form gives nullptr.
TCustomForm* TControl::ParentForm() const {
    const TControl* top = this;
    while (top->parent_) top = top->parent_;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

void TControl::Click() { FireEvent(OnClick, this); }
void TControl::DblClick() { FireEvent(OnDblClick, this); }
void TControl::MouseDown(TMouseButton b, TShiftState s, int x, int y) { FireEvent(OnMouseDown, this, b, s, x, y); }
void TControl::MouseUp(TMouseButton b, TShiftState s, int x, int y) { FireEvent(OnMouseUp, this, b, s, x, y); }
void TControl::MouseMove(TShiftState s, int x, int y) { FireEvent(OnMouseMove, this, s, x, y); }
void TControl::Resize() { FireEvent(OnResize, this); }

// True without a handler. Both sizes are references, so a handler can also allow the change with
// other values, which SetBounds then limits and uses.
bool TControl::CanResize(int& newWidth, int& newHeight) {
    bool resize = true;
    FireEvent(OnCanResize, this, newWidth, newHeight, resize);
    return resize;
}
