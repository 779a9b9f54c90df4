/*
 * Checks what a report asks before it prepares pages, and that the answer decides whether any page
 * is made. The answer comes by one of three routes: a real modal window answered by a ModalDriver,
 * the engine's OnRunDialog hook called for each dialog page, or a script function named in the
 * report that replaces the dialog pages. A refusal makes PreparePages return false and leaves no
 * pages. The suite needs the headless display and the registered button class before its first
 * test.
 */
#include "tests/report/EngineFixture.h"
#include "tests/report/ModalDriver.h"
#include "tests/report/TemplateReadBack.h"
#include "report/dialogs/DialogControl.h"
#include "report/dialogs/DialogForm.h"
#include "ui/controls/Button.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Screen.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A push button a dialog page of a template can hold.
class TrpAnswerButton : public TrpDialogControl {
    DECLARE_CLASS_INFO
public:
    explicit TrpAnswerButton(TComponent* owner) : TrpDialogControl(owner) {
        // The button gets no owner because the unique_ptr already hands it to the dialog control;
        // an owner as well would mean two parties deleting it.
        SetControl(std::make_unique<TButton>(nullptr));
    }
};

const TClassInfo& TrpAnswerButton::StaticClass() {
    // Built once, on the first call, on top of the parent's class info. Caption goes through the
    // accessors of TrpDialogControl.
    static const TClassInfo info = TPublished<TrpAnswerButton>("TrpAnswerButton", TrpDialogControl::StaticClass())
                                       .String("Caption", &TrpDialogControl::Caption, &TrpDialogControl::SetCaption)
                                       .Build();
    return info;
}

