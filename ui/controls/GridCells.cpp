/*
 * Stores the texts of a grid in one flat array, row by row, with at most one block of virtual rows
 * whose texts come from a callback and take no room in the array. Row numbers seen by callers
 * count the virtual rows; StoredAt turns them into array positions by leaving the block out.
 * Changes of size or of the fixed counts end in KeepCurrentInside, which moves the current cell
 * back among the scrollable ones.
 */
#include "ui/controls/GridCells.h"

#include <algorithm>

TGridCells::TGridCells(int colCount, int rowCount) : cols_(0), rows_(0) {
    Resize(std::max(colCount, 1), std::max(rowCount, 1));
    SetFixedCols(1);
    SetFixedRows(1);
}

void TGridCells::Resize(int cols, int rows) {
    // Taken first, because StoredRows is computed from virtualCount_, which the next step may
    // change.
    const int oldStored = StoredRows();
    // Rows cut from the end take virtual rows with them before kept ones.
    if (rows <= virtualFirst_) {
        virtualCount_ = 0;
        virtualText_ = nullptr;
    } else {
        // With 10 rows of which 3 to 7 are virtual, shrinking to 6 leaves 3 kept and 3 virtual
        // rows, while shrinking to 9 only drops the last kept row.
        virtualCount_ = std::min(virtualCount_, rows - virtualFirst_);
    }
    if (cols == cols_) {
        // Rows only: the cells stay where they are, so rows added one by one cost no copy.
        cells_.resize(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows - virtualCount_));
        rows_ = rows;
        fixedRows_ = std::min(fixedRows_, rows_ - 1);
        KeepCurrentInside();
        return;
    }
    const int stored = rows - virtualCount_;
    std::vector<std::string> next(static_cast<std::size_t>(cols) * static_cast<std::size_t>(stored));
    for (int r = 0; r < std::min(stored, oldStored); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            next[static_cast<std::size_t>(r * cols + c)] = std::move(cells_[static_cast<std::size_t>(r * cols_ + c)]);
    cells_ = std::move(next);
    cols_ = cols;
    rows_ = rows;
    fixedCols_ = std::min(fixedCols_, cols_ - 1);
    fixedRows_ = std::min(fixedRows_, rows_ - 1);
    KeepCurrentInside();
}

void TGridCells::KeepCurrentInside() {
    col_ = std::clamp(col_, std::max(fixedCols_, 0), cols_ - 1);
    row_ = std::clamp(row_, std::max(fixedRows_, 0), rows_ - 1);
}

void TGridCells::SetColCount(int count) { Resize(std::max(count, 1), rows_); }
void TGridCells::SetRowCount(int count) { Resize(cols_, std::max(count, 1)); }

void TGridCells::SetFixedCols(int count) {
    fixedCols_ = std::clamp(count, 0, cols_ - 1);
    KeepCurrentInside();
}

void TGridCells::SetFixedRows(int count) {
    fixedRows_ = std::clamp(count, 0, rows_ - 1);
    KeepCurrentInside();
}

// With 100 virtual rows inserted at row 1, row 0 is stored row 0 and row 101 is stored row 1. A
// virtual row has no place here, so Cell and SetCell test IsVirtual first.
std::size_t TGridCells::StoredAt(int col, int row) const {
    const int stored = row < virtualFirst_ ? row : row - virtualCount_;
    return static_cast<std::size_t>(stored) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
}

std::string TGridCells::Cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return {};
    if (IsVirtual(row)) return virtualText_(col, row);
    return cells_[StoredAt(col, row)];
}

void TGridCells::SetCell(int col, int row, const std::string& text) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_ || IsVirtual(row)) return;
    cells_[StoredAt(col, row)] = text;
}

void TGridCells::SetVirtualRows(int firstRow, int count, TGridCellText text) {
    if (virtualCount_ > 0) {
        // The kept rows after the old ones move up to where those began.
        rows_ -= virtualCount_;
        virtualCount_ = 0;
        virtualText_ = nullptr;
    }
    firstRow = std::clamp(firstRow, 0, rows_);
    if (count <= 0 || !text) {
        KeepCurrentInside();
        return;
    }
    virtualFirst_ = firstRow;
    virtualCount_ = count;
    virtualText_ = std::move(text);
    // cells_ is left untouched: only the numbering grows, and StoredAt skips the block from now
    // on.
    rows_ += count;
    KeepCurrentInside();
}

std::vector<std::string> TGridCells::Row(int row) const {
    std::vector<std::string> out;
    for (int c = 0; c < cols_; ++c) out.push_back(Cell(c, row));
    return out;
}

// Negative positions need no test of their own, as the fixed counts are never below 0.
bool TGridCells::Select(int col, int row) {
    if (col < fixedCols_ || row < fixedRows_ || col >= cols_ || row >= rows_) return false;
    col_ = col;
    row_ = row;
    return true;
}

bool TGridCells::Move(TGridMove move) {
    int c = col_, r = row_;
    switch (move) {
    case TGridMove::Up: --r; break;
    case TGridMove::Down: ++r; break;
    case TGridMove::Left: --c; break;
    case TGridMove::Right: ++c; break;
    case TGridMove::Home: c = fixedCols_; break;
    case TGridMove::End: c = cols_ - 1; break;
    case TGridMove::Top: r = fixedRows_; break;
    case TGridMove::Bottom: r = rows_ - 1; break;
    }
    if (c == col_ && r == row_) return false;
    // Select refuses a step over the edge or into the fixed cells, so the current cell stays and
    // the result is false.
    return Select(c, r);
}
