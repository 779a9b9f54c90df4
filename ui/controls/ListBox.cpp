/*
 * Puts a window around the row model items_, which holds the rows, the pick and the top row. Keys,
 * clicks, the wheel and the scroll bar are turned into calls on that model, and Paint reads it
 * back. When the model reports a change through OnRowsChanged, the scroll bar is set again and the
 * rows are repainted. Input that changes the pick ends in UserPicked, which raises the click;
 * setters called from code just repaint.
 */
#include "ui/controls/ListBox.h"

#include "ui/controls/WheelScroll.h"
#include "ui/core/PublishedProperties.h"

#include "platform/system/Clock.h"
#include "platform/window/Input.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"

#include <algorithm>

const TClassInfo& TCustomListBox::StaticClass() {
    static const TClassInfo info =
        TPublished<TCustomListBox>("TCustomListBox", TCustomControl::StaticClass())
            // For scripts: the windows are built in code, so form data keeps no items.
            .Object("Items", &TStrings::StaticClass, &TCustomListBox::ItemStrings, &TCustomListBox::SetItemStrings)
            .Stored([](const TCustomListBox&) { return false; })
            .Build();
    return info;
}

const TClassInfo& TListBox::StaticClass() {
    static const TClassInfo info = TPublished<TListBox>("TListBox", TCustomListBox::StaticClass()).Build();
    return info;
}

TCustomListBox::TCustomListBox(TComponent* owner) : TCustomControl(owner) {
    SetBounds(Left(), Top(), 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
    ControlStyle.Exclude(TControlStyleItem::csClickEvents);
    items_.OnRowsChanged = [this] { RowsChanged(); };
}

void TCustomListBox::AddItem(const std::string& text, TObject* object) {
    items_.Add(text, object);
    Invalidate();
}

// Scrolls to the index the model holds after the set, not to the argument, so a value the model
// did not take as given is not used for scrolling.
void TCustomListBox::SetItemIndex(int index) {
    items_.SetItemIndex(index);
    items_.EnsureVisible(items_.ItemIndex());
    Invalidate();
}

void TCustomListBox::SetMultiSelect(bool value) {
    items_.SetMultiSelect(value);
    Invalidate();
}

// "Ay" has a tall letter and a descender, and one pixel separates the rows. The font is set on
// each call, so a changed font is followed.
int TCustomListBox::ItemHeight() const {
    measure_.SetFont(Font());
    return measure_.TextHeight("Ay") + 1;
}

int TCustomListBox::ItemAtPos(int, int y) const {
    // Tested before the division, which rounds toward zero: y = -5 with rows of 14 would give 0
    // and hit the top row. With top row 10, y = 30 gives 10 + 2 = 12.
    if (y < 0) return -1;
    int row = items_.TopIndex() + y / ItemHeight();
    return row < items_.Count() ? row : -1;
}

void TCustomListBox::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    // The edge is a window style that CreateParams sets, so an existing window has to be made
    // anew; without one, the later creation picks it up.
    if (HandleAllocated()) RecreateWnd();
}

void TCustomListBox::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // The edge is the frame's, so that the scroll bar stands inside it.
    if (borderStyle_ == TBorderStyle::bsSingle) params.ExStyle |= platform::WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreateWnd() {
    TCustomControl::CreateWnd();
    // UpdateScrollBar does nothing without a window, so rows added earlier get their bar here.
    UpdateScrollBar();
}

void TCustomListBox::Resize() {
    // Counts whole rows: a client height of 97 with rows of 14 gives 6. It comes before the bar,
    // which takes this count as its page.
    items_.SetVisibleRows(ClientHeight() / ItemHeight());
    UpdateScrollBar();
    TCustomControl::Resize();
}

void TCustomListBox::RowsChanged() {
    UpdateScrollBar();
    Invalidate();
}

void TCustomListBox::UpdateScrollBar() {
    if (!HandleAllocated() || updatingBar_) return;
    updatingBar_ = true;
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    info.nMin = 0;
    // The range includes its last value: 20 rows give 0 to 19, and with a page of 6 the thumb
    // stops at 19 - 6 + 1 = 14. An empty list gives 0, not -1.
    info.nMax = std::max(items_.Count() - 1, 0);
    info.nPage = static_cast<platform::UINT>(items_.VisibleRows());
    info.nPos = items_.TopIndex();
    platform::SetScrollInfo(Handle(), platform::SB_VERT, &info, true);
    updatingBar_ = false;
}

void TCustomListBox::ScrollMessage(platform::WORD code) {
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    // The end of a scroll moves nothing. The drag position comes from the bar's own info, as the
    // message carries just 16 bits of it.
    if (code == platform::SB_ENDSCROLL || !platform::GetScrollInfo(Handle(), platform::SB_VERT, &info)) return;
    items_.SetTopIndex(platform::ScrollPosAfter(info, code, 1, items_.VisibleRows(), info.nTrackPos));
}

