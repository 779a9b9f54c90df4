/*
 * Shows one set of items as a report, a list, small icons or large icons. Layout reduces the view
 * style to a cell size, a number of items per line and a fill direction, and hit tests,
 * rectangles, scrolling, keys and painting work from that. The shared state is firstLine_, counted
 * in lines, scrollX_, counted in pixels for the report, and the indices focus_ and anchor_.
 * Changes to items, columns or images arrive at ItemsChanged, which brings this state, the bars
 * and the header up to date. Paint goes through PaintItem to PaintItemDefault, with custom-draw
 * notices around the steps.
 */
#include "ui/controls/ListView.h"

#include "ui/controls/ControlFrames.h"
#include "ui/controls/ListViewHeader.h"
#include "ui/controls/WheelScroll.h"
#include "ui/core/PublishedProperties.h"

#include "platform/window/Focus.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Input.h"
#include "platform/window/OwnerDraw.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowTree.h"
#include "platform/window/WindowStyles.h"

#include <algorithm>
#include <utility>

const TClassInfo& TCustomListView::StaticClass() {
    static const TClassInfo info = TPublished<TCustomListView>("TCustomListView", TCustomControl::StaticClass()).Build();
    return info;
}

const TClassInfo& TListView::StaticClass() {
    static const TClassInfo info = TPublished<TListView>("TListView", TCustomListView::StaticClass()).Build();
    return info;
}

namespace {
// Fixed cell width of the icon view: a client width of 250 holds 250 / 75 = 3 items per line.
constexpr int IconCellWidth = 75;
// Stands in for the image's width and height while no large image list is set, so captions keep
// their place.
constexpr int IconSize = 32;
// Waits out a double click before a second click on the focused item edits it.
constexpr platform::UINT_PTR ListEditTimer = 1;
}  // namespace

TCustomListView::TCustomListView(TComponent* owner) : TCustomControl(owner), columns_(this) {
    SetBounds(Left(), Top(), 250, 150);
    SetTabStop(true);
    SetColor(clWindow);
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
    ControlStyle.Exclude(TControlStyleItem::csClickEvents);
    // Selection changes in the items come out as OnSelectItem and checks as OnChange with ctState.
    // Columns and image lists share the items' handler, since they too alter the geometry, not
    // just the look.
    items_.OnSelectItem = [this](TListItem* item, bool selected) { SelectItem(item, selected); };
    items_.OnChange = [this] { ItemsChanged(); };
    columns_.OnChange = [this](TObject*) { ItemsChanged(); };
    items_.OnCheck = [this](TListItem* item) { Change(item, TItemChange::ctState); };
    smallImages_.OnChange = largeImages_.OnChange = stateImages_.OnChange = [this](TObject*) { ItemsChanged(); };
}

void TCustomListView::SetStateImages(TCustomImageList* images) {
    // The link belongs to one list at a time, so it leaves the old one before it joins the new.
    // The widths of the state images shift the captions, hence the full update.
    if (stateImages_.Sender) stateImages_.Sender->UnRegisterChanges(&stateImages_);
    if (images) images->RegisterChanges(&stateImages_);
    ItemsChanged();
}

void TCustomListView::SetCheckboxes(bool value) {
    // The boxes take up room before the caption unless state images are set, which StateWidth puts
    // first.
    checkboxes_ = value;
    ItemsChanged();
}

void TCustomListView::SetSmallImages(TCustomImageList* images) {
    if (smallImages_.Sender) smallImages_.Sender->UnRegisterChanges(&smallImages_);
    if (images) images->RegisterChanges(&smallImages_);
    // The small images can raise the row height, and with it the header height and the page of the
    // scroll bar, so a repaint alone would not do.
    ItemsChanged();
}

void TCustomListView::SetLargeImages(TCustomImageList* images) {
    if (largeImages_.Sender) largeImages_.Sender->UnRegisterChanges(&largeImages_);
    if (images) images->RegisterChanges(&largeImages_);
    ItemsChanged();
}

// The icon view draws from the large images, the three other views from the small ones.
TCustomImageList* TCustomListView::CurrentImages() const {
    return viewStyle_ == TViewStyle::vsIcon ? LargeImages() : SmallImages();
}

int TCustomListView::IconHeight() const { return LargeImages() ? LargeImages()->Height() : IconSize; }

void TCustomListView::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // The rows never paint over the header: it paints itself.
    params.Style |= platform::WS_CLIPCHILDREN;
    if (borderStyle_ == TBorderStyle::bsSingle) AddSingleBorder(params);
}

void TCustomListView::CreateHandle() {
    TCustomControl::CreateHandle();
    // Needs the window, as the parent is asked through it, and goes before the bars, whose page
    // depends on the row height.
    MeasureOwnerDrawnRows();
    UpdateScrollBars();
    UpdateHeader();
}

void TCustomListView::SetViewStyle(TViewStyle value) {
    if (value == viewStyle_) return;
    viewStyle_ = value;
    // A line is a row in the report, a column in the list and a row of several items in the icon
    // views, so the old position means nothing in the new view.
    firstLine_ = scrollX_ = 0;
    // Must precede ItemsChanged, which sizes the scroll bars by the row height.
    MeasureOwnerDrawnRows();
    ItemsChanged();
}

