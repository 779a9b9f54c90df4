/*
 * Holds list items together with a selection flag and a row height for each, in vectors that run
 * parallel to items_. Whatever adds, removes or reorders items must change all three, which is why
 * additions end in ItemInserted and removals in ItemDeleted. Keyboard moves and type-ahead both
 * finish with SelectOnly and EnsureVisible, and scrolling goes through SetTopIndex, which reports
 * a moved top row.
 */
#include "ui/controls/ItemListModel.h"

#include "ui/core/TextCase.h"

#include "platform/text/Utf8Text.h"

#include <algorithm>

namespace {
// The longest gap between two keys of one search; a gap of exactly this length still continues it.
constexpr std::uint64_t TypeAheadPauseMs = 1000;
}

// Sorting moves items to other indexes, so flags and heights kept by index would land on the wrong
// ones; both start afresh.
void TItemListModel::SetSorted(bool value) {
    if (value == items_.Sorted()) return;
    ClearSelection();
    items_.SetSorted(value);
    selected_.assign(static_cast<std::size_t>(Count()), false);
    rowHeights_.assign(static_cast<std::size_t>(Count()), 0);
}

std::string TItemListModel::InCharCase(const std::string& text) const {
    switch (charCase_) {
        case TEditCharCase::ecUpperCase: return AnsiUpperCase(text);
        case TEditCharCase::ecLowerCase: return AnsiLowerCase(text);
        case TEditCharCase::ecNormal: break;
    }
    return text;
}

void TItemListModel::SetCharCase(TEditCharCase value) {
    if (value == charCase_) return;
    charCase_ = value;
    if (charCase_ == TEditCharCase::ecNormal) return;
    // The list sorts without regard to case, so every item keeps its place.
    const bool sorted = items_.Sorted();
    // Sorting is off while texts are replaced by index. This goes to items_ directly, as the
    // model's SetSorted would drop the selection and the row heights.
    items_.SetSorted(false);
    for (int i = 0; i < Count(); ++i) items_.SetString(i, InCharCase(items_.Strings(i)));
    items_.SetSorted(sorted);
    RowsChanged();
}

int TItemListModel::Add(const std::string& text, TObject* object) {
    int index = items_.AddObject(InCharCase(text), object);
    ItemInserted(index);
    return index;
}

// A sorted list ignores the index and picks the place itself. Otherwise the index is clamped: 99
// in a list of three appends at 3.
void TItemListModel::Insert(int index, const std::string& text, TObject* object) {
    if (items_.Sorted()) {
        Add(text, object);
        return;
    }
    index = std::clamp(index, 0, Count());
    items_.InsertObject(index, InCharCase(text), object);
    ItemInserted(index);
}

// Runs after items_ has grown. With item 2 current, an insert at 1 or 2 makes it 3, and one at 3
// leaves it. The new flag and height exist before OnItemAdded, so the handler can already call
// SetRowHeight for the item.
void TItemListModel::ItemInserted(int index) {
    selected_.insert(selected_.begin() + index, false);
    rowHeights_.insert(rowHeights_.begin() + index, 0);
    if (itemIndex_ >= index) ++itemIndex_;
    if (OnItemAdded) OnItemAdded(index);
    RowsChanged();
}

void TItemListModel::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    items_.Delete(index);
    ItemDeleted(index);
}

// Runs after items_ has shrunk. Deleting the current item leaves none current; deleting one before
// it moves the index down by one, so the same item stays current.
void TItemListModel::ItemDeleted(int index) {
    selected_.erase(selected_.begin() + index);
    rowHeights_.erase(rowHeights_.begin() + index);
    if (itemIndex_ == index) itemIndex_ = -1;
    else if (itemIndex_ > index) --itemIndex_;
    topIndex_ = std::clamp(topIndex_, 0, std::max(0, Count() - 1));
    RowsChanged();
}

void TItemListModel::Clear() {
    items_.Clear();
    selected_.clear();
    rowHeights_.clear();
    itemIndex_ = -1;
    topIndex_ = 0;
    RowsChanged();
}

void TItemListModel::RowsChanged() const {
    if (OnRowsChanged) OnRowsChanged();
}

int TItemListModel::RowHeight(int index) const {
    if (index < 0 || index >= static_cast<int>(rowHeights_.size())) return 0;
    return rowHeights_[static_cast<std::size_t>(index)];
}

void TItemListModel::SetRowHeight(int index, int height) {
    if (index >= 0 && index < static_cast<int>(rowHeights_.size()))
        rowHeights_[static_cast<std::size_t>(index)] = std::max(0, height);
}

// The source must not read from this model, since Clear empties it before the copying starts.
// Going through Add applies the sort order and letter case.
void TItemListModel::SetItems(const TStrings& items) {
    Clear();
    for (int i = 0; i < items.Count(); ++i) Add(items.Strings(i), items.Objects(i));
}

