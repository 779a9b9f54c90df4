#pragma once
// The list box: rows of items, one or several selected, moved over by the
// arrows, pages, Home/End and type-ahead, and picked by the mouse. A pick by
// the user runs OnClick; setting ItemIndex from code runs nothing. The list
// messages (LB_*) read and set its rows, its pick and its top row.

#include "ui/controls/ComboBox.h"

enum class TListBoxStyle { lbStandard, lbOwnerDrawFixed };

class TCustomListBox : public TCustomControl {
    DECLARE_CLASS_INFO
public:
    explicit TCustomListBox(TComponent* owner);

    TItemListModel& Items() { return items_; }
    // The items as a string list (the published Items).
    TStrings* ItemStrings() { return &itemStrings_; }
    void SetItemStrings(TStrings* items) { itemStrings_.Assign(items); }
    void AddItem(const std::string& text, TObject* object = nullptr);
    int ItemIndex() const { return items_.ItemIndex(); }
    void SetItemIndex(int index);
    bool MultiSelect() const { return items_.MultiSelect(); }
    void SetMultiSelect(bool value);
    bool Selected(int index) const { return items_.Selected(index); }
    int SelCount() const { return items_.SelCount(); }
    int TopIndex() const { return items_.TopIndex(); }
    int ItemHeight() const;
    // The row at a client point, or -1.
    int ItemAtPos(int x, int y) const;
    TDrawItemEvent OnDrawItem;
    // lbOwnerDrawFixed: OnDrawItem draws the rows.
    TListBoxStyle Style = TListBoxStyle::lbStandard;
    // bsSingle: the sunken edge round the rows; bsNone: none.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);

    void Dispatch(TMessage& message) override;

protected:
    bool DoKeyDown(platform::WORD& key, TShiftState shift) override;
    bool DoKeyPress(char32_t& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Resize() override;
    void Paint() override;

private:
    void UserPicked();
    void RowsChanged();
    // Shown while the rows do not all fit, its thumb on the top row.
    void UpdateScrollBar();
    void ScrollMessage(platform::WORD code);
    // The LB_* messages the skin's wrappers and outside code send; false for any other.
    bool AnswerListMessage(TMessage& m);
    platform::LRESULT InsertFromMessage(const TMessage& m);

    TItemListModel items_;
    // The rows redraw through the items' own notice.
    TItemListStrings itemStrings_{items_, nullptr};
    mutable TMeasureCanvas measure_;
    // Showing or hiding the bar resizes the client, which comes back here.
    bool updatingBar_ = false;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
};

class TListBox : public TCustomListBox {
    DECLARE_CLASS_INFO
public:
    using TCustomListBox::TCustomListBox;
};