void TCustomListView::SetMultiSelect(bool value) {
    items_.SetMultiSelect(value);
    Invalidate();
}

void TCustomListView::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    // The border goes in through CreateParams, so an existing window is made again to show it.
    if (HandleAllocated()) RecreateWnd();
}

void TCustomListView::ItemsChanged() {
    int count = items_.Count();
    // The edited item has left the list: its pointer is just compared, not followed, and the typed
    // text is dropped.
    if (editing_ && items_.IndexOf(editing_) < 0) EndEdit(false);
    // With the last of five items focused, removing one takes focus_ from 4 to 3; an empty list
    // gives -1, the mark for no focus.
    if (focus_ >= count) focus_ = count - 1;
    if (anchor_ >= count) anchor_ = count - 1;
    // The bars go before the header because they clamp scrollX_, the offset the header is scrolled
    // by.
    UpdateScrollBars();
    UpdateHeader();
    Invalidate();
}

void TCustomListView::SelectItem(TListItem* item, bool selected) { FireEvent(OnSelectItem, this, item, selected); }

void TCustomListView::ColClick(TListColumn* column) { FireEvent(OnColumnClick, this, column); }

void TCustomListView::Change(TListItem* item, TItemChange change) { FireEvent(OnChange, this, item, change); }

void TCustomListView::DoBeginColumnResize(int column, int width) { FireEvent(OnBeginColumnResize, this, column, width); }

void TCustomListView::DoColumnResize(int column, int width) { FireEvent(OnColumnResize, this, column, width); }

void TCustomListView::DoEndColumnResize(int column, int width) { FireEvent(OnEndColumnResize, this, column, width); }

// Geometry

int TCustomListView::TextRowHeight() const {
    // Takes the larger of text plus 3 and small image plus 1: text of 13 gives 16, and images 16
    // high raise that to 17.
    measure_.SetFont(Font());
    int text = measure_.TextHeight("Ay") + 3;
    return SmallImages() ? std::max(text, SmallImages()->Height() + 1) : text;
}

int TCustomListView::RowHeight() const {
    // A measured height of 0 means that none was taken, and the text height is used. The header
    // keeps to TextRowHeight, so tall owner-drawn rows do not stretch it.
    const bool measured = OwnerDraw && viewStyle_ == TViewStyle::vsReport && measuredRowHeight_ > 0;
    return measured ? measuredRowHeight_ : TextRowHeight();
}

// Asks the parent, through WM_MEASUREITEM, for one height that serves all rows of an owner-drawn
// report. Clearing the old value first makes RowHeight fall back to the text height whenever one
// of the early returns is taken.
void TCustomListView::MeasureOwnerDrawnRows() {
    measuredRowHeight_ = 0;
    if (!OwnerDraw || viewStyle_ != TViewStyle::vsReport || !HandleAllocated()) return;
    const platform::HWND parent = platform::GetParent(Handle());
    if (!parent) return;
    platform::MEASUREITEMSTRUCT measure;
    measure.CtlType = platform::ODT_LISTVIEW;
    measure.CtlID = static_cast<platform::UINT>(platform::GetDlgCtrlID(Handle()));
    // Sent already filled in, so a parent that leaves the message unanswered gets the text height.
    measure.itemHeight = static_cast<platform::UINT>(TextRowHeight());
    platform::SendMessage(parent, platform::WM_MEASUREITEM, measure.CtlID, reinterpret_cast<platform::LPARAM>(&measure));
    // At least 1, because the row height is used as a divisor.
    measuredRowHeight_ = std::max(1, static_cast<int>(measure.itemHeight));
}

int TCustomListView::HeaderHeight() const {
    // Zero without a header, so that ItemsArea then starts at the top of the client area.
    if (viewStyle_ != TViewStyle::vsReport || !ShowColumnHeaders) return 0;
    return TextRowHeight() + 4;
}

int TCustomListView::ReportWidth() const {
    int width = 0;
    for (int k = 0; k < columns_.Count(); ++k) width += columns_.Items(k)->Width();
    // A report without columns acts as a single column as wide as the client area, just as
    // PaintItemDefault draws it.
    return columns_.Count() ? width : ClientWidth();
}

// Uses the first column's width if it has one, else the widest caption plus 20 and the room for
// image and state: 80 with images 16 wide and no state gives 80 + 20 + 18 = 118. In that second
// case each Layout call measures all captions, so take the Cells once and reuse them.
int TCustomListView::ListColumnWidth() const {
    if (columns_.Count() > 0 && columns_.Items(0)->Width() > 0) return columns_.Items(0)->Width();
    measure_.SetFont(Font());
    int widest = 0;
    for (int i = 0; i < items_.Count(); ++i) widest = std::max(widest, measure_.TextWidth(items_.Item(i)->Caption()));
    return widest + 20 + (SmallImages() ? SmallImages()->Width() + 2 : 0) + StateWidth();
}

TRect TCustomListView::ItemsArea() const {
    TRect r = ClientRect();
    r.Top += HeaderHeight();
    return r;
}

