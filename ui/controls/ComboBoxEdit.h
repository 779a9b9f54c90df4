#pragma once
// The edit line of an editable combo box: a borderless edit window inside
// the combo box's window. Its keys go through the combo box first (the
// combo's key events, the list's keys, the form's dialog keys); what the
// combo box leaves is edited here. The combo box is told of every change
// the user makes and of the focus leaving.

#include "ui/controls/CustomEdit.h"

class TCustomComboBox;

class TComboBoxEdit : public TCustomEdit {
public:
    explicit TComboBoxEdit(TCustomComboBox& combo);

    // The editing of a key the combo box did not use.
    void EditKey(TMessage& message) { TCustomEdit::DefaultHandler(message); }
    // Sets the text and the selection from code: no notices.
    void SetQuietText(const std::string& text, int selStart, int selLength);
    // The window goes before the combo box's own, which holds it.
    void ReleaseWindow() { DestroyHandle(); }

    // Through the combo box's ComboWndProc, which hands on to EditWndProc.
    void WndProc(TMessage& message) override;
    void EditWndProc(TMessage& message);

protected:
    void CreateParams(TCreateParams& params) override;
    // The edit line takes the combo box's use of the input method.
    void SetIme() override;
    void Change() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    TCustomComboBox& combo_;
    bool quiet_ = false;
};
