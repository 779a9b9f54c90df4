/*
 * Checks dialog pages of a report: the window behind a page, the controls and components placed on
 * it, and their way through a saved template. Small control classes stand for those a host library
 * would add, each handing its real control to TrpDialogControl. The DialogPage fixture supplies a
 * headless display, registered classes and a fresh report; ModalDriver plays the user while
 * ShowModal holds the test. Later tests follow controls between page, parent control and hidden
 * window, and cover component icons, the data page and the library's shutdown.
 */
#include "report/design/ObjectRegistry.h"
#include "report/dialogs/DialogComponent.h"
#include "report/dialogs/DialogControl.h"
#include "report/dialogs/DialogForm.h"
#include "report/dialogs/ParentForm.h"
#include "report/library/ReportLibrary.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/resources/Resources.h"
#include "ui/controls/Button.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Panels.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Reader.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TypeInfo.h"
#include "ui/core/Writer.h"
#include "ui/forms/Screen.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/ImageList.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowMessages.h"
#include "tests/report/ModalDriver.h"
#include "tests/support/WindowDump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Control kinds as a host library would add them: each makes its control
// in its constructor.
class TrpEditControl : public TrpDialogControl {
    DECLARE_CLASS_INFO
public:
    explicit TrpEditControl(TComponent* owner) : TrpDialogControl(owner) {
        // The edit has no component owner; the unique_ptr hands it to the base class, which then
        // holds it as Control().
        SetControl(std::make_unique<TEdit>(nullptr));
    }
};

class TrpButtonControl : public TrpDialogControl {
    DECLARE_CLASS_INFO
public:
    explicit TrpButtonControl(TComponent* owner) : TrpDialogControl(owner) {
        SetControl(std::make_unique<TButton>(nullptr));
    }
    // The cast needs no check, as the constructor puts a TButton there. ModalResult reads and
    // writes through it, so the value lives in the button alone and cannot differ from what a
    // click uses.
    TButton& Button() const { return *static_cast<TButton*>(Control()); }
    int ModalResult() const { return Button().ModalResult; }
    void SetModalResult(int value) { Button().ModalResult = value; }
};

class TrpPanelControl : public TrpDialogControl {
    DECLARE_CLASS_INFO
public:
    explicit TrpPanelControl(TComponent* owner) : TrpDialogControl(owner) {
        SetControl(std::make_unique<TPanel>(nullptr));
    }
};

class TrpTimerComponent : public TrpDialogComponent {
    DECLARE_CLASS_INFO
public:
    using TrpDialogComponent::TrpDialogComponent;
};

const TClassInfo& TrpEditControl::StaticClass() {
    // The edit's contents are published as "Text" although they go through the caption accessors;
    // the button below publishes the same accessors as "Caption". These names go into templates,
    // so changing one affects what saved reports can be read.
    static const TClassInfo info = TPublished<TrpEditControl>("TrpEditControl", TrpDialogControl::StaticClass())
                                       .String("Text", &TrpDialogControl::Caption, &TrpDialogControl::SetCaption)
                                       .Build();
    return info;
}

const TClassInfo& TrpButtonControl::StaticClass() {
    using B = TrpButtonControl;
    static const TClassInfo info = TPublished<B>("TrpButtonControl", TrpDialogControl::StaticClass())
                                       .String("Caption", &TrpDialogControl::Caption, &TrpDialogControl::SetCaption)
                                       .Integer("ModalResult", &B::ModalResult, &B::SetModalResult, 0)
                                       .Build();
    return info;
}

const TClassInfo& TrpPanelControl::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpPanelControl>("TrpPanelControl", TrpDialogControl::StaticClass()).Build();
    return info;
}

const TClassInfo& TrpTimerComponent::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpTimerComponent>("TrpTimerComponent", TrpDialogComponent::StaticClass()).Build();
    return info;
}

