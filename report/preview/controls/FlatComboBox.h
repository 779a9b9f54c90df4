#pragma once
// A flat combo box: a thin frame and a narrow drop-down button that light
// up while the box is hot (dropped down, focused or under the mouse), items
// drawn by the owner, and a drop-down list of its own width (ListWidth)
// whose window procedure the box replaces to place it.
// The preview window's zoom box is one.

#include "ui/controls/ComboBox.h"

class TrpCustomComboBox : public TCustomComboBox {
    DECLARE_CLASS_INFO
public:
    static constexpr int DefaultDropButtonWidth = 11;

    explicit TrpCustomComboBox(TComponent* owner);
    ~TrpCustomComboBox() override;

    // 0: as wide as the box.
    int ListWidth = 0;
    // The edit line takes no change from the user: no typing, deleting,
    // cutting or pasting; the list still picks.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    int DropButtonWidth = DefaultDropButtonWidth;
    // Room left of the text that the item drawing paints.
    int TextInset = 0;
    // The height of the dropped list: DropDownCount rows at most, one at least.
    int DropDownHeight();
    // 0 normal, 1 hot, 2 dropped down. A box being designed is always hot.
    int ButtonState() const;
    bool Hot() const;

    void Dispatch(TMessage& message) override;

protected:
    // A drop-down with owner-drawn items of one height, whatever the style.
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void ListWindowMade(platform::HWND list) override;
    void Paint() override;
    // Inside the two frames, after TextInset and before the narrow button.
    TRect EditRect() const override;

private:
    static platform::LRESULT ListProcedure(platform::HWND list, platform::UINT msg, platform::WPARAM wParam,
                                           platform::LPARAM lParam);
    // The list's own procedure back in place.
    void ReleaseList();
    void PaintFrame(TCanvas& canvas, bool hot);
    void PaintButton(TCanvas& canvas, int state);
    void PaintArrow(TCanvas& canvas, TColor color);

    bool readOnly_ = false;
    bool mouseInside_ = false;
    platform::HWND list_ = nullptr;
};

class TrpComboBox : public TrpCustomComboBox {
    DECLARE_CLASS_INFO
public:
    using TrpCustomComboBox::TrpCustomComboBox;
};
