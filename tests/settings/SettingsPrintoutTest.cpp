// The settings printout window on the headless display: the sheet filled
// from a single-stage window whose values and options are known, the print
// command's modal preview, printing through the print dialog into a PDF
// file read back by rendering, templates that cannot be used, and the filled
// sheet's objects against the edges of its frames.

#include "tests/device/WindowDriving.h"
#include "tests/support/KeptFiles.h"
#include "tests/support/PdfPages.h"
#include "tests/support/PrinterPaper.h"
#include "tests/support/PrivatePrintServer.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/ModalSteps.h"

#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ShapeView.h"
#include "report/prepared/PreviewPages.h"
#include "report/preview/control/Preview.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "report/forms/PrintDialog.h"
#include "report/library/ReportCursors.h"
#include "report/printers/Printers.h"
#include "report/text/Utf16Text.h"
#include "report/utils/ReportUnits.h"
#include "settings/printout/SettingsPrintForm.h"
#include "settings/ranges/MinMaxHint.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/labels/SkLabel.h"
#include "ui/core/Exceptions.h"
#include "ui/graphics/Bitmap.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/ResourceStream.h"
#include "ui/menus/Menus.h"

#include "platform/system/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// Each value memo and the number of the window's spin edit it shows.
const std::vector<std::pair<const char*, int>> kValueRows{
    {"parOsAcc", 12},       {"parOsTimeFix", 13},   {"parOsImitMotor", 5},  {"parOsImitApog", 14},
    {"parOsLand", 22},      {"parOsBarAlt", 1},     {"parOsBarFlt", 2},     {"parOsBarImitEng", 4},
    {"parVsAngel", 6},      {"parVsTimeFix", 10},   {"parVsTormPar", 16},   {"parVsMainPar", 17},
    {"parEoAcc", 11},       {"parEoTimeFix", 3},    {"parEoBlockBaro", 9},  {"parOaDeltaAlt", 8},
    {"parOaFlt", 7},        {"parVvTime", 15},      {"parTpTimeout", 18},   {"ParMpBlockBaro", 19},
    {"ParMpFltBaro", 31},   {"ParMpParAlt", 21},    {"ParMpParTime", 20},   {"parLndDeltaAlt", 27},
    {"parLndFlt", 33},      {"parLndTimeFix", 26},
};
// The unit memo after each value memo.
const std::map<std::string, const char*> kUnits{
    {"parOsAcc", "Memo8"},        {"parOsTimeFix", "Memo11"},   {"parOsImitMotor", "Memo14"},
    {"parOsImitApog", "Memo17"},  {"parOsLand", "Memo20"},      {"parOsBarAlt", "Memo24"},
    {"parOsBarFlt", "Memo27"},    {"parOsBarImitEng", "Memo30"}, {"parVsAngel", "Memo36"},
    {"parVsTimeFix", "Memo39"},   {"parVsTormPar", "Memo42"},   {"parVsMainPar", "Memo45"},
    {"parEoAcc", "Memo48"},       {"parEoTimeFix", "Memo51"},   {"parEoBlockBaro", "Memo54"},
    {"parOaDeltaAlt", "Memo61"},  {"parOaFlt", "Memo64"},       {"parVvTime", "Memo70"},
    {"parTpTimeout", "Memo73"},   {"ParMpBlockBaro", "Memo77"}, {"ParMpFltBaro", "Memo80"},
    {"ParMpParAlt", "Memo83"},    {"ParMpParTime", "Memo86"},   {"parLndDeltaAlt", "Memo90"},
    {"parLndFlt", "Memo93"},      {"parLndTimeFix", "Memo96"},
};

constexpr int kPrepareDelayMs = 60;

std::string Text(const TrpMemoView& memo) {
    std::u16string text = memo.Memo().Text();
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
    return Utf16ToUtf8(text);
}

class SettingsPrintoutTest : public ModalDialogFixture {
protected:
    void SetUp() override {
        ModalDialogFixture::SetUp();
        Form14 = window = new TForm14(nullptr);
        Form15 = printout = new TForm15(nullptr);
        ASSERT_TRUE(printout->TemplateLoaded());
        printout->rpReport1->EngineOptions().SetSilentMode(true);
    }
    void TearDown() override {
        delete printout;
        delete window;
        Form14 = nullptr, Form15 = nullptr;
        ModalDialogFixture::TearDown();
    }

    TSkDecimalSpinEdit* Edit(int n) const { return window->SpinEdit(("skDecimalSpinEdit" + std::to_string(n)).c_str()); }
    // Options first: their rules may change values.
    void SetOptions(const std::map<std::string, bool>& options) {
        for (const auto& [box, on] : options) window->CheckBox(box.c_str())->SetChecked(on);
    }
    // Every value row gets a text of its own: "<edit number>,<row number>".
    std::map<std::string, std::string> TypeDistinctValues() {
        std::map<std::string, std::string> typed;
        for (std::size_t row = 0; row < kValueRows.size(); ++row) {
            const auto& [value, edit] = kValueRows[row];
            typed[value] = std::to_string(edit) + "," + std::to_string(row);
            Edit(edit)->SetText(typed[value]);
        }
        return typed;
    }
    TrpComponent* Object(const char* name) const { return printout->rpReport1->FindObject(name); }
    TrpReportPage& PreparedPage() {
        auto* pages = printout->rpReport1->PreviewPages();
        EXPECT_EQ(pages->PageCount(), 1);
        return *pages->PageAt(0);
    }
    static TrpMemoView* MemoOn(TrpReportPage& page, const char* name) {
        return dynamic_cast<TrpMemoView*>(page.FindObject(name));
    }
    int MeasuredWidth(const std::string& text) {
        printout->Label1->SetCaption(text);
        return printout->Label1->Width();
    }

