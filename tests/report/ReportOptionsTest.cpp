/*
 * Checks the groups of settings a report carries: preview, print and report options, styles and
 * data set items. Some tests work on these objects alone, looking at the text they write, what
 * Clear and Assign touch and how names are matched. Others go through a TrpReport, where the
 * settings travel with the template, loaded styles reach the memos and data set items follow the
 * life of their data sets. A stream that has just been written is rewound before it is read.
 */
#include "report/data/UserDataSet.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/options/PreviewOptions.h"
#include "report/options/PrintOptions.h"
#include "report/options/ReportDataSets.h"
#include "report/options/ReportOptions.h"
#include "report/options/Styles.h"
#include "report/storage/XmlSerializer.h"
#include "report/xml/XmlDocument.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ReportOptionsTest, InitialOptionsWriteOnlyWhatHasNoDefault) {
    TrpXMLSerializer serializer(nullptr);
    TrpPreviewOptions preview;
    TrpPrintOptions print;
    // A fresh object still writes Buttons and Zoom, because a property without a declared default
    // is written whatever its value. The rest is left out while it equals its default.
    EXPECT_EQ(serializer.PropertiesText(preview, "", nullptr), " Buttons=\"4095\" Zoom=\"1\"");
    EXPECT_EQ(serializer.PropertiesText(print, "", nullptr), " Printer=\"Default\" PrintOnSheet=\"0\"");
    print.SwapPageSize = true;
    // The text is the same as before the change, so SwapPageSize does not travel through the
    // serializer.
    EXPECT_EQ(serializer.PropertiesText(print, "", nullptr), " Printer=\"Default\" PrintOnSheet=\"0\"");
}

TEST(ReportOptionsTest, ClearResetsOnlyItsOwnFields) {
    TrpPreviewOptions preview;
    preview.OutlineVisible = true;
    preview.OutlineWidth = 300;
    preview.Zoom = 2.5;
    // Clear takes the outline fields back, the width from 300 to 120, but leaves Zoom at 2.5. Code
    // that wants a fresh zoom has to set it itself.
    preview.Clear();
    EXPECT_FALSE(preview.OutlineVisible);
    EXPECT_EQ(preview.OutlineWidth, 120);
    EXPECT_DOUBLE_EQ(preview.Zoom, 2.5);

    TrpPrintOptions print;
    print.Copies = 4;
    print.Printer = "Лазерный";
    print.SwapPageSize = true;
    print.Duplex = TrpDuplexMode::dmVertical;
    // Copies and Printer go back to their initial values, while SwapPageSize and Duplex keep what
    // was set. Duplex is reset elsewhere, by PreparePages.
    print.Clear();
    EXPECT_EQ(print.Copies, 1);
    EXPECT_EQ(print.Printer, "Default");
    EXPECT_TRUE(print.SwapPageSize);
    EXPECT_EQ(print.Duplex, TrpDuplexMode::dmVertical);

    TrpReportOptions report;
    report.Author = "Инженер";
    report.Password = "секрет";
    report.AcceptedPassword = "секрет";
    // This flag narrows Clear: both passwords are emptied, but Author stays. With the flag off,
    // the second Clear below empties Author and the description too.
    report.DescriptionOnly = true;
    report.Clear();
    EXPECT_EQ(report.Author, "Инженер");
    EXPECT_EQ(report.Password, "");
    EXPECT_EQ(report.AcceptedPassword, "");
    report.DescriptionOnly = false;
    report.Description()->Add("строка");
    // Planting 1 shows that Clear puts in a new value and does not just leave the old one, since a
    // current clock reading is far above 40000.
    report.CreateDate = 1;
    report.Clear();
    EXPECT_EQ(report.Author, "");
    EXPECT_EQ(report.Description()->Count(), 0);
    EXPECT_GT(report.CreateDate, 40000);
}

