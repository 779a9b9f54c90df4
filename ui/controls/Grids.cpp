/*
 * Turns a table of cells into a scrollable window control driven by keyboard and mouse. Column
 * widths, row heights, the fixed counts and the scroll position (topRow_, leftCol_) determine
 * where a cell lies, and painting, hit testing and scrolling work from that same geometry. Changes
 * of size or count go through SizesChanged, and changes of scroll position through SetTopLeft,
 * which keeps it in range. Input that moves the current cell goes through FocusCell, which asks
 * SelectCell for permission and then scrolls the cell into view. Paint calls DrawCell for the
 * cells in view, where derived classes supply the contents.
 */
#include "ui/controls/Grids.h"

#include "ui/core/PublishedProperties.h"

#include "platform/window/Input.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowStyles.h"

#include <algorithm>

const TClassInfo& TCustomGrid::StaticClass() {
    static const TClassInfo info =
        TPublished<TCustomGrid>("TCustomGrid", TCustomControl::StaticClass())
            .Integer("ColCount", &TCustomGrid::ColCount, &TCustomGrid::SetColCount, 5)
            .Integer("RowCount", &TCustomGrid::RowCount, &TCustomGrid::SetRowCount, 5)
            .Integer("FixedCols", &TCustomGrid::FixedCols, &TCustomGrid::SetFixedCols, 1)
            .Integer("FixedRows", &TCustomGrid::FixedRows, &TCustomGrid::SetFixedRows, 1)
            .Integer("DefaultColWidth", &TCustomGrid::DefaultColWidth, &TCustomGrid::SetDefaultColWidth, 64)
            .Integer("DefaultRowHeight", &TCustomGrid::DefaultRowHeight, &TCustomGrid::SetDefaultRowHeight, 24)
            .Integer("FixedColor", &TCustomGrid::FixedColor, &TCustomGrid::SetFixedColor, clBtnFace)
            .Build();
    return info;
}

const TClassInfo& TDrawGrid::StaticClass() {
    static const TClassInfo info = TPublished<TDrawGrid>("TDrawGrid", TCustomGrid::StaticClass()).Build();
    return info;
}

const TClassInfo& TStringGrid::StaticClass() {
    static const TClassInfo info = TPublished<TStringGrid>("TStringGrid", TDrawGrid::StaticClass()).Build();
    return info;
}

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner) {
    // Gives colWidths_ an entry for each starting column, which ColWidths relies on when it
    // indexes the vector.
    SizesChanged();
    SetBounds(Left(), Top(), 320, 120);
    SetTabStop(true);
    SetColor(clWindow);
    ControlStyle.Exclude(TControlStyleItem::csSetCaption);
}

void TCustomGrid::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    if (borderStyle_ == TBorderStyle::bsSingle) AddSingleBorder(params);
}

void TCustomGrid::CreateHandle() {
    TCustomControl::CreateHandle();
    // UpdateScrollBars does nothing without a handle, so the bars for settings made before the
    // window existed are set up here.
    UpdateScrollBars();
}

// Sizes and counts

void TCustomGrid::SizesChanged() {
    // New columns get the default width, while the remaining ones keep theirs.
    colWidths_.resize(static_cast<std::size_t>(ColCount()), defaultColWidth_);
    // Only rows given a height of their own have an entry, so a long list costs nothing here.
    // Dropping the entries past the end makes rows that are added again later start at the default
    // height.
    setRowHeights_.erase(setRowHeights_.lower_bound(RowCount()), setRowHeights_.end());
    SetTopLeft(topRow_, leftCol_);
    // SetTopLeft returns early when the position stands, but the range and page of the bars may
    // have changed all the same.
    UpdateScrollBars();
    Invalidate();
}

void TCustomGrid::SetColCount(int value) {
    cells_.SetColCount(value);
    SizesChanged();
}

void TCustomGrid::SetRowCount(int value) {
    cells_.SetRowCount(value);
    SizesChanged();
}

void TCustomGrid::SetFixedCols(int value) {
    cells_.SetFixedCols(value);
    SizesChanged();
}

void TCustomGrid::SetFixedRows(int value) {
    cells_.SetFixedRows(value);
    SizesChanged();
}

