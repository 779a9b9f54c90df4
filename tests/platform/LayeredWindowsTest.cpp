/*
 * Checks what a layered window finally shows, by reading its pixels back as premultiplied values
 * with alpha in the top byte. Such a window gets its content in two ways: UpdateLayeredWindow
 * hands over a finished picture, while SetLayeredWindowAttributes applies a constant alpha or a
 * colour key to what the window paints itself. The tests cover both, along with the windows that
 * refuse these calls and pictures that only partly overlap their source.
 */
#include "platform/gdi/PensBrushes.h"
#include "platform/system/LastError.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/Painting.h"
#include "tests/platform/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

using namespace windowtest;

namespace {

class LayeredWindows : public WindowTest {};

}  // namespace

TEST_F(LayeredWindows, APictureWithPerPixelAlphaShowsScaledByTheConstantAlpha) {
    HWND window = Make(WS_POPUP | WS_VISIBLE, 0, 0, 4, 2, nullptr, WS_EX_LAYERED);
    PixelCanvas picture(4, 2);
    picture.SetRaw(0, 0, 0xFF0000FF);  // opaque blue
    picture.SetRaw(1, 0, 0x80000080);  // half-transparent blue, premultiplied
    picture.SetRaw(2, 0, 0x00000000);  // fully transparent
    // The third member is the constant alpha, 128 of 255; AC_SRC_ALPHA makes the picture's own
    // alpha count as well.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, AC_SRC_ALPHA};
    POINT source{0, 0};
    POINT place{50, 60};
    SIZE size{4, 2};
    // The window was made at (0, 0); this one call both moves it to (50, 60) and sets its picture.
    ASSERT_TRUE(UpdateLayeredWindow(window, nullptr, &place, &size, picture.Dc(), &source, 0, &blend, ULW_ALPHA));
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect, (RECT{50, 60, 54, 62}));
    auto shown = platform::testing::WindowPixels(window);
    ASSERT_TRUE(shown);
    // The constant alpha scales colour and alpha alike: 255 * 128 / 255 = 128 = 0x80, and for the
    // next pixel 128 * 128 / 255 is about 64 = 0x40.
    EXPECT_EQ(shown->Get(0, 0), 0x80000080u);
    EXPECT_EQ(shown->Get(1, 0), 0x40000040u);
    EXPECT_EQ(shown->Get(2, 0), 0u);
}

TEST_F(LayeredWindows, ConstantAlphaAndAColourKeyApplyToThePaintedPixels) {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = CALLBACK_Record;
    windowClass.lpszClassName = "Velzar.Layered.White";
    windowClass.hbrBackground = CreateSolidBrush(RGB(255, 255, 255));
    RegisterClass(&windowClass);
    HWND window = CreateWindowEx(WS_EX_LAYERED, "Velzar.Layered.White", "", WS_POPUP | WS_VISIBLE, 0, 0, 3, 3, nullptr,
                                 nullptr, nullptr, nullptr);
    made_.push_back(window);
    ASSERT_TRUE(SetLayeredWindowAttributes(window, 0, 51, LWA_ALPHA));
    platform::testing::PumpMessages();
    // White at alpha 51 gives 255 * 51 / 255 = 51 = 0x33 in all four channels, since the colour is
    // premultiplied.
    EXPECT_EQ(platform::testing::WindowPixels(window)->Get(1, 1), 0x33333333u);
    BYTE alpha = 0;
    DWORD flags = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 51);
    EXPECT_EQ(flags, LWA_ALPHA);
    SetLayeredWindowAttributes(window, RGB(255, 255, 255), 255, LWA_COLORKEY);
    // The whole background is the key colour, so the pixel turns fully clear. Nothing is pumped in
    // between: the new attributes act on pixels already painted.
    EXPECT_EQ(platform::testing::WindowPixels(window)->Get(1, 1), 0u);
    // Taking the style away makes it an ordinary, opaque window again.
    SetWindowLong(window, GWL_EXSTYLE, 0);
    platform::testing::PumpMessages();
    EXPECT_EQ(platform::testing::WindowPixels(window)->Get(1, 1), 0xFFFFFFFFu);
}

TEST_F(LayeredWindows, OnlyLayeredTopLevelWindowsTakeLayeredCalls) {
    HWND plain = Make(WS_POPUP | WS_VISIBLE, 0, 0, 3, 3);
    EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 10, LWA_ALPHA));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    HWND parent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 30, 30);
    // Has the layered style but is a child, and is refused for that reason.
    HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 0, 3, 3, parent, WS_EX_LAYERED);
    EXPECT_FALSE(SetLayeredWindowAttributes(child, 0, 10, LWA_ALPHA));
}

// The picture may start left of or above the source surface, or run past it:
// what it does not cover stays clear, the rest is taken pixel for pixel.
TEST_F(LayeredWindows, APictureFromAnOffsetSourceKeepsWhatTheSourceCovers) {
    constexpr LONG width = 4, height = 3;
    PixelCanvas picture(width, height);
    // Makes every pixel distinct, so a shifted copy cannot pass: alpha depends on x, red is y,
    // green is x and blue is x + y. Pixel (1, 1) is 0x50010102. The colours stay below the alpha,
    // as premultiplied values must.
    auto raw = [](LONG x, LONG y) {
        return static_cast<std::uint32_t>((0x40 + x * 0x10) << 24 | y << 16 | x << 8 | (x + y));
    };
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) picture.SetRaw(x, y, raw(x, y));
    const COLORREF key = RGB(1, 1, 2);  // the colour of (1, 1)
    // With source (-1, 1) the window's left column is clear and its pixel (1, 0) shows source
    // pixel (0, 1). Source (5, 0) starts beyond the width of 4, so nothing is covered.
    struct Case {
        POINT source;
        DWORD flags;
    } cases[] = {{{0, 0}, ULW_ALPHA},  {{-1, 1}, ULW_ALPHA},  {{2, -1}, ULW_ALPHA},
                 {{-1, -1}, ULW_OPAQUE}, {{1, 0}, ULW_ALPHA | ULW_COLORKEY}, {{5, 0}, ULW_ALPHA}};
    for (const Case& c : cases) {
        HWND window = Make(WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, WS_EX_LAYERED);
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        // Null place and size leave the window where it is and as large as it is.
        ASSERT_TRUE(UpdateLayeredWindow(window, nullptr, nullptr, nullptr, picture.Dc(), &c.source, key, &blend, c.flags));
        auto shown = platform::testing::WindowPixels(window);
        ASSERT_TRUE(shown);
        for (LONG y = 0; y < height; ++y)
            for (LONG x = 0; x < width; ++x) {
                const LONG sx = c.source.x + x, sy = c.source.y + y;
                std::uint32_t expected = 0;
                if (sx >= 0 && sy >= 0 && sx < width && sy < height) {
                    expected = raw(sx, sy);
                    // Without ULW_ALPHA the picture's alpha is disregarded and covered pixels come
                    // out opaque; uncovered ones stay zero even then.
                    if (!(c.flags & ULW_ALPHA)) expected |= 0xFF000000u;
                    // The key is compared by colour without the alpha. In the keyed case the
                    // source starts at (1, 0), so the cleared pixel appears at (0, 1) in the
                    // window.
                    if ((c.flags & ULW_COLORKEY) && sx == 1 && sy == 1) expected = 0;
                }
                EXPECT_EQ(shown->Get(x, y), expected) << "source " << c.source.x << "," << c.source.y << " flags "
                                                       << c.flags << " at " << x << "," << y;
            }
    }
}
