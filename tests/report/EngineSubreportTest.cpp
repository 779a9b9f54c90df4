/*
 * Tests subreports: bands that live on a page of their own and print at the place a TrpSubreport
 * object takes in a parent band. SubreportPage builds such a page with its data, and AddSubreport
 * ties it to a parent band; the parent is then prepared with the rest of the report. By default
 * the rows become bands of the output page, starting at the subreport's position. With
 * PrintOnParent their objects are put into the parent band itself, which changes its height and
 * the events that fire for it.
 */
#include "tests/report/EngineFixture.h"
#include "report/bands/Subreport.h"

#include <gtest/gtest.h>

namespace {

using namespace engine_fixture;

// A page that a subreport runs: one data band of `records` rows `height` high showing "[<field>]".
TrpReportPage* SubreportPage(Fixture& f, const std::string& name, int records, double height,
                             const std::string& field) {
    // The names of the page, data set and memo are built from the given name, and tests look
    // objects up by them, as with LineMemo. Name and field have to differ between two calls in one
    // test, since the field is a key in the fixture's map and a second use would replace the
    // first.
    auto* page = new TrpReportPage(&f.report);
    page->SetName(name + "Page");
    TrpUserDataSet* set = f.Data(name + "Set", records);
    f.fields[field] = {set, [](int rec) { return Variant(rec + 1); }};
    auto* band = new TrpMasterData(page);
    band->SetName(name);
    band->SetBounds(0, 0, 200, height);
    band->SetDataSet(set);
    // The field name is widened byte by byte, which is right for ASCII names only.
    f.Memo(band, name + "Memo", u"[" + std::u16string(field.begin(), field.end()) + u"]", 0, 0, height);
    return page;
}

// Returns the subreport so that the caller can still set PrintOnParent on it.
TrpSubreport* AddSubreport(TrpBand* band, const std::string& name, TrpReportPage* page, double left, double top) {
    auto* subreport = new TrpSubreport(band);
    subreport->SetName(name);
    subreport->SetBounds(left, top, 200, 20);
    subreport->SetSubreportPage(page);
    return subreport;
}

// Both lists start at 10, the subreports' top inside the title at 0. The left one ends at 10 + 3 *
// 20 = 70 and the right one at 10 + 5 * 20 = 110, so the next band goes to 110, below the longer
// list and not below the title's own 30. One output page also shows that the two subreport pages
// do not print a second time by themselves.
TEST(EngineSubreportTest, SideBySideSubreportsStartAtTheirBandAndTheReportGoesOnBelowTheLonger) {
    Fixture f(500);
    auto* title = f.AddBand<TrpReportTitle>("Title", 0, 30);
    AddSubreport(title, "LeftList", SubreportPage(f, "L", 3, 20, "LNo"), 0, 10);
    AddSubreport(title, "RightList", SubreportPage(f, "R", 5, 20, "RNo"), 300, 10);
    auto* after = f.AddBand<TrpMasterData>("After", 100, 20);
    // A row count stands in for a data set: the band prints once.
    after->SetRowCount(1);
    f.Memo(after, "AfterText", u"Дальше");

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 1);
    const std::vector<Cell> expected = {
        {"Title", 0, 0, u""},
        {"L", 0, 10, u"1"},    {"L", 0, 30, u"2"},    {"L", 0, 50, u"3"},
        {"R", 300, 10, u"1"},  {"R", 300, 30, u"2"},  {"R", 300, 50, u"3"},  {"R", 300, 70, u"4"}, {"R", 300, 90, u"5"},
        {"After", 0, 110, u"Дальше"},
    };
    EXPECT_EQ(CellsOf(*f.Pages().PageAt(0)), expected);
}

