/*
 * Tests group headers that hide or show their detail. A first preparation gives each printed
 * header a DrillName; adding that name to the report's DrillState toggles the group, and a second
 * preparation prints the new state. The state is kept by name, so names must come out the same in
 * both runs and differ between groups. Between the runs the fields have to be bound again to the
 * data sets that were read back, which ReadBackData does.
 */
#include "tests/report/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

using namespace engine_fixture;

// The template is read back after each preparation: the fields go to the
// data sets read back with it, by field → data set name.
void ReadBackData(Fixture& f, const std::map<std::string, std::string>& sets) {
    for (const auto& [field, set] : sets) {
        // The cast gives null both for a name that is not found and for an object of another type,
        // so one check covers both. A failed check leaves only this helper, not the calling test.
        auto* data = dynamic_cast<TrpUserDataSet*>(f.report.FindObject(set));
        ASSERT_NE(data, nullptr) << set;
        // Only the data set is replaced; the function that reads the value stays.
        f.fields[field].first = data;
    }
}

// Five records in two groups (three and two) under a drill-down group header.
struct DrillReport {
    // High enough for every band to fit on one page, so the tops below never restart.
    Fixture f{1000};

    DrillReport() {
        TrpUserDataSet* rows = f.Data("Rows", 5);
        // Records 0 to 2 form group 0 and records 3 and 4 form group 1, with sums 1 + 2 + 3 = 6
        // and 4 + 5 = 9.
        f.fields["Group"] = {rows, [](int rec) { return Variant(rec < 3 ? 0 : 1); }};
        f.fields["Value"] = {rows, [](int rec) { return Variant(rec + 1); }};
        auto* group = f.AddBand<TrpGroupHeader>("GH", 0, 20);
        group->SetCondition("Group");
        group->DrillDown = true;
        f.Memo(group, "GroupName", u"Группа [Group]");
        auto* row = f.AddBand<TrpMasterData>("Row", 60, 20);
        row->SetDataSet(rows);
        f.Memo(row, "RowValue", u"[Value]");
        // Counted also while the records are hidden.
        f.Memo(f.AddBand<TrpGroupFooter>("GF", 100, 20), "GroupSum", u"Итого [SUM(Value, Row, 1)]");
    }
    // Looked up on each call, because a pointer kept from before a preparation would not be the
    // header read back after it.
    TrpGroupHeader& Header() { return *dynamic_cast<TrpGroupHeader*>(f.report.FindObject("GH")); }

    // The drill-down names of the group headers on the first prepared page.
    std::vector<std::string> PreparedDrillNames() {
        std::vector<std::string> names;
        for (TrpComponent* object : f.Pages().PageAt(0)->Objects())
            if (auto* header = dynamic_cast<TrpGroupHeader*>(object)) names.push_back(header->DrillName);
        return names;
    }
};

// Hidden rows and footers take no space, so the second header follows at 20.
const std::vector<Placed> kCollapsed = {{"GH", 0, u"Группа 0"}, {"GH", 20, u"Группа 1"}};
// Three rows from 20 to 80 and the footer push the second header to 100.
const std::vector<Placed> kFirstOpen = {
    {"GH", 0, u"Группа 0"}, {"Row", 20, u"1"},        {"Row", 40, u"2"},
    {"Row", 60, u"3"},      {"GF", 80, u"Итого 6"}, {"GH", 100, u"Группа 1"},
};
const std::vector<Placed> kAllOpen = {
    {"GH", 0, u"Группа 0"}, {"Row", 20, u"1"},          {"Row", 40, u"2"}, {"Row", 60, u"3"},
    {"GF", 80, u"Итого 6"}, {"GH", 100, u"Группа 1"}, {"Row", 120, u"4"}, {"Row", 140, u"5"},
    {"GF", 160, u"Итого 9"},
};

TEST(EngineDrillDownTest, ToggledGroupsShowOrHideTheirDetailWhenPreparedAgain) {
    struct Case {
        const char* name;
        bool expandByDefault;
        // The groups toggled, each named as its prepared header says.
        std::vector<int> toggled;
        // A reference is enough, as the expected lists live for the whole program.
        const std::vector<Placed>& expected;
    };
    const Case cases[] = {
        {"collapsed until toggled", false, {}, kCollapsed},
        {"the first group toggled open", false, {0}, kFirstOpen},
        {"both toggled open", false, {0, 1}, kAllOpen},
        {"expanded until toggled", true, {}, kAllOpen},
        {"the second group toggled shut", true, {1}, kFirstOpen},
    };
    // A toggle reverses the default rather than opening a group. Opening group 0 of a collapsed
    // report and shutting group 1 of an expanded one therefore give the same page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrillReport r;
        r.Header().ExpandDrillDown = c.expandByDefault;
        ASSERT_TRUE(r.f.report.PreparePages()) << r.f.report.Errors().Text();
        const std::vector<std::string> names = r.PreparedDrillNames();
        // Names count groups from 1 while the toggled indexes count from 0. Checking the full list
        // first keeps those indexes in range.
        ASSERT_EQ(names, (std::vector<std::string>{"GH.1", "GH.2"}));
        // What the preview does when a header is clicked.
        for (int group : c.toggled) r.f.report.DrillState().Add(names[static_cast<std::size_t>(group)]);
        // Has to come after the first preparation and before the second; otherwise the fields
        // would still refer to the earlier data sets.
        ReadBackData(r.f, {{"Group", "Rows"}, {"Value", "Rows"}});
        ASSERT_TRUE(r.f.report.PreparePages()) << r.f.report.Errors().Text();
        ASSERT_EQ(r.f.Pages().PageCount(), 1);
        EXPECT_EQ(BandsOf(*r.f.Pages().PageAt(0)), c.expected);
    }
}

