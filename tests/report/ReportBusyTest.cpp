// A preparation runs the message loop at each page it opens: whatever a
// click or a timer starts there must not be another run on the same report,
// and a script's page break outside a run lays out nothing.

#include "tests/report/EngineFixture.h"

#include "report/engine/CustomPreview.h"

#include "platform/display/DisplayTesting.h"
#include "platform/system/Clock.h"
#include "ui/forms/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine_fixture;

// Longer than the report's show timer waits before it prepares.
constexpr int kPastTheShowTimerMs = 200;

// Shows nothing: the report's show goes to it, not to a window of its own.
struct QuietPreview : TrpCustomPreview {
    // The preview is a member of ThreePageReport while the report belongs to its base, so the
    // preview is destroyed first. It detaches itself here, or the report would be left pointing at
    // a dead object.
    ~QuietPreview() override {
        if (PreviewOf()) PreviewOf()->SetPreview(nullptr);
    }
    void SetReport(TrpReport*, TrpCustomPreviewPages*) override {}
    void ProgressStart() override {}
    void ProgressStep(int, bool) override {}
    void ProgressStop() override {}
    int PageNo() const override { return 1; }
};

// Seven rows, three to a page: three pages.
struct ThreePageReport : Fixture {
    int runs = 0;
    QuietPreview preview;

    // Rows 20 high in a fixture of 60 go three to a page, so seven rows fall as 3, 3 and 1.
    ThreePageReport() : Fixture(60) {
        report.SetPreview(&preview);
        TrpUserDataSet* rows = Data("Rows", 7);
        fields["No"] = {rows, [](int record) { return Variant(record + 1); }};
        auto* row = AddBand<TrpMasterData>("Row", 0, 20);
        row->SetDataSet(rows);
        Memo(row, "No", u"[No]");
        // Counts the runs that begin, so a second run shows even when it produces the same pages.
        // The handler captures this, so the object must stay where it was built.
        report.OnBeginDoc = [this](TObject*) { ++runs; };
    }

    std::vector<std::vector<Placed>> Prepared() {
        std::vector<std::vector<Placed>> pages;
        for (int i = 0; i < Pages().PageCount(); ++i) pages.push_back(BandsOf(*Pages().PageAt(i)));
        return pages;
    }
};

// Moves the clock first and pumps afterwards, because a timer that has come due acts only when its
// message is handled. Both tests that call it hold a VirtualClockScope, so no real time passes.
void LetTimersRun() {
    platform::testing::AdvanceClock(kPastTheShowTimerMs);
    platform::testing::PumpMessages();
}

std::vector<std::vector<Placed>> UndisturbedPages() {
    ThreePageReport report;
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be used in
    // a function that has a result.
    EXPECT_TRUE(report.report.PreparePages()) << report.report.Errors().Text();
    return report.Prepared();
}

TEST(ReportBusyTest, ARequestTakenWhileARunOpensAPageStartsNoRunAndTheFirstEndsWhole) {
    const std::vector<std::vector<Placed>> expected = UndisturbedPages();
    // The request below is made at page 2, so the layout needs more than one page for it to happen
    // in mid-run.
    ASSERT_EQ(expected.size(), 3u);
    struct Case {
        const char* name;
        std::function<void(TrpReport&)> request;
    };
    const std::vector<Case> cases{
        {"a new preparation", [](TrpReport& r) { EXPECT_FALSE(r.PreparePages(true)); }},
        {"a preparation adding its pages", [](TrpReport& r) { EXPECT_FALSE(r.PreparePages(false)); }},
        {"a show", [](TrpReport& r) { r.ShowReport(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the report, so the virtual clock outlives the report and its timers.
        const platform::testing::VirtualClockScope clock;
        ThreePageReport f;
        bool requested = false;
        f.report.OnProgress = [&](TrpReport& r, TrpReport::TrpProgressType type, int page) {
            if (type != TrpReport::TrpProgressType::ptRunning || page != 2 || requested) return;
            // Set before the request is made: if the request did start a nested run, that run's
            // own page 2 would otherwise ask again without end.
            requested = true;
            EXPECT_TRUE(r.Busy());
            c.request(r);
        };
        ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
        EXPECT_TRUE(requested);
        EXPECT_FALSE(f.report.Busy());
        // Nothing was left armed to run later either.
        LetTimersRun();
        EXPECT_EQ(f.runs, 1);
        // Comparing whole pages also catches rows lost from the first run or pages added by the
        // refused one.
        EXPECT_EQ(f.Prepared(), expected);
    }
}

TEST(ReportBusyTest, AShowArmedBeforeAPrintWaitsForThePrintToEnd) {
    const platform::testing::VirtualClockScope clock;
    ThreePageReport f;
    // Only arms the timer. The preparation would start at the next pump after the delay.
    f.report.ShowReport(true);
    {
        // Stands in for a print: while the scope is held the report counts as busy, and the
        // closing brace releases it.
        const TrpReport::BusyScope printing(f.report);
        ASSERT_TRUE(printing.Held());
        // A second scope on a busy report is refused. Its immediate destruction must not release
        // the first, which the unchanged run count below confirms.
        EXPECT_FALSE(TrpReport::BusyScope(f.report).Held());
        LetTimersRun();
        EXPECT_EQ(f.runs, 0);
        // The timer stays enabled when it finds the report busy, so the show is postponed and not
        // lost. It goes off once the run has been made.
        EXPECT_TRUE(f.report.PrepareTimer().Enabled());
    }
    EXPECT_FALSE(f.report.Busy());
    LetTimersRun();
    EXPECT_EQ(f.runs, 1);
    EXPECT_FALSE(f.report.PrepareTimer().Enabled());
    EXPECT_EQ(f.Prepared(), UndisturbedPages());
}

TEST(ReportBusyTest, AScriptsPageLayoutCallBeforeTheRunLaysOutNothing) {
    const std::vector<std::vector<Placed>> expected = UndisturbedPages();
    // Row is the name ThreePageReport gives its data band, so renaming the band there would break
    // the last call.
    for (const char* call : {"Engine.NewPage", "Engine.NewColumn", "Engine.ShowBand(Row)"}) {
        SCOPED_TRACE(call);
        ThreePageReport f;
        f.report.ScriptText()->SetText(std::string("begin\r\n  ") + call + "\r\nend.");
        ASSERT_TRUE(f.report.PreparePages()) << f.report.Errors().Text();
        EXPECT_EQ(f.Prepared(), expected);
    }
}

}  // namespace