// In multi-select only the current index moves and the flags stay; in single select both change
// together.
void TItemListModel::SetItemIndex(int index) {
    if (index < -1 || index >= Count()) index = -1;
    if (multiSelect_) {
        itemIndex_ = index;
        return;
    }
    SelectOnly(index);
}

// Does no upper range check: callers pass -1 or a valid index.
void TItemListModel::SelectOnly(int index) {
    std::fill(selected_.begin(), selected_.end(), false);
    if (index >= 0) selected_[static_cast<std::size_t>(index)] = true;
    itemIndex_ = index;
}

void TItemListModel::SetMultiSelect(bool value) {
    multiSelect_ = value;
    if (!value) SelectOnly(itemIndex_);
}

bool TItemListModel::Selected(int index) const {
    return index >= 0 && index < Count() && selected_[static_cast<std::size_t>(index)];
}

void TItemListModel::SetSelected(int index, bool value) {
    if (index < 0 || index >= Count()) return;
    if (!multiSelect_) {
        if (value) SelectOnly(index);
        else if (index == itemIndex_) SelectOnly(-1);
        return;
    }
    selected_[static_cast<std::size_t>(index)] = value;
}

int TItemListModel::SelCount() const {
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

void TItemListModel::SelectAll() {
    if (multiSelect_) std::fill(selected_.begin(), selected_.end(), true);
}

void TItemListModel::ClearSelection() {
    std::fill(selected_.begin(), selected_.end(), false);
    itemIndex_ = -1;
}

// The last top row is the one that fills the page: 20 items with 8 visible rows stop at 12, and a
// list shorter than the page stays at 0.
void TItemListModel::SetTopIndex(int index) {
    int last = std::max(0, Count() - visibleRows_);
    const int was = topIndex_;
    topIndex_ = std::clamp(index, 0, last);
    if (topIndex_ != was) RowsChanged();
}

void TItemListModel::SetVisibleRows(int rows) {
    visibleRows_ = std::max(1, rows);
    SetTopIndex(topIndex_);
}

void TItemListModel::EnsureVisible(int index) {
    if (index < 0 || index >= Count()) return;
    // With top 0 and 8 visible rows, item 10 sets the top to 3, so rows 3 to 10 show.
    if (index < topIndex_) SetTopIndex(index);
    else if (index >= topIndex_ + visibleRows_) SetTopIndex(index - visibleRows_ + 1);
}

bool TItemListModel::Move(TListMove move) {
    if (Count() == 0) return false;
    int from = itemIndex_;
    int to = from;
    // One row less than the page, so a row of the old page stays in view.
    int page = std::max(1, visibleRows_ - 1);
    switch (move) {
    case TListMove::Up: to = from < 0 ? 0 : from - 1; break;
    case TListMove::Down: to = from + 1; break;
    case TListMove::PageUp: to = from - page; break;
    case TListMove::PageDown: to = from < 0 ? page : from + page; break;
    case TListMove::Home: to = 0; break;
    case TListMove::End: to = Count() - 1; break;
    }
    // Brings moves past either end back into range. From no selection (-1), Down gives 0 and
    // PageUp is clamped to 0.
    to = std::clamp(to, 0, Count() - 1);
    if (to == from) return false;
    SelectOnly(to);
    EnsureVisible(to);
    return true;
}

int TItemListModel::FindPrefix(const std::string& prefix, int start) const {
    int n = Count();
    if (n == 0) return -1;
    std::u32string wanted = platform::DecodeUtf8(prefix);
    for (int k = 0; k < n; ++k) {
        // Keeps the index in range for a start of -1 or of Count(): with five items, -1 begins at
        // 4 and 5 begins at 0.
        int i = ((start % n) + n + k) % n;
        // Compared as code points, so cutting the item to the prefix length can't split a
        // multi-byte character.
        std::u32string item = platform::DecodeUtf8(Item(i));
        if (item.size() < wanted.size()) continue;
        if (AnsiSameText(platform::EncodeUtf8(item.substr(0, wanted.size())), prefix)) return i;
    }
    return -1;
}

bool TItemListModel::TypeAhead(char32_t c, std::uint64_t nowMs) {
    if (c < U' ') return false;
    if (typed_.empty() || nowMs - lastTypedMs_ > TypeAheadPauseMs) typed_.clear();
    lastTypedMs_ = nowMs;
    typed_ += c;
    // One repeated character searches from the item after the current one, so "aa" steps to the
    // next item starting with "a". Different characters, such as "ab", search from the current
    // item, which may go on matching as the prefix grows.
    bool repeated = std::all_of(typed_.begin(), typed_.end(), [&](char32_t t) { return t == typed_[0]; });
    int found;
    if (repeated) {
        found = FindPrefix(platform::EncodeUtf8(typed_.substr(0, 1)), itemIndex_ + 1);
    } else {
        found = FindPrefix(platform::EncodeUtf8(typed_), std::max(itemIndex_, 0));
    }
    if (found < 0 || found == itemIndex_) return false;
    SelectOnly(found);
    EnsureVisible(found);
    return true;
}
