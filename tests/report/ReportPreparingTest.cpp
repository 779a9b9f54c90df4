/*
 * Tests how a report gets from its template to prepared pages, with the page-building engine
 * replaced by one whose outcome the test sets. PreparePages checks the data sets, announces the
 * start, compiles and runs the script, calls the engine and then restores the template; the tests
 * watch this through run counts, event counts and the error list. ShowReport adds a timer and a
 * preview control on top. A report takes its engine from the makers when it is constructed, so
 * ScriptedEngines has to be in scope before the report.
 */
#include "platform/display/DisplayTesting.h"
#include "platform/system/Clock.h"
#include "report/engine/CustomEngine.h"
#include "report/data/UserDataSet.h"
#include "report/engine/CustomPreview.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/text/Utf16Text.h"
#include "ui/core/Exceptions.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// An engine whose run is what the test says; it counts its runs.
class ScriptedEngine : public TrpCustomEngine {
public:
    using TrpCustomEngine::TrpCustomEngine;
    // The layout members are stubs: Run below calls none of them, as no bands or pages are built
    // here.
    void FinishPage() override {}
    void NewColumn() override {}
    void NewPage() override {}
    void ShowBand(TrpBand*) override {}
    void ShowBandOfKind(const TClassInfo&) override {}
    double HeadersHeight() override { return 0; }
    double FootersHeight() override { return 0; }
    double FreeSpace() override { return 0; }
    Variant AggregateValue(const std::string&, const std::string&, TrpBand*, int) override { return Variant(); }
    bool Run() override {
        // Counted before the callback, so a run that fails or throws is counted too. With no
        // callback set, the run succeeds.
        ++runs;
        return onRun ? onRun(*Report()) : true;
    }
    int runs = 0;
    std::function<bool(TrpReport&)> onRun;
};

// Every report made inside the scope gets a ScriptedEngine.
struct ScriptedEngines {
    ScriptedEngines() {
        TrpReport::SetEngineMakers([](TrpReport& r) { return std::make_unique<ScriptedEngine>(&r); }, nullptr);
    }
    // The makers are static and shared by reports made later, so they are reset here to keep the
    // scripted engine out of other tests. A report that already exists keeps its engine.
    ~ScriptedEngines() { TrpReport::SetEngineMakers(nullptr, nullptr); }
};

// A preview control that counts how often it is given the pages to show;
// being set as the report's preview does not count.
struct CountingPreview : TrpCustomPreview {
    ~CountingPreview() override {
        // The tests declare the preview after the report, so it is destroyed first, and the report
        // must not be left with a pointer to it.
        if (PreviewOf()) PreviewOf()->SetPreview(nullptr);
    }
    void SetReport(TrpReport* report, TrpCustomPreviewPages*) override {
        // Looks at the old state before the next line changes it. The first call with a report
        // attaches and is not counted, later ones are, and a null report detaches so that the next
        // call attaches again. SetPreview followed by two shows gives 2.
        if (report && attached) ++shown;
        attached = report != nullptr;
    }
    void ProgressStart() override {}
    void ProgressStep(int, bool) override {}
    void ProgressStop() override {}
    int PageNo() const override { return attached ? 1 : 0; }
    bool attached = false;
    int shown = 0;
};

// The cast holds for a report constructed while ScriptedEngines was in scope; any other report may
// have a different engine or none.
ScriptedEngine& EngineOf(TrpReport& report) { return *static_cast<ScriptedEngine*>(report.Engine()); }

// A silent report with one page and a memo "Memo1" reading "Template".
void ReportPreparingFill(TrpReport& report) {
    RegisterReportClasses();
    report.EngineOptions().SetSilentMode(true);
    auto* page = new TrpReportPage(&report);
    page->SetName("Page1");
    auto* memo = new TrpMemoView(page);
    memo->SetName("Memo1");
    memo->Memo()->SetText(u"Template");
}

std::string Memo1Text(TrpReport& report) {
    auto* memo = dynamic_cast<TrpMemoView*>(report.FindObject("Memo1"));
    // A missing memo gives a readable mismatch in the test output instead of a null dereference.
    return memo ? Utf16ToUtf8(memo->Memo()->Text()) : "<none>";
}

