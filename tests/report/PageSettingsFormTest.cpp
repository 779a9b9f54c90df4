/*
 * Checks the page settings dialog from typed keys to the stored page: first the conversion between
 * millimetres and the shown units, then whole runs of the dialog. A run test queues its steps,
 * hands them to AnswerWith, and only then calls Execute, which plays them and reports whether the
 * dialog was accepted. The fixture's page, 210 x 297 mm with 10 mm margins, is the state the edits
 * start from and are compared with afterwards. Paper sizes and margins are millimetres on the
 * page, whatever unit the dialog shows.
 */
#include "../support/PrivatePrintServer.h"
#include "../support/ScopedEnvironment.h"
#include "../support/TempFolder.h"
#include "../ui/ModalSteps.h"

#include "report/forms/PageSettingsForm.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/printers/Printers.h"
#include "report/resources/Resources.h"
#include "report/utils/ProgramFiles.h"

#include "ui/core/IniFiles.h"

#include <filesystem>
#include <memory>
#include <string>

namespace {

TEST(PageSettingsUnits, CentimetresAndInches) {
    struct Case {
        double mm;
        int units;
        const char* shown;
    } cases[] = {{210, TrpPageSettingsForm::UnitsInches, "8.27"},
                 {100, TrpPageSettingsForm::UnitsCentimetres, "10"},
                 {297, 2, "29.70"},
                 {25.4, TrpPageSettingsForm::UnitsInches, "1"},
                 {50, 7, "0"}};
    for (const Case& c : cases) {
        std::string shown = TrpPageSettingsForm::DisplayText(TrpPageSettingsForm::ToDisplay(c.mm, c.units));
        // Either decimal separator is the system's to choose.
        for (char& ch : shown)
            if (ch == ',') ch = '.';
        // A whole result is shown bare and another with two decimals: 210 / 25.4 = 8.2677 gives
        // "8.27", while 100 mm gives "10". A unit code outside the known ones, 7 here, gives 0.
        EXPECT_EQ(shown, c.shown) << c.mm << " in unit " << c.units;
    }
    EXPECT_DOUBLE_EQ(TrpPageSettingsForm::FromDisplay(8.5, TrpPageSettingsForm::UnitsInches), 215.9);
    EXPECT_DOUBLE_EQ(TrpPageSettingsForm::FromDisplay(2.1, TrpPageSettingsForm::UnitsCentimetres), 21);
}

// The dialog over the test's own print server (papers A4 and Letter) and a
// settings store in a folder of the test's own.
struct PageSettingsFormTest : ModalDialogFixture {
    // Members are destroyed in reverse order, so the server outlives the printers, and the
    // settings folder outlives the report that keeps its store there.
    std::unique_ptr<PrivatePrintServer> server;
    std::unique_ptr<TrpPrinters> printers;
    TempFolder config;
    ScopedEnvironment environment;
    TrpReport report{nullptr};
    TrpReportPage* page = nullptr;
    void SetUp() override {
        ModalDialogFixture::SetUp();
        // GTEST_SKIP returns from SetUp at once and the test body does not run, so page may stay
        // null here.
        if (!PrivatePrintServer::Installed())
            GTEST_SKIP() << "the print server (cupsd, Debian package cups) is not installed";
        server = std::make_unique<PrivatePrintServer>();
        printers = std::make_unique<TrpPrinters>();
        // Set before a test first asks the report for its settings store, so that nothing is read
        // from or written to the user's own configuration.
        environment.Set("XDG_CONFIG_HOME", config.Path().string());
        RegisterReportClasses();
        page = new TrpReportPage(&report);
        page->SetName("Page1");
        page->SetPaperSize(9);
        page->LeftMargin = page->TopMargin = page->RightMargin = page->BottomMargin = 10;
    }
    // Only queues steps; the edit changes once the dialog runs them.
    static void Replace(std::vector<ModalStep>& steps, const char* edit, const char* text) {
        steps.push_back(FocusStep(edit));
        steps.push_back(KeyStep(platform::VK_END));
        // Eight backspaces from the end clear texts such as "29.70". A text of more than eight
        // characters would keep its beginning in front of the new one.
        for (int i = 0; i < 8; ++i) steps.push_back(KeyStep(platform::VK_BACK));
        steps.push_back(TypeStep(text));
    }
};

TEST_F(PageSettingsFormTest, ShowsThePageInInchesAndStoresTheChanges) {
    // Written before the dialog is created, so that it opens in inches.
    report.SettingsStore()->WriteInteger("Form.TrpDesignerForm", "Units", TrpPageSettingsForm::UnitsInches);
    TrpPageSettingsForm dialog(nullptr, *printers);
    dialog.Page = page;
    dialog.Report = &report;
    std::string shown;
    std::vector<ModalStep> steps;
    Replace(steps, "MarginLeftE", "1");
    steps.push_back(ClickStep("LandscapeRB"));
    steps.push_back(KeyStep(platform::VK_RETURN));
    // Reads the controls before the queued steps alter them: the width is still the portrait 8.27
    // (210 / 25.4) and the top margin 0.39 (10 / 25.4).
    AnswerWith(steps, [&](TCustomForm& d) {
        for (const char* name : {"WidthE", "MarginTopE", "UnitL1", "SizeCB"})
            shown += dynamic_cast<TControl*>(d.FindComponent(name))->Text() + ";";
    });
    ASSERT_TRUE(dialog.Execute());
    for (char& ch : shown)
        if (ch == ',') ch = '.';
    EXPECT_EQ(shown, "8.27;0.39;in;A4;");
    EXPECT_EQ(page->Orientation(), TPrinterOrientation::poLandscape);
    EXPECT_EQ(page->PaperSize(), 9);
    EXPECT_NEAR(page->PaperWidth(), 297, 1);
    EXPECT_NEAR(page->PaperHeight(), 210, 1);
    // The typed inch stays the left margin although the sheet was turned. Had the margins turned
    // with the paper, as SetOrientation does on its own, the 25.4 would have ended at the bottom.
    EXPECT_NEAR(page->LeftMargin, 25.4, 0.01);
    EXPECT_NEAR(page->TopMargin, 10, 0.01);
}

TEST_F(PageSettingsFormTest, AnOwnSizeTurnsWithTheSheet) {
    TrpPageSettingsForm dialog(nullptr, *printers);
    dialog.Page = page;
    dialog.Report = &report;
    std::vector<ModalStep> steps;
    Replace(steps, "WidthE", "10");  // typing a size picks the own size
    Replace(steps, "HeightE", "15");
    steps.push_back(ClickStep("LandscapeRB"));
    steps.push_back(KeyStep(platform::VK_RETURN));
    AnswerWith(steps);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(page->PaperSize(), TrpCustomPrinter::CustomPaper);
    // No unit is stored for this test and the typed numbers count as centimetres: 10 x 15 becomes
    // 100 x 150 mm, then landscape swaps it to 150 x 100.
    EXPECT_NEAR(page->PaperWidth(), 150, 0.01);
    EXPECT_NEAR(page->PaperHeight(), 100, 0.01);
    EXPECT_EQ(page->Orientation(), TPrinterOrientation::poLandscape);
}

TEST_F(PageSettingsFormTest, ASizeThatIsNoNumberIsAskedAgain) {
    TrpPageSettingsForm dialog(nullptr, *printers);
    dialog.Page = page;
    dialog.Report = &report;
    std::vector<ModalStep> steps;
    Replace(steps, "MarginTopE", "x");
    steps.push_back(KeyStep(platform::VK_RETURN));  // refused: the warning
    steps.push_back(KeyStep(platform::VK_RETURN));  // its OK
    // Escape is needed because the refused dialog stays open; leaving it this way must not touch
    // the page.
    steps.push_back(KeyStep(platform::VK_ESCAPE));
    AnswerWith(steps);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_DOUBLE_EQ(page->TopMargin, 10);
    EXPECT_EQ(page->PaperSize(), 9);
}

// F1 asks for the window's help, as in the print dialog: without a help
// file that is the warning naming it.
TEST_F(PageSettingsFormTest, F1AsksForHelp) {
    const std::string helpFile = rpProgramFolder() + rpResourceManager().HelpFile();
    // Removed first so that the warning is certain to come; remove does not fail when there is no
    // such file.
    std::filesystem::remove(helpFile);
    TrpPageSettingsForm dialog(nullptr, *printers);
    dialog.Page = page;
    dialog.Report = &report;
    AnswerWith({KeyStep(platform::VK_F1), KeyStep(platform::VK_ESCAPE)});
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(messages, std::vector<std::string>{"Файл справки не найден:\n" + helpFile});
    messages.clear();
}

}  // namespace
