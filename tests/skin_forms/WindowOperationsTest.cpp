// A skinned form's window made layered with a constant alpha, and the
// screen rectangle it keeps within.

#include "FormSkinFixture.h"

#include "skin/forms/metrics/WindowOperations.h"
#include "skin/forms/states/MaximizedPlacement.h"

#include "skin/core/layered/LayeredBinding.h"

#include "platform/window/LayeredWindows.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

// These tests change a real window's layered state and read the result back from its style bits
// and layer attributes, then compare the limits of a normal and a stay-on-top form. Style is the
// reader the layered tests share, given the index of the plain or the extended style. Layered
// entry points and the work area are shared by the whole process, so a test that replaces them
// puts them back.
platform::DWORD Style(platform::HWND window, int index) {
    return static_cast<platform::DWORD>(platform::GetWindowLongPtr(window, index));
}

TEST_F(FormSkinTest, SetLayeredAlphaMakesTheWindowLayeredOnceAndSetsItsAlpha) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200);
    const platform::HWND window = form.Handle();
    ASSERT_FALSE(Style(window, platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED);
    // The call returns true only when it adds the layer, so just the first one does. At 255 the
    // window is fully opaque but stays layered.
    for (auto [alpha, added] : std::vector<std::pair<platform::BYTE, bool>>{{200, true}, {90, false}, {255, false}}) {
        EXPECT_EQ(SetLayeredAlpha(window, true, alpha), added) << int(alpha);
        EXPECT_TRUE(Style(window, platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED);
        platform::BYTE shown = 0;
        platform::DWORD flags = 0;
        ASSERT_TRUE(platform::GetLayeredWindowAttributes(window, nullptr, &shown, &flags));
        EXPECT_EQ(shown, alpha);
        EXPECT_EQ(flags, platform::LWA_ALPHA);
    }
    EXPECT_TRUE(Style(window, platform::GWL_STYLE) & platform::WS_VISIBLE);
}

TEST_F(FormSkinTest, SetLayeredAlphaWithoutLayersTakesTheWindowOffTheScreen) {
    for (bool available : {true, false}) {
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200);
        const platform::HWND window = form.Handle();
        SetLayeredAlpha(window, true, 128);
        // An empty table stands for a system without layered windows; the real one is kept to be
        // put back.
        const TSkLayeredEntryPoints saved =
            available ? LayeredEntryPoints() : skin_testing::ReplaceLayeredEntryPoints({});
        // Asked for no layer, or with no layered windows at hand.
        EXPECT_FALSE(SetLayeredAlpha(window, !available, 128)) << available;
        // Put back before the checks, so the next user of layered windows finds the real
        // functions.
        if (!available) skin_testing::ReplaceLayeredEntryPoints(saved);
        EXPECT_FALSE(Style(window, platform::GWL_EXSTYLE) & platform::WS_EX_LAYERED);
        EXPECT_FALSE(Style(window, platform::GWL_STYLE) & platform::WS_VISIBLE);
    }
}

TEST_F(FormSkinTest, AStayOnTopFormKeepsWithinTheMonitorOthersWithinTheWorkArea) {
    const platform::RECT screen = platform::ScreenRect();
    // Top, right and bottom are cut by different amounts, 30, 50 and 40, so mixed-up edges would
    // show.
    const platform::RECT work{screen.left, screen.top + 30, screen.right - 50, screen.bottom - 40};
    platform::SetWorkArea(work);
    TForm& normal = ShownForm(TFormBorderStyle::bsSizeable, 300, 200);
    TForm& onTop = NewForm(TFormBorderStyle::bsSizeable, 300, 200);
    onTop.SetFormStyle(TFormStyle::fsStayOnTop);
    onTop.Show();
    Settle();
    EXPECT_EQ(MonitorRect(&normal), TRect(work.left, work.top, work.right, work.bottom));
    EXPECT_EQ(MonitorRect(&onTop), TRect(screen.left, screen.top, screen.right, screen.bottom));
    // An empty rectangle drops the custom work area, and the normal form gets the whole screen
    // again.
    platform::SetWorkArea(platform::RECT{});
    EXPECT_EQ(MonitorRect(&normal), TRect(screen.left, screen.top, screen.right, screen.bottom));
}

}  // namespace