namespace {

// Input is only queued by the testing calls; pumping here means the text has been handled by the
// time the function returns. Press and ClickOn do the same.
void DialogPageType(const char* text) {
    platform::testing::TypeText(text);
    platform::testing::PumpMessages();
}

void Press(platform::UINT key) {
    platform::testing::PressKey(key);
    platform::testing::ReleaseKey(key);
    platform::testing::PumpMessages();
}

void ClickOn(TControl& control) {
    // The click needs screen coordinates. For a button of 75 by 25 the point is (37, 12) within
    // the control, halves dropped, before it is moved to the screen.
    TPoint middle = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
    platform::testing::Click(middle.X, middle.Y);
    platform::testing::PumpMessages();
}

struct DialogPage : ::testing::Test {
    // Runs once, before the first test makes a window, so no real display is touched. Registering
    // the classes lets a loading template create them from their names.
    static void SetUpTestSuite() {
        platform::testing::UseHeadlessDisplay();
        for (const TClassInfo* info : {&TrpEditControl::StaticClass(), &TrpButtonControl::StaticClass(),
                                       &TrpPanelControl::StaticClass(), &TrpTimerComponent::StaticClass()})
            RegisterClass(*info);
    }
    // Handles messages still waiting while the report and its windows exist, since the fixture's
    // members are destroyed only after this. Leftovers would otherwise reach the next test.
    void TearDown() override { platform::testing::PumpMessages(); }

    TrpReport report{nullptr};