// The page is 100 high, so it takes five of the right list's seven rows. Rows 6 and 7 open the
// second page at 0 and 20, still at left 300, and the band after them follows at 40. The left list
// ended on the first page and has no part in that position.
TEST(EngineSubreportTest, ASubreportLongerThanThePageGoesOnOverTheNextPages) {
    Fixture f(100);
    auto* title = f.AddBand<TrpReportTitle>("Title", 0, 20);
    AddSubreport(title, "LeftList", SubreportPage(f, "L", 2, 20, "LNo"), 0, 0);
    AddSubreport(title, "RightList", SubreportPage(f, "R", 7, 20, "RNo"), 300, 0);
    auto* after = f.AddBand<TrpMasterData>("After", 100, 20);
    after->SetRowCount(1);

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 2);
    const std::vector<Cell> second = {{"R", 300, 0, u"6"}, {"R", 300, 20, u"7"}, {"After", 0, 40, u""}};
    EXPECT_EQ(CellsOf(*f.Pages().PageAt(1)), second);
}

// Two lines of 15 stretch the order band from 20 to 30, so the second order starts at 30. The line
// numbers begin at 1 again for the second order, since the subreport runs once per parent row.
TEST(EngineSubreportTest, ASubreportPrintingOnItsParentBecomesPartOfEachBand) {
    Fixture f(500);
    TrpUserDataSet* orders = f.Data("Orders", 2);
    f.fields["OrderNo"] = {orders, [](int rec) { return Variant(rec + 1); }};
    auto* order = f.AddBand<TrpMasterData>("Order", 0, 20);
    order->SetDataSet(orders);
    order->SetStretched(true);
    f.Memo(order, "OrderText", u"Заказ [OrderNo]");
    AddSubreport(order, "Lines", SubreportPage(f, "Line", 2, 15, "LineNo"), 250, 0)->PrintOnParent = true;

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    ASSERT_EQ(f.Pages().PageCount(), 1);
    TrpReportPage& page = *f.Pages().PageAt(0);
    ASSERT_EQ(BandsOf(page), (std::vector<Placed>{{"Order", 0, u"Заказ 1|1|2"}, {"Order", 30, u"Заказ 2|1|2"}}))
        << "each order holds its two lines and grows to them";
    TrpComponent& first = *page.Objects()[1];  // after the page's null band
    // The order's text and the two printed lines. The subreport object itself is not among the
    // printed objects.
    ASSERT_EQ(first.Objects().size(), 3u);
    // The lines lie where the subreport does, at left 250, and one below the other at 0 and 15.
    EXPECT_EQ(first.Objects()[1]->Left(), 250);
    EXPECT_EQ(first.Objects()[1]->Top(), 0);
    EXPECT_EQ(first.Objects()[2]->Top(), 15);
    // The template is read back after the run: look the band up again.
    TrpComponent* design = f.report.FindObject("Order");
    ASSERT_NE(design, nullptr);
    // The two are the order's memo and the subreport. Lines left behind in the template would
    // print again with the next order.
    EXPECT_EQ(design->Objects().size(), 2u) << "the template band keeps only its own objects";
    EXPECT_EQ(design->Height(), 20) << "and its design height";
}

// What a subreport put on its parent band had its after-print in the
// subreport's own band: the parent band does not fire it a second time.
TEST(EngineSubreportTest, ASubreportsObjectsOnItsParentFireTheirAfterPrintOnce) {
    Fixture f(500);
    TrpUserDataSet* orders = f.Data("Orders", 2);
    auto* order = f.AddBand<TrpMasterData>("Order", 0, 20);
    order->SetDataSet(orders);
    AddSubreport(order, "Lines", SubreportPage(f, "Line", 2, 15, "LineNo"), 250, 0)->PrintOnParent = true;
    // The procedure name must be set on the template memo before the run, as the printed lines are
    // made from it.
    auto* line = dynamic_cast<TrpView*>(f.report.FindObject("LineMemo"));
    ASSERT_NE(line, nullptr);
    line->OnAfterPrint = "LineAfter";
    f.report.ScriptText()->SetText(
        "var Trace: String;\r\n"
        "procedure LineAfter(Sender: TObject); begin Trace := Trace + 'A' end;\r\n"
        "begin\r\n  Trace := ''\r\nend.");

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    // A second firing by the parent band would make it eight letters.
    EXPECT_EQ(f.report.Calc("Trace").AsString(), "AAAA") << "two lines in each of two orders";
}

}  // namespace
