/*
 * Shows a small report in a preview control on a form or in a preview window of the report's own,
 * and checks what ties report, control, window and pages together. ShowReport arms a timer, and
 * the pages come when LetTimerFire moves the virtual clock and pumps messages; PreparePages makes
 * them before it returns. Closing a window tells the host at once, but the window itself is freed
 * later by the message loop, so tests pump before they check that it is gone. Modal windows hold
 * up their caller, so the code that works them is handed to a ModalDriver beforehand.
 */
#include "tests/report/EngineFixture.h"
#include "tests/report/ModalDriver.h"
#include "tests/ui/ControlFixture.h"
#include "report/bands/DataBand.h"
#include "report/preview/control/Preview.h"
#include "report/preview/window/PreviewForm.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "platform/display/DisplayTesting.h"
#include "report/objects/Page.h"
#include "report/objects/View.h"
#include "report/dialogs/DialogForm.h"
#include "ui/controls/StatusBar.h"

#include <memory>
#include <vector>

namespace {

using engine_fixture::Fixture;

// Ten rows of 30 pixels on pages 100 pixels high: three rows a page, four pages.
constexpr int kRows = 10;
// The rows fall 3, 3, 3 and 1 on the pages, since a fourth row would need 120 of the 100 pixels.
constexpr int kReportShowPages = 4;
// Has to reach at least the delay of the timer that ShowReport arms, or LetTimerFire would pump
// without any page being made.
constexpr int kPrepareDelayMs = 60;

// Holds the ten-row report next to the form that ControlFixture supplies. Tests reach the report
// through Report() and must not keep that reference once the fixture's pointer has been reset.
class ReportShow : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        report = std::make_unique<Fixture>(100, engine_fixture::StoreKind::Pointer);
        TrpUserDataSet* rows = report->Data("Rows", kRows);
        // A field is a data set paired with a function from record number to value: record 0 gives
        // 1. The data set is held as a plain pointer, which matters when the report reads its
        // template again.
        report->fields["No"] = {rows, [](int rec) { return Variant(rec + 1); }};
        auto* band = report->AddBand<TrpMasterData>("Row", 0, 30);
        band->SetDataSet(rows);
        // The brackets make the memo's text an expression, so each row prints its own number.
        report->Memo(band, "No", u"[No]");
    }
    void TearDown() override {
        // The report goes first, while the form and its controls still exist, so that it can let
        // go of a preview it is linked to.
        report.reset();
        ControlFixture::TearDown();
    }
    TrpReport& Report() { return report->report; }
    // The armed timer fires and the preparation runs inside the message loop.
    static void LetTimerFire() {
        // The clock has to move before the pump: until then the timer is not due and the loop
        // finds nothing to do.
        platform::testing::AdvanceClock(kPrepareDelayMs);
        Pump();
    }
    // Null when the report shows in a control it was given or its window has gone. Tests that look
    // at a window after closing it keep the pointer from before.
    TrpPreviewForm* Window() { return dynamic_cast<TrpPreviewForm*>(Report().PreviewForm()); }
    // The screen point `x`, `y` pixels into the printable area of the preview's first page.
    static TPoint OnFirstPage(TrpPreview& preview, int x, int y) {
        // In spite of its name the rectangle is relative to the page area, which is why
        // ClientToScreen still has to be applied.
        TRect page = preview.PageArea()->PageRectOnScreen(0);
        return preview.PageArea()->ClientToScreen({page.Left + x, page.Top + y});
    }

    // Made with the fixture object, before SetUp runs, so timers armed in a test follow the
    // virtual time.
    platform::testing::VirtualClockScope clock;
    std::unique_ptr<Fixture> report;
};