TEST(ReportOptionsTest, AssignCopiesTheListedFieldsFromItsOwnClassOnly) {
    TrpPrintOptions source, target;
    source.Copies = 3;
    source.PrintMode = TrpPrintMode::pmScale;
    source.SpliceOverlap = 7;
    // Not among the fields Assign copies: the target still has 0 afterwards, while the three
    // fields set above arrive.
    source.SheetPageCount = 2;
    target.Assign(&source);
    EXPECT_EQ(target.Copies, 3);
    EXPECT_EQ(target.PrintMode, TrpPrintMode::pmScale);
    EXPECT_EQ(target.SpliceOverlap, 7);
    EXPECT_EQ(target.SheetPageCount, 0);
    TrpPreviewOptions other;
    // A source of another options class is accepted without an exception and changes nothing, so
    // Copies is still 3 from the first Assign.
    target.Assign(&other);
    EXPECT_EQ(target.Copies, 3);

    TrpReportOptions a, b;
    a.Description()->Add("описание");
    a.VersionMajor = "2";
    a.SetConnectionName("base");
    b.Assign(&a);
    EXPECT_EQ(b.Description()->Text(), "описание\r\n");
    EXPECT_EQ(b.VersionMajor, "2");
    EXPECT_EQ(b.ConnectionName(), "base");
}

TEST(ReportOptionsTest, ReportClearBringsTheOptionsBackAndTheyTravelWithTheTemplate) {
    TrpReport report(nullptr);
    report.PreviewOptions().OutlineVisible = true;
    report.PrintOptions().Copies = 5;
    report.ReportOptions().Author = "Автор";
    // The file keeps 15 digits, so a clock reading would not come back exact.
    report.ReportOptions().CreateDate = 46367.5;
    report.Styles().Add()->SetName("Заголовок");
    TMemoryStream stream;
    report.SaveToStream(stream);

    // A second report, so the values checked on it can have come from nowhere but the stream.
    TrpReport copy(nullptr);
    stream.SetPosition(0);
    copy.LoadFromStream(stream);
    EXPECT_TRUE(copy.PreviewOptions().OutlineVisible);
    EXPECT_EQ(copy.PrintOptions().Copies, 5);
    EXPECT_EQ(copy.ReportOptions().Author, "Автор");
    EXPECT_DOUBLE_EQ(copy.ReportOptions().CreateDate, report.ReportOptions().CreateDate);

    // Clear on the report reaches its option groups and its styles. Author is emptied as well,
    // because DescriptionOnly is not set here.
    report.Clear();
    EXPECT_FALSE(report.PreviewOptions().OutlineVisible);
    EXPECT_EQ(report.PrintOptions().Copies, 1);
    EXPECT_EQ(report.ReportOptions().Author, "");
    EXPECT_EQ(report.Styles().Count(), 0);
}

TEST(ReportOptionsTest, StyleNamesAreUniqueWithoutRegardToCase) {
    TrpStyles styles;
    TrpStyleItem* first = styles.Add();
    first->SetName("Title");
    TrpStyleItem* second = styles.Add();
    // The clash is found before the name is stored: the second style keeps its empty name, stays
    // in the set and can be given another name.
    EXPECT_THROW(second->SetName("TITLE"), Exception);
    EXPECT_EQ(second->Name(), "");
    second->SetName("Body");
    // The uniqueness check has to pass over the item being renamed, or a style could never change
    // the case of its own name.
    first->SetName("TITLE");  // its own name again, in other letters
    EXPECT_EQ(styles.Find("title"), first);
    EXPECT_EQ(styles.Find("none"), nullptr);
    TStringList names;
    // GetList replaces what the list held, so "old" must be gone, and the names come in the order
    // the styles were added.
    names.Add("old");
    styles.GetList(names);
    EXPECT_EQ(names.Text(), "TITLE\r\nBody\r\n");
    EXPECT_EQ(first->Font()->Name(), "Arial");
    EXPECT_EQ(first->Font()->Size(), 10);
    EXPECT_EQ(first->Color(), clNone);
}