// The fields are cell width, cell height, items per line and whether lines run as columns. The
// list fills downward: an area 120 high with rows of 16 puts 7 items in a column. The count per
// line is at least 1, even in a tiny window, as callers divide by it.
TCustomListView::Cells TCustomListView::Layout() const {
    TRect area = ItemsArea();
    int rowHeight = RowHeight();
    switch (viewStyle_) {
        case TViewStyle::vsReport: return {ReportWidth(), rowHeight, 1, false};
        case TViewStyle::vsList:
            return {ListColumnWidth(), rowHeight, std::max(1, area.Height() / rowHeight), true};
        case TViewStyle::vsSmallIcon: {
            int width = ListColumnWidth();
            return {width, rowHeight, std::max(1, area.Width() / width), false};
        }
        case TViewStyle::vsIcon: break;
    }
    // Room for the icon, 6 pixels of gaps and two text rows: 32 + 6 + 2 * 16 = 70.
    return {IconCellWidth, IconHeight() + 6 + 2 * rowHeight, std::max(1, area.Width() / IconCellWidth), false};
}

TRect TCustomListView::ItemRect(int index) const {
    if (index < 0 || index >= items_.Count()) return {};
    Cells cells = Layout();
    TRect area = ItemsArea();
    int line = index / cells.perLine, place = index % cells.perLine;
    int x, y;
    if (cells.columnWise) {
        x = area.Left + (line - firstLine_) * cells.width;
        y = area.Top + place * cells.height;
    } else {
        x = area.Left + place * cells.width - scrollX_;
        y = area.Top + (line - firstLine_) * cells.height;
    }
    return {x, y, x + cells.width, y + cells.height};
}

// The reverse of ItemRect: a point is turned into a line and a place, and these into an index.
// Both must change together.
TListItem* TCustomListView::GetItemAt(int x, int y) const {
    TRect area = ItemsArea();
    if (x < area.Left || y < area.Top || x >= area.Right || y >= area.Bottom) return nullptr;
    Cells cells = Layout();
    int line, place;
    if (cells.columnWise) {
        line = firstLine_ + (x - area.Left) / cells.width;
        place = (y - area.Top) / cells.height;
    } else {
        line = firstLine_ + (y - area.Top) / cells.height;
        place = (x - area.Left + scrollX_) / cells.width;
    }
    // The strip beyond the last full cell belongs to no item: at a width of 250 with 3 cells of
    // 75, x = 230 gives place 3, which would otherwise count as the first item of the next line.
    if (place >= cells.perLine) return nullptr;
    int index = line * cells.perLine + place;
    return index < items_.Count() ? items_.Item(index) : nullptr;
}

// The first item of the top line, which in the icon views is one of several there; null for an
// empty list.
TListItem* TCustomListView::TopItem() const {
    int index = firstLine_ * Layout().perLine;
    return index < items_.Count() ? items_.Item(index) : nullptr;
}

int TCustomListView::VisibleRowCount() const {
    Cells cells = Layout();
    TRect area = ItemsArea();
    int lines = cells.columnWise ? area.Width() / cells.width : area.Height() / cells.height;
    return std::max(1, lines) * cells.perLine;
}

TRect TCustomListView::ColumnHeaderRect(int column) const {
    // Adds up the widths before the column, which must exist. With widths 100 and 50 and scrollX_
    // at 30, column 1 spans 70 to 120.
    int x = ClientRect().Left - scrollX_;
    for (int k = 0; k < column; ++k) x += columns_.Items(k)->Width();
    return {x, 0, x + columns_.Items(column)->Width(), HeaderHeight()};
}

int TCustomListView::DividerAt(int x, int y) const {
    if (!header_) return -1;
    // The header lies scrolled with the rows: its own coordinates start at the first column.
    platform::HDHITTESTINFO info{{x + scrollX_ - ClientRect().Left, y}};
    int item = static_cast<int>(
        platform::SendMessage(header_, platform::HDM_HITTEST, 0, reinterpret_cast<platform::LPARAM>(&info)));
    // The hit test also names an item when the point is on its text; the flags tell a divider from
    // that.
    return info.flags & (platform::HHT_ONDIVIDER | platform::HHT_ONDIVOPEN) ? item : -1;
}

int TCustomListView::PressedColumn() const { return header_ ? THeaderWindow::PressedItem(header_) : -1; }

// The room for the state mark with a gap of 2: state images come before check boxes, and the icon
// view has neither.
int TCustomListView::StateWidth() const {
    if (viewStyle_ == TViewStyle::vsIcon) return 0;
    if (StateImages()) return StateImages()->Width() + 2;
    return checkboxes_ ? CheckBoxSize + 2 : 0;
}

TRect TCustomListView::StateRect(int index) const {
    int width = StateWidth();
    // The empty rectangle matters to MouseDown: no x lies inside it, so without a box a click goes
    // on to select.
    if (width == 0 || index < 0 || index >= items_.Count()) return {};
    TRect r = ItemRect(index);
    return {r.Left + 2, r.Top, r.Left + 2 + width, r.Bottom};
}

TRect TCustomListView::IconRect(int index) const {
    TRect r = ItemRect(index);
    if (viewStyle_ == TViewStyle::vsIcon) {
        int width = LargeImages() ? LargeImages()->Width() : IconSize;
        // Centred in the cell: an icon of 32 in a cell of 75 starts 21 pixels in.
        int left = r.Left + (r.Width() - width) / 2;
        return {left, r.Top + 2, left + width, r.Top + 2 + IconHeight()};
    }
    // The same offsets that PaintState and PaintSmallImage return while painting; they must stay
    // equal, or clicks and the editor miss what is drawn.
    int left = r.Left + (StateWidth() ? StateWidth() + 2 : 0);
    return {left, r.Top, left + (SmallImages() ? SmallImages()->Width() + 2 : 0), r.Bottom};
}

