#pragma once
// A flat combo box: a thin frame and a narrow drop-down button that light
// up while the box is hot (dropped down, focused or under the mouse).
// The preview window's zoom box is one.

#include "ui/controls/ComboBox.h"

class TrpCustomComboBox : public TCustomComboBox {
    DECLARE_CLASS_INFO
public:
    static constexpr int DefaultDropButtonWidth = 11;

    explicit TrpCustomComboBox(TComponent* owner);

    // 0: as wide as the box.
    int ListWidth = 0;
    bool ReadOnly = false;
    int DropButtonWidth = DefaultDropButtonWidth;
    // Room left of the text that the item drawing paints.
    int TextInset = 0;
    // The height of the dropped list: DropDownCount rows at most, one at least.
    int DropDownHeight();
    // 0 normal, 1 hot, 2 dropped down.
    int ButtonState() const;
    bool Hot() const;

    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    // Inside the two frames, after TextInset and before the narrow button.
    TRect EditRect() const override;
    bool DoKeyPress(char32_t& key) override;

private:
    void PaintFrame(TCanvas& canvas, bool hot);
    void PaintButton(TCanvas& canvas, int state);
    void PaintArrow(TCanvas& canvas, TColor color);

    bool mouseInside_ = false;
};

class TrpComboBox : public TrpCustomComboBox {
    DECLARE_CLASS_INFO
public:
    using TrpCustomComboBox::TrpCustomComboBox;
};