    TForm14* window = nullptr;
    TForm15* printout = nullptr;
};

TEST_F(SettingsPrintoutTest, EveryValueRowCarriesItsEditsTextWithItsUnitJustAfterIt) {
    const std::map<std::string, std::string> typed = TypeDistinctValues();
    printout->FillSettingsReport(*window);
    ASSERT_TRUE(printout->rpReport1->PreparePages());

    TrpReportPage& page = PreparedPage();
    for (const auto& [value, edit] : kValueRows) {
        TrpMemoView* memo = MemoOn(page, value);
        ASSERT_TRUE(memo) << value;
        EXPECT_EQ(Text(*memo), typed.at(value)) << value;
        TrpComponent* unit = page.FindObject(kUnits.at(value));
        ASSERT_TRUE(unit) << kUnits.at(value);
        EXPECT_DOUBLE_EQ(unit->Left(), memo->Left() + MeasuredWidth(typed.at(value)) + 4) << value;
    }
}

TEST_F(SettingsPrintoutTest, AWiderValuePushesItsUnitFurtherRightAndTextsPrintAsTyped) {
    const auto unitLeft = [&](const std::string& text) {
        Edit(22)->SetText(text);
        printout->FillSettingsReport(*window);
        return Object("Memo20")->Left();
    };
    const double afterFive = unitLeft("5");
    const double afterHundred = unitLeft("100");
    EXPECT_GT(afterHundred, afterFive);
    EXPECT_GT(MeasuredWidth("100"), MeasuredWidth("5"));

    // Half typed, not yet a value of its range: printed as it stands.
    Edit(12)->SetText("0,");
    printout->FillSettingsReport(*window);
    EXPECT_EQ(Text(*dynamic_cast<TrpMemoView*>(Object("parOsAcc"))), "0,");
}

TEST_F(SettingsPrintoutTest, OptionsShowTheirMarksAndGreyTheRowsTheyGovern) {
    const std::vector<const char*> marks{"Shape20", "Shape22", "Shape24", "Shape26", "Shape28", "Shape30"};
    const std::vector<const char*> watched{"Memo12",     "parOsImitApog",  "parOsBarFlt",  "Memo32",
                                           "parVsAngel", "parVsTormPar",   "parVsMainPar", "parTpTimeout",
                                           "Memo75",     "ParMpBlockBaro", "ParMpParTime", "Memo87"};
    struct Case {
        const char* name;
        std::map<std::string, bool> options;
        std::vector<const char*> shownMarks;
        std::vector<const char*> grey;
    };
    const auto options = [](bool b6, bool b1, bool b5, bool b14, bool b3, bool b2) {
        return std::map<std::string, bool>{{"skCheckBox6", b6},  {"skCheckBox1", b1}, {"skCheckBox5", b5},
                                           {"skCheckBox14", b14}, {"skCheckBox3", b3}, {"skCheckBox2", b2}};
    };
    // One window and sheet for all: each fill depends only on the window's state.
    const std::vector<Case> cases{
        {"all on", options(true, true, true, true, true, true), marks, {}},
        {"start state", options(false, false, false, true, true, false), {"Shape26", "Shape28"},
         {"Memo12", "parOsImitApog", "parOsBarFlt", "Memo32", "parVsMainPar", "Memo75", "ParMpBlockBaro",
          "ParMpParTime", "Memo87"}},
        {"brake off", options(true, true, true, true, false, true),
         {"Shape20", "Shape22", "Shape24", "Shape26", "Shape30"},
         {"parVsTormPar", "parTpTimeout", "Memo75", "ParMpBlockBaro"}},
        {"abnormal start off", options(true, true, true, false, true, true),
         {"Shape20", "Shape22", "Shape24", "Shape28", "Shape30"},
         {"parVsAngel", "parVsTormPar", "parVsMainPar"}},
        {"all off", options(false, false, false, false, false, false), {}, watched},
        {"main off", options(true, true, true, true, true, false),
         {"Shape20", "Shape22", "Shape24", "Shape26", "Shape28"},
         {"parVsMainPar", "Memo75", "ParMpBlockBaro", "ParMpParTime", "Memo87"}},
    };
    for (const Case& c : cases) {
        SetOptions(c.options);
        printout->FillSettingsReport(*window);
        for (const char* mark : marks) {
            const bool shown = std::count(c.shownMarks.begin(), c.shownMarks.end(), std::string_view(mark)) > 0;
            EXPECT_EQ(Object(mark)->Visible(), shown) << c.name << ": " << mark;
        }
        for (const char* memo : watched) {
            const bool grey = std::count(c.grey.begin(), c.grey.end(), std::string_view(memo)) > 0;
            EXPECT_EQ(Object(memo)->Font()->Color(), grey ? clScrollBar : clBlack) << c.name << ": " << memo;
        }
    }
    // The marks that belong to no option stay as the template has them.
    for (const char* square : {"Shape19", "Shape21", "Shape23", "Shape25", "Shape27", "Shape29"})
        EXPECT_TRUE(Object(square)->Visible()) << square;
}

