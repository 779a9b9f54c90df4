/*
 * Checks that a report's data set list, variables, styles and options come through each way of
 * storing them: a template file, a template in memory, and form data written and read by TWriter
 * and TReader. TemplateCollectionsFill builds the common contents and ExpectFilled compares them
 * after a template round trip. Further tests check who owns the objects after form data is read
 * and which preview a report is linked to. A stream that was written has to be set back to
 * position 0 before it is read.
 */
#include "report/data/UserDataSet.h"
#include "report/engine/CustomPreview.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "script/component/Script.h"
#include "tests/support/TempFolder.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/Reader.h"
#include "ui/core/Writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// A template with a data set it lists, a listed data set that is missing,
// two variables and a style a memo uses.
void TemplateCollectionsFill(TrpReport& report) {
    RegisterReportClasses();
    report.EngineOptions().SetSilentMode(true);
    // Must come before the next line, which looks up the page named Data and makes it the owner of
    // the data set.
    report.EnsureDataPage();
    auto* flight = new TrpUserDataSet(report.FindObject("Data"));
    flight->SetName("FlightData");
    // The data set now has two names: FindObject goes by FlightData, the report's data set list by
    // this one.
    flight->SetUserName("Полёт");
    report.Datasets().Add()->SetDataSet(flight);
    // This entry has a name and no object, which must be kept as it is when the template is
    // loaded.
    report.Datasets().Add()->SetDataSetName("Нет такого");
    // The inner quotes have to survive being written into a quoted attribute.
    report.Variables().SetVariables("Title", std::string("Апогей \"максимум\""));
    report.Variables().SetVariables("Limit", std::string("[Apogee] * 2"));
    TrpStyleItem* heading = report.Styles().Add();
    heading->SetName("Заголовок");
    heading->SetColor(clYellow);
    heading->Font()->SetSize(14);
    heading->Font()->SetStyle({TFontStyle::fsBold});
    // 15 is 1 + 2 + 4 + 8, the four lowest flags together. ExpectFilled reads the same mask back.
    heading->Frame()->SetTyp(TrpFrameTypes::FromMask(15));
    report.Styles().Add()->SetName("Текст");
    auto* page = new TrpReportPage(&report);
    page->SetName("Page1");
    auto* memo = new TrpMemoView(page);
    memo->SetName("Memo1");
    memo->Memo()->SetText(u"[Title]");
}

// An ASSERT that fails in here ends only this function. The calling test carries on with its next
// line.
void ExpectFilled(TrpReport& report) {
    ASSERT_EQ(report.Datasets().Count(), 2);
    auto* flight = dynamic_cast<TrpUserDataSet*>(report.FindObject("FlightData"));
    ASSERT_NE(flight, nullptr);
    // Items keep the order in which they were added, so index 0 is the linked entry and index 1
    // the one without an object.
    EXPECT_EQ(report.Datasets().Items(0)->DataSet(), flight);
    EXPECT_EQ(report.Datasets().Find("Полёт"), report.Datasets().Items(0));
    EXPECT_EQ(report.Datasets().Items(1)->DataSet(), nullptr);
    EXPECT_EQ(report.Datasets().Items(1)->DataSetName(), "Нет такого");

    ASSERT_EQ(report.Variables().Count(), 2);
    EXPECT_EQ(ValueText(report.Variables().Variables("Title")), "Апогей \"максимум\"");
    // The variable holds its expression as text. Storing it must not evaluate it.
    EXPECT_EQ(ValueText(report.Variables().Variables("Limit")), "[Apogee] * 2");

    ASSERT_EQ(report.Styles().Count(), 2);
    TrpStyleItem* heading = report.Styles().Find("Заголовок");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->Color(), clYellow);
    EXPECT_EQ(heading->Font()->Size(), 14);
    EXPECT_TRUE(heading->Font()->Style().Contains(TFontStyle::fsBold));
    EXPECT_EQ(heading->Frame()->Typ().Mask(), 15u);
    EXPECT_NE(report.Styles().Find("Текст"), nullptr);
}

