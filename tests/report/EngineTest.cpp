/*
 * Tests how the engine lays bands out on pages and what the prepared pages hold afterwards:
 * groups, master and detail, split bands, objects lying directly on a page, page numbers, and
 * saving and loading. A test builds a template in the Fixture, runs PreparePages and compares the
 * bands of the output pages with tops worked out by hand. The tops given to AddBand place bands in
 * the design; the printed tops follow from band kind, heights and page size. The page heights are
 * kept small, so a few rows are enough to reach a page break.
 */
#include "tests/report/EngineFixture.h"
#include "report/objects/ShapeView.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

using namespace engine_fixture;

// Header and footer leave 300 - 2 * 20 = 260 per page, room for 13 bands of 20. Groups of four,
// four and two records fill the first page exactly, up to the third group's header at 260. The
// group sums are 10, 26 and 19. The page footer adds up the rows of its own page, 1 to 8 = 36 and
// then 9 + 10 = 19, so its sum must restart at a page break while the group's goes on.
TEST(EngineTest, GroupsWithFootersAndPageFooterSumsFillEachPage) {
    Fixture f(300);
    TrpUserDataSet* rows = f.Data("Rows", 10);
    f.fields["Group"] = {rows, [](int rec) { return Variant(rec / 4); }};
    f.fields["Value"] = {rows, [](int rec) { return Variant(rec + 1); }};
    f.Memo(f.AddBand<TrpPageHeader>("PH", 0, 20), "Title", u"Отчёт");
    auto* group = f.AddBand<TrpGroupHeader>("GH", 40, 20);
    group->SetCondition("Group");
    f.Memo(group, "GroupName", u"Группа [Group]");
    auto* row = f.AddBand<TrpMasterData>("Row", 80, 20);
    row->SetDataSet(rows);
    f.Memo(row, "RowValue", u"[Value]");
    f.Memo(f.AddBand<TrpGroupFooter>("GF", 120, 20), "GroupSum", u"Итого [SUM(Value)]");
    f.Memo(f.AddBand<TrpPageFooter>("PF", 200, 20), "PageSum", u"На странице [SUM(Value, Row)]");

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 2);
    const std::vector<Placed> first = {
        {"PH", 0, u"Отчёт"},         {"GH", 20, u"Группа 0"},   {"Row", 40, u"1"},
        {"Row", 60, u"2"},           {"Row", 80, u"3"},         {"Row", 100, u"4"},
        {"GF", 120, u"Итого 10"},    {"GH", 140, u"Группа 1"},  {"Row", 160, u"5"},
        {"Row", 180, u"6"},          {"Row", 200, u"7"},        {"Row", 220, u"8"},
        {"GF", 240, u"Итого 26"},    {"GH", 260, u"Группа 2"},  {"PF", 280, u"На странице 36"},
    };
    EXPECT_EQ(BandsOf(*f.Pages().PageAt(0)), first);
    const std::vector<Placed> second = {
        {"PH", 0, u"Отчёт"}, {"Row", 20, u"9"}, {"Row", 40, u"10"}, {"GF", 60, u"Итого 19"},
        {"PF", 280, u"На странице 19"},
    };
    EXPECT_EQ(BandsOf(*f.Pages().PageAt(1)), second);
}

TEST(EngineTest, MasterDetailRunsEachMastersDetailsAndSkipsMastersWithout) {
    Fixture f(1000);
    TrpUserDataSet* orders = f.Data("Orders", 3);
    // Starts without records; the handler below sets the count whenever the detail set goes to its
    // first record, going by the order that is current then.
    TrpUserDataSet* items = f.Data("Items", 0);
    f.fields["OrderNo"] = {orders, [](int rec) { return Variant(rec + 1); }};
    f.fields["ItemNo"] = {items, [](int rec) { return Variant(rec + 1); }};
    // Order 1 has two items, order 2 none, order 3 one.
    items->OnFirst = [&](TObject*) { items->SetRangeEndCount(orders->RecNo() == 0 ? 2 : orders->RecNo() == 1 ? 0 : 1); };
    auto* master = f.AddBand<TrpMasterData>("Order", 0, 20);
    master->SetDataSet(orders);
    f.Memo(master, "OrderNo", u"Заказ [OrderNo]");
    // Order 2 finds no items and leaves no trace: neither its own band nor a footer prints. The
    // count in the footer starts again with each order, giving 2 and then 1.
    auto* detail = f.AddBand<TrpDetailData>("Item", 40, 10);
    detail->SetDataSet(items);
    f.Memo(detail, "ItemNo", u"Строка [ItemNo]", 0, 0, 10);
    // Directly after the detail band: the detail's footer, once per order.
    f.Memo(f.AddBand<TrpFooter>("Total", 60, 20), "Count", u"Строк [COUNT(Item)]");

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 1);
    const std::vector<Placed> expected = {
        {"Order", 0, u"Заказ 1"},  {"Item", 20, u"Строка 1"}, {"Item", 30, u"Строка 2"}, {"Total", 40, u"Строк 2"},
        {"Order", 60, u"Заказ 3"}, {"Item", 80, u"Строка 1"}, {"Total", 90, u"Строк 1"},
    };
    EXPECT_EQ(BandsOf(*f.Pages().PageAt(0)), expected);
}