TEST_F(ReportShow, PreviewControlShowsThePagesAsTheTimerPreparesThem) {
    auto* preview = Add<TrpPreview>(0, 0, 380, 260);
    ShowForm();
    Report().SetPreview(preview);
    EXPECT_EQ(preview->Report(), &Report());
    // The preview runs while the pages are made, and shows them as they come.
    std::vector<bool> runningAtStep;
    Report().OnProgress = [&](TrpReport&, TrpReport::TrpProgressType type, int) {
        // Taken down at each running step, because Running() is false again by the time the test
        // can look from outside.
        if (type == TrpReport::TrpProgressType::ptRunning) runningAtStep.push_back(preview->Running());
    };

    Report().ShowReport();
    // ShowReport has returned without making a page; the timer does that work.
    EXPECT_EQ(preview->PageCount(), 0);
    EXPECT_EQ(Report().PreviewForm(), nullptr);  // the control is used, no window of its own
    LetTimerFire();

    EXPECT_EQ(preview->PageCount(), kReportShowPages);
    EXPECT_EQ(preview->PageArea()->PageList().Count(), kReportShowPages);
    EXPECT_EQ(preview->PageNo(), 1);
    EXPECT_FALSE(preview->Running());
    // Four entries, each true: one running step for each page, with the preview marked as running
    // in all of them.
    EXPECT_EQ(runningAtStep, std::vector<bool>(kReportShowPages, true));
}

TEST_F(ReportShow, PreviewControlDestroyedOrLetGoLeavesNoLinkAndKeepsThePages) {
    auto* preview = Add<TrpPreview>(0, 0, 380, 260);
    ShowForm();
    Report().SetPreview(preview);
    // No timer is involved here: the pages are ready when the call returns.
    ASSERT_TRUE(Report().PreparePages());
    ASSERT_EQ(preview->PageCount(), kReportShowPages);

    Report().SetPreview(nullptr);
    EXPECT_EQ(preview->Report(), nullptr);
    EXPECT_EQ(preview->PageCount(), 0);
    // Letting the control go does not throw the prepared pages away.
    EXPECT_EQ(Report().PreviewPages()->PageCount(), kReportShowPages);

    // Linking the control again shows the pages that were kept, with no new preparation.
    Report().SetPreview(preview);
    EXPECT_EQ(preview->PageCount(), kReportShowPages);
    // The control's destruction must clear the report's pointer to it, or the next use of
    // Preview() would reach freed memory.
    delete preview;
    EXPECT_EQ(Report().Preview(), nullptr);
}

TEST_F(ReportShow, ControlTakenByAnotherReportIsLetGoByTheFirst) {
    auto* preview = Add<TrpPreview>(0, 0, 380, 260);
    Fixture other(100);
    Report().SetPreview(preview);
    // A control belongs to one report at a time, so taking it here must also clear the first
    // report's side of the link.
    other.report.SetPreview(preview);
    EXPECT_EQ(Report().Preview(), nullptr);
    EXPECT_EQ(other.report.Preview(), preview);
    EXPECT_EQ(preview->Report(), &other.report);
    // Deleting the control must clear the link of the report that holds it now.
    delete preview;
    EXPECT_EQ(other.report.Preview(), nullptr);
}

TEST_F(ReportShow, TheFirstOfTwoPassesIsShownInTheStatusBar) {
    Report().PreviewOptions().Modal = false;
    Report().EngineOptions().DoublePass = true;
    std::vector<std::string> firstPass, finalPass;
    Report().OnProgress = [&](TrpReport& report, TrpReport::TrpProgressType type, int) {
        // Other kinds of progress arrive here too, and there may be no window yet; both are passed
        // over before the status bar is read.
        if (type != TrpReport::TrpProgressType::ptRunning || !Window()) return;
        const std::string shown = Window()->StatusBar->Panels()->Items(0)->Text();
        (report.Engine()->FinalPass() ? finalPass : firstPass).push_back(shown);
    };
    Report().ShowReport();
    ASSERT_NE(Window(), nullptr);
    LetTimerFire();
    // The first pass goes through all four pages, one step for each, before the final pass begins.
    ASSERT_EQ(firstPass.size(), static_cast<std::size_t>(kReportShowPages));
    // Each step shows what the steps before it made.
    // The table's text ends in a blank, and one more comes before the count.
    EXPECT_EQ(firstPass[1], "First pass: page  1");
    // Step 1 was compared in full above, and step 0 comes before any page was made, so the loop
    // starts at 2 and checks just the unchanging beginning.
    for (std::size_t i = 2; i < firstPass.size(); ++i)
        EXPECT_EQ(firstPass[i].rfind("First pass: page  ", 0), 0u) << firstPass[i];
    // When both passes are over, the same panel shows the usual page position again.
    EXPECT_EQ(Window()->StatusBar->Panels()->Items(0)->Text(), "Page 1 of 4");
    Window()->Close();
    Pump();
}

