#pragma once
// The extended combo box: a window holding a combo box window of its own,
// its first child, which fills it. Its items carry an image of the Images
// list (another one for the chosen item in the edit area), an overlay, an
// indent of ten pixels a step and a value beside their text. The inner
// combo draws no item itself: each item, of the list or of the edit area,
// comes to this window as WM_DRAWITEM and is drawn here. The inner combo's
// notices reach the parent as this window's own, and the combo box
// messages sent here reach the inner combo.

#include "ui/controls/ComboBox.h"
#include "ui/graphics/ImageList.h"

#include "platform/window/OwnerDraw.h"

#include <memory>
#include <string>
#include <vector>

enum class TComboBoxExStyle { csExDropDown, csExSimple, csExDropDownList };

struct TComboExItem {
    std::string Caption;
    int ImageIndex = -1;
    int SelectedImageIndex = -1;
    int OverlayImageIndex = -1;
    // Steps of ten pixels; below 0 none.
    int Indent = -1;
    void* Data = nullptr;
};

class TCustomComboBoxEx;

// The inner combo box: owner-drawn in every style; each of its messages
// (and each key of its edit line) goes through the extended box's
// ComboWndProc first.
class TComboBoxExCombo : public TCustomComboBox {
public:
    explicit TComboBoxExCombo(TCustomComboBoxEx& owner);

    void WndProc(TMessage& message) override;
    // The combo box's own handling, after the extended box's.
    void InheritedWndProc(TMessage& message) { TCustomComboBox::WndProc(message); }
    using TCustomComboBox::SetEditReadOnly;
    // The items changed behind the combo's back (the extended box keeps them).
    void ItemsChanged();
    // The images came or went: the edit line moves beside them.
    void EditLineMoved();

protected:
    void CreateParams(TCreateParams& params) override;
    TRect EditRect() const override;
    void Paint() override;
    // The extended box decides how the edit line paints.
    bool EditLinePaints() const override;
    void PaintEditLine(platform::HDC dc, TPoint at) override;

private:
    TCustomComboBoxEx& owner_;
};

class TCustomComboBoxEx : public TCustomControl {
    DECLARE_CLASS_INFO
public:
    // Between the indent's steps.
    static constexpr int IndentStep = 10;

    explicit TCustomComboBoxEx(TComponent* owner);
    ~TCustomComboBoxEx() override;

    TComboBoxExStyle Style() const { return style_; }
    void SetStyle(TComboBoxExStyle style);

    int ItemCount() const { return static_cast<int>(items_.size()); }
    // An index out of range gives an empty item.
    const TComboExItem& ItemEx(int index) const;
    // At the end; the new item's index.
    int AddItemEx(const TComboExItem& item);
    // At `index` (clamped to the items).
    void InsertItemEx(int index, const TComboExItem& item);
    void SetItemEx(int index, const TComboExItem& item);
    void DeleteItem(int index);
    void ClearItems();

    int ItemIndex() const { return combo_->ItemIndex(); }
    // From code: no OnChange.
    void SetItemIndex(int index) { combo_->SetItemIndex(index); }
    int DropDownCount() const { return combo_->DropDownCount; }
    void SetDropDownCount(int value) { combo_->DropDownCount = value; }
    bool DroppedDown() const { return combo_->DroppedDown(); }
    void SetDroppedDown(bool value) { combo_->SetDroppedDown(value); }
    int ItemHeight() const { return combo_->ItemHeight(); }

    TCustomImageList* Images() const { return images_.Sender; }
    void SetImages(TCustomImageList* images);

    TComboBoxExCombo& Combo() const { return *combo_; }
    // The inner combo's edit line, for the editable styles once made.
    platform::HWND EditHandle() const { return combo_->EditHandle(); }
    // The focus is on this window, the inner combo or its edit line.
    bool Focused() const;

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

    void Dispatch(TMessage& message) override;

protected:
    friend class TComboBoxExCombo;
    // Messages of the inner combo box (and the keys of its edit line),
    // before the combo's own handling, which runs through InheritedWndProc.
    virtual void ComboWndProc(TMessage& message);
    // The inner combo's edit line in its coordinates: after the image, when
    // there are images; `standard` is where a plain combo puts it.
    virtual TRect EditLineRect(const TRect& standard) const;
    // The plain look of one item of a WM_DRAWITEM request.
    virtual void DrawPlainItem(const platform::DRAWITEMSTRUCT& request);
    // The inner combo's edit line paints itself, or this box paints it
    // (PaintEditLine, `at` the line's place in the inner combo's window).
    virtual bool EditLinePaints() const { return true; }
    virtual void PaintEditLine(platform::HDC, TPoint) {}
    void CreateWnd() override;
    void Resize() override;
    void Notification(TComponent* component, TOperation operation) override;
    std::string GetText() const override;
    void SetTextBuffer(const std::string& text) override;
    // Room an item's image takes left of its text: the image and four pixels.
    int ImageSpace() const;

private:
    // CBEM_* and the combo box messages passed on; true when answered (ComboBoxExItems.cpp).
    bool AnswerItemMessage(TMessage& message);
    // The inner combo's notice to the parent as this window's own.
    void PassNotice(platform::WPARAM wParam);
    // Rows as tall as the text or the images, whichever is taller.
    void UpdateItemHeight();

    TComboBoxExStyle style_ = TComboBoxExStyle::csExDropDown;
    std::vector<TComboExItem> items_;
    std::unique_ptr<TComboBoxExCombo> combo_;
    TChangeLink images_;
};

class TComboBoxEx : public TCustomComboBoxEx {
    DECLARE_CLASS_INFO
public:
    using TCustomComboBoxEx::TCustomComboBoxEx;
};