// The title takes 50 of the first page's 200, so the summary begins in the remaining 150 and goes
// on from the top of each later page. The title prints first although it is added later and lies
// lower in the design.
TEST(EngineTest, AStretchedBandSplitsItsMemoAcrossPages) {
    Fixture f(200);
    auto* band = f.AddBand<TrpReportSummary>("Long", 0, 20);
    band->SetAllowSplit(true);
    band->SetStretched(true);
    std::u16string text;
    // Each line ends in a different letter, so a line that is lost, doubled or out of order shows
    // up in the joined text.
    for (int i = 1; i <= 30; ++i) text += u"Строка " + std::u16string(1, static_cast<char16_t>(u'А' + i)) + u"\r\n";
    TrpMemoView* memo = f.Memo(band, "Lines", text);
    // The memo has to grow to its real text height, otherwise the band would stay 20 high and
    // there would be nothing to split.
    memo->SetStretchMode(TrpStretchMode::smActualHeight);
    f.Memo(f.AddBand<TrpReportTitle>("Head", 100, 50), "Caption", u"Начало");

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_GE(f.Pages().PageCount(), 2) << "30 lines do not fit 150 pixels";
    std::u16string joined;
    for (int i = 0; i < f.Pages().PageCount(); ++i) {
        std::vector<Placed> bands = BandsOf(*f.Pages().PageAt(i));
        ASSERT_FALSE(bands.empty()) << "page " << i;
        const Placed& part = bands.back();
        EXPECT_EQ(part.band, "Long") << "page " << i;
        EXPECT_EQ(part.top, i == 0 ? 50 : 0) << "a part starts below the title, then at the page top";
        // The text read from a band comes without its last line break, so it is put back before
        // the parts are joined.
        joined += part.texts + u"\r\n";
    }
    EXPECT_EQ(joined, text) << "every line printed once, in order";
}

// A stretchable view whose every part leaves its whole area empty: it can never fit.
class NeverFits : public TrpStretcheable {
public:
    using TrpStretcheable::TrpStretcheable;
    // Reports the full height as left empty, so no cut ever takes up content; together with a
    // constant claim to more parts this gives a split that makes no progress.
    double CutPart() override { return Height(); }
    bool HasMoreParts() override { return true; }
};

TEST(EngineTest, ABandThatCanNeverFitEndsWithAnErrorInsteadOfLooping) {
    Fixture f(200);
    auto* band = f.AddBand<TrpReportTitle>("Stuck", 0, 300);
    band->SetAllowSplit(true);
    auto* view = new NeverFits(band);
    // As high as the band and higher than the page of 200, so the band has to be split.
    view->SetBounds(0, 0, 100, 300);
    EXPECT_FALSE(f.report.PreparePages());
    ASSERT_EQ(f.report.Errors().Count(), 1);
    EXPECT_NE(f.report.Errors().Strings(0).find("«Stuck»"), std::string::npos) << f.report.Errors().Strings(0);
    // The limit is loose on purpose: it proves that the run ends, without fixing the number of
    // attempts.
    EXPECT_LE(f.Pages().PageCount(), 4) << "it gave up after a few empty pages";
}