TEST(TemplateCollectionsTest, DataSetsVariablesAndStylesSurviveAFile) {
    TempFolder folder;
    const std::string path = (folder.Path() / "template.xml").string();
    TrpReport report(nullptr);
    TemplateCollectionsFill(report);
    report.SaveToFile(path);

    TrpReport loaded(nullptr);
    loaded.EngineOptions().SetSilentMode(true);
    loaded.Styles().Add()->SetName("прежний");  // a load replaces what was there
    loaded.Variables().SetVariables("Old", std::string("1"));
    ASSERT_TRUE(loaded.LoadFromFile(path));
    // The listed data set that cannot be found does not count as a load error.
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    // The exact counts checked in there also show that the old style and variable above are gone.
    ExpectFilled(loaded);

    // Written again, the template is the same text.
    TMemoryStream first, second;
    report.SaveToStream(first);
    loaded.SaveToStream(second);
    // Comparing whole texts also catches a lost property that ExpectFilled does not look at.
    EXPECT_EQ(std::string(second.Bytes()), std::string(first.Bytes()));
}

TEST(TemplateCollectionsTest, AFileTemplatesVariablesAreEvaluatedByItsMemos) {
    TempFolder folder;
    const std::string path = (folder.Path() / "variables.xml").string();
    {
        // The author's report lives in this block only, so the file is all that links it to the
        // report loaded below.
        RegisterReportClasses();
        TrpReport author(nullptr);
        author.ScriptText()->SetText(
            "var\r\n  Total: Integer;\r\nfunction Twice(X: Integer): Integer;\r\n"
            "begin\r\n  Result := X * 2\r\nend;\r\nbegin\r\n  Total := 21\r\nend.");
        // The script's main part sets Total to 21, so this gives 21 * 2 + 1 = 43.
        author.Variables().SetVariables("Doubled", std::string("Twice(Total) + 1"));
        // A variable's value is an expression, so fixed text needs the script's own quotes inside
        // the string.
        author.Variables().SetVariables("Caption", std::string("'Апогей'"));
        auto* page = new TrpReportPage(&author);
        page->SetName("Page1");
        auto* memo = new TrpMemoView(page);
        memo->SetName("MemoDoubled");
        memo->Memo()->SetText(u"[Caption]: [Doubled] м");
        author.SaveToFile(path);
    }
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    ASSERT_TRUE(report.LoadFromFile(path));
    ASSERT_EQ(report.Errors().Count(), 0) << report.Errors().Text();
    ASSERT_TRUE(report.PrepareScript()) << report.Errors().Text();
    // Total gets its value only when the script's main part runs, so this has to come after the
    // script is prepared and before the memo evaluates its text.
    report.Script().Execute();
    auto* memo = dynamic_cast<TrpMemoView*>(report.FindObject("MemoDoubled"));
    ASSERT_NE(memo, nullptr);
    memo->FetchData();
    // The brackets are replaced by the values, and the text around them stays as written.
    EXPECT_EQ(memo->Memo()->Text(), u"Апогей: 43 м\r\n");
    EXPECT_EQ(report.Errors().Count(), 0) << report.Errors().Text();
}

TEST(TemplateCollectionsTest, EveryPreparationKeepsThem) {
    // A preparation writes the template to memory and reads it back.
    TrpReport report(nullptr);
    TemplateCollectionsFill(report);
    TMemoryStream stream;
    report.SaveToStream(stream);
    stream.SetPosition(0);
    report.ReloadingTemplate = true;
    // The report is read over itself while still holding its items. The counts in ExpectFilled
    // would be doubled if the old ones stayed.
    report.LoadFromStream(stream);
    report.ReloadingTemplate = false;
    EXPECT_EQ(report.Errors().Count(), 0) << report.Errors().Text();
    ExpectFilled(report);
}

TEST(TemplateCollectionsTest, CollectionsReadTwiceInOneTemplateKeepTheLastRead) {
    TrpReport report(nullptr);
    TemplateCollectionsFill(report);
    TMemoryStream stream;
    report.SaveToStream(stream);
    std::string text(stream.Bytes());
    // The report's defined properties given twice: the items of the first
    // read are freed by the second, with their data-set references pending.
    const std::size_t start = text.find(" PropData=\"");
    ASSERT_NE(start, std::string::npos);
    // The searched text is 11 characters long, so the search for the closing quote begins at the
    // value's first character, and the 1 steps past that quote.
    const std::size_t end = text.find('"', start + 11) + 1;
    // Puts a second copy of the attribute right behind the first, so the same element carries it
    // twice.
    text.insert(end, text.substr(start, end - start));
    TStringStream twice(text);
    TrpReport loaded(nullptr);
    loaded.EngineOptions().SetSilentMode(true);
    loaded.LoadFromStream(twice);
    // Two entries of each kind, not four: the second read replaces the first.
    ExpectFilled(loaded);
}

