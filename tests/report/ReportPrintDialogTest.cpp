/*
 * Drives the print dialog and the print run behind it with scripted keys and clicks, then checks
 * the PDF pages, the report's options, the chosen printer and the windows left behind. A test
 * hands its steps to AnswerWith before it calls PrintReport or Execute, because those calls return
 * after the dialog has closed. A callback given to AnswerWith sees the dialog as it opened, before
 * the steps change it. PrintReport runs dialog and printing and puts the options back afterwards,
 * while Execute alone leaves the choices in the report, so tests of stored choices use Execute.
 */
#include "tests/report/PrintedReport.h"
#include "../support/PdfPages.h"
#include "../support/PrivatePrintServer.h"
#include "../support/TempFolder.h"
#include "../ui/ModalSteps.h"
#include "../ui/PrinterFixtures.h"

#include "report/forms/PrintDialog.h"
#include "report/forms/PrintDialogArt.h"
#include "report/forms/ProgressForm.h"
#include "report/printers/Printers.h"
#include "report/printers/ReportPrinting.h"

#include "ui/controls/ComboBox.h"
#include "ui/controls/Image.h"

#include <cups/cups.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// At 72 dpi one rendered pixel is one PDF point, so pixel positions and page sizes share one
// scale.
constexpr int ReportPrintDialogRenderDpi = 72;

// The report's print dialog answered by keys and clicks, over the test's
// own print server: "Velzar_Closed" is listed first, "Velzar_PDF" (the
// default) second.
struct ReportPrintDialogTest : ModalDialogFixture {
    // Declared before the printers so that it is destroyed after them. Both stay null when the
    // test is skipped.
    std::unique_ptr<PrivatePrintServer> server;
    std::unique_ptr<TrpPrinters> printers;
    TempFolder folder;
    void SetUp() override {
        ModalDialogFixture::SetUp();
        // GTEST_SKIP returns from SetUp, so nothing below runs and the test body is not entered.
        if (!PrivatePrintServer::Installed())
            GTEST_SKIP() << "the print server (cupsd, Debian package cups) is not installed";
        server = std::make_unique<PrivatePrintServer>();
        // The queues are listed on construction, so the server has to be up by now.
        printers = std::make_unique<TrpPrinters>();
    }
    std::string File(const char* name) const { return (folder.Path() / name).string(); }
    // Print into a file: the box ticked, OK, the file's name typed into the save dialog.
    static void IntoFile(std::vector<ModalStep>& steps, const std::string& file) {
        // Callers append these steps last: the first Return closes the print dialog, and whatever
        // follows goes to the save dialog. Space toggles the box, so it must start unticked.
        steps.push_back(FocusStep("FileCB"));
        steps.push_back(KeyStep(platform::VK_SPACE));
        steps.push_back(KeyStep(platform::VK_RETURN));
        steps.push_back(TypeStep(file.c_str()));
        steps.push_back(KeyStep(platform::VK_RETURN));
    }
    // Clears a field by going to its end and deleting six characters, then types the new text.
    // Extra Backspaces on a short text do nothing, but a text of eight characters would keep its
    // first two.
    static void Replace(std::vector<ModalStep>& steps, const char* edit, const char* text) {
        steps.push_back(FocusStep(edit));
        steps.push_back(KeyStep(platform::VK_END));
        for (int i = 0; i < 6; ++i) steps.push_back(KeyStep(platform::VK_BACK));
        steps.push_back(TypeStep(text));
    }
};

