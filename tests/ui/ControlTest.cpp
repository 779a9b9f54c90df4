/*
 * Drives forms and controls on a headless display and checks the events, bounds, focus and native
 * window state that result. The form tests share a fixture that builds a fresh form, hangs probe
 * controls under it and collects message box texts instead of showing them. Simulated input and
 * posted messages go through the message queue, so a test pumps the queue before it looks at their
 * effect, while property changes are often checked directly. Accelerator and screen font tests
 * need no form and stand outside the fixture.
 */
#include "ui/controls/CustomEdit.h"
#include "ui/core/Exceptions.h"
#include "ui/core/Thread.h"
#include "ui/forms/Application.h"
#include "ui/forms/CustomControl.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"

#include "platform/display/Display.h"
#include "platform/text/FontMatching.h"
#include "platform/display/DisplayTesting.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A windowed control that writes down the library messages it gets.
class TProbe : public TCustomControl {
public:
    // Wraps the control's own WindowProc. The old procedure is copied into inner first, because
    // calling WindowProc from inside the replacement would call itself without end. Messages from
    // CM_BASE up to, but not including, CN_BASE are logged before they are passed on, so the log
    // shows arrival order even when handling one message sends another.
    explicit TProbe(TComponent* owner) : TCustomControl(owner) {
        SetTabStop(true);
        SetBounds(0, 0, 40, 20);
        auto inner = WindowProc;
        WindowProc = [this, inner](TMessage& m) {
            if (m.Msg >= CM_BASE && m.Msg < CN_BASE) log.push_back(m.Msg);
            inner(m);
        };
    }
    std::vector<platform::UINT> log;
    // Counts since the last clear of the log, including messages sent while the control was being
    // set up; tests that need an exact number for one change clear the log first.
    int Count(platform::UINT msg) const { return static_cast<int>(std::count(log.begin(), log.end(), msg)); }
};

// A control painted in its parent's window.
class TSpot : public TGraphicControl {
public:
    explicit TSpot(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 20, 20); }
    std::vector<platform::UINT> log;

protected:
    // Only enter and leave are logged, so a test can compare the whole log without other messages
    // getting in. Everything is still passed to the base class, which raises the mouse events.
    void Dispatch(TMessage& m) override {
        if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) log.push_back(m.Msg);
        TGraphicControl::Dispatch(m);
    }
    void Paint() override {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(ClientRect());
    }
};

// Gives each test its own form and its own list of shown messages. The form is not shown by the
// fixture: a test that needs real windows, focus or mouse input calls Show and Pump itself.
class Gui : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(100, 100, 300, 200);
        shown.clear();
        // Stands in for the message box, which would otherwise wait for somebody to answer. It
        // keeps the text for the test and answers 1 at once.
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string&, unsigned) {
            shown.push_back(text);
            return 1;
        });
    }
    // The form goes first, while the message box function is still in place. That function
    // captures this fixture, so it has to be removed before the fixture dies. The last pump drains
    // what the closing form left in the queue, so it does not reach the next test.
    void TearDown() override {
        form.reset();
        Application->SetMessageBoxFunction(nullptr);
        platform::testing::PumpMessages();
    }
    // The form is the owner whatever the parent is, so a control nested in a panel is also freed
    // with the form and tests never delete what they get here. T needs a constructor that takes
    // the owner.
    template <class T>
    T* Add(TWinControl* parent, const std::string& name) {
        auto* c = new T(form.get());
        c->SetName(name);
        c->SetParent(parent);
        return c;
    }
    void Pump() { platform::testing::PumpMessages(); }

    std::unique_ptr<TForm> form;
    std::vector<std::string> shown;
};

}  // namespace

