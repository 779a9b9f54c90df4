#pragma once
// The list view: the items of a TListItems shown as a report (a header of
// columns, one row per item with its subitems), as a list (columns of
// captions, filled top to bottom, as wide as column 0 says), or as icons.
// Items are picked by the mouse (Ctrl toggles, Shift takes a range) and the
// keyboard (arrows, pages, Home/End, Shift and Ctrl, Space, Ctrl+A); each
// change of an item's selection runs OnSelectItem. Items show their image
// from SmallImages (LargeImages in icon view) before the caption, and before
// that a check box (Checkboxes) or a state image (StateImages) outside icon
// view. A header column is clicked (ColumnClick) or resized by dragging its
// right divider in the header, a child window of its own (ListViewHeader.h)
// whose notifications the list turns into its column events. Unless ReadOnly, F2 or a second, slow click on the focused
// item opens an edit over its caption: Enter keeps the text (OnEdited may
// change it), Escape drops it. Scroll bars appear when the items do not fit.

#include "ui/controls/ComboBox.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/ListViewItems.h"
#include "ui/controls/TreeViewLabelEdit.h"
#include "ui/graphics/ImageList.h"
#include "ui/graphics/MeasureCanvas.h"

#include "platform/window/ListViewMessages.h"

enum class TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum class TCustomDrawStage { cdPrePaint, cdPostPaint, cdPreErase, cdPostErase };
enum class TCustomDrawStateItem { cdsSelected, cdsGrayed, cdsDisabled, cdsChecked, cdsFocused, cdsDefault, cdsHot,
                                  cdsMarked, cdsIndeterminate };
using TCustomDrawState = TSet<TCustomDrawStateItem>;

class TCustomListView;
using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVColumnClickEvent = std::function<void(TObject* Sender, TListColumn* Column)>;
using TColumnResizeEvent = std::function<void(TCustomListView* Sender, int ColumnIndex, int ColumnWidth)>;
enum class TItemChange { ctText, ctImage, ctState };
// After an item changed: ctState when its check box was ticked or cleared.
using TLVChangeEvent = std::function<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVEditedEvent = std::function<void(TObject* Sender, TListItem* Item, std::string& S)>;
// Owner drawing of a whole row in report view (OwnerDraw).
using TLVDrawItemEvent = std::function<void(TCustomListView* Sender, TListItem* Item, TRect Rect, TOwnerDrawState State)>;
// Runs before and after the whole list is drawn (cdPreErase, cdPrePaint, cdPostPaint).
using TLVAdvancedCustomDrawEvent = std::function<void(TCustomListView* Sender, const TRect& ARect,
                                                      TCustomDrawStage Stage, bool& DefaultDraw)>;
// Runs before an item is drawn; clearing DefaultDraw leaves the item to the handler.
using TLVAdvancedCustomDrawItemEvent = std::function<void(TCustomListView* Sender, TListItem* Item,
                                                          TCustomDrawState State, TCustomDrawStage Stage,
                                                          bool& DefaultDraw)>;

class TCustomListView : public TCustomControl {
    DECLARE_CLASS_INFO
public:
    explicit TCustomListView(TComponent* owner);

    TListColumns& Columns() { return columns_; }
    const TListColumns& Columns() const { return columns_; }
    TListItems& Items() { return items_; }
    TViewStyle ViewStyle() const { return viewStyle_; }
    virtual void SetViewStyle(TViewStyle value);
    bool MultiSelect() const { return items_.MultiSelect(); }
    void SetMultiSelect(bool value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    bool ReadOnly = false;
    // Opens the edit over the item's caption (the item is selected first).
    void EditCaption(TListItem* item);
    bool IsEditing() const { return editing_ != nullptr; }
    // Closes an open edit, keeping its text or not.
    void EndEdit(bool keep);
    TLabelEditor* LabelEditor() const { return editor_; }
    bool RowSelect = false;
    bool GridLines = false;
    bool HideSelection = true;
    bool ShowColumnHeaders = true;
    bool OwnerDraw = false;
    // Header clicks press the column and run OnColumnClick only with this.
    bool ColumnClick = true;
    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool value);
    // Drawn from each item's StateIndex; with them no check boxes are shown.
    TCustomImageList* StateImages() const { return stateImages_.Sender; }
    void SetStateImages(TCustomImageList* images);
    TCustomImageList* SmallImages() const { return smallImages_.Sender; }
    void SetSmallImages(TCustomImageList* images);
    TCustomImageList* LargeImages() const { return largeImages_.Sender; }
    void SetLargeImages(TCustomImageList* images);
    // The list the current view draws from: LargeImages in icon view, SmallImages otherwise.
    TCustomImageList* CurrentImages() const;

    TListItem* Selected() const { return items_.Selected(); }
    // Selects only this item (none for nullptr) and makes it the focused one.
    void SetSelected(TListItem* item);
    int SelCount() const { return items_.SelCount(); }
    int ItemIndex() const;
    void SelectAll();
    void ClearSelection() { items_.ClearSelection(); }
    // The item the keyboard works on.
    TListItem* ItemFocused() const;
    void SetItemFocused(TListItem* item);

