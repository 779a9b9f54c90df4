/*
 * Works a report's password prompt, search dialog, progress window and dialog page window by keys,
 * clicks and window messages, and checks what they leave behind. A prompt holds up the call that
 * opens it, so the answer is queued with AnswerWith before that call. The progress window takes
 * over the form that is active when it is made, which is why those tests first show a form, focus
 * it and pump; the form is disabled until the run is cancelled or the window is freed. The last
 * search text is static and outlives the dialogs.
 */
#include "../ui/ModalSteps.h"

#include "report/dialogs/DialogForm.h"
#include "report/forms/PasswordForm.h"
#include "report/forms/ProgressForm.h"
#include "report/forms/SearchDialog.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"

#include "ui/core/MemoryStream.h"
#include "ui/forms/Messages.h"

#include "platform/window/WindowMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <string>

namespace {

using SmallWindowsTest = ModalDialogFixture;

// A protected template: its page, and the password "abc" kept scrambled.
std::string ProtectedTemplate() {
    RegisterReportClasses();
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    page->SetName("Page1");
    report.ReportOptions().Password = "abc";
    TMemoryStream stream;
    report.SaveToStream(stream);
    // Saving scrambles the password in the stream alone; the report in memory must keep the
    // readable one.
    EXPECT_EQ(report.ReportOptions().Password, "abc");
    return std::string(stream.Bytes());
}

void ReportSmallWindowsLoad(TrpReport& report, const std::string& text) {
    TMemoryStream stream;
    stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
    // Writing leaves the position at the end, and the load reads from where the stream stands.
    stream.SetPosition(0);
    report.LoadFromStream(stream);
}

TEST_F(SmallWindowsTest, AProtectedTemplateLoadsOnlyWithItsPassword) {
    const std::string saved = ProtectedTemplate();
    // The quoted password must not be in the saved text, and the next check makes sure that it was
    // written in its scrambled form and not simply left out.
    EXPECT_EQ(saved.find("\"abc\""), std::string::npos);
    EXPECT_NE(saved.find("WXY"), std::string::npos);
    // What is typed, the key that ends the prompt and whether the page may load. The last row
    // types the right password but leaves with Escape, which must count as a refusal.
    struct Case {
        const char* typed;
        platform::UINT key;
        bool loaded;
    } cases[] = {{"abc", platform::VK_RETURN, true},
                 {"abd", platform::VK_RETURN, false},
                 {"abc", platform::VK_ESCAPE, false}};
    for (const Case& c : cases) {
        TrpReport report(nullptr);
        std::string caption, prompt;
        // The texts are read by the callback while the prompt is open, because the prompt is gone
        // when the load returns.
        AnswerWith({TypeStep(c.typed), KeyStep(c.key)}, [&](TCustomForm& d) {
            caption = d.Caption();
            prompt = dynamic_cast<TLabel*>(d.FindComponent("PasswordL"))->Caption();
        });
        ReportSmallWindowsLoad(report, saved);
        EXPECT_EQ(caption, "Password") << c.typed;
        EXPECT_EQ(prompt, "Enter the password:") << c.typed;
        // The page is the measure of a load: after a refusal no object of the template may be left
        // in the report.
        EXPECT_EQ(report.FindObject("Page1") != nullptr, c.loaded) << c.typed;
        if (c.loaded) {
            EXPECT_EQ(report.ReportOptions().Password, "abc");
            EXPECT_TRUE(messages.empty()) << messages.front();
        } else {
            EXPECT_EQ(report.ReportOptions().Password, "") << c.typed;
            ASSERT_EQ(messages.size(), 1u) << c.typed;
            EXPECT_NE(messages.front().find("Invalid password"), std::string::npos) << messages.front();
        }
        // The list belongs to the fixture, so without this the next refused case would count the
        // earlier message too.
        messages.clear();
    }
}

TEST_F(SmallWindowsTest, APreparationsOwnCopyIsReadWithoutAsking) {
    const std::string saved = ProtectedTemplate();
    TrpReport report(nullptr);
    // The flag lets the load pass over the prompt; the password is still read and kept in the
    // report.
    report.ReloadingTemplate = true;
    ReportSmallWindowsLoad(report, saved);  // no prompt is answered: asking would wait for ever
    EXPECT_NE(report.FindObject("Page1"), nullptr);
    EXPECT_EQ(report.ReportOptions().Password, "abc");
}

TEST_F(SmallWindowsTest, SearchTextIsRememberedOnlyWhenConfirmed) {
    // Static text may remain from a search made earlier in the same process, so the test starts
    // from an empty one.
    TrpSearchDialog::LastText().clear();
    {
        TrpSearchDialog dialog(nullptr);
        AnswerWith({TypeStep("abc"), KeyStep(platform::VK_RETURN)});
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.TextE->Text(), "abc");
    }
    std::string offered;
    {
        TrpSearchDialog dialog(nullptr);
        // The text offered is all selected: typing replaces it.
        AnswerWith({TypeStep("xyz"), KeyStep(platform::VK_ESCAPE)},
                   [&](TCustomForm& d) { offered = dynamic_cast<TEdit*>(d.FindComponent("TextE"))->Text(); });
        EXPECT_FALSE(dialog.Execute());
        // The typed text took the place of the offered one: xyz and not abcxyz.
        EXPECT_EQ(dialog.TextE->Text(), "xyz");
    }
    EXPECT_EQ(offered, "abc");
    // The second dialog was left with Escape, so the text confirmed in the first one is still
    // remembered.
    EXPECT_EQ(TrpSearchDialog::LastText(), "abc");
    TrpSearchDialog dialog(nullptr);
    EXPECT_EQ(dialog.CaseCB->Caption(), "Case sensitive");
    EXPECT_EQ(dialog.TopCB->Caption(), "Search from beginning");
}