TEST_F(ReportShow, MovingOverADialogPageClearsThePreviewsHint) {
    Report().PreviewOptions().Modal = false;
    Report().ShowReport();
    TrpPreviewForm* window = Window();
    ASSERT_NE(window, nullptr);
    LetTimerFire();
    Report().ShowProgressText("Подсказка", true);
    ASSERT_EQ(window->StatusBar->Panels()->Items(2)->Text(), "Подсказка");

    auto* page = new TrpDialogPage(&Report());
    page->SetName("Ask");
    page->SetClientWidth(200);
    page->SetClientHeight(100);
    // Starts as a text that is not empty: if the driver's code never ran, the comparison with an
    // empty text below would fail.
    std::string hintOverDialog = "не прочитано";
    // Must be made before ShowModal, which does not return until the dialog is closed. The code
    // runs inside the dialog's message loop.
    ModalDriver user([&] {
        // The middle of the 200 by 100 client area, so the pointer is surely over the dialog and
        // not over the preview.
        TPoint inside = page->Form()->ClientToScreen({100, 50});
        platform::testing::MoveMouse(inside.X, inside.Y);
        Pump();
        hintOverDialog = window->StatusBar->Panels()->Items(2)->Text();
        // Setting a result ends the modal loop and becomes what ShowModal returns.
        page->Form()->ModalResult = mrCancel;
    });
    EXPECT_EQ(page->ShowModal(), mrCancel);
    EXPECT_EQ(hintOverDialog, "");
    window->Close();
    Pump();
}

TEST_F(ReportShow, WithoutAControlANonModalWindowOpensAndClosesItself) {
    Report().PreviewOptions().Modal = false;
    int previews = 0;
    Report().OnPreview = [&](TObject* sender) {
        EXPECT_EQ(sender, &Report());
        ++previews;
    };
    std::vector<TObject*> closed;
    Report().OnClosePreview = [&](TObject* sender) { closed.push_back(sender); };

    Report().ShowReport();
    TrpPreviewForm* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(window->AppWindow());
    // The window's own control is linked to the report just as a control given by the host would
    // be.
    EXPECT_EQ(Report().Preview(), window->Preview());
    LetTimerFire();
    EXPECT_EQ(window->Preview()->PageCount(), kReportShowPages);
    EXPECT_EQ(window->Preview()->PageArea()->PageList().Count(), kReportShowPages);

    // The second argument picks the panel: false writes to panel 1, true to the hint panel 2.
    Report().ShowProgressText("Печать", false);
    EXPECT_EQ(window->StatusBar->Panels()->Items(1)->Text(), "Печать");
    Report().ShowProgressText("Подсказка", true);
    EXPECT_EQ(window->StatusBar->Panels()->Items(2)->Text(), "Подсказка");

    EXPECT_TRUE(closed.empty());
    window->Close();
    // The handler has run by the time Close returns. The window is still allocated then, and the
    // report's links to it are checked after the pump below.
    EXPECT_EQ(closed, std::vector<TObject*>{window});
    Pump();
    EXPECT_EQ(Report().PreviewForm(), nullptr);
    EXPECT_EQ(Report().Preview(), nullptr);
    // The pages belong to the report and not to the window, so closing the window leaves them.
    EXPECT_EQ(Report().PreviewPages()->PageCount(), kReportShowPages);
    Report().ShowProgressText("после закрытия", false);  // no window left to reach
}

