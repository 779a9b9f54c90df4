// Objects handed to scripts outliving their owner, freed by a script while
// their owner holds them, kept in lists past their freeing, and trees made
// into rings: each program runs in a child process and must end in a script
// error, never in freed memory; the controls beside them still run.
#include "HostedScript.h"
#include "tests/support/ScriptInChildProcess.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The patterns in this group are regular expressions matched against the child's error output. The
// reference number varies from run to run, so any digits are accepted, and the closing dollar sign
// allows no further text after the message.
constexpr const char* kGone = "script error: Объект по ссылке [0-9]+ уже освобождён или неизвестен$";
// Names the class because every probe that expects it has the handler free a form: either the form
// whose event is running or that form's owner.
constexpr const char* kBusy = "script error: Объект «TForm» занят событием: освободить его сейчас нельзя$";
// Shared by rings of one, two and three controls, so the check must follow the whole chain of
// parents and not only compare a control with its new parent.
constexpr const char* kControlRing = "script error: «Parent»: элемент нельзя вложить в него самого или в его вложенный элемент$";
// The class name is left open, so one pattern serves fonts, canvases, pens, document items and the
// application object.
constexpr const char* kNotFreeable = "script error: Объект «[A-Za-z]+» принадлежит не скрипту: освободить его может только его владелец$";

// Each row holds a name, the statements to run and the pattern for the outcome. "script error:"
// rows must be stopped, "ran:" rows must finish and print exactly the given lines, so that a check
// which is too strict fails as well. In OwnerFreedInAnEventOfItsForm, f owns g and g's OnHide
// frees f, so freeing the owner would destroy the form whose event is running. Names become test
// names and must be unique. Bodies may use only the variables declared in the test's program, and
// a new one has to be added there.
const ScriptProbe kObjectLifetimeProbes[] = {
    // Members that die with their owner.
    {"FormFontAfterTheForm", "f := TForm.Create(nil); n := f.Font; f.Free; n.Size := 5;", kGone},
    {"FormCanvasAfterTheForm", "f := TForm.Create(nil); c := f.Canvas; f.Free; Print(c.TextWidth('a'));", kGone},
    {"BitmapCanvasAfterTheBitmap", "b := TBitmap.Create; c := b.Canvas; b.Free; c.MoveTo(1, 1);", kGone},
    {"CanvasFontAfterTheBitmap", "b := TBitmap.Create; n := b.Canvas.Font; b.Free; n.Size := 3;", kGone},
    {"CanvasPenAfterTheBitmap", "b := TBitmap.Create; p := b.Canvas.Pen; b.Free; p.Color := clRed;", kGone},
    {"CanvasBrushAfterTheBitmap", "b := TBitmap.Create; r := b.Canvas.Brush; b.Free; r.Color := clRed;", kGone},
    {"ButtonAfterItsOwner", "f := TForm.Create(nil); k := TButton.Create(f); f.Free; k.Caption := 'x';", kGone},
    {"ChildItemAfterTheDocument", "d := TscXMLDocument.Create; x := d.Root.Add; d.Free; x.Name := 'a';", kGone},
    // Objects their owner holds.
    {"FormFontFreed", "f := TForm.Create(nil); f.Font.Free; f.Free;", kNotFreeable},
    {"BitmapCanvasFreed", "b := TBitmap.Create; b.Canvas.Free; b.Free;", kNotFreeable},
    {"CanvasPenFreed", "b := TBitmap.Create; b.Canvas.Pen.Free; b.Free;", kNotFreeable},
    {"DocumentRootFreed", "d := TscXMLDocument.Create; d.Root.Free; d.Free;", kNotFreeable},
    {"ChildItemFreed", "d := TscXMLDocument.Create; d.Root.Add.Free; d.Free;", kNotFreeable},
    {"ApplicationFreed", "Application.Free;", kNotFreeable},
    {"DocumentRootMovedAway",
     "d := TscXMLDocument.Create; x := TscXMLItem.Create; x.AddItem(d.Root); x.Free; d.Free;",
     "script error: Объект «TscXMLItem» принадлежит не скрипту: перенести его может только его владелец$"},
    {"DocumentRootInsertedAway",
     "d := TscXMLDocument.Create; x := TscXMLItem.Create; x.InsertItem(0, d.Root); x.Free; d.Free;",
     "script error: Объект «TscXMLItem» принадлежит не скрипту: перенести"},
    // Objects whose event is running, or that hold such an object.
    {"FormFreedInItsOwnEvent", "f := TForm.Create(nil); f.OnHide := 'FreeTheForm'; f.Show; f.Hide;", kBusy},
    {"OwnerFreedInAnEventOfItsForm",
     "f := TForm.Create(nil); g := TForm.Create(f); g.OnHide := 'FreeTheForm'; g.Show; g.Hide;", kBusy},
    // References a list kept past the object's freeing.
    {"StringListObjectAfterItsFreeing",
     "l := TStringList.Create; o := TStringList.Create; l.AddObject('a', o); o.Free; Print(TStringList(l.Objects[0]).Count);", kGone},
    {"StringListObjectFreedTwice",
     "l := TStringList.Create; o := TStringList.Create; l.AddObject('a', o); o.Free; l.Objects[0].Free;", kGone},
    {"ListItemAfterItsFreeing",
     "t := TList.Create; o := TStringList.Create; t.Add(o); o.Free; TStringList(t[0]).Add('x');", kGone},
    {"FreedTwice", "o := TStringList.Create; o.Free; o.Free;", kGone},
    // Trees made into rings.
    {"ItemIntoItself", "x := TscXMLItem.Create; x.AddItem(x);", "script error: Элемент нельзя вложить в него самого"},
    {"ItemIntoItsGrandchild",
     "x := TscXMLItem.Create; y := x.Add; y.Add.AddItem(x);",
     "script error: Элемент нельзя вложить в него самого или в его вложенный элемент$"},
    {"ItemInsertedIntoItsChild", "x := TscXMLItem.Create; x.Add.InsertItem(0, x);", "script error: Элемент нельзя вложить"},
    {"ControlUnderItself", "a := TGroupBox.Create(nil); a.Parent := a;", kControlRing},
    {"ControlUnderItsChild", "a := TGroupBox.Create(nil); e := TGroupBox.Create(nil); e.Parent := a; a.Parent := e; a.Free;",
     kControlRing},
    {"ControlUnderItsGrandchild",
     "f := TForm.Create(nil); a := TGroupBox.Create(f); a.Parent := f; e := TGroupBox.Create(f); e.Parent := a; f.Parent := e; f.Free;",
     kControlRing},
    // Controls: the same objects used while they live, and freed by the script that made them.
    {"FontWhileTheFormLives", "f := TForm.Create(nil); n := f.Font; n.Size := 5; Print(n.Size); f.Free;", "ran: 5\n$"},
    {"CanvasToolsWhileTheBitmapLives",
     "b := TBitmap.Create; b.Width := 4; n := b.Canvas.Font; n.Size := 3; b.Canvas.Pen.Color := clRed; Print(n.Size); b.Free;",
     "ran: 3\n$"},
    {"ScriptMadeItemsMovedAndFreed",
     "x := TscXMLItem.Create; y := TscXMLItem.Create; x.AddItem(y); d := TscXMLDocument.Create; d.Root.AddItem(x);"
     " y.Name := 'moved'; Print(d.Root[0][0].Name); x.AddItem(d.Root[0][0]); Print(x.Count); d.Free;",
     "ran: moved\n1\n$"},
    {"ItemMovedUnderAnotherBranch",
     "x := TscXMLItem.Create; y := x.Add; z := x.Add; z.AddItem(y); Print(x.Count); Print(y.Root = x); x.Free;",
     "ran: 1\nTrue\n$"},
    {"StringListObjectWhileItLives",
     "l := TStringList.Create; o := TStringList.Create; o.Add('q'); l.AddObject('a', o); Print(TStringList(l.Objects[0]).Count);"
     " o.Free; l.Free;",
     "ran: 1\n$"},
    {"OwnedButtonFreedThenItsOwner",
     "f := TForm.Create(nil); k := TButton.Create(f); k.Parent := f; k.Free; f.Free; Print('freed');", "ran: freed\n$"},
    {"ScriptItemFreedThenItsDocument",
     "d := TscXMLDocument.Create; x := TscXMLItem.Create; d.Root.AddItem(x); x.Free; Print(d.Root.Count); d.Free;",
     "ran: 0\n$"},
    {"FormFreedAfterItsEvent",
     "f := TForm.Create(nil); f.OnHide := 'FreeTheForm'; f.Show; f.OnHide := nil; f.Hide; f.Free; Print('freed');",
     "ran: freed\n$"},
    {"ControlMovedUnderAnotherBranch",
     "a := TGroupBox.Create(nil); e := TGroupBox.Create(nil); k := TButton.Create(nil); k.Parent := a; e.Parent := a;"
     " k.Parent := e; Print(TGroupBox(k.Parent) = e); a.Free; Print('freed');",
     "ran: True\nfreed\n$"},
    {"UnownedComponentFreed", "m := TComponent.Create(nil); m.Free; Print('freed');", "ran: freed\n$"},
};

