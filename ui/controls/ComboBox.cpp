/*
 * Joins an edit line or a painted choice with a list window that either drops down as a popup or
 * stands below as a child. The items, the chosen index and the scroll position live in one model,
 * items_, which both windows work on. Picks by key, typed character, wheel or list click go
 * through UserSelect, which sets the index and tells the parent window and the handlers of a real
 * change. Opening remembers the index, so that closing without accepting can put it back. The
 * focus stays off the dropped list and is handed on to the edit window when there is one.
 */
#include "ui/controls/ComboBox.h"

#include "ui/controls/ControlFrames.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Form.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RectFills.h"
#include "platform/system/Clock.h"
#include "platform/text/Utf8Text.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Input.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"

#include <algorithm>

const TClassInfo& TCustomComboBox::StaticClass() {
    static const TClassInfo info =
        TPublished<TCustomComboBox>("TCustomComboBox", TCustomControl::StaticClass())
            // For scripts: the windows are built in code, so form data keeps no items.
            .Object("Items", &TStrings::StaticClass, &TCustomComboBox::ItemStrings, &TCustomComboBox::SetItemStrings)
            .Stored([](const TCustomComboBox&) { return false; })
            .Build();
    return info;
}

const TClassInfo& TComboBox::StaticClass() {
    static const TClassInfo info = TPublished<TComboBox>("TComboBox", TCustomComboBox::StaticClass()).Build();
    return info;
}

namespace {
constexpr int DropDownButtonWidth = 17;
// The edit window's distance from the combo box's edges.
constexpr int ComboEditInset = 3;
}  // namespace

void TCustomComboBox::SetSorted(bool value) {
    items_.SetSorted(value);
    MeasureRows();  // the items moved
}

int TCustomComboBox::MaxLength() const { return edit_->MaxLength(); }

void TCustomComboBox::SetCharCase(TEditCharCase value) {
    items_.SetCharCase(value);
    MeasureRows();  // the items may have moved
    edit_->SetCharCase(value);
    Invalidate();
}
void TCustomComboBox::SetMaxLength(int value) { edit_->SetMaxLength(value); }

// The list window

TComboListWindow::TComboListWindow(TCustomComboBox& combo) : TCustomControl(nullptr), combo_(combo) {
    SetColor(clWindow);
    // The list starts hidden; its window is shown later by SetWindowPos with SWP_SHOWWINDOW, when
    // the combo opens or places it.
    SetVisible(false);
}

void TComboListWindow::CreateParams(TCreateParams& p) {
    TCustomControl::CreateParams(p);
    if (combo_.Style() == TComboBoxStyle::csSimple) {
        p.Style = platform::WS_CHILD | platform::WS_BORDER | platform::WS_CLIPSIBLINGS;
        p.ExStyle = 0;
        p.WndParent = combo_.Handle();
        return;
    }
    p.Style = platform::WS_POPUP | platform::WS_BORDER | platform::WS_CLIPSIBLINGS;
    // Never activated: the focus stays in the combo box whatever shows or moves the list.
    p.ExStyle = platform::WS_EX_TOOLWINDOW | platform::WS_EX_TOPMOST | platform::WS_EX_NOACTIVATE;
    // A popup's WndParent is its owner, not a parent: the list floats above the form and is not
    // clipped to the combo box.
    TCustomForm* form = combo_.ParentForm();
    p.WndParent = form ? form->Handle() : nullptr;
}

void TComboListWindow::Dispatch(TMessage& m) {
    if (AnswerListMessage(m)) return;
    if (m.Msg == platform::WM_MOUSEACTIVATE) {
        m.Result = platform::MA_NOACTIVATE;  // the focus stays in the combo box
        return;
    }
    if (m.Msg == platform::WM_VSCROLL) {
        // The position is read from the scroll bar and not from the message, whose thumb position
        // has only 16 bits. A line step is one row and a page is VisibleRows rows.
        platform::SCROLLINFO info;
        info.fMask = platform::SIF_ALL;
        if (platform::GetScrollInfo(Handle(), platform::SB_VERT, &info))
            ScrollTo(platform::ScrollPosAfter(info, platform::LOWORD(m.WParam), 1,
                                              combo_.items_.VisibleRows(), info.nTrackPos));
        return;
    }
    TCustomControl::Dispatch(m);
}

