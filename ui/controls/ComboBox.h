#pragma once
// The combo box: a closed box showing the chosen item (csDropDownList) or
// an edit window of its own (csDropDown, csSimple), and a list that drops down below it in a popup
// window of its own, with a vertical scroll bar when it holds more items
// than it shows. A csSimple combo never drops: its list is a child window
// always shown below the edit line, filling the rest of the control's height. A pick by the user (keys, wheel, the list) runs OnChange
// and OnSelect; setting ItemIndex from code runs nothing. With an
// owner-draw window style every item is drawn through WM_DRAWITEM to the
// parent, which hands it back as CN_DRAWITEM to DrawItem. With
// csOwnerDrawVariable each item's height is asked as it is added (or, for
// items added before the window, when the window is made), and the edit
// area's (itemID -1) with the window: WM_MEASUREITEM to the parent, handed
// back as CN_MEASUREITEM to MeasureItem, which starts from ItemHeight and
// runs OnMeasureItem. The list then lays out, paints, hits and sizes its
// rows by those heights, and the combo's height follows its edit area's.
// CB_SETITEMHEIGHT and CB_GETITEMHEIGHT then take the row in wParam (-1 the
// edit area); other styles keep one row height whatever wParam says.

#include "ui/controls/ComboBoxEdit.h"
#include "ui/controls/ItemListModel.h"
#include "ui/controls/ItemListStrings.h"
#include "ui/forms/CustomControl.h"
#include "ui/graphics/MeasureCanvas.h"
#include "ui/menus/OwnerDrawState.h"

#include <memory>

// Asked of a combo box's or a list box's window (LParam: a TSelectionColors)
// while it draws a selected item; WParam 1 for the item on a pick-only
// combo's face, 0 for a list row. The control leaves the system's highlight
// colours; whatever took its look over (a skin) gives its own.
constexpr platform::UINT CM_SELECTIONCOLORS = CM_BASE + 90;
struct TSelectionColors {
    TColor Back = clHighlight;
    TColor Text = clHighlightText;
};

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;

class TCustomComboBox;

// The dropped-down list, or a simple combo's list below its edit line.
class TComboListWindow : public TCustomControl {
public:
    explicit TComboListWindow(TCustomComboBox& combo);
    // The window goes before the combo box's own (a simple combo's list is its child).
    void ReleaseWindow() { DestroyHandle(); }
    int HotIndex() const { return hot_; }
    void SetHotIndex(int index);
    int RowAt(int y) const;
    // The bar follows the first shown item; no range when everything shows.
    void UpdateScrollBar();
    void Dispatch(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void ScrollTo(int topIndex);
    // LB_* questions about the combo's items (ComboBoxMessages.cpp); true when answered.
    bool AnswerListMessage(TMessage& message);

    TCustomComboBox& combo_;
    int hot_ = -1;
};

class TCustomComboBox : public TCustomControl {
    DECLARE_CLASS_INFO
public:
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    // The window style bits of a style: CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST, plus the owner-draw one.
    static platform::DWORD WindowStyleOf(TComboBoxStyle style);
    TItemListModel& Items() { return items_; }
    // The items as a string list (the published Items).
    TStrings* ItemStrings() { return &itemStrings_; }
    void SetItemStrings(TStrings* items) { itemStrings_.Assign(items); }
    // The most characters the edit line takes from the user; 0 for no limit.
    int MaxLength() const;
    void SetMaxLength(int value);
    // The letter case of the edit line and of every item.
    TEditCharCase CharCase() const { return items_.CharCase(); }
    void SetCharCase(TEditCharCase value);
    void AddItem(const std::string& text, TObject* object = nullptr);
    int ItemIndex() const { return items_.ItemIndex(); }
    // From code: no OnChange.
    void SetItemIndex(int index);
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool value);
    int DropDownCount = 16;
    int ItemHeight() const;
    void SetItemHeight(int height) { itemHeight_ = height; }
    // A row's height in the list: its measured one with csOwnerDrawVariable, else ItemHeight.
    int RowHeight(int index) const;
    // The height of `count` rows from `first`.
    int RowsHeight(int first, int count) const;
    // The edit area's item height: measured with csOwnerDrawVariable, else ItemHeight.
    int EditItemHeight() const;

