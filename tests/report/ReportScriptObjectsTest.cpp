/*
 * Runs scripts against a live report and checks that what they read, move, focus and set is what
 * the C++ objects hold. The fixture builds the object tree afresh for each test, and scripts
 * address its objects by the names given there. Results come back through Report.Variables or are
 * read from the objects directly. The edit box kind is bound to the script library once, before
 * the first script runs. For the modal page, a helper posts a message beforehand and plays the
 * user from inside the loop that the script starts.
 */
#include "tests/report/ReportScriptRun.h"
#include "report/bands/Band.h"
#include "report/dialogs/DialogControl.h"
#include "report/dialogs/DialogForm.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/text/Utf16Text.h"
#include "report/variables/ReportValue.h"
#include "report/variables/Variables.h"
#include "script/bindings/RTTIModule.h"
#include "script/component/Script.h"
#include "ui/controls/CustomEdit.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/StringList.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// An edit box as a dialog page holds it; the library itself has no kinds.
class TrpScriptEditControl : public TrpDialogControl {
    DECLARE_CLASS_INFO
public:
    explicit TrpScriptEditControl(TComponent* owner) : TrpDialogControl(owner) {
        SetControl(std::make_unique<TEdit>(nullptr));
    }
    // The cast is unchecked and holds because the constructor puts a TEdit in place; another kind
    // of control must still be a TWinControl.
    TWinControl& Box() const { return *static_cast<TWinControl*>(Control()); }
};

const TClassInfo& TrpScriptEditControl::StaticClass() {
    // Built on the first call and shared afterwards, so registration and script binding see the
    // same class object. Text is published over the inherited caption, which is why a script's
    // write to SecondEdit.Text can be checked through Caption().
    static const TClassInfo info =
        TPublished<TrpScriptEditControl>("TrpScriptEditControl", TrpDialogControl::StaticClass())
            .String("Text", &TrpDialogControl::Caption, &TrpDialogControl::SetCaption)
            .Build();
    return info;
}

// A report page with a title band of three memos, and a dialog page with
// two edit boxes; the script runs outside a preparation.
struct ScriptWithObjects : ::testing::Test {
    static constexpr const char* kControlsModule = "TestDialogControls";
    // Scripts know a control kind by a binding of its host, as the report classes are.
    static void SetUpTestSuite() {
        platform::testing::UseHeadlessDisplay();
        RegisterClass(TrpScriptEditControl::StaticClass());
        // The lambda receives the script it has to serve and adds the edit box class to it under
        // TrpDialogControl, the base that scripts here test for and cast to.
        RegisterRTTIModule({kControlsModule, [](TscScript& script) {
                                script.AddClass(TrpScriptEditControl::StaticClass(), "TrpDialogControl");
                                return std::make_unique<TscRTTIModule>(script);
                            }});
    }
    static void TearDownTestSuite() { UnregisterRTTIModule(kControlsModule); }
    // GoogleTest calls this before it destroys the fixture's members, so messages still in the
    // queue are handled while the report exists and do not spill into the next test.
    void TearDown() override { platform::testing::PumpMessages(); }

    // Given as owner to everything SetUp creates with new, so the pointers below are plain views
    // and a test must not delete them.
    TrpReport report{nullptr};
    TrpReportPage* page = nullptr;
    TrpReportTitle* band = nullptr;
    TrpDialogPage* dialog = nullptr;

