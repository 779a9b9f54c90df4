// The window region of a skinned form: the key-coloured corner pixels of
// the skin's border mask are cut away, so the desktop's hit test finds
// nothing of the form there.

#include "FormSkinFixture.h"

#include "platform/gdi/Regions.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowRegions.h"

namespace {

class FormRegion : public FormSkinTest {
protected:
    static bool Hits(TForm& form, int x, int y) {
        platform::RECT box{};
        platform::GetWindowRect(form.Handle(), &box);
        return platform::WindowFromPoint({box.left + x, box.top + y}) == form.Handle();
    }
    static bool InRegion(TForm& form, int x, int y) {
        const platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
        platform::GetWindowRgn(form.Handle(), region);
        const bool inside = platform::PtInRegion(region, x, y) != 0;
        platform::DeleteObject(region);
        return inside;
    }
};

TEST_F(FormRegion, RoundedTopCornersAreOutside) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200);
    const int w = form.Width(), h = form.Height();
    struct Point {
        int x, y;
        bool inside;
    };
    const Point points[] = {
        {0, 0, false},     {1, 0, false},     {0, 1, false},     {w - 1, 0, false}, {w - 2, 0, false},
        {w - 1, 1, false}, {2, 0, true},      {1, 1, true},      {0, 2, true},      {w - 3, 0, true},
        {w - 2, 1, true},  {0, h - 1, true},  {w - 1, h - 1, true}, {w / 2, h / 2, true},
    };
    for (const Point& p : points) {
        EXPECT_EQ(InRegion(form, p.x, p.y), p.inside) << p.x << ", " << p.y;
        EXPECT_EQ(Hits(form, p.x, p.y), p.inside) << p.x << ", " << p.y;
    }
}

TEST_F(FormRegion, MaximizedFormLosesTheFrameHangingOffTheScreen) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200);
    form.SetWindowState(TWindowState::wsMaximized);
    form.Show();
    Settle();
    const int frame = platform::GetSystemMetrics(platform::SM_CXFRAME);
    platform::RECT box{};
    ASSERT_NE(platform::GetWindowRgnBox(form.Handle(), &box), 0);
    EXPECT_EQ(box.left, frame);
    EXPECT_EQ(box.top, frame);
    EXPECT_EQ(box.right, form.Width() - frame);
    EXPECT_EQ(box.bottom, form.Height() - frame);
}

TEST_F(FormRegion, MaximizedFormWithAWidthLimitKeepsTheSkinShape) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200);
    form.Constraints()->MaxWidth = 2000;
    form.SetWindowState(TWindowState::wsMaximized);
    form.Show();
    Settle();
    EXPECT_FALSE(InRegion(form, 0, 0));
    EXPECT_TRUE(InRegion(form, 2, 0));
    EXPECT_TRUE(InRegion(form, 0, form.Height() - 1));
}

TEST_F(FormRegion, MaskWithoutKeyPixelsCutsNothing) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200);
    TSkinProvider& provider = Provider(form);
    provider.UpdateRegionParts();
    EXPECT_EQ(provider.RegionParts.size(), 4u);
    provider.SkinData().BorderMaskIndex = Section("STATUSBAR").BorderMaskIndex;
    provider.UpdateRegionParts();
    EXPECT_TRUE(provider.RegionParts.empty());
    provider.UpdateRegion(false);
    EXPECT_TRUE(InRegion(form, 0, 0));
    EXPECT_TRUE(Hits(form, 0, 0));
}

}  // namespace