void TComboListWindow::UpdateScrollBar() {
    if (!HandleAllocated()) return;
    const TItemListModel& items = combo_.items_;
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    if (items.Count() > items.VisibleRows()) {
        // The range is inclusive, so 20 items with 8 visible give nMax 19 and nPage 8, and the
        // last position is 12. When every row fits, the defaults go in instead.
        info.nMax = items.Count() - 1;
        info.nPage = static_cast<platform::UINT>(items.VisibleRows());
        info.nPos = items.TopIndex();
    }
    platform::SetScrollInfo(Handle(), platform::SB_VERT, &info, true);
}

void TComboListWindow::ScrollTo(int topIndex) {
    const int before = combo_.items_.TopIndex();
    combo_.items_.SetTopIndex(topIndex);
    // The model may settle on another top row than the one asked for, so its answer is compared,
    // and a scroll that moves nothing repaints nothing.
    if (combo_.items_.TopIndex() == before) return;
    UpdateScrollBar();
    Invalidate();
}

void TComboListWindow::SetHotIndex(int index) {
    if (index == hot_) return;
    hot_ = index;
    Invalidate();
}

// Adds up row heights from the top row, since rows can differ: with heights 16 and 30 from the
// top, y 20 falls in the second visible row. Above the window or below the last row it gives -1.
int TComboListWindow::RowAt(int y) const {
    if (y < 0) return -1;
    for (int i = combo_.items_.TopIndex(), bottom = 0; i < combo_.items_.Count(); ++i) {
        bottom += combo_.RowHeight(i);
        if (y < bottom) return i;
    }
    return -1;
}

void TComboListWindow::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    // The combo box gives the list its colours (a skin may take the list over here).
    const auto brush = combo_.HandleAllocated()
                           ? reinterpret_cast<platform::HBRUSH>(
                                 platform::SendMessage(combo_.Handle(), platform::WM_CTLCOLORLISTBOX,
                                                       reinterpret_cast<platform::WPARAM>(c.Handle()),
                                                       reinterpret_cast<platform::LPARAM>(Handle())))
                           : nullptr;
    if (brush) {
        const platform::RECT whole = r;
        platform::FillRect(c.Handle(), &whole, brush);
    } else {
        c.Brush()->SetColor(clWindow);
        c.FillRect(r);
    }
    // A row that starts inside the window is painted even when its end is cut off.
    for (int i = combo_.items_.TopIndex(), y = 0; i < combo_.items_.Count() && y < r.Bottom; ++i) {
        TOwnerDrawState state;
        if (i == hot_) state.Include(TOwnerDrawStateItem::odSelected);
        const int h = combo_.RowHeight(i);
        combo_.PaintItem(c, i, {0, y, r.Right, y + h}, state);
        y += h;
    }
}

void TComboListWindow::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // A simple combo's list is part of the combo: a press there focuses its edit line.
    if (combo_.Style() == TComboBoxStyle::csSimple && combo_.CanFocus() && !combo_.Focused()) combo_.SetFocus();
    TCustomControl::MouseDown(button, shift, x, y);
}

void TComboListWindow::MouseMove(TShiftState shift, int x, int y) {
    // A simple list marks the chosen item only; a dropped one follows the mouse.
    if (combo_.Style() != TComboBoxStyle::csSimple && ClientRect().Contains({x, y})) SetHotIndex(RowAt(y));
    TCustomControl::MouseMove(shift, x, y);
}

void TComboListWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseUp(button, shift, x, y);
    if (button != TMouseButton::mbLeft) return;
    // A release off the rows picks nothing and closes as a cancel, which brings back the index
    // from before the drop. For a simple combo's list, which is not dropped, CloseUp returns at
    // once.
    int row = ClientRect().Contains({x, y}) ? RowAt(y) : -1;
    if (row >= 0) combo_.UserSelect(row);
    combo_.CloseUp(row >= 0);
}