// Has no state of its own: everything that differs between the tests is in the probe.
class ObjectLifetimeTest : public ::testing::TestWithParam<ScriptProbe> {};

// Reaching freed memory could crash the process or damage it for later tests, so every probe gets
// a child of its own. Script errors and normal ends both exit with code 0 and are told apart only
// by the text, which makes the pattern as important as the code.
TEST_P(ObjectLifetimeTest, EndsInAScriptErrorOrRuns) {
    // In this style the child starts the test program anew and runs this test from its beginning,
    // instead of going on in a fork that has lost the parent's other threads. The lines before
    // EXPECT_EXIT therefore run in the child too and must have no lasting effects.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ScriptProbe& probe = GetParam();
    // Declares every variable any probe uses, so the rows can stay short. FreeTheForm works on the
    // global f, not on its Sender, which is what lets an event of g free g's owner. The probe's
    // statements become the main block, so the handler is already declared when they name it.
    const std::string program =
        "var f: TForm; k: TButton; n: TFont; p: TPen; r: TBrush; c: TCanvas; b: TBitmap;\n"
        "  d: TscXMLDocument; x, y, z: TscXMLItem; l, o: TStringList; t: TList; m: TComponent; g: TForm;\n"
        "  a, e: TGroupBox;\n"
        "procedure FreeTheForm(Sender: TObject); begin f.Free; end;\n"
        "begin\n  " + std::string(probe.body) + "\nend.";
    // An exit code other than 0 or an end by a signal fails the probe even if the text matches.
    EXPECT_EXIT(RunScriptAndExit([&] {
                    // Must come before the program, since many probes create forms and the child
                    // may run where no screen exists.
                    platform::testing::UseHeadlessDisplay();
                    // A program that does not compile returns a text starting with "not
                    // compiled:", which none of the patterns accepts, so a misspelled probe fails
                    // instead of passing unnoticed.
                    return RunHostedProgram(program);
                }),
                ::testing::ExitedWithCode(0), probe.outcome);
}

// Makes one separately named test of each row, so a single probe can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(Probes, ObjectLifetimeTest, ::testing::ValuesIn(kObjectLifetimeProbes), ScriptProbeName);

}  // namespace