TEST(ReportOptionsTest, StylesSurviveTheirFileForm) {
    TrpStyles styles;
    styles.Name = "Набор";
    TrpStyleItem* title = styles.Add();
    title->SetName("Заголовок");
    title->SetColor(clYellow);
    title->Font()->SetSize(14);
    title->Font()->SetStyle({TFontStyle::fsBold});
    // 15 is 1 + 2 + 4 + 8, so four frame bits have to survive the file; the whole mask is compared
    // after reading.
    title->Frame()->SetTyp(TrpFrameTypes::FromMask(15));
    title->Frame()->SetWidth(2);
    styles.Add()->SetName("Текст");

    const auto file = std::filesystem::temp_directory_path() / "report-styles-test.xml";
    styles.SaveToFile(file.string());
    TrpStyles back;
    // Loading replaces the set instead of adding to it. If this style were kept, the count below
    // would be 3 and not 2.
    back.Add()->SetName("прежний");
    back.LoadFromFile(file.string());
    // Removed before the checks, so a failing ASSERT leaves no file behind.
    std::filesystem::remove(file);

    EXPECT_EQ(back.Name, "Набор");
    ASSERT_EQ(back.Count(), 2);
    TrpStyleItem* read = back.Items(0);
    EXPECT_EQ(read->Name(), "Заголовок");
    EXPECT_EQ(read->Color(), clYellow);
    EXPECT_EQ(read->Font()->Size(), 14);
    EXPECT_TRUE(read->Font()->Style().Contains(TFontStyle::fsBold));
    EXPECT_EQ(read->Frame()->Typ().Mask(), 15u);
    EXPECT_DOUBLE_EQ(read->Frame()->Width(), 2);
    EXPECT_EQ(back.Items(1)->Name(), "Текст");
}

TEST(ReportOptionsTest, LoadedStylesGiveTheReportsMemosTheirLook) {
    TrpStyles file;
    TrpStyleItem* title = file.Add();
    title->SetName("Заголовок");
    title->SetColor(clYellow);
    title->Font()->SetSize(14);
    TStringStream saved("");
    file.SaveToStream(saved);

    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    // Has the same name as the style in the file but another look, red and size 8 against yellow
    // and 14, so a memo that was not updated would show.
    TrpStyleItem* old = report.Styles().Add();
    old->SetName("Заголовок");
    old->SetColor(clRed);
    old->Font()->SetSize(8);
    auto* styled = new TrpMemoView(page);
    styled->SetStyle("Заголовок");
    auto* orphan = new TrpMemoView(page);
    report.Styles().Add()->SetName("Прежний");
    orphan->SetStyle("Прежний");
    // The memo takes the look as soon as it is given the style name, which makes the change to
    // yellow below an effect of the load.
    ASSERT_EQ(styled->Color(), clRed);

    saved.SetPosition(0);
    // Memos are matched to the new styles by name. One whose style is in the file takes on its
    // look; one whose style is missing loses the name, so it does not point at a style that no
    // longer exists.
    report.Styles().LoadFromStream(saved);
    EXPECT_EQ(styled->Color(), clYellow);
    EXPECT_EQ(styled->Font()->Size(), 14);
    EXPECT_EQ(styled->Style(), "Заголовок");
    EXPECT_EQ(orphan->Style(), "") << "its style is not in the file";
}

TEST(ReportOptionsTest, StyleStreamOfAnotherRootLeavesNoStylesAndADamagedOneRaises) {
    TrpStyles styles;
    styles.Add()->SetName("был");
    // Well-formed, but with a root other than "style". The load does not raise, drops the style
    // that was there and does not take the item inside.
    TStringStream other("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<report><item Name=\"x\"/></report>\r\n");
    styles.LoadFromStream(other);
    EXPECT_EQ(styles.Count(), 0);
    // Cut off inside a tag, so the XML cannot be parsed. This has to raise, unlike the wrong root
    // above; the type of the exception is left open.
    TStringStream damaged("<?xml version=\"1.0\"?>\r\n<style><item Name=\"x\"");
    EXPECT_ANY_THROW(styles.LoadFromStream(damaged));
}

