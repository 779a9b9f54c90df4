// Shapes reach the raster as regions: rows of spans gathered into bands, and
// square boxes as one rectangle. Either way the region must hold exactly the
// pixels the rows name.
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/detail/ScanConvert.h"
#include "tests/support/PixelCanvas.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

using PixelSet = std::set<std::pair<LONG, LONG>>;  // (y, x)

PixelSet RegionPixels(const std::vector<Span>& spans) {
    PixelSet out;
    for (const Span& s : spans)
        for (LONG x = s.x0; x < s.x1; ++x) out.insert({s.y, x});
    return out;
}

PixelSet RegionPixels(const Region& region) {
    PixelSet out;
    for (const RECT& r : region.Rects())
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x) out.insert({y, x});
    return out;
}

// Span lists of the kinds shapes make: one or two spans a row repeating down
// a band, rows that change, gaps between rows, empty and backward spans,
// rows out of order and overlapping spans.
std::vector<Span> RandomSpans(std::mt19937& random, int kind) {
    std::vector<Span> spans;
    auto small = [&](int n) { return static_cast<LONG>(random() % static_cast<unsigned>(n)); };
    LONG y = small(5) - 2;
    Span row[2] = {{0, small(10), small(10) + 1 + small(10)}, {0, 25 + small(5), 30 + small(10)}};
    for (int i = 0; i < 40; ++i) {
        if (random() % 6 == 0) row[0].x0 = small(12), row[0].x1 = row[0].x0 + small(8);  // may be empty
        if (kind >= 1 && random() % 5 == 0) y += 1 + small(3);                         // a gap
        const int perRow = kind >= 1 && random() % 2 ? 2 : 1;
        for (int k = 0; k < perRow; ++k) spans.push_back({y, row[k].x0, row[k].x1});
        if (kind >= 2 && random() % 4 == 0) spans.push_back({y, small(20), small(20)});  // backward or overlapping
        ++y;
    }
    if (kind >= 2) std::shuffle(spans.begin(), spans.end(), random);
    return spans;
}

TEST(ShapeRegions, SpansBecomeARegionOfExactlyTheirPixels) {
    std::mt19937 random(41);
    for (int kind = 0; kind < 3; ++kind)
        for (int round = 0; round < 200; ++round) {
            const std::vector<Span> spans = RandomSpans(random, kind);
            EXPECT_EQ(RegionPixels(RegionFromSpans(spans)), RegionPixels(spans)) << "kind " << kind << ", round " << round;
        }
}

TEST(ShapeRegions, RepeatedRowsGoToTheRegionAsBands) {
    std::vector<Span> spans;
    for (LONG y = 0; y < 1000; ++y) {
        spans.push_back({y, 0, 6});
        if (y >= 6 && y < 994) spans.push_back({y, 100, 106});
        else spans.back().x1 = 106;
    }
    const Region region = RegionFromSpans(spans);
    EXPECT_EQ(region.Rects().size(), 4u);
    EXPECT_EQ(RegionPixels(region), RegionPixels(spans));
}

TEST(ShapeRegions, ASquareBoxRegionHoldsTheBoxRowsPixels) {
    std::mt19937 random(43);
    std::uniform_real_distribution<double> edge(-6.0, 30.0);
    const double halves[] = {0.0, 0.5, 0.25, 0.75};
    for (int round = 0; round < 2000; ++round) {
        // Edges on and off the half pixel, where a centre is just in or out.
        auto place = [&] { return std::round(edge(random)) + halves[random() % 4]; };
        const BoxF box{place(), place(), place(), place()};
        const RowRange rows{static_cast<LONG>(random() % 20) - 5, static_cast<LONG>(random() % 40)};
        EXPECT_EQ(RegionPixels(BoxRegion(box, rows)), RegionPixels(RoundedBoxSpans(box, 0, 0, rows)))
            << "box " << box.left << ", " << box.top << ", " << box.right << ", " << box.bottom << " rows "
            << rows.top << ".." << rows.bottom;
    }
}

std::string ShapeRegionsRows(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* row : rows) text += std::string(row) + "\n";
    return text;
}

// A pen wider than a pixel is centred on the box's edge (inside it with
// PS_INSIDEFRAME); the brush fills what the pen leaves; the clip cuts both.
TEST(ShapeRegions, WidePenRectanglesFrameAndFillTheirBox) {
    constexpr COLORREF kInk = RGB(200, 0, 0), kFill = RGB(0, 150, 0);
    struct Case {
        const char* name;
        int style, width;
        RECT clip;
        std::string ink, fill;
    };
    const Case cases[] = {
        {"three wide, centred", PS_SOLID, 3, {0, 0, 10, 9},
         ShapeRegionsRows({"#########.", "#########.", "#########.", "###...###.", "###...###.", "#########.", "#########.",
               "#########.", ".........."}),
         ShapeRegionsRows({"..........", "..........", "..........", "...###....", "...###....", "..........", "..........",
               "..........", ".........."})},
        {"two wide, inside the frame", PS_INSIDEFRAME, 2, {0, 0, 10, 9},
         ShapeRegionsRows({"..........", ".#######..", ".#######..", ".##...##..", ".##...##..", ".#######..", ".#######..",
               "..........", ".........."}),
         ShapeRegionsRows({"..........", "..........", "..........", "...###....", "...###....", "..........", "..........",
               "..........", ".........."})},
        {"three wide, clipped", PS_SOLID, 3, {2, 1, 7, 6},
         ShapeRegionsRows({"..........", "..#####...", "..#####...", "..#...#...", "..#...#...", "..#####...", "..........",
               "..........", ".........."}),
         ShapeRegionsRows({"..........", "..........", "..........", "...###....", "...###....", "..........", "..........",
               "..........", ".........."})},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(10, 9);
        HPEN pen = CreatePen(c.style, c.width, kInk);
        HBRUSH brush = CreateSolidBrush(kFill);
        HGDIOBJ oldPen = SelectObject(canvas.Dc(), pen), oldBrush = SelectObject(canvas.Dc(), brush);
        HRGN clip = CreateRectRgn(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        SelectClipRgn(canvas.Dc(), clip);
        EXPECT_TRUE(Rectangle(canvas.Dc(), 1, 1, 8, 7)) << c.name;
        EXPECT_EQ(canvas.Picture(kInk), c.ink) << c.name;
        EXPECT_EQ(canvas.Picture(kFill), c.fill) << c.name;
        SelectClipRgn(canvas.Dc(), nullptr);
        SelectObject(canvas.Dc(), oldPen);
        SelectObject(canvas.Dc(), oldBrush);
        DeleteObject(clip);
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

}  // namespace