// A frame is a shape larger than a check box; its caption sits across its own top edge.
constexpr double kLargestCheckBox = 20;
constexpr double kEdgeTolerance = 0.5;

struct SheetRect {
    double left, top, right, bottom;
};

SheetRect RectOf(const TrpComponent& object) {
    return {object.Left(), object.Top(), object.Left() + object.Width(), object.Top() + object.Height()};
}

bool SheetRectsOverlap(const SheetRect& a, const SheetRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const SheetRect& inner, const SheetRect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top && inner.bottom <= outer.bottom;
}

bool CaptionOf(const SheetRect& caption, const SheetRect& frame) {
    return std::abs((caption.top + caption.bottom) / 2 - frame.top) < kEdgeTolerance && caption.left >= frame.left &&
           caption.right <= frame.right;
}

// What lies partly inside a frame and partly outside it crosses one of its edges.
std::vector<std::string> FrameCrossings(const TrpReportPage& page) {
    std::vector<const TrpComponent*> frames;
    for (const TrpComponent* object : page.AllObjects())
        if (dynamic_cast<const TrpShapeView*>(object) && object->Width() > kLargestCheckBox) frames.push_back(object);
    std::vector<std::string> crossings;
    for (const TrpComponent* object : page.AllObjects()) {
        const SheetRect rect = RectOf(*object);
        for (const TrpComponent* frame : frames) {
            const SheetRect edges = RectOf(*frame);
            if (frame == object || !SheetRectsOverlap(rect, edges) || Inside(rect, edges) || Inside(edges, rect)) continue;
            if (CaptionOf(rect, edges)) continue;
            crossings.push_back(object->Name() + " crosses " + frame->Name());
        }
    }
    return crossings;
}

// The prepared page drawn at one pixel a report pixel, kept for a person to look at.
void KeepSheetPicture(TrpCustomPreviewPages& pages, const std::string& name) {
    if (!std::getenv("VELZAR_DUMP_DIR")) return;
    TrpReportPage& page = *pages.PageAt(0);
    TBitmap picture(static_cast<int>(page.PaperWidth() * fr01cm), static_cast<int>(page.PaperHeight() * fr01cm));
    picture.Canvas()->Brush()->SetColor(clWhite);
    picture.Canvas()->FillRect({0, 0, picture.Width(), picture.Height()});
    pages.PaintPage(0, picture.Canvas(), 1, 1, 0, 0);
    TempFolder folder;
    const std::string file = (folder.Path() / name).string();
    picture.SaveToFile(file);
    KeepForAPerson(file);
}

TEST_F(SettingsPrintoutTest, NothingOnTheFilledSheetCrossesAFrameEdge) {
    const std::vector<std::pair<const char*, std::function<void()>>> fills{
        {"the window's defaults", [] {}},
        {"every value at its maximum",
         [this] {
             for (const auto& [value, edit] : kValueRows) {
                 const TMinMax range = ParseMinMaxHint(Edit(edit)->Hint());
                 ASSERT_TRUE(range.Ok) << value;
                 Edit(edit)->SetValue(range.Max);
             }
         }},
    };
    for (const auto& [name, fill] : fills) {
        SCOPED_TRACE(name);
        fill();
        printout->FillSettingsReport(*window);
        ASSERT_TRUE(printout->rpReport1->PreparePages());
        EXPECT_EQ(FrameCrossings(PreparedPage()), std::vector<std::string>{});
    }
    KeepSheetPicture(*printout->rpReport1->PreviewPages(), "settings-sheet.bmp");
}

// The sheet as the printer draws it at 600 dpi: frames, bars, marks and
// every text, checked against the known good drawing.
TEST_F(SettingsPrintoutTest, TheFilledSheetDrawsAt600DpiAsTheKnownGoodDrawing) {
    TypeDistinctValues();
    SetOptions({{"skCheckBox6", true}, {"skCheckBox1", false}, {"skCheckBox5", true}});
    printout->FillSettingsReport(*window);
    ASSERT_TRUE(printout->rpReport1->PreparePages());
    PrinterPaper paper(kA4WidthUnits, kA4HeightUnits, kPrinterDpi, true);
    auto& pages = dynamic_cast<TrpPreviewPages&>(*printout->rpReport1->PreviewPages());
    pages.PaintPage(0, &paper.Canvas(), paper.Scale(), paper.Scale(), 0, 0);
    EXPECT_EQ(paper.Checksum(), 7195508031796230347ull);
}

TEST_F(SettingsPrintoutTest, PrintCommandShowsTheFilledSheetInTheModalWindow) {
    const platform::testing::VirtualClockScope clock;
    window->Show();
    Pump();
    const std::map<std::string, std::string> typed = TypeDistinctValues();
    int pagesAtOnce = -1, pagesAfterTimer = -1;
    bool modalShown = false;
    std::string acceleration;
    const ModalAnswer answer(window, {}, [&] {
        modalShown = printout->Visible() && Screen->ActiveForm() == printout;
        pagesAtOnce = printout->rpPreview1->PageCount();
        platform::testing::AdvanceClock(kPrepareDelayMs);
        Pump();
        pagesAfterTimer = printout->rpPreview1->PageCount();
        if (pagesAfterTimer == 1)
            if (TrpMemoView* memo = MemoOn(*printout->rpReport1->PreviewPages()->PageAt(0), "parOsAcc"))
                acceleration = Text(*memo);
        printout->Close();
    });
    window->N5Click(window->N5);

    EXPECT_TRUE(modalShown);
    EXPECT_EQ(pagesAtOnce, 0);  // prepared on the timer, inside the modal loop
    EXPECT_EQ(pagesAfterTimer, 1);
    EXPECT_EQ(acceleration, typed.at("parOsAcc"));
    EXPECT_FALSE(printout->Visible());
}

