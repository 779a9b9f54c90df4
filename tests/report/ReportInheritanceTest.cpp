/*
 * Exercises templates that inherit from an ancestor template. A helper or the test itself saves an
 * ancestor in a temporary folder, a report is pointed at it through SetParentReport or by loading
 * a file that names it, and the result is checked in memory, in the bytes written and after
 * reading back. Most tests call RegisterReportClasses before they build or read anything, and the
 * files live in a Folder declared ahead of the reports, so it is removed after they are gone.
 */
#include "tests/report/EngineFixture.h"
#include "report/bands/Subreport.h"
#include "report/objects/MemoView.h"
#include "tests/support/FileBytes.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A temporary directory that lives as long as the object. The process id in its name keeps test
// processes running side by side apart, but two Folder objects in one process would share a path
// and the first to go would delete the other's files, so a test makes just one.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("report-inheritance-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        // With an error_code, remove_all reports a file system failure through it instead of
        // throwing, and a throw out of a destructor would end the process.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// An ancestor template: Page1 with the memo Memo1 at (10, 10) holding a title.
void SaveTitledAncestor(const fs::path& file) {
    TrpReport ancestor(nullptr);
    ancestor.EngineOptions().SetSilentMode(true);
    // Each object takes its parent in the constructor, which places it in the template tree that
    // SaveToFile writes; nothing here deletes it by hand.
    auto* page = new TrpReportPage(&ancestor);
    page->SetName("Page1");
    auto* memo = new TrpMemoView(page);
    memo->SetName("Memo1");
    memo->SetBounds(10, 10, 100, 18);
    memo->Memo()->SetText(u"Заголовок отчёта");
    ancestor.SaveToFile(file.string());
}

TEST(ReportInheritanceTest, AnInheritingTemplateWritesOnlyItsDifferencesAndReadsBackWhole) {
    RegisterReportClasses();
    Folder folder;
    const fs::path base = folder.path / "base.xml";
    SaveTitledAncestor(base);
    const fs::path child = folder.path / "child.xml";
    {
        // The inner scope destroys the writing report before the file is read, so the second
        // report has nothing but the files to work from.
        TrpReport report(nullptr);
        report.EngineOptions().SetSilentMode(true);
        report.SetParentReport(base.string());
        ASSERT_NE(report.ParentReportObject(), nullptr);
        auto* inherited = dynamic_cast<TrpMemoView*>(report.FindObject("Memo1"));
        ASSERT_NE(inherited, nullptr);
        EXPECT_TRUE(inherited->FromAncestor());
        // Moves the memo from the ancestor's 10 to 40. This is the one difference the child file
        // has to record for Memo1.
        inherited->SetTop(40);
        auto* own = new TrpMemoView(report.FindObject("Page1"));
        own->SetName("Memo2");
        own->Memo()->SetText(u"Своё");
        report.SaveToFile(child.string());
    }
    const std::string text = ReadFileBytes(child);
    // An object that came from the ancestor is written as an "inherited" element. The match needs
    // Top straight after Name, so an attribute written between the two would fail it.
    EXPECT_NE(text.find("<inherited Name=\"Memo1\" Top=\"40\""), std::string::npos) << text;
    // The ancestor's title must not be repeated in the child. Searching for its plain UTF-8 bytes
    // works because the writer leaves Cyrillic letters unescaped, which the test of a template
    // loaded over an inheriting one relies on as well.
    EXPECT_EQ(text.find("Заголовок"), std::string::npos) << text;
    EXPECT_NE(text.find("<TrpMemoView Name=\"Memo2\""), std::string::npos) << text;

    TrpReport loaded(nullptr);
    loaded.EngineOptions().SetSilentMode(true);
    loaded.LoadFromFile(child.string(), true);
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    auto* memo1 = dynamic_cast<TrpMemoView*>(loaded.FindObject("Memo1"));
    auto* memo2 = dynamic_cast<TrpMemoView*>(loaded.FindObject("Memo2"));
    ASSERT_TRUE(memo1 && memo2);
    // The text comes from the ancestor file while Top, checked next, comes from the child. Text()
    // ends each line with CR LF, though SetText was given none.
    EXPECT_EQ(memo1->Memo()->Text(), u"Заголовок отчёта\r\n");
    EXPECT_DOUBLE_EQ(memo1->Top(), 40);
    EXPECT_EQ(memo2->Memo()->Text(), u"Своё\r\n");
    EXPECT_EQ(loaded.FileName(), child.string());

    // An empty parent name cuts the link without removing objects: memo1 is the same pointer as
    // before and stays usable, but no longer counts as inherited.
    loaded.SetParentReport("");
    EXPECT_FALSE(memo1->FromAncestor());
    EXPECT_EQ(loaded.ParentReportObject(), nullptr);
}