    void SetUp() override {
        report.EngineOptions().SetSilentMode(true);
        // Tests use the form and the edit boxes after a script has run, so the forms have to
        // outlast it. The option test expects this value and the silent mode above as starting
        // values; change them together.
        report.EngineOptions().DestroyForms = false;
        page = new TrpReportPage(&report);
        page->SetParent(&report);
        // The names serve as identifiers in scripts and as keys for FindObject. Owner and parent
        // are set separately, and it is the parent that decides whose Objects list an item appears
        // in.
        page->SetName("Page1");
        band = new TrpReportTitle(&report);
        band->SetParent(page);
        band->SetName("Title");
        for (const char* name : {"MemoA", "MemoB", "MemoC"}) {
            auto* memo = new TrpMemoView(&report);
            memo->SetParent(band);
            memo->SetName(name);
        }
        dialog = new TrpDialogPage(&report);
        dialog->SetParent(&report);
        dialog->SetName("Ask");
        dialog->SetClientWidth(220);
        dialog->SetClientHeight(90);
        for (const char* name : {"FirstEdit", "SecondEdit"}) {
            auto* edit = new TrpScriptEditControl(&report);
            edit->SetParent(dialog);
            edit->SetName(name);
        }
        Edit("SecondEdit").SetTop(40);
    }

    // The name must be that of an edit box from SetUp, as the result is dereferenced without a
    // check. The same goes for Memo below with the memos.
    TrpScriptEditControl& Edit(const char* name) { return *dynamic_cast<TrpScriptEditControl*>(report.FindObject(name)); }
    TrpMemoView& Memo(const char* name) { return *dynamic_cast<TrpMemoView*>(report.FindObject(name)); }
    std::string MemoText(const char* name) {
        std::u16string text = Memo(name).Memo()->Text();
        // Cuts one closing line break, two UTF-16 units, so that a memo holding "ячейка 0" and a
        // break compares equal to "ячейка 0". Further breaks before it would stay.
        if (text.ends_with(u"\r\n")) text.resize(text.size() - 2);
        return Utf16ToUtf8(text);
    }
    Variant Variable(const char* name) { return ValueToVariant(report.Variables().Variables(name)); }

    // Returns the error text, empty on success. Each call works on the same report, so what one
    // script changes is still there for the next.
    std::string Run(const std::string& text) { return RunReportScript(report, text); }
};

// Acts for the user once a modal loop runs.
class ModalUser {
public:
    explicit ModalUser(std::function<void()> steps) : steps_(std::move(steps)) {
        // Takes out only the private message and leaves the rest to the form's own handling. The
        // lambda captures this, so a ModalUser must stay in place until its message has been
        // handled.
        window_.WindowProc = [this](TMessage& m) {
            if (m.Msg == kAct) return steps_();
            window_.WndProc(m);
        };
        // Posted, not sent: the constructor returns at once, and the steps run when a loop takes
        // the message, here the one inside ShowModal. One post means one run of the steps.
        platform::PostMessage(window_.Handle(), kAct, 0, 0);
    }

private:
    static constexpr platform::UINT kAct = platform::WM_APP + 9;
    TForm window_{nullptr};
    std::function<void()> steps_;
};

TEST_F(ScriptWithObjects, AScriptWalksObjectsAndAllObjectsAndChangesWhatItFinds) {
    const std::string error = Run(
        "var i: Integer;\r\n"
        "    o: TObject;\r\n"
        "begin\r\n"
        "  Report.Variables['pageChildren'] := Page1.Objects.Count;\r\n"
        "  Report.Variables['all'] := Page1.AllObjects.Count;\r\n"
        "  Report.Variables['titleFirst'] := Page1.Objects[0] = Title;\r\n"
        "  for i := 0 to Title.Objects.Count - 1 do\r\n"
        "    TrpMemoView(Title.Objects[i]).Text := 'ячейка ' + IntToStr(i);\r\n"
        "  for i := 0 to Report.AllObjects.Count - 1 do begin\r\n"
        "    o := Report.AllObjects[i];\r\n"
        "    if o is TrpDialogControl then TrpDialogControl(o).Left := 30;\r\n"
        "  end;\r\n"
        "end.");
    ASSERT_EQ(error, "");
    EXPECT_EQ(Variable("pageChildren"), Variant(1));
    EXPECT_EQ(Variable("all"), Variant(4));  // the band and its three memos
    EXPECT_EQ(Variable("titleFirst"), Variant(true));
    // The script counts from 0, so finding 0 in MemoA and 2 in MemoC also shows that Objects keeps
    // the order of creation.
    EXPECT_EQ(MemoText("MemoA"), "ячейка 0");
    EXPECT_EQ(MemoText("MemoC"), "ячейка 2");
    // The walk covers the objects of both pages, yet only those that pass the type test move to
    // 30; MemoB keeps its 0.
    for (const char* name : {"FirstEdit", "SecondEdit"}) EXPECT_DOUBLE_EQ(Edit(name).Left(), 30) << name;
    EXPECT_DOUBLE_EQ(Memo("MemoB").Left(), 0);
}

