/*
 * Checks icons from making to drawing: they are built from colour and mask bitmaps or from plain
 * images, taken apart again, copied to other sizes, drawn on a canvas and given to windows. The
 * helpers turn pixel lists into bitmaps and back in the same row order, so results compare
 * directly with what went in. GetIconInfo hands out new bitmaps that the test deletes, apart from
 * the icon itself. Pictures with alpha are judged by the alpha, the others by their mask.
 */
#include "platform/window/Icons.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/window/SystemMetrics.h"
#include "tests/platform/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

#include <gtest/gtest.h>

using namespace windowtest;

namespace {

// Pixels are written as alpha, red, green, blue from the top byte down. The colour is not
// multiplied by the alpha: half blue keeps its full 0xFF.
constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kIconsRed = 0xFFFF0000;
constexpr std::uint32_t kHalfBlue = 0x800000FF;
constexpr std::uint32_t kWhiteBits = 0x00FFFFFF;
constexpr COLORREF kGrey = RGB(0x40, 0x80, 0xC0);

// A bitmap of the given depth holding the pixels (rows from the top).
HBITMAP Bitmap(int width, int height, int bitCount, const std::vector<std::uint32_t>& pixels) {
    // Made without bits and then filled through the surface, so the pixels go in as 32-bit values
    // whatever the depth. The list needs width * height entries.
    HBITMAP bitmap = CreateBitmap(width, height, 1, static_cast<UINT>(bitCount), nullptr);
    auto surface = LookupGdiObjectAs<BitmapObject>(bitmap)->Surface();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) surface->Set(x, y, pixels[static_cast<std::size_t>(y * width + x)]);
    return bitmap;
}

std::vector<std::uint32_t> Pixels(HBITMAP bitmap) {
    auto surface = LookupGdiObjectAs<BitmapObject>(bitmap)->Surface();
    // Row by row from the top, the order in which Bitmap takes its pixels.
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < surface->Height(); ++y)
        for (int x = 0; x < surface->Width(); ++x) pixels.push_back(surface->Get(x, y));
    return pixels;
}

// An icon from colour pixels and a mask (1 keeps what is behind); the
// bitmaps are the caller's and freed here, as the icon copies them.
HICON MakeIcon(int width, int height, int colorBits, const std::vector<std::uint32_t>& colors,
               const std::vector<std::uint32_t>& mask) {
    ICONINFO info;
    info.hbmColor = Bitmap(width, height, colorBits, colors);
    info.hbmMask = Bitmap(width, height, 1, mask);
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return icon;
}

// The icon's own picture (not the other sizes of its art).
std::uint32_t FirstPixel(HICON icon) {
    ICONINFO info;
    // A failure reads as 0, which no test here expects from a good icon.
    if (!GetIconInfo(icon, &info)) return 0;
    const std::uint32_t pixel = Pixels(info.hbmColor).front();
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return pixel;
}

IconImage Solid(int size, std::uint32_t pixel) {
    return IconImage{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size * size), pixel)};
}

// The fixture is for tests that need a window. googletest does not let TEST and TEST_F share a
// suite name, so the tests without one are called IconObjects.
class Icons : public WindowTest {};

}  // namespace

