// A skinned form on a real X server: the desktop window's shape leaves out
// the corner pixels the skin's region cuts away, so the screen shows what
// lies under them, not the window's own unpainted black; after a resize,
// a maximize and a restore too.

#include "FormSkinFixture.h"

#include "platform/gdi/Regions.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowRegions.h"

// GoogleTest first: the X headers define names it uses.
#include "tests/support/OtherClientDesktopTest.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// What the desktop shows where no window is: a colour no skin paints.
constexpr unsigned long kDesktopColour = 0x3CB4A0;
constexpr int kCornerSpan = 4;  // the rows and columns looked at in each top corner

class DesktopFormCorners : public OtherClientDesktopTest {
protected:
    void SetUp() override {
        OtherClientDesktopTest::SetUp();
        if (!DesktopReady()) return;
        const ::Window root = DefaultRootWindow(other_);
        XSetWindowBackground(other_, root, kDesktopColour);
        XClearWindow(other_, root);
        XSync(other_, False);
        UseClassicInternalSkin(manager_, folder_);
    }
    void TearDown() override {
        form_.reset();
        SetSkinMessageBoxFunction(nullptr);
        OtherClientDesktopTest::TearDown();
    }

    TForm& ShowSkinnedForm(const std::string& caption) {
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBorderStyle(TFormBorderStyle::bsSizeable);
        form_->SetBounds(40, 30, 320, 200);
        form_->SetCaption(caption);
        new TSkinProvider(form_.get());
        form_->Show();
        return *form_;
    }

    // The window's pixel (x, y) as the whole screen shows it; nothing where
    // it lies off the screen.
    std::optional<unsigned long> ScreenPixel(::Window window, int x, int y) {
        int screenX = 0, screenY = 0;
        ::Window child = 0;
        const ::Window root = DefaultRootWindow(other_);
        XTranslateCoordinates(other_, window, root, x, y, &screenX, &screenY, &child);
        if (screenX < 0 || screenY < 0 || screenX >= DisplayWidth(other_, DefaultScreen(other_)) ||
            screenY >= DisplayHeight(other_, DefaultScreen(other_)))
            return std::nullopt;
        XImage* image = XGetImage(other_, root, screenX, screenY, 1, 1, AllPlanes, ZPixmap);
        if (!image) return std::nullopt;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    // Whether the X server's shape of the window holds its pixel (x, y).
    bool InDesktopShape(::Window window, int x, int y) {
        int count = 0, ordering = 0;
        XRectangle* rects = XShapeGetRectangles(other_, window, ShapeBounding, &count, &ordering);
        bool inside = false;
        for (int i = 0; i < count && !inside; ++i)
            inside = x >= rects[i].x && x < rects[i].x + rects[i].width && y >= rects[i].y &&
                     y < rects[i].y + rects[i].height;
        if (rects) XFree(rects);
        return inside;
    }

    static bool InWindowRegion(TForm& form, int x, int y) {
        const platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
        const bool hasRegion = platform::GetWindowRgn(form.Handle(), region) != platform::ERROR;
        const bool inside = !hasRegion || platform::PtInRegion(region, x, y) != 0;
        platform::DeleteObject(region);
        return inside;
    }

    struct CornerPixel {
        int x, y;
        bool inRegion, inDesktopShape;
        std::optional<unsigned long> shown;  // on the screen
    };
    // The pixels of the window's two top corners.
    std::vector<CornerPixel> Corners(TForm& form) {
        std::vector<CornerPixel> pixels;
        const ::Window window = DesktopWindow(form.Caption());
        if (window == 0) return pixels;
        const int width = form.Width();
        for (int y = 0; y < kCornerSpan; ++y)
            for (int x : {0, 1, 2, 3, width - 4, width - 3, width - 2, width - 1})
                pixels.push_back({x, y, InWindowRegion(form, x, y), InDesktopShape(window, x, y), ScreenPixel(window, x, y)});
        return pixels;
    }
    // A pixel the region cuts away is outside the desktop window's shape,
    // and the screen shows the desktop there.
    static bool AsTheRegion(const CornerPixel& pixel) {
        return pixel.inDesktopShape == pixel.inRegion &&
               (pixel.inRegion || !pixel.shown || *pixel.shown == kDesktopColour);
    }

    // Serves the loop until the window's title shows on the screen and its
    // corners are as its region says, or the bound passes; then says which are not.
    void ExpectCornersAsTheRegion(TForm& form, const std::string& state) {
        const auto settled = [&] {
            const ::Window window = DesktopWindow(form.Caption());
            if (window == 0 || ScreenPixel(window, form.Width() / 2, kCornerSpan) == kDesktopColour) return false;
            const std::vector<CornerPixel> pixels = Corners(form);
            return std::all_of(pixels.begin(), pixels.end(), AsTheRegion);
        };
        Serve(settled);
        const std::vector<CornerPixel> pixels = Corners(form);
        ASSERT_FALSE(pixels.empty()) << state << ": the form never showed";
        int cut = 0;
        for (const CornerPixel& pixel : pixels) {
            cut += pixel.inRegion ? 0 : 1;
            EXPECT_TRUE(AsTheRegion(pixel)) << state << ": pixel " << pixel.x << ", " << pixel.y << (pixel.inRegion ? " in" : " outside")
                                            << " the region is" << (pixel.inDesktopShape ? "" : " not")
                                            << " in the desktop shape and shows " << std::hex
                                            << pixel.shown.value_or(~0ul);
        }
        EXPECT_GT(cut, 0) << state << ": the skin cut no corner";
    }

    TempFolder folder_;
    TSkinManager manager_{nullptr};
    std::unique_ptr<TForm> form_;
};

TEST_F(DesktopFormCorners, TheCutCornersShowTheDesktopInEveryState) {
    TForm& form = ShowSkinnedForm("Skinned corners");
    const struct {
        const char* state;
        std::function<void()> change;
    } states[] = {
        {"shown", [] {}},
        {"resized", [&form] { form.SetBounds(60, 50, 420, 260); }},
        {"maximized", [&form] { platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_MAXIMIZE, 0); }},
        {"restored", [&form] { platform::SendMessage(form.Handle(), platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0); }},
    };
    for (const auto& s : states) {
        s.change();
        ExpectCornersAsTheRegion(form, s.state);
    }
}

}  // namespace