TEST_F(Gui, PropertyChangesSendTheirNotificationMessages) {
    auto* probe = Add<TProbe>(form.get(), "Probe");
    const struct {
        const char* what;
        std::function<void()> change;
        platform::UINT message;
    } cases[] = {
        {"enabled", [&] { probe->SetEnabled(false); }, CM_ENABLEDCHANGED},
        {"visible", [&] { probe->SetVisible(false); }, CM_VISIBLECHANGED},
        {"text", [&] { probe->SetText("Записать"); }, CM_TEXTCHANGED},
        {"font", [&] { probe->Font()->SetSize(14); }, CM_FONTCHANGED},
        {"colour", [&] { probe->SetColor(clRed); }, CM_COLORCHANGED},
        {"hint", [&] { probe->SetShowHint(true); }, CM_SHOWHINTCHANGED},
    };
    // Each change runs twice with the same value: the first run must send its message exactly
    // once, the second none. The probe is not reset between cases, so it stays disabled and hidden
    // for the later ones.
    for (const auto& c : cases) {
        probe->log.clear();
        c.change();
        EXPECT_EQ(probe->Count(c.message), 1) << c.what;
        probe->log.clear();
        c.change();  // the same value again: nothing
        EXPECT_EQ(probe->Count(c.message), 0) << c.what;
    }
    EXPECT_EQ(probe->Text(), "Записать");
}

TEST_F(Gui, ParentFontAndColourFlowToChildrenThatFollowThem) {
    auto* follows = Add<TProbe>(form.get(), "Follows");
    auto* own = Add<TProbe>(form.get(), "Own");
    // Following the parent's colour has to be switched on here, while the font is followed from
    // the start. The other probe never switches it on, which is why it does not turn navy below.
    follows->SetParentColor(true);
    own->Font()->SetName("Courier New");  // a font of its own ends ParentFont
    EXPECT_FALSE(own->ParentFont());
    // Drops the messages from setting up, so that the counts below belong to the two changes on
    // the form alone.
    follows->log.clear();
    form->Font()->SetStyle({TFontStyle::fsBold});
    form->SetColor(clNavy);
    EXPECT_TRUE(follows->Font()->Style().Contains(TFontStyle::fsBold));
    EXPECT_TRUE(follows->ParentFont());
    EXPECT_EQ(follows->Color(), clNavy);
    // One change of the form's font gives the child one notice from the parent and one change of
    // its own font, not a repeat of either.
    EXPECT_EQ(follows->Count(CM_PARENTFONTCHANGED), 1);
    EXPECT_EQ(follows->Count(CM_FONTCHANGED), 1);
    EXPECT_FALSE(own->Font()->Style().Contains(TFontStyle::fsBold));
    EXPECT_NE(own->Color(), clNavy);
}

TEST_F(Gui, ParentBiDiModeFollowsTheParentUntilTheControlSetsItsOwn) {
    auto* follows = Add<TProbe>(form.get(), "Follows");
    auto* own = Add<TProbe>(form.get(), "Own");
    own->SetBiDiMode(TBiDiMode::bdLeftToRight);  // a mode of its own, even the same one
    EXPECT_TRUE(follows->ParentBiDiMode());
    EXPECT_FALSE(own->ParentBiDiMode());
    form->SetBiDiMode(TBiDiMode::bdRightToLeft);
    EXPECT_EQ(follows->BiDiMode(), TBiDiMode::bdRightToLeft);
    // The log was never cleared, so this also shows that getting a parent with the same mode sent
    // no change message.
    EXPECT_EQ(follows->Count(CM_BIDIMODECHANGED), 1);
    EXPECT_EQ(own->BiDiMode(), TBiDiMode::bdLeftToRight);
    auto* late = Add<TProbe>(form.get(), "Late");  // takes it when it gets its parent
    EXPECT_EQ(late->BiDiMode(), TBiDiMode::bdRightToLeft);
    // Turning the following on again takes the parent's present mode at once, without waiting for
    // its next change.
    own->SetParentBiDiMode(true);
    EXPECT_EQ(own->BiDiMode(), TBiDiMode::bdRightToLeft);
}