// Takes the whole road with the dialog's defaults: the default queue, the pages' own paper, the
// output sent into a file.
TEST_F(ReportPrintDialogTest, TwoPagesReachAPdfFileThroughTheDialog) {
    TwoPageReport r(9);
    std::string file = File("report.pdf");
    std::vector<ModalStep> steps;
    IntoFile(steps, file);
    std::string shownPrinter, shownSheet;
    // Starts as true so that the check below fails if the callback has not run.
    bool sheetEnabled = true;
    AnswerWith(steps, [&](TCustomForm& d) {
        auto* list = dynamic_cast<TComboBox*>(d.FindComponent("PrintersCB"));
        shownPrinter = list->Items().Item(list->ItemIndex());
        auto* sheet = dynamic_cast<TComboBox*>(d.FindComponent("PagPageSizeCB"));
        shownSheet = sheet->Items().Item(sheet->ItemIndex());
        sheetEnabled = sheet->Enabled();
    });
    // On failure the first message box text is printed, which names the reason.
    ASSERT_TRUE(PrintReport(r.report, r.store, *printers)) << (messages.empty() ? "" : messages.front());
    EXPECT_EQ(shownPrinter, PrivatePrintServer::OpenQueue);
    EXPECT_EQ(shownSheet, "Default");  // the default mode prints on the pages' own paper
    EXPECT_FALSE(sheetEnabled);

    // An assertion, since the pages below can't be measured or rendered if the file is missing or
    // short.
    ASSERT_EQ(pdfpages::PageCount(file), 2);
    for (int page = 1; page <= 2; ++page) {
        auto size = pdfpages::PageSize(file, page);
        // A4 is 210 × 297 mm; at 72 points to 25.4 mm that makes 595.3 × 841.9 points.
        EXPECT_NEAR(size.width, 595, 2);
        EXPECT_NEAR(size.height, 842, 2);
        auto pixels = pdfpages::RenderPage(file, page, ReportPrintDialogRenderDpi);
        // The memo from 10 mm (28 points), 75 points across and 15 down.
        EXPECT_LT(pixels.Gray(35, 35), 100) << page;
        // Both dark points lie within the memo, which spans 28 to 103 across and 28 to 43 down.
        EXPECT_LT(pixels.Gray(95, 38), 100) << page;
        // The light points surround it: (20, 20) is in the margin before 28, (110, 35) is right of
        // 103 and (60, 50) is below 43.
        EXPECT_GT(pixels.Gray(20, 20), 200) << page;
        EXPECT_GT(pixels.Gray(110, 35), 200) << page;
        EXPECT_GT(pixels.Gray(60, 50), 200) << page;
    }
}

// What is typed into the dialog shapes this run's output, yet the report's options read as before
// once PrintReport returns.
TEST_F(ReportPrintDialogTest, ChoicesLastForTheRunOnly) {
    TwoPageReport r(9);
    std::string file = File("second.pdf");
    std::vector<ModalStep> steps;
    Replace(steps, "PageNumbersE", "2");
    Replace(steps, "CopiesE", "3");
    IntoFile(steps, file);
    AnswerWith(steps);
    ASSERT_TRUE(PrintReport(r.report, r.store, *printers)) << (messages.empty() ? "" : messages.front());
    // Page 2 three times, a collated copy a sheet.
    EXPECT_EQ(pdfpages::PageCount(file), 3);
    // Read after the run: 3 copies and page 2 were printed, but the defaults are back.
    const TrpPrintOptions& options = r.report.PrintOptions();
    EXPECT_EQ(options.Copies, 1);
    EXPECT_TRUE(options.Collate);
    EXPECT_EQ(options.PageNumbers, "");
    // The store's copy number is set while copies print and must be back at 0 afterwards.
    EXPECT_EQ(r.store.CopyNo, 0);
}

