/*
 * Loads the settings report template from its XML file and checks it first as a tree of objects,
 * then as painted pixels. The fixture reads the file anew for each test and stops there if loading
 * fails, so test bodies can rely on the page being found. The tests look objects up by name and
 * compare texts, positions and colours with values written out here, so moving or renaming a
 * checked object in the template means changing these tables too. The last test prepares the
 * report and compares whole sheets of pixels from repeated paints.
 */
#include "tests/report/EngineFixture.h"
#include "tests/support/PrinterPaper.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/objects/ShapeView.h"
#include "report/text/Utf16Text.h"
#include "ui/core/StringList.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Climbs three levels out of the test data directory, so the template under resources/report is
// the one checked and no copy is kept beside the tests.
const std::string kTemplate = std::string(VELZAR_TEST_DATA_DIR) + "/../../../resources/report/SettingsPrintout.xml";

// Drops one closing line break, so expected texts can be written without it. Only one goes: a memo
// ending in two breaks keeps the first and fails the comparison. The UTF-8 result can be compared
// directly with the narrow literals in the tables.
std::string SettingsPrintoutTemplateText(const TrpMemoView& memo) {
    std::u16string text = memo.Memo().Text();
    if (text.ends_with(u"\r\n")) text.resize(text.size() - 2);
    return Utf16ToUtf8(text);
}

class SettingsPrintoutTemplateTest : public ::testing::Test {
protected:
    // The assertions are fatal, and Google Test skips the test body after a fatal failure in
    // SetUp, so page is never null inside a test. Classes are registered and silent mode is set
    // before the load, so both are in force while the file is read.
    void SetUp() override {
        RegisterReportClasses();
        report.EngineOptions().SetSilentMode(true);
        ASSERT_TRUE(report.LoadFromFile(kTemplate)) << kTemplate;
        ASSERT_EQ(report.Errors().Count(), 0) << report.Errors().Text();
        page = dynamic_cast<TrpReportPage*>(report.FindObject("Page1"));
        ASSERT_TRUE(page);
    }

    // Gives null both for an unknown name and for an object of another class, so a non-null result
    // proves the name and the type at once.
    TrpMemoView* Memo(const std::string& name) { return dynamic_cast<TrpMemoView*>(report.FindObject(name)); }
    TrpShapeView* Shape(const std::string& name) { return dynamic_cast<TrpShapeView*>(report.FindObject(name)); }

    TrpReport report{nullptr};
    // Points at an object found in report, so it is of use only as long as report lives.
    TrpReportPage* page = nullptr;
};

}  // namespace

TEST_F(SettingsPrintoutTemplateTest, HoldsOneA4PageOfObjectsAndAnEmptyScript) {
    EXPECT_EQ(page->PaperSize(), TrpReportPage::kA4);
    EXPECT_DOUBLE_EQ(page->PaperWidth(), 210);
    EXPECT_DOUBLE_EQ(page->PaperHeight(), 297);
    for (double margin : {page->LeftMargin, page->RightMargin, page->TopMargin, page->BottomMargin})
        EXPECT_DOUBLE_EQ(margin, 10);
    EXPECT_TRUE(dynamic_cast<TrpDataPage*>(report.FindObject("Data")));
    EXPECT_EQ(report.ScriptLanguage(), "PascalScript");
    EXPECT_EQ(report.ScriptText()->Count(), 3);
    // Strings counts from 0, so this is the middle one of the three lines.
    EXPECT_EQ(report.ScriptText()->Strings(1), "");

    // The counts close the list: 101 memos and 30 shapes make 131, the size of the whole page,
    // which leaves no room for an object of a third kind.
    int memos = 0, shapes = 0;
    for (TrpComponent* object : page->Objects()) {
        if (dynamic_cast<TrpMemoView*>(object)) ++memos;
        if (dynamic_cast<TrpShapeView*>(object)) ++shapes;
    }
    EXPECT_EQ(memos, 101);
    EXPECT_EQ(shapes, 30);
    EXPECT_EQ(page->Objects().size(), 131u);
}