TEST_F(Gui, Ctl3DFollowsTheParentAndDrawsASingleBorderSunkenOrFlat) {
    auto* follows = Add<TEdit>(form.get(), "Follows");
    auto* own = Add<TEdit>(form.get(), "Own");
    follows->SetBounds(10, 10, 100, 24);
    own->SetBounds(10, 40, 100, 24);
    // Sets the value it already has, which is enough to stop this edit from following the form.
    own->SetCtl3D(true);
    form->Show();
    Pump();
    // Returns whether the border is sunken, whether it is a single line, and the client width. The
    // handle is asked for on each call, so the reading stays right if a style change made a new
    // window.
    auto border = [](TEdit* edit) {
        const bool edge = platform::GetWindowLongPtr(edit->Handle(), platform::GWL_EXSTYLE) & platform::WS_EX_CLIENTEDGE;
        const bool line = platform::GetWindowLongPtr(edit->Handle(), platform::GWL_STYLE) & platform::WS_BORDER;
        platform::RECT client{};
        platform::GetClientRect(edit->Handle(), &client);
        return std::tuple{edge, line, static_cast<int>(client.right)};
    };
    // The edit is 100 wide. A sunken edge takes 2 pixels on each side and leaves 96; the flat line
    // takes 1 on each side and leaves 98.
    EXPECT_EQ(border(follows), std::tuple(true, false, 96));
    form->SetCtl3D(false);
    EXPECT_TRUE(follows->ParentCtl3D());
    EXPECT_FALSE(follows->Ctl3D());
    EXPECT_EQ(border(follows), std::tuple(false, true, 98));
    EXPECT_TRUE(own->Ctl3D());
    EXPECT_EQ(border(own), std::tuple(true, false, 96));
    form->SetCtl3D(true);
    EXPECT_EQ(border(follows), std::tuple(true, false, 96));
}

TEST_F(Gui, OnContextPopupIsAskedFirstAndMayKeepTheMenuAway) {
    auto* probe = Add<TProbe>(form.get(), "Probe");
    probe->SetBounds(20, 30, 40, 20);
    form->Show();
    Pump();
    // The message carries screen coordinates, but the handler is given the control's own, so this
    // point must arrive as 5, 6 again.
    const TPoint screen = probe->ClientToScreen({5, 6});
    const platform::LPARAM at = platform::MakePointParam(screen.X, screen.Y);
    std::vector<TPoint> asked;
    bool handle = true;
    probe->OnContextPopup = [&](TObject*, TPoint p, bool& handled) {
        asked.push_back(p);
        handled = handle;
    };
    EXPECT_EQ(probe->Perform(platform::WM_CONTEXTMENU, 0, at), 1);
    // A position of -1, -1 means the menu was asked for from the keyboard. It is no place on the
    // screen and must reach the handler as it is, not converted to client coordinates.
    EXPECT_EQ(probe->Perform(platform::WM_CONTEXTMENU, 0, platform::MakePointParam(-1, -1)), 1);
    handle = false;  // not handled and no menu: the message goes on
    EXPECT_EQ(probe->Perform(platform::WM_CONTEXTMENU, 0, at), 0);
    EXPECT_EQ(asked, (std::vector<TPoint>{{5, 6}, {-1, -1}, {5, 6}}));
}

TEST_F(Gui, NamingAControlGivesItItsNameAsCaptionOnlyWhileTheyMatch) {
    auto* probe = Add<TProbe>(form.get(), "Button1");
    EXPECT_EQ(probe->Caption(), "Button1");
    // The caption still equals the old name, so it changes along with it. Once it is set to OK
    // below, the link is broken and the next rename leaves it alone.
    probe->SetName("Button2");
    EXPECT_EQ(probe->Caption(), "Button2");
    probe->SetCaption("OK");
    probe->SetName("Button3");
    EXPECT_EQ(probe->Caption(), "OK");
}