TEST_F(ReportShow, APreparationThatFailsClosesTheOpenWindow) {
    Report().PreviewOptions().Modal = false;
    Report().ShowReport();
    LetTimerFire();
    TrpPreviewForm* window = Window();
    ASSERT_NE(window, nullptr);
    std::vector<TObject*> closed;
    Report().OnClosePreview = [&](TObject* sender) { closed.push_back(sender); };
    // Stopped before the engine runs: nothing was prepared.
    Report().OnAfterScriptCompile = [this](TObject*) { Report().SetTerminated(true); };
    EXPECT_FALSE(Report().PreparePages(true));
    // The host hears of it as of any other close of the window.
    EXPECT_EQ(closed, std::vector<TObject*>{window});
    Pump();
    EXPECT_EQ(Report().PreviewForm(), nullptr);
    EXPECT_EQ(Report().Preview(), nullptr);
}

// A print or an export of the window's pages runs the message loop: a
// close or a page command taken there is refused until it ends.
TEST_F(ReportShow, WhileThePagesPrintTheWindowNeitherClosesNorChangesThem) {
    Report().PreviewOptions().Modal = false;
    std::vector<TObject*> closed;
    Report().OnClosePreview = [&](TObject* sender) { closed.push_back(sender); };
    Report().ShowReport();
    LetTimerFire();
    TrpPreviewForm* window = Window();
    ASSERT_NE(window, nullptr);
    {
        // Holds the report busy for as long as the block lasts; the closing brace lets it go, so
        // the calls to be refused have to stay inside.
        const TrpReport::BusyScope printing(Report());
        ASSERT_TRUE(printing.Held());
        window->Preview()->DeleteCurrentPage();
        window->Preview()->AddBlankPage();
        window->Close();
        Pump();
        EXPECT_TRUE(closed.empty());
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(window->Preview()->PageCount(), kReportShowPages);
    }
    // The same command now works and takes the count from 4 to 3: the refusal ended with the
    // scope.
    window->Preview()->DeleteCurrentPage();
    EXPECT_EQ(window->Preview()->PageCount(), kReportShowPages - 1);
    window->Close();
    EXPECT_EQ(closed, std::vector<TObject*>{window});
}

TEST_F(ReportShow, MdiChildWindowGetsNoTaskBarButtonOfItsOwn) {
    Report().PreviewOptions().Modal = false;
    Report().PreviewOptions().MDIChild = true;
    // No pages are needed, as the window is there when ShowReport returns. It is left open, and
    // the report closes it when TearDown frees it.
    Report().ShowReport();
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(Window()->AppWindow());
}

TEST_F(ReportShow, ReportDestroyedWhileItsWindowIsOpenLeavesNothingDangling) {
    Report().PreviewOptions().Modal = false;
    Report().ShowReport();
    LetTimerFire();
    TrpPreviewForm* window = Window();
    ASSERT_NE(window, nullptr);
    // Counts the components the application owns, with the preview window among them, so that its
    // freeing shows as one fewer.
    const int formsBefore = Application->ComponentCount();

    bool told = false;
    Report().OnClosePreview = [&](TObject*) { told = true; };
    // The window outlives this call: it is closed here and freed by the pump below, so the pointer
    // may still be used until then.
    report.reset();
    EXPECT_FALSE(told) << "a report being freed calls no handler back";
    // Closed, and until the application frees it no longer showing the freed report's pages.
    EXPECT_EQ(window->Preview()->Report(), nullptr);
    EXPECT_EQ(window->Preview()->PreviewPages(), nullptr);
    // Asks for a repaint, so the pump would draw from the freed pages if the window still had a
    // link to them.
    window->Preview()->Invalidate();
    Pump();
    // Then freed by the application.
    EXPECT_EQ(Application->ComponentCount(), formsBefore - 1);
}

