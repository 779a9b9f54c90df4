// Scripts that build forms of the class library's controls and handle
// their events, driven headless with injected mouse and keyboard input.
#include "HostedScript.h"
#include "script/members/MethodHelper.h"
#include "ui/controls/Button.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class FormsBindingTest : public ::testing::Test {
protected:
    // Runs once, before the first form exists, so that no window needs a real screen.
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }

    // The form the script left in its variable "Form"; the test owns it from then on.
    TForm& ScriptForm() {
        // Call this once in a test. A second call would find the same form in the variable, and
        // reset deletes the form it held before.
        form.reset(dynamic_cast<TForm*>(VariantToObject(hosted.script.Find("Form")->GetValue())));
        EXPECT_NE(form, nullptr);
        return *form;
    }
    void Run(const std::string& source) {
        ASSERT_TRUE(hosted.Compile(source)) << hosted.script.ErrorMessage() << " at " << hosted.script.ErrorPosition();
        hosted.script.Execute();
        // Showing a form leaves messages waiting. They are handled here so that a test starts from
        // a settled window.
        platform::testing::PumpMessages();
    }
    static void ClickAt(TControl& control, int x, int y) {
        // Clicks are injected in screen coordinates, while tests give points inside a control.
        // Pumping afterwards means that the handler has run by the time this returns.
        const TPoint at = control.ClientToScreen({x, y});
        platform::testing::Click(at.X, at.Y);
        platform::testing::PumpMessages();
    }

    // Declared before the form and therefore destroyed after it, so handlers that fire while a
    // form goes down still find their script.
    HostedScript hosted;
    std::unique_ptr<TForm> form;
};

// Shared by the click and typing tests. The form owns its three controls, so freeing it frees
// them. Only the button is given a name, and its handler prints the label's caption after setting
// it, so the output also shows that the caption was stored.
const char* const kFormProgram =
    "var Form: TForm; Button: TButton; Edit: TEdit; Shown: TLabel; Clicks: Integer;\n"
    "procedure ButtonClick(Sender: TObject);\n"
    "begin\n"
    "  Clicks := Clicks + 1;\n"
    "  Shown.Caption := TComponent(Sender).Name + ' ' + IntToStr(Clicks);\n"
    "  Print(Shown.Caption);\n"
    "end;\n"
    "procedure EditKeyPress(Sender: TObject; var Key: String);\n"
    "begin\n"
    "  Key := UpperCase(Key);\n"
    "end;\n"
    "begin\n"
    "  Form := TForm.Create(nil);\n"
    "  Form.SetBounds(120, 80, 320, 200);\n"
    "  Form.Caption := 'Проба';\n"
    "  Button := TButton.Create(Form);\n"
    "  Button.Name := 'OkButton';\n"
    "  Button.Parent := Form;\n"
    "  Button.SetBounds(10, 10, 100, 30);\n"
    "  Button.Caption := 'Нажми';\n"
    "  Edit := TEdit.Create(Form);\n"
    "  Edit.Parent := Form;\n"
    "  Edit.SetBounds(10, 50, 150, 24);\n"
    "  Shown := TLabel.Create(Form);\n"
    "  Shown.Parent := Form;\n"
    "  Shown.SetBounds(10, 90, 150, 20);\n"
    "  Button.OnClick := 'ButtonClick';\n"
    "  Edit.OnKeyPress := 'EditKeyPress';\n"
    "  Form.Show;\n"
    "end.";

}  // namespace

