#pragma once
// The calculator drop-down of the number edits: a borderless form with a
// drag bar (left out in a drop-down), the display, the memory indicator and
// the key pad of skinned small speed buttons, driven by TSkCalculator.
// Its keyboard goes to the calculator; a result goes into the linked edit.

#include "skin/controls/numedits/SkCalculator.h"

#include "ui/forms/Form.h"

#include <string>

class TSkCustomNumEdit;
class TSkDragBar;
class TSkPanel;
class TPopupMenu;
class TSkSpeedButton;

class TSkCalcForm : public TForm {
    DECLARE_CLASS_INFO
public:
    static constexpr int FormClientWidth = 214, FormClientHeight = 172;
    // The drag bar's height; a drop-down leaves it out.
    static constexpr int DragBarHeight = 24;
    // The reciprocal key's caption.
    static constexpr const char* ReciprocalCaption = "1/x";

    explicit TSkCalcForm(TComponent* owner);

    TSkCalculator& Calculator() { return calc_; }
    TSkCustomNumEdit* LinkedEdit = nullptr;
    TSkPanel* FMainPanel = nullptr;
    TSkPanel* FDisplayPanel = nullptr;
    TSkPanel* FCalcPanel = nullptr;
    TSkDragBar* skDragBar1 = nullptr;
    // The drag bar's "_" (minimizes the program) and "X" (closes).
    TSkSpeedButton* skToolButton3 = nullptr;
    TSkSpeedButton* skToolButton1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;

    // The key pad's button of a caption, none when there is no such key.
    TSkSpeedButton* KeyButton(const std::string& caption) const;

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    void BuildKeyPad();
    void BuildToolButtons();
    void BuildMenu();
    void ShowCalcText();
    void HandOver(double value);
    void FormShow();
    // Under the linked edit's skin, the window's shape from the main panel's border (SkCalcFormShape.cpp).
    void ShapeByMainPanel();

    TSkCalculator calc_;
};