    // An item's rectangle in client coordinates (it may lie outside the
    // client area), and the item at a client point.
    TRect ItemRect(int index) const;
    TListItem* GetItemAt(int x, int y) const;
    TListItem* TopItem() const;
    // Items that fit in the client area at once (whole ones).
    int VisibleRowCount() const;
    void Scroll(int dx, int dy);
    void MakeVisible(int index);
    int HeaderHeight() const;
    // A row's height; an owner-drawn report view's as its parent answered WM_MEASUREITEM.
    int RowHeight() const;
    // A column's rectangle in the header, in client coordinates.
    TRect ColumnHeaderRect(int column) const;
    // The column whose right divider is under a client point, or -1.
    int DividerAt(int x, int y) const;
    // The column held down in the header, or -1.
    int PressedColumn() const;
    // Where an item's image sits (LVIR_ICON): the large image's place in icon
    // view, the small image's room before the caption otherwise.
    TRect IconRect(int index) const;
    // Where an item's caption is written (LVIR_LABEL).
    TRect CaptionRect(int index) const;
    // Where an item's check box or state image sits (empty when it has none).
    TRect StateRect(int index) const;

    TLVSelectItemEvent OnSelectItem;
    TLVColumnClickEvent OnColumnClick;
    // Told the column and its new width, -1 when the header gave none.
    TColumnResizeEvent OnBeginColumnResize;
    TColumnResizeEvent OnColumnResize;
    TColumnResizeEvent OnEndColumnResize;
    TLVChangeEvent OnChange;
    TLVEditedEvent OnEdited;
    TLVDrawItemEvent OnDrawItem;
    TLVAdvancedCustomDrawItemEvent OnAdvancedCustomDrawItem;
    TLVAdvancedCustomDrawEvent OnAdvancedCustomDraw;

    // The header child window in report view, none otherwise.
    platform::HWND HeaderHandle() const { return header_; }
    // Where the header should be and what it should hold: follows the view, the columns and the scroll position.
    void UpdateHeader();

    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandle() override;
    bool DoKeyDown(platform::WORD& key, TShiftState shift) override;
    bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;
    void Resize() override;
    void Paint() override;
    virtual void ColClick(TListColumn* column);
    virtual void SelectItem(TListItem* item, bool selected);
    virtual void Change(TListItem* item, TItemChange change);
    virtual void DoBeginColumnResize(int column, int width);
    virtual void DoColumnResize(int column, int width);
    virtual void DoEndColumnResize(int column, int width);
    // How an item stands for custom drawing: selected, focused, disabled, checked.
    TCustomDrawState ItemDrawState(int index) const;

private:
    // The grid the items sit in: a report row, a list column cell or an icon cell.
    struct Cells {
        int width, height;
        int perLine;    // cells before the next line (rows in a list column, icons in a row)
        bool columnWise;  // list view: cells go down, then to the next column
    };
    Cells Layout() const;
    int ListColumnWidth() const;
    int ReportWidth() const;
    TRect ItemsArea() const;
    void ItemsChanged();
    void UpdateScrollBars();
    void ScrollMessage(bool vertical, platform::WORD code);
    // A notification from the header; true when it was one.
    bool HeaderNotice(TMessage& m);
    // The list messages (LVM_*); true when answered.
    bool ListMessage(TMessage& m);
    // One custom-draw stage told to the parent (reflected back as CN_NOTIFY); its answer.
    platform::LRESULT SendCustomDraw(platform::DWORD stage, TCanvas& c, const TRect& r, int index, TCustomDrawState state);
    platform::LRESULT CustomDrawNotice(const platform::NMLVCUSTOMDRAW& notice);
    void SyncHeaderItems();
    // Moves the focus to `index` as the keyboard or a click does.
    void MoveFocus(int index, TShiftState shift, bool toggle);
    void SelectRange(int from, int to);
    // With `notify`, the parent is asked before and after the item (NM_CUSTOMDRAW).
    void PaintItem(TCanvas& c, int index, bool notify);
    void PaintItemDefault(TCanvas& c, int index, TCustomDrawState drawState);
    // Draws the item's image at the left of a row; answers how far the caption moves right.
    int PaintSmallImage(TCanvas& c, const TListItem& item, const TRect& row);
    // The check box or state image at the left of a row; answers its width.
    int PaintState(TCanvas& c, int index, const TRect& row);
    int StateWidth() const;
    int IconHeight() const;
    // The height of a line of text, or of a small image when taller.
    int TextRowHeight() const;
    // An owner-drawn report view asks its parent for its row height (WM_MEASUREITEM).
    void MeasureOwnerDrawnRows();

    TListColumns columns_;
    TListItems items_;
    TViewStyle viewStyle_ = TViewStyle::vsIcon;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    int focus_ = -1;
    int anchor_ = -1;
    int firstLine_ = 0;  // the first row (report, icons) or list column shown
    int scrollX_ = 0;    // report view: pixels scrolled to the left
    bool updatingBars_ = false;
    TChangeLink smallImages_, largeImages_, stateImages_;
    bool checkboxes_ = false;
    int measuredRowHeight_ = 0;  // 0: not owner-drawn, or not asked yet
    platform::HWND header_ = nullptr;
    TListItem* editing_ = nullptr;
    TLabelEditor* editor_ = nullptr;  // owned as a child component
    mutable TMeasureCanvas measure_;
};

class TListView : public TCustomListView {
    DECLARE_CLASS_INFO
public:
    using TCustomListView::TCustomListView;
};
