// A skinned form's window states: where it maximizes, what activation does
// to its pixels, and how its image and region follow a new size and the
// maximize and restore commands.

#include "FormSkinFixture.h"

#include "skin/forms/metrics/FrameMetrics.h"

#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowRegions.h"

namespace {

class FormStates : public FormSkinTest {
protected:
    static void Command(TForm& form, platform::WPARAM command) {
        platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, command, 0);
        Settle();
    }
    static TPoint CaptionPoint(TForm& form) { return {form.Width() / 2, Provider(form).TitleCenterY}; }
};

struct ScopedWorkArea {
    explicit ScopedWorkArea(const platform::RECT& usable) { platform::SetWorkArea(usable); }
    ~ScopedWorkArea() { platform::SetWorkArea(platform::RECT{}); }
    ScopedWorkArea(const ScopedWorkArea&) = delete;
    ScopedWorkArea& operator=(const ScopedWorkArea&) = delete;
};

// The part of the window that shows, in screen coordinates.
platform::RECT ShownRect(TForm& form) {
    platform::RECT window{}, box{};
    platform::GetWindowRect(form.Handle(), &window);
    if (platform::GetWindowRgnBox(form.Handle(), &box) == 0) return window;
    return {window.left + box.left, window.top + box.top, window.left + box.right, window.top + box.bottom};
}

}  // namespace

// Whatever side the desktop's panels take, a maximized skinned form shows
// exactly over the usable area, its frame cut away by its region.
TEST_F(FormStates, MaximizedFormShowsExactlyOverTheWorkArea) {
    const platform::RECT screen = platform::ScreenRect();
    const platform::RECT areas[] = {
        {0, 28, screen.right, screen.bottom},          // panel at the top
        {0, 0, screen.right, screen.bottom - 40},      // panel at the bottom
        {56, 0, screen.right, screen.bottom},          // dock on the left
        {0, 0, screen.right - 30, screen.bottom - 24}, // dock on the right, panel below
    };
    for (const platform::RECT& area : areas) {
        ScopedWorkArea work(area);
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Окно");
        Command(form, platform::SC_MAXIMIZE);
        ASSERT_TRUE(platform::IsZoomed(form.Handle()));
        EXPECT_EQ(ShownRect(form), area) << area.left << "," << area.top << "," << area.right << "," << area.bottom;
        const int frame = GetFrameWidth(form.Handle(), nullptr, false);
        platform::RECT window{};
        platform::GetWindowRect(form.Handle(), &window);
        EXPECT_EQ(window.left, area.left - frame);
        EXPECT_EQ(window.top, area.top - frame);
        forms.clear();
    }
}

TEST_F(FormStates, StayOnTopFormMaximizesOverTheWholeMonitor) {
    const platform::RECT screen = platform::ScreenRect();
    ScopedWorkArea work({0, 30, screen.right, screen.bottom});
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Поверх");
    form.SetFormStyle(TFormStyle::fsStayOnTop);
    form.Show();
    Settle();
    Command(form, platform::SC_MAXIMIZE);
    EXPECT_EQ(ShownRect(form), screen);
}

// A form without a frame is not placed by the skin: the platform's own
// maximized placement stands.
TEST_F(FormStates, BorderlessFormKeepsThePlatformsMaximizedPlacement) {
    TForm& form = ShownForm(TFormBorderStyle::bsNone, 200, 120);
    platform::MINMAXINFO asked = platform::DefaultMinMaxInfo(form.Handle());
    const platform::MINMAXINFO plain = asked;
    platform::SendMessage(form.Handle(), platform::WM_GETMINMAXINFO, 0, reinterpret_cast<platform::LPARAM>(&asked));
    EXPECT_EQ(asked.ptMaxPosition.x, plain.ptMaxPosition.x);
    EXPECT_EQ(asked.ptMaxPosition.y, plain.ptMaxPosition.y);
    EXPECT_EQ(asked.ptMaxSize.x, plain.ptMaxSize.x);
    EXPECT_EQ(asked.ptMaxSize.y, plain.ptMaxSize.y);
}

// The classic skin's form section has an inactive and an active look: the
// title changes colour when the form loses activation and comes back when
// it regains it.
TEST_F(FormStates, ActivationRepaintsTheTitleInItsLook) {
    ASSERT_GT(Section("FORM").StateCount, 1);
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Активное");
    const TPoint at = CaptionPoint(form);
    const auto active = platform::testing::WindowPixel(form.Handle(), at.X, at.Y);
    platform::SendMessage(form.Handle(), platform::WM_NCACTIVATE, 0, 0);
    Settle();
    EXPECT_FALSE(Provider(form).ActiveLook);
    const auto inactive = platform::testing::WindowPixel(form.Handle(), at.X, at.Y);
    EXPECT_NE(inactive, active);
    platform::SendMessage(form.Handle(), platform::WM_NCACTIVATE, 1, 0);
    Settle();
    EXPECT_TRUE(Provider(form).ActiveLook);
    EXPECT_EQ(platform::testing::WindowPixel(form.Handle(), at.X, at.Y), active);
}