TEST_F(Gui, TabOrderMovesTheFocusOverFocusableControls) {
    auto* a = Add<TProbe>(form.get(), "A");
    auto* panel = Add<TProbe>(form.get(), "Panel");
    panel->ControlStyle.Include(TControlStyleItem::csAcceptsControls);
    // The panel cannot take the focus by Tab itself, yet its child must still be reached through
    // it.
    panel->SetTabStop(false);
    auto* b = Add<TProbe>(panel, "B");
    auto* disabled = Add<TProbe>(form.get(), "Disabled");
    auto* hidden = Add<TProbe>(form.get(), "Hidden");
    auto* c = Add<TProbe>(form.get(), "C");
    disabled->SetEnabled(false);
    hidden->SetVisible(false);
    c->SetTabOrder(0);  // c first, then a, the panel (with b), ...
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    std::vector<std::string> events;
    // The handlers are set before the form is shown, so the focus given on showing is recorded
    // too. C is entered only once in the expected list: focusing it again adds no second event.
    for (TProbe* p : {a, b, c, panel}) {
        p->OnEnter = [&events, p](TObject*) { events.push_back("enter " + p->Name()); };
        p->OnExit = [&events, p](TObject*) { events.push_back("exit " + p->Name()); };
    }
    form->Show();
    Pump();
    c->SetFocus();
    Pump();
    EXPECT_TRUE(c->Focused());
    EXPECT_EQ(form->ActiveControl(), c);
    std::vector<std::string> order;
    // Four presses from C go once round and one further: A, then B inside the panel, past the
    // disabled and the hidden probe to C, and on to A.
    for (int i = 0; i < 4; ++i) {
        platform::testing::PressKey(platform::VK_TAB);
        platform::testing::ReleaseKey(platform::VK_TAB);
        Pump();
        order.push_back(form->ActiveControl()->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "A"}));
    EXPECT_TRUE(a->Focused());
    // Entering B entered its panel first; leaving it left both.
    std::vector<std::string> expected{"enter C", "exit C", "enter A", "exit A", "enter Panel", "enter B",
                                      "exit B",  "exit Panel", "enter C", "exit C", "enter A"};
    EXPECT_EQ(events, expected);
    EXPECT_GT(b->Count(CM_FOCUSCHANGED), 0);  // every control hears of focus changes

    platform::testing::PressKey(platform::VK_SHIFT);
    platform::testing::PressKey(platform::VK_TAB);
    Pump();  // the shift state is read as the key is handled
    platform::testing::ReleaseKey(platform::VK_TAB);
    platform::testing::ReleaseKey(platform::VK_SHIFT);
    Pump();
    EXPECT_EQ(form->ActiveControl(), c);  // backwards

    EXPECT_THROW(disabled->SetFocus(), EInvalidOperation);
    EXPECT_THROW(hidden->SetFocus(), EInvalidOperation);
    EXPECT_EQ(form->FindNextControl(c, true, true, false), a);
}

TEST_F(Gui, DialogKeysReachTheFormAndKeyPreviewSeesKeysFirst) {
    auto* probe = Add<TProbe>(form.get(), "Probe");
    std::vector<std::string> keys;
    form->KeyPreview = true;
    // The key comes by reference, and setting it to 0 ends its journey. A (65) is seen by the form
    // and then the probe; X (88) is zeroed by the form, so there is no probe entry for it.
    form->OnKeyDown = [&](TObject*, platform::WORD& key, TShiftState) {
        keys.push_back("form " + std::to_string(key));
        if (key == 'X') key = 0;  // eaten by the form
    };
    probe->OnKeyDown = [&](TObject*, platform::WORD& key, TShiftState) { keys.push_back("probe " + std::to_string(key)); };
    probe->OnKeyPress = [&](TObject*, char32_t& key) {
        if (key == U'ж') key = U'Ж';
    };
    form->Show();
    Pump();
    probe->SetFocus();
    Pump();
    for (platform::UINT key : {platform::UINT('A'), platform::UINT('X')}) {
        platform::testing::PressKey(key);
        platform::testing::ReleaseKey(key);
    }
    Pump();
    EXPECT_EQ(keys, (std::vector<std::string>{"form 65", "probe 65", "form 88"}));
    std::u32string typed;
    // The handler gets whole characters, not bytes: the Cyrillic letter takes two bytes in UTF-8
    // but must arrive as one call.
    probe->OnKeyPress = [&](TObject*, char32_t& key) { typed += key; };
    platform::testing::TypeText("жb");
    Pump();
    EXPECT_EQ(typed, U"жb");

    // Enter goes to the form as a dialog key and on to every control.
    probe->log.clear();
    platform::testing::PressKey(platform::VK_RETURN);
    platform::testing::ReleaseKey(platform::VK_RETURN);
    Pump();
    EXPECT_EQ(probe->Count(CM_DIALOGKEY), 1);
}