TEST_F(FormsBindingTest, ScriptFormHandlesAnInjectedClickThroughItsAdapter) {
    Run(kFormProgram);
    TForm& made = ScriptForm();
    EXPECT_TRUE(made.Visible());
    EXPECT_EQ(made.Caption(), "Проба");
    auto* button = dynamic_cast<TButton*>(made.FindComponent("OkButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Parent(), &made);
    EXPECT_EQ(button->Caption(), "Нажми");
    // Hooking a handler and showing the form must not fire it.
    EXPECT_EQ(hosted.output, "");  // nothing ran before the click

    ClickAt(*button, button->Width() / 2, button->Height() / 2);
    EXPECT_EQ(hosted.output, "OkButton 1\n");
    // The second click prints 2 because the script's variables keep their values after its main
    // block has ended.
    ClickAt(*button, button->Width() / 2, button->Height() / 2);
    EXPECT_EQ(hosted.output, "OkButton 1\nOkButton 2\n");
    // A click beside the button is not the button's.
    ClickAt(made, 250, 150);
    // The point 250, 150 lies right of and below all three controls, whose furthest edges are 160
    // and 110, so the form itself gets the click.
    EXPECT_EQ(hosted.output, "OkButton 1\nOkButton 2\n");
}

TEST_F(FormsBindingTest, KeyPressHandlerChangesTheTypedCharacters) {
    Run(kFormProgram);
    TForm& made = ScriptForm();
    TEdit* edit = nullptr;
    // The script left the edit unnamed, so it is found by its class among the components the form
    // owns.
    for (int i = 0; i < made.ComponentCount() && !edit; ++i) edit = dynamic_cast<TEdit*>(made.Components(i));
    ASSERT_NE(edit, nullptr);
    // Typed text goes to the control with the focus, which this click gives to the edit.
    ClickAt(*edit, 5, 5);
    platform::testing::TypeText("ok");
    platform::testing::PumpMessages();
    // Each character passes through the handler before it is inserted, so the edit never holds the
    // small letters.
    EXPECT_EQ(edit->Text(), "OK");
}

TEST_F(FormsBindingTest, ConstantsAndFormMembersReadAsTheHostHasThem) {
    Run("var Form: TForm;\n"
        "begin\n"
        "  Print(mrCancel); Print(crSize); Print(crHandPoint); Print(VK_NUMPAD9); Print(VK_F12); Print(bsDialog);\n"
        "  Print(taCenter); Print(clRed); Print(clBtnFace);\n"
        "  Form := TForm.Create(nil);\n"
        "  Form.ModalResult := mrOk; Print(Form.ModalResult);\n"
        "  Print(Form.Canvas <> nil);\n"
        "  Print(Application.ExeName <> '');\n"
        "end.");
    // Called for its effect: it takes over the form, which the check of form->ModalResult below
    // needs.
    ScriptForm();
    // One line for each Print in order: nine constants, then the modal result 1 read back through
    // the script, then two comparisons.
    EXPECT_EQ(hosted.output, "2\n-22\n-21\n105\n123\n3\n2\n255\n-16777201\n1\nTrue\nTrue\n");
    EXPECT_EQ(form->ModalResult, mrOk);
}

TEST_F(FormsBindingTest, CloseQueryHandlerKeepsTheFormOpen) {
    Run("var Form: TForm; Allow: Boolean;\n"
        "procedure FormCloseQuery(Sender: TObject; var CanClose: Boolean);\n"
        "begin CanClose := Allow; Print('asked') end;\n"
        "begin\n"
        "  Form := TForm.Create(nil); Form.SetBounds(50, 50, 200, 100);\n"
        "  Form.OnCloseQuery := 'FormCloseQuery';\n"
        "  Form.Show; Form.Close;\n"
        "end.");
    TForm& made = ScriptForm();
    // Allow was never set and reads as False, so the close inside the script was asked about once
    // and refused.
    EXPECT_EQ(hosted.output, "asked\n");
    EXPECT_TRUE(made.Visible());
    // The handler reads the variable each time it is asked, so changing it from the host alters
    // the next answer without running the script again.
    hosted.script.Find("Allow")->SetValue(Variant(true));
    made.Close();
    platform::testing::PumpMessages();
    EXPECT_EQ(hosted.output, "asked\nasked\n");
    // An allowed close hides the form without freeing it, which is why it can still be questioned
    // here.
    EXPECT_FALSE(made.Visible());
}

TEST_F(FormsBindingTest, ScriptsFillAndReadListItemsEditTextAndMemoLines) {
    Run("var Form: TForm; List: TListBox; Combo: TComboBox; Edit: TEdit; Memo: TMemo; Kept: TStringList;\n"
        "begin\n"
        "  Form := TForm.Create(nil);\n"
        "  List := TListBox.Create(Form); List.Parent := Form;\n"
        "  Combo := TComboBox.Create(Form); Combo.Parent := Form;\n"
        "  Edit := TEdit.Create(Form); Edit.Parent := Form;\n"
        "  Memo := TMemo.Create(Form); Memo.Parent := Form;\n"
        "  List.Items.Add('один'); List.Items.Add('два'); List.Items.Insert(0, 'ноль'); List.ItemIndex := 2;\n"
        "  Combo.Items.Add('красный'); Combo.Items.Add('синий'); Combo.ItemIndex := 1;\n"
        "  Edit.Text := 'правка';\n"
        "  Memo.Lines.Add('строка 1'); Memo.Lines.Add('строка 2');\n"
        "  Print(List.Items.Count); Print(List.Items[2]); Print(Combo.Items[0] + ' ' + Combo.Items[Combo.ItemIndex]);\n"
        "  Print(Edit.Text); Print(Memo.Lines.Count); Print(Memo.Lines[1]);\n"
        "  Kept := TStringList.Create; Kept.Add('x'); Kept.Add('y');\n"
        "  List.Items := Kept; Memo.Lines := Kept; Kept.Free;\n"
        "  Print(List.Items.CommaText + ' ' + IntToStr(Memo.Lines.Count));\n"
        "  try List.Items.Delete(5) except Print(ExceptionClassName) end;\n"
        "end.");
    // Inserting at 0 moves the later items up, so index 2 holds the second one added. The last
    // lines show that assigning Kept copies its texts, as they are still there after it is freed,
    // and that deleting index 5 of a two-item list raises an error which the script itself can
    // catch.
    EXPECT_EQ(hosted.output, "3\nдва\nкрасный синий\nправка\n2\nстрока 2\nx,y 2\nEStringListError\n");
    TForm& shown = ScriptForm();
    // Components are numbered in the order they were created with the form as owner, so a
    // reordering in the script needs the same one here.
    auto* list = dynamic_cast<TListBox*>(shown.Components(0));
    auto* combo = dynamic_cast<TComboBox*>(shown.Components(1));
    auto* edit = dynamic_cast<TEdit*>(shown.Components(2));
    auto* memo = dynamic_cast<TMemo*>(shown.Components(3));
    ASSERT_TRUE(list && combo && edit && memo);
    // Stops the test if the count is off, since the next line reads by index.
    ASSERT_EQ(list->Items().Count(), 2);
    EXPECT_EQ(list->Items().Item(1), "y");
    EXPECT_EQ(combo->Items().Item(1), "синий");
    // Choosing index 1 in the script also set the text the combo shows.
    EXPECT_EQ(combo->Text(), "синий");
    EXPECT_EQ(edit->Text(), "правка");
    EXPECT_EQ(memo->Lines()->Strings(0), "x");
}

TEST_F(FormsBindingTest, DestroyHandlerRunsWhenTheFormIsFreed) {
    Run("var Form: TForm; Note: TLabel;\n"
        "procedure FormDestroy(Sender: TObject);\n"
        "begin Print('destroying ' + TComponent(Sender).Name + ' with ' + Note.Caption) end;\n"
        "begin\n"
        "  Form := TForm.Create(nil); Form.Name := 'Probe';\n"
        "  Note := TLabel.Create(Form); Note.Parent := Form; Note.Caption := 'its label';\n"
        "  Form.OnDestroy := 'FormDestroy';\n"
        "end.");
    EXPECT_EQ(hosted.output, "");
    // Takes the form over without freeing it, so the handler has yet to run.
    ScriptForm();
    // The handler reads the label's caption, so it has to be called while the components the form
    // owns still exist.
    form.reset();
    EXPECT_EQ(hosted.output, "destroying Probe with its label\n");
}

// A data module is a component scripts name and make like a form; the
// components it holds are freed with it.
TEST_F(FormsBindingTest, ScriptsMakeDataModulesThatHoldComponents) {
    Run("var Module: TDataModule; Part: TComponent;\n"
        "begin\n"
        "  Module := TDataModule.Create(nil); Module.Name := 'Orders';\n"
        "  Part := TComponent.Create(Module); Part.Name := 'Table1';\n"
        "  Print(Module.ClassName); Print(TComponent(Part.Owner).Name);\n"
        "  Module.Free;\n"
        "end.");
    // The owner's name is read through the part, which shows that the module passed to Create
    // became its owner. The script frees the module itself, so the test has nothing to take over.
    EXPECT_EQ(hosted.output, "TDataModule\nOrders\n");
}
