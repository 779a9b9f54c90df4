// Report objects and their members as report scripts hold them: freeing
// what the report holds is refused, and a member or list item kept past its
// object's end is refused at its use. Each script runs in a child process.
#include "tests/report/EngineFixture.h"
#include "tests/report/ScriptedReport.h"
#include "tests/support/ScriptInChildProcess.h"

#include "ui/variant/Variant.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Searched for in what the child writes to its error stream. The digits stand for a reference
// number that may differ between runs, and the end anchor rejects output that goes on after the
// message. Brackets and groups need an extended regular expression engine; GoogleTest's own simple
// one lacks them.
constexpr const char* kReportObjectGone = "script error: Объект по ссылке [0-9]+ уже освобождён или неизвестен$";
// One message covers both kinds of ring: Memo1 put under itself, and PageHeader1 put under a memo
// it contains.
constexpr const char* kReportRing =
    "script error: «Parent»: объект нельзя вложить в него самого или в его вложенный объект$";
// The class name is left open, so one pattern serves a memo, a page, a font or a list. It accepts
// Latin letters only; a class with a digit in its name would need a wider one.
constexpr const char* kHeldByTheReport =
    "script error: Объект «[A-Za-z]+» принадлежит не скрипту: освободить его может только его владелец$";

// In the rows for kept references the last statement is the one to be refused; those before it
// make the reference stale. The counts in the controls start from a PageHeader1 with two memos:
// moving Memo1 out leaves 1, adopting a script-made memo gives 3, and freeing an adopted one
// brings it back to 2.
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
    {"StylesAfterTheirScriptReport", "r := TrpReport.Create(nil); s := TrpStyles.Create(r); r.Free; s.Apply;",
     kReportObjectGone},
    // Trees made into rings.
    {"MemoUnderItself", "Memo1.Parent := Memo1;", kReportRing},
    {"BandUnderItsOwnMemo", "PageHeader1.Parent := Memo1;", kReportRing},
    {"PageUnderItsBand", "Page1.Parent := PageHeader1;", kReportRing},
    // Controls.
    {"MemoMovedToAnotherBand", "Memo1.Parent := Page1; Report.Variables['Result'] := PageHeader1.Objects.Count;", "ran: 1$"},
    {"StylesOfALiveScriptReport",
     "r := TrpReport.Create(nil); s := TrpStyles.Create(r); s.Apply; r.Free; s.Free; Report.Variables['Result'] := 'applied';",
     "ran: applied$"},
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
    // The threadsafe style starts the test binary again for the child instead of going on in a
    // bare fork. The child therefore runs the lines above EXPECT_EXIT a second time, and they must
    // build the same program there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScriptProbe& probe = GetParam();
    // One set of variables serves all probes, each with a fixed type: n takes a font, fl a frame
    // line, o a string list. A probe that holds another kind of object needs its variable added
    // here.
    const std::string program =
        "var m: TrpMemoView; n: TFont; fl: TrpFrameLine; w: TWideStrings; l: TList; o: TStringList;\r\n"
        "  r: TrpReport; s: TrpStyles;\r\n"
        "begin\r\n  " + std::string(probe.body) + "\r\nend.";
    // Exit code 0 is required of the error probes too, so a child that dies from a signal fails
    // the test even if the expected message was already written.
    EXPECT_EXIT(RunScriptAndExit([&] {
                    // The report lives inside the lambda, so it is also torn down in the child. If
                    // it released an object the script had already freed, the damage would stay
                    // out of the test process.
                    ScriptedReport r;
                    const std::string error = r.Run(program);
                    // The prefix keeps a misspelt probe from passing, as it fits neither the error
                    // patterns nor the values the controls expect.
                    if (!error.empty()) return "not compiled: " + error;
                    // If a statement that should be refused goes through, the script ends normally
                    // and arrives here, and the returned text cannot match the error pattern.
                    return VarToStr(r.Variable("Result"));
                }),
                ::testing::ExitedWithCode(0), probe.outcome);
}

INSTANTIATE_TEST_SUITE_P(Probes, ReportScriptObjectLifetimeTest, ::testing::ValuesIn(kReportObjectLifetimeProbes), ScriptProbeName);

}  // namespace