TEST_F(SettingsPrintoutTemplateTest, EveryRowHasItsLabelValueAndUnitAtItsPlace) {
    // One row ties together the three memos of a setting. The single top serves both label and
    // value, which must stand on the same line.
    const struct {
        const char* label;
        const char* labelText;
        const char* value;
        const char* unit;
        const char* unitText;
        double top, valueLeft;
    } rows[] = {
        {"Memo1", "Ускорение:", "parOsAcc", "Memo8", "g", 75.59, 155.96},
        {"Memo12", "Таймер имитации оконч. работы двигателя*:", "parOsImitMotor", "Memo14", "сек", 71.81, 634.96},
        {"Memo34", "Допустимый угол отклонения от вертикали:", "parVsAngel", "Memo36", "град", 297.24, 412.31},
        {"Memo59", "Уменьшение высоты от максимальной, не менее:", "parOaDeltaAlt", "Memo61", "м", 570.71, 635.40},
        // The main parachute's value memos are spelled with a capital letter; names match in any case.
        {"Memo75", "Таймаут блокировки барометра*:", "parMpBlockBaro", "Memo77", "сек", 773.24, 634.74},
        {"Memo94", "Время определения приземления:", "parLndTimeFix", "Memo96", "сек", 1001.58, 634.74},
    };
    for (const auto& r : rows) {
        TrpMemoView* label = Memo(r.label);
        TrpMemoView* value = Memo(r.value);
        TrpMemoView* unit = Memo(r.unit);
        // Checked before the pointers are used. A failure leaves the whole test, so later rows are
        // not reported until this one is mended.
        ASSERT_TRUE(label && value && unit) << r.value;
        EXPECT_EQ(SettingsPrintoutTemplateText(*label), r.labelText);
        EXPECT_EQ(SettingsPrintoutTemplateText(*unit), r.unitText);
        EXPECT_EQ(label->HAlign, TrpHAlign::haRight) << r.label;
        EXPECT_TRUE(value->AutoWidth) << r.value;
        EXPECT_TRUE(value->Font()->Style().Contains(TFontStyle::fsBold)) << r.value;
        // Expected numbers carry two decimals, and 0.005 is half a step of the last one: for 75.59
        // a stored 75.594 passes and 75.596 does not.
        EXPECT_NEAR(value->Top(), r.top, 0.005) << r.value;
        EXPECT_NEAR(label->Top(), r.top, 0.005) << r.label;
        EXPECT_NEAR(value->Left(), r.valueLeft, 0.005) << r.value;
        EXPECT_NEAR(value->Height(), 18.9, 0.005) << r.value;
        // Only the order is fixed here; the distance between value and unit is left open.
        EXPECT_GT(unit->Left(), value->Left()) << r.unit;
    }
    // Covers the presence of the value memos, including the six examined above. ParMpBlockBaro has
    // a capital here and a small letter in the table, so both spellings must find a memo.
    const char* values[] = {"parOsAcc",     "parOsTimeFix",  "parOsImitMotor", "parOsImitApog",  "parOsLand",
                            "parOsBarAlt",  "parOsBarFlt",   "parOsBarImitEng", "parVsAngel",    "parVsTimeFix",
                            "parVsTormPar", "parVsMainPar",  "parEoAcc",       "parEoTimeFix",   "parEoBlockBaro",
                            "parOaDeltaAlt", "parOaFlt",     "parVvTime",      "parTpTimeout",   "ParMpBlockBaro",
                            "ParMpFltBaro", "ParMpParAlt",   "ParMpParTime",   "parLndDeltaAlt", "parLndFlt",
                            "parLndTimeFix"};
    for (const char* name : values) EXPECT_TRUE(Memo(name)) << name;
}

