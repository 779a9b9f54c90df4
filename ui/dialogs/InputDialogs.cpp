/*
 * Asks for one line of text in a modal form built on the stack and laid out around the measured
 * prompt. InputQuery writes the text back only when the form ends with mrOk. InputBox runs it on a
 * copy of the default and ignores the answer, so cancelling gives the default back.
 */
#include "ui/dialogs/InputDialogs.h"

#include "ui/controls/Button.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Label.h"
#include "ui/forms/Form.h"

#include <algorithm>

namespace {

constexpr int InputMargin = 12, EditWidth = 260, InputButtonWidth = 75, InputButtonHeight = 25, InputButtonGap = 6, LabelGap = 4;

TButton* AddButton(TForm& form, const char* name, const char* caption, TModalResult result, int left, int top) {
    auto* button = new TButton(&form);
    button->SetName(name);
    button->SetParent(&form);
    button->SetCaption(caption);
    button->ModalResult = result;
    button->SetBounds(left, top, InputButtonWidth, InputButtonHeight);
    return button;
}

}  // namespace

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    TForm form(nullptr);
    form.SetBorderStyle(TFormBorderStyle::bsDialog);
    form.SetPosition(TPosition::poScreenCenter);
    form.SetBorderIcons({TBorderIcon::biSystemMenu});
    form.SetCaption(caption);
    form.SetColor(clBtnFace);

    auto* label = new TLabel(&form);
    label->SetName("Prompt");
    label->SetParent(&form);
    label->SetCaption(prompt);
    label->SetBounds(InputMargin, InputMargin, label->Width(), label->Height());

    // A prompt wider than 260 widens the edit box and the form with it. For a prompt of 400 the
    // client width is 424, OK starts at 256 and Cancel at 337, ending at 412, one margin from the
    // edge.
    const int editWidth = std::max(EditWidth, label->Width());
    auto* edit = new TEdit(&form);
    edit->SetName("Value");
    edit->SetParent(&form);
    edit->SetBounds(InputMargin, label->Top() + label->Height() + LabelGap, editWidth, edit->Height());
    edit->SetText(value);
    edit->SelectAll();

    const int buttonTop = edit->Top() + edit->Height() + InputMargin;
    const int clientWidth = editWidth + 2 * InputMargin;
    const int okLeft = clientWidth - InputMargin - 2 * InputButtonWidth - InputButtonGap;
    AddButton(form, "OK", "OK", mrOk, okLeft, buttonTop)->SetDefault(true);
    AddButton(form, "Cancel", "Отмена", mrCancel, okLeft + InputButtonWidth + InputButtonGap, buttonTop)->Cancel = true;
    form.SetClientSize(clientWidth, buttonTop + InputButtonHeight + InputMargin);
    // Capturing the local form by reference works because ShowModal runs within this call. The
    // focus is set only when no control has it, so coming back to the form keeps the user's place.
    form.OnActivate = [&form, edit](TObject*) {
        if (!form.ActiveControl() && edit->CanFocus()) edit->SetFocus();
    };

    if (form.ShowModal() != mrOk) return false;
    value = edit->Text();
    return true;
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue) {
    std::string value = defaultValue;
    InputQuery(caption, prompt, value);
    return value;
}