namespace {

// Freeing objects of the report's tree from its print events: the engine
// goes on with them after the event, so only what lies outside it is freed.
struct ReportEventFreeProbe {
    const char* name;
    const char* freeing;  // the band's print event procedure body
    // Looked for anywhere in the child's output, so a pattern without an end anchor allows text on
    // both sides of the message.
    const char* outcome;
    // After the main block's own memo m in the band: more of the main block.
    const char* setup = "";
};

// A data set the script made, bound to the band that prints its records.
constexpr const char* kScriptDataSet =
    "ds := TrpUserDataSet.Create(nil); ds.RangeEnd := reCount; ds.RangeEndCount := 2; Row.DataSet := ds;";

// A forbidden call is made by one of four routes: the band's print event, an event of memo m, a
// function named in brackets in m's text, or the main block. From the main block the message says
// the report is busy being built, from the others that the object is busy with an event.
// BandFreedInItsOwnEvent accepts either of two refusals. The rows that end in "printed" show what
// stays allowed.
const ReportEventFreeProbe kReportEventFreeProbes[] = {
    {"ScriptMemoOfTheBandFreedInItsEvent", "m.Free;", "Объект «TrpMemoView» занят событием"},
    {"BandFreedInItsOwnEvent", "Row.Free;", "Объект «TrpMasterData» (занят событием|принадлежит не скрипту)"},
    {"ScriptMemoOutsideTheReportFreedInAnEvent", "o := TrpMemoView.Create(nil); o.Free;", "ran: printed$"},
    {"ScriptDataSetOfTheBandFreedInItsEvent", "ds.Free;",
     "Объект «TrpUserDataSet» занят событием: освободить его сейчас нельзя", kScriptDataSet},
    {"ScriptDataSetOfTheBandFreedFromAMemoExpression", "",
     "Объект «TrpUserDataSet» занят событием: освободить его сейчас нельзя",
     "m.Text := '[FreeDataSet]'; ds := TrpUserDataSet.Create(nil); ds.RangeEnd := reCount; ds.RangeEndCount := 2;"
     " Row.DataSet := ds;"},
    {"ScriptMemoFreedFromItsOwnExpression", "", "Объект «TrpMemoView» занят событием: освободить его сейчас нельзя",
     "m.Text := '[FreeMemo]';"},
    {"FlowTargetFreedInAnEvent", "o.Free;", "Объект «TrpMemoView» занят событием: освободить его сейчас нельзя",
     "o := TrpMemoView.Create(nil); m.FlowTo := o;"},
    {"BandClearedInAnEventOfItsMemo", "",
     "Объект «TrpMasterData» занят событием: очистить его сейчас нельзя",
     "m.OnBeforePrint := 'ClearRow'; o := TrpMemoView.Create(nil); o.Parent := Row;"},
    {"PageClearedInAnEventOfItsBand", "Page1.Clear;", "Объект «TrpReportPage» занят событием: очистить его сейчас нельзя"},
    {"BandLoadedInAnEventOfItsMemo", "",
     "Объект «TrpMasterData» занят событием: загрузить его сейчас нельзя",
     "m.OnBeforePrint := 'LoadRow'; o := TrpMemoView.Create(nil); o.Parent := Row;"},
    // The whole report from inside its own run: the engine goes on with its
    // pages, bands and script afterwards.
    {"ReportLoadedInAnEvent", "Report.LoadFromFile('/nonexistent.rpt');",
     "Объект «TrpReport» занят событием: загрузить его сейчас нельзя"},
    {"ReportShownInAnEvent", "Report.ShowReport;", "Объект «TrpReport» занят событием: построить его сейчас нельзя"},
    {"ReportClearedInAnEvent", "Report.Clear;", "Объект «TrpReport» занят событием: очистить его сейчас нельзя"},
    {"ReportLoadedFromAStreamInAnEvent", "",
     "Объект «TrpReport» занят событием: загрузить его сейчас нельзя", "m.OnBeforePrint := 'LoadReport';"},
    {"ReportLoadedFromAnExpression", "", "Объект «TrpReport» занят событием: загрузить его сейчас нельзя",
     "m.Text := '[LoadReportFile]';"},
    {"ReportLoadedInTheMainBlock", "", "Объект «TrpReport» занят построением: загрузить его сейчас нельзя",
     "Report.LoadFromFile('/nonexistent.rpt');"},
    {"ReportShownInTheMainBlock", "", "Объект «TrpReport» занят построением: построить его сейчас нельзя",
     "Report.ShowReport;"},
    {"ReportClearedInTheMainBlock", "", "Объект «TrpReport» занят построением: очистить его сейчас нельзя",
     "Report.Clear;"},
    // Files read or written by the objects the run goes on with: the engine
    // reads their state afresh after the event.
    {"ReportSavedInAnEvent", "st := TMemoryStream.Create; Report.SaveToStream(st, False); st.Free;", "ran: printed$"},
    {"LinesLoadedAndSavedInAnEvent",
     "st := TMemoryStream.Create; m.Lines.SaveToStream(st); st.Position := 0; m.Lines.LoadFromStream(st); st.Free;",
     "ran: printed$"},
    {"StylesLoadedAndSavedInAnEvent",
     "st := TMemoryStream.Create; Report.Styles.SaveToStream(st); st.Position := 0; Report.Styles.LoadFromStream(st);"
     " st.Free;", "ran: printed$", "Report.Styles.Add.Name := 'a';"},
    {"PictureOfAMissingFileInItsBandsEvent", "pv.LoadFromFile('/nonexistent.png');",
     "ran: .*\"/nonexistent\\.png\"", "pv := TrpPictureView.Create(nil); pv.Parent := Row;"},
    // Controls: outside the report's events the same objects go.
    {"ScriptDataSetFreedBeforeTheRun", "", "ran: printed$", "ds := TrpUserDataSet.Create(nil); Row.DataSet := ds; ds.Free;"},
    {"FlowTargetFreedBeforeTheRun", "", "ran: printed$", "o := TrpMemoView.Create(nil); m.FlowTo := o; o.Free;"},
};

// GoogleTest finds this through the probe's namespace; without it a failure would show the
// struct's raw bytes.
inline void PrintTo(const ReportEventFreeProbe& probe, std::ostream* out) { *out << probe.name; }

class ReportEventFreeTest : public ::testing::TestWithParam<ReportEventFreeProbe> {};

TEST_P(ReportEventFreeTest, EndsInAScriptErrorOrPrints) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ReportEventFreeProbe& probe = GetParam();
    EXPECT_EXIT(RunScriptAndExit([&] {
                    engine_fixture::Fixture f(500);
                    auto* band = f.AddBand<TrpMasterData>("Row", 0, 20);
                    band->SetDataSet(f.Data("Rows", 2));
                    // Ties the band to its procedure by name only, so the script text below must
                    // declare RowBefore under this same name.
                    band->OnBeforePrint = "RowBefore";
                    // Every run declares all the handlers and functions, but beyond RowBefore they
                    // act only where a row names them. The variables m, o, ds and pv are global so
                    // that an event can reach what the main block made. The memo m is created
                    // without an owner and put into Row before the setup, which can therefore use
                    // it at once. LoadRow and LoadReport rewind the stream after saving, since
                    // loading would otherwise start at its end.
                    f.report.ScriptText()->SetText(
                        "var m, o: TrpMemoView; ds: TrpUserDataSet; pv: TrpPictureView;\r\n"
                        "procedure RowBefore(Sender: TObject); var st: TMemoryStream; begin " + std::string(probe.freeing) + " end;\r\n"
                        "procedure ClearRow(Sender: TObject); begin Row.Clear; end;\r\n"
                        "procedure LoadRow(Sender: TObject); var st: TMemoryStream;\r\n"
                        "begin st := TMemoryStream.Create; Row.SaveToStream(st); st.Position := 0; Row.LoadFromStream(st); end;\r\n"
                        "procedure LoadReport(Sender: TObject); var st: TMemoryStream;\r\n"
                        "begin st := TMemoryStream.Create; Report.SaveToStream(st, False); st.Position := 0;"
                        " Report.LoadFromStream(st); end;\r\n"
                        "function LoadReportFile: Integer; begin Report.LoadFromFile('/nonexistent.rpt'); Result := 1; end;\r\n"
                        "function FreeDataSet: Integer; begin ds.Free; Result := 1; end;\r\n"
                        "function FreeMemo: Integer; begin m.Free; Result := 1; end;\r\n"
                        "begin\r\n  m := TrpMemoView.Create(nil); m.Parent := Row; " + std::string(probe.setup) +
                        "\r\nend.");
                    // A successful preparation becomes one fixed word; a failed one returns the
                    // report's collected errors, which is how the path of the missing picture file
                    // gets to its pattern.
                    return f.report.PreparePages() ? std::string("printed") : f.report.Errors().Text();
                }),
                ::testing::ExitedWithCode(0), probe.outcome);
}

std::string ReportEventFreeProbeName(const ::testing::TestParamInfo<ReportEventFreeProbe>& info) { return info.param.name; }

// Makes one test per row. GoogleTest needs these names to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Probes, ReportEventFreeTest, ::testing::ValuesIn(kReportEventFreeProbes), ReportEventFreeProbeName);

}  // namespace