// Calls Execute directly, with no print run to put the options back, so the choices the dialog
// stored can be read. Each option starts at a value other than its default, so a control that
// ignored it would show.
TEST_F(ReportPrintDialogTest, TheDialogShowsTheOptionsAndStoresTheChoices) {
    TwoPageReport r(9);
    TrpPrintOptions& options = r.report.PrintOptions();
    options.Copies = 4;
    options.Collate = false;
    options.PageNumbers = "1-2";
    options.PrintPages = TrpPrintPages::ppEven;
    options.Reverse = true;
    TrpPrintDialog dialog(nullptr, *printers);
    // The dialog reads its options from the report, so this has to be set before Execute.
    dialog.Report = &r.report;
    dialog.Pages = &r.store;
    dialog.Duplex = 2;
    std::string seen;
    // Scale mode picked: the sheet list opens and shows A4; "Simplex" picked.
    AnswerWith({FocusStep("PrintModeCB"), KeyStep(platform::VK_DOWN), KeyStep(platform::VK_DOWN), KeyStep(platform::VK_DOWN), FocusStep("DuplexCB"), KeyStep(platform::VK_DOWN),
                KeyStep(platform::VK_RETURN)},
               [&](TCustomForm& d) {
                   // Gathers the opening state in one string, a field at a time, so a single
                   // comparison covers all eight controls.
                   for (const char* name : {"CopiesE", "PageNumbersE"})
                       seen += dynamic_cast<TControl*>(d.FindComponent(name))->Text() + ";";
                   for (const char* name : {"PageNumbersRB", "CollateCB"})
                       seen += dynamic_cast<TCustomCheckBox*>(d.FindComponent(name))->Checked() ? "on;" : "off;";
                   for (const char* name : {"PrintPagesCB", "OrderCB", "DuplexCB", "PrintModeCB"})
                       seen += std::to_string(dynamic_cast<TComboBox*>(d.FindComponent(name))->ItemIndex()) + ";";
               });
    ASSERT_TRUE(dialog.Execute());
    // In the order read: 4 copies, pages 1-2, page numbers chosen, not collated, even pages (2),
    // reverse order (1), duplex entry 2, print mode entry 0.
    EXPECT_EQ(seen, "4;1-2;on;off;2;1;2;0;");
    // Three Downs lead from entry 0 to entry 3, which is the scale mode.
    EXPECT_EQ(options.PrintMode, TrpPrintMode::pmScale);
    // No step picks a sheet: 9, the number of A4, comes from the sheet list as it opened with the
    // mode.
    EXPECT_EQ(options.PrintOnSheet, 9);
    // One Down from entry 2, handed back through the dialog's own field and not through the
    // report's options.
    EXPECT_EQ(dialog.Duplex, 3);
    // Fields no step touched must survive the trip into the controls and back.
    EXPECT_EQ(options.Copies, 4);
    EXPECT_EQ(options.PageNumbers, "1-2");
    EXPECT_EQ(options.PrintPages, TrpPrintPages::ppEven);
    EXPECT_TRUE(options.Reverse);
}