TEST_F(Gui, AlignedAndAnchoredChildrenFollowTheirParent) {
    auto* top = Add<TProbe>(form.get(), "Top");
    auto* client = Add<TProbe>(form.get(), "Client");
    auto* corner = Add<TProbe>(form.get(), "Corner");
    top->SetHeight(30);
    top->SetAlign(TAlign::alTop);
    client->SetAlign(TAlign::alClient);
    form->Show();
    Pump();
    // Read after the form is shown and used as the base for everything below, so the test does not
    // depend on how thick the window frame is.
    int w = form->ClientWidth(), h = form->ClientHeight();
    // Placed before the anchors are set, with 10 pixels left to the right and bottom edges. The
    // anchors hold those distances, so after the form grows by 40 and 10 the control moves by as
    // much and keeps its size.
    corner->SetBounds(w - 50, h - 30, 40, 20);
    corner->SetAnchors({TAnchorKind::akRight, TAnchorKind::akBottom});
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, w, 30));
    EXPECT_EQ(client->BoundsRect(), Rect(0, 30, w, h));
    form->SetBounds(form->Left(), form->Top(), form->Width() + 40, form->Height() + 10);
    Pump();
    EXPECT_EQ(top->Width(), w + 40);
    EXPECT_EQ(client->Height(), h + 10 - 30);
    EXPECT_EQ(corner->BoundsRect(), Rect(w + 40 - 50, h + 10 - 30, w + 40 - 10, h + 10 - 10));
    top->SetVisible(false);  // the client takes the room
    EXPECT_EQ(client->Top(), 0);
}

TEST_F(Gui, CanResizeIsAskedBeforeASizeChangeAndMayChangeOrRefuseIt) {
    auto* probe = Add<TProbe>(form.get(), "Probe");
    probe->SetBounds(5, 5, 40, 20);
    std::vector<std::string> asked;
    bool allow = true;
    // The handler sees the wanted size and may change it through the references. It halves the
    // width every time, even when it then refuses, so a refused size that leaked through would
    // show up in the bounds.
    probe->OnCanResize = [&](TObject* sender, int& width, int& height, bool& resize) {
        asked.push_back(std::to_string(width) + "x" + std::to_string(height) + (sender == probe ? "" : " wrong sender"));
        width /= 2;
        resize = allow;
    };
    int resized = 0;
    probe->OnResize = [&](TObject*) { ++resized; };

    probe->SetBounds(10, 12, 100, 50);  // halved by the handler
    EXPECT_EQ(probe->BoundsRect(), Rect(10, 12, 60, 62));
    probe->SetBounds(30, 12, 50, 50);  // a move alone asks nothing
    EXPECT_EQ(probe->BoundsRect(), Rect(30, 12, 80, 62));
    allow = false;
    probe->SetBounds(40, 40, 300, 90);  // refused: the control still moves, at its old size
    // Still 50 by 50 from the first change; neither the wanted 300 by 90 nor the halved 150 was
    // taken.
    EXPECT_EQ(probe->BoundsRect(), Rect(40, 40, 90, 90));
    allow = true;
    probe->Constraints()->MaxWidth = 70;
    // The handler is asked about the full 400, as the list below shows, and halves it to 200; the
    // limit then cuts that to 70.
    probe->SetWidth(400);  // the limits hold over what the handler gives
    EXPECT_EQ(probe->Width(), 70);

    EXPECT_EQ(asked, (std::vector<std::string>{"100x50", "300x90", "400x50"}));
    // Only the first and the last change altered the size. The plain move and the refused change
    // do not count.
    EXPECT_EQ(resized, 2);
}

TEST_F(Gui, CanResizeAlsoRulesSizesTheWindowSystemBrings) {
    form->Show();
    Pump();
    const TRect before = form->BoundsRect();
    bool allow = false;
    form->OnCanResize = [&](TObject*, int& width, int& height, bool& resize) {
        height = width;  // kept square when allowed
        resize = allow;
    };
    // Resizes the native window directly, past the form's own SetBounds, the way a user dragging
    // the border would. The rule must therefore hold in the handling of the window's messages.
    auto resizeWindow = [&](int width, int height) {
        platform::SetWindowPos(form->Handle(), nullptr, 0, 0, width, height,
                               platform::SWP_NOMOVE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
        Pump();
    };
    resizeWindow(500, 260);
    platform::RECT r;
    // Both the native window and the form's own bounds are checked, since a refusal that reached
    // only one of them would leave the two apart.
    platform::GetWindowRect(form->Handle(), &r);
    EXPECT_EQ(r.right - r.left, before.Width());
    EXPECT_EQ(r.bottom - r.top, before.Height());
    EXPECT_EQ(form->BoundsRect(), before);

    allow = true;
    // The handler replaces the height with the width, so asking for 320 by 260 ends as 320 by 320.
    resizeWindow(320, 260);
    platform::GetWindowRect(form->Handle(), &r);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, 320);
    EXPECT_EQ(form->Width(), 320);
    EXPECT_EQ(form->Height(), 320);
}

