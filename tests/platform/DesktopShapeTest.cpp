#include "platform/display/DesktopIcon.h"
#include "platform/display/DesktopShape.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/window/WindowClasses.h"
#include "tests/platform/WindowFixture.h"

#include <gtest/gtest.h>

using namespace windowtest;

namespace {

constexpr Pixel kShown = 0xFF102030;

// A skin's window region: the window less its two top corners cut in steps.
Region CutCorners(LONG width, LONG height) {
    Region region(RECT{0, 0, width, height});
    region.Subtract(Region::FromRects({{0, 0, 3, 1}, {0, 1, 1, 3}, {width - 3, 0, width, 1}, {width - 1, 1, width, 3}}));
    return region;
}

// Pixels from rows of text: '#' shows, '.' is clear.
std::shared_ptr<BitmapSurface> Picture(const std::vector<std::string>& rows) {
    auto picture = BitmapSurface::Create(static_cast<LONG>(rows[0].size()), static_cast<LONG>(rows.size()), 32, true);
    for (LONG y = 0; y < picture->Height(); ++y)
        for (LONG x = 0; x < picture->Width(); ++x) picture->Set(x, y, rows[y][x] == '#' ? kShown : 0x00FFFFFF);
    return picture;
}

bool Covers(const std::vector<RECT>& rects, LONG x, LONG y) {
    for (const RECT& r : rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

}  // namespace

TEST(DesktopShapes, ARegionBecomesItsBandsCutToTheWindow) {
    const DesktopShape shape = ShapeOfRegion(CutCorners(40, 20), 40, 20);
    ASSERT_TRUE(shape);
    // Three bands: the top row, the two rows under it, the rest.
    EXPECT_EQ(*shape, (std::vector<RECT>{{3, 0, 37, 1}, {1, 1, 39, 3}, {0, 3, 40, 20}}));
    for (auto [x, y, inside] : std::vector<std::tuple<LONG, LONG, bool>>{
             {0, 0, false}, {2, 0, false}, {3, 0, true}, {0, 2, false}, {1, 2, true}, {39, 1, false}, {0, 3, true}})
        EXPECT_EQ(Covers(*shape, x, y), inside) << x << "," << y;

    // Beyond the window's edges the region is cut off.
    Region wide(RECT{-10, -10, 30, 15});
    EXPECT_EQ(ShapeOfRegion(wide, 40, 20), (DesktopShape{{{0, 0, 30, 15}}}));
}

TEST(DesktopShapes, ARegionCoveringTheWholeWindowIsNoShape) {
    EXPECT_FALSE(ShapeOfRegion(Region(RECT{0, 0, 40, 20}), 40, 20));
    EXPECT_FALSE(ShapeOfRegion(Region(RECT{-5, -5, 50, 30}), 40, 20));
    // An empty region hides the whole window: a shape with nothing in it.
    EXPECT_EQ(ShapeOfRegion(Region(), 40, 20), (DesktopShape{std::vector<RECT>{}}));
}

TEST(DesktopShapes, PixelsThatShowMakeRowsOfSpansJoinedDownwards) {
    auto picture = Picture({
        ".##..",
        ".##..",
        "#####",
        "#.#.#",
        ".....",
    });
    const DesktopShape shape = ShapeOfAlpha(*picture, 1);
    ASSERT_TRUE(shape);
    EXPECT_EQ(*shape, (std::vector<RECT>{{1, 0, 3, 2}, {0, 2, 5, 3}, {0, 3, 1, 4}, {2, 3, 3, 4}, {4, 3, 5, 4}}));
    EXPECT_FALSE(ShapeOfAlpha(*Picture({"##", "##"}), 1));
    EXPECT_EQ(ShapeOfAlpha(*Picture({"..", ".."}), 1), (DesktopShape{std::vector<RECT>{}}));
    // Below the threshold a pixel does not show.
    EXPECT_EQ(ShapeOfAlpha(*Picture({"#.", "##"}), 0xFF), (DesktopShape{{{0, 0, 1, 1}, {0, 1, 2, 2}}}));
}

// Without alpha of its own a desktop window shows a pixel whole or not at
// all: cut at half, what shows keeps its own colour, undarkened by its alpha.
TEST(DesktopShapes, PerPixelAlphaIsCutAtHalf) {
    struct Case {
        Pixel premultiplied;
        Pixel shown;
    };
    const std::vector<Case> cases{
        {0x00000000, 0x00000000}, {0x01010101, 0x00000000}, {0x7F7F0000, 0x00000000},
        {0x80404020, 0xFF808040}, {0x80800000, 0xFFFF0000}, {0xC0604830, 0xFF806040},
        {0xFE000000, 0xFF000000}, {0xFF123456, 0xFF123456},
    };
    auto picture = BitmapSurface::Create(static_cast<LONG>(cases.size()), 2, 32, true);
    for (LONG x = 0; x < picture->Width(); ++x) {
        picture->Set(x, 0, cases[static_cast<std::size_t>(x)].premultiplied);
        picture->Set(x, 1, cases[static_cast<std::size_t>(x)].premultiplied);
    }
    const DesktopShape shape = CutAtAlpha(*picture);
    for (LONG x = 0; x < picture->Width(); ++x)
        EXPECT_EQ(picture->Get(x, 0), cases[static_cast<std::size_t>(x)].shown) << "pixel " << x;
    EXPECT_EQ(shape, (DesktopShape{{{3, 0, 8, 2}}}));

    // A picture whose alpha is all at or above the cut is its whole window.
    auto half = BitmapSurface::Create(3, 3, 32, true);
    for (LONG y = 0; y < 3; ++y)
        for (LONG x = 0; x < 3; ++x) half->Set(x, y, 0x80101010);
    EXPECT_FALSE(CutAtAlpha(*half));
    EXPECT_EQ(half->Get(1, 1), 0xFF202020u);
}

// The desktop window is reshaped only when its shape changes; a fresh or
// forgotten window starts with none.
TEST(DesktopShapes, TheRecordTellsOnlyOfChanges) {
    ShapeRecord record;
    HWND window = reinterpret_cast<HWND>(0x10);
    const DesktopShape corners = ShapeOfRegion(CutCorners(40, 20), 40, 20);
    EXPECT_FALSE(record.Changes(window, std::nullopt));
    EXPECT_FALSE(record.Changes(window, ShapeOfRegion(Region(RECT{0, 0, 40, 20}), 40, 20)));
    EXPECT_TRUE(record.Changes(window, corners));
    EXPECT_FALSE(record.Changes(window, ShapeOfRegion(CutCorners(40, 20), 40, 20)));
    EXPECT_TRUE(record.Changes(window, ShapeOfRegion(CutCorners(50, 20), 50, 20)));
    EXPECT_TRUE(record.Changes(window, std::nullopt));
    EXPECT_TRUE(record.Changes(window, corners));
    record.Forget(window);
    EXPECT_TRUE(record.Changes(window, corners));
    EXPECT_FALSE(record.Changes(reinterpret_cast<HWND>(0x20), std::nullopt));
}

TEST(DesktopIcons, TheIconPropertyCarriesEverySize) {
    const std::vector<IconImage> images{{2, 1, {0xFF010203, 0x80FFFFFF}}, {1, 1, {0x00000000}}};
    EXPECT_EQ(DesktopIconData(images),
              (std::vector<unsigned long>{2, 1, 0xFF010203, 0x80FFFFFF, 1, 1, 0x00000000}));
}

class DesktopIconChoice : public WindowTest {};

// Every desktop window shows an icon: its own, its class's, else the program's.
TEST_F(DesktopIconChoice, AWindowShowsItsOwnIconElseTheProgramsIcon) {
    SetProgramIcon({IconImage{16, 16, std::vector<std::uint32_t>(256, 0xFF00FF00)}});
    HWND window = Make(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    EXPECT_EQ(DesktopIconOf(window), LoadIcon(nullptr, IDI_APPLICATION));
    EXPECT_EQ(IconImages(DesktopIconOf(window)).front().pixels.front(), 0xFF00FF00u);

    HICON own = CopyIcon(LoadIcon(nullptr, IDI_APPLICATION));
    SendMessage(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(own));
    EXPECT_EQ(DesktopIconOf(window), own);
    // A handle that is no longer an icon is passed over.
    DestroyIcon(own);
    EXPECT_EQ(DesktopIconOf(window), LoadIcon(nullptr, IDI_APPLICATION));

    HICON classIcon = CopyIcon(LoadIcon(nullptr, IDI_APPLICATION));
    WNDCLASS withIcon;
    withIcon.lpfnWndProc = DefWindowProc;
    withIcon.lpszClassName = "VelzarIconClass";
    withIcon.hIcon = classIcon;
    RegisterClass(&withIcon);
    HWND other = CreateWindowEx(0, "VelzarIconClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    made_.push_back(other);
    EXPECT_EQ(DesktopIconOf(other), classIcon);
    DestroyWindow(other);
    UnregisterClass("VelzarIconClass", nullptr);
    DestroyIcon(classIcon);
}