namespace {

using namespace engine_fixture;

struct EngineDialogs : ::testing::Test {
    static void SetUpTestSuite() {
        // Must come before any form is created, so it runs once ahead of the whole suite.
        platform::testing::UseHeadlessDisplay();
        RegisterClass(TrpAnswerButton::StaticClass());
    }
    // Handles messages still queued by closed windows, so that they do not reach the next test.
    void TearDown() override { platform::testing::PumpMessages(); }
};

// Two records to print, behind a dialog page asking before they do; its button.
TrpAnswerButton& MakeReportWithDialog(Fixture& f) {
    TrpUserDataSet* rows = f.Data("Rows", 2);
    f.fields["Value"] = {rows, [](int rec) { return Variant(rec + 1); }};
    auto* row = f.AddBand<TrpMasterData>("Row", 0, 20);
    row->SetDataSet(rows);
    f.Memo(row, "RowValue", u"[Value]");
    // The report owns the page and the page owns the button, so neither is deleted by hand.
    auto* dialog = new TrpDialogPage(&f.report);
    dialog->SetName("Ask");
    dialog->SetCaption("Параметры отчёта");
    // The page needs this control: a dialog page without any is not asked at all.
    auto* ok = new TrpAnswerButton(dialog);
    ok->SetName("OkButton");
    ok->SetCaption("Готово");
    return *ok;
}

TEST_F(EngineDialogs, TheDialogPageIsShownModallyBeforeAnyPageIsPrepared) {
    struct Case {
        int answer;
        bool prepared;
        int pages;
    };
    for (const Case c : {Case{mrOk, true, 1}, Case{mrCancel, false, 0}}) {
        SCOPED_TRACE(c.answer);
        Fixture f(500);
        TrpAnswerButton& button = MakeReportWithDialog(f);
        bool shownFirst = false;
        // The user answers once the dialog's window is up.
        std::optional<ModalDriver> user;
        button.OnActivate = [&](TrpDialogPage* dialog) {
            // Three things must hold at the moment of activation: the dialog's own form is the
            // active one, it carries the page's caption, and no page has been prepared.
            shownFirst = Screen->ActiveForm() == static_cast<TCustomForm*>(dialog->Form()) &&
                         dialog->Form()->Caption() == "Параметры отчёта" && f.Pages().PageCount() == 0;
            // A window can be activated more than once, but only the first time starts a driver.
            // The dialog pointer is copied because the handler's parameter is gone when the driver
            // answers.
            if (!user) user.emplace([&c, dialog] { dialog->SetModalResult(c.answer); });
        };
        EXPECT_EQ(f.report.PreparePages(), c.prepared);
        EXPECT_TRUE(shownFirst);
        ASSERT_EQ(f.Pages().PageCount(), c.pages);
        if (c.pages > 0) {
            const std::vector<Placed> expected = {{"Row", 0, u"1"}, {"Row", 20, u"2"}};
            EXPECT_EQ(BandsOf(*f.Pages().PageAt(0)), expected);
        }
    }
}

TEST_F(EngineDialogs, OnlyVisibleDialogPagesWithControlsAreAskedInTheirOrder) {
    Fixture f(500);
    MakeReportWithDialog(f);
    auto* hidden = new TrpDialogPage(&f.report);
    hidden->SetName("Hidden");
    // With a button in it, this page can be left out only for being hidden.
    new TrpAnswerButton(hidden);
    hidden->SetVisible(false);
    auto* empty = new TrpDialogPage(&f.report);
    empty->SetName("Empty");
    auto* second = new TrpDialogPage(&f.report);
    second->SetName("Second");
    new TrpAnswerButton(second);

    struct Case {
        int firstAnswer;
        bool prepared;
        std::vector<std::string> asked;
    };
    // Both cases use the same report, so the cancelled second run also shows that the page made by
    // the first one does not remain. Cancelling "Ask" means "Second" is never reached.
    for (const Case& c : {Case{mrOk, true, {"Ask", "Second"}}, Case{mrCancel, false, {"Ask"}}}) {
        SCOPED_TRACE(c.firstAnswer);
        std::vector<std::string> asked;
        // The hook's result is taken as the dialog's answer, so no window is needed here.
        f.report.Engine()->OnRunDialog = [&](TrpDialogPage& page) {
            asked.push_back(page.Name());
            return page.Name() == "Ask" ? c.firstAnswer : mrOk;
        };
        EXPECT_EQ(f.report.PreparePages(), c.prepared);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(f.Pages().PageCount(), c.prepared ? 1 : 0);
    }
}

TEST_F(EngineDialogs, TheReportsDialogFunctionAnswersInsteadOfItsDialogPages) {
    for (bool goOn : {true, false}) {
        SCOPED_TRACE(goOn);
        Fixture f(500);
        MakeReportWithDialog(f);
        bool pageShown = false;
        f.report.Engine()->OnRunDialog = [&](TrpDialogPage&) {
            pageShown = true;
            return mrOk;
        };
        // The spaces around the name must not keep the function from being found.
        f.report.SetOnRunDialogs("  AskFirst ");
        // The main part sets Asked to False and the function then copies the incoming GoOn into
        // it, so Asked ends as True only if the function ran after the main part and was given
        // True. The value left in GoOn is the answer.
        f.report.ScriptText()->SetText(std::string("var Asked: Boolean;\r\n"
                                                   "procedure AskFirst(var GoOn: Boolean); begin Asked := GoOn; GoOn := ") +
                                       (goOn ? "True" : "False") +
                                       " end;\r\n"
                                       "begin\r\n  Asked := False\r\nend.");
        EXPECT_EQ(f.report.PreparePages(), goOn) << f.report.Errors().Text();
        EXPECT_TRUE(f.report.Calc("Asked").AsBoolean()) << "the function is called with true";
        // The report does have a visible page with a button, which would be asked if no function
        // were named.
        EXPECT_FALSE(pageShown);
        EXPECT_EQ(f.Pages().PageCount(), goOn ? 1 : 0);
    }
}

TEST_F(EngineDialogs, TheDialogFunctionsNameTravelsWithTheTemplateAndClearEmptiesIt) {
    TrpReport saved(nullptr);
    saved.SetOnRunDialogs("AskFirst");
    TrpReport loaded(nullptr);
    // Writes the template of the first report and loads it into the second, so the name can only
    // arrive through the template.
    ReadTemplateBack(saved, loaded);
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    EXPECT_EQ(loaded.OnRunDialogs(), "AskFirst");
    loaded.Clear();
    EXPECT_EQ(loaded.OnRunDialogs(), "");
}

}  // namespace