// A thousand copies and more show as the plain number the four-digit
// copies field takes and reads back.
TEST_F(ReportPrintDialogTest, ThousandsOfCopiesShowAsAPlainNumber) {
    // A thousands separator would turn 1500 into five characters, one more than the field holds.
    TwoPageReport r(9);
    r.report.PrintOptions().Copies = 1500;
    TrpPrintDialog dialog(nullptr, *printers);
    dialog.Report = &r.report;
    dialog.Pages = &r.store;
    std::string shown;
    // Escape is enough, because the callback has read the field before the key arrives. It also
    // makes Execute return false.
    AnswerWith({KeyStep(platform::VK_ESCAPE)}, [&](TCustomForm& d) {
        shown = dynamic_cast<TControl*>(d.FindComponent("CopiesE"))->Text();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(shown, "1500");
}

// The copies picture is the hidden picture for the collate box's state,
// drawn without its background over a box of the window colour.
TEST_F(ReportPrintDialogTest, TheCopiesPictureShowsTheHiddenPictureOfTheCollateBoxOverTheWindowColour) {
    TwoPageReport r(9);
    // Pixels of the picture: index 0 collated, index 1 not collated.
    std::vector<std::uint32_t> shown[2];
    for (bool collate : {true, false}) {
        SCOPED_TRACE(collate ? "collated" : "not collated");
        r.report.PrintOptions().Collate = collate;
        TrpPrintDialog dialog(nullptr, *printers);
        dialog.Report = &r.report;
        dialog.Pages = &r.store;
        TCustomForm& d = dialog;
        // Shown without Execute, so the test keeps control and can read the pixels itself.
        d.Show();
        // The window has to be painted before its pixels mean anything.
        Pump();
        for (const char* hidden : {"CollateImg", "NonCollateImg"}) {
            auto* image = dynamic_cast<TImage*>(d.FindComponent(hidden));
            ASSERT_NE(image, nullptr) << hidden;
            // The two images only hold the pictures; what the user sees is drawn in CopiesPB.
            EXPECT_FALSE(image->Visible()) << hidden;
            EXPECT_EQ(image->Picture()->Width(), CopiesPictureWidth) << hidden;
        }
        auto* box = dynamic_cast<TControl*>(d.FindComponent("CopiesPB"));
        // The box's Left and Top are used as positions in this control's client area, so its
        // pixels are read from here.
        auto* group = dynamic_cast<TWinControl*>(d.FindComponent("Label2"));
        ASSERT_NE(box, nullptr);
        // One pixel in from the corner is clear of the sheets. It would show the picture's own
        // background if that were drawn as well.
        EXPECT_EQ(ClientPixel(group, box->Left() + 1, box->Top() + 1), PixelColor(clWindow))
            << "the box round the sheets";
        // Row by row in both rounds, so the two vectors compare pixel for pixel.
        for (int y = 0; y < box->Height(); ++y)
            for (int x = 0; x < box->Width(); ++x)
                shown[collate ? 0 : 1].push_back(ClientPixel(group, box->Left() + x, box->Top() + y));
        // Hidden before the dialog is destroyed at the end of the round.
        d.Hide();
    }
    EXPECT_NE(shown[0], shown[1]) << "the sheets in another order";
}

// The current page comes from the page store and is stored as an ordinary page number, so page 2
// becomes the text "2".
TEST_F(ReportPrintDialogTest, CurrentPagePrintsThePreviewsPage) {
    TwoPageReport r(9);
    r.store.SetCurrentPage(2);
    TrpPrintDialog dialog(nullptr, *printers);
    dialog.Report = &r.report;
    dialog.Pages = &r.store;
    // Return accepts the dialog straight after the click; nothing is printed, as Execute just
    // collects the choices.
    AnswerWith({ClickStep("CurPageRB"), KeyStep(platform::VK_RETURN)});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(r.report.PrintOptions().PageNumbers, "2");
}

// Zero copies must not close the dialog. The printer was already switched by then, so the cancel
// that follows also has to undo that switch.
TEST_F(ReportPrintDialogTest, NoCopiesAreAskedAgainAndCancelRestoresThePrinter) {
    TwoPageReport r(9);
    int before = printers->PrinterIndex();
    // Up moves from the default queue, listed second, to the closed one.
    std::vector<ModalStep> steps{FocusStep("PrintersCB"), KeyStep(platform::VK_UP)};
    Replace(steps, "CopiesE", "0");
    steps.push_back(KeyStep(platform::VK_RETURN));  // refused: the warning
    steps.push_back(KeyStep(platform::VK_RETURN));  // its OK; the dialog stays
    steps.push_back(KeyStep(platform::VK_ESCAPE));
    AnswerWith(steps);
    EXPECT_FALSE(PrintReport(r.report, r.store, *printers));
    // Cancelling the print dialog itself brings the earlier printer back, unlike cancelling the
    // save dialog after OK.
    EXPECT_EQ(printers->PrinterIndex(), before);
    EXPECT_EQ(r.report.PrintOptions().Copies, 1);
}

// The print dialog is accepted here and just the save dialog is cancelled, so the new printer
// stays although no job runs.
TEST_F(ReportPrintDialogTest, ACancelledFileNamePrintsNothingAndKeepsThePrinterChosen) {
    TwoPageReport r(9);
    const int before = printers->PrinterIndex();
    // Up needs an entry above the current one; at index 0 the test would prove nothing.
    ASSERT_GT(before, 0);
    std::vector<ModalStep> steps{FocusStep("PrintersCB"), KeyStep(platform::VK_UP), FocusStep("FileCB"),
                                 KeyStep(platform::VK_SPACE), KeyStep(platform::VK_RETURN),
                                 KeyStep(platform::VK_ESCAPE)};
    AnswerWith(steps);
    EXPECT_FALSE(PrintReport(r.report, r.store, *printers));
    EXPECT_EQ(printers->PrinterIndex(), before - 1);
    // Looks at the whole folder, so a file left under some other name would be noticed too.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// The dialog is accepted with the closed queue, so the failure comes from the server and must
// reach the user as one message.
TEST_F(ReportPrintDialogTest, APrinterThatRefusesTheJobFailsAndQueuesNothing) {
    TwoPageReport r(9);
    AnswerWith({FocusStep("PrintersCB"), KeyStep(platform::VK_UP), KeyStep(platform::VK_RETURN)});
    EXPECT_FALSE(PrintReport(r.report, r.store, *printers));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.front().find("Документ не напечатан"), std::string::npos) << messages.front();
    messages.clear();
    // A failed job doesn't undo the choice of printer.
    EXPECT_EQ(printers->Printer()->Name(), PrivatePrintServer::ClosedQueue);
    cups_job_t* jobs = nullptr;
    // A null name asks for all queues, 0 for all users' jobs, and finished jobs count too. A
    // failed query returns -1, which the check against 0 would catch.
    int queued = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(queued, jobs);
    EXPECT_EQ(queued, 0);
}

// Clicks the progress window's Cancel from inside the report's own progress event, which is where
// a running job can be reached.
TEST_F(ReportPrintDialogTest, CancelInTheProgressWindowAbortsTheJob) {
    TwoPageReport r(9);
    // Without the dialog no steps are needed, and the file name goes straight to the printer.
    r.report.PrintOptions().ShowDialog = false;
    std::string file = File("cancelled.pdf");
    printers->Printer()->FileName = file;
    std::vector<std::string> texts;
    bool disabledMeanwhile = false;
    r.report.OnProgress = [&](TrpReport& report, TrpReport::TrpProgressType, int) {
        TrpProgress* window = report.ProgressForm();
        // The event can come while there is no progress window; such calls are passed over.
        if (!window) return;
        texts.push_back(window->Message());
        // The program's form must be disabled while the progress window is up, and enabled again
        // after the run.
        disabledMeanwhile = !form->Enabled();
        window->CancelB->Click();
    };
    ShowForm();
    form->SetFocus();
    EXPECT_TRUE(PrintReport(r.report, r.store, *printers));  // ran, and was stopped
    EXPECT_TRUE(disabledMeanwhile);
    // One entry means that no further progress step followed the cancel.
    EXPECT_EQ(texts, std::vector<std::string>{""});  // the first sheet's step cancelled it
    EXPECT_TRUE(r.report.Terminated());
    EXPECT_EQ(r.report.ProgressForm(), nullptr);
    EXPECT_TRUE(form->Enabled());
    // An aborted job leaves no partial file.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(printers->Printer()->Printing());
}

// The stop event comes once, while the window still exists, so the one text noted is that of the
// last page.
TEST_F(ReportPrintDialogTest, TheProgressWindowCountsThePrintedPages) {
    TwoPageReport r(9);
    r.report.PrintOptions().ShowDialog = false;
    printers->Printer()->FileName = File("counted.pdf");
    std::vector<std::string> texts;
    r.report.OnProgressStop = [&](TrpReport& report, TrpReport::TrpProgressType, int) {
        if (report.ProgressForm()) texts.push_back(report.ProgressForm()->Message());
    };
    ASSERT_TRUE(PrintReport(r.report, r.store, *printers));
    EXPECT_EQ(texts, std::vector<std::string>{"Printing page 2"});
    EXPECT_EQ(pdfpages::PageCount(File("counted.pdf")), 2);
}

// Without any print queue the virtual printer stands in; a mode that prints
// on a chosen sheet offers A4 by its name, and the file gets that sheet.
struct PrintDialogWithoutQueuesTest : ModalDialogFixture {
    // Comes into force before the test body builds its TrpPrinters, which would otherwise find the
    // machine's own queues.
    NoPrintServer none;
    TempFolder folder;
};

TEST_F(PrintDialogWithoutQueuesTest, ModesOnASheetShowAndKeepA4) {
    for (int downs : {1, 2, 3}) {  // split, join, scale
        // A fresh report each round, since Execute stores the mode and the next round counts its
        // Downs from the first entry.
        TwoPageReport r(9);
        TrpPrinters printers;
        ASSERT_FALSE(printers.HasPhysicalPrinters());
        TrpPrintDialog dialog(nullptr, printers);
        dialog.Report = &r.report;
        std::vector<ModalStep> steps{FocusStep("PrintModeCB")};
        for (int i = 0; i < downs; ++i) steps.push_back(KeyStep(platform::VK_DOWN));
        // With the virtual printer OK leads to the save dialog without the file box being ticked,
        // so the name is typed next.
        steps.push_back(KeyStep(platform::VK_RETURN));
        steps.push_back(TypeStep((folder.Path() / "sheet.pdf").c_str()));
        steps.push_back(KeyStep(platform::VK_RETURN));
        AnswerWith(steps);
        ASSERT_TRUE(dialog.Execute()) << downs;
        const TrpPrintOptions& options = r.report.PrintOptions();
        // The mode's number equals its place in the list, so the count of Downs is the expected
        // value.
        EXPECT_EQ(static_cast<int>(options.PrintMode), downs);
        // Read after Execute has returned; the dialog object still holds its controls.
        EXPECT_EQ(dialog.PagPageSizeCB->Text(), "A4 210 × 297 мм") << downs;
        EXPECT_EQ(options.PrintOnSheet, 9) << downs;
    }
}

}  // namespace