TRect TCustomListView::CaptionRect(int index) const {
    TRect r = ItemRect(index);
    if (viewStyle_ == TViewStyle::vsIcon) {
        int top = r.Top + IconHeight() + 4;
        return {r.Left, top, r.Right, top + RowHeight()};
    }
    int left = r.Left + (StateWidth() ? StateWidth() + 2 : 0) + (SmallImages() ? SmallImages()->Width() + 2 : 0);
    int right = viewStyle_ == TViewStyle::vsReport && columns_.Count() ? r.Left + columns_.Items(0)->Width() : r.Right;
    // Keeps at least 40 pixels for the editor: in a first column 30 wide without images, the
    // rectangle still runs from 0 to 40.
    return {left, r.Top, std::max(left + 40, right), r.Bottom};
}

void TCustomListView::EditCaption(TListItem* item) {
    if (!item || ReadOnly || !HandleAllocated() || items_.IndexOf(item) < 0) return;
    // An edit already running is finished and kept first. The index is read after that, since the
    // handlers it runs may reorder the items.
    EndEdit(true);
    int index = item->Index();
    SetSelected(item);
    // Before CaptionRect, because scrolling moves the caption the editor is laid over.
    MakeVisible(index);
    // One editor is made on first use and serves later edits too; its OnDone leads back to
    // EndEdit.
    if (!editor_) {
        editor_ = new TLabelEditor(this);
        editor_->SetParent(this);
        editor_->OnDone = [this](bool keep) { EndEdit(keep); };
    }
    editing_ = item;
    TRect r = CaptionRect(index);
    r.Top -= 1;
    r.Bottom += 2;
    editor_->Start(r, item->Caption());
}

void TCustomListView::EndEdit(bool keep) {
    // Cleared before anything else: hiding the editor or moving the focus may report the end of
    // the edit again, and that second call then returns at once.
    TListItem* item = std::exchange(editing_, nullptr);
    if (!item) return;
    std::string text = editor_->Text();
    if (editor_->Visible()) editor_->SetVisible(false);
    if (editor_->Focused()) SetFocus();
    // The item is looked up by its pointer before use, as it may have left the list during the
    // edit.
    if (keep && items_.IndexOf(item) >= 0) {
        // OnEdited runs while the item still has its old caption, and Change after the new one is
        // set.
        FireEvent(OnEdited, this, item, text);
        item->SetCaption(text);
        Change(item, TItemChange::ctText);
    }
    Invalidate();
}

void TCustomListView::DblClick() {
    // The first click of the pair may have started the edit timer; stopping it keeps a double
    // click from opening the editor.
    if (HandleAllocated()) platform::KillTimer(Handle(), ListEditTimer);
    TCustomControl::DblClick();
}

// Scrolling

void TCustomListView::UpdateScrollBars() {
    // Showing or hiding a bar resizes the client area, which calls Resize and so comes back here;
    // the flag stops that loop.
    if (!HandleAllocated() || updatingBars_) return;
    updatingBars_ = true;
    // Showing one bar narrows the area, which may call for the other: twice settles it.
    for (int pass = 0; pass < 2; ++pass) {
        Cells cells = Layout();
        TRect area = ItemsArea();
        // Rounded up so that a part-filled line counts: 10 items at 3 per line give (10 + 2) / 3 =
        // 4.
        int lines = (items_.Count() + cells.perLine - 1) / cells.perLine;
        int page = std::max(1, cells.columnWise ? area.Width() / cells.width : area.Height() / cells.height);
        // Callers may move firstLine_ past either end and rely on this clamp: 4 lines with a page
        // of 2 allow 0 to 2.
        firstLine_ = std::clamp(firstLine_, 0, std::max(0, lines - page));
        platform::SCROLLINFO lineBar;
        lineBar.fMask = platform::SIF_ALL;
        lineBar.nMax = lines - 1;
        lineBar.nPage = static_cast<platform::UINT>(page);
        lineBar.nPos = firstLine_;
        platform::SCROLLINFO pixelBar;
        pixelBar.fMask = platform::SIF_ALL;
        // Sideways scrolling by pixels exists in the report alone; the other views pass this bar
        // on with its initial range.
        if (viewStyle_ == TViewStyle::vsReport) {
            scrollX_ = std::clamp(scrollX_, 0, std::max(0, ReportWidth() - area.Width()));
            pixelBar.nMax = ReportWidth() - 1;
            pixelBar.nPage = static_cast<platform::UINT>(std::max(area.Width(), 0));
            pixelBar.nPos = scrollX_;
        }
        platform::HWND window = Handle();
        // In the list the lines are columns, so the bar that counts lines is the horizontal one
        // and the two swap places.
        platform::SetScrollInfo(window, cells.columnWise ? platform::SB_HORZ : platform::SB_VERT, &lineBar, true);
        platform::SetScrollInfo(window, cells.columnWise ? platform::SB_VERT : platform::SB_HORZ, &pixelBar, true);
    }
    updatingBars_ = false;
}