// The engine prints copies made by Assign: a copy of an inherited object
// carries what it shares with the ancestor too.
TEST(ReportInheritanceTest, ACopyOfAnInheritedObjectKeepsWhatItSharesWithTheAncestor) {
    RegisterReportClasses();
    Folder folder;
    const fs::path base = folder.path / "base.xml";
    SaveTitledAncestor(base);
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    report.SetParentReport(base.string());
    auto* inherited = dynamic_cast<TrpMemoView*>(report.FindObject("Memo1"));
    ASSERT_NE(inherited, nullptr);
    inherited->SetTop(40);
    // The copy has no parent, so it cannot reach the ancestor through a report. Assign has to
    // bring across both the shared values (the text and Left 10) and the child's own Top 40.
    TrpMemoView copy(nullptr);
    copy.Assign(inherited);
    EXPECT_EQ(copy.Memo()->Text(), u"Заголовок отчёта\r\n");
    EXPECT_DOUBLE_EQ(copy.Left(), 10);
    EXPECT_DOUBLE_EQ(copy.Top(), 40);
}

// An ancestor with a table of two columns across one row, and a title that
// shows a subreport printing on it; every text is the ancestor's own.
void SaveTableAncestor(const fs::path& file) {
    TrpReport ancestor(nullptr);
    ancestor.EngineOptions().SetSilentMode(true);
    auto* page = new TrpReportPage(&ancestor);
    page->SetName("Page1");
    auto* column = new TrpMasterData(page);
    column->SetName("Col");
    column->SetVertical(true);
    column->SetBounds(120, 0, 100, 200);
    // Two rows of a vertical band repeat the cell below twice across the single row, which is
    // where the doubled text in the expected output comes from.
    column->SetRowCount(2);
    auto* row = new TrpMasterData(page);
    row->SetName("Row");
    row->SetBounds(0, 40, 700, 20);
    row->SetRowCount(1);
    auto* cell = new TrpMemoView(row);
    cell->SetName("Cell");
    // The cell sits in Row, but its left edge of 120 and width of 100 match the column's bounds,
    // which puts it under the vertical band.
    cell->SetBounds(120, 0, 100, 20);
    cell->Memo()->SetText(u"Ячейка");
    auto* title = new TrpReportTitle(page);
    title->SetName("Title");
    title->SetBounds(0, 0, 700, 20);
    auto* subPage = new TrpReportPage(&ancestor);
    subPage->SetName("SubPage");
    auto* subRow = new TrpMasterData(subPage);
    subRow->SetName("SubRow");
    subRow->SetBounds(0, 0, 200, 20);
    subRow->SetRowCount(1);
    auto* subText = new TrpMemoView(subRow);
    subText->SetName("SubText");
    subText->SetBounds(0, 0, 200, 20);
    subText->Memo()->SetText(u"Вложенный");
    auto* subreport = new TrpSubreport(title);
    subreport->SetName("Sub");
    subreport->SetBounds(300, 0, 200, 20);
    subreport->SetSubreportPage(subPage);
    // The subreport's content goes onto the Title band itself, so SubText is expected among
    // Title's texts and SubRow does not appear as a band of its own.
    subreport->PrintOnParent = true;
    ancestor.SaveToFile(file.string());
}

// The engine prints copies of the cells under vertical bands and of what a
// subreport prints on its band: in an inheriting template they keep their texts.
TEST(ReportInheritanceTest, AnInheritingTemplatesTableCellsAndSubreportPrintTheirTexts) {
    // Declared before the report, so that the report is created with the fixture's makers in
    // place. The cast of PreviewPages() to the fixture's Store below depends on this.
    engine_fixture::Makers makers;
    Folder folder;
    const fs::path base = folder.path / "table.xml";
    SaveTableAncestor(base);
    TrpReport report(nullptr);
    report.EngineOptions().NewSilentMode = TrpSilentMode::simSilent;
    report.SetParentReport(base.string());
    ASSERT_NE(report.FindObject("Cell"), nullptr);

    ASSERT_TRUE(report.PreparePages()) << report.Errors().Text();
    auto& pages = *static_cast<engine_fixture::Store*>(report.PreviewPages());
    ASSERT_EQ(pages.PageCount(), 1);
    // Each entry holds a band's name, its top on the page and its texts joined with "|". Title is
    // 20 high and starts at 0, so Row prints at 20 and not at the 40 it has in the template.
    const std::vector<engine_fixture::Placed> expected = {{"Title", 0, u"Вложенный"},
                                                          {"Row", 20, u"Ячейка|Ячейка"}};
    EXPECT_EQ(engine_fixture::BandsOf(*pages.PageAt(0)), expected);
}