TEST(IconObjects, TakingAnIconApartGivesBackWhatMadeIt) {
    const std::vector<std::uint32_t> colors{kIconsRed, kHalfBlue, kClear, 0xFF00FF00};
    const std::vector<std::uint32_t> mask{0, 0, kWhiteBits, 0};
    HICON icon = MakeIcon(2, 2, 32, colors, mask);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(IsIcon(icon));
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    // The hotspot of an icon is its centre: 2 / 2 = 1.
    EXPECT_EQ(info.xHotspot, 1u);
    // The half blue pixel has to come back bit for bit, alpha included.
    EXPECT_EQ(Pixels(info.hbmColor), colors);
    EXPECT_EQ(Pixels(info.hbmMask), mask);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    EXPECT_TRUE(DestroyIcon(icon));
    // The handle is dead from here on: asking about it or destroying it twice fails and does
    // nothing more.
    EXPECT_FALSE(IsIcon(icon));
    EXPECT_FALSE(GetIconInfo(icon, &info));
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST(IconObjects, BitmapsThatDoNotFitMakeNoIcon) {
    ICONINFO none;
    EXPECT_EQ(CreateIconIndirect(&none), nullptr);  // no mask
    EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
    ICONINFO small;
    small.hbmColor = Bitmap(4, 4, 32, std::vector<std::uint32_t>(16, kIconsRed));
    small.hbmMask = Bitmap(2, 2, 1, std::vector<std::uint32_t>(4, 0));
    EXPECT_EQ(CreateIconIndirect(&small), nullptr);  // the mask covers a quarter
    ICONINFO monochrome;
    monochrome.hbmMask = Bitmap(2, 1, 1, {0, 0});  // one row cannot hold both halves
    EXPECT_EQ(CreateIconIndirect(&monochrome), nullptr);
    // Making an icon never takes over the bitmaps, so they are freed here although no icon came of
    // them.
    DeleteObject(small.hbmColor);
    DeleteObject(small.hbmMask);
    DeleteObject(monochrome.hbmMask);
}

// A mask icon: AND the mask, then XOR the colours; an alpha icon blends.
TEST(IconObjects, DrawingFollowsTheMaskOrTheAlpha) {
    // With a mask the result is (screen AND mask) XOR colour. On the grey 40 80 C0, mask 1 and
    // white give BF 7F 3F. Half alpha keeps about half the grey, 20 40 60, and adds 80 of blue,
    // which makes 20 40 E0.
    struct Case {
        const char* name;
        int colorBits;
        std::uint32_t color;
        std::uint32_t mask;
        COLORREF expected;
        int tolerance;  // blending may round either way
    } cases[] = {
        {"mask 0 shows the colour", 24, 0x00FF0000, 0, RGB(255, 0, 0), 0},
        {"mask 1 on black keeps the screen", 24, 0x00000000, kWhiteBits, kGrey, 0},
        {"mask 1 on white inverts the screen", 24, 0x00FFFFFF, kWhiteBits, RGB(0xBF, 0x7F, 0x3F), 0},
        {"opaque alpha shows the colour", 32, kIconsRed, 0, RGB(255, 0, 0), 0},
        // The mask says "opaque": alpha decides.
        {"clear alpha keeps the screen", 32, kClear, 0, kGrey, 0},
        {"half alpha blends", 32, kHalfBlue, kWhiteBits, RGB(0x20, 0x40, 0xE0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second pixel makes any 32-bit picture an alpha one.
        HICON icon = MakeIcon(2, 1, c.colorBits, {c.color, c.colorBits == 32 ? kIconsRed : 0u}, {c.mask, 0});
        // The icon is 2 by 1 and drawn at (1, 2), so (0, 2) and (1, 1) are its neighbours to the
        // left and above.
        PixelCanvas canvas(4, 4, kGrey);
        // Width and height 0 without DI_DEFAULTSIZE mean the icon's own size.
        ASSERT_TRUE(DrawIconEx(canvas.Dc(), 1, 2, icon, 0, 0, 0, nullptr, DI_NORMAL));
        const COLORREF got = canvas.At(1, 2);
        EXPECT_NEAR(GetRValue(got), GetRValue(c.expected), c.tolerance);
        EXPECT_NEAR(GetGValue(got), GetGValue(c.expected), c.tolerance);
        EXPECT_NEAR(GetBValue(got), GetBValue(c.expected), c.tolerance);
        EXPECT_EQ(canvas.At(0, 2), kGrey);  // nothing outside the icon
        EXPECT_EQ(canvas.At(1, 1), kGrey);
        DestroyIcon(icon);
    }
}

TEST(IconObjects, TheMaskAndTheImageDrawAlone) {
    HICON icon = MakeIcon(1, 1, 24, {0x00FF0000}, {kWhiteBits});
    PixelCanvas canvas(2, 2, kGrey);
    ASSERT_TRUE(DrawIconEx(canvas.Dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_MASK));
    // The mask is copied, not ANDed: grey AND white would have stayed grey.
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255));
    ASSERT_TRUE(DrawIconEx(canvas.Dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_IMAGE));
    // The image is copied too, although the mask bit is 1. An XOR with the white left by the step
    // before would give cyan.
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));
    // With neither the mask nor the image asked for there is nothing to draw, and the call fails.
    EXPECT_FALSE(DrawIconEx(canvas.Dc(), 0, 0, icon, 0, 0, 0, nullptr, 0));
    EXPECT_FALSE(DrawIconEx(canvas.Dc(), 0, 0, nullptr, 0, 0, 0, nullptr, DI_NORMAL));
    DestroyIcon(icon);
}

// No colour bitmap: the mask holds the AND half above the XOR half.
TEST(IconObjects, ATwoColourIconKeepsBothHalvesOfItsMask) {
    ICONINFO info;
    info.hbmMask = Bitmap(4, 2, 1, {0, 0, kWhiteBits, kWhiteBits,  // AND
                                    0, kWhiteBits, 0, kWhiteBits});  // XOR
    // Four columns and two rows make an icon of 4 by 1. The columns run through the four pairs of
    // AND and XOR bits: black, white, screen kept and screen inverted.
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmMask);
    ASSERT_TRUE(icon);
    PixelCanvas canvas(4, 1, kGrey);
    ASSERT_TRUE(DrawIconEx(canvas.Dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(2, 0), kGrey);
    EXPECT_EQ(canvas.At(3, 0), RGB(0xBF, 0x7F, 0x3F));
    ICONINFO back;
    ASSERT_TRUE(GetIconInfo(icon, &back));
    // Taken apart, the XOR half comes back as the colour bitmap.
    EXPECT_EQ(Pixels(back.hbmColor), (std::vector<std::uint32_t>{0, kWhiteBits, 0, kWhiteBits}));
    DeleteObject(back.hbmColor);
    DeleteObject(back.hbmMask);
    DestroyIcon(icon);
}