// The combo box

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TCustomControl(owner), edit_(std::make_unique<TComboBoxEdit>(*this)) {
    // In styles with variable rows the height is asked for as each item arrives, so that RowHeight
    // can later read it from the model.
    items_.OnItemAdded = [this](int index) {
        if (HasVariableRows()) items_.SetRowHeight(index, AskRowHeight(index));
    };
    SetBounds(Left(), Top(), 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
    ControlStyle.Exclude(TControlStyleItem::csClickEvents);
}

TCustomComboBox::~TCustomComboBox() {
    if (listBrush_) platform::DeleteObject(listBrush_);
}

void TCustomComboBox::SetStyle(TComboBoxStyle style) {
    style_ = style;
    if (HandleAllocated()) RecreateWnd();
    Invalidate();
}

void TCustomComboBox::AddItem(const std::string& text, TObject* object) {
    items_.Add(text, object);
    ListChanged();
    Invalidate();
}

void TCustomComboBox::ListChanged() {
    // Before the list window exists there is nothing to bring up to date; opening or placing the
    // list sets it up from the model.
    if (!list_ || !list_->HandleAllocated()) return;
    if (style_ == TComboBoxStyle::csSimple) {
        items_.EnsureVisible(items_.ItemIndex());
        list_->SetHotIndex(items_.ItemIndex());
    }
    list_->UpdateScrollBar();
    list_->Invalidate();
}

void TCustomComboBox::PlaceSimpleList() {
    if (!list_) list_ = std::make_unique<TComboListWindow>(*this);
    const int top = SimpleEditHeight();
    const int height = std::max(Height() - top, 0);
    list_->SetBounds(0, top, Width(), height);
    list_->HandleNeeded();
    platform::SetWindowPos(list_->Handle(), nullptr, 0, top, Width(), height,
                           platform::SWP_NOZORDER | platform::SWP_NOACTIVATE | platform::SWP_SHOWWINDOW);
    platform::RECT client{};
    platform::GetClientRect(list_->Handle(), &client);
    // The rows are counted inside the border: a window 100 high has 98 left, which at 16 an item
    // makes 6 rows. At least one row is kept for a combo too low to show a list.
    items_.SetVisibleRows(std::max(1, static_cast<int>(client.bottom - client.top) / ItemHeight()));
    ListChanged();
}

void TCustomComboBox::SetItemIndex(int index) {
    items_.SetItemIndex(index);
    if (IsEditable()) {
        // The index is read back from the model, which has the last word on it; without a chosen
        // item the edit line is emptied. The end passed on counts decoded characters, not bytes:
        // "é" is two bytes in UTF-8 but one character.
        const std::string text = items_.ItemIndex() >= 0 ? items_.Item(items_.ItemIndex()) : std::string();
        edit_->SetQuietText(text, 0, static_cast<int>(platform::DecodeUtf8(text).size()));
    }
    if (style_ == TComboBoxStyle::csSimple) ListChanged();
    Invalidate();
}

int TCustomComboBox::ItemHeight() const { return itemHeight_ > 0 ? itemHeight_ : TextItemHeight(); }

// With variable rows an item's own height comes first; failing that, the set item height counts,
// and then the height of the text.
int TCustomComboBox::RowHeight(int index) const {
    const int own = HasVariableRows() ? items_.RowHeight(index) : 0;
    return own > 0 ? own : ItemHeight();
}

int TCustomComboBox::RowsHeight(int first, int count) const {
    int height = 0;
    for (int i = first; i < first + count; ++i) height += RowHeight(i);
    return height;
}

int TCustomComboBox::EditItemHeight() const {
    return HasVariableRows() && editItemHeight_ > 0 ? editItemHeight_ : ItemHeight();
}

void TCustomComboBox::SetEditItemHeight(int height) {
    editItemHeight_ = height;
    // The box grows by the inset above and below: a height of 18 makes it 24. In styles without
    // variable rows the value is only kept.
    if (HasVariableRows() && height > 0) SetBounds(Left(), Top(), Width(), height + 2 * ComboEditInset);
}

// The letters A and y reach the top and bottom of a line; the 2 extra pixels leave one above the
// text, where DrawItem starts it.
int TCustomComboBox::TextItemHeight() const { return MeasureCanvas().TextHeight("Ay") + 2; }

TCanvas& TCustomComboBox::MeasureCanvas() const {
    measure_.SetFont(Font());
    return measure_;
}

std::string TCustomComboBox::GetText() const {
    if (IsEditable()) return edit_->Text();
    return items_.ItemIndex() >= 0 ? items_.Item(items_.ItemIndex()) : std::string();
}

void TCustomComboBox::SetTextBuffer(const std::string& text) {
    int found = items_.IndexOf(text);
    if (style_ == TComboBoxStyle::csDropDownList) {
        if (found >= 0) items_.SetItemIndex(found);  // a text not in the list changes nothing
        return;
    }
    edit_->SetQuietText(text, 0, 0);
    // Text set on an editable combo stays even when no item matches; the index then simply takes
    // the result of the failed search.
    items_.SetItemIndex(found);
}

void TCustomComboBox::UserSelect(int index) {
    if (index < 0 || index >= items_.Count()) return;
    // The comparison has to come before SetItemIndex overwrites the old index. Choosing the same
    // item again still refreshes the edit line but tells no one.
    bool changed = index != items_.ItemIndex();
    SetItemIndex(index);
    if (list_) list_->SetHotIndex(index);
    if (list_ && dropped_) {
        items_.EnsureVisible(index);
        list_->UpdateScrollBar();
    }
    if (!changed) return;
    NotifyParent(platform::CBN_SELCHANGE);
    FireEvent(OnChange, this);
    FireEvent(OnSelect, this);
}

void TCustomComboBox::SetDroppedDown(bool value) {
    if (value == dropped_ || style_ == TComboBoxStyle::csSimple) return;
    if (!value) {
        CloseUp(true);
        return;
    }
    // The handler runs before the rows are counted, so it can fill the list at the last moment.
    FireEvent(OnDropDown, this);
    NotifyParent(platform::CBN_DROPDOWN);
    if (!list_) list_ = std::make_unique<TComboListWindow>(*this);
    // Three items with a DropDownCount of 8 give 3 rows, twenty give 8, and an empty list still
    // opens with one.
    int rows = std::clamp(items_.Count(), 1, std::max(DropDownCount, 1));
    items_.SetVisibleRows(rows);
    // This may move the top row, so it must come before RowsHeight, which adds heights from there;
    // the 2 added to that sum are the border.
    items_.EnsureVisible(items_.ItemIndex());
    TPoint below = ClientToScreen({0, Height()});
    const int listHeight = RowsHeight(items_.TopIndex(), rows) + 2;
    list_->SetBounds(below.X, below.Y, Width(), listHeight);
    list_->SetHotIndex(items_.ItemIndex());
    const bool listMade = !list_->HandleAllocated();
    list_->HandleNeeded();
    // ListWindowMade hears of a list window once, right after it is created, not on every opening.
    if (listMade) ListWindowMade(list_->Handle());
    list_->UpdateScrollBar();
    platform::SetWindowPos(list_->Handle(), platform::HWND_TOPMOST, below.X, below.Y, Width(), listHeight,
                           platform::SWP_SHOWWINDOW | platform::SWP_NOACTIVATE);
    indexBeforeDrop_ = items_.ItemIndex();
    dropped_ = true;
    Invalidate();
}

void TCustomComboBox::CloseUp(bool accept) {
    if (!dropped_) return;
    // Cleared first, so that a handler that closes the list again ends at the check above.
    dropped_ = false;
    if (list_ && list_->HandleAllocated()) platform::ShowWindow(list_->Handle(), platform::SW_HIDE);
    // Opened at item 2 and moved to 5, a cancel sets 2 again and reports the change back through
    // OnChange, but not through OnSelect.
    if (!accept && items_.ItemIndex() != indexBeforeDrop_) {
        SetItemIndex(indexBeforeDrop_);
        NotifyParent(platform::CBN_SELCHANGE);
        FireEvent(OnChange, this);
    }
    Invalidate();
    NotifyParent(platform::CBN_CLOSEUP);
    FireEvent(OnCloseUp, this);
}

bool TCustomComboBox::ComboKey(platform::WORD key, TShiftState shift) {
    bool alt = shift.Contains(TShiftStateItem::ssAlt);
    if (key == platform::VK_F4 || (alt && (key == platform::VK_DOWN || key == platform::VK_UP))) {
        SetDroppedDown(!dropped_);
        return true;
    }
    if (dropped_ && key == platform::VK_RETURN) {
        CloseUp(true);
        return true;
    }
    if (dropped_ && key == platform::VK_ESCAPE) {
        CloseUp(false);
        return true;
    }
    TListMove move;
    switch (key) {
        case platform::VK_UP: move = TListMove::Up; break;
        case platform::VK_DOWN: move = TListMove::Down; break;
        case platform::VK_PRIOR: move = TListMove::PageUp; break;
        case platform::VK_NEXT: move = TListMove::PageDown; break;
        case platform::VK_HOME:
            // In an editable combo Home and End move the caret in the text, so they are left to
            // the edit line.
            if (style_ != TComboBoxStyle::csDropDownList) return false;
            move = TListMove::Home;
            break;
        case platform::VK_END:
            if (style_ != TComboBoxStyle::csDropDownList) return false;
            move = TListMove::End;
            break;
        default: return false;
    }
    int before = items_.ItemIndex();
    // Move changes the index in the model itself, but UserSelect finds a change by comparing with
    // it. So the old one goes back first: Down at 3 gives 4, the model returns to 3, and
    // UserSelect(4) sees the step. The key counts as used even when nothing moved.
    if (items_.Move(move)) {
        int after = items_.ItemIndex();
        items_.SetItemIndex(before);
        UserSelect(after);
    }
    return true;
}

void TCustomComboBox::Dispatch(TMessage& m) {
    if (AnswerComboMessage(m)) return;
    switch (m.Msg) {
        case platform::WM_GETDLGCODE:
            // While dropped, Enter and Escape belong to the list.
            m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (dropped_ ? DLGC_WANTALLKEYS : 0);
            return;
        case platform::WM_KILLFOCUS:
            TCustomControl::Dispatch(m);
            // The focus only moving into the edit line keeps the list.
            if (reinterpret_cast<platform::HWND>(m.WParam) != EditHandle()) CloseUp(true);
            // A pick-only combo marks its choice only while focused.
            Invalidate();
            return;
        case platform::WM_SETFOCUS:
            TCustomControl::Dispatch(m);
            if (const platform::HWND edit = EditHandle()) {
                // Coming from outside selects the whole text; coming back from the edit window
                // leaves its selection alone.
                if (reinterpret_cast<platform::HWND>(m.WParam) != edit) edit_->SelectAll();
                platform::SetFocus(edit);
            }
            Invalidate();
            return;
        // The edit line is a control of its own, so colour, font and enabled state are passed on
        // by hand.
        case CM_COLORCHANGED:
            TCustomControl::Dispatch(m);
            edit_->SetColor(Color());
            return;
        case CM_FONTCHANGED:
            TCustomControl::Dispatch(m);
            edit_->SetFont(Font());
            return;
        case CM_ENABLEDCHANGED:
            TCustomControl::Dispatch(m);
            edit_->SetEnabled(Enabled());
            return;
        default: TCustomControl::Dispatch(m);
    }
}

void TCustomComboBox::DefaultHandler(TMessage& m) {
    const bool editing = EditHandle() != nullptr;
    if (m.Msg == platform::WM_KEYDOWN || m.Msg == platform::WM_SYSKEYDOWN) {
        const auto key = static_cast<platform::WORD>(m.WParam);
        if (ComboKey(key, KeyboardShiftState())) {
            // The system still hears of a key pressed with Alt, so that Alt let go
            // afterwards opens no menu (Alt+F4 has dropped the list instead).
            if (m.Msg == platform::WM_SYSKEYDOWN && key != platform::VK_F4) TCustomControl::DefaultHandler(m);
            return;
        }
        // A key the combo did not use goes on to the edit line.
        if (editing && m.Msg == platform::WM_KEYDOWN) {
            edit_->EditKey(m);
            return;
        }
    } else if (m.Msg == platform::WM_KEYUP && editing) {
        edit_->EditKey(m);
        return;
    } else if (m.Msg == platform::WM_CHAR) {
        // A typed character opens the list first, so the item it finds shows in it.
        if (AutoDropDown && static_cast<char32_t>(m.WParam) >= U' ' && style_ != TComboBoxStyle::csSimple && !dropped_)
            SetDroppedDown(true);
        if (editing) {
            EditChar(m);
            return;
        }
        auto c = static_cast<char32_t>(m.WParam);
        if (style_ == TComboBoxStyle::csDropDownList) {
            // The same order as in ComboKey: the index goes back so that UserSelect can see the
            // change.
            int before = items_.ItemIndex();
            if (items_.TypeAhead(c, platform::GetTickCount64())) {
                int after = items_.ItemIndex();
                items_.SetItemIndex(before);
                UserSelect(after);
            }
        }
        return;
    }
    TCustomControl::DefaultHandler(m);
}

void TCustomComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        // The button zone reaches 2 pixels further left than the painted button; a pick-only combo
        // opens from anywhere.
        bool onButton = style_ != TComboBoxStyle::csSimple && x >= Width() - DropDownButtonWidth - 2;
        if (style_ == TComboBoxStyle::csDropDownList || onButton) SetDroppedDown(!dropped_);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

bool TCustomComboBox::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
    if (TCustomControl::DoMouseWheel(shift, delta, mousePos)) return true;
    // The size of the turn is ignored: each call moves one item, as an arrow key would. The result
    // is true even at the end of the list.
    ComboKey(delta > 0 ? platform::VK_UP : platform::VK_DOWN, {});
    return true;
}

