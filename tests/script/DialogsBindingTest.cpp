// The message box and the font dialog from a script, answered by keys once
// their modal loop runs.
#include "../ui/ModalSteps.h"
#include "../ui/PrinterFixtures.h"

#include "script/component/Script.h"
#include "script/core/Declarations.h"
#include "script/grammar/ScriptGrammars.h"
#include "ui/core/StringList.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Screen.h"
#include "ui/variant/VariantErrors.h"

#include "platform/window/MessageQueue.h"

namespace {

// Prepares the answer to a modal dialog, then runs a script that opens it. The order matters:
// AnswerWith comes before each Run that shows a window, because Execute does not return until the
// dialog is closed. The using line keeps the fixture's own AnswerWith, which takes a list of
// steps, visible beside the one declared here; without it the new overload would hide it.
struct ScriptDialogs : ModalDialogFixture {
    using ModalDialogFixture::AnswerWith;
    // Keys pressed once the modal loop runs: a posted message arrives there.
    // Text typed first goes to the control that has the focus.
    void AnswerWith(platform::UINT key, std::string typed = {}) {
        ShowForm();
        // The former handler is kept and gets every other message. A later call may wrap this one
        // in turn, but the newest handler returns without passing the posted message on, so one
        // message gives one answer.
        auto inner = form->WindowProc;
        form->WindowProc = [inner, key, typed](TMessage& m) {
            if (m.Msg == platform::WM_APP + 2) {
                // By the time the message is handled the dialog is the active form, so its caption
                // can be read here, before the key closes it.
                TCustomForm* dialog = Screen->ActiveForm();
                seenCaption = dialog ? dialog->Caption() : "";
                if (!typed.empty()) platform::testing::TypeText(typed.c_str());
                platform::testing::PressKey(key);
                platform::testing::ReleaseKey(key);
                return;
            }
            inner(m);
        };
        // Posting only queues the message. Sending it would run the handler at once, before the
        // script has opened anything, and the key would go to the wrong window.
        platform::PostMessage(form->Handle(), platform::WM_APP + 2, 0, 0);
    }

    // Each call builds a new script and leaves its syntax type at the default, under which the
    // Pascal sources of these tests compile. A compile error is returned as text, so it shows up
    // in the comparison with the expected output.
    std::string Run(const std::string& source) {
        RegisterScriptGrammars();
        TscScript script(nullptr);
        script.AddRTTI();
        std::string output;
        script.AddMethod("procedure Print(Value: Variant)",
                         [&output](TObject*, const TClassInfo*, const std::string&, TscMethodHelper& method) {
                             output += VarToStr(method.GetParam(0)) + "\n";
                             return Variant(0);
                         });
        TStringList lines;
        lines.SetText(source);
        script.SetLines(lines);
        if (!script.Compile()) return "error: " + script.ErrorMessage() + " at " + script.ErrorPosition();
        script.Execute();
        return output;
    }