// Takes pixels but moves lines by whole cells: dy = 40 with rows of 16 moves 2, and less than a
// cell moves nothing. The list ignores dy, and the icon views ignore dx.
void TCustomListView::Scroll(int dx, int dy) {
    Cells cells = Layout();
    if (cells.columnWise) {
        firstLine_ += dx / cells.width;
    } else {
        firstLine_ += dy / cells.height;
        if (viewStyle_ == TViewStyle::vsReport) scrollX_ += dx;
    }
    UpdateScrollBars();
    UpdateHeader();
    Invalidate();
}

void TCustomListView::MakeVisible(int index) {
    if (index < 0 || index >= items_.Count()) return;
    Cells cells = Layout();
    TRect area = ItemsArea();
    int line = index / cells.perLine;
    int page = std::max(1, cells.columnWise ? area.Width() / cells.width : area.Height() / cells.height);
    if (line < firstLine_) firstLine_ = line;
    if (line >= firstLine_ + page) firstLine_ = line - page + 1;
    UpdateScrollBars();
    Invalidate();
}

void TCustomListView::ScrollMessage(bool vertical, platform::WORD code) {
    int bar = vertical ? platform::SB_VERT : platform::SB_HORZ;
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    if (!platform::GetScrollInfo(Handle(), bar, &info)) return;
    Cells cells = Layout();
    bool pixels = viewStyle_ == TViewStyle::vsReport && !vertical;
    // One arrow step is a row's height in pixels when the report scrolls sideways, and one line
    // otherwise.
    int line = pixels ? cells.height : 1;
    int page = std::max(1, static_cast<int>(info.nPage));
    int pos = platform::ScrollPosAfter(info, code, line, page, info.nTrackPos);
    if (pixels)
        scrollX_ = pos;
    else
        firstLine_ = pos;
    // The range has not changed, so moving the thumb is enough.
    platform::SetScrollPos(Handle(), bar, pos, true);
    if (pixels) UpdateHeader();
    Invalidate();
}

bool TCustomListView::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
    if (TCustomControl::DoMouseWheel(shift, delta, mousePos)) return true;
    // List columns go by one a notch; rows by the lines the system sets for a notch.
    int lines = Layout().columnWise ? delta / platform::WHEEL_DELTA : WheelScrollLines(delta);
    // Less than a full step is left unhandled. Otherwise the new position may run past the ends
    // until UpdateScrollBars clamps it.
    if (lines == 0) return false;
    firstLine_ -= lines;
    UpdateScrollBars();
    Invalidate();
    return true;
}

void TCustomListView::Resize() {
    UpdateScrollBars();
    UpdateHeader();
    TCustomControl::Resize();
}

// Selection

int TCustomListView::ItemIndex() const {
    TListItem* item = items_.Selected();
    return item ? item->Index() : -1;
}

TListItem* TCustomListView::ItemFocused() const {
    return focus_ >= 0 && focus_ < items_.Count() ? items_.Item(focus_) : nullptr;
}

// Moves the focus mark without selecting the item or scrolling to it; null takes the mark away.
void TCustomListView::SetItemFocused(TListItem* item) {
    focus_ = item ? item->Index() : -1;
    Invalidate();
}

void TCustomListView::SetSelected(TListItem* item) {
    // Each step goes on from the item just passed, even if it has been deselected by then. A null
    // item clears the selection but leaves focus_ and anchor_ as they are.
    for (TListItem* other = items_.NextSelected(nullptr); other; other = items_.NextSelected(other))
        if (other != item) other->SetSelected(false);
    if (item) {
        item->SetSelected(true);
        // The anchor moves too, so a later Shift move selects from this item.
        focus_ = anchor_ = item->Index();
    }
    Invalidate();
}

void TCustomListView::SelectAll() {
    if (!MultiSelect()) return;
    for (int i = 0; i < items_.Count(); ++i) items_.Item(i)->SetSelected(true);
}

void TCustomListView::SelectRange(int from, int to) {
    if (from > to) std::swap(from, to);
    for (int i = 0; i < items_.Count(); ++i) {
        bool inside = i >= from && i <= to;
        // Items already in the wanted state are skipped and send no notice. Both ends belong to
        // the range, and those outside it are deselected.
        if (items_.Item(i)->Selected() != inside) items_.Item(i)->SetSelected(inside);
    }
}

// Moves the focus and lets the modifiers decide the selection, Shift before Ctrl. Shift selects
// from the anchor, which stays put: from anchor 3 to 5 selects 3 to 5, and going back to 4 leaves
// 3 to 4. Ctrl moves the focus alone, unless `toggle` is set, as it is for the mouse, and then
// flips the item. With neither, the item becomes the sole selection.
void TCustomListView::MoveFocus(int index, TShiftState shift, bool toggle) {
    if (items_.Count() == 0) return;
    index = std::clamp(index, 0, items_.Count() - 1);
    focus_ = index;
    bool multi = MultiSelect();
    if (multi && shift.Contains(TShiftStateItem::ssShift)) {
        if (anchor_ < 0) anchor_ = index;
        SelectRange(anchor_, index);
    } else if (multi && shift.Contains(TShiftStateItem::ssCtrl)) {
        if (toggle) {
            items_.Item(index)->SetSelected(!items_.Item(index)->Selected());
            anchor_ = index;
        }
    } else {
        SetSelected(items_.Item(index));
    }
    MakeVisible(index);
    Invalidate();
}

