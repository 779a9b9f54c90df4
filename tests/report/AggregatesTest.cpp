/*
 * Tests report totals at three levels: a single aggregate item fed by hand, the search for
 * aggregate calls in expression text, and the list that joins both over a page. No report is run.
 * CollectPage first turns the calls in the footer memos into items, then each AddValue stands for
 * one record and evaluates the expressions through OnGetValue, whose variable must already hold
 * that record's value. GetValue reads the totals.
 */
#include "report/bands/DataBand.h"
#include "report/data/UserDataSet.h"
#include "report/engine/Aggregates.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/text/Utf16Text.h"
#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TrpAggregateItem ItemOf(TrpAggregateKind kind, std::initializer_list<Variant> values) {
    TrpAggregateItem item;
    item.Kind = kind;
    for (const Variant& v : values) item.Add(v, 0);
    return item;
}

TEST(AggregatesTest, EachFunctionCombinesItsRecords) {
    struct Case {
        TrpAggregateKind kind;
        std::initializer_list<Variant> values;
        Variant expected;
    };
    // An empty Variant adds nothing to SUM and is left out of AVG's divisor, (1 + 2) / 2 = 1.5,
    // yet COUNT takes it as a record and gives 3. With no records MIN and AVG equal 0.
    const Case cases[] = {
        {TrpAggregateKind::Sum, {1, 2, Variant()}, Variant(3)},
        {TrpAggregateKind::Avg, {1, 2, Variant()}, Variant(1.5)},
        {TrpAggregateKind::Count, {1, 2, Variant()}, Variant(3)},
        {TrpAggregateKind::Min, {5, 2, 7}, Variant(2)},
        {TrpAggregateKind::Max, {5, 2, 7}, Variant(7)},
        {TrpAggregateKind::Sum, {true, false, true}, Variant(2)},
        {TrpAggregateKind::Min, {}, Variant(0)},
        {TrpAggregateKind::Avg, {}, Variant(0)},
    };
    for (const Case& c : cases) {
        TrpAggregateItem item = ItemOf(c.kind, c.values);
        EXPECT_EQ(item.Value(0), c.expected) << static_cast<int>(c.kind) << " over " << c.values.size();
    }
}

// A true record counts as the number 1; a false one stays a truth value, so
// MIN or MAX over false records reads False rather than 0.
TEST(AggregatesTest, OnlyTrueRecordsBecomeNumbers) {
    struct Case {
        TrpAggregateKind kind;
        std::initializer_list<Variant> values;
        TVarType type;
        Variant expected;
    };
    // In {false, true} the true record becomes 1, so MIN keeps the Boolean False while MAX returns
    // the Integer 1.
    const Case cases[] = {
        {TrpAggregateKind::Max, {false, false}, varBoolean, Variant(false)},
        {TrpAggregateKind::Min, {false, true}, varBoolean, Variant(false)},
        {TrpAggregateKind::Max, {false, true}, varInteger, Variant(1)},
        {TrpAggregateKind::Sum, {true, false}, varInteger, Variant(1)},
    };
    for (const Case& c : cases) {
        const Variant value = ItemOf(c.kind, c.values).Value(0);
        EXPECT_EQ(value.VarType(), c.type) << static_cast<int>(c.kind) << " over " << c.values.size();
        EXPECT_EQ(value, c.expected) << static_cast<int>(c.kind) << " over " << c.values.size();
    }
}

// Both items hold 4 + 5 = 9 before the reset. The plain one restarts and ends at 1, while the
// running one ignores Reset() and reaches 9 + 1 = 10; Reset(true) clears it as well.
TEST(AggregatesTest, ARunningTotalKeepsGrowingOverResets) {
    TrpAggregateItem plain = ItemOf(TrpAggregateKind::Sum, {4, 5});
    TrpAggregateItem running = ItemOf(TrpAggregateKind::Sum, {});
    running.RunningTotal = true;
    running.Add(4, 0);
    running.Add(5, 0);
    plain.Reset();
    running.Reset();
    plain.Add(1, 0);
    running.Add(1, 0);
    EXPECT_EQ(plain.Value(0), Variant(1));
    EXPECT_EQ(running.Value(0), Variant(10));
    running.Reset(true);
    EXPECT_EQ(running.Value(0), Variant(0)) << "between passes everything restarts";
}