TEST(TemplateCollectionsTest, FormDataCarriesThemUnlessTheReportIsNotStoredInTheForm) {
    TrpReport report(nullptr);
    TemplateCollectionsFill(report);
    TMemoryStream bytes;
    {
        TWriter writer(bytes);
        // Called directly, this writes only the properties the report defines itself, without the
        // component around them.
        report.DefineProperties(writer);
    }
    // Without any bytes the reading loop below would not run once, and the later checks would fail
    // for a less obvious reason.
    ASSERT_GT(bytes.Size(), 0);
    bytes.SetPosition(0);
    TrpReport loaded(nullptr);
    RegisterReportClasses();
    // The receiving report gets its own data set before reading, so the listed name has an object
    // to meet.
    auto* flight = new TrpUserDataSet(&loaded);
    flight->SetName("FlightData");
    flight->SetUserName("Полёт");
    // The properties follow one another without an end mark, so they are read one at a time until
    // the position reaches the stream's size.
    TReader reader(bytes);
    while (bytes.Position() < bytes.Size()) reader.ReadProperty(loaded);
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    ASSERT_EQ(loaded.Datasets().Count(), 2);
    // The list gives the data set's user name, not its component name FlightData.
    EXPECT_EQ(loaded.Datasets().Items(0)->DataSetName(), "Полёт");
    EXPECT_EQ(loaded.Variables().Count(), 2);
    ASSERT_EQ(loaded.Styles().Count(), 2);
    EXPECT_EQ(loaded.Styles().Items(0)->Color(), clYellow);

    // The same report with its contents unchanged: the switch alone must bring the output down to
    // nothing.
    report.SetStoreInForm(false);
    TMemoryStream none;
    {
        TWriter writer(none);
        report.DefineProperties(writer);
    }
    EXPECT_EQ(none.Size(), 0);
}

TEST(TemplateCollectionsTest, FormDataOfAReportNotStoredInTheFormHoldsNoPagesScriptOrCollections) {
    TrpReport report(nullptr);
    TemplateCollectionsFill(report);
    report.SetName("Printout");
    report.ScriptText()->SetText("begin\r\n  Set('Apogee', 1200)\r\nend.");
    // Returns the binary form data as a string, in which names and texts can be searched for as
    // they are. The report is taken by reference, so each call sees the current setting.
    auto formData = [&] {
        TMemoryStream bytes;
        TWriter writer(bytes);
        writer.WriteRootComponent(&report);
        return std::string(bytes.Bytes());
    };
    // The stored case shows that the searched words can be found in the data at all, which gives
    // their absence in the other case its meaning.
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored in the form" : "not stored");
        report.SetStoreInForm(stored);
        const std::string bytes = formData();
        EXPECT_EQ(bytes.find("Page1") != std::string::npos, stored);
        // This word stands in the script and in the variable Limit, so its absence rules out both.
        EXPECT_EQ(bytes.find("Apogee") != std::string::npos, stored);
        EXPECT_EQ(bytes.find("Datasets") != std::string::npos, stored);
        EXPECT_EQ(bytes.find("Заголовок") != std::string::npos, stored);
    }
    // The report itself keeps its script either way.
    EXPECT_NE(report.ScriptText()->Text().find("Apogee"), std::string::npos);
}