TEST(ReportPreparingTest, OutcomesOfAPreparation) {
    struct Case {
        const char* what;
        const char* script;
        bool engineSucceeds;
        bool stopAfterCompile;
        bool expected;
        int runs;
        const char* error;  // the start of the one listed error; none when empty
    };
    // The run count tells how far a preparation got: 0 when the script does not compile, raises or
    // the report is stopped, and 1 once the engine is reached, even if it then fails. With an
    // empty error text the error list is not looked at.
    const Case cases[] = {
        {"script and engine succeed", "begin\r\nend.", true, false, true, 1, ""},
        {"the engine fails", "begin\r\nend.", false, false, false, 1, ""},
        {"the script does not compile", "begin\r\n  x := ;\r\nend.", true, false, false, 0, "Script error at "},
        {"the script raises", "var Z: Integer;\r\nbegin\r\n  Z := 0;\r\n  Z := 1 div Z\r\nend.", true, false, false,
         0, ""},
        {"the report is stopped before the run", "begin\r\nend.", true, true, false, 0, ""},
    };
    ScriptedEngines engines;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrpReport report(nullptr);
        ReportPreparingFill(report);
        report.ScriptText()->SetText(c.script);
        EngineOf(report).onRun = [&](TrpReport&) { return c.engineSucceeds; };
        int begun = 0, ended = 0;
        report.OnBeginDoc = [&](TObject*) { ++begun; };
        report.OnEndDoc = [&](TObject*) { ++ended; };
        // Stops the report at the last point before the engine: the script has compiled, and the
        // run must still not begin.
        if (c.stopAfterCompile) report.OnAfterScriptCompile = [&](TObject*) { report.SetTerminated(true); };
        EXPECT_EQ(report.PreparePages(), c.expected) << report.Errors().Text();
        EXPECT_EQ(EngineOf(report).runs, c.runs);
        EXPECT_EQ(begun, 1);
        // The start is announced in all five cases, even for a script that does not compile, but
        // the end follows a successful preparation alone. Handlers cannot count on the two coming
        // in pairs.
        EXPECT_EQ(ended, c.expected ? 1 : 0);
        if (*c.error) {
            ASSERT_EQ(report.Errors().Count(), 1);
            // rfind with position 0 is a prefix test; the position of the script error that
            // follows is not compared.
            EXPECT_EQ(report.Errors().Strings(0).rfind(c.error, 0), 0u) << report.Errors().Strings(0);
        }
    }
}

TEST(ReportPreparingTest, AMissingDataSetIsAnErrorBeforeAnythingRuns) {
    ScriptedEngines engines;
    TrpReport report(nullptr);
    ReportPreparingFill(report);
    report.Datasets().Add()->SetDataSetName("Flights");
    int begun = 0;
    report.OnBeginDoc = [&](TObject*) { ++begun; };
    // The data sets are checked before OnBeginDoc, so a handler that supplied the missing one
    // there would come too late.
    EXPECT_FALSE(report.PreparePages());
    EXPECT_EQ(begun, 0);
    EXPECT_EQ(EngineOf(report).runs, 0);
    ASSERT_EQ(report.Errors().Count(), 1);
    EXPECT_EQ(report.Errors().Strings(0), "Dataset \"Flights\" does not exist");
}

TEST(ReportPreparingTest, ADataSetFreedSinceTheLastRunIsNoLongerLookedFor) {
    ScriptedEngines engines;
    TrpReport report(nullptr);
    ReportPreparingFill(report);
    auto* flights = new TrpUserDataSet(&report);
    flights->SetName("Flights");
    report.Datasets().Add()->SetDataSet(flights);
    ASSERT_TRUE(report.PreparePages()) << report.Errors().Text();
    // The run read the template back: the data set is the one read.
    delete report.FindObject("Flights");
    // Deleting the data set took its item out of Datasets(), so no name is left to look for. An
    // item that stays with an unresolved name makes the preparation fail, as in the test above.
    EXPECT_TRUE(report.PreparePages()) << report.Errors().Text();
    EXPECT_EQ(report.Errors().Count(), 0);
    EXPECT_EQ(EngineOf(report).runs, 2);
}

TEST(ReportPreparingTest, EachPreparationForgetsTheTwoSidedChoiceOfThePrintBefore) {
    ScriptedEngines engines;
    TrpReport report(nullptr);
    ReportPreparingFill(report);
    report.PrintOptions().Duplex = TrpDuplexMode::dmVertical;
    EXPECT_TRUE(report.PreparePages());
    // Preparing resets the choice, so code that wants two-sided printing has to set Duplex after
    // PreparePages, not before.
    EXPECT_EQ(report.PrintOptions().Duplex, TrpDuplexMode::dmNone);
}

TEST(ReportPreparingTest, AReportWithoutAnEngineNeverSucceeds) {
    // A maker that returns null leaves the report without an engine. It is asked during
    // construction, so the makers can be reset right after the report is made.
    TrpReport::SetEngineMakers([](TrpReport&) { return std::unique_ptr<TrpCustomEngine>(); }, nullptr);
    TrpReport report(nullptr);
    TrpReport::SetEngineMakers(nullptr, nullptr);
    ReportPreparingFill(report);
    EXPECT_FALSE(report.PreparePages());
    ASSERT_EQ(report.Errors().Count(), 1);
    EXPECT_NE(report.Errors().Strings(0).find("нет механизма построения"), std::string::npos);
}