TEST_F(SmallWindowsTest, ProgressDisablesTheActiveFormUntilCancelled) {
    ShowForm();
    form->SetFocus();
    Pump();
    auto progress = std::make_unique<TrpProgress>(nullptr);
    // Making the progress window is enough to disable the active form; Start has not been called
    // yet.
    EXPECT_FALSE(form->Enabled());
    // The panel shows no text of its own behind the message.
    EXPECT_EQ(progress->Panel1->Caption(), "");
    // With the third argument false the bar stays hidden and the message takes its place for a
    // window without a bar. The fourth argument decides about the cancel button.
    progress->Start(5, "Printing page 1", false, true);
    EXPECT_TRUE(progress->Visible());
    EXPECT_EQ(progress->LMessage->Top(), TrpProgress::MessageTopWithoutBar);
    EXPECT_FALSE(progress->Bar->Visible());
    progress->SetBarVisible(true);
    EXPECT_EQ(progress->LMessage->Top(), TrpProgress::MessageTopWithBar);
    progress->SetPosition(3);
    EXPECT_EQ(progress->Bar->Position(), 3);
    progress->SetMessage("Printing page 3");
    EXPECT_EQ(progress->LMessage->Caption(), "Printing page 3");

    // Cancelling does three things: it sets the terminated flag, hides the window and enables the
    // form again.
    progress->CancelB->Click();
    Pump();
    EXPECT_TRUE(progress->Terminated());
    EXPECT_FALSE(progress->Visible());
    EXPECT_TRUE(form->Enabled());
    // The flag stays set until it is taken back, so the same window can serve another run.
    progress->SetTerminated(false);
    EXPECT_FALSE(progress->Terminated());
}

TEST_F(SmallWindowsTest, ProgressGivesTheFormBackWhenFreed) {
    ShowForm();
    form->SetFocus();
    Pump();
    auto progress = std::make_unique<TrpProgress>(nullptr);
    progress->Start(100, "Preparing page 1", true, false);
    EXPECT_FALSE(progress->CancelB->Visible());
    EXPECT_FALSE(form->Enabled());
    // Nobody cancelled, so the destructor has to enable the form; otherwise it would stay dead to
    // all input.
    progress.reset();
    EXPECT_TRUE(form->Enabled());
}

// Unowned, a window manager keeps the window under the active form's own
// dialogs (the print's sheet), where it shows nothing: the form that was
// active owns it while it shows.
TEST_F(SmallWindowsTest, ProgressIsOwnedByTheActiveFormWhileItShows) {
    ShowForm();
    form->SetFocus();
    Pump();
    auto progress = std::make_unique<TrpProgress>(nullptr);
    progress->Start(5, "Printing page 1", true, true);
    // Reads the owner from the window itself and not from the component, since stacking goes by
    // the window's owner.
    EXPECT_EQ(platform::GetWindow(progress->Handle(), platform::GW_OWNER), form->Handle());
    progress->CancelB->Click();
    Pump();
    // Hidden, it is owned no longer: the form going does not take it along.
    EXPECT_EQ(platform::GetWindow(progress->Handle(), platform::GW_OWNER), nullptr);
}