TSelectionColors TCustomComboBox::SelectionColors(bool onFace) {
    TSelectionColors colors;
    // The address of a local travels in the message, so whoever answers must fill it during the
    // call; unanswered, the defaults stand.
    Perform(CM_SELECTIONCOLORS, onFace ? 1 : 0, reinterpret_cast<platform::LPARAM>(&colors));
    return colors;
}

void TCustomComboBox::DrawItem(TCanvas& c, int index, const TRect& r, TOwnerDrawState state) {
    bool selected = state.Contains(TOwnerDrawStateItem::odSelected);
    const TSelectionColors marked =
        selected ? SelectionColors(state.Contains(TOwnerDrawStateItem::odComboBoxEdit)) : TSelectionColors{};
    if (IsOwnerDraw() && OnDrawItem) {
        // The handler draws on the combo's own Canvas, whichever window is
        // painted (the drop-down list has a canvas of its own).
        TCanvas& own = *Canvas();
        bool borrowed = &own != &c;
        platform::HDC before = borrowed && own.HandleAllocated() ? own.Handle() : nullptr;
        if (borrowed) own.SetHandle(c.Handle());
        // Runs at every way out, even when the handler throws, so the combo's canvas is not left
        // on a device context that belongs to the list.
        ScopeExit giveBack([&] {
            if (borrowed) own.SetHandle(before);
        });
        own.SetFont(Font());
        own.Font()->SetColor(selected ? marked.Text : Font()->Color());
        own.Brush()->SetStyle(TBrushStyle::bsSolid);
        own.Brush()->SetColor(selected ? marked.Back : Color());
        OnDrawItem(this, index, r, state);
        return;
    }
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(selected ? marked.Back : Color());
    c.FillRect(r);
    c.SetFont(Font());
    c.Font()->SetColor(selected ? marked.Text : (Enabled() ? Font()->Color() : clGrayText));
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    // With no item chosen the index fails this test, and only the background is painted.
    if (index >= 0 && index < items_.Count()) c.TextOut(r.Left + 2, r.Top + 1, items_.Item(index));
}

