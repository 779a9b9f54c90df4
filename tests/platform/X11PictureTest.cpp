// Pixels shown on an X window straight from a picture's memory: an area
// narrower than the picture goes in bands that fit Xlib's output buffer, so
// that no scratch block as large as the area stays behind in the heap, and
// every pixel of the area arrives where it belongs.

#include "platform/display/X11WindowProperties.h"

// GoogleTest first: the X headers define names it uses.
#include <gtest/gtest.h>

#include "platform/gdi/BitmapSurface.h"
#include "tests/support/SdlOnPrivateXServer.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <malloc.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace {

using platform::LONG;
constexpr LONG kAllRows = std::numeric_limits<LONG>::max();

TEST(X11PictureBands, WholeRowsGoAtOnceANarrowAreaInBandsThatFitTheBuffer) {
    struct Case {
        const char* what;
        LONG areaWidth, pictureWidth, rows;
    } cases[] = {
        {"whole rows", 800, 800, kAllRows},
        {"wider than the picture", 900, 800, kAllRows},
        {"one pixel short of whole", 799, 800, 2},
        {"a button", 100, 800, 20},
        {"a rule one pixel wide", 1, 800, 2048},
        {"a row larger than a band", 3000, 4000, 1},
        {"nothing", 0, 800, kAllRows},
    };
    for (const Case& c : cases) {
        const LONG rows = platform::X11PictureBandRows(c.areaWidth, c.pictureWidth);
        EXPECT_EQ(rows, c.rows) << c.what;
        if (rows != kAllRows && rows > 1) {
            EXPECT_LE(static_cast<std::size_t>(rows * c.areaWidth * 4), platform::kX11NarrowBandBytes) << c.what;
        }
    }
}

class X11PictureTest : public SdlOnPrivateXServerTest {
protected:
    void SetUp() override {
        SdlOnPrivateXServerTest::SetUp();
        if (IsSkipped()) return;
        window_ = SDL_CreateWindow("pixels", 0, 0, kWidth, kHeight, SDL_WINDOW_BORDERLESS);
        reader_ = XOpenDisplay(Server()->Name().c_str());
        ASSERT_TRUE(window_ && reader_);
        if (!platform::X11ShowsPicturesDirectly(window_)) GTEST_SKIP() << "the server's visual is not the picture's";
        picture_ = platform::BitmapSurface::Create(kWidth, kHeight, 32, true, {});
        ASSERT_TRUE(picture_);
        for (LONG y = 0; y < kHeight; ++y)
            for (LONG x = 0; x < kWidth; ++x) picture_->Set(x, y, Pattern(x, y));
    }
    void TearDown() override {
        if (reader_) XCloseDisplay(reader_);
        if (window_) SDL_DestroyWindow(window_);
    }

    static std::uint32_t Pattern(LONG x, LONG y) { return static_cast<std::uint32_t>((x * 7 + y * 131) & 0xFFFFFF); }

    // Waits until the server has drawn what the program sent.
    void Drawn() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info));
        XSync(info.info.x11.display, False);
    }

    // The window's pixel as the server holds it.
    std::uint32_t Shown(LONG x, LONG y) {
        XImage* image = XGetImage(reader_, platform::X11WindowOf(window_), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 0xFFFFFFFF;
        const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
        XDestroyImage(image);
        return pixel;
    }

    static constexpr LONG kWidth = 600, kHeight = 400;
    SDL_Window* window_ = nullptr;
    ::Display* reader_ = nullptr;
    std::shared_ptr<platform::BitmapSurface> picture_;
};

TEST_F(X11PictureTest, ANarrowAreaArrivesWholeAndLeavesNoScratchBlock) {
    // Black all over first, in whole rows; the connection's own buffers are
    // made by then.
    const auto black = platform::BitmapSurface::Create(kWidth, kHeight, 32, true, {});
    ASSERT_TRUE(black);
    platform::PutX11Picture(window_, *black, platform::RECT{0, 0, kWidth, kHeight});
    Drawn();
    const std::size_t before = mallinfo2().uordblks;
    const platform::RECT area{50, 20, 550, 380};
    platform::PutX11Picture(window_, *picture_, area);
    const std::size_t after = mallinfo2().uordblks;
    Drawn();
    // The area is 720 000 bytes; Xlib's scratch block would hold all of them.
    EXPECT_LT(after, before + 2 * platform::kX11NarrowBandBytes);
    const struct {
        LONG x, y;
    } points[] = {{50, 20}, {549, 20}, {50, 379}, {549, 379}, {300, 200}, {51, 21}, {300, 104}, {301, 105}};
    for (const auto& p : points) EXPECT_EQ(Shown(p.x, p.y), Pattern(p.x, p.y)) << p.x << "," << p.y;
    // Outside the area nothing was sent: the window stays black.
    EXPECT_EQ(Shown(49, 20), 0u);
    EXPECT_EQ(Shown(50, 380), 0u);
}

}  // namespace