TEST_F(SettingsPrintoutTemplateTest, CheckMarksSitInsideTheirSquaresAndBarsAreDrawnInTheirColours) {
    const char* marks[][2] = {{"Shape19", "Shape20"}, {"Shape21", "Shape22"}, {"Shape23", "Shape24"},
                              {"Shape25", "Shape26"}, {"Shape27", "Shape28"}, {"Shape29", "Shape30"}};
    for (const auto& m : marks) {
        TrpShapeView* outer = Shape(m[0]);
        TrpShapeView* inner = Shape(m[1]);
        ASSERT_TRUE(outer && inner) << m[0];
        // The offsets and widths together centre the mark across its square: 3.78 + 7.56 + 3.78 =
        // 15.12.
        EXPECT_NEAR(inner->Left() - outer->Left(), 3.78, 0.005) << m[1];
        EXPECT_NEAR(inner->Top() - outer->Top(), 3.78, 0.005) << m[1];
        EXPECT_NEAR(outer->Width(), 15.12, 0.005) << m[0];
        EXPECT_NEAR(inner->Width(), 7.56, 0.005) << m[1];
    }
    EXPECT_EQ(SettingsPrintoutTemplateText(*Memo("Memo5")), "Активный участок подъема");
    EXPECT_EQ(SettingsPrintoutTemplateText(*Memo("Memo97")), "Определение приземления по барометру");
    EXPECT_EQ(SettingsPrintoutTemplateText(*Memo("Memo74")), "*Задержка отсчитывается от момента фиксации апогея");

    const struct {
        const char* bar;
        TColor color;
    } bars[] = {{"Shape1", static_cast<TColor>(0x8080FF)}, {"Shape8", clYellow}, {"Shape13", static_cast<TColor>(0x009F00)}};
    for (const auto& b : bars) {
        TrpShapeView* bar = Shape(b.bar);
        ASSERT_TRUE(bar) << b.bar;
        // A new white sheet for each bar, so a colour left by the previous one cannot satisfy the
        // check.
        TBitmap sheet;
        sheet.SetPixelFormat(TPixelFormat::pf24bit);
        sheet.SetSize(800, 1100);
        sheet.Canvas()->Brush()->SetColor(clWhite);
        sheet.Canvas()->FillRect(TRect(0, 0, 800, 1100));
        bar->Draw(*sheet.Canvas(), 1, 1, 0, 0);
        // At scale 1 with no offset, sheet pixels match page units. The sample lies 300 to the
        // right of the bar's corner and 11 below it, so the bar must reach beyond both.
        EXPECT_EQ(sheet.Canvas()->Pixels(static_cast<int>(bar->AbsLeft()) + 300, static_cast<int>(bar->AbsTop()) + 11),
                  b.color)
            << b.bar;
    }
}

// Memos keep their laid-out lines and self-sizing memos arrange their page on
// every draw; a page painted again, at 600 dpi after a screen paint, must
// look as it did the first time.
TEST_F(SettingsPrintoutTemplateTest, APagePaintedAgainLooksAsItsFirstPaint) {
    const engine_fixture::Makers makers(engine_fixture::StoreKind::Pointer);
    ASSERT_TRUE(report.PreparePages()) << report.Errors().Text();
    auto* pages = dynamic_cast<TrpPreviewPages*>(report.PreviewPages());
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->PageCount(), 1);

    // A paper's end forgets the printer's canvas, so each paint has its own.
    auto paint = [&](int dpi, bool onPrinter, int times) {
        PrinterPaper paper(kA4WidthUnits, kA4HeightUnits, dpi, onPrinter);
        std::vector<std::vector<std::uint32_t>> drawn;
        for (int i = 0; i < times; ++i) {
            // Without this the second paint would land on the first, and anything it failed to
            // draw would still show.
            paper.Clear();
            pages->PaintPage(0, &paper.Canvas(), paper.Scale(), paper.Scale(), 0, 0);
            // Stores a copy of the pixels, which outlives both the next Clear and the paper
            // itself.
            drawn.push_back(paper.Pixels());
        }
        return drawn;
    };
    const auto twice = paint(kPrinterDpi, true, 2);
    // Two empty sheets would also be equal, so the first paint is compared with untouched paper
    // before the repeats are judged.
    ASSERT_FALSE(twice[0] == PrinterPaper(kA4WidthUnits, kA4HeightUnits, kPrinterDpi, true).Pixels()) << "the page draws nothing";
    EXPECT_TRUE(twice[1] == twice[0]) << "the second paint at 600 dpi";

    // The pixels are dropped on purpose: this paint matters only for what it leaves behind in the
    // page's objects before the next 600 dpi paint.
    paint(TrpDrawText::ScrPPI, false, 1);
    EXPECT_TRUE(paint(kPrinterDpi, true, 1)[0] == twice[0]) << "a paint at 600 dpi after one on the screen";
}
