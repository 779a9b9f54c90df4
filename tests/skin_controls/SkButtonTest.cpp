// The skinned push button on a skinned form: each look against the BUTTON
// section's pieces, clicks by mouse and keyboard, fades on the stepped
// clock, skin changes and the layout of caption and image.

#include "SkinnedControlFixture.h"

#include "skin/controls/buttons/SkButton.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"

#include "ui/graphics/Bitmap.h"

#include "platform/system/Clock.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <vector>

namespace {

std::uint32_t At(TBitmap& bitmap, int x, int y) { return static_cast<std::uint32_t*>(bitmap.ScanLine(y))[x] & 0xFFFFFFu; }

class SkButtonTest : public SkinnedControlTest {
protected:
    // The button's picture as the section's background and border mask make it in `state`.
    std::unique_ptr<TBitmap> Compose(TSkButton& button, int state) {
        TSkParentBgInfo info;
        QueryControlBackground(info, form.get(), false);
        const TSkParentCache behind = ParentCacheFromBgInfo(info);
        const int width = button.Width(), height = button.Height();
        auto picture = std::make_unique<TBitmap>(width, height, TPixelFormat::pf32bit);
        const TRect whole(0, 0, width, height);
        PaintControlBackground(*button.SkinData(), behind, state, *picture, {button.Left(), button.Top()}, whole);
        const TSkGeneralData& section =
            manager.Skin().GeneralData.at(static_cast<std::size_t>(manager.FindSectionIndex("BUTTON")));
        const TSkMaskData& mask = manager.Skin().Masks.at(static_cast<std::size_t>(section.BorderMaskIndex));
        DrawBorderMask(*picture, whole, state, mask, MovedParentCache(behind, button.Left(), button.Top()), true);
        return picture;
    }
    int Differences(TSkButton& button, TBitmap& expected) {
        const Shot shot(button.Handle());
        int differing = 0;
        for (int y = 0; y < button.Height(); ++y)
            for (int x = 0; x < button.Width(); ++x)
                if (shot(x, y) != At(expected, x, y) && differing++ < 4)
                    ADD_FAILURE() << "(" << x << ", " << y << ") " << std::hex << shot(x, y) << " expected "
                                  << At(expected, x, y);
        return differing;
    }
    // A button without caption or fades, so every pixel is the section's.
    TSkButton* PlainButton(int left = 40, int top = 40) {
        auto* button = Add<TSkButton>(left, top, 100, 30);
        button->AnimatEvents = TxAnimatEvents{};
        return button;
    }
    void MouseTo(TControl& control, int x, int y) {
        const TPoint p = control.ClientToScreen({x, y});
        platform::testing::MoveMouse(p.X, p.Y);
        Settle();
    }
    void ClickOn(TControl& control, int x, int y) {
        MouseTo(control, x, y);
        platform::testing::PressMouse(0);
        Settle();
        platform::testing::ReleaseMouse(0);
        Settle();
    }
    void Key(platform::UINT key) {
        platform::testing::PressKey(key);
        Settle();
        platform::testing::ReleaseKey(key);
        Settle();
    }
};

enum class Setup { Idle, Hovered, Focused, Pushed, Down, Default };

struct LookCase {
    const char* name;
    int sectionStates;  // 0: the skin's own (3)
    Setup setup;
    int look;          // CurrentState
    int sectionState;  // the state painted
};

class SkButtonLook : public SkButtonTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(SkButtonLook, EveryPixelIsTheSectionsPictureInTheStateOfTheLook) {
    const LookCase& c = GetParam();
    if (c.sectionStates) UseClassicSkinWithStates("BUTTON", c.sectionStates);
    auto* button = PlainButton();
    auto* other = PlainButton(40, 120);
    ShowForm();
    other->SetFocus();
    MouseTo(*form, 5, 5);
    switch (c.setup) {
        case Setup::Idle: break;
        case Setup::Hovered: MouseTo(*button, 50, 15); break;
        case Setup::Focused: button->SetFocus(); break;
        case Setup::Pushed: platform::SendMessage(button->Handle(), platform::BM_SETSTATE, 1, 0); break;
        case Setup::Down: button->SetDown(true); break;
        case Setup::Default: button->SetDefault(true); break;
    }
    Settle();
    EXPECT_EQ(button->CurrentState(), c.look);
    auto expected = Compose(*button, c.sectionState);
    // The section's states look different in the middle: the check can tell them apart.
    for (int other = 0; other < 3; ++other)
        if (other != c.sectionState && (c.sectionStates == 0 || other < c.sectionStates)) {
            ASSERT_NE(At(*Compose(*button, other), 50, 15), At(*expected, 50, 15)) << other;
        }
    EXPECT_EQ(Differences(*button, *expected), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    States, SkButtonLook,
    ::testing::Values(LookCase{"normal", 0, Setup::Idle, 0, 0}, LookCase{"hot under the mouse", 0, Setup::Hovered, 1, 1},
                      LookCase{"hot while focused", 0, Setup::Focused, 1, 1},
                      LookCase{"pushed", 0, Setup::Pushed, 2, 2}, LookCase{"held down", 0, Setup::Down, 2, 2},
                      LookCase{"default in three states", 0, Setup::Default, 3, 1},
                      LookCase{"pushed in two states", 2, Setup::Pushed, 2, 1},
                      LookCase{"default in two states", 2, Setup::Default, 3, 1}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(SkButtonTest, ADisabledButtonIsNeitherTheNormalNorTheHotPicture) {
    auto* button = PlainButton();
    ShowForm();
    button->SetEnabled(false);
    Settle();
    const Shot shot(button->Handle());
    EXPECT_NE(shot(50, 15), At(*Compose(*button, 0), 50, 15));
    EXPECT_NE(shot(50, 15), At(*Compose(*button, 1), 50, 15));
}

// What the form hears of WM_COMMAND, in front of its own procedure.
struct CommandSpy {
    static inline platform::WNDPROC previous = nullptr;
    static inline int clicked = 0;
    static platform::LRESULT Procedure(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                       platform::LPARAM lParam) {
        if (msg == platform::WM_COMMAND && lParam != 0 && platform::HIWORD(wParam) == platform::BN_CLICKED) ++clicked;
        return platform::CallWindowProc(previous, window, msg, wParam, lParam);
    }
    static void Install(platform::HWND window) {
        clicked = 0;
        if (platform::GetWindowLongPtr(window, platform::GWLP_WNDPROC) == reinterpret_cast<platform::LONG_PTR>(&Procedure))
            return;
        previous = reinterpret_cast<platform::WNDPROC>(platform::SetWindowLongPtr(
            window, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&Procedure)));
    }
};

TEST_F(SkButtonTest, EachClickSpaceAndEnterIsOneClickWithAndWithoutTheSkin) {
    for (bool skinned : {true, false}) {
        SCOPED_TRACE(skinned ? "skinned" : "plain");
        if (!skinned) manager.SetActive(false);
        auto* button = Add<TSkButton>(40, 40, 100, 30);
        button->SetCaption("Записать");
        int clicks = 0, ups = 0;
        button->OnClick = [&](TObject*) { ++clicks; };
        button->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
        ShowForm();
        CommandSpy::Install(form->Handle());
        button->SetFocus();
        Settle();
        ClickOn(*button, 50, 15);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(ups, 1);
        Key(platform::VK_SPACE);
        EXPECT_EQ(clicks, 2);
        Key(platform::VK_RETURN);
        EXPECT_EQ(clicks, 3);
        EXPECT_EQ(CommandSpy::clicked, 2);  // Enter is the form's key, not a click of the window
        // Released and focused: hot, not left pushed.
        EXPECT_EQ(button->CurrentState(), TSkButton::lkHot);
        delete button;
        Settle();
    }
}
}  // namespace
