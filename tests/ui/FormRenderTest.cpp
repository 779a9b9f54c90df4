/*
 * Draws forms on a headless display and reads their pixels back, and runs timers and hints on a
 * virtual clock. Two small controls with known shapes and colours serve as subjects. Time moves
 * only when a test advances the clock, and its effects appear only once messages are pumped, so
 * the two steps go together. Handlers set on the global Application refer to a test's local
 * variables and are cleared before that test ends.
 */
#include "tests/support/WindowDump.h"
#include "ui/core/Exceptions.h"
#include "ui/forms/Application.h"
#include "ui/forms/CustomControl.h"
#include "ui/forms/Form.h"
#include "ui/forms/HintWindow.h"
#include "ui/forms/Timer.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/system/Clock.h"
#include "platform/window/Placement.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A windowed panel that paints its colour, a frame and its caption.
class TCaptionPanel : public TCustomControl {
public:
    // Accepting controls is what lets this panel act as parent to others, such as the lamp placed
    // in one below.
    explicit TCaptionPanel(TComponent* owner) : TCustomControl(owner) {
        ControlStyle.Include(TControlStyleItem::csAcceptsControls);
    }

protected:
    void Paint() override {
        TCanvas& c = *Canvas();
        c.Brush()->SetColor(Color());
        c.Pen()->SetColor(clBtnShadow);
        c.Rectangle(ClientRect());
        // The background is filled by now; a clear brush keeps TextOut from painting a box behind
        // the letters.
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        c.TextOut(8, 6, Caption());
    }
};

// A graphic control: a filled circle with a label under it.
class TLamp : public TGraphicControl {
public:
    explicit TLamp(TComponent* owner) : TGraphicControl(owner) {}

protected:
    void Paint() override {
        TCanvas& c = *Canvas();
        c.Brush()->SetColor(Color());
        c.Pen()->SetColor(clBlack);
        // The lowest 16 pixels are left to the label, so a lamp of 60 by 76 gets a true circle of
        // 60 by 60.
        c.Ellipse(0, 0, Width(), Height() - 16);
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        c.Font()->SetColor(clWindowText);
        c.TextOut(2, Height() - 15, Caption());
    }
};

class Rendering : public ::testing::Test {
protected:
    // Runs once before the tests of the suite, so the headless display is in place before the
    // first window is created.
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
};

}  // namespace

TEST_F(Rendering, AFormWithPaintedGraphicAndWindowedControls) {
    TForm form(nullptr);
    form.SetCaption("Настройки контроллера");
    form.SetBounds(50, 50, 360, 220);
    auto* status = new TCaptionPanel(&form);
    status->SetParent(&form);
    status->SetAlign(TAlign::alTop);
    status->SetHeight(30);
    status->SetColor(0x00A000);  // green: the device is there
    status->SetCaption("Устройство подключено");
    auto* group = new TCaptionPanel(&form);
    group->SetParent(&form);
    group->SetBounds(10, 40, 200, 130);
    group->SetColor(clWindow);
    group->SetCaption("Маркеры");
    auto* lamp = new TLamp(&form);
    // The form owns the lamp and will free it, while the panel is its parent: the bounds below
    // count from the panel's corner.
    lamp->SetParent(group);
    lamp->SetBounds(20, 30, 60, 76);
    lamp->SetColor(0xB3B3FF);
    lamp->SetCaption("Старт");
    auto* lamp2 = new TLamp(&form);
    lamp2->SetParent(&form);
    lamp2->SetBounds(240, 60, 80, 96);
    lamp2->SetColor(clBlue);
    lamp2->SetCaption("Апогей");
    form.Show();
    // Painting happens as messages are handled, so the pixels can be read only after this.
    platform::testing::PumpMessages();

    // Carries a point from the control to the screen, then to the form's client area, and adds the
    // distance from the window's corner to that area. WindowPixel counts from the corner of the
    // whole window, frame and title bar included.
    auto pixel = [&](TControl* c, int x, int y) {
        TPoint screen = c->ClientToScreen({x, y});
        TPoint inForm = form.ScreenToClient(screen);
        TPoint origin = form.ClientOrigin();
        platform::RECT window;
        platform::GetWindowRect(form.Handle(), &window);
        return platform::testing::WindowPixel(form.Handle(), inForm.X + origin.X - window.left,
                                              inForm.Y + origin.Y - window.top);
    };
    EXPECT_EQ(pixel(status, 200, 25), 0x00A000u);  // 0x00RRGGBB: the panel's green
    EXPECT_EQ(pixel(group, 150, 120), 0xFFFFFFu);  // clWindow
    // The centre of the 60 by 60 circle. The control's colour has red in its low byte and the
    // pixel has it in the high one, so 0xB3B3FF reads back as 0xFFB3B3.
    EXPECT_EQ(pixel(lamp, 30, 30), 0xFFB3B3u);     // the light red lamp, painted inside its parent's window
    EXPECT_EQ(pixel(lamp2, 40, 40), 0x0000FFu);
    // Point (330, 160) lies right of the second lamp, which ends at 320, so only the bare form is
    // there.
    EXPECT_EQ(pixel(&form, 350 - 20, 200 - 40), 0xD4D0C8u);  // the form's button face

    // For a person to look at: VELZAR_DUMP_DIR=/some/folder.
    DumpWindowForAPerson(form.Handle(), "ui-form.png");
}

