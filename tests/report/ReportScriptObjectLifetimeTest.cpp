// Report objects and their members as report scripts hold them: freeing
// what the report holds is refused, and a member or list item kept past its
// object's end is refused at its use. Each script runs in a child process.
#include "tests/report/ScriptedReport.h"
#include "tests/support/ScriptInChildProcess.h"

#include "ui/variant/Variant.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kReportObjectGone = "script error: Объект по ссылке [0-9]+ уже освобождён или неизвестен$";
constexpr const char* kHeldByTheReport =
    "script error: Объект «[A-Za-z]+» принадлежит не скрипту: освободить его может только его владелец$";

const ScriptProbe kReportObjectLifetimeProbes[] = {
    // What the report holds.
    {"ReportObjectFreed", "Memo1.Free;", kHeldByTheReport},
    {"PageFreed", "Page1.Free;", kHeldByTheReport},
    {"MemoFontFreed", "Memo1.Font.Free;", kHeldByTheReport},
    {"MemoFrameFreed", "Memo1.Frame.Free;", kHeldByTheReport},
    {"FrameLineFreed", "Memo1.Frame.LeftLine.Free;", kHeldByTheReport},
    {"MemoLinesFreed", "Memo1.Lines.Free;", kHeldByTheReport},
    {"ReportVariablesFreed", "Report.Variables.Free;", kHeldByTheReport},
    {"ReportStylesFreed", "Report.Styles.Free;", kHeldByTheReport},
    {"ObjectsListFreed", "PageHeader1.Objects.Free;", kHeldByTheReport},
    // Members and list items past their object's end.
    {"FontOfAFreedScriptMemo", "m := TrpMemoView.Create(nil); n := m.Font; m.Free; n.Size := 3;", kReportObjectGone},
    {"FrameLineOfAFreedScriptMemo", "m := TrpMemoView.Create(nil); fl := m.Frame.LeftLine; m.Free; fl.Width := 2;",
     kReportObjectGone},
    {"LinesOfAFreedScriptMemo", "m := TrpMemoView.Create(nil); w := m.Lines; m.Free; w.Add('x');", kReportObjectGone},
    {"ObjectsListItemAfterClear", "l := PageHeader1.Objects; PageHeader1.Clear; TrpMemoView(l[0]).Text := 'x';",
     kReportObjectGone},
    {"MemoAfterClear", "m := Memo1; PageHeader1.Clear; m.Text := 'x';", kReportObjectGone},
    {"WideStringsObjectAfterItsFreeing",
     "w := TWideStrings.Create; o := TStringList.Create; w.AddObject('a', o); o.Free; "
     "Report.Variables['Result'] := TStringList(w.Objects[0]).Count;",
     kReportObjectGone},
    // Controls.
    {"ScriptMemoFreed", "m := TrpMemoView.Create(nil); m.Font.Size := 3; m.Free; Report.Variables['Result'] := 'freed';",
     "ran: freed$"},
    {"ScriptMemoAdoptedByTheBand",
     "m := TrpMemoView.Create(nil); m.Parent := PageHeader1; Report.Variables['Result'] := PageHeader1.Objects.Count;",
     "ran: 3$"},
    {"ScriptMemoInABandFreedThenTheReport",
     "m := TrpMemoView.Create(Report); m.Parent := PageHeader1; m.Free; Report.Variables['Result'] := PageHeader1.Objects.Count;",
     "ran: 2$"},
    {"ObjectsListItemsWhileTheyLive", "l := PageHeader1.Objects; Report.Variables['Result'] := TrpMemoView(l[1]).Name;",
     "ran: Memo2$"},
};

class ReportScriptObjectLifetimeTest : public ::testing::TestWithParam<ScriptProbe> {};

TEST_P(ReportScriptObjectLifetimeTest, EndsInAScriptErrorOrRuns) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScriptProbe& probe = GetParam();
    const std::string program =
        "var m: TrpMemoView; n: TFont; fl: TrpFrameLine; w: TWideStrings; l: TList; o: TStringList;\r\n"
        "begin\r\n  " + std::string(probe.body) + "\r\nend.";
    EXPECT_EXIT(RunScriptAndExit([&] {
                    ScriptedReport r;
                    const std::string error = r.Run(program);
                    if (!error.empty()) return "not compiled: " + error;
                    return VarToStr(r.Variable("Result"));
                }),
                ::testing::ExitedWithCode(0), probe.outcome);
}

INSTANTIATE_TEST_SUITE_P(Probes, ReportScriptObjectLifetimeTest, ::testing::ValuesIn(kReportObjectLifetimeProbes), ScriptProbeName);

}  // namespace