// The page and the top on it of each object of a split band named in `names`.
std::map<std::string, std::pair<int, double>> SplitPlaces(Fixture& f, const std::vector<std::string>& names) {
    // An object that is missing or invisible on every page gets no entry. If its name turns up on
    // several pages, the last one wins. The top is the sum of the band's and the object's, so the
    // objects have to lie directly on the band.
    std::map<std::string, std::pair<int, double>> places;
    for (int i = 0; i < f.Pages().PageCount(); ++i)
        for (const std::string& name : names)
            if (TrpComponent* object = f.Pages().PageAt(i)->FindObject(name); object && object->Visible())
                places[name] = {i, object->Parent()->Top() + object->Top()};
    return places;
}

// Pages are 200 high. The shape lies from 180 to 220 and crosses the first page's end. When hidden
// and above the last object, it moves down by 200 - 180 = 20 and takes that object from 230 to
// 250, which is page 1 at 50. When it stands beside, the object stays at 230, page 1 at 30. At 850
// it lands on page 4, at 850 - 4 * 200 = 50.
TEST(EngineTest, ASplitBandPlacesObjectsBelowTheFirstPagesAndPushesWhatLiesUnderAHiddenOne) {
    const struct {
        const char* name;
        bool hiddenAbove;
        double below;
        std::pair<int, double> expected;
    } cases[] = {
        // A hidden object crossing the page's end moves to the next page, and
        // the object under it moves by as much.
        {"under a hidden object", true, 230, {1, 50}},
        {"nothing above", false, 230, {1, 30}},
        {"four pages down", false, 850, {4, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(200);
        auto* band = f.AddBand<TrpReportTitle>("Tall", 0, c.below + 30);
        band->SetAllowSplit(true);
        f.Memo(band, "First", u"Начало", 0, 0, 20);
        auto* hidden = new TrpShapeView(band);
        hidden->SetName("Hidden");
        // Above the last object, or beside it.
        hidden->SetBounds(c.hiddenAbove ? 0 : 400, 180, 200, 40);
        // In the two cases beside the object the shape is visible, so these also show that a shape
        // in another column does not push it.
        hidden->SetVisible(!c.hiddenAbove);
        f.Memo(band, "Below", u"Ниже", 0, c.below, 20);

        ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
        const auto places = SplitPlaces(f, {"First", "Below"});
        // Checked first because at() throws for a name that has no entry.
        ASSERT_EQ(places.count("Below"), 1u);
        EXPECT_EQ(places.at("First"), (std::pair<int, double>{0, 0}));
        EXPECT_EQ(places.at("Below").first, c.expected.first);
        EXPECT_NEAR(places.at("Below").second, c.expected.second, 1e-3);
    }
}

// Each case breaks one rule on band positions: a header without data, a group without data, a
// group footer without its header, and a detail without a master.
TEST(EngineTest, MisplacedBandsAreListedAndNothingIsPrepared) {
    struct Case {
        std::function<void(Fixture&)> build;
        const char* message;
    };
    const Case cases[] = {
        {[](Fixture& f) { f.AddBand<TrpHeader>("Lonely", 0, 20); }, "Unconnected header/footer Lonely"},
        {[](Fixture& f) { f.AddBand<TrpGroupHeader>("G", 0, 20); }, "No data band for the group G"},
        {[](Fixture& f) { f.AddBand<TrpGroupFooter>("GF", 0, 20); }, "No group header for GF"},
        {[](Fixture& f) {
             f.AddBand<TrpDetailData>("D", 0, 20)->SetRowCount(2);
         },
         "Incorrect band position: D"},
    };
    for (const Case& c : cases) {
        // A fresh report for each case, so one case's error cannot appear in the next one's list.
        Fixture f(300);
        c.build(f);
        EXPECT_FALSE(f.report.PreparePages()) << c.message;
        // The whole list is compared, so a second message for the same mistake would fail the test
        // as well.
        EXPECT_EQ(f.report.Errors().Text(), std::string(c.message) + "\r\n");
        EXPECT_EQ(f.Pages().PageCount(), 0) << c.message;
    }
}

// Objects lying on the page rather than on a band are carried to the output by a null band. They
// keep their design positions there, while the title, designed at 100, moves up to 0.
TEST(EngineTest, ObjectsOnThePageItselfPrintOnceAndStayOnThePage) {
    Fixture f(300);
    f.Memo(f.page, "Free", u"Свободно", 30, 40);
    auto* shape = new TrpShapeView(f.page);
    shape->SetName("Box");
    shape->SetBounds(10, 200, 50, 50);
    f.Memo(f.AddBand<TrpReportTitle>("Head", 100, 20), "Caption", u"Заголовок");

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 1);
    TrpReportPage& page = *f.Pages().PageAt(0);
    ASSERT_EQ(page.Objects().size(), 2u);
    EXPECT_EQ(page.Objects()[0]->Name(), "Head") << "the title opens the page";
    EXPECT_EQ(page.Objects()[0]->Top(), 0);
    // The null band comes second here, after the title. On pages without a title it comes first,
    // as other tests show.
    TrpComponent* carrier = page.Objects()[1];
    EXPECT_EQ(carrier->ClassName(), "TrpNullBand");
    ASSERT_EQ(carrier->Objects().size(), 2u);
    // Absolute positions are compared, since the objects now have the null band for a parent and
    // not the page.
    EXPECT_EQ(carrier->Objects()[0]->AbsLeft(), 30);
    EXPECT_EQ(carrier->Objects()[0]->AbsTop(), 40);
    EXPECT_EQ(carrier->Objects()[1]->AbsTop(), 200);
    // The template is read back after the run: look its objects up again.
    for (const char* name : {"Free", "Box"}) {
        TrpComponent* object = f.report.FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->Parent()->Name(), "Page1") << "the page gets its objects back";
    }
    // Just the title's height of 20. If the null band counted, the next band would start far below
    // it.
    EXPECT_EQ(f.report.Engine()->CurY(), 20) << "the page's own objects take no room";
}

