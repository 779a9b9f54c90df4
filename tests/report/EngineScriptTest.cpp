/*
 * Tests how a report's script takes part in preparing it: the order of event procedures and host
 * handlers, the cap on script time, an error in the stop procedure, and the aggregate functions
 * inside printed texts. The event tests put procedure names into the objects' event fields, let
 * those procedures append letters to the script variable Trace, run PreparePages and read Trace
 * back through Calc. The main block of such a script empties Trace, so it has to run before the
 * first event or the early letters would be lost. The aggregate tests feed their records through
 * FieldRows and read the totals off the footer bands of the prepared page.
 */
#include "tests/report/EngineFixture.h"
#include "report/objects/DotMatrix.h"
#include "report/options/ReportDataSets.h"
#include "report/script/ScriptTimeCap.h"
#include "script/component/Script.h"
#include "script/core/CustomVariable.h"
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using namespace engine_fixture;

// Lower case letters mark the band's events and capitals the memo's. The memo's data event falls
// between its before-print and after-print, and the memo's three events lie inside the band's
// pair. With two records the sequence bBDAa; must come out twice, which also shows that the events
// fire per printed row.
TEST(EngineScriptTest, BandAndObjectEventsRunThroughTheScriptInPrintOrder) {
    Fixture f(500);
    TrpUserDataSet* rows = f.Data("Rows", 2);
    f.fields["No"] = {rows, [](int rec) { return Variant(rec + 1); }};
    auto* band = f.AddBand<TrpMasterData>("Row", 0, 20);
    band->SetDataSet(rows);
    band->OnBeforePrint = "RowBefore";
    band->OnAfterPrint = "RowAfter";
    TrpMemoView* memo = f.Memo(band, "No", u"[No]");
    memo->OnBeforePrint = "NoBefore";
    memo->OnAfterData = "NoData";
    memo->OnAfterPrint = "NoAfter";
    f.report.ScriptText()->SetText(
        "var Trace: String;\r\n"
        "procedure RowBefore(Sender: TObject); begin Trace := Trace + 'b' end;\r\n"
        "procedure NoBefore(Sender: TObject); begin Trace := Trace + 'B' end;\r\n"
        "procedure NoData(Sender: TObject); begin Trace := Trace + 'D' end;\r\n"
        "procedure NoAfter(Sender: TObject); begin Trace := Trace + 'A' end;\r\n"
        "procedure RowAfter(Sender: TObject); begin Trace := Trace + 'a;' end;\r\n"
        "begin\r\n  Trace := ''\r\nend.");

    // Streaming the error list puts the reason into the test output when the script does not
    // compile or raises during the run.
    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    EXPECT_EQ(f.report.Calc("Trace").AsString(), "bBDAa;bBDAa;");
}

// The host's handler runs before the object's own procedure, both before
// and after the object prints.
TEST(EngineScriptTest, TheHostsPrintHandlersRunBeforeTheObjectsProcedures) {
    Fixture f(500);
    TrpUserDataSet* rows = f.Data("Rows", 1);
    auto* band = f.AddBand<TrpMasterData>("Row", 0, 20);
    band->SetDataSet(rows);
    band->OnBeforePrint = "RowBefore";
    band->OnAfterPrint = "RowAfter";
    TrpMemoView* memo = f.Memo(band, "No", u"1");
    memo->OnBeforePrint = "NoBefore";
    memo->OnAfterPrint = "NoAfter";
    f.report.ScriptText()->SetText(
        "var Trace: String;\r\n"
        "procedure RowBefore(Sender: TObject); begin Trace := Trace + 'b' end;\r\n"
        "procedure NoBefore(Sender: TObject); begin Trace := Trace + 'B' end;\r\n"
        "procedure NoAfter(Sender: TObject); begin Trace := Trace + 'A' end;\r\n"
        "procedure RowAfter(Sender: TObject); begin Trace := Trace + 'a' end;\r\n"
        "begin\r\n  Trace := ''\r\nend.");
    // Host marks go into the same variable the script procedures write to, so a single string
    // records both sides in their true order. The ASSERT_NE leaves just this lambda: a missing
    // variable fails the test, but the preparation goes on without the mark.
    auto note = [&f](const char* mark) {
        TscCustomVariable* trace = f.report.Script().Find("Trace");
        ASSERT_NE(trace, nullptr);
        trace->SetValue(Variant(trace->GetValue().AsString() + mark));
    };
    // The host handlers are set on the report and fire for bands as well as memos. Three
    // components print here, the null band, the row and the memo, so three opening and three
    // closing marks are expected, the memo's pair nested in the row's.
    f.report.OnBeforePrint = [&](TrpReportComponent*) { note("<"); };
    f.report.OnAfterPrint = [&](TrpReportComponent*) { note(">"); };

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    // The page's null band is prepared first, empty as it is; then the row and its memo.
    EXPECT_EQ(f.report.Calc("Trace").AsString(), "<><b<B>A>a");
}