void TCustomGrid::SetDefaultColWidth(int value) {
    defaultColWidth_ = std::max(value, 0);
    // Widths set one by one through SetColWidths are overwritten too.
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    SizesChanged();
}

void TCustomGrid::SetDefaultRowHeight(int value) {
    defaultRowHeight_ = std::max(value, 0);
    setRowHeights_.clear();
    SizesChanged();
}

int TCustomGrid::ColWidths(int col) const {
    return col >= 0 && col < ColCount() ? colWidths_[static_cast<std::size_t>(col)] : defaultColWidth_;
}

void TCustomGrid::SetColWidths(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(width, 0);
    SizesChanged();
}

int TCustomGrid::RowHeights(int row) const {
    if (row < 0 || row >= RowCount()) return defaultRowHeight_;
    const auto set = setRowHeights_.find(row);
    return set != setRowHeights_.end() ? set->second : defaultRowHeight_;
}

void TCustomGrid::SetRowHeights(int row, int height) {
    if (row < 0 || row >= RowCount()) return;
    setRowHeights_[row] = std::max(height, 0);
    SizesChanged();
}

void TCustomGrid::SetGridLineWidth(int value) {
    gridLineWidth_ = std::max(value, 0);
    SizesChanged();
}

void TCustomGrid::SetOptions(TGridOptions value) {
    options_ = value;
    Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle value) {
    if (value == scrollBars_) return;
    scrollBars_ = value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomGrid::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    // The border is applied in CreateParams, so an existing window has to be made again. Without a
    // window the stored value is enough, as creation will read it.
    if (HandleAllocated()) RecreateWnd();
}

void TCustomGrid::SetFixedColor(TColor value) {
    fixedColor_ = value;
    Invalidate();
}

// Geometry

int TCustomGrid::FixedWidth() const {
    int width = 0;
    for (int c = 0; c < FixedCols(); ++c) width += ColWidths(c) + gridLineWidth_;
    return width;
}

int TCustomGrid::FixedHeight() const {
    int height = 0;
    for (int r = 0; r < FixedRows(); ++r) height += RowHeights(r) + gridLineWidth_;
    return height;
}

// Fixed columns are counted from the left edge, the others from the end of the fixed part starting
// at leftCol_. With one fixed column, widths of 64, a line of 1 and leftCol_ 3, column 5 starts at
// 65 + 2 * 65 = 195. A scrolled-out column would come out at the edge of the fixed part, so
// callers skip those first.
int TCustomGrid::ColLeft(int col) const {
    int x = 0;
    if (col < FixedCols()) {
        for (int c = 0; c < col; ++c) x += ColWidths(c) + gridLineWidth_;
        return x;
    }
    x = FixedWidth();
    for (int c = leftCol_; c < col; ++c) x += ColWidths(c) + gridLineWidth_;
    return x;
}

int TCustomGrid::RowTop(int row) const {
    int y = 0;
    if (row < FixedRows()) {
        for (int r = 0; r < row; ++r) y += RowHeights(r) + gridLineWidth_;
        return y;
    }
    y = FixedHeight();
    for (int r = topRow_; r < row; ++r) y += RowHeights(r) + gridLineWidth_;
    return y;
}

// Empty for a cell that is outside the grid, scrolled out or wholly beyond the client area. A cell
// cut by the right or bottom edge still gives its full, unclipped rectangle.
TRect TCustomGrid::CellRect(int col, int row) const {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return {};
    if ((col >= FixedCols() && col < leftCol_) || (row >= FixedRows() && row < topRow_)) return {};
    int x = ColLeft(col), y = RowTop(row);
    if (x >= ClientWidth() || y >= ClientHeight()) return {};
    return {x, y, x + ColWidths(col), y + RowHeights(row)};
}

// The grid line right of or below a cell counts as part of that cell, so there are no dead pixels
// between cells. On a miss the result is false and the coordinate that was not found stays -1,
// though the other one may be set.
bool TCustomGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = row = -1;
    for (int c = 0; c < ColCount() && col < 0; ++c) {
        if (c >= FixedCols() && c < leftCol_) continue;
        int left = ColLeft(c);
        if (left >= ClientWidth()) break;
        if (x >= left && x < left + ColWidths(c) + gridLineWidth_) col = c;
    }
    for (int r = 0; r < RowCount() && row < 0; ++r) {
        if (r >= FixedRows() && r < topRow_) continue;
        int top = RowTop(r);
        if (top >= ClientHeight()) break;
        if (y >= top && y < top + RowHeights(r) + gridLineWidth_) row = r;
    }
    return col >= 0 && row >= 0;
}