TEST_F(SettingsPrintoutTest, ArrowKeysOnThePrintButtonLeaveTheSheetWithoutKeys) {
    const platform::testing::VirtualClockScope clock;
    window->Show();
    Pump();
    bool printFocused = false;
    std::vector<std::string> strayed;  // the keys after which the sheet held the focus
    int scrolledBy = -1;
    const ModalAnswer answer(window, {}, [&] {
        platform::testing::AdvanceClock(kPrepareDelayMs);
        Pump();
        printFocused = printout->Button1->Focused();
        const struct {
            platform::UINT key;
            const char* name;
        } arrows[] = {{platform::VK_DOWN, "Down"}, {platform::VK_RIGHT, "Right"}, {platform::VK_UP, "Up"},
                      {platform::VK_LEFT, "Left"}};
        for (const auto& arrow : arrows) {
            platform::testing::PressKey(arrow.key);
            platform::testing::ReleaseKey(arrow.key);
            Pump();
            TWinControl* focused = printout->ActiveControl();
            if (!printout->Button1->Focused() || (focused && printout->rpPreview1->ContainsControl(focused)))
                strayed.push_back(arrow.name);
        }
        // The page keys a focused sheet would take.
        const int before = printout->rpPreview1->PageArea()->ScrollY();
        platform::testing::PressKey(platform::VK_NEXT);
        platform::testing::ReleaseKey(platform::VK_NEXT);
        Pump();
        scrolledBy = printout->rpPreview1->PageArea()->ScrollY() - before;
        printout->Close();
    });
    window->N5Click(window->N5);

    EXPECT_TRUE(printFocused);
    EXPECT_TRUE(strayed.empty()) << "the sheet took the focus after " << ::testing::PrintToString(strayed);
    EXPECT_EQ(scrolledBy, 0);
}

// No printout window until the first print command; that command makes it
// for the application and each later one shows the same window.
class SettingsPrintoutOnFirstUseTest : public ModalDialogFixture {
protected:
    void SetUp() override {
        ModalDialogFixture::SetUp();
        Form14 = window = new TForm14(nullptr);
        Form15 = nullptr;
    }
    void TearDown() override {
        delete Form15;
        delete window;
        Form14 = nullptr, Form15 = nullptr;
        ModalDialogFixture::TearDown();
    }
    // The window shown by one print command, after its sheet is prepared.
    TForm15* PrintAndClose(int& pages) {
        TForm15* shown = nullptr;
        const ModalAnswer answer(window, {}, [&] {
            shown = dynamic_cast<TForm15*>(Screen->ActiveForm());
            if (!shown) return;
            platform::testing::AdvanceClock(kPrepareDelayMs);
            Pump();
            pages = shown->rpPreview1->PageCount();
            shown->Close();
        });
        window->N5Click(window->N5);
        return shown;
    }
    TForm14* window = nullptr;
};

TEST_F(SettingsPrintoutOnFirstUseTest, ThePrintCommandMakesTheWindowOnceAndShowsItEachTime) {
    const platform::testing::VirtualClockScope clock;
    window->Show();
    Pump();
    ASSERT_EQ(Form15, nullptr);

    int firstPages = -1, secondPages = -1;
    TForm15* first = PrintAndClose(firstPages);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, Form15);
    EXPECT_EQ(first->Owner(), Application);
    EXPECT_EQ(first->Caption(), "Печать настроек");
    EXPECT_EQ(firstPages, 1);
    EXPECT_FALSE(first->Visible());

    EXPECT_EQ(&SettingsPrintForm(), first);
    EXPECT_EQ(PrintAndClose(secondPages), first);
    EXPECT_EQ(secondPages, 1);
}

TEST_F(SettingsPrintoutTest, TheWindowKeepsItsWidthPlacesItsButtonAndScrollsTheSheetByTheWheel) {
    printout->Show();
    Pump();
    printout->SetBounds(printout->Left(), printout->Top(), 1200, 700);
    Pump();
    EXPECT_EQ(printout->Width(), 917);
    EXPECT_EQ(printout->Height(), 700);
    EXPECT_EQ(printout->Button1->Top(), 700 - 70);
    EXPECT_EQ(printout->rpPreview1->Height(), 700 - 105);

    printout->FillSettingsReport(*window);
    ASSERT_TRUE(printout->rpReport1->PreparePages());
    Pump();
    const int before = printout->rpPreview1->PageArea()->ScrollY();
    printout->Button1->SetFocus();
    Pump();
    platform::testing::TurnWheel(-120);
    Pump();
    EXPECT_GT(printout->rpPreview1->PageArea()->ScrollY(), before);
    printout->Hide();
}

