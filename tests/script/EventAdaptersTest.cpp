// Script procedures handling events of every signature: the arguments they
// receive, the var arguments they hand back, and handlers whose parameter
// lists do not fit their event.
#include "HostedScript.h"
#include "script/core/ProcVariable.h"
#include "script/core/ScriptErrors.h"
#include "script/events/EventAdapters.h"
#include "script/members/ClassVariable.h"
#include "ui/core/Events.h"
#include "ui/core/PublishedProperties.h"
#include "ui/controls/Button.h"
#include "ui/forms/Control.h"
#include "ui/forms/Form.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One event of each adapter's signature but the can-resize event, which a
// real control asks (Sized below); none of them published.
class TEventProbe : public TComponent {
    DECLARE_CLASS_INFO
public:
    using TComponent::TComponent;
    TNotifyEvent OnNotify;
    TMouseEvent OnMouse;
    TMouseMoveEvent OnMouseMove;
    TKeyEvent OnKey;
    TKeyPressEvent OnKeyPress;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
};

// The info is built on the first call and shared after that. Nothing is added between the
// constructor and Build, so the only way for a script to reach these events is the AddEvent calls
// in ProbeScript.
const TClassInfo& TEventProbe::StaticClass() {
    static const TClassInfo info = TPublished<TEventProbe>("TEventProbe", TComponent::StaticClass()).Build();
    return info;
}

// A fresh script with two host objects in it. Both have a null owner and live inside this struct,
// while the script is given just their addresses, so every test gets empty event fields and shares
// no hooked handler with another.
struct ProbeScript : HostedScript {
    TEventProbe probe{nullptr};
    TButton sized{nullptr};

    ProbeScript() {
        probe.SetName("Probe");
        sized.SetName("Sized");
        // Set while no handler is hooked, so nothing can alter it. 200 by 50 is the size that a
        // refused resize falls back to.
        sized.SetBounds(0, 0, 200, 50);
        // Each AddEvent below ties a script name to two things: the adapter class that knows the
        // signature, and the field that receives the hooked handler. A mismatch between the two
        // would hand a handler the wrong kind of arguments.
        TscClassVariable* probes = script.AddClass(TEventProbe::StaticClass(), "TComponent");
        probes->AddEvent("OnNotify", EventClassOf<TscNotifyEvent>(), EventField(&TEventProbe::OnNotify));
        probes->AddEvent("OnMouse", EventClassOf<TscMouseEvent>(), EventField(&TEventProbe::OnMouse));
        probes->AddEvent("OnMouseMove", EventClassOf<TscMouseMoveEvent>(), EventField(&TEventProbe::OnMouseMove));
        probes->AddEvent("OnKey", EventClassOf<TscKeyEvent>(), EventField(&TEventProbe::OnKey));
        probes->AddEvent("OnKeyPress", EventClassOf<TscKeyPressEvent>(), EventField(&TEventProbe::OnKeyPress));
        probes->AddEvent("OnClose", EventClassOf<TscCloseEvent>(), EventField(&TEventProbe::OnClose));
        probes->AddEvent("OnCloseQuery", EventClassOf<TscCloseQueryEvent>(), EventField(&TEventProbe::OnCloseQuery));
        script.AddObject("Probe", &probe);
        script.AddObject("Sized", &sized);
    }

    // The assertion leaves this function but not the test that called it, so after a failed
    // compile the caller still goes on. Tests that then fire an event depend on the hook having
    // been made.
    void Run(const std::string& source) {
        ASSERT_TRUE(Compile(source)) << script.ErrorMessage() << " at " << script.ErrorPosition();
        script.Execute();
    }
};

}  // namespace