TEST_F(Rendering, TimersTickOnTheClockAndSurviveTheirExceptions) {
    platform::testing::VirtualClockScope clock;
    std::vector<std::string> shown;
    // Takes the place of the message box, so an exception's text is recorded and no modal box
    // waits for an answer.
    Application->SetMessageBoxFunction([&](const std::string& text, const std::string&, unsigned) {
        shown.push_back(text);
        return 1;
    });
    TTimer timer(nullptr);
    int ticks = 0;
    timer.SetInterval(200);
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        // Thrown after the count goes up, so the second tick still counts. The text later arrives
        // in the message box with a full stop added.
        if (ticks == 2) throw EConvertError("tick failed");
    };
    auto run = [](int ms) {
        platform::testing::AdvanceClock(ms);
        platform::testing::PumpMessages();
    };
    // After the three runs from here the clock stands at 150, 210 and 410 ms, which with a 200 ms
    // interval gives 0, 1 and 2 ticks.
    run(150);
    EXPECT_EQ(ticks, 0);
    run(60);
    EXPECT_EQ(ticks, 1);
    run(200);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"tick failed."}));
    timer.SetEnabled(true);  // already running: keeps its phase
    run(200);
    // The third tick shows that the exception in the second did not stop the timer.
    EXPECT_EQ(ticks, 3);
    timer.SetEnabled(false);
    // Two whole intervals pass while the timer is disabled, without a tick.
    run(400);
    EXPECT_EQ(ticks, 3);
    // The function refers to the local list, so it must not stay installed after the test.
    Application->SetMessageBoxFunction(nullptr);
}

TEST_F(Rendering, HintsShowAfterThePauseAndHideAfterTheirTime) {
    platform::testing::VirtualClockScope clock;
    TForm form(nullptr);
    form.SetBounds(40, 40, 300, 200);
    auto* lamp = new TLamp(&form);
    lamp->SetParent(&form);
    lamp->SetBounds(20, 20, 60, 60);
    // The bar separates a short hint from a long one; the part before it is what the handler and
    // the hint window receive.
    lamp->SetHint("Уровень|Длинная подсказка");
    lamp->SetShowHint(true);
    auto* quiet = new TLamp(&form);
    quiet->SetParent(&form);
    quiet->SetBounds(120, 20, 60, 60);
    std::vector<std::string> asked;
    // The text, the permission and the info come by reference, so the colour set here reaches the
    // hint window. The check on HintControl also fails if the lamp without a hint ever asks.
    Application->OnShowHint = [&](std::string& text, bool& canShow, THintInfo& info) {
        asked.push_back(text);
        EXPECT_EQ(info.HintControl, lamp);
        info.HintColor = 0xB3B3FF;
        canShow = true;
    };
    form.Show();
    auto run = [](int ms) {
        platform::testing::AdvanceClock(ms);
        platform::testing::PumpMessages();
    };
    run(0);
    TPoint over = lamp->ClientToScreen({10, 10});
    platform::testing::MoveMouse(over.X, over.Y);
    run(0);  // the move is handled now, and the pause starts
    // 400 ms is still short of the pause; the next 150 bring the total to 550 and the hint
    // appears.
    run(400);
    EXPECT_TRUE(asked.empty());
    run(150);  // past HintPause (500 ms)
    ASSERT_EQ(asked, (std::vector<std::string>{"Уровень"}));
    THintWindow* hint = Application->HintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->HintShowing());
    EXPECT_EQ(hint->Text(), "Уровень");
    EXPECT_EQ(hint->Color(), 0xB3B3FF);
    EXPECT_EQ(hint->Top(), over.Y + 16);  // under the mouse
    // Ten milliseconds past the display time, with the mouse still over the lamp: the hint goes
    // away by itself.
    run(Application->HintHidePause + 10);
    EXPECT_FALSE(hint->HintShowing());

    // A control without a hint shows none; leaving cancels a pending one.
    TPoint elsewhere = quiet->ClientToScreen({10, 10});
    platform::testing::MoveMouse(elsewhere.X, elsewhere.Y);
    run(0);
    // Twice the usual pause over the control without a hint must bring no request.
    run(1000);
    platform::testing::MoveMouse(over.X, over.Y);
    run(0);
    // Only 100 ms over the lamp, so its hint is pending when the mouse leaves. The full second
    // that follows must not bring it up, and the count of requests stays at one.
    run(100);
    platform::testing::MoveMouse(elsewhere.X, elsewhere.Y);
    run(0);
    run(1000);
    EXPECT_EQ(asked.size(), 1u);
    Application->OnShowHint = nullptr;
}
