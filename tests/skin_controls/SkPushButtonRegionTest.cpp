// The window region of the skinned push and bit buttons: cut to the border
// mask's transparent corners where the section asks for it, following the
// button's size, and given back whole when the skin goes.

#include "SkinnedControlFixture.h"

#include "skin/controls/buttons/SkBitBtn.h"
#include "skin/controls/buttons/SkButton.h"

#include "skin/core/data/CornerMode.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/masks/BorderMask.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowRegions.h"

#include <functional>
#include <ostream>

namespace {

// The section whose border mask has its corners cut out of the window.
constexpr const char* kCutSection = "BUTTON_HUGE";

// A region handle deleted with its holder.
class HeldRegion {
public:
    explicit HeldRegion(platform::HRGN handle) : handle_(handle) {}
    ~HeldRegion() {
        if (handle_) platform::DeleteObject(handle_);
    }
    HeldRegion(const HeldRegion&) = delete;
    HeldRegion& operator=(const HeldRegion&) = delete;
    platform::HRGN get() const { return handle_; }

private:
    platform::HRGN handle_;
};

struct ButtonKind {
    const char* name;
    std::function<TWinControl*(TForm*)> make;
};

void PrintTo(const ButtonKind& kind, std::ostream* out) { *out << kind.name; }

class SkPushButtonRegion : public SkinnedControlTest, public ::testing::WithParamInterface<ButtonKind> {
protected:
    TWinControl* AddButton(const char* section, int width, int height) {
        TWinControl* button = GetParam().make(form.get());
        button->SetParent(form.get());
        button->SetBounds(30, 30, width, height);
        data = dynamic_cast<TSkCommonData*>(SkinDataOf(*button));
        data->SetSkinSection(section);
        return button;
    }
    static TSkCtrlSkinData* SkinDataOf(TWinControl& button) {
        if (auto* push = dynamic_cast<TSkButton*>(&button)) return push->SkinData();
        return dynamic_cast<TSkBitBtn&>(button).SkinData();
    }
    // The section state the button is painted in (three states: a default button is hot).
    static int PaintedState(TWinControl& button) {
        auto* push = dynamic_cast<TSkButton*>(&button);
        const int look = push ? push->CurrentState() : dynamic_cast<TSkBitBtn&>(button).CurrentState();
        return look == 3 ? 1 : look;
    }
    // The rectangle without the key pixels of the mask's corners, as the skin's own painter cuts it.
    platform::HRGN ExpectedRegion(int width, int height, int state) {
        const TSkMaskData& mask = manager.Skin().Masks.at(static_cast<std::size_t>(data->BorderMaskIndex));
        TBitmap picture(width, height, TPixelFormat::pf32bit);
        platform::HRGN region = platform::CreateRectRgn(0, 0, width, height);
        DrawBorderMaskWithRegion(picture, region, true, state, mask);
        return region;
    }
    // The window's region, or none.
    static platform::HRGN WindowRegion(TWinControl& button, const HeldRegion& into) {
        return platform::GetWindowRgn(button.Handle(), into.get()) != platform::ERROR ? into.get() : nullptr;
    }
    static bool HasRegion(TWinControl& button) {
        const HeldRegion into(platform::CreateRectRgn(0, 0, 0, 0));
        return WindowRegion(button, into) != nullptr;
    }
    void ExpectCutTo(TWinControl& button) {
        const HeldRegion into(platform::CreateRectRgn(0, 0, 0, 0));
        platform::HRGN shown = WindowRegion(button, into);
        ASSERT_NE(shown, nullptr);
        const HeldRegion expected(ExpectedRegion(button.Width(), button.Height(), PaintedState(button)));
        EXPECT_TRUE(platform::EqualRgn(shown, expected.get()));
        // The skin's corners are really round: the check could fail.
        EXPECT_FALSE(platform::PtInRegion(shown, 0, 0));
        EXPECT_FALSE(platform::PtInRegion(shown, button.Width() - 1, 0));
        EXPECT_FALSE(platform::PtInRegion(shown, button.Width() - 1, button.Height() - 1));
        EXPECT_TRUE(platform::PtInRegion(shown, button.Width() / 2, button.Height() / 2));
    }
    TSkCommonData* data = nullptr;
};

TEST_P(SkPushButtonRegion, TheWindowIsCutToTheMasksTransparentCorners) {
    TWinControl* button = AddButton(kCutSection, 200, 100);
    ShowForm();
    const TSkMaskData& mask = manager.Skin().Masks.at(static_cast<std::size_t>(data->BorderMaskIndex));
    ASSERT_EQ(mask.CornerMode, kCornersCutOut);
    ExpectCutTo(*button);
}

TEST_P(SkPushButtonRegion, AResizedButtonIsCutToItsNewSize) {
    TWinControl* button = AddButton(kCutSection, 200, 100);
    ShowForm();
    button->SetBounds(30, 30, 150, 80);
    Settle();
    ExpectCutTo(*button);
}

TEST_P(SkPushButtonRegion, ARemovedSkinGivesTheWindowItsRectangleBack) {
    TWinControl* button = AddButton(kCutSection, 200, 100);
    ShowForm();
    ASSERT_TRUE(HasRegion(*button));
    platform::SendMessage(button->Handle(), SkinCommandMsg, MakeSkinWParam(ScRemoveSkin),
                          reinterpret_cast<platform::LPARAM>(&manager));
    Settle();
    EXPECT_FALSE(HasRegion(*button));
}

TEST_P(SkPushButtonRegion, ASectionWhoseCornersAreNotCutLeavesTheWindowWhole) {
    TWinControl* button = AddButton("BUTTON", 120, 40);
    ShowForm();
    EXPECT_FALSE(HasRegion(*button));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SkPushButtonRegion,
    ::testing::Values(ButtonKind{"push", [](TForm* owner) -> TWinControl* { return new TSkButton(owner); }},
                      ButtonKind{"bit", [](TForm* owner) -> TWinControl* { return new TSkBitBtn(owner); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