bool TCustomListBox::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
    if (TCustomControl::DoMouseWheel(shift, delta, mousePos)) return true;
    const int lines = WheelScrollLines(delta);
    // A turn too small for a line is reported as not handled. Otherwise a positive count moves
    // toward the first row: top row 10 less 3 lines gives 7.
    if (lines == 0) return false;
    items_.SetTopIndex(items_.TopIndex() - lines);
    return true;
}

// Reached from the key and mouse handlers alone, which is why a pick set by code or by a list
// message raises no click.
void TCustomListBox::UserPicked() {
    Invalidate();
    Click();
}

void TCustomListBox::Dispatch(TMessage& m) {
    if (AnswerListMessage(m)) return;
    // A bar of its own sends no window handle; a bar control's message is its parent's.
    if (m.Msg == platform::WM_VSCROLL && m.LParam == 0) {
        ScrollMessage(platform::LOWORD(m.WParam));
        return;
    }
    switch (m.Msg) {
        // Without this answer a dialog would keep the arrow keys for moving between its controls.
        case platform::WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
        case platform::WM_SETFOCUS:
        // The focus mark is painted just while the list has the focus; the base still gets the
        // message afterwards.
        case platform::WM_KILLFOCUS: Invalidate(); break;
        default: break;
    }
    TCustomControl::Dispatch(m);
}

bool TCustomListBox::DoKeyDown(platform::WORD& key, TShiftState shift) {
    if (TCustomControl::DoKeyDown(key, shift)) return true;
    TListMove move;
    switch (key) {
        case platform::VK_UP: move = TListMove::Up; break;
        case platform::VK_DOWN: move = TListMove::Down; break;
        case platform::VK_PRIOR: move = TListMove::PageUp; break;
        case platform::VK_NEXT: move = TListMove::PageDown; break;
        case platform::VK_HOME: move = TListMove::Home; break;
        case platform::VK_END: move = TListMove::End; break;
        default: return false;
    }
    // A key that cannot move the pick, such as Up on the first row, raises no click but still
    // counts as handled.
    if (items_.Move(move)) UserPicked();
    return true;
}

bool TCustomListBox::DoKeyPress(char32_t& key) {
    if (TCustomControl::DoKeyPress(key)) return true;
    // With several rows selectable, a space toggles the current row; otherwise it goes on to
    // type-ahead like any other character.
    if (key == U' ' && items_.MultiSelect() && items_.ItemIndex() >= 0) {
        items_.SetSelected(items_.ItemIndex(), !items_.Selected(items_.ItemIndex()));
        UserPicked();
        return true;
    }
    if (items_.TypeAhead(key, platform::GetTickCount64())) UserPicked();
    return true;
}

void TCustomListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        int row = ItemAtPos(x, y);
        if (row >= 0) {
            // Ctrl flips the one row and leaves the others alone; a plain click clears them first.
            // A press below the last row changes no selection.
            if (items_.MultiSelect() && shift.Contains(TShiftStateItem::ssCtrl)) {
                items_.SetSelected(row, !items_.Selected(row));
                items_.SetItemIndex(row);
            } else {
                if (items_.MultiSelect()) items_.ClearSelection();
                items_.SetItemIndex(row);
                items_.SetSelected(row, true);
            }
            UserPicked();
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomListBox::Paint() {
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(r);
    int h = ItemHeight();
    // The keys act on the picked row, or on the first while none is picked: it carries the focus mark.
    const int current = items_.ItemIndex() >= 0 ? items_.ItemIndex() : 0;
    TSelectionColors marked;
    // The colours are written into `marked` through the pointer sent with the message, so it must
    // outlive the call.
    Perform(CM_SELECTIONCOLORS, 0, reinterpret_cast<platform::LPARAM>(&marked));
    // Runs until y passes the bottom, so a row that fits just partly is painted too.
    for (int i = items_.TopIndex(), y = r.Top; i < items_.Count() && y < r.Bottom; ++i, y += h) {
        TRect row{r.Left, y, r.Right, y + h};
        TOwnerDrawState state;
        if (items_.Selected(i)) state.Include(TOwnerDrawStateItem::odSelected);
        if (i == current && Focused()) state.Include(TOwnerDrawStateItem::odFocused);
        if (Style == TListBoxStyle::lbOwnerDrawFixed && OnDrawItem) {
            c.SetFont(Font());
            OnDrawItem(this, i, row, state);
        } else {
            bool selected = state.Contains(TOwnerDrawStateItem::odSelected);
            c.Brush()->SetStyle(TBrushStyle::bsSolid);
            c.Brush()->SetColor(selected ? marked.Back : Color());
            c.FillRect(row);
            // Set again for each row, and before the colour: the font brings its own colour, and
            // an earlier row has changed the canvas's.
            c.SetFont(Font());
            c.Font()->SetColor(selected ? marked.Text : Font()->Color());
            c.Brush()->SetStyle(TBrushStyle::bsClear);
            c.TextOut(row.Left + 2, row.Top, items_.Item(i));
        }
        // Drawn last, over owner-drawn rows as well, so OnDrawItem need not draw the focus mark
        // itself.
        if (state.Contains(TOwnerDrawStateItem::odFocused)) c.DrawFocusRect(row);
    }
}
