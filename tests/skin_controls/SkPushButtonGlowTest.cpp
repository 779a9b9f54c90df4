// The hover glow of the skinned push and bit buttons: lit by the mouse,
// put out when the button is pushed by the space bar or its mode is cancelled.

#include "SkinnedControlFixture.h"

#include "skin/controls/buttons/SkBitBtn.h"
#include "skin/controls/buttons/SkButton.h"
#include "skin/core/controldata/GlowLink.h"

#include "ui/core/ScopeGuards.h"

#include "platform/window/Input.h"

namespace {

// Any value but -1 would do here, because the test reads -1 as no glow.
constexpr int kPushButtonGlow = 5;

// MouseTo takes client coordinates of the control and turns them into the screen coordinates
// MoveMouse is given, then settles so that the caller sees what the move led to.
class SkPushButtonGlow : public SkinnedControlTest {
protected:
    void MouseTo(TControl& control, int x, int y) {
        const TPoint p = control.ClientToScreen({x, y});
        platform::testing::MoveMouse(p.X, p.Y);
        Settle();
    }
};

}  // namespace

// Runs four cases on both button classes, with the glow functions replaced by stubs, so that
// GlowIndex alone tells whether a glow is lit.
TEST_F(SkPushButtonGlow, TheSpaceBarAndACancelledModePutOutTheHoverGlow) {
    UseClassicSkinWithOptions("BUTTON", {{"GLOW", "2"}});
    const TSkGlowFunctions effects = SkinGlowFunctions();
    // The old functions are copied first and put back on scope exit, which also covers an ASSERT
    // that returns early.
    ScopeExit restore([&] { SetSkinGlowFunctions(effects); });
    // The second stub must write -1 through its reference, as the index is what the test checks
    // afterwards.
    SetSkinGlowFunctions({[](const TRect&, const TRect&, const std::string&, TSkinManager*, platform::HWND, int,
                             const std::string&) { return kPushButtonGlow; },
                          [](std::int32_t& index) { index = -1; }, [] {}, nullptr});
    enum class Then { Nothing, SpaceBar, CancelMode, Resize };
    const struct {
        const char* name;
        Then then;
        bool glowing;
    } cases[] = {
        {"hovered and focused", Then::Nothing, true},
        {"space bar", Then::SpaceBar, false},
        {"cancelled mode", Then::CancelMode, false},
        {"resized", Then::Resize, false},
    };
    for (const bool bitButton : {false, true})
        for (const auto& c : cases) {
            TWinControl* button;
            TSkCommonData* data;
            if (bitButton) {
                auto* b = Add<TSkBitBtn>(40, 40, 100, 30);
                button = b;
                data = b->SkinData();
            } else {
                auto* b = Add<TSkButton>(40, 40, 100, 30);
                button = b;
                data = b->SkinData();
            }
            ShowForm();
            // The pointer first goes to the form's corner, outside the button at 40, 40, so that
            // the next move really enters it.
            MouseTo(*form, 5, 5);
            MouseTo(*button, 20, 10);
            button->SetFocus();
            Settle();
            // Without a lit glow the cases that expect none would pass for nothing.
            ASSERT_EQ(data->GlowIndex, kPushButtonGlow) << c.name;
            switch (c.then) {
                case Then::Nothing: break;
                case Then::SpaceBar:
                    platform::testing::PressKey(platform::VK_SPACE);
                    Settle();
                    break;
                case Then::CancelMode: button->Perform(CM_CANCELMODE, 0, 0); break;
                case Then::Resize: button->SetBounds(40, 40, 120, 34); break;
            }
            Settle();
            EXPECT_EQ(data->GlowIndex != -1, c.glowing) << (bitButton ? "bit button, " : "push button, ") << c.name;
            // The key is still down during the check and comes up before the button is deleted, so
            // the next round starts with it released.
            if (c.then == Then::SpaceBar) {
                platform::testing::ReleaseKey(platform::VK_SPACE);
                Settle();
            }
            delete button;
        }
}