void TCustomListView::Dispatch(TMessage& m) {
    if (ListMessage(m)) return;
    switch (m.Msg) {
        case platform::WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
        case platform::WM_SETFOCUS:
        case platform::WM_KILLFOCUS: Invalidate(); break;
        case platform::WM_TIMER:
            if (m.WParam == ListEditTimer) {
                // Stopped first, or it would fire again while the editor is open.
                platform::KillTimer(Handle(), ListEditTimer);
                EditCaption(ItemFocused());
                return;
            }
            break;
        case platform::WM_NOTIFY:
            if (HeaderNotice(m)) return;
            break;
        case CN_NOTIFY:
            // The message is read as the plain notice header until its code shows that it is a
            // custom-draw notice; the answer goes back in Result.
            if (auto* notice = reinterpret_cast<platform::NMHDR*>(m.LParam);
                notice && notice->code == platform::NM_CUSTOMDRAW) {
                m.Result = CustomDrawNotice(*reinterpret_cast<const platform::NMLVCUSTOMDRAW*>(m.LParam));
                return;
            }
            break;
        case platform::WM_VSCROLL:
        case platform::WM_HSCROLL:
            // A handle in LParam means that the message comes from a scroll bar control, not from
            // the list's own bars.
            if (m.LParam == 0) {
                ScrollMessage(m.Msg == platform::WM_VSCROLL, platform::LOWORD(m.WParam));
                return;
            }
            break;
        default: break;
    }
    TCustomControl::Dispatch(m);
}

bool TCustomListView::DoKeyDown(platform::WORD& key, TShiftState shift) {
    if (TCustomControl::DoKeyDown(key, shift)) return true;
    int count = items_.Count();
    Cells cells = Layout();
    int current = focus_ < 0 ? 0 : focus_;
    int page = VisibleRowCount();
    bool ctrl = shift.Contains(TShiftStateItem::ssCtrl);
    int target;
    switch (key) {
        // One step down the column in the list, a whole line elsewhere: with 3 icons per line, Up
        // goes from 4 to 1.
        case platform::VK_UP: target = current - (cells.columnWise ? 1 : cells.perLine); break;
        case platform::VK_DOWN: target = current + (cells.columnWise ? 1 : cells.perLine); break;
        case platform::VK_LEFT:
            if (viewStyle_ == TViewStyle::vsReport) {
                // The report has nothing beside a row to move to, so Left and Right scroll it by a
                // row's height in pixels.
                Scroll(-cells.height, 0);
                return true;
            }
            target = current - (cells.columnWise ? cells.perLine : 1);
            break;
        case platform::VK_RIGHT:
            if (viewStyle_ == TViewStyle::vsReport) {
                Scroll(cells.height, 0);
                return true;
            }
            target = current + (cells.columnWise ? cells.perLine : 1);
            break;
        case platform::VK_PRIOR: target = current - page; break;
        case platform::VK_NEXT: target = current + page; break;
        case platform::VK_HOME: target = 0; break;
        case platform::VK_END: target = count - 1; break;
        case platform::VK_SPACE:
            // With its own check boxes the list ticks the focused item and leaves the selection
            // alone; with state images, or without boxes, Space selects.
            if (checkboxes_ && !StateImages() && focus_ >= 0 && focus_ < count) {
                items_.Item(focus_)->SetChecked(!items_.Item(focus_)->Checked());
                return true;
            }
            if (focus_ >= 0 && focus_ < count) {
                if (ctrl && MultiSelect())
                    items_.Item(focus_)->SetSelected(!items_.Item(focus_)->Selected());
                else if (!items_.Item(focus_)->Selected())
                    items_.Item(focus_)->SetSelected(true);
            }
            return true;
        case platform::VK_F2: EditCaption(ItemFocused()); return true;
        case 'A':
            if (!ctrl) return false;
            SelectAll();
            return true;
        default: return false;
    }
    // Before the clamp, whose upper bound would be -1 for an empty list.
    if (count == 0) return true;
    // Off the ends the focus stays on the last item it can reach.
    if (target < 0 || target >= count) target = std::clamp(target, 0, count - 1);
    // While nothing is focused, the first arrow lands on item 0; counting from 0 would have made
    // Down skip it.
    if (focus_ < 0 && (key == platform::VK_UP || key == platform::VK_DOWN)) target = 0;
    MoveFocus(target, shift, false);
    return true;
}