TEST_F(SettingsPrintoutTest, MovingOverTheSheetKeepsTheDragHand) {
    printout->Show();
    Pump();
    printout->FillSettingsReport(*window);
    ASSERT_TRUE(printout->rpReport1->PreparePages());
    Pump();
    TrpPreviewWorkspace& area = *printout->rpPreview1->PageArea();
    ASSERT_EQ(area.Cursor(), crHand);
    const TRect sheet = area.PageRectOnScreen(0);
    // Over the paper's margin, then over the value memos in the middle of the sheet.
    for (const TPoint at : {TPoint{sheet.Left + 5, sheet.Top + 5}, TPoint{(sheet.Left + sheet.Right) / 2, sheet.Top + 200}}) {
        const TPoint screen = area.ClientToScreen(at);
        platform::testing::MoveMouse(screen.X, screen.Y);
        Pump();
        EXPECT_EQ(area.Cursor(), crHand) << at.X << "," << at.Y;
    }
    printout->Hide();
}

struct TemplateFault {
    const char* name;
    std::string text;  // the template given; empty: the resource is asked for by a name it lacks
    const char* told;  // part of the message the user gets
};

TEST_F(SettingsPrintoutTest, AnUnusableTemplateIsToldInRussianAndNothingIsShownOrPrinted) {
    TResourceStream program(TForm15::kTemplateResource, RT_RCDATA);
    std::string whole(static_cast<std::size_t>(program.Size()), '\0');
    program.ReadBuffer(whole.data(), program.Size());
    ASSERT_NE(whole.find("Name=\"parOsAcc\""), std::string::npos);
    std::string withoutValue = whole;
    withoutValue.replace(withoutValue.find("Name=\"parOsAcc\""), 15, "Name=\"parOsAcX\"");
    const std::vector<TemplateFault> faults{
        {"missing", "", "не найден"},
        {"damaged", "<?xml version=\"1.0\"?><TrpReport Version=\"1.0.0\"><TrpReportPage Name=", "повреждён"},
        {"not XML", "\x01\x02 binary", "повреждён"},
        {"object missing", withoutValue, "«parOsAcc»"},
    };
    for (const TemplateFault& fault : faults) {
        if (fault.text.empty()) {
            EXPECT_FALSE(printout->LoadTemplate("NoSuchTemplate")) << fault.name;
        } else {
            TMemoryStream stream;
            stream.Write(fault.text.data(), static_cast<int>(fault.text.size()));
            stream.SetPosition(0);
            EXPECT_FALSE(printout->LoadTemplate(stream)) << fault.name;
        }
        EXPECT_FALSE(printout->TemplateLoaded()) << fault.name;
        EXPECT_EQ(printout->rpReport1->FindObject("parOsAcc"), nullptr) << fault.name;

        window->N5Click(window->N5);
        printout->Button1Click(printout->Button1);
        ASSERT_EQ(messages.size(), 2u) << fault.name;
        for (const std::string& message : messages) {
            EXPECT_NE(message.find(fault.told), std::string::npos) << fault.name << ": " << message;
            EXPECT_NE(message.find("Печать настроек невозможна"), std::string::npos) << message;
        }
        EXPECT_FALSE(printout->Visible()) << fault.name;
        EXPECT_EQ(printout->rpPreview1->PageCount(), 0) << fault.name;
        messages.clear();
    }
    // The program's own template reads again after a bad one.
    EXPECT_TRUE(printout->LoadTemplate(TForm15::kTemplateResource));
}

class SettingsPrintoutPdfTest : public SettingsPrintoutTest {
protected:
    void SetUp() override {
        SettingsPrintoutTest::SetUp();
        if (!PrivatePrintServer::Installed())
            GTEST_SKIP() << "the print server (cupsd, Debian package cups) is not installed";
        server = std::make_unique<PrivatePrintServer>();
        GlobalPrinters().FillPrinters();
    }
    void TearDown() override {
        server.reset();
        GlobalPrinters().FillPrinters();
        SettingsPrintoutTest::TearDown();
    }
    static constexpr int kJobMs = 30000;
    std::unique_ptr<PrivatePrintServer> server;
};

// Rendered at the report's own 96 pixels an inch, a report pixel is a pixel.
constexpr int kRenderDpi = 96;
constexpr int kInk = 100;         // darker: black text
constexpr int kPaper = 245;       // lighter: nothing drawn
constexpr int kGreyTextLeast = 150;  // grey text is never darker than this
constexpr int kInset = 2;            // a memo's text starts this far inside it
constexpr int kBearing = 3;          // blank a glyph may keep before its ink
// The printed page against the preview: at most this share of its pixels
// has no pixel of the preview within kShiftReach pixels of brightness
// within kBrightnessTolerance (measured: 0.15 %; text left out: over 3 %).
constexpr double kMostUnmatched = 0.005;
constexpr int kShiftReach = 2;
constexpr int kBrightnessTolerance = 96;
constexpr int kCompareZoom = 2;

struct SettingsPrintoutBox {
    int left, top, right, bottom;
};

// The darkest pixel of a box and the outermost columns holding anything drawn.
struct Ink {
    int darkest = 255;
    int leftmost = -1;
    int rightmost = -1;
};

Ink InkIn(const pdfpages::Pixels& pixels, const SettingsPrintoutBox& box) {
    Ink ink;
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, pixels.height); ++y)
        for (int x = std::max(box.left, 0); x < std::min(box.right, pixels.width); ++x) {
            const int gray = pixels.Gray(x, y);
            ink.darkest = std::min(ink.darkest, gray);
            if (gray >= kPaper) continue;
            if (ink.leftmost < 0 || x < ink.leftmost) ink.leftmost = x;
            ink.rightmost = std::max(ink.rightmost, x);
        }
    return ink;
}