TEST_F(Gui, GraphicChildrenGetClicksAndMouseEnterLeave) {
    auto* spot = Add<TSpot>(form.get(), "Spot");
    spot->SetBounds(50, 40, 30, 30);
    int clicks = 0;
    TPoint down;
    spot->OnClick = [&](TObject*) { ++clicks; };
    spot->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { down = {x, y}; };
    std::vector<std::string> formEvents;
    form->Show();
    Pump();
    TPoint inside = form->ClientToScreen({60, 55});
    TPoint outside = form->ClientToScreen({10, 10});
    // Starts from a known place outside the spot. Clearing the log after that makes the later list
    // hold exactly one enter and one leave.
    platform::testing::MoveMouse(outside.X, outside.Y);
    Pump();
    spot->log.clear();
    platform::testing::MoveMouse(inside.X, inside.Y);
    Pump();
    platform::testing::Click(inside.X, inside.Y);
    Pump();
    EXPECT_EQ(clicks, 1);
    // The press is at 60, 55 in the form and the spot starts at 50, 40, which leaves 10, 15.
    EXPECT_EQ(down, Point(10, 15));  // in the spot's own coordinates
    platform::testing::MoveMouse(outside.X, outside.Y);
    Pump();
    EXPECT_EQ(spot->log, (std::vector<platform::UINT>{CM_MOUSEENTER, CM_MOUSELEAVE}));
    // A press inside that is let go outside is no click.
    platform::testing::MoveMouse(inside.X, inside.Y);
    // The button goes down over the spot and comes up over the form, so the click count must stay
    // at 1.
    platform::testing::PressMouse(0);
    platform::testing::MoveMouse(outside.X, outside.Y);
    platform::testing::ReleaseMouse(0);
    Pump();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Gui, AnExceptionInAHandlerIsShownAndTheLoopGoesOn) {
    auto* spot = Add<TSpot>(form.get(), "Spot");
    spot->OnClick = [](TObject*) { throw EConvertError("'abc' is not a valid integer value"); };
    form->Show();
    Pump();
    TPoint p = spot->ClientToScreen({5, 5});
    platform::testing::Click(p.X, p.Y);
    Pump();
    // Stops the test here if nothing was shown, because the next line reads the first entry.
    // Getting this far also shows that the exception did not escape from the pump.
    ASSERT_EQ(shown.size(), 1u);
    // The text is shown with a full stop added; the exception itself was thrown without one.
    EXPECT_EQ(shown[0], "'abc' is not a valid integer value.");
    spot->OnClick = [](TObject*) { Abort(); };
    platform::testing::Click(p.X, p.Y);
    Pump();
    EXPECT_EQ(shown.size(), 1u);  // the silent exception shows nothing
}

TEST_F(Gui, CloseAsksCloseQueryAndOnClose) {
    bool allow = false;
    std::vector<std::string> events;
    form->OnCloseQuery = [&](TObject*, bool& canClose) {
        events.push_back("query");
        canClose = allow;
    };
    form->OnClose = [&](TObject*, TCloseAction& action) {
        events.push_back("close");
        // Hiding keeps the form alive, so it can still be asked for its state after Close.
        action = TCloseAction::caHide;
    };
    form->OnShow = [&](TObject*) { events.push_back("show"); };
    form->OnHide = [&](TObject*) { events.push_back("hide"); };
    form->Show();
    Pump();
    EXPECT_TRUE(platform::IsWindowVisible(form->Handle()));
    // With allow still false, the posted close stops at the query: the first query in the list has
    // no close after it. The direct Close below then runs query, close and hide in that order.
    platform::PostMessage(form->Handle(), platform::WM_CLOSE, 0, 0);
    Pump();
    EXPECT_TRUE(form->Visible());
    allow = true;
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(platform::IsWindowVisible(form->Handle()));
    EXPECT_EQ(events, (std::vector<std::string>{"show", "query", "query", "close", "hide"}));
}

