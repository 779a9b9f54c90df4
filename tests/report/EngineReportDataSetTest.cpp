/*
 * Prepares small reports to check how often pages and bands are run: once per record of the
 * report's data set, not at all when two loops share a set, or as a manual build decides. The
 * tests connect data sets and handlers first and then call PreparePages, where they take effect.
 * Results are mostly read from the stored pages by way of BandsOf, or from the script variable
 * Trace through Calc. The last test listens to the engine's NotifyList instead, which is filled
 * from a handler that fires within PreparePages.
 */
#include "tests/report/EngineFixture.h"
#include "report/engine/CustomEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine_fixture;

// The texts of the objects placed on the page itself, page by page.
std::vector<std::u16string> PageTexts(Store& pages) {
    std::vector<std::u16string> texts;
    for (int i = 0; i < pages.PageCount(); ++i) {
        std::u16string page;
        // BandsOf reports an unnamed object under its class name, which is how the carrier of the
        // loose objects is found. A page without loose objects adds an empty string, so index i
        // still stands for page i.
        for (const Placed& placed : BandsOf(*pages.PageAt(i)))
            if (placed.band == "TrpNullBand") page += placed.texts;
        texts.push_back(page);
    }
    return texts;
}

TrpReportPage* SecondPage(Fixture& f) {
    auto* page = new TrpReportPage(&f.report);
    page->SetName("Page2");
    // The size is copied because the fixture's constructor sets it on the first page alone.
    page->SetPaperWidth(f.page->PaperWidth());
    page->SetPaperHeight(f.page->PaperHeight());
    return page;
}

TEST(EngineReportDataSetTest, EveryPageRunsOnceForEachRecordOfTheReportsDataSet) {
    Fixture f(300);
    TrpUserDataSet* customers = f.Data("Customers", 3);
    f.fields["Customer"] = {customers, [](int rec) { return Variant(rec + 1); }};
    f.Memo(f.page, "Letter", u"Письмо [Customer]");
    f.Memo(SecondPage(f), "Envelope", u"Конверт [Customer]");
    f.report.SetDataSet(customers);
    EXPECT_EQ(f.report.DataSetName(), "Customers");

    // The report's loop is the outer one: both pages are run for record 0 before record 1 comes
    // up, not three letters followed by three envelopes.
    const std::vector<std::u16string> expected = {u"Письмо 1", u"Конверт 1", u"Письмо 2",
                                                  u"Конверт 2", u"Письмо 3", u"Конверт 3"};
    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    EXPECT_EQ(PageTexts(f.Pages()), expected);
    // The template read back after the run still names its data set.
    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    EXPECT_EQ(PageTexts(f.Pages()), expected);
}

TEST(EngineReportDataSetTest, AFreedOrClearedDataSetLeavesTheReportRunningItsPagesOnce) {
    Fixture f(300);
    TrpUserDataSet* customers = f.Data("Customers", 3);
    f.Memo(f.page, "Letter", u"Письмо");
    f.report.SetDataSet(customers);
    // Freeing the set must also clear the report's reference to it; a pointer left behind would
    // dangle in the PreparePages call that follows.
    delete customers;
    EXPECT_EQ(f.report.DataSet(), nullptr);
    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    EXPECT_EQ(f.Pages().PageCount(), 1);

    f.report.SetDataSet(f.Data("Others", 2));
    f.report.Clear();
    EXPECT_EQ(f.report.DataSet(), nullptr);
    EXPECT_EQ(f.report.DataSetName(), "");
}

TEST(EngineReportDataSetTest, ADataSetWalkedByTwoLoopsIsRefusedAndNothingIsPrepared) {
    struct Case {
        const char* name;
        std::function<void(Fixture&, TrpUserDataSet*)> build;
        std::string errors;
    };
    auto band = [](Fixture& f, TrpReportPage* page, TrpUserDataSet* set) {
        auto* row = new TrpMasterData(page);
        row->SetName(page->Name() + "Row");
        row->SetBounds(0, 0, 700, 20);
        row->SetDataSet(set);
        f.Memo(row, page->Name() + "Value", u"x");
    };
    const Case cases[] = {
        {"report and page",
         [](Fixture& f, TrpUserDataSet* set) {
             f.report.SetDataSet(set);
             f.page->SetDataSet(set);
         },
         "Cannot use the same dataset for Report.DataSet and Page.DataSet\r\n"},
        {"report and band",
         [&](Fixture& f, TrpUserDataSet* set) {
             f.report.SetDataSet(set);
             band(f, f.page, set);
         },
         "Cannot use the same dataset for Report.DataSet and Band.DataSet\r\n"},
        {"page and band",
         [&](Fixture& f, TrpUserDataSet* set) {
             f.page->SetDataSet(set);
             band(f, f.page, set);
         },
         "Cannot use the same dataset for Page.DataSet and Band.DataSet\r\n"},
        // The first clash ends the check: the second page's band is not looked at.
        {"report and page, then a band",
         [&](Fixture& f, TrpUserDataSet* set) {
             f.report.SetDataSet(set);
             f.page->SetDataSet(set);
             band(f, SecondPage(f), set);
         },
         "Cannot use the same dataset for Report.DataSet and Page.DataSet\r\n"},
        // Each page is checked: a clash on the second page is found too.
        {"page and band on the second page",
         [&](Fixture& f, TrpUserDataSet* set) {
             TrpReportPage* second = SecondPage(f);
             second->SetDataSet(set);
             band(f, second, set);
         },
         "Cannot use the same dataset for Page.DataSet and Band.DataSet\r\n"},
    };
    for (const Case& c : cases) {
        // A fresh report per case keeps the links and errors of one case out of the next. The
        // error text is compared whole, so a second message would fail the case too.
        Fixture f(300);
        c.build(f, f.Data("Rows", 2));
        EXPECT_FALSE(f.report.PreparePages()) << c.name;
        EXPECT_EQ(f.report.Errors().Text(), c.errors) << c.name;
        EXPECT_EQ(f.Pages().PageCount(), 0) << c.name;
    }
}