namespace {

// How many of the sizes from `first` on fit whole into `room`.
template <class Size>
int FitFrom(int first, int count, int room, int line, Size size) {
    int n = 0;
    for (int i = first; i < count; ++i) {
        room -= size(i) + line;
        // The line after the last size may fall outside. With sizes of 24, a line of 1 and a room
        // of 74, the room goes 49, 24, -1, and the third still counts because -1 + 1 is not below
        // 0.
        if (room + line < 0) break;
        ++n;
    }
    return n;
}

// The smallest start from which everything up to `last` fits (never below `lowest`).
template <class Size>
int StartShowing(int last, int lowest, int room, int line, Size size) {
    int start = last;
    room -= size(last) + line;
    // Walks back from `last` while one more size fits, again letting the final line fall outside.
    // With last 9, sizes of 24, a line of 1 and a room of 74, it stops at 7, so 7, 8 and 9 show. A
    // `last` too big for the room is still returned as the start.
    while (start > lowest && room - size(start - 1) - line + line >= 0) {
        room -= size(start - 1) + line;
        --start;
    }
    return start;
}

}  // namespace

// Counts whole scrollable rows only, so it is 0 when the top row is taller than the room. Callers
// that use it as a page size raise it to at least 1.
int TCustomGrid::VisibleRowCount() const {
    return FitFrom(topRow_, RowCount(), ClientHeight() - FixedHeight(), gridLineWidth_,
                   [this](int r) { return RowHeights(r); });
}

int TCustomGrid::VisibleColCount() const {
    return FitFrom(leftCol_, ColCount(), ClientWidth() - FixedWidth(), gridLineWidth_,
                   [this](int c) { return ColWidths(c); });
}

// Scrolling

void TCustomGrid::SetTopLeft(int top, int left) {
    int maxTop = StartShowing(RowCount() - 1, FixedRows(), ClientHeight() - FixedHeight(), gridLineWidth_,
                              [this](int r) { return RowHeights(r); });
    int maxLeft = StartShowing(ColCount() - 1, FixedCols(), ClientWidth() - FixedWidth(), gridLineWidth_,
                               [this](int c) { return ColWidths(c); });
    // The upper limit is the position at which the last row just shows whole, so scrolling leaves
    // no needless gap below it. With 100 rows, one of them fixed, and room for 3 whole rows,
    // asking for row 99 gives 97.
    top = std::clamp(top, FixedRows(), std::max(FixedRows(), maxTop));
    left = std::clamp(left, FixedCols(), std::max(FixedCols(), maxLeft));
    // An unchanged position causes no repaint and no OnTopLeftChanged event.
    if (top == topRow_ && left == leftCol_) return;
    topRow_ = top;
    leftCol_ = left;
    UpdateScrollBars();
    Invalidate();
    TopLeftChanged();
}

void TCustomGrid::SetTopRow(int value) { SetTopLeft(value, leftCol_); }
void TCustomGrid::SetLeftCol(int value) { SetTopLeft(topRow_, value); }

void TCustomGrid::TopLeftChanged() { FireEvent(OnTopLeftChanged, this); }

// Scrolls no further than needed: a cell before the view becomes the first one, a cell after it
// becomes the last whole one. With top 1 and 3 rows visible, going to row 4 makes the top 2. A
// fixed row or column leaves its direction alone, as it is in view at any scroll position.
void TCustomGrid::MakeVisible(int col, int row) {
    int top = topRow_, left = leftCol_;
    if (row >= FixedRows()) {
        if (row < top)
            top = row;
        else if (row >= top + std::max(VisibleRowCount(), 1))
            top = StartShowing(row, FixedRows(), ClientHeight() - FixedHeight(), gridLineWidth_,
                               [this](int r) { return RowHeights(r); });
    }
    if (col >= FixedCols()) {
        if (col < left)
            left = col;
        else if (col >= left + std::max(VisibleColCount(), 1))
            left = StartShowing(col, FixedCols(), ClientWidth() - FixedWidth(), gridLineWidth_,
                                [this](int c) { return ColWidths(c); });
    }
    SetTopLeft(top, left);
}

