/*
 * Drives the printer setup dialog with scripted keys and clicks and checks what reaches the
 * program's printer object. The steps are handed over before Execute and end it with Return or
 * Escape. Over the private server the same choices are confirmed in one test and cancelled in
 * another; without a server the dialog still sets the mode used for printing into a file.
 */
#include "ModalSteps.h"
#include "PrinterFixtures.h"
#include "../support/PrivatePrintServer.h"

#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/dialogs/PrinterSetupDialog.h"

namespace {

// The dialog over the test's own print server: "Velzar_PDF" (the default)
// and "Velzar_Closed", both offering A4 and Letter.
struct PrinterSetupDialogTest : ModalDialogFixture {
    std::unique_ptr<PrivatePrintServer> server;
    FreshPrinter fresh;
    TPrinterSetupDialog dialog{nullptr};
    void SetUp() override {
        ModalDialogFixture::SetUp();
        if (!PrivatePrintServer::Installed())
            GTEST_SKIP() << "the print server (cupsd, Debian package cups) is not installed";
        server = std::make_unique<PrivatePrintServer>();
    }
    // Compares the three things the scripted choices change with the values a fresh printer object
    // starts from: the default queue, portrait and A4.
    void ExpectPrinterUntouched() {
        EXPECT_EQ(Printer()->PrinterName(), PrivatePrintServer::OpenQueue);
        EXPECT_EQ(Printer()->Orientation(), TPrinterOrientation::poPortrait);
        EXPECT_EQ(Printer()->DeviceMode().dmPaperSize, platform::DMPAPER_A4);
    }
};

// The other printer, Letter and landscape chosen.
std::vector<ModalStep> ChooseClosedLetterLandscape(platform::UINT last) {
    // Up moves from the default queue to the closed one and Down from A4 to Letter. The last key
    // alone decides between OK and Cancel, so both tests make exactly the same changes first.
    return {FocusStep("Printers"), KeyStep(platform::VK_UP),   FocusStep("Paper"),
            KeyStep(platform::VK_DOWN), ClickStep("Landscape"), KeyStep(last)};
}

TEST_F(PrinterSetupDialogTest, ShowsThePrinterAndItsModeAsTheyAre) {
    // Turned away from the default portrait before the dialog opens, so the ticked landscape
    // button can only have come from the printer object.
    Printer()->SetOrientation(TPrinterOrientation::poLandscape);
    std::string shown;
    AnswerWith({KeyStep(platform::VK_ESCAPE)}, [&](TCustomForm& d) {
        auto* printers = dynamic_cast<TComboBox*>(d.FindComponent("Printers"));
        auto* paper = dynamic_cast<TComboBox*>(d.FindComponent("Paper"));
        auto* landscape = dynamic_cast<TRadioButton*>(d.FindComponent("Landscape"));
        shown = d.Caption() + ";" + printers->Text() + ";" + paper->Text() + ";" +
                (landscape->Checked() ? "landscape" : "portrait");
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(shown, std::string("Настройка печати;") + PrivatePrintServer::OpenQueue + ";A4;landscape");
}

TEST_F(PrinterSetupDialogTest, OkGivesTheChoicesToTheProgramsPrinter) {
    AnswerWith(ChooseClosedLetterLandscape(platform::VK_RETURN));
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(Printer()->PrinterName(), PrivatePrintServer::ClosedQueue);
    EXPECT_EQ(Printer()->Orientation(), TPrinterOrientation::poLandscape);
    EXPECT_EQ(Printer()->DeviceMode().dmPaperSize, platform::DMPAPER_LETTER);
}

TEST_F(PrinterSetupDialogTest, CancelLeavesTheProgramsPrinterAsItWas) {
    AnswerWith(ChooseClosedLetterLandscape(platform::VK_ESCAPE));
    EXPECT_FALSE(dialog.Execute());
    // The choices were made on the form before Escape, so this fails if the dialog passes them on
    // before OK.
    ExpectPrinterUntouched();
}

struct PrinterSetupDialogWithoutPrinterTest : ModalDialogFixture {
    NoPrintServer none;
    FreshPrinter fresh;
    TPrinterSetupDialog dialog{nullptr};
};

TEST_F(PrinterSetupDialogWithoutPrinterTest, SetsTheModeForPrintingIntoAFile) {
    // Starts at -1 so that an empty list, counted as 0, differs from a callback that never ran.
    int listed = -1;
    std::string paper;
    AnswerWith({ClickStep("Landscape"), KeyStep(platform::VK_RETURN)}, [&](TCustomForm& d) {
        listed = dynamic_cast<TComboBox*>(d.FindComponent("Printers"))->Items().Count();
        paper = dynamic_cast<TComboBox*>(d.FindComponent("Paper"))->Text();
    });
    // OK is accepted with an empty printer list: the paper and the orientation belong to the mode,
    // which exists without a queue.
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(paper, "A4");
    EXPECT_EQ(Printer()->Orientation(), TPrinterOrientation::poLandscape);
}

}  // namespace