TEST(EventAdaptersTest, HandlersReceiveTheArgumentsAndReturnVarArguments) {
    ProbeScript hosted;
    hosted.Run(
        "procedure Mouse(Sender: TObject; Button, Shift, X, Y: Integer);\n"
        "begin Print(TComponent(Sender).Name + ' ' + IntToStr(Button) + ' ' + IntToStr(Shift) + ' ' + IntToStr(X) + ' ' + IntToStr(Y)) end;\n"
        "procedure Move(Sender: TObject; Shift, X, Y: Integer);\n"
        "begin Print(IntToStr(Shift) + ' ' + IntToStr(X) + ' ' + IntToStr(Y)) end;\n"
        "procedure KeyDown(Sender: TObject; var Key: Integer; Shift: Integer);\n"
        "begin Print(IntToStr(Key) + ' ' + IntToStr(Shift)); Key := 0 end;\n"
        "procedure KeyPress(Sender: TObject; var Key: String);\n"
        "begin Print(Key); Key := 'Я' end;\n"
        "procedure Close(Sender: TObject; var Action: Integer);\n"
        "begin Print(Action); Action := 2 end;\n"
        "procedure CloseQuery(Sender: TObject; var CanClose: Boolean);\n"
        "begin Print(CanClose); CanClose := False end;\n"
        "procedure CanResize(Sender: TObject; var NewWidth, NewHeight: Integer; var Resize: Boolean);\n"
        "begin NewWidth := NewWidth div 2; NewHeight := NewHeight + 1; Resize := False end;\n"
        "begin\n"
        "  Probe.OnMouse := 'Mouse'; Probe.OnMouseMove := 'Move'; Probe.OnKey := 'KeyDown';\n"
        "  Probe.OnKeyPress := 'KeyPress'; Probe.OnClose := 'Close'; Probe.OnCloseQuery := 'CloseQuery';\n"
        "  Sized.OnCanResize := 'CanResize';\n"
        "end.");
    TEventProbe& probe = hosted.probe;
    // The calls below go straight through these fields, so the test stops here if assigning a
    // procedure's name left one of them empty.
    ASSERT_TRUE(probe.OnMouse && probe.OnMouseMove && probe.OnKey && probe.OnKeyPress && probe.OnClose &&
                probe.OnCloseQuery && hosted.sized.OnCanResize);
    const TShiftState shiftCtrl{TShiftStateItem::ssShift, TShiftStateItem::ssCtrl};  // bits 1 + 4
    // The right button reaches the script as 1 and the shift set as its bits, 1 + 4 = 5, which
    // gives the line "Probe 1 5 7 9". In the next call ssLeft alone prints as 8.
    probe.OnMouse(&probe, TMouseButton::mbRight, shiftCtrl, 7, 9);
    probe.OnMouseMove(&probe, TShiftState{TShiftStateItem::ssLeft}, -3, 4);
    // The host holds the key in a WORD while the script declares an Integer, so the value is
    // converted on the way in and again on the way back: 65 goes in, 0 returns.
    platform::WORD key = 65;
    probe.OnKey(&probe, key, TShiftState{TShiftStateItem::ssAlt});
    // One character crosses as a String. A letter outside ASCII on both ways shows that a whole
    // code point is carried, not a single byte.
    char32_t typed = U'ж';
    probe.OnKeyPress(&probe, typed);
    // Enumerations travel as their ordinals: caHide prints as 1, and the 2 that the handler writes
    // comes back as caFree.
    TCloseAction action = TCloseAction::caHide;
    probe.OnClose(&probe, action);
    bool canClose = true;
    probe.OnCloseQuery(&probe, canClose);
    // The control asks before it takes a new size; the handler's answer is what it gets.
    int width = 200, height = 50;
    // Fired by hand, so just the three locals change: 200 div 2 = 100, 50 + 1 = 51, and True
    // becomes False. The control keeps its size until SetBounds below asks the same handler.
    bool resize = true;
    hosted.sized.OnCanResize(&hosted.sized, width, height, resize);

    EXPECT_EQ(hosted.output, "Probe 1 5 7 9\n8 -3 4\n65 2\nж\n1\nTrue\n");
    EXPECT_EQ(key, 0);
    EXPECT_EQ(typed, U'Я');
    EXPECT_EQ(action, TCloseAction::caFree);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 51);
    EXPECT_FALSE(resize);
    // The handler again halves the width and adds to the height, but its False discards both
    // numbers, so neither 300 by 90 nor 150 by 91 is taken.
    hosted.sized.SetBounds(0, 0, 300, 90);
    EXPECT_EQ(hosted.sized.Width(), 200);  // refused: the old size stays
    EXPECT_EQ(hosted.sized.Height(), 50);
}

TEST(EventAdaptersTest, CanResizeHandlerHalvingTheWidthSizesTheControl) {
    ProbeScript hosted;
    hosted.Run(
        "procedure CanResize(Sender: TObject; var NewWidth, NewHeight: Integer; var Resize: Boolean);\n"
        "begin Print(TComponent(Sender).Name + ' ' + IntToStr(NewWidth) + 'x' + IntToStr(NewHeight));\n"
        "  NewWidth := NewWidth div 2 end;\n"
        "begin Sized.OnCanResize := 'CanResize'; Sized.SetBounds(5, 6, 300, 80) end.");
    EXPECT_EQ(hosted.output, "Sized 300x80\n");
    // Resize was left as it came, which accepts the handler's numbers. The width becomes 300 div 2
    // = 150, so the right edge is 5 + 150 = 155 and the bottom 6 + 80 = 86. The position is not
    // among the arguments and stays as asked.
    EXPECT_EQ(hosted.sized.BoundsRect(), Rect(5, 6, 155, 86));
}