TEST(AggregatesTest, KeptValuesJoinWhenTheBlockEnds) {
    TrpAggregateItem item = ItemOf(TrpAggregateKind::Sum, {10});
    item.StartKeep();
    // Between StartKeep and EndKeep the 5 is held aside, so Value stays 10 until EndKeep adds it
    // to make 15.
    item.Add(5, 0);
    EXPECT_EQ(item.Value(0), Variant(10)) << "kept values wait";
    item.EndKeep();
    EXPECT_EQ(item.Value(0), Variant(15));
    item.Add(1, 0);
    // The 1 had raised the total to 16; Restore takes it back.
    item.Restore();
    EXPECT_EQ(item.Value(0), Variant(15)) << "one step back";
}

TEST(AggregatesTest, VerticalColumnsAreKeptApartAndBounded) {
    TrpAggregateItem item;
    item.Kind = TrpAggregateKind::Sum;
    item.Add(3, 1);
    item.Add(4, 2);
    item.Add(5, 2);
    // kMaxColumn is itself a valid column; the first one past it throws. Column 2 gathers 4 + 5 =
    // 9 without touching column 1.
    item.Add(6, TrpAggregateItem::kMaxColumn);
    EXPECT_EQ(item.Value(1), Variant(3));
    EXPECT_EQ(item.Value(2), Variant(9));
    EXPECT_EQ(item.Value(TrpAggregateItem::kMaxColumn), Variant(6));
    EXPECT_THROW(item.Add(1, TrpAggregateItem::kMaxColumn + 1), Exception);
}

TEST(AggregatesTest, CallsAreFoundInExpressions) {
    struct Case {
        const char* expression;
        std::vector<std::string> calls;
    };
    // A call is a function name, in capitals or not, directly followed by its parenthesis: a space
    // between them or a longer name such as SUMMARY rules it out. Names inside single or double
    // quotes are not calls, four arguments are one too many, and angle brackets do not hide a
    // call.
    const Case cases[] = {
        {"SUM([Log.\"Alt\"], MasterData1, 2)", {"SUM([Log.\"Alt\"], MasterData1, 2)"}},
        {"'Итого: ' + FormatFloat('0.0', avg(Speed))", {"avg(Speed)"}},
        {"SUM (Speed)", {}},
        {"\"SUM(Speed)\" + 'COUNT(x)'", {}},
        {"MAX(Speed) - MIN(Speed)", {"MAX(Speed)", "MIN(Speed)"}},
        {"COUNT(MasterData1)", {"COUNT(MasterData1)"}},
        {"SUMMARY(Speed)", {}},
        {"SUM(a, b, 1, 2)", {}},
        {"<COUNT(Band1)>", {"COUNT(Band1)"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found;
        for (const TrpAggregateCall& call : FindAggregateCalls(c.expression)) found.push_back(call.text);
        EXPECT_EQ(found, c.calls) << c.expression;
    }
    auto calls = FindAggregateCalls("SUM(Price * (1 + Tax), Band1, 3)");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"Price * (1 + Tax)", "Band1", "3"}));
}

TEST(AggregatesTest, ACallNestedInParenthesesToAnyDepthIsFound) {
    // A search that called itself once per parenthesis could exhaust the stack at 200000 levels,
    // so depth must not cost recursion.
    for (std::size_t depth : {std::size_t{3}, std::size_t{200000}}) {
        const std::string expression = std::string(depth, '(') + "1 + SUM(Value)" + std::string(depth, ')');
        std::vector<std::string> found;
        for (const TrpAggregateCall& call : FindAggregateCalls(expression)) found.push_back(call.text);
        EXPECT_EQ(found, std::vector<std::string>{"SUM(Value)"}) << depth;
    }
}