TEST_F(Gui, ShowModalRunsUntilAModalResultIsSet) {
    TForm other(nullptr);
    other.Show();
    Pump();
    platform::PostMessage(form->Handle(), CM_BASE + 0x300, 0, 0);  // wakes the loop; the handler below answers
    form->OnShow = [&](TObject*) {
        EXPECT_FALSE(other.Enabled());  // the other forms wait
        TThread::Queue(nullptr, [] {});
    };
    // ShowModal does not return until a result is set, so the handler that sets it has to be in
    // place beforehand and run from inside the modal loop.
    form->OnPaint = [&](TObject*) { form->ModalResult = mrOk; };
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(other.Enabled());
    // The handler expects the other form to be disabled, which holds only during a modal run; it
    // would fail on the plain Show that follows.
    form->OnShow = nullptr;
    form->Show();
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);  // already visible
}

TEST_F(Gui, WaitForServesMessagesAWorkerSendsToAWindow) {
    auto* probe = Add<TProbe>(form.get(), "Probe");
    // Makes the window in this thread without showing the form. A message sent to it from the
    // worker can then be answered only by this thread.
    probe->HandleNeeded();
    platform::HWND window = probe->Handle();
    struct TSender : TThread {
        platform::HWND window;
        platform::LRESULT answer = 0;
        // Both calls block the worker until the main thread acts: first the sent message, then the
        // synchronized check. If WaitFor merely slept, the two threads would wait for each other
        // for good.
        void Execute() override {
            answer = platform::SendMessage(window, platform::WM_SETTEXT, 0,
                                           reinterpret_cast<platform::LPARAM>("from the worker"));
            Synchronize([] { EXPECT_TRUE(IsMainThread()); });
        }
    } sender;
    // Set before Start, so the worker never reads it too early. The answer is read only after
    // WaitFor, when the worker is done with it.
    sender.window = window;
    sender.Start();
    sender.WaitFor();  // the GUI thread serves the sent message while it waits
    EXPECT_EQ(sender.answer, 1);
}

// A single ampersand marks the letter after it and a doubled one is plain text, so A&&&B marks B
// while A&&B marks nothing, and neither does one at the end. Case is ignored for Cyrillic too, and
// a letter also matches the one on the same key in the other layout, but ё and е stay different
// letters.
TEST(Accelerators, TheMarkedLetterInAnyCase) {
    const struct {
        char32_t key;
        const char* caption;
        bool accel;
    // A lies where Ф does, in the other layout; S does not.
    } cases[] = {{U'ф', "&Файл", true}, {U'Ф', "&файл", true}, {U'a', "&Файл", true}, {U's', "&Файл", false},
                 {U'т', "&New", true}, {U'x', "E&xit", true},
                 {U'b', "A&&B", false}, {U'b', "A&&&B", true}, {U'e', "Exit", false}, {U'e', "Trailing&", false},
                 {U'Ё', "&ёлка", true}, {U'ё', "&Ёлка", true}, {U'е', "&Ёлка", false}};
    for (const auto& c : cases) EXPECT_EQ(IsAccel(c.key, c.caption), c.accel) << c.caption;
}

TEST(ScreenFonts, MenuAndHintFontsComeFromTheSystemMetrics) {
    // The expected values are read from the system at run time, so the test holds whatever fonts
    // the machine is set to.
    platform::NONCLIENTMETRICSA metrics = platform::NonClientMetrics();
    EXPECT_EQ(Screen->MenuFont()->Name(), metrics.lfMenuFont.lfFaceName);
    EXPECT_EQ(Screen->MenuFont()->Height(), metrics.lfMenuFont.lfHeight);
    EXPECT_EQ(Screen->HintFont()->Name(), metrics.lfStatusFont.lfFaceName);
    EXPECT_EQ(Screen->HintFont()->Color(), clInfoText);
}

