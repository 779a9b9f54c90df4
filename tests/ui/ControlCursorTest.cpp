// The cursor under the mouse comes from the controls: the screen's cursor
// when one is set, else that of the control the mouse is over (a graphic
// control's, then its window's), a cursor the program made from pictures as
// well as the system's; a control that keeps the default leaves its window
// class's cursor.

#include "tests/ui/ControlFixture.h"

#include "ui/controls/Label.h"
#include "ui/controls/Panels.h"
#include "ui/forms/Screen.h"

#include "platform/window/Cursors.h"

#include <cstdint>
#include <vector>

namespace {

// Not one of the class library's own numbers.
constexpr TCursor crMadeForTest = 301;

class ControlCursor : public ControlFixture {
protected:
    void SetUp() override {
        ControlFixture::SetUp();
        const std::vector<std::uint8_t> andPlane(32, 0x0F), xorPlane(32, 0x30);
        made = platform::CreateCursor(nullptr, 1, 1, 16, 16, andPlane.data(), xorPlane.data());
        ASSERT_NE(made, nullptr);
        Screen->SetCursors(crMadeForTest, made);
        panel = Add<TPanel>(10, 10, 200, 150);
        label = new TLabel(form.get());
        label->SetParent(panel);
        label->SetBounds(20, 20, 60, 20);
        label->SetCaption("Метка");
        ShowForm();
    }
    void TearDown() override {
        Screen->SetCursor(crDefault);
        Screen->SetCursors(crMadeForTest, nullptr);
        ControlFixture::TearDown();
        platform::DestroyCursor(made);
    }
    // The cursor after the mouse came to the control's point, from outside the form.
    static platform::HCURSOR CursorAt(TControl* control, TPoint point) {
        platform::testing::MoveMouse(0, 0);
        Pump();
        const TPoint at = control->ClientToScreen(point);
        platform::testing::MoveMouse(at.X, at.Y);
        Pump();
        return platform::GetCursor();
    }

    platform::HCURSOR made = nullptr;
    TPanel* panel = nullptr;
    TLabel* label = nullptr;
};

TEST_F(ControlCursor, TheCursorUnderTheMouseIsTheScreensElseTheControlsThere) {
    const platform::HCURSOR arrow = platform::LoadCursor(nullptr, platform::IDC_ARROW);
    const platform::HCURSOR wait = platform::LoadCursor(nullptr, platform::IDC_WAIT);
    const platform::HCURSOR cross = platform::LoadCursor(nullptr, platform::IDC_CROSS);
    const struct {
        const char* what;
        TCursor screen, panel, label;
        bool onLabel;
        platform::HCURSOR shown;
    } cases[] = {
        {"all default", crDefault, crDefault, crDefault, false, arrow},
        {"the panel's made cursor", crDefault, crMadeForTest, crDefault, false, made},
        {"the panel's under a default label", crDefault, crMadeForTest, crDefault, true, made},
        {"the label's own", crDefault, crMadeForTest, crCross, true, cross},
        {"the label's beside it: the panel's", crDefault, crCross, crMadeForTest, false, cross},
        {"the label's made cursor", crDefault, crDefault, crMadeForTest, true, made},
        {"the screen's over all", crHourGlass, crMadeForTest, crCross, true, wait},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen->SetCursor(c.screen);
        panel->SetCursor(c.panel);
        label->SetCursor(c.label);
        EXPECT_EQ(CursorAt(panel, c.onLabel ? TPoint{30, 30} : TPoint{150, 100}), c.shown);
    }
}

}  // namespace