// A handler may declare fewer parameters than its event passes. The var arguments it leaves out
// must come back with the values the host sent, not as zero or False.
TEST(EventAdaptersTest, VarArgumentsNotDeclaredKeepTheHostsValues) {
    ProbeScript hosted;
    hosted.Run(
        "procedure OnlySender(Sender: TObject); begin Print('called') end;\n"
        "begin Probe.OnKey := 'OnlySender'; Sized.OnCanResize := 'OnlySender'; Probe.OnCloseQuery := 'OnlySender' end.");
    platform::WORD key = 13;
    hosted.probe.OnKey(&hosted.probe, key, TShiftState{});
    // Going through the control fires its event as well, which accounts for the second of the
    // three "called" lines.
    hosted.sized.SetBounds(0, 0, 30, 40);
    bool canClose = true;
    hosted.probe.OnCloseQuery(&hosted.probe, canClose);
    EXPECT_EQ(hosted.output, "called\ncalled\ncalled\n");
    EXPECT_EQ(key, 13);
    EXPECT_EQ(hosted.sized.Width(), 30);
    EXPECT_EQ(hosted.sized.Height(), 40);
    EXPECT_TRUE(canClose);
}

TEST(EventAdaptersTest, CloseActionOutsideTheEnumerationIsIgnored) {
    ProbeScript hosted;
    hosted.Run("procedure Close(Sender: TObject; var Action: Integer); begin Action := 99 end;\n"
               "begin Probe.OnClose := 'Close' end.");
    TCloseAction action = TCloseAction::caHide;
    hosted.probe.OnClose(&hosted.probe, action);
    // 99 names no member of the enumeration, so the adapter keeps the action the host passed in
    // instead of converting the number.
    EXPECT_EQ(action, TCloseAction::caHide);
}

TEST(EventAdaptersTest, HandlerDeclaringMoreParametersThanItsEventPassesIsRefused) {
    struct Case {
        const char* event;  // object and event
        const char* declaration;
    };
    // Each declaration has exactly one parameter too many: 2 for the 1 passed, 5 for 4, 3 for 2,
    // and 5 for 4.
    const Case cases[] = {
        {"Probe.OnNotify", "Sender: TObject; Extra: Integer"},
        {"Probe.OnMouseMove", "Sender: TObject; Shift, X, Y, Extra: Integer"},
        {"Probe.OnKeyPress", "Sender: TObject; var Key: String; Extra: Integer"},
        {"Sized.OnCanResize", "Sender: TObject; var W, H: Integer; var R: Boolean; Extra: Integer"},
    };
    for (const Case& test : cases) {
        // Made anew for each case, so a field filled by an earlier one cannot affect the check
        // that all are empty.
        ProbeScript hosted;
        // The assignment sits in a procedure of its own because the misfit is no compile error.
        // The source compiles, and the refusal comes when Hook is called below, where it can be
        // caught.
        const std::string source = std::string("procedure Handler(") + test.declaration + "); begin Print('ran') end;\n" +
                                   "procedure Hook; begin " + test.event + " := 'Handler' end;\n" + "begin end.";
        ASSERT_TRUE(hosted.Compile(source)) << hosted.script.ErrorMessage();
        try {
            hosted.script.CallFunction("Hook", Variant::Null());
            ADD_FAILURE() << test.event << ": a handler with a surplus parameter was hooked";
        } catch (const EScriptError& error) {
            // The message has to name the procedure, so that a script's author can tell which
            // handler does not fit.
            EXPECT_NE(std::string(error.what()).find("Handler"), std::string::npos) << error.what();
        }
        EXPECT_FALSE(hosted.probe.OnNotify || hosted.probe.OnMouseMove || hosted.probe.OnKeyPress || hosted.sized.OnCanResize)
            << test.event;
        EXPECT_EQ(hosted.output, "") << test.event;
    }
}

// Here the adapter is made without an assignment in a script. Making it succeeds, and the surplus
// parameter is refused when the event fires, before any of the handler's body runs.
TEST(EventAdaptersTest, AdapterMadeDirectlyRefusesAHandlerWithSurplusParameters) {
    ProbeScript hosted;
    hosted.Run("procedure Handler(Sender: TObject; Extra: Integer); begin Print(Extra) end;\nbegin end.");
    auto& handler = *static_cast<TscProcVariable*>(hosted.script.Find("Handler"));
    std::unique_ptr<TscCustomEvent> adapter = EventClassOf<TscNotifyEvent>()(hosted.probe, handler);
    // Kept in a local because Target points into it. The adapter too stays in scope until the
    // event has fired.
    const TMethod method = adapter->GetMethod();
    const auto* notify = method.Target<TNotifyEvent>();
    ASSERT_NE(notify, nullptr);
    EXPECT_THROW((*notify)(&hosted.probe), EScriptError);
    EXPECT_EQ(hosted.output, "");
}