// Look-alike kinds of the progress window's controls, as a host gives them.
class SmallWindowsPanel : public TPanel {
    using TPanel::TPanel;
};
class SmallWindowsLabel : public TLabel {
    using TLabel::TLabel;
};
class SmallWindowsBar : public TProgressBar {
    using TProgressBar::TProgressBar;
};
class SmallWindowsButton : public TButton {
    using TButton::TButton;
};

TEST_F(SmallWindowsTest, AReportsProgressWindowIsMadeOfTheKindsItWasGiven) {
    ShowForm();
    form->SetFocus();
    Pump();
    RegisterReportClasses();
    TrpReport report(nullptr);
    TrpProgressControls kinds;
    // Each function gets the owner and returns a new control, which that owner then frees.
    kinds.Panel = [](TComponent* owner) { return new SmallWindowsPanel(owner); };
    kinds.Label = [](TComponent* owner) { return new SmallWindowsLabel(owner); };
    kinds.Bar = [](TComponent* owner) { return new SmallWindowsBar(owner); };
    kinds.Button = [](TComponent* owner) { return new SmallWindowsButton(owner); };
    // Has to come before DoProgressStart, which makes the window and its controls.
    report.SetProgressControls(kinds);

    report.DoProgressStart(TrpReport::TrpProgressType::ptPrinting);
    TrpProgress* window = report.ProgressForm();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(dynamic_cast<SmallWindowsPanel*>(window->Panel1), nullptr);
    EXPECT_NE(dynamic_cast<SmallWindowsLabel*>(window->LMessage), nullptr);
    EXPECT_NE(dynamic_cast<SmallWindowsBar*>(window->Bar), nullptr);
    EXPECT_NE(dynamic_cast<SmallWindowsButton*>(window->CancelB), nullptr);
    EXPECT_EQ(window->Panel1->Parent(), window);
    for (TControl* control : {static_cast<TControl*>(window->LMessage), static_cast<TControl*>(window->Bar),
                              static_cast<TControl*>(window->CancelB)})
        EXPECT_EQ(control->Parent(), window->Panel1) << control->Name();
    EXPECT_EQ(window->Panel1->Align(), TAlign::alClient);
    EXPECT_FALSE(form->Enabled());

    report.DoProgress(TrpReport::TrpProgressType::ptPrinting, 2);
    EXPECT_EQ(window->LMessage->Caption(), "Printing page 2");
    // The given button still cancels the run.
    window->CancelB->Click();
    // The click alone marks the progress window; the report takes the cancel over at its next
    // progress step.
    report.DoProgress(TrpReport::TrpProgressType::ptPrinting, 3);
    EXPECT_TRUE(report.Terminated());
    // Stopping frees the window, which also enables the form again.
    report.DoProgressStop(TrpReport::TrpProgressType::ptPrinting);
    EXPECT_EQ(report.ProgressForm(), nullptr);
    EXPECT_TRUE(form->Enabled());
}

TEST_F(SmallWindowsTest, DialogPageWindowKeepsOpenAndTellsOfMoves) {
    TComponent threadOwner(nullptr);
    // The owner's tag is how a form learns that it is meant for thread-safe use; the plain owner
    // below has no such tag.
    threadOwner.SetTag(TrpDialogForm::kThreadSafeTag);
    TComponent plainOwner(nullptr);
    TrpDialogForm threaded(&threadOwner), plain(&plainOwner);
    EXPECT_TRUE(threaded.ThreadSafe());
    EXPECT_FALSE(plain.ThreadSafe());
    // The form does not stay with the owner it was given, so whoever makes it has to free it.
    EXPECT_EQ(plain.Owner(), nullptr);
    EXPECT_EQ(plain.ControlCount(), 0);

    int modified = 0;
    plain.OnModify = [&](TObject* sender) { modified += sender == &plain; };
    plain.Show();
    Pump();
    // The form comes with a close query handler that refuses, so it stays visible until that
    // handler is removed below.
    plain.Close();
    Pump();
    EXPECT_TRUE(plain.Visible());
    // Windows sends this message once the user has finished moving or sizing a window; sending it
    // directly stands for one such move.
    platform::SendMessage(plain.Handle(), platform::WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(modified, 1);
    auto code = platform::SendMessage(plain.Handle(), platform::WM_GETDLGCODE, 0, 0);
    // The window asks for the arrow and Tab keys itself, so they are not used up by dialog
    // navigation. The mask leaves any other bits of the answer out of the comparison.
    EXPECT_EQ(code & (DLGC_WANTARROWS | DLGC_WANTTAB), DLGC_WANTARROWS | DLGC_WANTTAB);
    plain.OnCloseQuery = nullptr;
    plain.Close();
    Pump();
    EXPECT_FALSE(plain.Visible());
}

}  // namespace
