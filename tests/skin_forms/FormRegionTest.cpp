// The window region of a skinned form: the key-coloured corner pixels of
// the skin's border mask are cut away, so the desktop's hit test finds
// nothing of the form there.

#include "FormSkinFixture.h"

#include "platform/gdi/Regions.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowTree.h"

#include <vector>

namespace {

// Checks the outline of a skinned form from two sides: the window region itself, and the window
// the desktop reports under a screen point. The static helpers take points measured from the
// window's top-left corner, so expectations don't depend on where the form stands. A recorder
// placed over the form's window procedure notes whether frame changes during a show or a resize
// ask for a repaint. The remaining tests read the region of maximized forms and of a form whose
// mask has nothing to cut.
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
    // Three pixels go at each top corner. At a width of 320 the right corner loses 319 and 318 in
    // row 0 and 319 in row 1. The nearest kept pixels, such as (2, 0), (1, 1) and (0, 2), pin the
    // edge of the cut, so one pixel too many fails as well. Both bottom corners stay.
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

// Whether each frame change of a window (its shape set) asks for a repaint;
// heard under every procedure the form's window has.
class FrameChanges {
public:
    explicit FrameChanges(platform::HWND window) : window_(window) {
        // Set before the procedure is installed, because Procedure reads this pointer on each
        // message. The window must already exist.
        Self() = this;
        previous_ = reinterpret_cast<platform::WNDPROC>(platform::SetWindowLongPtr(
            window, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&Procedure)));
    }
    ~FrameChanges() {
        // The old procedure goes back before the pointer is cleared; the other way round, a
        // message in between would reach Procedure with a null recorder.
        platform::SetWindowLongPtr(window_, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(previous_));
        Self() = nullptr;
    }
    std::vector<bool> repaints;

private:
    // A window procedure is a plain function without an object, so it finds the recorder through
    // this one shared pointer. Only one recorder may live at a time.
    static FrameChanges*& Self() {
        static FrameChanges* self = nullptr;
        return self;
    }
    static platform::LRESULT Procedure(platform::HWND w, platform::UINT m, platform::WPARAM wp, platform::LPARAM lp) {
        FrameChanges* self = Self();
        if (m == platform::WM_WINDOWPOSCHANGING) {
            const auto* pos = reinterpret_cast<const platform::WINDOWPOS*>(lp);
            // Noted before the message is passed on, so the flags are those of the request.
            // SWP_FRAMECHANGED together with SWP_NOREDRAW records false; SWP_FRAMECHANGED without
            // it records true.
            if (pos->flags & platform::SWP_FRAMECHANGED) self->repaints.push_back(!(pos->flags & platform::SWP_NOREDRAW));
        }
        return platform::CallWindowProc(self->previous_, w, m, wp, lp);
    }
    platform::HWND window_;
    platform::WNDPROC previous_ = nullptr;
};

// A form placed as it is shown takes its shape without a repaint, and its
// frame is painted all the same; one shown where it was designed, or
// maximized, takes it with a repaint, as does one whose show animation
// shows it first, and a shape changed later.
TEST_F(FormRegion, AFormPlacedAsItIsShownTakesItsShapeWithoutARepaint) {
    const struct {
        const char* name;
        TPosition position;
        TWindowState state;
        bool animated;
        bool repaint;
    } cases[] = {{"centred on the screen", TPosition::poScreenCenter, TWindowState::wsNormal, false, false},
                 {"centred on the desktop", TPosition::poDesktopCenter, TWindowState::wsNormal, false, false},
                 {"where it was designed", TPosition::poDesigned, TWindowState::wsNormal, false, true},
                 {"centred and maximized", TPosition::poScreenCenter, TWindowState::wsMaximized, false, true},
                 {"centred, with its show animation", TPosition::poScreenCenter, TWindowState::wsNormal, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Окно");
        form.SetPosition(c.position);
        form.SetWindowState(c.state);
        lastProvider->AllowAnimation = c.animated;
        // Makes the window ahead of Show, so that the recorder is in place for the frame changes
        // of the show itself.
        form.HandleNeeded();
        {
            FrameChanges shown(form.Handle());
            form.Show();
            ASSERT_FALSE(shown.repaints.empty());
            // Each recorded change must agree with the case: two changes in a centred form have to
            // read {false, false}. The assertion before it keeps an empty record from passing.
            EXPECT_EQ(shown.repaints, std::vector<bool>(shown.repaints.size(), c.repaint));
        }
        Settle();
        // The corner is tested only for a normal window; the maximized case passes here whatever
        // its region is.
        EXPECT_FALSE(InRegion(form, 0, 0) && c.state == TWindowState::wsNormal);
        const TBitmap& image = *Provider(form).SkinData().CacheBitmap;
        const int x = form.Width() / 2, y = Provider(form).TitleCenterY;
        // A title pixel on screen must match the provider's cached image, which shows that the
        // frame was painted even when the shape asked for no repaint. The mask leaves out the top
        // byte, as Rgb does.
        EXPECT_EQ(platform::testing::WindowPixel(form.Handle(), x, y) & 0xFFFFFF, Rgb(image, x, y));
        form.Hide();
        Settle();
    }
    // Shown, its shape changed by a new size repaints.
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200, "Окно");
    form.SetPosition(TPosition::poScreenCenter);
    form.Show();
    Settle();
    // Installed after the form has settled, so the changes of showing it are not recorded.
    FrameChanges resized(form.Handle());
    form.SetBounds(form.Left(), form.Top(), 360, 240);
    Settle();
    ASSERT_FALSE(resized.repaints.empty());
    EXPECT_TRUE(resized.repaints.back());
}

TEST_F(FormRegion, MaximizedFormLosesTheFrameHangingOffTheScreen) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 320, 200);
    form.SetWindowState(TWindowState::wsMaximized);
    form.Show();
    Settle();
    const int frame = platform::GetSystemMetrics(platform::SM_CXFRAME);
    platform::RECT box{};
    ASSERT_NE(platform::GetWindowRgnBox(form.Handle(), &box), 0);
    // The region is in window coordinates, so the part off the screen is a band of one frame width
    // on each side. With a frame of 4 and a width of 808, the box runs from 4 to 804.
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
    // A region trimmed by the frame, as in the test before, would leave this bottom-left pixel
    // out.
    EXPECT_TRUE(InRegion(form, 0, form.Height() - 1));
}

TEST_F(FormRegion, MaskWithoutKeyPixelsCutsNothing) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 320, 200);
    TSkinProvider& provider = Provider(form);
    provider.UpdateRegionParts();
    EXPECT_EQ(provider.RegionParts.size(), 4u);
    // Gives the form the mask of another section, then works the parts out again; the list must be
    // emptied rather than keep its four old entries.
    provider.SkinData().BorderMaskIndex = Section("STATUSBAR").BorderMaskIndex;
    provider.UpdateRegionParts();
    EXPECT_TRUE(provider.RegionParts.empty());
    provider.UpdateRegion(false);
    EXPECT_TRUE(InRegion(form, 0, 0));
    EXPECT_TRUE(Hits(form, 0, 0));
}

}  // namespace