    // Static, so that the window handler can set it without capturing the fixture. It keeps the
    // caption of the last dialog answered and is not cleared between answers.
    static inline std::string seenCaption;
};

TEST_F(ScriptDialogs, MessageDlgGivesTheModalResultOfTheKeyPressed) {
    const struct {
        platform::UINT key;
        const char* output;
    } cases[] = {
        {platform::VK_RETURN, "6\nTrue\n"},
        {platform::VK_ESCAPE, "7\nFalse\n"},
    };
    // Enter takes Yes, whose modal result is 6, and Escape counts as No, which is 7. The script
    // compares the result with 6 to show that it arrives as a plain number.
    for (const auto& c : cases) {
        AnswerWith(c.key);
        EXPECT_EQ(Run("var r: Integer;\n"
                      "begin\n"
                      "  r := MessageDlg('Записать?', mtConfirmation, [mbYes, mbNo], 0);\n"
                      "  Print(r); Print(r = 6);\n"
                      "end."),
                  c.output);
        EXPECT_EQ(seenCaption, "Confirm");
    }
}

TEST_F(ScriptDialogs, DialogKindOutsideTheListIsAScriptError) {
    // No key is queued, so both calls have to refuse the kind before a window opens; a dialog
    // shown here would have nobody to close it.
    EXPECT_EQ(Run("begin\n"
                  "  try MessageDlg('x', 9, [mbOK], 0) except Print(ExceptionMessage) end;\n"
                  "  try MessageDlg('x', -1, [mbOK], 0) except Print(ExceptionMessage) end;\n"
                  "end."),
              "MessageDlg: нет вида окна 9\nMessageDlg: нет вида окна -1\n");
}

TEST_F(ScriptDialogs, InputBoxAndInputQueryGiveWhatWasTyped) {
    const struct {
        platform::UINT key;
        const char* typed;
        const char* output;
    } cases[] = {
        {platform::VK_RETURN, "", "старое\nTrue старое\n"},
        {platform::VK_RETURN, "Новое 42", "Новое 42\nTrue Новое 42\n"},
        {platform::VK_ESCAPE, "Новое 42", "старое\nFalse старое\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.key == platform::VK_RETURN ? " Enter" : " Escape"));
        std::string output;
        // Each answer serves one dialog, so it is prepared again before the second Run. Typed text
        // replaces the offered one instead of being added to it, and after Escape both the default
        // and the variable s keep the old text.
        AnswerWith(c.key, c.typed);
        output += Run("begin Print(InputBox('Имя', 'Введите имя:', 'старое')) end.");
        EXPECT_EQ(seenCaption, "Имя");
        AnswerWith(c.key, c.typed);
        output += Run("var s: string; ok: Boolean;\n"
                      "begin s := 'старое'; ok := InputQuery('Имя', 'Введите имя:', s); Print(VarToStr(ok) + ' ' + s) end.");
        EXPECT_EQ(output, c.output);
    }
}

TEST_F(ScriptDialogs, FontDialogGivesTheFontChosenByKeys) {
    const char* const program =
        "var d: TFontDialog;\n"
        "begin\n"
        "  d := TFontDialog.Create(nil);\n"
        "  d.Font.Name := 'Liberation Serif'; d.Font.Size := 10;\n"
        "  if d.Execute then Print('OK') else Print('cancelled');\n"
        "  Print(d.Font.Name); Print(d.Font.Size);\n"
        "  d.Free;\n"
        "end.";
    const std::string last = Screen->Fonts()->Strings(Screen->Fonts()->Count() - 1);
    // The last family, and 14 points typed over the size.
    std::vector<ModalStep> steps{FocusStep("Faces"), KeyStep(platform::VK_END), FocusStep("Size"), KeyStep(platform::VK_END)};
    // Four presses from the end of the field clear up to four characters, more than the two of
    // "10", so that 14 is not appended to what was there.
    for (int i = 0; i < 4; ++i) steps.push_back(KeyStep(platform::VK_BACK));
    steps.push_back(TypeStep("14"));
    steps.push_back(KeyStep(platform::VK_RETURN));
    AnswerWith(steps);
    EXPECT_EQ(Run(program), "OK\n" + last + "\n14\n");
    // Only the closing key changes. The family and size are still chosen in the dialog, so the old
    // name and 10 in the output show that cancelling leaves the Font property untouched.
    steps.back() = KeyStep(platform::VK_ESCAPE);  // the same choice given up
    AnswerWith(steps);
    EXPECT_EQ(Run(program), "cancelled\nLiberation Serif\n10\n");
}

TEST_F(ScriptDialogs, PrinterSetupDialogSetsTheProgramsPrinterOnlyWhenConfirmed) {
    NoPrintServer none;
    FreshPrinter fresh;
    const char* const program =
        "var d: TPrinterSetupDialog;\n"
        "begin\n"
        "  d := TPrinterSetupDialog.Create(nil);\n"
        "  Print(d.ClassName);\n"
        "  if d.Execute then Print('OK') else Print('cancelled');\n"
        "  d.Free;\n"
        "end.";
    const struct {
        platform::UINT key;
        const char* output;
        TPrinterOrientation orientation;
    } cases[] = {
        {platform::VK_ESCAPE, "TPrinterSetupDialog\ncancelled\n", TPrinterOrientation::poPortrait},
        {platform::VK_RETURN, "TPrinterSetupDialog\nOK\n", TPrinterOrientation::poLandscape},
    };
    // The cancelled case has to come first. Landscape is clicked both times, and only a printer
    // still in portrait can show that Escape discarded the choice; after the confirmed case it
    // would already be landscape.
    for (const auto& c : cases) {
        AnswerWith({ClickStep("Landscape"), KeyStep(c.key)});
        EXPECT_EQ(Run(program), c.output);
        EXPECT_EQ(Printer()->Orientation(), c.orientation);
    }
}

}  // namespace