TEST(AggregatesTest, AFooterSumFollowsItsDataBandAndRestartsAfterTheFooter) {
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    auto* master = new TrpMasterData(page);
    master->SetName("MasterData1");
    auto* footer = new TrpFooter(page);
    master->FooterBand = footer;
    master->SetRowCount(3);
    master->SetDataSet(&master->BuiltInDataSet());
    auto* memo = new TrpMemoView(footer);
    memo->SetName("Total");
    memo->Memo()->SetText(u"Сумма [SUM(Value)], записей [COUNT(MasterData1)], всего [SUM(Value, MasterData1, 2)]");
    int record = 0;
    report.OnGetValue = [&](const std::string& name, Variant& value) {
        if (name == "Value") value = Variant(record);
    };

    TrpAggregateList totals(&report);
    totals.CollectPage(*page);
    ASSERT_EQ(totals.Items().size(), 3u);
    // The loop variable is the one OnGetValue reads, so the band is fed 1, 2 and 3, and record is
    // left at 4 for the AddValue after the reset.
    for (record = 1; record <= 3; ++record) totals.AddValue(master, 0);
    // The band and flags repeat the arguments written in the memo, with null and 0 for those left
    // out. Letter case and outer spaces do not matter, and an expression that was not collected
    // gives an empty Variant.
    EXPECT_EQ(totals.GetValue(footer, 0, 0, nullptr, "Value", "SUM"), Variant(6));
    EXPECT_EQ(totals.GetValue(footer, 0, 0, master, "", "COUNT"), Variant(3));
    EXPECT_EQ(totals.GetValue(footer, 0, 2, master, " value ", "sum"), Variant(6));
    EXPECT_TRUE(totals.GetValue(footer, 0, 0, nullptr, "Other", "SUM").IsEmpty());
    // ResetFor restarts the plain totals of this footer but not the one written with 2, hence 4
    // against 1 + 2 + 3 + 4 = 10.
    totals.ResetFor(footer);
    totals.AddValue(master, 0);
    EXPECT_EQ(totals.GetValue(footer, 0, 0, nullptr, "Value", "SUM"), Variant(4));
    EXPECT_EQ(totals.GetValue(footer, 0, 2, master, "Value", "SUM"), Variant(10));
    master->SetVisible(false);
    totals.AddValue(master, 0);
    EXPECT_EQ(totals.GetValue(footer, 0, 0, master, "", "COUNT"), Variant(1)) << "invisible records are not counted";
}

// A master band of three records (Value 1, 2, 3) with a footer memo of the text.
struct FooterTotal {
    TrpReport report{nullptr};
    TrpReportPage* page;
    TrpMasterData* master;
    TrpFooter* footer;
    TrpMemoView* memo;
    int record = 0;
    explicit FooterTotal(const std::u16string& text) {
        page = new TrpReportPage(&report);
        master = new TrpMasterData(page);
        master->SetName("MasterData1");
        footer = new TrpFooter(page);
        master->FooterBand = footer;
        master->SetRowCount(3);
        master->SetDataSet(&master->BuiltInDataSet());
        memo = new TrpMemoView(footer);
        memo->SetName("Total");
        memo->Memo()->SetText(text);
        // The lambda holds this, so a FooterTotal must stay where it was built; a copy's lambda
        // would still read the first object's record.
        report.OnGetValue = [this](const std::string& name, Variant& value) {
            if (name == "Value") value = Variant(record);
        };
    }
};

