// A cursor the program makes from its one-bit pictures shows on the desktop
// as that picture, read back from the X server: black, white and see-through
// where the planes say, the hot spot where it was made, and the row padding
// of the planes left out.

#include "platform/window/Cursors.h"
#include "platform/window/DefaultWindowProcedure.h"

// GoogleTest first: the X headers define names it uses.
#include "tests/support/OtherClientDesktopTest.h"

#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace platform;

constexpr const char* kClass = "VelzarDesktopCursorsWindow";
constexpr int kSide = 200;
constexpr int kCursorWidth = 12, kCursorHeight = 3;
constexpr int kHotX = 4, kHotY = 1;

// '#' black (AND 0, XOR 0), 'o' white (AND 0, XOR 1), '.' the screen
// (AND 1, XOR 0), '~' the screen inverted (AND 1, XOR 1). Each row is 12
// pixels, padded in the planes to 16 with bits of 0, as black would be.
constexpr std::string_view kArt[kCursorHeight] = {"#o.~########", "oooo....oooo", "#.#.#.#.#.#."};

constexpr std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kClear = 0;

HCURSOR MakeArtCursor() {
    constexpr int stride = 2;
    std::vector<std::uint8_t> andPlane(stride * kCursorHeight, 0), xorPlane(andPlane.size(), 0);
    for (int y = 0; y < kCursorHeight; ++y)
        for (int x = 0; x < kCursorWidth; ++x) {
            const char c = kArt[y][static_cast<std::size_t>(x)];
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            const auto at = static_cast<std::size_t>(y * stride + x / 8);
            if (c == '.' || c == '~') andPlane[at] |= bit;
            if (c == 'o' || c == '~') xorPlane[at] |= bit;
        }
    return CreateCursor(nullptr, kHotX, kHotY, kCursorWidth, kCursorHeight, andPlane.data(), xorPlane.data());
}

// What the server shows for each art character: the inverting pixel is
// black, as no colour picture can invert.
std::uint32_t Expected(char c) {
    switch (c) {
        case '#':
        case '~': return kBlack;
        case 'o': return kWhite;
        default: return kClear;
    }
}

class DesktopCursors : public OtherClientDesktopTest {
protected:
    void SetUp() override {
        OtherClientDesktopTest::SetUp();
        if (!DesktopReady()) return;
        int event = 0, error = 0;
        ASSERT_TRUE(XFixesQueryExtension(other_, &event, &error)) << "the server has no cursor read-back";
    }
    // The cursor the server shows now, as another program reads it.
    std::unique_ptr<XFixesCursorImage, int (*)(void*)> ShownCursor() const {
        return {XFixesGetCursorImage(other_), XFree};
    }
};

TEST_F(DesktopCursors, AMadeCursorShowsItsPictureOverTheWindow) {
    const HCURSOR made = MakeArtCursor();
    ASSERT_NE(made, nullptr);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = kClass;
    windowClass.hCursor = made;
    RegisterClass(&windowClass);
    HWND window = CreateWindowEx(0, kClass, "cursor", WS_POPUP | WS_VISIBLE, 0, 0, kSide, kSide, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SetCursor(made);
    XWarpPointer(other_, 0, DefaultRootWindow(other_), 0, 0, 0, 0, kSide / 2, kSide / 2);
    XSync(other_, False);

    const bool shown = Serve([&] {
        const auto image = ShownCursor();
        return image && image->width == kCursorWidth && image->height == kCursorHeight;
    });
    const auto image = ShownCursor();
    ASSERT_TRUE(image);
    ASSERT_TRUE(shown) << "the server shows a cursor of " << image->width << " x " << image->height;
    EXPECT_EQ(image->xhot, kHotX);
    EXPECT_EQ(image->yhot, kHotY);
    for (int y = 0; y < kCursorHeight; ++y)
        for (int x = 0; x < kCursorWidth; ++x)
            EXPECT_EQ(static_cast<std::uint32_t>(image->pixels[y * kCursorWidth + x]),
                      Expected(kArt[y][static_cast<std::size_t>(x)]))
                << x << ", " << y;

    DestroyWindow(window);
    UnregisterClass(kClass, nullptr);
    DestroyCursor(made);
}

}  // namespace