void TCustomGrid::UpdateScrollBars() {
    if (!HandleAllocated() || updatingBars_) return;
    // Setting a bar can change the client area and lead back here through Resize; the flag stops
    // that nested call.
    updatingBars_ = true;
    // A bar that appears narrows the client area, which may call for the other: twice settles it.
    for (int pass = 0; pass < 2; ++pass) {
        auto bar = [&](int which, bool wanted, int first, int count, int start, int maxStart) {
            platform::SCROLLINFO info;
            info.fMask = platform::SIF_ALL;
            if (wanted) {
                info.nMin = first;
                info.nMax = count - 1;
                // A scroll bar's highest position is nMax - nPage + 1, so this page makes it equal
                // maxStart. With 100 rows and maxStart 97 the page is 3, and 99 - 3 + 1 = 97.
                info.nPage = static_cast<platform::UINT>(std::max(count - maxStart, 1));
                info.nPos = start;
            }
            platform::SetScrollInfo(Handle(), which, &info, true);
        };
        int maxTop = StartShowing(RowCount() - 1, FixedRows(), ClientHeight() - FixedHeight(), gridLineWidth_,
                                  [this](int r) { return RowHeights(r); });
        int maxLeft = StartShowing(ColCount() - 1, FixedCols(), ClientWidth() - FixedWidth(), gridLineWidth_,
                                   [this](int c) { return ColWidths(c); });
        bool vertical = scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth;
        bool horizontal = scrollBars_ == TScrollStyle::ssHorizontal || scrollBars_ == TScrollStyle::ssBoth;
        bar(platform::SB_VERT, vertical, FixedRows(), RowCount(), topRow_, std::max(maxTop, FixedRows()));
        bar(platform::SB_HORZ, horizontal, FixedCols(), ColCount(), leftCol_, std::max(maxLeft, FixedCols()));
    }
    updatingBars_ = false;
}

void TCustomGrid::ScrollMessage(bool vertical, platform::WORD code) {
    int which = vertical ? platform::SB_VERT : platform::SB_HORZ;
    platform::SCROLLINFO info;
    info.fMask = platform::SIF_ALL;
    if (!platform::GetScrollInfo(Handle(), which, &info)) return;
    // Without thumb tracking the grid moves when the thumb is let go.
    if (code == platform::SB_THUMBTRACK && !options_.Contains(TGridOption::goThumbTracking)) return;
    int page = std::max(vertical ? VisibleRowCount() : VisibleColCount(), 1);
    // The new position may lie outside the range for this grid; SetTopLeft clamps it before use.
    int pos = platform::ScrollPosAfter(info, code, 1, page, info.nTrackPos);
    if (vertical)
        SetTopLeft(pos, leftCol_);
    else
        SetTopLeft(topRow_, pos);
}

// A larger window can show more rows above the last one, so the position is clamped again: with
// 100 rows and top 97, room for a fourth row moves the top to 96. The bars are updated even if the
// position stands, because the page size depends on the client area.
void TCustomGrid::Resize() {
    SetTopLeft(topRow_, leftCol_);
    UpdateScrollBars();
    TCustomControl::Resize();
}

// Moving the current cell

bool TCustomGrid::SelectCell(int, int) { return true; }

// Callers may pass a position past either end, such as a page step beyond the last row; it is
// clamped to the scrollable cells here.
void TCustomGrid::FocusCell(int col, int row) {
    col = std::clamp(col, FixedCols(), ColCount() - 1);
    row = std::clamp(row, FixedRows(), RowCount() - 1);
    if (col < FixedCols() || row < FixedRows()) return;  // a grid of fixed cells only
    if ((col != Col() || row != Row()) && SelectCell(col, row)) {
        cells_.Select(col, row);
        Invalidate();
    }
    // Uses the actual current cell, not the one asked for. After a refusal, or when nothing
    // changed, this still brings the current cell back into view.
    MakeVisible(Col(), Row());
}