TEST(ReportInheritanceTest, AnAncestorNamedByItsFullPathIsWrittenBesideTheTemplateSoBothCanMove) {
    RegisterReportClasses();
    Folder folder;
    const fs::path first = folder.path / "first";
    fs::create_directories(first / "common");
    {
        TrpReport ancestor(nullptr);
        ancestor.EngineOptions().SetSilentMode(true);
        auto* memo = new TrpMemoView(new TrpReportPage(&ancestor));
        memo->SetName("Title");
        memo->Memo()->SetText(u"Общий заголовок");
        ancestor.SaveToFile((first / "common" / "base.xml").string());
    }
    {
        TrpReport report(nullptr);
        report.EngineOptions().SetSilentMode(true);
        report.SetParentReport((first / "common" / "base.xml").string());
        report.SaveToFile((first / "child.xml").string());
        // Saving is the step that rewrites the path, in the report as well as in the file. With
        // the child in "first", the full path ending in first/common/base.xml becomes
        // common/base.xml, with a forward slash.
        EXPECT_EQ(report.ParentReport(), "common/base.xml");
    }
    EXPECT_NE(ReadFileBytes(first / "child.xml").find("ParentReport=\"common/base.xml\""), std::string::npos)
        << ReadFileBytes(first / "child.xml");

    // The folder moved elsewhere: the child still finds its ancestor beside it.
    const fs::path moved = folder.path / "moved";
    // After the rename nothing is left at the old location, so a load that succeeds must have
    // resolved the ancestor against the child's new folder.
    fs::rename(first, moved);
    TrpReport loaded(nullptr);
    loaded.EngineOptions().SetSilentMode(true);
    loaded.LoadFromFile((moved / "child.xml").string(), true);
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    auto* title = dynamic_cast<TrpMemoView*>(loaded.FindObject("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Memo()->Text(), u"Общий заголовок\r\n");
    EXPECT_TRUE(title->FromAncestor());
}

// A template read from a stream has no folder of its own: a relative
// ancestor is the name itself, from the working folder, before the program's.
TEST(ReportInheritanceTest, ATemplateReadFromAStreamFindsARelativeAncestorFromTheWorkingFolder) {
    RegisterReportClasses();
    Folder folder;
    SaveTitledAncestor(folder.path / "base.xml");
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path);
    // Restores the working folder, which belongs to the whole process, even when an ASSERT returns
    // early. Locals are destroyed in reverse order, so this leaves the temporary folder before
    // Folder deletes it.
    struct Back {
        fs::path to;
        ~Back() { fs::current_path(to); }
    } back{previous};

    TMemoryStream stream;
    {
        TrpReport report(nullptr);
        report.SetParentReport("base.xml");
        ASSERT_NE(report.FindObject("Memo1"), nullptr) << "read beside the working folder";
        report.SaveToStream(stream);
    }
    // Writing leaves the position at the end of the stream; without the rewind the load would find
    // nothing to read.
    stream.SetPosition(0);
    TrpReport loaded(nullptr);
    loaded.EngineOptions().SetSilentMode(true);
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    EXPECT_EQ(loaded.ParentReport(), "base.xml");
    auto* title = dynamic_cast<TrpMemoView*>(loaded.FindObject("Memo1"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->FromAncestor());
}

TEST(ReportInheritanceTest, ATemplateLoadedOverAnInheritingOneInheritsNothing) {
    RegisterReportClasses();
    Folder folder;
    const fs::path base = folder.path / "base.xml";
    const fs::path plain = folder.path / "plain.xml";
    // Both templates name their memo Memo1, so finding it after the second load proves nothing by
    // itself; the inherited mark and the saved text tell the two apart.
    for (const fs::path& file : {base, plain}) {
        TrpReport made(nullptr);
        made.EngineOptions().SetSilentMode(true);
        auto* memo = new TrpMemoView(new TrpReportPage(&made));
        memo->SetName("Memo1");
        memo->Memo()->SetText(file == base ? u"Предок" : u"Свой");
        made.SaveToFile(file.string());
    }
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    report.SetParentReport(base.string());
    ASSERT_NE(report.ParentReportObject(), nullptr);

    // plain.xml names no ancestor, and the load has to treat that as "none" instead of keeping the
    // parent set earlier.
    report.LoadFromFile(plain.string(), true);
    EXPECT_EQ(report.ParentReport(), "");
    EXPECT_EQ(report.ParentReportObject(), nullptr);
    auto* memo = dynamic_cast<TrpMemoView*>(report.FindObject("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->FromAncestor());
    // Written whole again, with no ancestor to lean on.
    const fs::path saved = folder.path / "saved.xml";
    report.SaveToFile(saved.string());
    const std::string text = ReadFileBytes(saved);
    EXPECT_EQ(text.find("ParentReport"), std::string::npos) << text;
    EXPECT_EQ(text.find("<inherited"), std::string::npos) << text;
    EXPECT_NE(text.find("Свой"), std::string::npos) << text;
}

TEST(ReportInheritanceTest, ATemplateInheritingItselfIsAnErrorNotAnEndlessLoad) {
    RegisterReportClasses();
    Folder folder;
    const fs::path self = folder.path / "self.xml";
    // Written by hand: an empty report whose parent is its own full path, so following the parent
    // leads back to the same file. The stream is a temporary, closed at the end of the statement
    // and so before the load opens the file.
    std::ofstream(self, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TrpReport ParentReport=\"" << self.string()
        << "\"/>\r\n";
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    report.LoadFromFile(self.string(), true);
    // The load returns normally and leaves a message saying that the template inherits itself.
    EXPECT_NE(report.Errors().Text().find("наследует сам себя"), std::string::npos) << report.Errors().Text();
}

}  // namespace