TEST(TemplateCollectionsTest, LoadingKeepsTheHostsPreviewOptionsButTheOutlineAndCache) {
    RegisterReportClasses();
    TrpReport source(nullptr);
    // Zoom, ZoomMode and Modal are given values other than the host's, so the checks at the end
    // can tell whose value was kept: 1.5 here against 2 there, for example.
    source.PreviewOptions().Zoom = 1.5;
    source.PreviewOptions().ZoomMode = TrpZoomMode::zmPageWidth;
    source.PreviewOptions().Modal = false;
    source.PreviewOptions().OutlineVisible = true;
    source.PreviewOptions().OutlineWidth = 200;
    source.PreviewOptions().OutlineExpand = false;
    source.PreviewOptions().PagesInCache = 7;
    source.PreviewOptions().ThumbnailVisible = true;
    source.PrintOptions().Copies = 3;
    source.PrintOptions().Printer = "Лазерный";
    source.ReportOptions().Author = "Инженер";
    source.ReportOptions().VersionMajor = "2";
    TMemoryStream stream;
    source.SaveToStream(stream);

    TrpReport host(nullptr);
    host.EngineOptions().SetSilentMode(true);
    host.PreviewOptions().Zoom = 2;
    host.PreviewOptions().Buttons = TrpPreviewButtons{TrpPreviewButton::pbPrint};
    stream.SetPosition(0);
    host.LoadFromStream(stream);
    EXPECT_EQ(host.Errors().Count(), 0) << host.Errors().Text();
    const TrpPreviewOptions& preview = host.PreviewOptions();
    // The host's own.
    EXPECT_DOUBLE_EQ(preview.Zoom, 2);
    // The host never set this or Modal. Their initial values must hold against the template's
    // zmPageWidth and false.
    EXPECT_EQ(preview.ZoomMode, TrpZoomMode::zmDefault);
    EXPECT_TRUE(preview.Modal);
    EXPECT_EQ(preview.Buttons.Mask(), TrpPreviewButtons{TrpPreviewButton::pbPrint}.Mask());
    // The template's.
    EXPECT_TRUE(preview.OutlineVisible);
    EXPECT_EQ(preview.OutlineWidth, 200);
    EXPECT_FALSE(preview.OutlineExpand);
    EXPECT_EQ(preview.PagesInCache, 7);
    EXPECT_TRUE(preview.ThumbnailVisible);
    // Unlike the preview options, the print and report options checked here are taken from the
    // template.
    EXPECT_EQ(host.PrintOptions().Copies, 3);
    EXPECT_EQ(host.PrintOptions().Printer, "Лазерный");
    EXPECT_EQ(host.ReportOptions().Author, "Инженер");
    EXPECT_EQ(host.ReportOptions().VersionMajor, "2");
}

// Form data read back makes the pages and their objects again, each owned
// by the report and inside its enclosing object, with the collections.
TEST(TemplateCollectionsTest, FormDataReadBackMakesThePagesAndTheirObjects) {
    TrpReport report(nullptr);
    TemplateCollectionsFill(report);
    report.SetName("Printout");
    // Characters with a meaning in markup must come back from the binary form unchanged. The cast
    // is used unchecked, relying on TemplateCollectionsFill having made Memo1.
    dynamic_cast<TrpMemoView*>(report.FindObject("Memo1"))->Memo()->SetText(u"Q&A <b> \"x\"");
    TMemoryStream bytes;
    {
        TWriter writer(bytes);
        writer.WriteRootComponent(&report);
    }
    bytes.SetPosition(0);
    TrpReport loaded(nullptr);
    loaded.EngineOptions().SetSilentMode(true);
    {
        TReader reader(bytes);
        // Reads into the report given here, so the pages and objects have to turn up inside it.
        reader.ReadRootComponent(&loaded);
    }
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    auto* page = dynamic_cast<TrpReportPage*>(loaded.FindObject("Page1"));
    auto* memo = dynamic_cast<TrpMemoView*>(loaded.FindObject("Memo1"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Parent(), page);
    // TemplateCollectionsFill made the memo with the page as constructor argument. After reading,
    // the owner is the report, and the page is the parent only.
    EXPECT_EQ(memo->Owner(), &loaded);
    EXPECT_EQ(page->Parent(), &loaded);
    EXPECT_EQ(memo->Memo()->Get(0), u"Q&A <b> \"x\"");
    ASSERT_NE(loaded.FindObject("FlightData"), nullptr);
    // The data set has to return to the data page, not merely exist somewhere in the report.
    EXPECT_EQ(loaded.FindObject("FlightData")->Parent(), loaded.FindObject("Data"));
    EXPECT_EQ(loaded.Styles().Count(), 2);
    EXPECT_EQ(loaded.Variables().Count(), 2);
    EXPECT_EQ(loaded.Datasets().Count(), 2);
}

// A window's stand-ins: a component whose form data holds the components it
// owns, and a preview control that shows nothing.
class TemplateCollectionsHolder : public TComponent {
public:
    using TComponent::TComponent;
    // Passes on each owned component and ignores the second argument. The writer learns through
    // this call what to store inside the window.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) override {
        for (int i = 0; i < ComponentCount(); ++i) proc(Components(i));
    }
};