void TCustomGrid::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case platform::WM_GETDLGCODE:
            // In a dialog the arrow keys, and Tab, would otherwise move the focus between
            // controls. Tab is claimed only with goTabs, matching the test in DoKeyDown.
            m.Result = DLGC_WANTARROWS | (options_.Contains(TGridOption::goTabs) ? DLGC_WANTTAB : 0);
            return;
        case platform::WM_SETFOCUS:
        // The focus frame depends on the focus, so the cells are drawn again; the message still
        // goes on to the base class.
        case platform::WM_KILLFOCUS: Invalidate(); break;
        case platform::WM_VSCROLL:
        case platform::WM_HSCROLL:
            // A zero LParam means the window's own scroll bar. Otherwise it holds the handle of a
            // scroll bar control, and the base class deals with the message.
            if (m.LParam == 0) {
                ScrollMessage(m.Msg == platform::WM_VSCROLL, platform::LOWORD(m.WParam));
                return;
            }
            break;
        default: break;
    }
    TCustomControl::Dispatch(m);
}

// Returns true when the key is used up. The base class goes first and can take it, and keys not
// listed are left to the caller. The new position is only computed here; FocusCell clamps it and
// asks SelectCell.
bool TCustomGrid::DoKeyDown(platform::WORD& key, TShiftState shift) {
    if (TCustomControl::DoKeyDown(key, shift)) return true;
    bool ctrl = shift.Contains(TShiftStateItem::ssCtrl);
    bool rowSelect = options_.Contains(TGridOption::goRowSelect);
    int col = Col(), row = Row();
    int page = std::max(VisibleRowCount(), 1);
    switch (key) {
        case platform::VK_UP: --row; break;
        case platform::VK_DOWN: ++row; break;
        case platform::VK_LEFT:
            // With whole rows selected the column makes no visible difference, so the key scrolls
            // sideways instead.
            if (rowSelect) {
                SetLeftCol(leftCol_ - 1);
                return true;
            }
            --col;
            break;
        case platform::VK_RIGHT:
            if (rowSelect) {
                SetLeftCol(leftCol_ + 1);
                return true;
            }
            ++col;
            break;
        case platform::VK_PRIOR: row -= page; break;
        case platform::VK_NEXT: row += page; break;
        case platform::VK_HOME:
            if (ctrl) row = FixedRows();
            col = FixedCols();
            break;
        case platform::VK_END:
            if (ctrl) row = RowCount() - 1;
            col = ColCount() - 1;
            break;
        case platform::VK_TAB:
            if (!options_.Contains(TGridOption::goTabs)) return false;
            if (shift.Contains(TShiftStateItem::ssShift)) {
                // Tab runs through the cells row by row. With 5 columns of which one is fixed, Tab
                // in column 4 of row 2 goes to column 1 of row 3, and Shift+Tab goes back. In the
                // last row column 5 is clamped to 4, so the current cell stays.
                if (--col < FixedCols() && row > FixedRows()) col = ColCount() - 1, --row;
            } else if (++col >= ColCount() && row < RowCount() - 1) {
                col = FixedCols(), ++row;
            }
            break;
        default: return false;
    }
    FocusCell(col, row);
    return true;
}

