/*
 * Checks the page-range rule by itself, then the print dialog by playing key strokes into it. The
 * steps are handed over before Execute runs, together with a callback that is given the dialog's
 * form; what it reads there is kept in variables and compared after Execute returns. Results are
 * looked for both in the TPrintDialog fields and in the program's printer object. One fixture
 * works against a private print server with two queues, the other with the client library cut off
 * from a server.
 */
#include "ModalSteps.h"
#include "PrinterFixtures.h"
#include "../support/PrivatePrintServer.h"

#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Label.h"
#include "ui/dialogs/PrintDialog.h"

namespace {

TEST(PageRange, WithinTheLimitsAndInOrder) {
    const struct {
        int from, to, min, max;
        // Matched as a substring, so the rest of the wording may change without breaking the
        // table.
        const char* error;  // a part of it; empty: none
    } cases[] = {
        {1, 10, 1, 10, ""},
        {3, 3, 1, 10, ""},
        {0, 5, 0, 10, "от 1 до 10"},  // page numbers start at 1
        {2, 12, 1, 10, "от 1 до 10"},
        {5, 3, 1, 10, "после последней"},
        {7, 900, 1, 0, ""},  // no upper limit
        {-1, 3, 1, 0, "не меньше 1"},
        {4, 9, 5, 9, "от 5 до 9"},
    };
    for (const auto& c : cases) {
        std::string error = PageRangeError(c.from, c.to, c.min, c.max);
        // The empty case needs its own comparison: find("") succeeds at position 0 of any string,
        // so a wrongly reported error would pass the check below.
        if (*c.error == 0) {
            EXPECT_EQ(error, "") << c.from << "-" << c.to;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.from << "-" << c.to << ": " << error;
        }
    }
}

// The dialog over the test's own print server and its two printers.
struct PrintDialogTest : ModalDialogFixture {
    // Declared before the printer and the dialog, so it is destroyed after them: the server still
    // runs while the old printer object is put back.
    std::unique_ptr<PrivatePrintServer> server;
    FreshPrinter fresh;
    TPrintDialog dialog{nullptr};
    bool pagesEnabled = false, toFileVisible = false;
    void SetUp() override {
        ModalDialogFixture::SetUp();
        // A skip in SetUp keeps the test body from running, so no test meets the null server
        // pointer.
        if (!PrivatePrintServer::Installed())
            GTEST_SKIP() << "the print server (cupsd, Debian package cups) is not installed";
        server = std::make_unique<PrivatePrintServer>();
    }
    void Answer(std::vector<ModalStep> steps) {
        // The form is looked at while the dialog is up, so its state is copied into the fixture's
        // members for the checks that follow Execute.
        AnswerWith(std::move(steps), [this](TCustomForm& d) {
            pagesEnabled = dynamic_cast<TControl*>(d.FindComponent("Pages"))->Enabled();
            toFileVisible = dynamic_cast<TControl*>(d.FindComponent("PrintToFile"))->Visible();
        });
    }
    // The edit focused, then its text replaced.
    static void Replace(std::vector<ModalStep>& steps, const char* edit, const char* text) {
        // Steps are appended, so several edits can be chained in one script.
        steps.push_back(FocusStep(edit));
        steps.push_back(KeyStep(platform::VK_END));
        // Six backspaces from the end clear a field of up to six characters; the head of a longer
        // text would stay in front of the typed one.
        for (int i = 0; i < 6; ++i) steps.push_back(KeyStep(platform::VK_BACK));
        steps.push_back(TypeStep(text));
    }
};

TEST_F(PrintDialogTest, EnterConfirmsOneCopyOfAllPages) {
    Answer({KeyStep(platform::VK_RETURN)});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_FALSE(pagesEnabled);  // no page numbers asked for
    EXPECT_TRUE(toFileVisible);  // a PDF file is offered without being asked for
    EXPECT_EQ(dialog.Copies, 1);
    EXPECT_EQ(dialog.PrintRange, TPrintRange::prAllPages);
    EXPECT_FALSE(dialog.Collate);
}

TEST_F(PrintDialogTest, APageRangeOutsideTheLimitsIsRefusedUntilFixed) {
    // The assignment replaces the whole option set, so print to file is named along with the page
    // numbers.
    dialog.Options = {TPrintDialogOption::poPageNums, TPrintDialogOption::poPrintToFile};
    dialog.MinPage = 1;
    dialog.MaxPage = 10;
    dialog.FromPage = 1;
    dialog.ToPage = 10;
    std::vector<ModalStep> steps;
    // With limits 1 to 10, the range 3-12 is refused because 12 is over the maximum. Once To is
    // replaced, 3-5 passes and the last Return closes the dialog.
    Replace(steps, "From", "3");
    Replace(steps, "To", "12");
    steps.push_back(KeyStep(platform::VK_RETURN));  // refused: the warning
    steps.push_back(KeyStep(platform::VK_RETURN));  // its OK
    Replace(steps, "To", "5");
    steps.push_back(KeyStep(platform::VK_RETURN));
    Answer(steps);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_TRUE(pagesEnabled);
    EXPECT_TRUE(toFileVisible);
    // Typing a page number chose the page range.
    EXPECT_EQ(dialog.PrintRange, TPrintRange::prPageNums);
    EXPECT_EQ(dialog.FromPage, 3);
    EXPECT_EQ(dialog.ToPage, 5);
}

// A thousand copies and more show and read back as the plain number the
// four-digit copies field takes.
TEST_F(PrintDialogTest, CopiesStepPastAThousandAsAPlainNumber) {
    dialog.Copies = 999;
    // One step up from 999 gives 1000, the first value at which a thousands separator could get
    // into the field's text.
    Answer({FocusStep("Copies"), KeyStep(platform::VK_UP), KeyStep(platform::VK_RETURN)});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Copies, 1000);
}