void TCustomListView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        if (TListItem* item = GetItemAt(x, y)) {
            TRect box = StateRect(item->Index());
            // A press on the box changes the check and neither focus nor selection.
            if (checkboxes_ && !StateImages() && x >= box.Left && x < box.Right)
                item->SetChecked(!item->Checked());
            else {
                TRect caption = CaptionRect(item->Index());
                // Worked out before MoveFocus, which focuses and selects the item; afterwards a
                // first click would look like a second one and start an edit.
                bool again = item == ItemFocused() && item->Selected() && !ReadOnly &&
                             !shift.Contains(TShiftStateItem::ssDouble) && !shift.Contains(TShiftStateItem::ssCtrl) &&
                             !shift.Contains(TShiftStateItem::ssShift) && x >= caption.Left && x < caption.Right;
                MoveFocus(item->Index(), shift, true);
                if (again) platform::SetTimer(Handle(), ListEditTimer, platform::GetDoubleClickTime(), nullptr);
            }
        } else if (!shift.Contains(TShiftStateItem::ssCtrl) && !shift.Contains(TShiftStateItem::ssShift)) {
            // A plain press on empty space deselects; with Ctrl or Shift held the selection is
            // kept.
            items_.ClearSelection();
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}


// Painting

void TCustomListView::Paint() {
    TCanvas& c = *Canvas();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    // A handler that has painted the background itself answers CDRF_SKIPDEFAULT, and the fill is
    // left out.
    if (!(SendCustomDraw(platform::CDDS_PREERASE, c, ClientRect(), -1, {}) & platform::CDRF_SKIPDEFAULT))
        c.FillRect(ClientRect());
    // Set again, as the handler just called had the same canvas and may have changed its brush.
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    // This answer steers the rest: whether items are painted at all, whether each sends its own
    // notice, and whether a last one follows.
    const platform::LRESULT whole = SendCustomDraw(platform::CDDS_PREPAINT, c, ClientRect(), -1, {});
    if (!(whole & platform::CDRF_SKIPDEFAULT)) {
        Cells cells = Layout();
        int first = firstLine_ * cells.perLine;
        // VisibleRowCount leaves out a line that fits just partly, so two more lines are added: 2
        // whole lines of 3 give up to 6 + 6 = 12 items.
        int last = std::min(items_.Count(), first + VisibleRowCount() + 2 * cells.perLine);
        for (int i = first; i < last; ++i) PaintItem(c, i, whole & platform::CDRF_NOTIFYITEMDRAW);
    }
    if (whole & platform::CDRF_NOTIFYPOSTPAINT) SendCustomDraw(platform::CDDS_POSTPAINT, c, ClientRect(), -1, {});
}

int TCustomListView::PaintState(TCanvas& c, int index, const TRect& row) {
    int width = StateWidth();
    if (width == 0) return 0;
    const TListItem& item = *items_.Item(index);
    if (TCustomImageList* states = StateImages()) {
        // An index outside the image list draws nothing, yet the same width is returned, so
        // captions stay in line.
        if (item.StateIndex >= 0 && item.StateIndex < states->Count())
            states->Draw(&c, row.Left + 2, row.Top + (row.Height() - states->Height()) / 2, item.StateIndex, Enabled());
    } else {
        TRect box = Bounds(row.Left + 3 + (width - CheckBoxSize) / 2, row.Top + (row.Height() - CheckBoxSize) / 2,
                           CheckBoxSize, CheckBoxSize);
        DrawCheckBoxMark(c, box, item.Checked() ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked, Enabled(),
                         false);
    }
    return width + 2;
}

// Returns how far the text moves right. An item without an image still takes up that room, so that
// its caption lines up with the others.
int TCustomListView::PaintSmallImage(TCanvas& c, const TListItem& item, const TRect& row) {
    TCustomImageList* small = SmallImages();
    if (!small) return 0;
    if (item.ImageIndex >= 0)
        small->Draw(&c, row.Left + 2, row.Top + (row.Height() - small->Height()) / 2, item.ImageIndex, Enabled());
    return small->Width() + 2;
}

TCustomDrawState TCustomListView::ItemDrawState(int index) const {
    const TListItem* item = items_.Item(index);
    TCustomDrawState drawState;
    if (item->Selected()) drawState.Include(TCustomDrawStateItem::cdsSelected);
    if (index == focus_ && Focused()) drawState.Include(TCustomDrawStateItem::cdsFocused);
    if (!Enabled()) drawState.Include(TCustomDrawStateItem::cdsDisabled);
    // Reported just while check boxes are on, whatever the item itself holds.
    if (checkboxes_ && item->Checked()) drawState.Include(TCustomDrawStateItem::cdsChecked);
    return drawState;
}

void TCustomListView::PaintItem(TCanvas& c, int index, bool notify) {
    TCustomDrawState drawState = ItemDrawState(index);
    // Font and brush are set afresh for each item, so that what a handler did to the canvas for
    // one does not reach the next.
    c.SetFont(Font());
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    const TRect r = ItemRect(index);
    platform::LRESULT answer =
        notify ? SendCustomDraw(platform::CDDS_ITEMPREPAINT, c, r, index, drawState) : platform::CDRF_DODEFAULT;
    if (!(answer & platform::CDRF_SKIPDEFAULT)) PaintItemDefault(c, index, drawState);
    if (answer & platform::CDRF_NOTIFYPOSTPAINT) SendCustomDraw(platform::CDDS_ITEMPOSTPAINT, c, r, index, drawState);
}