TEST_F(ReportShow, SecondShowReusesTheOpenWindowsControl) {
    Report().PreviewOptions().Modal = false;
    Report().ShowReport();
    LetTimerFire();
    TrpPreviewForm* window = Window();
    ASSERT_NE(window, nullptr);
    // The template was read back after the first run: the field follows its new data set.
    auto& field = report->fields["No"];
    field.first = dynamic_cast<TrpUserDataSet*>(Report().FindObject("Rows"));
    ASSERT_NE(field.first, nullptr);

    Report().ShowReport();
    // On the second show the open window's control counts as a control the report was given, so
    // the report has no window of its own although one is on the screen.
    EXPECT_EQ(Report().PreviewForm(), nullptr);
    EXPECT_EQ(Report().Preview(), window->Preview());
    LetTimerFire();
    EXPECT_EQ(window->Preview()->PageCount(), kReportShowPages);
    window->Close();
    Pump();
    // Closing the window takes its control along, and the report's link to that control must go
    // with it.
    EXPECT_EQ(Report().Preview(), nullptr);
}

TEST_F(ReportShow, ThePointerOverThePagesShowsHintsAndFollowsLinksInTheReportsWindow) {
    // Each row's number links to the third page and tells its hint.
    auto* number = dynamic_cast<TrpView*>(Report().FindObject("No"));
    ASSERT_NE(number, nullptr);
    // The link's text is what the status bar shows, and a click on it moves the preview to page 3.
    number->SetURL("@3");
    // The bar splits the hint: the part before it becomes the page area's pop-up hint, the part
    // after it goes to the status bar.
    number->SetHint("Строка|Номер строки");
    number->SetShowHint(true);
    Report().PreviewOptions().Modal = false;
    Report().ShowReport();
    LetTimerFire();
    TrpPreviewForm* window = Window();
    ASSERT_NE(window, nullptr);
    TrpPreview& preview = *window->Preview();
    preview.UseReportHints = true;
    ASSERT_EQ(preview.PageNo(), 1);

    // The first row covers the first 30 pixels of the page, so a point 10 pixels down lies on its
    // memo.
    const TPoint row = OnFirstPage(preview, 10, 10);
    platform::testing::MoveMouse(row.X, row.Y);
    Pump();
    EXPECT_EQ(window->StatusBar->Panels()->Items(1)->Text(), "@3") << "the link";
    EXPECT_EQ(window->StatusBar->Panels()->Items(2)->Text(), "Номер строки") << "the hint's long part";
    EXPECT_EQ(preview.PageArea()->Hint(), "Строка");
    EXPECT_TRUE(preview.PageArea()->ShowHint());

    // Below the rows nothing is under the pointer: the texts go, the hint is off.
    const TPoint below = OnFirstPage(preview, 300, 95);
    // Three rows of 30 pixels end at 90, so the height of 95 is below the last row and still on
    // the 100-pixel page.
    platform::testing::MoveMouse(below.X, below.Y);
    Pump();
    EXPECT_EQ(window->StatusBar->Panels()->Items(1)->Text(), "");
    EXPECT_EQ(window->StatusBar->Panels()->Items(2)->Text(), "");
    EXPECT_FALSE(preview.PageArea()->ShowHint());

    // For use from another thread no status text reaches a window.
    Report().EngineOptions().ThreadSafeMode = true;
    // Back on the same row as before, where the link's text would appear again if the mode did not
    // hold it back.
    platform::testing::MoveMouse(row.X, row.Y);
    Pump();
    EXPECT_EQ(window->StatusBar->Panels()->Items(1)->Text(), "");
    Report().EngineOptions().ThreadSafeMode = false;

    // The pointer is still on the row, so the click follows its link from page 1 to page 3.
    platform::testing::Click(row.X, row.Y);
    Pump();
    EXPECT_EQ(preview.PageNo(), 3) << "the link was followed";
    window->Close();
    Pump();
}