TEST_F(SettingsPrintoutPdfTest, PrintButtonPutsEveryValueAtItsPlaceOnThePrintedPage) {
    // The start state's options: the main parachute's rows print grey.
    SetOptions({{"skCheckBox6", false}, {"skCheckBox1", false}, {"skCheckBox5", false}, {"skCheckBox14", true},
                {"skCheckBox3", true}, {"skCheckBox2", false}});
    const std::map<std::string, std::string> typed = TypeDistinctValues();
    printout->FillSettingsReport(*window);
    // OK in the print dialog once its loop waits: preparing the sheet runs
    // messages too, so a posted answer could be taken before the dialog is up.
    // The default queue writes what it prints to a PDF file.
    bool answered = false;
    Application->OnIdle = [&](TObject*, bool&) {
        if (answered || !dynamic_cast<TrpPrintDialog*>(Screen->ActiveForm())) return;
        answered = true;
        platform::testing::PressKey(platform::VK_RETURN);
        platform::testing::ReleaseKey(platform::VK_RETURN);
    };
    const ScopeExit stopAnswering([] { Application->OnIdle = nullptr; });
    printout->Button1Click(printout->Button1);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(messages.empty()) << messages.front();
    const std::string file = server->OutputFile();
    ASSERT_TRUE(PrivatePrintServer::WaitFor(
        [&] {
            try {
                return pdfpages::PageCount(file) > 0;
            } catch (const std::runtime_error&) {
                return false;  // not yet written whole
            }
        },
        kJobMs));

    ASSERT_EQ(pdfpages::PageCount(file), 1);
    const auto size = pdfpages::PageSize(file, 1);
    EXPECT_NEAR(size.width, 595, 2);
    EXPECT_NEAR(size.height, 842, 2);
    const pdfpages::Pixels pixels = pdfpages::RenderPage(file, 1, kRenderDpi);
    const double margin = 10 * fr01cm;
    TrpReportPage& page = PreparedPage();
    const std::vector<std::string> grey{"parOsImitMotor", "parOsImitApog", "parOsBarAlt", "parOsBarFlt",
                                        "parOsBarImitEng", "parVsMainPar", "ParMpBlockBaro", "ParMpFltBaro",
                                        "ParMpParAlt", "ParMpParTime"};
    for (const auto& [value, edit] : kValueRows) {
        TrpMemoView* memo = MemoOn(page, value);
        ASSERT_TRUE(memo) << value;
        const TrpComponent* unit = page.FindObject(kUnits.at(value));
        const int left = static_cast<int>(margin + memo->Left());
        const int top = static_cast<int>(margin + memo->Top());
        const int unitLeft = static_cast<int>(margin + unit->Left());
        const SettingsPrintoutBox valueBox{left, top + 2, unitLeft, top + static_cast<int>(memo->Height()) - 2};
        const Ink ink = InkIn(pixels, valueBox);
        const int width = MeasuredWidth(typed.at(value));
        // Drawn from the memo's left, inside its small inset and the first
        // digit's bearing, as wide as the text measures, in its colour.
        EXPECT_GE(ink.leftmost, left) << value;
        EXPECT_LE(ink.leftmost, left + kInset + kBearing) << value;
        EXPECT_GE(ink.rightmost, left + width - 1) << value;
        EXPECT_LE(ink.rightmost, left + kInset + width + 1) << value;
        if (std::count(grey.begin(), grey.end(), value))
            EXPECT_GE(ink.darkest, kGreyTextLeast) << value;
        else
            EXPECT_LT(ink.darkest, kInk) << value;
        // The unit right after it.
        EXPECT_LT(InkIn(pixels, {unitLeft, valueBox.top, unitLeft + 30, valueBox.bottom}).darkest, kPaper) << value;
    }
}

TEST_F(SettingsPrintoutPdfTest, AServerGoneDownMidJobIsToldInRussianAndTheSheetThenPrintsIntoAFile) {
    const std::map<std::string, std::string> typed = TypeDistinctValues();
    printout->FillSettingsReport(*window);
    const TempFolder folder;
    const std::string file = (folder.Path() / "sheet.pdf").string();
    // The server stops once the job has begun, before its page goes out.
    printout->rpReport1->OnPrintPage = [&](TrpReportPage&, int) { server->GoDown(); };
    // The first print goes to the default queue; the second into a PDF file.
    int round = 0;
    Application->OnIdle = [&](TObject*, bool&) {
        auto* dialog = dynamic_cast<TrpPrintDialog*>(Screen->ActiveForm());
        if (!dialog || round == 2) return;
        if (++round == 2) dialog->FileCB->SetChecked(true);
        platform::testing::PressKey(platform::VK_RETURN);
        platform::testing::ReleaseKey(platform::VK_RETURN);
        if (round == 1) return;
        platform::testing::TypeText(file.c_str());
        platform::testing::PressKey(platform::VK_RETURN);
        platform::testing::ReleaseKey(platform::VK_RETURN);
    };
    const ScopeExit stopAnswering([] { Application->OnIdle = nullptr; });
    printout->Button1Click(printout->Button1);
    ASSERT_EQ(round, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.front().find("сервер печати недоступен"), std::string::npos) << messages.front();
    messages.clear();
    // Nothing is lost: the sheet is still in the window and prints again.
    EXPECT_EQ(printout->rpPreview1->PageCount(), 1);
    printout->rpReport1->OnPrintPage = nullptr;
    printout->Button1Click(printout->Button1);
    ASSERT_EQ(round, 2);
    ASSERT_TRUE(messages.empty()) << messages.front();
    ASSERT_EQ(pdfpages::PageCount(file), 1);
    const std::string text = pdfpages::Text(file);
    for (const auto& [value, shown] : typed) EXPECT_NE(text.find(shown), std::string::npos) << value << " " << shown;
}

}  // namespace