    bool DroppedDown() const { return dropped_; }
    void SetDroppedDown(bool value);
    // Typing in the edit line completes the text to the first item it begins.
    bool AutoComplete = true;
    // A character typed while the list is closed drops it down.
    bool AutoDropDown = false;
    // The edit window of an editable combo box once it was made, else none.
    platform::HWND EditHandle() const;
    // The focus is on the combo box or on its edit window.
    bool Focused() const;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    void Dispatch(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    // The dropped list's window, once it was made; a simple combo's list, made with its window.
    TComboListWindow* ListWindow() const { return list_.get(); }
    // Whether the edit line paints itself; when not, the combo paints it
    // (PaintEditLine) as its own picture has it, a skin's cached image say.
    virtual bool EditLinePaints() const { return true; }
    // The edit line's part of the combo's picture into `dc`, the line lying at
    // `at` in the combo's window.
    virtual void PaintEditLine(platform::HDC, TPoint) {}
    // A simple combo's edit line: the item height and its frame.
    int SimpleEditHeight() const { return ItemHeight() + 8; }

protected:
    friend class TComboListWindow;
    friend class TComboBoxEdit;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Resize() override;
    // The focus may be on the edit line.
    platform::HWND ImeFocusWindow() const override;
    // Where the edit window lies in the client area.
    virtual TRect EditRect() const;
    bool IsEditable() const { return style_ == TComboBoxStyle::csDropDown || style_ == TComboBoxStyle::csSimple; }
    // The edit line refuses every change the user makes (caret moves and copying stay).
    void SetEditReadOnly(bool value) { edit_->SetReadOnly(value); }
    // Every message of the edit line's window comes here first; the edit
    // line handles what is passed on.
    virtual void ComboWndProc(TMessage& message);
    std::string GetText() const override;
    void SetTextBuffer(const std::string& text) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    bool DoMouseWheel(TShiftState shift, int delta, TPoint mousePos) override;
    // A pick by the user: the item becomes the chosen one and the events run.
    void UserSelect(int index);
    void CloseUp(bool accept);
    // The height of an item when none is set: the font's line and 2.
    virtual int TextItemHeight() const;
    // A canvas holding the combo's font, for measuring.
    TCanvas& MeasureCanvas() const;
    // The colours of a selected item, as the combo's window answers them.
    TSelectionColors SelectionColors(bool onFace);
    // Paints one item (owner draw through OnDrawItem).
    virtual void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state);
    // The drop-down list's window was just made, before it is first placed.
    virtual void ListWindowMade(platform::HWND) {}
    // One item of the edit area or the list: through the parent (WM_DRAWITEM)
    // when the window style is owner-draw, else DrawItem at once.
    void PaintItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState state);
    // A reflected WM_DRAWITEM: DrawItem on the request's context.
    void DrawItemRequest(TMessage& message);
    // A row's height (index -1: the edit area's), `height` starting from ItemHeight.
    virtual void MeasureItem(int index, int& height);
    // A reflected WM_MEASUREITEM: MeasureItem with csOwnerDrawVariable.
    void MeasureItemRequest(TMessage& message);
    // The list shows the chosen item and what changed in the items.
    void ListChanged();
    bool IsOwnerDraw() const {
        return style_ == TComboBoxStyle::csOwnerDrawFixed || style_ == TComboBoxStyle::csOwnerDrawVariable;
    }
    bool HasVariableRows() const { return style_ == TComboBoxStyle::csOwnerDrawVariable; }

private:
    bool ComboKey(platform::WORD key, TShiftState shift);
    // The user changed the edit line: the notices, the item it names, OnChange.
    void EditChanged();
    // The edit window lost the focus to `gaining`.
    void EditLostFocus(platform::HWND gaining);
    // A character typed into the edit line, completed to an item when one begins with it.
    void EditChar(TMessage& message);
    // CB_GETEDITSEL and CB_SETEDITSEL through the edit window.
    platform::LRESULT EditSelection(TMessage& message);
    // CB_* messages and the list's colours (ComboBoxMessages.cpp); true when answered.
    bool AnswerComboMessage(TMessage& message);
    // A CBN_* code to the parent window in WM_COMMAND.
    void NotifyParent(platform::WORD code);
    // One brush of the combo's colour for its list, made again only when the colour changes.
    platform::HBRUSH ListBrush();
    // A simple combo's list placed below the edit line, its rows counted again.
    void PlaceSimpleList();
    // The parent's answer to WM_MEASUREITEM for a row (-1: the edit area); 0 without a window or parent.
    int AskRowHeight(int index);
    // Each row's height and the edit area's asked again, the combo's height following the edit area.
    void MeasureRows();
    void SetEditItemHeight(int height);

    TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
    TItemListModel items_;
    TItemListStrings itemStrings_{items_, [this] {
        ListChanged();
        Invalidate();
    }};
    std::unique_ptr<TComboBoxEdit> edit_;
    std::unique_ptr<TComboListWindow> list_;
    bool dropped_ = false;
    int indexBeforeDrop_ = -1;
    int itemHeight_ = 0;
    int editItemHeight_ = 0;
    mutable TMeasureCanvas measure_;
    platform::HBRUSH listBrush_ = nullptr;
    TColor listBrushColor_ = clNone;
};

class TComboBox : public TCustomComboBox {
    DECLARE_CLASS_INFO
public:
    using TCustomComboBox::TCustomComboBox;
};