TEST(EngineDrillDownTest, ACollapsedGroupCanStillShowItsFooterAndChild) {
    struct Case {
        const char* name;
        // Changes the template before its only preparation, so nothing has to be bound again.
        std::function<void(DrillReport&)> setUp;
        std::vector<Placed> expected;
    };
    // The child band is 10 high and is tied to the header only by SetChild. Linked but without
    // ShowChildIfDrillDown, it stays hidden along with the rows.
    auto addChild = [](DrillReport& r) {
        auto* child = r.f.AddBand<TrpChild>("GC", 30, 10);
        r.f.Memo(child, "Hint", u"Подробно", 0, 0, 10);
        r.Header().SetChild(child);
    };
    const std::vector<Case> cases = {
        {"footer shown", [](DrillReport& r) { r.Header().ShowFooterIfDrillDown = true; },
         {{"GH", 0, u"Группа 0"}, {"GF", 20, u"Итого 6"}, {"GH", 40, u"Группа 1"}, {"GF", 60, u"Итого 9"}}},
        {"child hidden with the records", addChild, kCollapsed},
        {"child shown",
         [&](DrillReport& r) {
             addChild(r);
             r.Header().ShowChildIfDrillDown = true;
         },
         {{"GH", 0, u"Группа 0"}, {"GC", 20, u"Подробно"}, {"GH", 30, u"Группа 1"}, {"GC", 50, u"Подробно"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrillReport r;
        c.setUp(r);
        ASSERT_TRUE(r.f.report.PreparePages()) << r.f.report.Errors().Text();
        // With the child shown, each group takes 20 + 10, so the second header stands at 30. With
        // the footer shown it takes 20 + 20, and the sums are 6 and 9 although no row is printed.
        EXPECT_EQ(BandsOf(*r.f.Pages().PageAt(0)), c.expected);
    }
}

TEST(EngineDrillDownTest, AGroupUnderAMasterRecordIsNamedAfterThatRecord) {
    Fixture f(1000);
    TrpUserDataSet* orders = f.Data("Orders", 2);
    TrpUserDataSet* items = f.Data("Items", 2);
    f.fields["OrderNo"] = {orders, [](int rec) { return Variant(rec + 1); }};
    // A constant kind gives exactly one group under each order.
    f.fields["Kind"] = {items, [](int) { return Variant(0); }};
    f.fields["ItemNo"] = {items, [](int rec) { return Variant(rec + 1); }};
    auto* master = f.AddBand<TrpMasterData>("Order", 0, 20);
    master->SetDataSet(orders);
    f.Memo(master, "OrderNo", u"Заказ [OrderNo]");
    auto* group = f.AddBand<TrpGroupHeader>("Kinds", 40, 20);
    group->SetCondition("Kind");
    group->DrillDown = true;
    f.Memo(group, "KindName", u"Вид [Kind]");
    auto* detail = f.AddBand<TrpDetailData>("Item", 80, 20);
    detail->SetDataSet(items);
    f.Memo(detail, "ItemNo", u"Строка [ItemNo]");

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    std::vector<std::string> names;
    for (TrpComponent* object : f.Pages().PageAt(0)->Objects())
        if (auto* header = dynamic_cast<TrpGroupHeader*>(object)) names.push_back(header->DrillName);
    // Group numbers start again at 1 under each order, so only the leading "Order.1" or "Order.2"
    // tells the two groups apart. Without it one toggle would open both.
    ASSERT_EQ(names, (std::vector<std::string>{"Order.1.Kinds.1", "Order.2.Kinds.1"}));

    // Opens the group of the second order only; its items then stand at 80 and 100, while the
    // first order still shows just its header.
    f.report.DrillState().Add(names[1]);
    // Every field needs its entry, and two of them share the Items data set.
    ReadBackData(f, {{"OrderNo", "Orders"}, {"Kind", "Items"}, {"ItemNo", "Items"}});
    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    const std::vector<Placed> expected = {
        {"Order", 0, u"Заказ 1"}, {"Kinds", 20, u"Вид 0"},      {"Order", 40, u"Заказ 2"},
        {"Kinds", 60, u"Вид 0"},  {"Item", 80, u"Строка 1"}, {"Item", 100, u"Строка 2"},
    };
    EXPECT_EQ(BandsOf(*f.Pages().PageAt(0)), expected);
}

}  // namespace