namespace {

// No print server at all: the client library talks to a socket nobody
// listens on, so the report's only printer is the virtual one, which
// prints into a PDF file.
class SettingsPrintoutNoServerTest : public SettingsPrintoutTest {
protected:
    void SetUp() override {
        SettingsPrintoutTest::SetUp();
        cupsSetServer(nowhere.c_str());
        GlobalPrinters().FillPrinters();
    }
    void TearDown() override {
        cupsSetServer(nullptr);
        GlobalPrinters().FillPrinters();
        SettingsPrintoutTest::TearDown();
    }
    // "Печать" with the print dialog answered: `choose` sets its pages, OK,
    // then the file named in the save dialog. Notes whether the file box
    // was ticked and greyed, the one place to print into.
    void PrintThroughTheDialog(const std::function<void(TrpPrintDialog&)>& choose) {
        AnswerThePrintDialog(choose);
        const ScopeExit stopAnswering([] { Application->OnIdle = nullptr; });
        printout->FillSettingsReport(*window);
        printout->Button1Click(printout->Button1);
    }
    // The first print dialog shown from now on is answered so.
    void AnswerThePrintDialog(const std::function<void(TrpPrintDialog&)>& choose) {
        Application->OnIdle = [this, choose](TObject*, bool&) {
            auto* dialog = dynamic_cast<TrpPrintDialog*>(Screen->ActiveForm());
            if (answered || !dialog) return;
            answered = true;
            fileForced = dialog->FileCB->Checked() && !dialog->FileCB->Enabled();
            choose(*dialog);
            platform::testing::PressKey(platform::VK_RETURN);
            platform::testing::ReleaseKey(platform::VK_RETURN);
            platform::testing::TypeText(file.c_str());
            platform::testing::PressKey(platform::VK_RETURN);
            platform::testing::ReleaseKey(platform::VK_RETURN);
        };
    }

    TempFolder folder;
    const std::string nowhere = (folder.Path() / "no-server.sock").string();
    const std::string file = (folder.Path() / "sheet.pdf").string();
    bool answered = false;
    bool fileForced = false;
};

// The sheet as the preview draws it at zoom 1 (a report pixel a pixel).
pdfpages::Pixels PreviewPixels(TrpReport& report, int width, int height, double zoom) {
    TBitmap sheet;
    sheet.SetPixelFormat(TPixelFormat::pf32bit);
    sheet.SetSize(width, height);
    sheet.Canvas()->Brush()->SetColor(clWhite);
    sheet.Canvas()->FillRect({0, 0, width, height});
    static_cast<TrpPreviewPages*>(report.PreviewPages())->PaintPage(0, sheet.Canvas(), zoom, zoom, 0, 0);
    pdfpages::Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const std::uint32_t*>(sheet.ScanLine(y));
        for (int x = 0; x < width; ++x)
            for (int shift : {16, 8, 0}) pixels.rgb.push_back(static_cast<unsigned char>(row[x] >> shift));
    }
    return pixels;
}

TEST_F(SettingsPrintoutNoServerTest, TheSheetPrintsIntoAPdfFileWithoutAnyPrintServer) {
    const std::map<std::string, std::string> typed = TypeDistinctValues();
    PrintThroughTheDialog([](TrpPrintDialog&) {});
    ASSERT_TRUE(answered);
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_TRUE(fileForced);
    ASSERT_EQ(pdfpages::PageCount(file), 1);
    const auto size = pdfpages::PageSize(file, 1);
    EXPECT_NEAR(size.width, 595, 2);
    EXPECT_NEAR(size.height, 842, 2);
    // The first value is where the sheet puts it: drawn from the paper's corner.
    const pdfpages::Pixels pixels = pdfpages::RenderPage(file, 1, kRenderDpi);
    TrpMemoView* memo = MemoOn(PreparedPage(), "parOsAcc");
    ASSERT_TRUE(memo);
    const int left = static_cast<int>(10 * fr01cm + memo->Left());
    const int top = static_cast<int>(10 * fr01cm + memo->Top());
    const Ink ink = InkIn(pixels, {left, top + 2, left + 60, top + static_cast<int>(memo->Height()) - 2});
    EXPECT_LT(ink.darkest, kInk);
    EXPECT_LE(ink.leftmost, left + kInset + kBearing);
    // The page carries its text as text: every value is found in it.
    const std::string text = pdfpages::Text(file);
    for (const auto& [value, shown] : typed) EXPECT_NE(text.find(shown), std::string::npos) << value << " " << shown;
    // And it looks as the preview does, drawn at twice the report's pixels.
    const pdfpages::Pixels fine = pdfpages::RenderPage(file, 1, kRenderDpi * kCompareZoom);
    const pdfpages::Pixels preview = PreviewPixels(*printout->rpReport1, fine.width, fine.height, kCompareZoom);
    // Both ways: what the page lacks shows only from the preview's side.
    const double unmatched = std::max(pdfpages::UnmatchedShare(fine, preview, kShiftReach, kBrightnessTolerance),
                                      pdfpages::UnmatchedShare(preview, fine, kShiftReach, kBrightnessTolerance));
    EXPECT_LT(unmatched, kMostUnmatched);
    // Frames, rules and marks are outlines: nothing on the sheet needs a picture.
    const int pictures = pdfpages::PictureCount(file);
    EXPECT_EQ(pictures, 0);
    KeepForAPerson(file);
    std::cout << "PDF of the sheet: " << std::filesystem::file_size(file) << " bytes, " << pictures << " pictures; "
              << unmatched * 100 << " % of its pixels unlike the preview's\n";
}