void TCustomComboBox::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    // A simple combo frames its edit line only; its list window lies below.
    if (style_ == TComboBoxStyle::csSimple) r.Bottom = std::min(r.Bottom, SimpleEditHeight());
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    DrawSunkenFrame(c, r);
    if (style_ == TComboBoxStyle::csSimple) return;  // no button; the edit window shows the text
    TRect button{r.Right - DropDownButtonWidth, r.Top, r.Right, r.Bottom};
    TRect face = button;
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(button);
    DrawRaisedFrame(c, face, dropped_);
    // The arrow.
    c.Pen()->SetColor(Enabled() ? clBtnText : clGrayText);
    int cx = (face.Left + face.Right) / 2, cy = (face.Top + face.Bottom) / 2 - 1;
    // LineTo leaves out its end point, so the lines are 7, 5, 3 and 1 pixels wide, a triangle
    // pointing down.
    for (int i = 0; i < 4; ++i) {
        c.MoveTo(cx - 3 + i, cy + i);
        c.LineTo(cx + 4 - i, cy + i);
    }
    if (IsEditable()) return;
    TRect text{r.Left, r.Top, button.Left, r.Bottom};
    TOwnerDrawState state{TOwnerDrawStateItem::odComboBoxEdit};
    if (Focused() && !dropped_) state.Include(TOwnerDrawStateItem::odSelected);
    PaintItem(c, items_.ItemIndex(), {text.Left + 1, text.Top + 1, text.Right - 1, text.Bottom - 1}, state);
    if (Focused() && !dropped_) c.DrawFocusRect({text.Left + 1, text.Top + 1, text.Right - 1, text.Bottom - 1});
}

// With the button, a box of 145 by 21 gives the edit window 3, 3, 127, 18; in a simple combo the
// right edge is 142. The lower limits keep a tiny box from giving a rectangle turned inside out.
TRect TCustomComboBox::EditRect() const {
    const bool simple = style_ == TComboBoxStyle::csSimple;
    const int right = simple ? Width() - ComboEditInset : Width() - DropDownButtonWidth - 1;
    const int bottom = (simple ? std::min(Height(), SimpleEditHeight()) : Height()) - ComboEditInset;
    return {ComboEditInset, ComboEditInset, std::max(ComboEditInset, right), std::max(ComboEditInset, bottom)};
}