// Builds the page with its data band shown `times` times whatever the data set holds.
struct ManualBuild : Fixture {
    TrpMasterData* row;
    ManualBuild() : Fixture(300) {
        // With two records, two rows on the page mean that the data bands ran by themselves; the
        // manual builds show one or three.
        TrpUserDataSet* rows = Data("Rows", 2);
        row = AddBand<TrpMasterData>("Row", 0, 20);
        row->SetDataSet(rows);
        Memo(row, "Text", u"Строка");
        // The main block empties Trace and each run of Build appends one 'p', so Trace tells
        // whether and how often the procedure ran. The script itself does not call Build; a test
        // puts its name in the page's OnManualBuild.
        report.ScriptText()->SetText(
            "var Trace: String;\r\n"
            "procedure Build(Sender: TObject); begin Trace := Trace + 'p'; Engine.ShowBand(Row) end;\r\n"
            "begin\r\n  Trace := ''\r\nend.");
    }
    std::vector<std::string> Bands() {
        std::vector<std::string> names;
        for (const Placed& placed : BandsOf(*Pages().PageAt(0))) names.push_back(placed.band);
        return names;
    }
};

TEST(EngineReportDataSetTest, APagesManualBuildProcedureTakesThePlaceOfItsDataBands) {
    ManualBuild f;
    f.page->OnManualBuild = "Build";
    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    EXPECT_EQ(f.report.Calc("Trace").AsString(), "p");
    EXPECT_EQ(f.Bands(), std::vector<std::string>{"Row"}) << "one band shown by the script, not one per record";
}

TEST(EngineReportDataSetTest, TheReportsOwnManualBuildHandlerWinsOverThePagesProcedure) {
    ManualBuild f;
    f.page->OnManualBuild = "Build";
    std::vector<std::string> built;
    f.report.OnManualBuild = [&](TrpPage& page) {
        built.push_back(page.Name());
        // The band is looked up by name during the run, because preparation reads the template
        // back and the pointer kept in `row` may no longer be the one in use. Three rows differ
        // from both the script's one and the data set's two.
        for (int i = 0; i < 3; ++i) f.report.Engine()->ShowBand(dynamic_cast<TrpBand*>(f.report.FindObject("Row")));
    };
    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    EXPECT_EQ(built, std::vector<std::string>{"Page1"});
    EXPECT_EQ(f.report.Calc("Trace").AsString(), "") << "the page's procedure is not run";
    EXPECT_EQ(f.Bands(), (std::vector<std::string>{"Row", "Row", "Row"}));
}

TEST(EngineReportDataSetTest, WithoutAManualBuildTheDataBandsRun) {
    ManualBuild f;
    // A name made of blanks counts as no procedure, so the two records of Rows are shown as usual.
    f.page->OnManualBuild = "  ";
    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    EXPECT_EQ(f.Bands(), (std::vector<std::string>{"Row", "Row"}));
}

// Takes down the data bands it is told of.
class BandLog : public TrpComponent {
public:
    BandLog() : TrpComponent(nullptr) {}
    // Copies the name, so the log can be read after the run without touching the band again.
    void BandNotice(TrpBand* band) override { names.push_back(band->Name()); }
    std::vector<std::string> names;
};

TEST(EngineReportDataSetTest, ObjectsOnTheNotifyListAreToldOfEveryDataBandShown) {
    Fixture f(1000);
    TrpUserDataSet* orders = f.Data("Orders", 2);
    TrpUserDataSet* items = f.Data("Items", 2);
    f.Memo(f.AddBand<TrpPageHeader>("PH", 0, 20), "Title", u"Заказы");
    f.AddBand<TrpMasterData>("Order", 40, 20)->SetDataSet(orders);
    f.AddBand<TrpDetailData>("Item", 80, 10)->SetDataSet(items);
    f.AddBand<TrpFooter>("Total", 100, 20);
    BandLog first, second;
    // The list is filled while preparation is under way, before the first band is shown, and both
    // logs outlive the PreparePages call.
    f.report.OnAfterScriptCompile = [&](TObject*) {
        f.report.Engine()->NotifyList().Add(&first);
        f.report.Engine()->NotifyList().Add(&second);
    };
    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    // The items start over for each order, so 2 orders with 2 items give 2 * (1 + 2) = 6 notices,
    // with the order ahead of its items.
    const std::vector<std::string> expected = {"Order", "Item", "Item", "Order", "Item", "Item"};
    EXPECT_EQ(first.names, expected) << "headers and footers are no data bands";
    EXPECT_EQ(second.names, expected);
}

}  // namespace
