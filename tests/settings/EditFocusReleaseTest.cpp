// The settings windows' focus release: a click beside the controls takes the
// focus from a spin edit being typed in, per window, with the application's
// own message handler kept beneath.

#include "settings/ranges/EditFocusRelease.h"
#include "skin/controls/spinedits/SkDecimalSpinEdit.h"
#include "skin/controls/spinedits/SkSpinButton.h"
#include "tests/device/WindowDriving.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollBox.h"
#include "ui/forms/Application.h"
#include "ui/forms/Screen.h"
#include "platform/window/Focus.h"

#include <gtest/gtest.h>

namespace {

struct EditFocusReleaseWindow {
    explicit EditFocusReleaseWindow(int left) {
        form.SetBounds(left, 50, 300, 200);
        target->SetParent(&form);
        target->SetBounds(0, 0, 300, 60);
        edit->SetParent(&form);
        edit->SetBounds(10, 70, 80, 22);
        label->SetParent(&form);
        label->SetCaption("label");
        label->SetBounds(10, 110, 200, 60);
        form.Show();
        Pump();
    }
    // Through the application, whose message handler the release is.
    static void Pump() { Application->ProcessMessages(); }
    // A click on the label while the edit has the focus: true when the target took it.
    bool ClickReleases() { return ClickAtReleases(label->ClientToScreen({20, 20})); }
    bool ClickAtReleases(TPoint p) {
        edit->SetFocus();
        Pump();
        platform::testing::MoveMouse(p.X, p.Y);
        platform::testing::PressMouse(0);
        Pump();
        platform::testing::ReleaseMouse(0);
        Pump();
        return form.ActiveControl() == target;
    }
    TForm form{nullptr};
    TScrollBox* target = new TScrollBox(&form);
    TSkDecimalSpinEdit* edit = new TSkDecimalSpinEdit(&form);
    // Beside the controls: a click on it moves no focus by itself.
    TLabel* label = new TLabel(&form);
};

TEST(EditFocusReleaseTest, EachWindowKeepsItsReleaseAndTheApplicationsHandlerRuns) {
    platform::testing::UseHeadlessDisplay();
    int seen = 0;
    Application->OnMessage = [&seen](platform::MSG&, bool&) { ++seen; };
    EditFocusReleaseWindow a(20), b(400);
    EXPECT_FALSE(a.ClickReleases());

    RegisterEditFocusRelease(&a.form, a.target);
    RegisterEditFocusRelease(&b.form, b.target);
    UnregisterEditFocusRelease(&b.form);
    EXPECT_TRUE(a.ClickReleases());
    EXPECT_FALSE(b.ClickReleases());
    EXPECT_GT(seen, 0);

    UnregisterEditFocusRelease(&a.form);
    EXPECT_FALSE(a.ClickReleases());
    seen = 0;
    platform::MSG msg{};
    bool handled = false;
    ASSERT_TRUE(Application->OnMessage);
    Application->OnMessage(msg, handled);
    EXPECT_EQ(seen, 1);
    Application->OnMessage = nullptr;
}

// The arrows are part of the spin edit: pressing them steps the value and
// leaves the focus where it is.
TEST(EditFocusReleaseTest, APressOnTheSpinArrowsKeepsTheFocus) {
    platform::testing::UseHeadlessDisplay();
    EditFocusReleaseWindow a(20);
    a.edit->SetValue(1);
    RegisterEditFocusRelease(&a.form, a.target);
    TSkSpinButton* arrows = a.edit->SpinButtons();
    ASSERT_NE(arrows, nullptr);
    EXPECT_FALSE(a.ClickAtReleases(arrows->ClientToScreen({arrows->Width() / 2, 2})));
    EXPECT_EQ(a.form.ActiveControl(), a.edit);
    EXPECT_GT(a.edit->Value(), 1) << "the upper arrow stepped the value";
    UnregisterEditFocusRelease(&a.form);
}

// A click in another window leaves that window active, whether or not a
// settings window with an edit left focused takes its focus back.
TEST(EditFocusReleaseTest, AClickInAnotherWindowLeavesThatWindowActive) {
    platform::testing::UseHeadlessDisplay();
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "with the release" : "without it");
        EditFocusReleaseWindow settings(20), other(400);
        if (released) RegisterEditFocusRelease(&settings.form, settings.target);
        settings.edit->SetFocus();
        EditFocusReleaseWindow::Pump();
        const TPoint p = other.label->ClientToScreen({20, 20});
        platform::testing::MoveMouse(p.X, p.Y);
        platform::testing::PressMouse(0);
        EditFocusReleaseWindow::Pump();
        platform::testing::ReleaseMouse(0);
        EditFocusReleaseWindow::Pump();
        EXPECT_EQ(platform::GetActiveWindow(), other.form.Handle());
        EXPECT_EQ(Screen->ActiveForm(), &other.form);
        if (released) {
            // The edit is no longer the one typed in when the window comes back.
            EXPECT_EQ(settings.form.ActiveControl(), settings.target);
            UnregisterEditFocusRelease(&settings.form);
        }
    }
}

}  // namespace