TEST(ReportPreparingTest, ErrorsReachTheCallerAsTheSilentModeSays) {
    TrpReport report(nullptr);
    ReportPreparingFill(report);
    // Has to follow the fill, which sets silent mode itself. In this mode the collected errors
    // come as one exception, a heading line and then the errors, instead of a false result.
    report.EngineOptions().NewSilentMode = TrpSilentMode::simReThrow;
    report.ScriptText()->SetText("begin\r\n  x := ;\r\nend.");
    try {
        report.PreparePages();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message().rfind("Обнаружены следующие ошибки:\r\nScript error at ", 0), 0u) << e.Message();
    }
}

TEST(ReportPreparingTest, TheTemplateIsRestoredAfterTheRun) {
    ScriptedEngines engines;
    TrpReport report(nullptr);
    ReportPreparingFill(report);
    EngineOf(report).onRun = [](TrpReport& r) {
        // Looks the memo up on each run instead of keeping a pointer, because restoring the
        // template may replace its objects.
        dynamic_cast<TrpMemoView*>(r.FindObject("Memo1"))->Memo()->SetText(u"Changed by the run");
        return true;
    };
    ASSERT_TRUE(report.PreparePages()) << report.Errors().Text();
    EXPECT_EQ(Memo1Text(report), "Template\r\n");
    // With DestroyForms off the run works on the template itself.
    report.EngineOptions().DestroyForms = false;
    // The engine and its callback outlive the first run, so the same edit is made again, and this
    // time nothing undoes it.
    ASSERT_TRUE(report.PreparePages());
    EXPECT_EQ(Memo1Text(report), "Changed by the run\r\n");
}

TEST(ReportPreparingTest, ShowReportPreparesOnceAtTheNextTimerTick) {
    // Time moves when AdvanceClock is called and the timer fires when messages are pumped, so the
    // test does not wait or depend on the speed of the machine.
    platform::testing::VirtualClockScope clock;
    auto run = [](int ms) {
        platform::testing::AdvanceClock(ms);
        platform::testing::PumpMessages();
    };
    ScriptedEngines engines;
    TrpReport report(nullptr);
    ReportPreparingFill(report);
    CountingPreview preview;
    report.SetPreview(&preview);
    const int& shown = preview.shown;
    report.ShowReport();
    // A second call before the loop turns shows the pages again but does not queue another
    // preparation: 2 shows, 1 run.
    report.ShowReport();
    EXPECT_EQ(EngineOf(report).runs, 0);  // nothing is prepared before the loop turns
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(report.PrepareTimer().Enabled());
    run(60);
    EXPECT_EQ(EngineOf(report).runs, 1);
    EXPECT_FALSE(report.PrepareTimer().Enabled());
    // The timer switched itself off at its tick. Left running, it would prepare the report again
    // during these 200 ms.
    run(200);
    EXPECT_EQ(EngineOf(report).runs, 1);
}

TEST(ReportPreparingTest, OldStyleProgressPreparesAtOnceAndShowsOnlySuccess) {
    ScriptedEngines engines;
    TrpReport report(nullptr);
    ReportPreparingFill(report);
    // Makes ShowReport prepare within the call, without the timer, and hand the pages to the
    // preview after the result is known; a failed run therefore leaves the count of shows at 0.
    report.SetOldStyleProgress(true);
    CountingPreview preview;
    report.SetPreview(&preview);
    const int& shown = preview.shown;
    EngineOf(report).onRun = [](TrpReport&) { return false; };
    report.ShowReport();
    EXPECT_EQ(EngineOf(report).runs, 1);
    EXPECT_EQ(shown, 0);
    EngineOf(report).onRun = nullptr;
    report.ShowReport();
    EXPECT_EQ(shown, 1);
}

TEST(ReportPreparingTest, EngineStopsTheReportAndReadsItsOptions) {
    ScriptedEngines engines;
    TrpReport report(nullptr);
    TrpCustomEngine& engine = *report.Engine();
    EXPECT_EQ(engine.Report(), &report);
    EXPECT_FALSE(engine.DoublePass());
    report.EngineOptions().DoublePass = true;
    // The engine reads the option from the report at the time of the call, so a change made after
    // its creation still counts.
    EXPECT_TRUE(engine.DoublePass());
    engine.StopReport();
    EXPECT_TRUE(report.Terminated());
    // The script binding reads the engine's published properties.
    engine.SetCurY(12.5);
    // The lookup goes by name through the class's type information, so renaming the property would
    // break scripts even though the C++ code still compiled.
    const TPropInfo* curY = engine.ClassType().FindProperty("CurY");
    ASSERT_NE(curY, nullptr);
    EXPECT_DOUBLE_EQ(curY->GetFloat(engine), 12.5);
}

}  // namespace