TEST_F(ReportShow, AClickOnADrillDownGroupInThePreviewPreparesTheReportAgainWithItOpened) {
    auto* group = new TrpGroupHeader(report->page);
    group->SetName("Group");
    group->SetBounds(0, 0, 700, 20);
    // The condition has a new value on each row, so each of the ten rows makes a group of its own.
    group->SetCondition("No");
    // The groups start closed: their headers print and their rows wait for a click.
    group->DrillDown = true;
    report->Memo(group, "Caption", u"Группа");
    report->page->FindObject("Row")->SetTop(40);  // below its group
    auto* preview = Add<TrpPreview>(0, 0, 380, 260);
    ShowForm();
    Report().SetPreview(preview);
    ASSERT_TRUE(Report().PreparePages()) << Report().Errors().Text();
    // Ten headers of 20 pixels fill two pages of 100. Opening one group adds a row of 30 pixels,
    // which no longer fits on two.
    const int closedPages = preview->PageCount();
    int preparations = 0;
    // Set after the first preparation, so that it counts just the one the click brings about.
    Report().OnBeginDoc = [&](TObject*) { ++preparations; };

    // 5 pixels down is inside the first group's header, which is 20 pixels high.
    const TPoint header = OnFirstPage(*preview, 10, 5);
    platform::testing::Click(header.X, header.Y);
    Pump();
    EXPECT_EQ(preparations, 1);
    EXPECT_EQ(Report().DrillState().Count(), 1);
    EXPECT_GT(preview->PageCount(), closedPages) << "the group's rows are shown now";
}

TEST_F(ReportShow, AModalWindowIsTheReportsWhileShownAndClosesWhenItsPreparationFails) {
    ASSERT_TRUE(Report().PreviewOptions().Modal);
    // Kept as a bare address for the comparisons after ShowReport has returned, when the window
    // may be freed; it must not be used to reach the window.
    TObject* shown = nullptr;
    std::vector<TObject*> closed;
    Report().OnClosePreview = [&](TObject* sender) { closed.push_back(sender); };
    std::string statusText;
    bool closedByTheFailure = false;
    ModalDriver user([&] {
        auto* window = dynamic_cast<TrpPreviewForm*>(Report().PreviewForm());
        // A way out for the case that the report does not know its modal window: without closing
        // the form here the loop would go on and the test would hang instead of failing.
        if (!window) {
            // Not the report's: end the loop from its control's window.
            auto* control = dynamic_cast<TComponent*>(Report().Preview());
            auto* form = dynamic_cast<TCustomForm*>(control ? control->Owner() : nullptr);
            if (form) form->Close();
            return;
        }
        shown = window;
        Report().ShowProgressText("Подсказка", false);
        statusText = window->StatusBar->Panels()->Items(1)->Text();
        Report().OnAfterScriptCompile = [this](TObject*) { Report().SetTerminated(true); };
        EXPECT_FALSE(Report().PreparePages(true));
        // A modal window is ended through its result, so a result other than mrNone means the
        // failed preparation has already closed it. Otherwise the next line does so, to let
        // ShowReport return.
        closedByTheFailure = window->ModalResult != mrNone;
        if (!closedByTheFailure) window->Close();
    });
    Report().ShowReport();

    ASSERT_NE(shown, nullptr) << "the modal window was the report's preview window while shown";
    EXPECT_EQ(statusText, "Подсказка");
    EXPECT_TRUE(closedByTheFailure);
    EXPECT_EQ(closed, std::vector<TObject*>{shown});
    EXPECT_EQ(Report().PreviewForm(), nullptr);
    EXPECT_EQ(Report().Preview(), nullptr);
}

}  // namespace

namespace {

// Groups the user opened or closed in one preparation's preview are
// forgotten by the next fresh preparation.
TEST_F(ReportShow, AFreshPreparationForgetsTheGroupsToggledBefore) {
    auto* preview = Add<TrpPreview>(0, 0, 380, 260);
    ShowForm();
    Report().SetPreview(preview);
    ASSERT_TRUE(Report().PreparePages()) << Report().Errors().Text();
    // Put in by hand, as if a group had been toggled in the preview. The next PreparePages starts
    // afresh and has to drop it, whereas the preparation that follows a click on a group keeps its
    // entry.
    Report().DrillState().Add("GH.1");
    ASSERT_TRUE(Report().PreparePages()) << Report().Errors().Text();
    EXPECT_EQ(Report().DrillState().Count(), 0);
    EXPECT_EQ(preview->PageCount(), kReportShowPages);
}

}  // namespace