TEST_F(PrintDialogTest, CopiesStepWithTheArrowsAndCancelStoresNothing) {
    dialog.Copies = 3;
    // Two steps up take 3 to 5, and Space ticks Collate, which starts clear.
    Answer({FocusStep("Copies"), KeyStep(platform::VK_UP), KeyStep(platform::VK_UP), FocusStep("Collate"), KeyStep(platform::VK_SPACE),
            KeyStep(platform::VK_RETURN)});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Copies, 5);
    EXPECT_TRUE(dialog.Collate);

    // The same dialog object is run a second time, so it starts from the 5 copies stored by the
    // first run.
    std::vector<ModalStep> steps;
    Replace(steps, "Copies", "0");
    steps.push_back(KeyStep(platform::VK_RETURN));  // no copies: refused
    // Closes the refusal message; the Escape after it cancels the print dialog, which the refusal
    // left open.
    steps.push_back(KeyStep(platform::VK_RETURN));
    steps.push_back(KeyStep(platform::VK_ESCAPE));
    Answer(steps);
    EXPECT_FALSE(dialog.Execute());
    // Neither the typed 0 nor the cancelled run has replaced the stored 5.
    EXPECT_EQ(dialog.Copies, 5);
}

TEST_F(PrintDialogTest, ThePrinterChosenAndTheCopiesGoToThePrinterOnlyWithOk) {
    std::string listed;
    AnswerWith({FocusStep("Printers"), KeyStep(platform::VK_DOWN), KeyStep(platform::VK_ESCAPE)}, [&](TCustomForm& d) {
        auto* list = dynamic_cast<TComboBox*>(d.FindComponent("Printers"));
        // Names in list order and then the chosen index go into one string, so a single comparison
        // covers the contents, the order and the selection.
        for (int i = 0; i < list->Items().Count(); ++i) listed += list->Items().Item(i) + ";";
        listed += std::to_string(list->ItemIndex());
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(listed, "Velzar_Closed;Velzar_PDF;1");  // the default chosen
    EXPECT_EQ(Printer()->PrinterName(), PrivatePrintServer::OpenQueue);

    // The list opens on the default at index 1, so one step up reaches index 0, the closed queue.
    // Nothing is printed here, so that queue's refusal of jobs does not matter.
    std::vector<ModalStep> steps{FocusStep("Printers"), KeyStep(platform::VK_UP)};
    Replace(steps, "Copies", "3");
    steps.push_back(KeyStep(platform::VK_RETURN));
    Answer(steps);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(Printer()->PrinterName(), PrivatePrintServer::ClosedQueue);
    // The number of copies has to arrive in both places: the printer object and the dialog's own
    // field.
    EXPECT_EQ(Printer()->Copies(), 3);
    EXPECT_EQ(dialog.Copies, 3);
    EXPECT_EQ(Printer()->OutputFile, "");
}

struct PrintDialogWithoutPrinterTest : ModalDialogFixture {
    // Comes first, so the client library already points at the dead socket when the printer object
    // is replaced. Destruction runs backwards: the old printer object returns before the server
    // setting is reset.
    NoPrintServer none;
    FreshPrinter fresh;
    TempFolder folder;
    TPrintDialog dialog{nullptr};
};

TEST_F(PrintDialogWithoutPrinterTest, SaysSoAndAsksForTheFileToPrintInto) {
    std::string note;
    bool toFile = false;
    int gap = 0;
    // OK opens the save dialog; giving it up leaves the print dialog open.
    AnswerWith({KeyStep(platform::VK_RETURN), KeyStep(platform::VK_ESCAPE), KeyStep(platform::VK_ESCAPE)},
               [&](TCustomForm& d) {
                   auto* label = dynamic_cast<TLabel*>(d.FindComponent("NoPrinter"));
                   note = label->Caption();
                   auto* box = dynamic_cast<TCheckBox*>(d.FindComponent("PrintToFile"));
                   toFile = box->Visible() && box->Checked();
                   // Distance from the label's right edge to the box: a label at 10 that is 180
                   // wide ends at 190, so a box at 198 gives 8, the smallest gap accepted.
                   gap = box->Left() - (label->Left() + label->Width());
               });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(note, "Нет принтера: печать только в файл.");
    EXPECT_GE(gap, 8) << "the note stops short of the check box beside it";
    EXPECT_TRUE(toFile);
    // The box was ticked on the form, but giving up the dialog must leave the caller's field and
    // the printer's output file as they were.
    EXPECT_FALSE(dialog.PrintToFile);
    EXPECT_EQ(Printer()->OutputFile, "");
}

TEST_F(PrintDialogWithoutPrinterTest, TheFileStaysOfferedWhenTheCallerTurnsItOff) {
    // The option would normally take the choice away, but with no printer the file is the one
    // place left to print to, so the box must stay visible, enabled and ticked.
    dialog.Options = {TPrintDialogOption::poDisablePrintToFile};
    bool offered = false;
    AnswerWith({KeyStep(platform::VK_ESCAPE)}, [&](TCustomForm& d) {
        auto* box = dynamic_cast<TCheckBox*>(d.FindComponent("PrintToFile"));
        offered = box->Visible() && box->Enabled() && box->Checked();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(offered);
}

TEST_F(PrintDialogWithoutPrinterTest, PrintingToNoPrinterIsRefused) {
    // Print to file unticked, OK: the error box, its OK, then Cancel.
    AnswerWith({FocusStep("PrintToFile"), KeyStep(platform::VK_SPACE), KeyStep(platform::VK_RETURN), KeyStep(platform::VK_RETURN), KeyStep(platform::VK_ESCAPE)});
    // Without a printer the box starts ticked, so Space clears it and leaves OK with no
    // destination. The refusal keeps the dialog open, and the last Escape ends Execute with false.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(Printer()->OutputFile, "");
}

}  // namespace