TEST(ReportOptionsTest, DataSetItemsFindTheirDataSetByNameAndLetGoWhenItGoes) {
    TrpReport report(nullptr);
    auto* flight = new TrpUserDataSet(&report);
    flight->SetUserName("Полёт");
    TrpDataSetItem* item = report.Datasets().Add();
    item->SetDataSetName("Полёт");
    EXPECT_EQ(item->DataSet(), flight);
    EXPECT_EQ(report.Datasets().FindDataSet(flight), item);
    TrpDataSetItem* missing = report.Datasets().Add();
    missing->SetDataSetName("Нет такого");
    // A name that matches no data set is kept as text with a null data set.
    EXPECT_EQ(missing->DataSet(), nullptr);
    EXPECT_EQ(missing->DataSetName(), "Нет такого");
    EXPECT_EQ(report.Datasets().Find("Полёт"), item);
    // Find does not return an item that has a name but no data set behind it, so a result from
    // Find can be used with its DataSet().
    EXPECT_EQ(report.Datasets().Find("Нет такого"), nullptr);

    TrpDataSetItem* offered = report.OfferedDataSets().Add();
    offered->SetDataSet(flight);

    // The template's own item goes with its data set; an offered one lets it go.
    delete flight;
    // The first item has left the collection, so its pointer is not used after this; the
    // unresolved one moves from index 1 to 0.
    ASSERT_EQ(report.Datasets().Count(), 1);
    EXPECT_EQ(report.Datasets().Items(0), missing);
    EXPECT_EQ(report.Datasets().Find("Полёт"), nullptr);
    EXPECT_EQ(offered->DataSet(), nullptr);
    missing->SetDataSetName("");
    EXPECT_EQ(missing->DataSetName(), "");
}

// A data set's name is found without regard to the case of Latin letters only.
TEST(ReportOptionsTest, DataSetItemsAreFoundIgnoringTheCaseOfLatinLettersOnly) {
    TrpReport report(nullptr);
    struct Case {
        const char* name;
        const char* asked;
        bool found;
    } cases[] = {{"Flight", "FLIGHT", true}, {"Полёт", "Полёт", true}, {"Полёт", "ПОЛЁТ", false},
                 {"Полёт", "flight", false}};
    for (const Case& c : cases) {
        auto* set = new TrpUserDataSet(&report);
        set->SetUserName(c.name);
        TrpDataSetItem* item = report.Datasets().Add();
        item->SetDataSet(set);
        EXPECT_EQ(report.Datasets().Find(c.asked), c.found ? item : nullptr) << c.name << " asked as " << c.asked;
        // Takes the item out of Datasets() as well, so the next case starts empty. Otherwise
        // "Flight" from the first case would still be there to answer "flight" in the last one.
        delete set;
    }
}

}  // namespace

// The set's name and each style's come back from the file form as given.
TEST(ReportOptionsTest, StyleNamesWithMarkupCharactersSurviveTheFileForm) {
    // The second name holds the characters XML has to escape, plus a literal "&amp;". Those five
    // characters must come back as they are; unescaping twice would shrink them to a single "&".
    for (const std::string name : {"Текст", "Q&A <b> \"x\" &amp;"}) {
        SCOPED_TRACE(name);
        TrpStyles styles;
        styles.Name = name;
        styles.Add()->SetName(name);
        TMemoryStream saved;
        styles.SaveToStream(saved);
        saved.SetPosition(0);
        TrpStyles back;
        back.LoadFromStream(saved);
        EXPECT_EQ(back.Name, name);
        ASSERT_EQ(back.Count(), 1);
        EXPECT_EQ(back.Items(0)->Name(), name);
        EXPECT_EQ(back.Find(name), back.Items(0));
    }
}