TEST(IconObjects, CopiesTakeNewSizes) {
    // One opaque red pixel among three clear ones: a quarter-covered pixel
    // of pure red, not a red darkened by the clear pixels' black.
    HICON alpha = MakeIcon(2, 2, 32, {kIconsRed, kClear, kClear, kClear}, {0, kWhiteBits, kWhiteBits, kWhiteBits});
    // The alpha is the mean of FF and three zeros, 63.75, rounded to 0x40. The colours are
    // weighted by their alpha, so the red stays at FF.
    auto small = static_cast<HICON>(CopyImage(alpha, IMAGE_ICON, 1, 1, 0));
    ASSERT_TRUE(small);
    EXPECT_EQ(IconImages(small).front().pixels, (std::vector<std::uint32_t>{0x40FF0000}));
    EXPECT_TRUE(IsIcon(alpha));
    // A mask picture grows pixel by pixel, its mask with it.
    HICON masked = MakeIcon(2, 1, 24, {0x00FF0000, 0}, {0, kWhiteBits});
    auto large = static_cast<HICON>(CopyImage(masked, IMAGE_ICON, 4, 2, LR_COPYDELETEORG));
    ASSERT_TRUE(large);
    // LR_COPYDELETEORG destroyed the original, which is why it is missing from the clean-up below.
    EXPECT_FALSE(IsIcon(masked));
    EXPECT_EQ(IconImages(large).front().pixels,
              (std::vector<std::uint32_t>{kIconsRed, kIconsRed, 0, 0, kIconsRed, kIconsRed, 0, 0}));
    // Size 0 keeps the size of the source, here 4 wide; with LR_DEFAULTSIZE it means the system's
    // icon size instead.
    auto same = static_cast<HICON>(CopyImage(large, IMAGE_ICON, 0, 0, 0));
    EXPECT_EQ(IconImages(same).front().width, 4);
    auto standard = static_cast<HICON>(CopyImage(large, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    EXPECT_EQ(IconImages(standard).front().width, GetSystemMetrics(SM_CXICON));
    // The handle is an icon, so asking for a bitmap copy of it fails.
    EXPECT_EQ(CopyImage(large, IMAGE_BITMAP, 0, 0, 0), nullptr);
    for (HICON icon : {alpha, small, large, same, standard}) DestroyIcon(icon);
}

TEST(IconObjects, DrawingAtAnotherSizeScales) {
    HICON icon = MakeIcon(1, 1, 24, {0x0000FF00}, {0});
    PixelCanvas canvas(5, 5, kGrey);
    // Covers x 1 to 3 and y 1 to 2. (3, 2) is the last pixel inside, (4, 2) and (3, 3) are the
    // first ones outside.
    ASSERT_TRUE(DrawIconEx(canvas.Dc(), 1, 1, icon, 3, 2, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.At(3, 2), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(4, 2), kGrey);
    EXPECT_EQ(canvas.At(3, 3), kGrey);
    // A flicker-free brush fills the rectangle before a mask icon's clear parts.
    HICON clear = MakeIcon(1, 1, 24, {0}, {kWhiteBits});
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    ASSERT_TRUE(DrawIconEx(canvas.Dc(), 0, 0, clear, 2, 2, 0, brush, DI_NORMAL));
    // This pixel was green from the drawing above. The clear icon alone would have kept it, so the
    // new colour can only come from the brush.
    EXPECT_EQ(canvas.At(1, 1), RGB(9, 9, 9));
    DeleteObject(brush);
    DestroyIcon(icon);
    DestroyIcon(clear);
}

// The program's art in several sizes: the loaded icon has the system's large
// size, copies from the resource take the nearest art, and the shared handle
// survives DestroyIcon.
TEST(IconObjects, TheProgramIconComesInEverySizeOfItsArt) {
    // Each size has its own colour, so a single pixel tells which art a picture came from. The
    // empty image must be dropped.
    SetProgramIcon({Solid(16, 0xFF0000FF), Solid(48, 0xFF00FF00), IconImage{}});
    HICON program = LoadIcon(nullptr, IDI_APPLICATION);
    ASSERT_TRUE(program);
    // Loading twice gives the same shared handle, not a second icon.
    EXPECT_EQ(LoadIcon(nullptr, IDI_APPLICATION), program);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(1)), nullptr);
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(program, &info));
    EXPECT_EQ(Pixels(info.hbmColor).size(), static_cast<std::size_t>(GetSystemMetrics(SM_CXICON) * GetSystemMetrics(SM_CYICON)));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    // With LR_COPYFROMRESOURCE the copy goes back to the art and finds the blue 16 pixel picture.
    // Without the flag, below, the loaded picture itself is shrunk and stays green, and the copy
    // has just that one image.
    auto fromArt = static_cast<HICON>(CopyImage(program, IMAGE_ICON, 16, 16, LR_COPYFROMRESOURCE));
    EXPECT_EQ(FirstPixel(fromArt), 0xFF0000FFu);
    EXPECT_EQ(IconImages(fromArt).size(), 2u);  // still the program's art
    auto scaled = static_cast<HICON>(CopyImage(program, IMAGE_ICON, 16, 16, 0));
    EXPECT_EQ(FirstPixel(scaled), 0xFF00FF00u);  // shrunk from the large picture
    EXPECT_EQ(IconImages(scaled).size(), 1u);
    const auto sizes = IconImages(program);
    ASSERT_EQ(sizes.size(), 2u);  // the empty image left out
    EXPECT_EQ(sizes[0].width, 16);
    EXPECT_EQ(sizes[1].width, 48);

    // Destroying the shared icon reports success but leaves the handle valid. The two copies are
    // ordinary icons and have to be freed.
    EXPECT_TRUE(DestroyIcon(program));
    EXPECT_TRUE(IsIcon(program));
    DestroyIcon(fromArt);
    DestroyIcon(scaled);
}