// The second page either opens an output page of its own or goes on below the three rows, at 3 *
// 20 = 60. The last case puts an object on the first page; its null band then appears in the list,
// yet the tail still goes to 60.
TEST(EngineTest, APageThatPrintsOnThePreviousPageContinuesBelowItsLastBand) {
    struct Case {
        const char* name;
        bool onPrevious;
        bool looseObject;  // the first page also carries an object of its own
        std::vector<std::vector<Placed>> pages;
    };
    const Case cases[] = {
        {"on a page of its own", false, false,
         {{{"Row", 0, u"1"}, {"Row", 20, u"2"}, {"Row", 40, u"3"}}, {{"Tail", 0, u"Конец"}}}},
        {"on the previous page", true, false,
         {{{"Row", 0, u"1"}, {"Row", 20, u"2"}, {"Row", 40, u"3"}, {"Tail", 60, u"Конец"}}}},
        // The null band carrying the page's own objects is as high as the page and is no band placed.
        {"on a previous page with an object of its own", true, true,
         {{{"TrpNullBand", 0, u"Лого"}, {"Row", 0, u"1"}, {"Row", 20, u"2"}, {"Row", 40, u"3"}, {"Tail", 60, u"Конец"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(300);
        if (c.looseObject) f.Memo(f.page, "Logo", u"Лого", 500, 0);
        TrpUserDataSet* rows = f.Data("Rows", 3);
        f.fields["Value"] = {rows, [](int rec) { return Variant(rec + 1); }};
        auto* row = f.AddBand<TrpMasterData>("Row", 0, 20);
        row->SetDataSet(rows);
        f.Memo(row, "RowValue", u"[Value]");
        auto* second = new TrpReportPage(&f.report);
        second->SetName("Page2");
        // Both pages get the same paper size, so the flag is what separates the first two cases.
        second->SetPaperWidth(f.page->PaperWidth());
        second->SetPaperHeight(f.page->PaperHeight());
        second->PrintOnPreviousPage = c.onPrevious;
        auto* tail = new TrpReportTitle(second);
        tail->SetName("Tail");
        tail->SetBounds(0, 0, 700, 30);
        f.Memo(tail, "TailText", u"Конец");

        ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
        ASSERT_EQ(f.Pages().PageCount(), static_cast<int>(c.pages.size()));
        for (std::size_t i = 0; i < c.pages.size(); ++i)
            EXPECT_EQ(BandsOf(*f.Pages().PageAt(static_cast<int>(i))), c.pages[i]) << "page " << i;
    }
}

// The page footer takes 20 of 120, which leaves five rows a page; 12 records make pages of five,
// five and two.
TEST(EngineTest, APreparedReportSavedAndLoadedBackIsTheSame) {
    Fixture f(120);
    TrpUserDataSet* rows = f.Data("Rows", 12);
    f.fields["Value"] = {rows, [](int rec) { return Variant(rec * 10); }};
    auto* row = f.AddBand<TrpMasterData>("Row", 20, 20);
    row->SetDataSet(rows);
    f.Memo(row, "Value", u"[Value]");
    f.Memo(f.AddBand<TrpPageFooter>("PF", 60, 20), "Sum", u"[SUM(Value, Row)]");
    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 3);

    TMemoryStream saved;
    f.Pages().SaveToStream(&saved);
    Store loaded(&f.report);
    // Saving leaves the stream at its end, so it has to be rewound before it is read.
    saved.SetPosition(0);
    loaded.LoadFromStream(&saved, false);
    ASSERT_EQ(loaded.PageCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(BandsOf(*loaded.PageAt(i)), BandsOf(*f.Pages().PageAt(i))) << "page " << i;
    // The bands compare positions and texts; this compares the stored elements as well, which
    // catches attributes that BandsOf does not show.
    EXPECT_EQ(ElementText(loaded.Pages()), ElementText(f.Pages().Pages()));
    // Record 11 holds 11 * 10 = 110, and the last page sums records 10 and 11 to 100 + 110 = 210.
    EXPECT_NE(ElementText(loaded.Pages()).find("<m1 u=\"110\""), std::string::npos) << "the last record's value is kept";
    EXPECT_NE(ElementText(loaded.Pages()).find("<m2 u=\"210\""), std::string::npos) << "the last page's sum is kept";
}

}  // namespace

// Deleting a prepared page in the preview renumbers the pages after it.
TEST(EngineTest, ARemovedPageLeavesTheLaterPagesNumberedAndAnchoredAnew) {
    // No header or footer: five rows of 20 to a page, so 12 records fill three pages.
    Fixture f(100);
    f.report.EngineOptions().DoublePass = true;  // for the totals
    TrpUserDataSet* rows = f.Data("Rows", 12);
    f.fields["Value"] = {rows, [](int rec) { return Variant(rec + 1); }};
    auto* row = f.AddBand<TrpMasterData>("Row", 0, 20);
    row->SetDataSet(rows);
    f.Memo(row, "RowValue", u"[Value]");
    // The anchor is set while record index 10 prints. With five rows to a page that is page index
    // 10 / 5 = 2.
    f.report.OnBeforePrint = [&](TrpReportComponent* sender) {
        if (sender->Name() == "RowValue" && rows->RecNo() == 10) f.Pages().AddAnchor("десятая");
    };
    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 3);
    ASSERT_EQ(f.Pages().GetAnchorPage("десятая"), 2);

    f.Pages().RemovePage(0);
    ASSERT_EQ(f.Pages().PageCount(), 2);
    std::vector<std::pair<int, int>> numbers;
    // The logical number and total belong to the current page of the store, so each page is made
    // current before they are read.
    for (int page = 0; page < 2; ++page) {
        f.Pages().SetCurrentPage(page);
        numbers.emplace_back(f.Pages().LogicalPageNumber(), f.Pages().LogicalPageTotal());
    }
    // Numbers kept from the run would give 2 of 3 and 3 of 3 here.
    EXPECT_EQ(numbers, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    // The anchor's page moves down by one with the pages, from 2 to 1.
    EXPECT_EQ(f.Pages().GetAnchorPage("десятая"), 1);
}

// A group that starts a new page may start its own page numbering: "Page" and
// "TotalPages" then count the group's pages only.
TEST(EngineTest, AGroupThatResetsPageNumbersCountsItsOwnPages) {
    struct Case {
        bool reset;
        std::vector<std::u16string> footers;  // each page footer's "page/total"
    };
    const Case cases[] = {
        {false, {u"1/3", u"2/3", u"3/3"}},
        {true, {u"1/2", u"2/2", u"1/1"}},
    };
    for (const Case& c : cases) {
        Fixture f(100);
        f.report.EngineOptions().DoublePass = true;  // for the totals
        // The page footer leaves 80 for the group header and rows. The first page takes the header
        // and three records, the second the other two, and the second group starts the third page.
        TrpUserDataSet* rows = f.Data("Rows", 7);
        // Five records in the first group (two pages), two in the second.
        f.fields["Group"] = {rows, [](int rec) { return Variant(rec < 5 ? 0 : 1); }};
        auto* group = f.AddBand<TrpGroupHeader>("GH", 0, 20);
        group->SetCondition("Group");
        // Also set in the case without a reset, so both cases have the same three pages and differ
        // in numbering alone. The first group opens no empty page in front of itself.
        group->SetStartNewPage(true);
        group->ResetPageNumbers = c.reset;
        auto* row = f.AddBand<TrpMasterData>("Row", 40, 20);
        row->SetDataSet(rows);
        f.Memo(f.AddBand<TrpPageFooter>("PF", 80, 20), "Number", u"[Page]/[TotalPages]");

        ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
        ASSERT_EQ(f.Pages().PageCount(), 3);
        std::vector<std::u16string> printed;
        for (int page = 0; page < 3; ++page)
            for (const Placed& placed : BandsOf(*f.Pages().PageAt(page)))
                if (placed.band == "PF") printed.push_back(placed.texts);
        // With the reset the first group counts two pages and the second one page, giving 1/2, 2/2
        // and 1/1.
        EXPECT_EQ(printed, c.footers) << "reset " << c.reset;
    }
}

// Texts a run writes onto its pages come back as printed, read from the store
// and from a saved file, whatever markup characters they hold.
TEST(EngineTest, PrintedTextsWithMarkupCharactersSurviveTheStoreAndItsFile) {
    // The first text is outside ASCII. The second mixes the characters that markup reserves with a
    // ready-made entity, which must come back as the same five characters and not as a single
    // ampersand.
    for (const std::string text : {"Высота", "Q&A <b> \"x\" 'y' &amp;"}) {
        SCOPED_TRACE(text);
        Fixture f(200);
        TrpUserDataSet* rows = f.Data("Rows", 2);
        // The text is captured by value, and the record index is added so that the two rows
        // differ.
        f.fields["Value"] = {rows, [text](int rec) { return Variant(text + std::to_string(rec)); }};
        auto* row = f.AddBand<TrpMasterData>("Row", 0, 20);
        row->SetDataSet(rows);
        auto* memo = f.Memo(row, "RowValue", u"[Value]");
        // Hint and URL travel beside the memo's text, so they are given the same characters to
        // carry.
        memo->SetHint(text);
        memo->SetURL(text);
        ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
        TMemoryStream saved;
        f.Pages().SaveToStream(&saved);
        saved.SetPosition(0);
        // Loaded without a report, so what is read back has to come from the file itself.
        TrpPreviewPages loaded(nullptr);
        loaded.LoadFromStream(&saved, false);
        for (TrpCustomPreviewPages* store : {static_cast<TrpCustomPreviewPages*>(&f.Pages()),
                                             static_cast<TrpCustomPreviewPages*>(&loaded)}) {
            std::vector<Placed> bands = BandsOf(*store->PageAt(0));
            ASSERT_EQ(bands.size(), 2u);
            // The second row is record 1, hence the 1 at the end.
            EXPECT_EQ(bands[1].texts, Utf8ToUtf16(text + "1"));
            // The last object on the page is the memo of that second row.
            auto* printed = dynamic_cast<TrpMemoView*>(store->PageAt(0)->AllObjects().back());
            ASSERT_NE(printed, nullptr);
            EXPECT_EQ(printed->Hint(), text);
            EXPECT_EQ(printed->URL(), text);
        }
    }
}

// Each page instance prints its null band, also when the page has no objects
// of its own to carry: one per prepared page the instance opens.
TEST(EngineTest, EveryPageInstanceHasItsNullBand) {
    // Runs once without and once with an object on the page; the number of top-level objects must
    // be two both times.
    for (bool loose : {false, true}) {
        SCOPED_TRACE(loose ? "with an object of its own" : "without objects of its own");
        Fixture f(100);
        TrpUserDataSet* rows = f.Data("Rows", 1);
        auto* row = f.AddBand<TrpMasterData>("Row", 0, 20);
        row->SetDataSet(rows);
        if (loose) f.Memo(f.page, "Logo", u"Лого", 500, 0);
        ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
        ASSERT_EQ(f.Pages().PageCount(), 1);
        const std::vector<TrpComponent*>& objects = f.Pages().PageAt(0)->Objects();
        ASSERT_EQ(objects.size(), 2u);
        EXPECT_EQ(objects[0]->ClassName(), "TrpNullBand");
        // The null band is there in both runs and differs only in what it holds: the logo or
        // nothing.
        EXPECT_EQ(objects[0]->Objects().size(), loose ? 1u : 0u);
        EXPECT_EQ(objects[1]->Name(), "Row");
    }
}