// The virtual clock moves on beside the running script; a script still
// running at three times the cap is stopped by hand, so a missing cap fails
// the test rather than hanging it.
TEST(EngineScriptTest, AnEndlessLoopStopsAtTheScriptTimeCap) {
    // Virtual time gained per tick. Taking the 10 s that the expected message names, 40 ticks
    // reach the cap and 120 ticks reach the point of the manual stop.
    constexpr platform::DWORD kStepMs = 250;
    // Declared before the fixture, so the virtual clock is still in place while the fixture is
    // destroyed. The start time below is read under this scope too, otherwise the differences
    // would mix two clocks.
    platform::testing::VirtualClockScope clock;
    Fixture f(500);
    f.report.ScriptText()->SetText("begin\r\n  while true do ;\r\nend.");
    const std::uint64_t start = platform::GetTickCount64();
    // Both flags are shared between the test's thread and the ticker, hence atomic.
    std::atomic<bool> done{false}, stoppedByHand{false};
    // PreparePages blocks this thread for as long as the script loops, so the time has to be moved
    // from a second one. The short real sleep gives the script a chance to run between two ticks.
    std::thread ticker([&] {
        while (!done) {
            if (platform::GetTickCount64() - start < 3 * kScriptTimeCapMs) {
                platform::testing::AdvanceClock(kStepMs);
            } else if (!stoppedByHand) {
                stoppedByHand = true;
                f.report.SetTerminated(true);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // The outcome is kept and checked after the join. An ASSERT that returned before it would
    // destroy a joinable std::thread, which ends the whole test program, and the ticker also works
    // on the local fixture by reference.
    const bool prepared = f.report.PreparePages();
    done = true;
    ticker.join();
    EXPECT_FALSE(stoppedByHand);
    EXPECT_FALSE(prepared);
    // The script must not be cut off early: at least the full cap has passed on the virtual clock.
    EXPECT_GE(platform::GetTickCount64() - start, kScriptTimeCapMs);
    ASSERT_EQ(f.report.Errors().Count(), 1) << f.report.Errors().Text();
    EXPECT_EQ(f.report.Errors().Strings(0),
              "Сценарий отчёта остановлен: он выполнялся без перерыва дольше 10 с (строка 2)");
    // The next preparation runs again, with a script that ends.
    f.report.ScriptText()->SetText("begin\r\nend.");
    EXPECT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
}

// The stop procedure raising still ends the run: its error is listed as a
// script error of the run is, and the preview takes clicks again.
TEST(EngineScriptTest, AStopProcedureThatRaisesStillEndsTheRun) {
    Fixture f(500, StoreKind::Pointer);
    f.Memo(f.AddBand<TrpReportTitle>("Title", 0, 20), "Text", u"Отчёт");
    // The division goes through a variable set to 0, so the script compiles and the error comes up
    // when the procedure runs, after the title has printed.
    f.report.SetOnStopReport("Stopping");
    f.report.ScriptText()->SetText(
        "procedure Stopping(Sender: TObject);\r\n"
        "var n: Integer;\r\n"
        "begin\r\n  n := 0;\r\n  n := 1 div n\r\nend;\r\n"
        "begin\r\nend.");

    EXPECT_FALSE(f.report.PreparePages());
    ASSERT_EQ(f.report.Errors().Count(), 1);
    // A part of the message is looked for, so the test does not depend on what the report puts
    // around it.
    EXPECT_NE(f.report.Errors().Strings(0).find("Деление на ноль"), std::string::npos) << f.report.Errors().Text();
    EXPECT_FALSE(f.report.Engine()->Running());
    ASSERT_EQ(f.report.PreviewPages()->PageCount(), 1) << "the page prepared before the error stays";

    int clicks = 0;
    f.report.OnClickObject = [&](TrpView*, TMouseButton, TShiftState, bool&) { ++clicks; };
    TrpPointerInput click;
    // The click is aimed at the title, which is 20 high, so a vertical position of 10 lies halfway
    // down it.
    click.X = 50;
    click.Y = 10;
    click.Click = true;
    f.report.PreviewPages()->HandlePointer(click);
    EXPECT_EQ(clicks, 1);
}

// For a hidden band the before-print of the band itself still fires, which leaves a script the
// chance to act on it, but its memo gets no event at all. The band has no after-print procedure
// here, so the test says nothing about that event.
TEST(EngineScriptTest, AHiddenBandsObjectsGetNoDataEvents) {
    Fixture f(500);
    TrpUserDataSet* rows = f.Data("Rows", 1);
    auto* band = f.AddBand<TrpMasterData>("Row", 0, 20);
    band->SetDataSet(rows);
    band->SetVisible(false);
    band->OnBeforePrint = "RowBefore";
    TrpMemoView* memo = f.Memo(band, "No", u"x");
    memo->OnBeforePrint = "NoBefore";
    memo->OnAfterData = "NoData";
    memo->OnAfterPrint = "NoAfter";
    f.report.ScriptText()->SetText(
        "var Trace: String;\r\n"
        "procedure RowBefore(Sender: TObject); begin Trace := Trace + 'b' end;\r\n"
        "procedure NoBefore(Sender: TObject); begin Trace := Trace + 'B' end;\r\n"
        "procedure NoData(Sender: TObject); begin Trace := Trace + 'D' end;\r\n"
        "procedure NoAfter(Sender: TObject); begin Trace := Trace + 'A' end;\r\n"
        "begin\r\n  Trace := ''\r\nend.");

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    EXPECT_EQ(f.report.Calc("Trace").AsString(), "b");
}

// Rows of "Value" and "Flag" fields reached as data fields of the report's data set.
struct FieldRows {
    TrpUserDataSet* set;
    // Both vectors are read at the same record index, so flags needs at least as many entries as
    // values; the record count comes from values alone.
    FieldRows(Fixture& f, std::vector<Variant> values, std::vector<bool> flags) {
        set = f.Data("Rows", static_cast<int>(values.size()));
        set->SetUserName("Rows");
        // The handler outlives this constructor, so it holds copies of the vectors and of the set
        // pointer, not references to the parameters or to this object. A field name other than the
        // two leaves the value untouched.
        set->OnGetValue = [s = set, values, flags](const std::string& field, Variant& value) {
            const auto rec = static_cast<std::size_t>(s->RecNo());
            if (field == "Value") value = values[rec];
            if (field == "Flag") value = Variant(bool(flags[rec]));
        };
        f.report.Datasets().Add()->SetDataSet(set);
    }
};

// The values are 1, empty and 2. SUM gives 3, AVG gives 3 / 2 = 1,5 and not 3 / 3, and MIN gives 1
// because the empty value does not count as 0. COUNT takes rows, not values, and so gives 3. Of
// the flags true, false and true each true adds 1, which makes 2.
TEST(EngineScriptTest, AggregatesOverADataFieldOfTheNamedBand) {
    struct Case {
        const char16_t* text;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"[SUM(<Rows.\"Value\">, Row)]", u"3"},
        {u"[AVG(<Rows.\"Value\">, Row)]", u"1,5"},
        {u"[MIN(<Rows.\"Value\">, Row)]", u"1"},
        {u"[MAX(<Rows.\"Value\">,Row)]", u"2"},
        {u"[COUNT(Row)]", u"3"},
        {u"[SUM(<Rows.\"Flag\">, Row)]", u"2"},
    };
    Fixture f(500);
    // An empty value stays empty, so AVG leaves it out.
    f.report.EngineOptions().ConvertNulls = false;
    FieldRows rows(f, {Variant(1), Variant::Null(), Variant(2)}, {true, false, true});
    auto* band = f.AddBand<TrpMasterData>("Row", 0, 20);
    band->SetDataSet(rows.set);
    auto* footer = f.AddBand<TrpFooter>("Total", 40, 20);
    int i = 0;
    for (const Case& c : cases) f.Memo(footer, "Total" + std::to_string(++i), c.text);

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    std::vector<Placed> placed = BandsOf(*f.Pages().PageAt(0));
    // Three rows and the footer. The page's null band carries no objects here and is not in the
    // list.
    ASSERT_EQ(placed.size(), 4u);
    std::u16string expected;
    // BandsOf joins the texts of a band's objects with a bar, so the expected string becomes
    // 3|1,5|1|2|3|2.
    for (const Case& c : cases) expected += (expected.empty() ? u"" : u"|") + std::u16string(c.shown);
    // The footer follows three rows of 20 and so starts at 60, whatever its top in the design.
    EXPECT_EQ(placed.back(), (Placed{"Total", 60, expected}));
}

// The text a footer text object of any kind printed.
std::u16string PrintedBy(TrpComponent& footer) {
    // The first text object of the band decides. The line breaks that end the memo's text are cut
    // off, so the result compares with the bare expected text.
    for (TrpComponent* object : footer.Objects())
        if (auto* memo = dynamic_cast<TrpCustomMemoView*>(object)) {
            std::u16string text = memo->Memo()->Text();
            while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
            return text;
        }
    // A band without a text object yields a text that no case expects, so the comparison fails
    // with a readable value.
    return u"(none)";
}

// The records are 1, 2 and 3, so every total is 6. The later cases test how the expression is
// found in the text: a square bracket inside a quoted string must not end it, and the brackets of
// Format's argument list must nest within it.
TEST(EngineScriptTest, TotalsPrintInEveryKindOfTextObjectAndAfterBracketsOfTheirOwn) {
    struct Case {
        const char* name;
        // Creates the text object on the given footer, so that one test body serves all three
        // classes.
        std::function<TrpCustomMemoView*(TrpComponent*)> make;
        const char16_t* text;
        const char16_t* shown;
    };
    const auto memo = [](TrpComponent* band) -> TrpCustomMemoView* { return new TrpMemoView(band); };
    const Case cases[] = {
        {"memo", memo, u"[SUM(<Rows.\"Value\">, Row)]", u"6"},
        {"system text", [](TrpComponent* band) -> TrpCustomMemoView* { return new TrpSysMemoView(band); },
         u"[SUM(<Rows.\"Value\">, Row)]", u"6"},
        {"dot-matrix text", [](TrpComponent* band) -> TrpCustomMemoView* { return new TrpDMPMemoView(band); },
         u"[SUM(<Rows.\"Value\">, Row)]", u"6"},
        {"after a quoted bracket", memo, u"['[x]' + IntToStr(SUM(<Rows.\"Value\">, Row))]", u"[x]6"},
        {"a field in angle brackets after a blank", memo, u"[SUM(< Rows.\"Value\">, Row)]", u"6"},
        {"in a set argument", memo, u"[Format('%s%d', ['[x]', SUM(<Rows.\"Value\">, Row)])]", u"[x]6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(500);
        FieldRows rows(f, {Variant(1), Variant(2), Variant(3)}, {false, false, false});
        f.AddBand<TrpMasterData>("Row", 0, 20)->SetDataSet(rows.set);
        auto* footer = f.AddBand<TrpFooter>("Total", 40, 20);
        TrpCustomMemoView* total = c.make(footer);
        total->SetName("Sum");
        total->SetBounds(0, 0, 200, 20);
        total->Memo()->SetText(c.text);

        ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
        TrpReportPage& page = *f.Pages().PageAt(0);
        // The footer is the last thing printed on the page; the name check below guards that
        // before its text is read.
        TrpComponent* printed = page.Objects().back();
        ASSERT_EQ(printed->Name(), "Total");
        EXPECT_EQ(PrintedBy(*printed), c.shown);
    }
}

// Without flags a hidden band's records are left out, so COUNT and SUM give 0. With flag 1 they
// are taken in: three records and 1 + 2 + 3 = 6. The footer prints at 0 because hidden rows take
// up no height.
TEST(EngineScriptTest, HiddenRecordsCountOnlyWhenTheFlagsSaySo) {
    Fixture f(500);
    FieldRows rows(f, {Variant(1), Variant(2), Variant(3)}, {false, false, false});
    auto* band = f.AddBand<TrpMasterData>("Row", 0, 20);
    band->SetDataSet(rows.set);
    band->SetVisible(false);
    f.Memo(f.AddBand<TrpFooter>("Total", 40, 20), "Counts",
           u"[COUNT(Row)] [COUNT(Row, 1)] [SUM(<Rows.\"Value\">, Row, 1)] [SUM(<Rows.\"Value\">, Row)]");

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    EXPECT_EQ(BandsOf(*f.Pages().PageAt(0)), (std::vector<Placed>{{"Total", 0, u"0 3 6 0"}}));
}

TEST(EngineScriptTest, ARunningTotalOverADataFieldKeepsGrowingOverGroups) {
    Fixture f(500);
    FieldRows rows(f, {Variant(1), Variant(2), Variant(3), Variant(4)}, {false, false, false, false});
    // Integer division puts records 0 and 1 into group 0 and records 2 and 3 into group 1.
    f.fields["Group"] = {rows.set, [](int rec) { return Variant(rec / 2); }};
    auto* group = f.AddBand<TrpGroupHeader>("GH", 0, 10);
    group->SetCondition("Group");
    auto* band = f.AddBand<TrpMasterData>("Row", 20, 10);
    band->SetDataSet(rows.set);
    f.Memo(f.AddBand<TrpGroupFooter>("GF", 40, 10), "Sums",
           u"[SUM(<Rows.\"Value\">, Row)] [SUM(<Rows.\"Value\">, Row, 2)]", 0, 0, 10);

    ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
    std::vector<std::u16string> footers;
    for (const Placed& placed : BandsOf(*f.Pages().PageAt(0)))
        if (placed.band == "GF") footers.push_back(placed.texts);
    // The plain sum starts anew with each group: 1 + 2 = 3, then 3 + 4 = 7. Flag 2 keeps the total
    // over the group change, so the second footer shows 3 + 7 = 10.
    EXPECT_EQ(footers, (std::vector<std::u16string>{u"3 3", u"7 10"}));
}

}  // namespace