// Into a file there is no queue to make the copies: each one is a page of the file.
TEST_F(SettingsPrintoutNoServerTest, ThreeUncollatedCopiesIntoAFileAreThreePages) {
    PrintThroughTheDialog([](TrpPrintDialog& dialog) {
        dialog.CopiesE->SetText("3");
        dialog.CollateCB->SetChecked(false);
    });
    ASSERT_TRUE(answered);
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(pdfpages::PageCount(file), 3);
}

// A preparation that fails prints nothing, not even the page it made before
// it stopped: no print dialog, no file.
TEST_F(SettingsPrintoutNoServerTest, AFailedPreparationIsNeverPrinted) {
    TrpReport& report = *printout->rpReport1;
    int pagesMade = 0;
    report.OnProgress = [&pagesMade](TrpReport&, TrpReport::TrpProgressType type, int) {
        if (type != TrpReport::TrpProgressType::ptRunning) return;
        ++pagesMade;
        throw Exception("запись пропала");
    };
    PrintThroughTheDialog([](TrpPrintDialog&) {});
    report.OnProgress = nullptr;
    ASSERT_GT(pagesMade, 0);
    EXPECT_FALSE(answered) << "the print dialog showed";
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The sheet shown by the print command prepares on a timer, and the loop
// that preparation runs takes a click on "Печать": the click waits for the
// preparation to end, then prints the sheet once.
TEST_F(SettingsPrintoutNoServerTest, APrintClickTakenWhileTheSheetIsPreparedWaitsForItsEnd) {
    const platform::testing::VirtualClockScope clock;
    TrpReport& report = *printout->rpReport1;
    int progressSteps = 0, printRuns = 0;
    report.OnProgress = [&](TrpReport&, TrpReport::TrpProgressType type, int) {
        if (type == TrpReport::TrpProgressType::ptRunning && progressSteps++ == 0)
            printout->Button1Click(printout->Button1);
    };
    report.OnPrintReport = [&printRuns](TObject*) { ++printRuns; };
    AnswerThePrintDialog([](TrpPrintDialog&) {});
    const ScopeExit stopAnswering([] { Application->OnIdle = nullptr; });
    const std::map<std::string, std::string> typed = TypeDistinctValues();
    printout->FillSettingsReport(*window);
    printout->Show();
    report.ShowReport(true);
    constexpr int kTicks = 10;
    for (int tick = 0; tick < kTicks && !answered; ++tick) {
        platform::testing::AdvanceClock(kPrepareDelayMs);
        Pump();
    }
    report.OnProgress = nullptr;
    ASSERT_TRUE(answered);
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(printRuns, 1);
    EXPECT_EQ(printout->rpPreview1->PageCount(), 1);
    ASSERT_EQ(pdfpages::PageCount(file), 1);
    EXPECT_NE(pdfpages::Text(file).find(typed.at("parOsAcc")), std::string::npos);
}

// A print in progress runs the loop too: a preparation asked for there is
// refused, and the pages being printed stay whole.
TEST_F(SettingsPrintoutNoServerTest, APreparationAskedForWhileTheSheetPrintsIsRefused) {
    TrpReport& report = *printout->rpReport1;
    std::vector<bool> prepared;
    report.OnPrintPage = [&](TrpReportPage&, int) { prepared.push_back(report.PreparePages(true)); };
    const std::map<std::string, std::string> typed = TypeDistinctValues();
    PrintThroughTheDialog([](TrpPrintDialog&) {});
    report.OnPrintPage = nullptr;
    ASSERT_TRUE(answered);
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(prepared, std::vector<bool>{false});
    EXPECT_EQ(printout->rpPreview1->PageCount(), 1);
    ASSERT_EQ(pdfpages::PageCount(file), 1);
    const std::string text = pdfpages::Text(file);
    for (const auto& [value, shown] : typed) EXPECT_NE(text.find(shown), std::string::npos) << value << " " << shown;
}

TEST_F(SettingsPrintoutNoServerTest, CurrentPageWithoutAPreviewPrintsTheFirstPage) {
    PrintThroughTheDialog([](TrpPrintDialog& dialog) { dialog.CurPageRB->SetChecked(true); });
    ASSERT_TRUE(answered);
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(pdfpages::PageCount(file), 1);
}

TEST_F(SettingsPrintoutNoServerTest, APrintOfNoPageIsRefusedAndWritesNoFile) {
    PrintThroughTheDialog([](TrpPrintDialog& dialog) {
        dialog.PageNumbersRB->SetChecked(true);
        dialog.PageNumbersE->SetText("2-3");
    });
    ASSERT_TRUE(answered);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.front().find("Нечего печатать"), std::string::npos) << messages.front();
    messages.clear();
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