TEST(AggregatesTest, BandsAreCollectedInTheOrderTheyStand) {
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    std::vector<TrpMasterData*> masters;
    for (const char* name : {"First", "Second"}) {
        auto* master = new TrpMasterData(page);
        master->SetName(name);
        master->SetDataSet(&master->BuiltInDataSet());
        auto* footer = new TrpFooter(page);
        master->FooterBand = footer;
        (new TrpMemoView(footer))->Memo()->SetText(u"[COUNT(" + Utf8ToUtf16(name) + u")]");
        masters.push_back(master);
    }
    auto* detail = new TrpDetailData(page);
    detail->SetName("Detail");
    detail->SetDataSet(&detail->BuiltInDataSet());
    detail->FooterBand = new TrpFooter(page);
    (new TrpMemoView(detail->FooterBand))->Memo()->SetText(u"[COUNT(Detail)]");
    // This link places the detail's call between the two masters. The band was created last, so
    // creation order would give First, Second, Detail.
    masters[0]->DetailBands.push_back(detail);

    TrpAggregateList totals(&report);
    totals.CollectPage(*page);
    std::vector<std::string> found;
    for (const auto& item : totals.Items()) found.push_back(item->Text);
    EXPECT_EQ(found, (std::vector<std::string>{"COUNT(First)", "COUNT(Detail)", "COUNT(Second)"}));
}

TEST(AggregatesTest, CallsInReportVariablesAreCollected) {
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<std::string> calls;
    };
    // Variables are followed until a call turns up: Outer gives Sum1 + 1, and Sum1 gives
    // SUM(Value), which becomes the item's text. Self1 leads back to itself and must end with no
    // item instead of looping. Note begins with the same call, but its line break makes it plain
    // text.
    const Case cases[] = {
        {"a variable is the whole expression", u"[Sum1]", {"SUM(Value)"}},
        {"a variable inside an expression", u"[Sum1 * 2]", {"SUM(Value)"}},
        {"a variable naming another", u"[Outer]", {"SUM(Value)"}},
        {"a variable naming itself", u"[Self1]", {}},
        {"a text with a line break is no expression", u"[Note]", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FooterTotal t(c.text);
        t.report.Variables().SetVariables("Sum1", std::string("SUM(Value)"));
        t.report.Variables().SetVariables("Outer", std::string("Sum1 + 1"));
        t.report.Variables().SetVariables("Self1", std::string("Self1 + 1"));
        t.report.Variables().SetVariables("Note", std::string("SUM(Value)\r\nитог"));
        TrpAggregateList totals(&t.report);
        totals.CollectPage(*t.page);
        std::vector<std::string> found;
        for (const auto& item : totals.Items()) found.push_back(item->Text);
        EXPECT_EQ(found, c.calls);
        if (found.empty()) continue;
        // OnGetValue reads t.record, so stepping it feeds 1 + 2 + 3 = 6.
        for (t.record = 1; t.record <= 3; ++t.record) totals.AddValue(t.master, 0);
        EXPECT_EQ(totals.GetValue(t.footer, 0, 0, nullptr, "Value", "SUM"), Variant(6));
    }
}

TEST(AggregatesTest, AnExpressionErrorWhileFeedingNamesTheMemo) {
    FooterTotal t(u"[SUM(Value +)]");
    TrpAggregateList totals(&t.report);
    totals.CollectPage(*t.page);
    // Collecting accepts the call although its argument is malformed; the error surfaces when
    // AddValue evaluates it.
    ASSERT_EQ(totals.Items().size(), 1u);
    // With another object set as current, the message has to take its name from the memo that
    // holds the call.
    t.report.CurrentObjectName = "RowValue";
    t.record = 1;
    try {
        totals.AddValue(t.master, 0);
        FAIL() << "the expression does not compile";
    } catch (const Exception& e) {
        // Searching backwards from position 0 can match at the start alone, so this tests for a
        // prefix.
        EXPECT_EQ(e.Message().rfind("Total: ", 0), 0u) << e.Message();
    }
}

}  // namespace