TEST(ScreenFonts, FontsListTheInstalledFamiliesOnce) {
    TStrings* fonts = Screen->Fonts();
    const std::vector<std::string> installed = platform::InstalledFontFamilies();
    // With no families at all the loop below would pass without comparing anything. The count is
    // asserted as well, since it bounds the index into the installed list.
    ASSERT_FALSE(installed.empty());
    ASSERT_EQ(fonts->Count(), static_cast<int>(installed.size()));
    for (int i = 0; i < fonts->Count(); ++i) EXPECT_EQ(fonts->Strings(i), installed[static_cast<std::size_t>(i)]);
    EXPECT_GE(fonts->IndexOf("Liberation Sans"), 0);
    // Asking again must give the same list object with the same count, so the families are not
    // added a second time.
    EXPECT_EQ(Screen->Fonts(), fonts);
    EXPECT_EQ(Screen->Fonts()->Count(), static_cast<int>(installed.size()));
}

TEST_F(Gui, WindowsAreMadeWhenShownAndMadeAgainWhenTheStyleChanges) {
    auto* probe = Add<TProbe>(form.get(), "Probe");
    // Set while there is no window yet. The text has to be kept by the control, put into the first
    // window and put again into the one that replaces it.
    probe->SetText("текст");
    EXPECT_GT(form->ClientWidth(), 0);
    EXPECT_EQ(probe->ClientWidth(), 40);
    EXPECT_FALSE(form->HandleAllocated());  // asking sizes makes no windows
    EXPECT_FALSE(probe->HandleAllocated());
    form->Show();
    Pump();
    ASSERT_TRUE(probe->HandleAllocated());
    platform::HWND before = form->Handle();
    // The border is part of the window's creation style, so the form gets a new window. Its child
    // must come back with it: visible, with its text, and found by its new handle.
    form->SetBorderStyle(TFormBorderStyle::bsDialog);
    Pump();
    EXPECT_NE(form->Handle(), before);
    EXPECT_TRUE(platform::IsWindowVisible(form->Handle()));
    EXPECT_TRUE(platform::IsWindowVisible(probe->Handle()));
    char text[32] = {};
    platform::GetWindowText(probe->Handle(), text, sizeof text);
    EXPECT_STREQ(text, "текст");
    EXPECT_EQ(TWinControl::FindControl(probe->Handle()), probe);
}

// Scaling a windowed control scales its children's places, sizes and own
// fonts, then its own; a child taking its parent's font keeps following
// it, and factors of 1 or below 1 scale nothing.
TEST_F(Gui, ScalingAControlScalesItsChildrenAndItself) {
    auto* panel = Add<TProbe>(form.get(), "Panel");
    panel->SetBounds(10, 20, 200, 100);
    auto* own = Add<TProbe>(panel, "Own");
    own->SetBounds(5, 7, 41, 21);
    // A font height of its own stops the probe from following the panel's font, so scaling has to
    // change this font directly.
    own->Font()->SetHeight(-12);
    auto* spot = new TSpot(form.get());
    spot->SetParent(panel);
    spot->SetBounds(50, 60, 10, 10);
    const int ownFontBefore = own->Font()->Height();
    // None of these pairs may change anything. The one with 0 below the line must be turned away
    // before any division.
    for (const auto& [m, d] : {std::pair{1, 1}, std::pair{0, 1}, std::pair{2, 0}, std::pair{-2, 1}}) {
        panel->ScaleBy(m, d);
        EXPECT_EQ(panel->BoundsRect(), Rect(10, 20, 210, 120)) << m << "/" << d;
    }
    panel->ScaleBy(3, 2);
    EXPECT_EQ(panel->BoundsRect(), Rect(15, 30, 315, 180));
    // Edges are scaled, not sizes: 5 gives 7.5 and so 8, 46 gives 69, and the width becomes 61,
    // though 41 times 3/2 alone would round to 62. Neighbours that share an edge therefore still
    // meet.
    EXPECT_EQ(own->BoundsRect(), Rect(8, 11, 69, 42)) << "edges 5, 7, 46, 28 times 3/2, rounded";
    EXPECT_EQ(spot->BoundsRect(), Rect(75, 90, 90, 105));
    // A height of -12 becomes -18; the sign is kept.
    EXPECT_EQ(own->Font()->Height(), ownFontBefore * 3 / 2);
}