TEST_F(ScriptWithObjects, AListReadAgainFollowsTheObjectsAsTheyAreNow) {
    // The order of reads matters: Title.Objects is read again before l.Count, and that read
    // refills the list l refers to. Of three memos two are left once MemoC has moved to the page.
    const std::string error = Run(
        "var l: TList;\r\n"
        "begin\r\n"
        "  l := Title.Objects;\r\n"
        "  Report.Variables['before'] := l.Count;\r\n"
        "  MemoC.Parent := Page1;\r\n"
        "  Report.Variables['after'] := Title.Objects.Count;\r\n"
        "  Report.Variables['held'] := l.Count;\r\n"
        "end.");
    ASSERT_EQ(error, "");
    EXPECT_EQ(Variable("before"), Variant(3));
    // The list is the object's own, filled afresh at each read: the one held sees it too.
    EXPECT_EQ(Variable("after"), Variant(2));
    EXPECT_EQ(Variable("held"), Variant(2));
    EXPECT_EQ(Memo("MemoC").Parent(), page);
}

TEST_F(ScriptWithObjects, AScriptFocusesADialogControlAndSetsThePagesResult) {
    // A control can take the focus only in a visible window, so the form is shown and its messages
    // handled before the script starts.
    dialog->Form()->Show();
    platform::testing::PumpMessages();
    const std::string error = Run(
        "begin\r\n"
        "  SecondEdit.SetFocus;\r\n"
        "  SecondEdit.Text := 'Пуск';\r\n"
        "  Ask.ModalResult := mrOk;\r\n"
        "  Report.Variables['result'] := Ask.ModalResult;\r\n"
        "end.");
    platform::testing::PumpMessages();
    ASSERT_EQ(error, "");
    EXPECT_TRUE(Edit("SecondEdit").Box().Focused());
    EXPECT_FALSE(Edit("FirstEdit").Box().Focused());
    EXPECT_EQ(Edit("SecondEdit").Caption(), "Пуск");
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    EXPECT_EQ(Variable("result"), Variant(static_cast<int>(mrOk)));
    dialog->Form()->Hide();
}

TEST_F(ScriptWithObjects, AScriptShowsADialogPageModallyAndReadsWhatWasTyped) {
    // Made before Run, because the script blocks in ShowModal until the result is set; created
    // later, the steps could not end that wait.
    ModalUser user([&] {
        static_cast<TWinControl&>(Edit("FirstEdit").Box()).SetFocus();
        platform::testing::TypeText("Ракета");
        // Delivers the typed characters before the result closes the page, so that the script
        // finds them in FirstEdit.Text.
        platform::testing::PumpMessages();
        // The page has no buttons: its result closes it.
        dialog->SetModalResult(mrCancel);
    });
    const std::string error = Run(
        "begin\r\n"
        "  Report.Variables['shown'] := Ask.ShowModal;\r\n"
        "  Report.Variables['typed'] := FirstEdit.Text;\r\n"
        "end.");
    ASSERT_EQ(error, "");
    EXPECT_EQ(Variable("shown"), Variant(static_cast<int>(mrCancel)));
    EXPECT_EQ(Variable("typed"), Variant(std::string("Ракета")));
}

}  // namespace