// An OnShow that sizes the form and activates it: the form takes its shape
// once, not once for each step, and shows as a form shown at that size.
TEST_F(FormStates, SizedAndActivatedByItsOnShowItIsShapedOnce) {
    TForm& direct = ShownForm(TFormBorderStyle::bsSizeable, 420, 260, "Показ");
    const auto expected = platform::testing::WindowPixels(direct.Handle());
    ASSERT_NE(expected, nullptr);
    forms.clear();

    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Показ");
    form.OnShow = [&form](TObject*) {
        form.SetBounds(40, 30, 420, 260);
        form.SetFocus();
    };
    int shapes = 0;
    const auto skinned = form.WindowProc;
    form.WindowProc = [&shapes, skinned](TMessage& message) {
        if (message.Msg == platform::WM_WINDOWPOSCHANGED &&
            (reinterpret_cast<const platform::WINDOWPOS*>(message.LParam)->flags & platform::SWP_FRAMECHANGED))
            ++shapes;
        skinned(message);
    };
    form.Show();
    Settle();
    form.WindowProc = skinned;
    EXPECT_EQ(shapes, 1);
    EXPECT_TRUE(Provider(form).ActiveLook);
    const auto shown = platform::testing::WindowPixels(form.Handle());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->Width(), expected->Width());
    ASSERT_EQ(shown->Height(), expected->Height());
    for (platform::LONG y = 0; y < expected->Height(); ++y)
        for (platform::LONG x = 0; x < expected->Width(); ++x)
            ASSERT_EQ(shown->Get(x, y) & 0xFFFFFFu, expected->Get(x, y) & 0xFFFFFFu) << x << ", " << y;
}

// A new size rebuilds the image and the region for it; the right-hand frame
// is painted where the form now ends, not where it ended.
TEST_F(FormStates, ImageAndRegionFollowANewSize) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Размер");
    TSkinProvider& provider = Provider(form);
    const auto frameColour = platform::testing::WindowPixel(form.Handle(), form.Width() - 1, form.Height() / 2);
    struct Size {
        int width, height;
    } sizes[] = {{420, 260}, {260, 150}, {300, 300}};
    for (const Size& size : sizes) {
        form.SetBounds(form.Left(), form.Top(), size.width, size.height);
        Settle();
        const std::unique_ptr<TBitmap> image = provider.WholeFormImage();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Width(), size.width);
        EXPECT_EQ(image->Height(), size.height);
        platform::RECT box{};
        ASSERT_NE(platform::GetWindowRgnBox(form.Handle(), &box), 0);
        EXPECT_EQ(box.right, size.width);
        EXPECT_EQ(box.bottom, size.height);
        EXPECT_EQ(platform::testing::WindowPixel(form.Handle(), size.width - 1, size.height / 2), frameColour)
            << size.width << "x" << size.height;
        EXPECT_EQ(provider.PrevClientRect.Width(), form.ClientWidth());
        EXPECT_EQ(provider.PrevClientRect.Height(), form.ClientHeight());
    }
}

// Maximize then restore by command: the form comes back to its rectangle
// with the skin's shape, and no title button stays lit.
TEST_F(FormStates, RestoreGivesBackTheRectangleAndTheShape) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200, "Восстановить");
    TSkinProvider& provider = Provider(form);
    platform::RECT before{};
    platform::GetWindowRect(form.Handle(), &before);
    provider.SetHotElement(kHitMaximize, true);
    Command(form, platform::SC_MAXIMIZE);
    EXPECT_EQ(provider.HotElement, 0);
    EXPECT_EQ(provider.MaxButton.State, 0);
    Command(form, platform::SC_RESTORE);
    platform::RECT after{};
    platform::GetWindowRect(form.Handle(), &after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(provider.HotElement, 0);
    ASSERT_NE(provider.SkinData().CacheBitmap, nullptr);
    EXPECT_EQ(provider.SkinData().CacheBitmap->Width(), 320);
    platform::RECT box{};
    ASSERT_NE(platform::GetWindowRgnBox(form.Handle(), &box), 0);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 320);
}