TEST(IconObjects, IconImagesFoldTheMaskIntoAlpha) {
    // The second pixel, white under mask 1, would invert the screen. Alpha has no way to say that,
    // so it comes out as clear, like the third.
    HICON icon = MakeIcon(3, 1, 24, {0x00123456, 0x00FFFFFF, 0}, {0, kWhiteBits, kWhiteBits});
    const auto images = IconImages(icon);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].pixels, (std::vector<std::uint32_t>{0xFF123456, 0, 0}));
    EXPECT_TRUE(IconImages(nullptr).empty());
    DestroyIcon(icon);
}

TEST_F(Icons, AWindowHoldsTheIconsItIsGiven) {
    HWND window = Make(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    HICON big = MakeIcon(1, 1, 24, {0}, {0});
    HICON small = MakeIcon(1, 1, 24, {0}, {0});
    // ICON_SMALL2 answers with the small icon if there is one and with the big one otherwise.
    // ICON_SMALL has no such fallback and gives 0 while its slot is empty.
    EXPECT_EQ(SendMessage(window, WM_GETICON, ICON_SMALL2, 0), 0);
    // WM_SETICON returns the icon that was in the slot before, 0 for an empty one.
    EXPECT_EQ(SendMessage(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big)), 0);
    EXPECT_EQ(SendMessage(window, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_EQ(SendMessage(window, WM_GETICON, ICON_SMALL2, 0), reinterpret_cast<LRESULT>(big));
    EXPECT_EQ(SendMessage(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)), 0);
    EXPECT_EQ(SendMessage(window, WM_GETICON, ICON_SMALL2, 0), reinterpret_cast<LRESULT>(small));
    EXPECT_EQ(SendMessage(window, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(big));
    // The old icon comes back to the caller, who frees it.
    EXPECT_EQ(SendMessage(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(big)),
              reinterpret_cast<LRESULT>(small));
    EXPECT_EQ(SendMessage(window, WM_SETICON, 7, reinterpret_cast<LPARAM>(small)), 0);  // no such slot
    // The refused slot number changed nothing: the small slot still holds the icon set before.
    EXPECT_EQ(SendMessage(window, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(big));
    // The window does not own its icons, so each is destroyed once here, even though the big one
    // sits in both slots.
    DestroyIcon(big);
    DestroyIcon(small);
}

TEST(IconObjects, AnIconOfOneImageGivesItBack) {
    // One half clear and one fully clear pixel. In the mask the half clear one counts as shown, so
    // its bit is 0.
    const IconImage image{2, 1, {0x80FF0000, 0}};
    HICON icon = CreateIconFromImage(image);
    ASSERT_TRUE(icon);
    EXPECT_EQ(IconImageOf(icon).pixels, image.pixels);
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_EQ(Pixels(info.hbmMask), (std::vector<std::uint32_t>{0, kWhiteBits}));  // clear pixels are masked
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    // A destroyed icon gives an empty image back, not its old pixels.
    EXPECT_TRUE(IconImageOf(icon).pixels.empty());
    // Two by two needs four pixels and the list has one. An image without any size is refused as
    // well.
    EXPECT_EQ(CreateIconFromImage(IconImage{2, 2, {0}}), nullptr);  // pixels short of the size
    EXPECT_EQ(CreateIconFromImage(IconImage{}), nullptr);
}