    // A page asking for a name, with OK and Cancel.
    TrpDialogPage* MakeAskingPage() {
        // The report is the page's owner and the page is the owner of its controls, so the tests
        // use plain new and delete nothing. The owner also becomes the parent, which puts each
        // control in the page's window.
        auto* page = new TrpDialogPage(&report);
        page->SetName("Ask");
        page->SetCaption("Имя полёта");
        page->SetClientWidth(240);
        page->SetClientHeight(100);
        auto* edit = new TrpEditControl(page);
        edit->SetName("NameEdit");
        edit->SetBounds(10, 10, 200, 21);
        auto* ok = new TrpButtonControl(page);
        ok->SetName("OkButton");
        ok->SetBounds(10, 50, 75, 25);
        ok->SetCaption("Готово");
        ok->SetModalResult(mrOk);
        // Makes Return press this button, so the key ends the dialog with mrOk; Cancel below does
        // the same for Escape and mrCancel.
        ok->Button().SetDefault(true);
        auto* cancel = new TrpButtonControl(page);
        cancel->SetName("CancelButton");
        cancel->SetBounds(100, 50, 75, 25);
        cancel->SetCaption("Отмена");
        cancel->SetModalResult(mrCancel);
        cancel->Button().Cancel = true;
        return page;
    }
    // Looks the control up by the name MakeAskingPage gave it, so that has to run first. Button
    // works the same way.
    TrpEditControl& Edit() { return *dynamic_cast<TrpEditControl*>(report.FindObject("NameEdit")); }
    TrpButtonControl& Button(const char* name) { return *dynamic_cast<TrpButtonControl*>(report.FindObject(name)); }
};

TEST_F(DialogPage, ShownModallyItTakesInputAndGivesItsResult) {
    TrpDialogPage* page = MakeAskingPage();
    page->SetColor(clWindow);
    bool shownWithCaption = false;
    std::uint32_t background = 0;
    // Has to be set up before ShowModal, which does not return until the dialog closes. What the
    // lambda sees goes into locals and is checked afterwards.
    ModalDriver user([&] {
        shownWithCaption = Screen->ActiveForm() == page->Form() && page->Form()->Caption() == "Имя полёта";
        static_cast<TWinControl*>(Edit().Control())->SetFocus();
        DialogPageType("Пуск-2");
        // A spot of bare background: within the client area of 240 by 100, right of the edit,
        // which ends at 210, and below the buttons, which end at 75.
        TPoint corner = page->Form()->ClientToScreen({230, 90});
        platform::RECT window;
        platform::GetWindowRect(page->Form()->Handle(), &window);
        // The pixel is asked for relative to the window's outer corner, borders included, so the
        // window's own position is taken off the screen point.
        background = platform::testing::WindowPixel(page->Form()->Handle(), corner.X - window.left,
                                                    corner.Y - window.top);
        DumpWindowForAPerson(page->Form()->Handle(), "report-dialog-page.png");
        // Must come last: the click gives the modal result and ends ShowModal.
        ClickOn(*Button("OkButton").Control());
    });
    EXPECT_EQ(page->ShowModal(), mrOk);
    EXPECT_TRUE(shownWithCaption);
    EXPECT_EQ(background, 0xFFFFFFu);  // the page's colour, clWindow
    EXPECT_EQ(Edit().Caption(), "Пуск-2");
    EXPECT_EQ(page->ModalResult(), mrOk);
    // The window is hidden when the dialog ends, not destroyed, so its controls can still be read,
    // as the edit was above.
    EXPECT_FALSE(page->Form()->Visible());
}

TEST_F(DialogPage, EscapeCancelsAndTheWindowKeepsItsPlaceInThePage) {
    TrpDialogPage* page = MakeAskingPage();
    ModalDriver user([&] { Press(platform::VK_ESCAPE); });
    EXPECT_EQ(page->ShowModal(), mrCancel);
    // Centred on the screen when shown: the page took the window's bounds.
    EXPECT_EQ(page->Left(), page->Form()->Left());
    EXPECT_EQ(page->Top(), page->Form()->Top());
    EXPECT_EQ(page->Width(), page->Form()->Width());
    // Width now includes the window's frame, while the client width stays what the page asked for.
    EXPECT_DOUBLE_EQ(page->ClientWidth(), 240);
}

TEST_F(DialogPage, UntilShownTheWindowRefusesToClose) {
    TrpDialogPage* page = MakeAskingPage();
    page->Form()->Show();
    platform::testing::PumpMessages();
    page->Form()->Close();
    EXPECT_TRUE(page->Form()->Visible());
    // Close was refused, so the window has to be hidden directly to leave none on the screen.
    page->Form()->Hide();
}

TEST_F(DialogPage, AKeyPressProcedureOfTheScriptChangesTheKeyTyped) {
    report.EngineOptions().DestroyForms = false;  // events run outside a preparation
    report.ScriptText()->SetText(
        "procedure AskKeyPress(Sender: TObject; var Key: String);\r\n"
        "begin\r\n  if Key = 'a' then Key := 'b'\r\nend;\r\n"
        "begin\r\nend.");
    // The errors are printed on failure, as a script that does not compile would leave the event
    // below without its procedure.
    ASSERT_TRUE(report.PrepareScript()) << report.Errors().Text();
    TrpDialogPage* page = MakeAskingPage();
    // The event holds only the procedure's name. Each typed character passes through it as Key:
    // both letters a become b and c is left alone, so "aca" arrives as "bcb".
    page->OnKeyPress = "AskKeyPress";
    ModalDriver user([&] {
        static_cast<TWinControl*>(Edit().Control())->SetFocus();
        DialogPageType("aca");
        Press(platform::VK_RETURN);
    });
    EXPECT_EQ(page->ShowModal(), mrOk);
    EXPECT_EQ(Edit().Caption(), "bcb");
}

// The window parent of a control follows the report object's parent: a dialog page gives its form,
// another dialog control gives its own control, and anything else, no parent included, gives the
// shared hidden form. A control therefore has a window parent at each step here.
TEST_F(DialogPage, ControlsLiveOnTheirPageTheirParentControlOrTheHiddenWindow) {
    auto* page = new TrpDialogPage(&report);
    auto* panel = new TrpPanelControl(page);
    auto* edit = new TrpEditControl(panel);
    EXPECT_EQ(panel->Control()->Parent(), page->Form());
    EXPECT_EQ(edit->Control()->Parent(), panel->Control());
    edit->SetParent(nullptr);
    EXPECT_EQ(edit->Control()->Parent(), &HiddenParentForm());
    TrpEditControl loose(nullptr);
    EXPECT_EQ(loose.Control()->Parent(), &HiddenParentForm());
    edit->SetParent(page);
    EXPECT_EQ(edit->Control()->Parent(), page->Form());
    // A report page is no window: the hidden one holds the control.
    auto* printed = new TrpReportPage(&report);
    edit->SetParent(printed);
    EXPECT_EQ(edit->Control()->Parent(), &HiddenParentForm());
}

TEST_F(DialogPage, TheControlFollowsTheObjectRoundedHalvesToEven) {
    auto* page = new TrpDialogPage(&report);
    auto* edit = new TrpEditControl(page);
    struct Case {
        double value;
        int expected;
    };
    for (const Case& c : {Case{10.5, 10}, Case{11.5, 12}, Case{7.25, 7}}) {
        // The offsets 100 and 20 are even, so they do not disturb the rounding: 110.5 goes to 110
        // just as 10.5 goes to 10, and 111.5 to 112. An odd offset would turn the halves the other
        // way and break the expected sums.
        edit->SetBounds(c.value, c.value, 100 + c.value, 20 + c.value);
        EXPECT_EQ(edit->Control()->Left(), c.expected) << c.value;
        EXPECT_EQ(edit->Control()->Top(), c.expected) << c.value;
        EXPECT_EQ(edit->Control()->Width(), 100 + c.expected) << c.value;
        EXPECT_EQ(edit->Control()->Height(), 20 + c.expected) << c.value;
    }
    edit->SetVisible(false);
    EXPECT_FALSE(edit->Control()->Visible());
    edit->SetEnabled(false);
    EXPECT_FALSE(edit->Control()->Enabled());
    edit->SetHint("Подсказка");
    EXPECT_EQ(edit->Control()->Hint(), "Подсказка");
    TFont font;
    font.SetName("Courier New");
    font.SetSize(14);
    edit->SetFont(&font);
    EXPECT_EQ(edit->Control()->Font()->Size(), 14);
    // A font of its own ends the taking over of the parent's font.
    EXPECT_FALSE(edit->ParentFont());
}

TEST_F(DialogPage, ACaptionFollowsRenamingOnlyWhileItEqualsTheName) {
    auto* page = new TrpDialogPage(&report);
    auto* button = new TrpButtonControl(page);
    button->SetName("Button1");
    // The caption now equals the name, which is the condition for following; the rename to "Start"
    // carries it along. "Пуск" differs from the name, so the next rename leaves it.
    button->SetCaption("Button1");
    button->SetName("Start");
    EXPECT_EQ(button->Caption(), "Start");
    button->SetCaption("Пуск");
    button->SetName("Launch");
    EXPECT_EQ(button->Caption(), "Пуск");
    button->SetCaption("Launch");
    // The caption equals the name again and would follow, but while the object is loading a name
    // is only being read in and must not overwrite the caption.
    button->SetLoadingObject(true);
    button->SetName("Loaded");
    button->SetLoadingObject(false);
    EXPECT_EQ(button->Caption(), "Launch");
    // An edit's text is its contents, not a caption: it never follows.
    auto* edit = new TrpEditControl(page);
    edit->SetName("Edit1");
    edit->SetCaption("Edit1");
    edit->SetName("Value");
    // The expected text depends on the control's own csSetCaption style: "Value" if the edit has
    // it, "Edit1" if not.
    EXPECT_EQ(edit->Caption(), edit->Control()->ControlStyle.Contains(TControlStyleItem::csSetCaption) ? "Value"
                                                                                                       : "Edit1");
    // The base name is the class name without its Trp prefix and Control ending.
    EXPECT_EQ(TrpEditControl(nullptr).BaseName(), "Edit");
}

TEST_F(DialogPage, ADialogPageAndItsControlsTravelWithTheTemplate) {
    TrpDialogPage* page = MakeAskingPage();
    page->SetBorderStyle(TFormBorderStyle::bsDialog);
    page->SetPosition(TPosition::poDesigned);
    page->SetColor(clWindow);
    page->OnShow = "AskShow";
    Edit().SetCaption("черновик");
    report.EngineOptions().SetSilentMode(true);
    // Added before the first save, so the data page is part of the text that is compared at the
    // end.
    report.EnsureDataPage();
    TMemoryStream stream;
    report.SaveToStream(stream);
    const std::string text(stream.Bytes());
    EXPECT_NE(text.find("<TrpDialogPage Name=\"Ask\""), std::string::npos) << text;
    EXPECT_NE(text.find("<TrpEditControl Name=\"NameEdit\""), std::string::npos) << text;

    TrpReport loaded(nullptr);
    loaded.EngineOptions().SetSilentMode(true);
    // Saving left the position at the end of the stream; loading reads from the current position.
    stream.SetPosition(0);
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();
    auto* back = dynamic_cast<TrpDialogPage*>(loaded.FindObject("Ask"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Caption(), "Имя полёта");
    // The caption must reach the window as well as the page object, so both are asked.
    EXPECT_EQ(back->Form()->Caption(), "Имя полёта");
    EXPECT_EQ(back->BorderStyle(), TFormBorderStyle::bsDialog);
    EXPECT_EQ(back->Position(), TPosition::poDesigned);
    EXPECT_EQ(back->Color(), clWindow);
    EXPECT_EQ(back->OnShow, "AskShow");
    EXPECT_DOUBLE_EQ(back->ClientWidth(), 240);
    EXPECT_DOUBLE_EQ(back->ClientHeight(), 100);
    auto* edit = dynamic_cast<TrpEditControl*>(loaded.FindObject("NameEdit"));
    auto* ok = dynamic_cast<TrpButtonControl*>(loaded.FindObject("OkButton"));
    ASSERT_TRUE(edit && ok);
    EXPECT_EQ(edit->Caption(), "черновик");
    EXPECT_EQ(edit->Control()->Parent(), back->Form());
    EXPECT_EQ(edit->Control()->Left(), 10);
    EXPECT_EQ(edit->Control()->Width(), 200);
    EXPECT_EQ(ok->Caption(), "Готово");
    EXPECT_EQ(ok->ModalResult(), mrOk);
    // Saving the loaded report must give the same bytes, which also catches properties not checked
    // one by one above, such as a value lost, added or written in another order.
    EXPECT_EQ(std::string(stream.Bytes()), [&] {
        TMemoryStream again;
        loaded.SaveToStream(again);
        return std::string(again.Bytes());
    }());
}

TEST_F(DialogPage, DialogComponentsAreIconBoxesWhosePlaceIsWrittenOnlyInAReport) {
    TrpTimerComponent alone(nullptr);
    EXPECT_EQ(alone.Width(), TrpDialogComponent::kBoxSize);
    EXPECT_EQ(alone.Height(), TrpDialogComponent::kBoxSize);
    EXPECT_EQ(alone.ObjectStyleFlags() & kStyleToPreparedPages, 0);
    // Gives the component a place worth writing, so the empty stream below shows that the missing
    // report, not a zero position, kept it out.
    alone.SetLeft(60.5);
    TMemoryStream none;
    {
        // The inner block ends the writer before the stream is looked at, so nothing can still be
        // waiting in its buffer.
        TWriter writer(none);
        alone.DefineProperties(writer);
    }
    EXPECT_EQ(none.Size(), 0);

    auto* data = new TrpDataPage(&report);
    auto* timer = new TrpTimerComponent(data);
    struct Case {
        double left, top;
        std::int64_t pLeft, pTop;
    };
    // The place is stored as whole numbers with halves going to the even one: 60.5 becomes 60,
    // 61.5 becomes 62 and 84.5 becomes 84.
    for (const Case& c : {Case{60.5, 20, 60, 20}, Case{61.5, 84.5, 62, 84}}) {
        timer->SetLeft(c.left);
        timer->SetTop(c.top);
        TMemoryStream bytes;
        {
            TWriter writer(bytes);
            timer->DefineProperties(writer);
        }
        bytes.SetPosition(0);
        TrpTimerComponent read(data);
        TReader reader(bytes);
        // One call reads one property, so two are needed for left and top.
        reader.ReadProperty(read);
        reader.ReadProperty(read);
        EXPECT_EQ(read.Left(), c.pLeft) << c.left;
        EXPECT_EQ(read.Top(), c.pTop) << c.top;
    }

    // Neither size survives: after drawing, the component is back to the fixed box.
    timer->SetWidth(90);
    timer->SetHeight(5);
    TBitmap canvas;
    canvas.SetSize(200, 200);
    timer->Draw(*canvas.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(timer->Width(), TrpDialogComponent::kBoxSize);
    EXPECT_EQ(timer->Height(), TrpDialogComponent::kBoxSize);
}

// A dialog component whose class the object registry lists shows that
// entry's picture inside its box.
TEST_F(DialogPage, ARegisteredDialogComponentShowsItsPictureInItsBox) {
    constexpr int kIcon = 16;
    TBitmap strip(3 * kIcon, kIcon, TPixelFormat::pf24bit);
    for (int i = 0; i < 3; ++i) {
        // Only picture 2 is red, so a red pixel later proves that the entry's image index was used
        // and not just some picture.
        strip.Canvas()->Brush()->SetColor(i == 2 ? clRed : clBlue);
        strip.Canvas()->FillRect(TRect(i * kIcon, 0, (i + 1) * kIcon, kIcon));
        // The bottom-left pixel, (32, 15) for the red picture, gets a colour of its own, so a mask
        // colour taken from that corner leaves the fill alone.
        strip.Canvas()->SetPixel(i * kIcon, kIcon - 1, clWhite);
    }
    rpResourceManager().LoadObjectIcons(strip, true);
    // The registry and the icons are shared by the whole program, so both are put back when the
    // test ends, however it ends.
    ScopeExit forget([] {
        rpObjectRegistry().Unregister(TrpTimerComponent::StaticClass());
        rpResourceManager().ObjectIcons().Clear();
    });
    auto* timer = new TrpTimerComponent(new TrpDataPage(&report));
    timer->SetLeft(40);
    timer->SetTop(30);
    // The component's left edge, the margin to the picture and half the 16-pixel picture: 54. The
    // height is reckoned likewise as 30 + 6 + 8 = 44.
    const int inside = 40 + 6 + 8;
    struct Case {
        bool registered;
        TColor atPicture;
    };
    // The unregistered case has to come first, as the registration made in the second round lasts
    // until the guard runs.
    for (const Case& c : {Case{false, clBtnFace}, Case{true, clRed}}) {
        if (c.registered) rpObjectRegistry().RegisterObject(&TrpTimerComponent::StaticClass(), nullptr, 0, 2);
        TBitmap sheet(120, 120, TPixelFormat::pf24bit);
        timer->Draw(*sheet.Canvas(), 1, 1, 0, 0);
        // clBtnFace names a system colour and has to be resolved to its actual value before it can
        // equal a pixel.
        EXPECT_EQ(sheet.Canvas()->Pixels(inside, 30 + 6 + 8), ColorToRGB(c.atPicture)) << c.registered;
    }
}

TEST_F(DialogPage, ATemplateWithoutADataPageGetsOneHoldingItsDialogComponentsInARow) {
    auto* page = new TrpDialogPage(&report);
    auto* first = new TrpTimerComponent(page);
    auto* edit = new TrpEditControl(page);
    auto* second = new TrpTimerComponent(page);
    // A place of its own, to show that moving to the data page overwrites it: components are set
    // in a row at 60 and 124, 64 apart, with top 20. The edit between them is a control, so it
    // stays on the page and takes no place in the row.
    first->SetBounds(300, 300, 28, 28);
    report.EnsureDataPage();
    auto* data = dynamic_cast<TrpDataPage*>(report.Objects().front());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(first->Parent(), data);
    EXPECT_EQ(second->Parent(), data);
    EXPECT_EQ(edit->Parent(), page);
    EXPECT_EQ(first->Left(), 60);
    EXPECT_EQ(second->Left(), 124);
    EXPECT_EQ(first->Top(), 20);
    EXPECT_EQ(second->Top(), 20);
    // With a data page there already, nothing moves.
    auto* third = new TrpTimerComponent(page);
    report.EnsureDataPage();
    EXPECT_EQ(third->Parent(), page);
}

TEST_F(DialogPage, TheLibrarysEndLetsTheHiddenWindowsControlsGo) {
    auto edit = std::make_unique<TrpEditControl>(nullptr);
    ASSERT_EQ(edit->Control()->Parent(), &HiddenParentForm());
    // The edit is still alive here. Its control must be detached and left with no parent, not with
    // a pointer to a window that has gone.
    rpStopReportLibrary();
    EXPECT_EQ(edit->Control()->Parent(), nullptr);
    edit.reset();  // the control goes without a window to leave
    // The hidden window is there again for a control made after the shutdown.
    TrpEditControl again(nullptr);
    EXPECT_EQ(again.Control()->Parent(), &HiddenParentForm());
}

TEST_F(DialogPage, TheHiddenWindowMakesAndDestroysAControlsWindowWhenAsked) {
    TrpEditControl edit(nullptr);
    auto* control = static_cast<TWinControl*>(edit.Control());
    // A control gets its system window only when needed; the parent alone does not cause one to be
    // made.
    ASSERT_FALSE(control->HandleAllocated());
    // The message carries the control's address as a number. Perform handles it at once, without
    // the queue, so each result can be checked on the next line.
    const auto parameter = reinterpret_cast<platform::WPARAM>(control);
    HiddenParentForm().Perform(TParentForm::kMakeControlHandle, parameter);
    EXPECT_TRUE(control->HandleAllocated());
    HiddenParentForm().Perform(TParentForm::kDestroyControlHandle, parameter);
    EXPECT_FALSE(control->HandleAllocated());
}

TEST_F(DialogPage, AThreadSafeReportsWindowIsMarkedSo) {
    // The option is set before the page is made, as the window takes it over then; the page made
    // after it is switched off is not marked.
    report.EngineOptions().ThreadSafeMode = true;
    auto* page = new TrpDialogPage(&report);
    EXPECT_TRUE(page->Form()->ThreadSafe());
    // The mark is on the window and leaves the page's own Tag untouched.
    EXPECT_EQ(page->Tag(), 0);
    report.EngineOptions().ThreadSafeMode = false;
    EXPECT_FALSE((new TrpDialogPage(&report))->Form()->ThreadSafe());
}

}  // namespace