void TCustomListView::PaintItemDefault(TCanvas& c, int index, TCustomDrawState drawState) {
    TListItem* item = items_.Item(index);
    TRect r = ItemRect(index);
    bool focused = Focused();
    // Without the focus, HideSelection drops the highlight; the item stays selected all the same.
    bool shown = item->Selected() && (focused || !HideSelection);
    // The handler gets the whole row and this returns before the focus rectangle, so drawing that
    // is the handler's part. It also gets the real selection, whatever HideSelection says.
    if (viewStyle_ == TViewStyle::vsReport && OwnerDraw && OnDrawItem) {
        TOwnerDrawState state;
        if (item->Selected()) state.Include(TOwnerDrawStateItem::odSelected);
        if (index == focus_ && focused) state.Include(TOwnerDrawStateItem::odFocused);
        OnDrawItem(this, item, r, state);
        return;
    }
    TColor highlight = focused ? clHighlight : clBtnFace;
    TColor highlightText = focused ? clHighlightText : Font()->Color();
    int textHeight = c.TextHeight("Ay");
    int textTop = r.Top + (r.Height() - textHeight) / 2;
    // A box that hugs the text with 4 pixels to spare but stops at `right`, so long text does not
    // spill over.
    auto label = [&](int left, int right, const std::string& text) {
        return TRect{left, r.Top, std::min(right, left + c.TextWidth(text) + 4), r.Bottom};
    };
    TRect focusRect;
    if (viewStyle_ == TViewStyle::vsReport) {
        int columns = std::max(columns_.Count(), 1);
        int x = r.Left;
        TRect firstLabel;
        for (int k = 0; k < columns; ++k) {
            int width = columns_.Count() ? columns_.Items(k)->Width() : r.Width();
            TRect cell{x, r.Top, x + width, r.Bottom};
            x += width;
            std::string text = item->ColumnText(k);
            if (k == 0) {
                // Each call returns the width it used, so the image starts after the state mark
                // and the text after both.
                cell.Left += PaintState(c, index, cell);
                cell.Left += PaintSmallImage(c, *item, cell);
                // With RowSelect the highlight runs from the first text to the end of the row. It
                // is filled during the first column, before any text is drawn, so later cells are
                // painted on top of it.
                firstLabel = RowSelect ? TRect{cell.Left, r.Top, r.Right, r.Bottom} : label(cell.Left + 2, cell.Right, text);
                if (shown) {
                    c.Brush()->SetColor(highlight);
                    c.FillRect(firstLabel);
                }
            }
            bool inHighlight = shown && (k == 0 || RowSelect);
            c.Font()->SetColor(inHighlight ? highlightText : Font()->Color());
            c.Brush()->SetStyle(TBrushStyle::bsClear);
            // With 4 pixels off each side, a cell from 100 to 200 leaves 104 to 196; text 30 wide
            // starts at 166 when right-aligned and at 135 when centred.
            TRect inside{cell.Left + 4, cell.Top, cell.Right - 4, cell.Bottom};
            int textWidth = c.TextWidth(text);
            TAlignment align = columns_.Count() ? columns_.Items(k)->Alignment() : TAlignment::taLeftJustify;
            int tx = inside.Left;
            if (align == TAlignment::taRightJustify) tx = inside.Right - textWidth;
            if (align == TAlignment::taCenter) tx = (inside.Left + inside.Right - textWidth) / 2;
            c.TextRect(inside, tx, textTop, text);
            c.Brush()->SetStyle(TBrushStyle::bsSolid);
            if (GridLines) {
                c.Pen()->SetColor(clBtnFace);
                c.MoveTo(cell.Right - 1, r.Top);
                c.LineTo(cell.Right - 1, r.Bottom);
            }
        }
        if (GridLines) {
            // The pen still has its colour from the column loop, which runs at least once.
            c.MoveTo(r.Left, r.Bottom - 1);
            c.LineTo(r.Right, r.Bottom - 1);
        }
        focusRect = firstLabel;
    } else {
        const std::string& text = item->Caption();
        TRect textRect;
        if (viewStyle_ == TViewStyle::vsIcon) {
            TCustomImageList* large = LargeImages();
            if (large && item->ImageIndex >= 0)
                large->Draw(&c, r.Left + (r.Width() - large->Width()) / 2, r.Top + 2, item->ImageIndex, Enabled());
            // Kept inside the cell: text of 100 in a cell of 75 gives min(104, 73) = 73, starting
            // 1 pixel in.
            int width = std::min(c.TextWidth(text) + 4, r.Width() - 2);
            int left = r.Left + (r.Width() - width) / 2;
            int top = r.Top + IconHeight() + 4;
            textRect = {left, top, left + width, top + textHeight + 2};
        } else {
            TRect row = r;
            row.Left += PaintState(c, index, r);
            // Adds the state mark's share to the image's, so the label starts after both.
            int shift = row.Left - r.Left + PaintSmallImage(c, *item, row);
            textRect = label(r.Left + shift + 2, r.Right - 2, text);
        }
        if (shown) {
            c.Brush()->SetColor(highlight);
            c.FillRect(textRect);
        }
        c.Font()->SetColor(shown ? highlightText : Font()->Color());
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        int top = viewStyle_ == TViewStyle::vsIcon ? textRect.Top + 1 : textTop;
        c.TextRect(textRect, textRect.Left + 2, top, text);
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        focusRect = textRect;
    }
    // Last, so that the highlight does not cover it; an item that has the focus without being
    // selected gets it too.
    if (drawState.Contains(TCustomDrawStateItem::cdsFocused)) c.DrawFocusRect(focusRect);
}