// Being a component gives it an owner and a name by which form data can refer to it; the second
// base lets a report take it as its preview. The empty methods only fill in the interface.
class TemplateCollectionsPreview : public TComponent, public TrpCustomPreview {
public:
    TemplateCollectionsPreview(TComponent* owner, const std::string& name) : TComponent(owner) { SetName(name); }
    ~TemplateCollectionsPreview() override {
        // Breaks the link from the report's side, so that the report is not left pointing at a
        // preview that no longer exists. Without a linked report there is nothing to do.
        if (PreviewOf()) PreviewOf()->SetPreview(nullptr);
    }
    void SetReport(TrpReport*, TrpCustomPreviewPages*) override {}
    void ProgressStart() override {}
    void ProgressStep(int, bool) override {}
    void ProgressStop() override {}
    int PageNo() const override { return 0; }
};

// Read from a window's form data, the report's pages and objects belong to
// the report, not the window, and the report shows the window's preview.
TEST(TemplateCollectionsTest, AWindowsFormDataMakesTheReportOwnerOfItsObjectsAndLinksItsPreview) {
    TMemoryStream bytes;
    {
        TemplateCollectionsHolder window(nullptr);
        window.SetName("Window");
        auto* report = new TrpReport(&window);
        report->SetName("Printout");
        TemplateCollectionsFill(*report);
        report->SetPreview(new TemplateCollectionsPreview(&window, "Preview1"));
        {
            TWriter writer(bytes);
            writer.WriteRootComponent(&window);
        }
        // The window owns both the report and the preview, so the link is undone while both still
        // exist.
        report->SetPreview(nullptr);
    }
    bytes.SetPosition(0);
    TemplateCollectionsHolder window(nullptr);
    // Already in the receiving window when reading starts. The check at the end requires the
    // report to be linked to this very object.
    auto* preview = new TemplateCollectionsPreview(&window, "Preview1");
    {
        TReader reader(bytes);
        reader.ReadRootComponent(&window);
    }
    // The receiving window held no report, so finding one shows that the reader made it.
    auto* report = dynamic_cast<TrpReport*>(window.FindComponent("Printout"));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Errors().Count(), 0) << report->Errors().Text();
    auto* page = report->FindObject("Page1");
    auto* memo = report->FindObject("Memo1");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(page->Owner(), report);
    EXPECT_EQ(memo->Owner(), report);
    EXPECT_EQ(memo->Parent(), page);
    // The window must not find the memo among its own components, although the memo came in
    // through the window's form data.
    EXPECT_EQ(window.FindComponent("Memo1"), nullptr);
    EXPECT_EQ(report->Preview(), preview);
    report->SetPreview(nullptr);
}

// The template's own form never names the preview, and a template that does
// (written elsewhere) leaves the host's preview in place.
TEST(TemplateCollectionsTest, ATemplateNamingAPreviewLeavesTheHostsOwn) {
    RegisterReportClasses();
    TemplateCollectionsHolder window(nullptr);
    window.SetName("Window");
    auto* own = new TemplateCollectionsPreview(&window, "OwnPreview");
    auto* other = new TemplateCollectionsPreview(&window, "OtherPreview");
    auto* report = new TrpReport(&window);
    report->SetName("Printout");
    report->EngineOptions().SetSilentMode(true);
    report->SetPreview(own);

    TMemoryStream written;
    report->SaveToStream(written);
    // The report has a preview at this point, so the missing attribute shows that saving leaves it
    // out.
    EXPECT_EQ(std::string(written.Bytes()).find("Preview="), std::string::npos) << written.Bytes();

    // One name points to another existing preview, the other stands for no reference, so the load
    // may neither switch the link nor clear it.
    for (const char* named : {"OtherPreview", "nil"}) {
        SCOPED_TRACE(named);
        TMemoryStream stream;
        // The smallest template that will do: a root element with this single attribute and no
        // pages.
        const std::string text = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<TrpReport Preview=\"") +
                                 named + "\"/>\r\n";
        stream.Write(text.data(), static_cast<std::int64_t>(text.size()));
        stream.SetPosition(0);
        report->LoadFromStream(stream);
        // A named preview is passed over quietly and is not reported as an error.
        EXPECT_EQ(report->Errors().Count(), 0) << report->Errors().Text();
        EXPECT_EQ(report->Preview(), own);
        // The other preview must not have been linked from its side either.
        EXPECT_EQ(other->PreviewOf(), nullptr);
    }
    // Unlinks before the window takes down the report and the previews it owns.
    report->SetPreview(nullptr);
}

}  // namespace
