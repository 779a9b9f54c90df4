#pragma once
// The items of a list box or of a combo box's list: texts with objects,
// kept sorted when asked, the selected item (or several with multi-select),
// the first visible row, rows of their own heights, keyboard moves and type-ahead search, and a letter
// case every item is kept in (a combo box's CharCase).

#include "ui/controls/TextEditor.h"
#include "ui/core/StringList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class TListMove { Up, Down, PageUp, PageDown, Home, End };

class TItemListModel {
public:
    int Count() const { return items_.Count(); }
    std::string Item(int index) const { return items_.Strings(index); }
    TObject* Object(int index) const { return items_.Objects(index); }
    void SetObject(int index, TObject* object) { items_.SetObject(index, object); }
    const TStringList& Items() const { return items_; }
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool value);

    // The index the item lands at (its sorted place when sorted).
    int Add(const std::string& text, TObject* object = nullptr);
    void Insert(int index, const std::string& text, TObject* object = nullptr);
    void Delete(int index);
    void Clear();
    void SetItems(const TStrings& items);
    // Items added from then on are kept in this case; those held are turned into it at once.
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase value);
    int IndexOf(const std::string& text) const { return items_.IndexOf(text); }

    // -1: nothing selected. Out-of-range values select nothing.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value);
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    int SelCount() const;
    void SelectAll();
    void ClearSelection();

    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int index);
    // Rows that fit in the visible part; moves by page use it.
    int VisibleRows() const { return visibleRows_; }
    void SetVisibleRows(int rows);
    // Scrolls the least so the item shows.
    void EnsureVisible(int index);
    // Told after rows came or went, or the top row moved: a list that shows
    // a scroll bar keeps it in step, whoever changed the rows.
    std::function<void()> OnRowsChanged;
    // Told of each item added, at its index, before OnRowsChanged.
    std::function<void(int index)> OnItemAdded;
    // A row's own height (owner-drawn rows of varying height); 0 when it has the list's common one.
    int RowHeight(int index) const;
    void SetRowHeight(int index, int height);

    // Moves the item index (the only selection in multi-select); true when it changed.
    bool Move(TListMove move);
    // Type-ahead: characters typed within a second of each other search by
    // prefix (case ignored) from the current item; the same character
    // repeated steps through the items it starts. True when the item index changed.
    bool TypeAhead(char32_t c, std::uint64_t nowMs);
    // The first item from `start` (wrapping) whose text begins with `prefix`, or -1.
    int FindPrefix(const std::string& prefix, int start) const;

private:
    std::string InCharCase(const std::string& text) const;
    void SelectOnly(int index);
    void ItemInserted(int index);
    void ItemDeleted(int index);
    void RowsChanged() const;

    TStringList items_;
    std::vector<bool> selected_;
    std::vector<int> rowHeights_;
    int itemIndex_ = -1;
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
    bool multiSelect_ = false;
    int topIndex_ = 0;
    int visibleRows_ = 8;
    std::u32string typed_;
    std::uint64_t lastTypedMs_ = 0;
};