// A script reaches every published option of the report by name, each
// starting at its default, and what it writes is what the report keeps.
TEST_F(ScriptWithObjects, AScriptReadsAndWritesEveryPublishedOption) {
    struct Row {
        const char* path;
        Variant initial;
    };
    const Row rows[] = {
        {"EngineOptions.ConvertNulls", Variant(true)},      {"EngineOptions.DoublePass", Variant(false)},
        {"EngineOptions.MaxMemSize", Variant(10)},          {"EngineOptions.PrintIfEmpty", Variant(true)},
        // The fixture's report is silent and keeps its dialog forms.
        {"EngineOptions.SilentMode", Variant(true)},        {"EngineOptions.NewSilentMode", Variant(1)},
        {"EngineOptions.TempDir", Variant("")},             {"EngineOptions.UseFileCache", Variant(false)},
        {"EngineOptions.IgnoreDevByZero", Variant(false)},  {"EngineOptions.DestroyForms", Variant(false)},
        {"PreviewOptions.AllowEdit", Variant(true)},        {"PreviewOptions.Buttons", Variant(4095)},
        {"PreviewOptions.DoubleBuffered", Variant(true)},   {"PreviewOptions.Maximized", Variant(true)},
        {"PreviewOptions.MDIChild", Variant(false)},        {"PreviewOptions.Modal", Variant(true)},
        {"PreviewOptions.OutlineExpand", Variant(true)},    {"PreviewOptions.OutlineVisible", Variant(false)},
        {"PreviewOptions.OutlineWidth", Variant(120)},      {"PreviewOptions.PagesInCache", Variant(50)},
        {"PreviewOptions.ThumbnailVisible", Variant(false)}, {"PreviewOptions.ShowCaptions", Variant(false)},
        {"PreviewOptions.Zoom", Variant(1.0)},              {"PreviewOptions.ZoomMode", Variant(0)},
        {"PreviewOptions.PictureCacheInFile", Variant(false)}, {"PrintOptions.Copies", Variant(1)},
        {"PrintOptions.Collate", Variant(true)},            {"PrintOptions.PageNumbers", Variant("")},
        {"PrintOptions.Printer", Variant("Default")},       {"PrintOptions.PrintMode", Variant(0)},
        {"PrintOptions.PrintOnSheet", Variant(0)},          {"PrintOptions.PrintPages", Variant(0)},
        {"PrintOptions.Reverse", Variant(false)},           {"PrintOptions.ShowDialog", Variant(true)},
        {"ReportOptions.Author", Variant("")},              {"ReportOptions.Compressed", Variant(false)},
        {"ReportOptions.ConnectionName", Variant("")},      {"ReportOptions.InitString", Variant("")},
        {"ReportOptions.Name", Variant("")},                {"ReportOptions.Password", Variant("")},
        {"ReportOptions.VersionBuild", Variant("")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const std::string error = Run(std::string("begin\r\n  Report.Variables['v'] := Report.") + row.path + ";\r\nend.");
        // Stops at the first error, since v could still hold the previous row's value and the
        // comparison below would mean nothing.
        ASSERT_EQ(error, "");
        EXPECT_EQ(Variable("v"), row.initial);
    }
    // Each written value differs from its starting one, such as Copies from 1 to 3 and
    // OutlineWidth from 120 to 200, so a lost write is noticed. The checks read the C++ options
    // instead of asking another script. The author text contains an ampersand and angle brackets
    // to show that it is kept unchanged.
    ASSERT_EQ(Run("begin\r\n"
                  "  Report.EngineOptions.DoublePass := True;\r\n"
                  "  Report.PreviewOptions.OutlineWidth := 200;\r\n"
                  "  Report.PrintOptions.Copies := 3;\r\n"
                  "  Report.ReportOptions.Author := 'Q&A <b>';\r\n"
                  "  Report.EngineOptions.DestroyForms := True;\r\n"
                  "end."),
              "");
    EXPECT_TRUE(report.EngineOptions().DoublePass);
    EXPECT_EQ(report.PreviewOptions().OutlineWidth, 200);
    EXPECT_EQ(report.PrintOptions().Copies, 3);
    EXPECT_EQ(report.ReportOptions().Author, "Q&A <b>");
    EXPECT_TRUE(report.EngineOptions().DestroyForms);
}