bool TCustomGrid::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) {
    if (TCustomControl::DoMouseWheel(shift, delta, mousePos)) return true;
    // A notch moves the current row, as the arrow keys do.
    int notches = delta / 120;
    // Turning the wheel away from the user gives a positive delta and moves up, so 240 goes two
    // rows up. A delta smaller than 120 either way divides to 0 and moves nothing, yet counts as
    // handled.
    if (notches != 0) FocusCell(Col(), Row() - notches);
    return true;
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        int col, row;
        // A click on a fixed cell gives the grid the focus but leaves the current cell alone. The
        // base class gets the press afterwards, when the current cell has already moved.
        if (MouseToCell(x, y, col, row) && col >= FixedCols() && row >= FixedRows()) FocusCell(col, row);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

// Painting

void TCustomGrid::Paint() {
    TCanvas& c = *Canvas();
    TRect client = ClientRect();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(Color());
    c.FillRect(client);
    bool focused = Focused();
    bool rowSelect = options_.Contains(TGridOption::goRowSelect);
    for (int row = 0; row < RowCount(); ++row) {
        // Rows between the fixed ones and topRow_ are scrolled out. The loop skips them and ends
        // at the first row below the client area, so only cells in view reach DrawCell.
        if (row >= FixedRows() && row < topRow_) continue;
        int top = RowTop(row);
        if (top >= client.Bottom) break;
        for (int col = 0; col < ColCount(); ++col) {
            if (col >= FixedCols() && col < leftCol_) continue;
            int left = ColLeft(col);
            if (left >= client.Right) break;
            TRect cell{left, top, left + ColWidths(col), top + RowHeights(row)};
            bool fixed = col < FixedCols() || row < FixedRows();
            bool current = col == Col() && row == Row();
            bool inSelection = !fixed && row == Row() && (col == Col() || rowSelect);
            TGridDrawState state;
            if (fixed) state.Include(TGridDrawStateItem::gdFixed);
            if (current && focused) state.Include(TGridDrawStateItem::gdFocused);
            // The current cell shows by its focus frame unless the options ask to fill it too.
            bool filled = inSelection &&
                          (!current || rowSelect || options_.Contains(TGridOption::goDrawFocusSelected));
            // Set even when the cell is not filled, so DrawCell can tell the current cell from the
            // others without the focus.
            if (inSelection) state.Include(TGridDrawStateItem::gdSelected);
            // Starts each cell from the control's own font; otherwise the highlight colour, or a
            // change made while drawing, would carry over to the next cell.
            c.SetFont(Font());
            c.Brush()->SetStyle(TBrushStyle::bsSolid);
            c.Brush()->SetColor(fixed ? fixedColor_ : filled ? clHighlight : Color());
            if (filled) c.Font()->SetColor(clHighlightText);
            // Without DefaultDrawing the background and focus frame are left to DrawCell, but
            // brush and font are already set up for it.
            if (DefaultDrawing) c.FillRect(cell);
            DrawCell(col, row, cell, state);
            // Drawn after the contents, which would otherwise cover the frame.
            if (DefaultDrawing && current && focused && !rowSelect) c.DrawFocusRect(cell);
            // The lines right of and below the cell.
            bool vertLine = options_.Contains(fixed ? TGridOption::goFixedVertLine : TGridOption::goVertLine);
            bool horzLine = options_.Contains(fixed ? TGridOption::goFixedHorzLine : TGridOption::goHorzLine);
            if (gridLineWidth_ > 0) {
                TColor line = fixed ? clBtnShadow : clBtnFace;
                c.Brush()->SetStyle(TBrushStyle::bsSolid);
                // A line switched off is still painted, in the background colour, because the
                // geometry keeps gridLineWidth_ pixels for it between cells.
                c.Brush()->SetColor(vertLine ? line : Color());
                c.FillRect({cell.Right, cell.Top, cell.Right + gridLineWidth_, cell.Bottom + gridLineWidth_});
                c.Brush()->SetColor(horzLine ? line : Color());
                // Overlaps the vertical line in the corner, so the corner takes the colour of the
                // horizontal one.
                c.FillRect({cell.Left, cell.Bottom, cell.Right + gridLineWidth_, cell.Bottom + gridLineWidth_});
            }
        }
    }
}

// Draw grid and string grid

void TDrawGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    if (OnDrawCell) OnDrawCell(this, col, row, rect, state);
}

bool TDrawGrid::SelectCell(int col, int row) {
    // Starts as true, so without a handler a cell can be selected.
    bool can = true;
    if (OnSelectCell) OnSelectCell(this, col, row, can);
    return can;
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    cells_.SetCell(col, row, text);
    // The whole grid is redrawn, even if SetCell ignored the text because the cell is virtual or
    // outside.
    Invalidate();
}

void TCustomGrid::SetVirtualRows(int firstRow, int count, TGridCellText text) {
    cells_.SetVirtualRows(firstRow, count, std::move(text));
    // The row count has changed, so heights past the end, the scroll position and the bars have to
    // follow.
    SizesChanged();
}

void TStringGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    if (DefaultDrawing) {
        TCanvas& c = *Canvas();
        // Paint has already filled the cell, and a clear brush lets the text leave that
        // background, such as the highlight, as it is. The solid style is put back before the
        // OnDrawCell handler runs.
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        c.TextRect(rect, rect.Left + 2, rect.Top + 2, cells_.Cell(col, row));
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
    }
    // The handler runs last and draws over the default text; without DefaultDrawing it alone
    // supplies the contents.
    TDrawGrid::DrawCell(col, row, rect, state);
}
