// The skinned progress bar: its window's pixels against images composed
// from the skin's sections (smooth and block bars, across and upwards), the
// cache kept while the filled blocks stay the same, and the marquee on the
// stepped clock.

#include "SkinnedControlFixture.h"

#include "skin/controls/progress/SkProgressBar.h"

#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/sections/SectionPaint.h"

#include "ui/graphics/Bitmap.h"

#include "platform/system/Clock.h"

#include <vector>

namespace {

class SkProgressBarTest : public SkinnedControlTest {
protected:
    TSkProgressBar* AddBar(int width, int height, bool smooth, TProgressBarOrientation orientation) {
        auto* bar = Add<TSkProgressBar>(20, 20, width, height);
        bar->SetSmooth(smooth);
        bar->SetOrientation(orientation);
        return bar;
    }
    // The bar's window as a 32-bit bitmap.
    static std::unique_ptr<TBitmap> Capture(TSkProgressBar* bar) {
        const Shot shot(bar->Handle());
        auto bitmap = std::make_unique<TBitmap>(bar->Width(), bar->Height(), TPixelFormat::pf32bit);
        for (int y = 0; y < bar->Height(); ++y)
            for (int x = 0; x < bar->Width(); ++x) PixelRow(*bitmap, y)[x] = shot(x, y) | 0xFF000000u;
        return bitmap;
    }
    // The fill's section painted over `image` in each rectangle, each over what lies there already.
    void PaintFill(TBitmap& image, const std::string& section, const std::vector<TRect>& rects) {
        const int index = manager.FindSectionIndex(section);
        ASSERT_GE(index, 0) << section;
        for (const TRect& r : rects) {
            TBitmap block(r.Width(), r.Height(), TPixelFormat::pf32bit);
            PaintSection(index, section, MovedParentCache(MakeParentCache(&image, 0, 0), r.Left, r.Top), -1, -1,
                         &manager, block, {0, 0}, TRect(0, 0, r.Width(), r.Height()), 0, false);
            for (int y = 0; y < r.Height(); ++y)
                for (int x = 0; x < r.Width(); ++x)
                    if (r.Left + x < image.Width()) PixelRow(image, r.Top + y)[r.Left + x] = PixelRow(block, y)[x];
        }
    }
    // Every pixel of the window against the expected image; the first few differences reported.
    static void ExpectSame(TSkProgressBar* bar, TBitmap& expected) {
        const Shot shot(bar->Handle());
        int differences = 0;
        for (int y = 0; y < bar->Height(); ++y)
            for (int x = 0; x < bar->Width(); ++x) {
                const std::uint32_t want = PixelRow(expected, y)[x] & 0xFFFFFFu;
                if (shot(x, y) == want) continue;
                if (++differences <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << std::hex << shot(x, y)
                                                      << " instead of " << want;
            }
        EXPECT_EQ(differences, 0);
    }
    // The bar at Min: the background alone, which the fill is painted over.
    std::unique_ptr<TBitmap> EmptyBar(TSkProgressBar* bar) {
        bar->SetPosition(bar->Min());
        Settle();
        return Capture(bar);
    }
    void ShowAt(TSkProgressBar* bar, int position) {
        bar->SetPosition(position);
        Settle();
    }
};

TEST_F(SkProgressBarTest, ASmoothBarFillsItsShareOfTheInsideFromTheStart) {
    struct Case {
        const char* Name;
        TProgressBarOrientation Orientation;
        int Width, Height, Position, Border;
        TRect Fill;
    };
    // Across: (200 - 2) / 100 pixels a unit from x = 1; upwards (120 - 2) / 100 from y = 119.
    // A border width of 3 keeps the fill 3 pixels further in on every side:
    // (200 - 8) / 100 a unit from x = 4; (120 - 8) / 100 from y = 116.
    const Case cases[] = {
        {"across, half", TProgressBarOrientation::pbHorizontal, 200, 25, 50, 0, {1, 1, 100, 24}},
        {"across, full", TProgressBarOrientation::pbHorizontal, 200, 25, 100, 0, {1, 1, 199, 24}},
        {"across, a third", TProgressBarOrientation::pbHorizontal, 200, 25, 33, 0, {1, 1, 66, 24}},
        {"upwards, half", TProgressBarOrientation::pbVertical, 25, 120, 50, 0, {1, 60, 24, 119}},
        {"upwards, full", TProgressBarOrientation::pbVertical, 25, 120, 100, 0, {1, 1, 24, 119}},
        {"across, half, border 3", TProgressBarOrientation::pbHorizontal, 200, 25, 50, 3, {4, 4, 100, 21}},
        {"across, full, border 3", TProgressBarOrientation::pbHorizontal, 200, 25, 100, 3, {4, 4, 196, 21}},
        {"upwards, half, border 3", TProgressBarOrientation::pbVertical, 25, 120, 50, 3, {4, 60, 21, 116}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* bar = AddBar(c.Width, c.Height, true, c.Orientation);
        bar->SetBorderWidth(c.Border);
        ShowForm();
        EXPECT_EQ(bar->ClientWidth(), c.Width) << "the bar paints its border width itself";
        std::unique_ptr<TBitmap> expected = EmptyBar(bar);
        const std::string section =
            c.Orientation == TProgressBarOrientation::pbVertical ? "PROGRESSV" : "PROGRESSH";
        EXPECT_TRUE(bar->BarRect().Width() <= 0 || bar->BarRect().Height() <= 0);
        ShowAt(bar, c.Position);
        EXPECT_EQ(bar->BarRect(), c.Fill);
        PaintFill(*expected, section, {c.Fill});
        ExpectSame(bar, *expected);
        delete bar;
    }
}

TEST_F(SkProgressBarTest, AtTheMinimumOnlyTheBackgroundShowsAndItIsTheGaugeSection) {
    auto* bar = AddBar(200, 25, true, TProgressBarOrientation::pbHorizontal);
    ShowForm();
    std::unique_ptr<TBitmap> empty = EmptyBar(bar);
    // Painting the fill's section over it must change what shows, else the comparisons above prove nothing.
    TBitmap filled(200, 25, TPixelFormat::pf32bit);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 200; ++x) PixelRow(filled, y)[x] = PixelRow(*empty, y)[x];
    PaintFill(filled, "PROGRESSH", {{1, 1, 199, 24}});
    EXPECT_NE(PixelRow(filled, 12)[100] & 0xFFFFFF, PixelRow(*empty, 12)[100] & 0xFFFFFF);
    // An empty range paints the background whatever the position.
    bar->SetMax(0);
    Settle();
    ExpectSame(bar, *empty);
}

TEST_F(SkProgressBarTest, ABlockBarShowsTheNearestNumberOfBlocksAndAShortLastOneWhenFull) {
    // 23 pixels thick: blocks nearest(23 * 0.66) - 2 = 13 long; 204 wide: 200 along,
    // 200 div 15 = 13 places, gaps (200 - 169) div 12 = 2.
    struct Case {
        const char* Name;
        int Position, Blocks;
        bool ShortLast;
    };
    const Case cases[] = {
        {"none at the minimum", 0, 0, false},
        {"a half rounds to the even count", 50, 6, false},
        {"one block", 8, 1, false},
        {"full: 13 blocks and the 7 pixels left", 100, 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* bar = AddBar(204, 25, false, TProgressBarOrientation::pbHorizontal);
        ShowForm();
        std::unique_ptr<TBitmap> expected = EmptyBar(bar);
        ShowAt(bar, c.Position);
        EXPECT_EQ(bar->FilledBlocks(), c.Blocks);
        std::vector<TRect> blocks;
        for (int i = 0; i < c.Blocks; ++i) blocks.push_back({1 + i * 15, 1, 14 + i * 15, 24});
        if (c.ShortLast) blocks.push_back({1 + 13 * 15, 1, 1 + 13 * 15 + 7, 24});
        PaintFill(*expected, "PROGRESSH", blocks);
        ExpectSame(bar, *expected);
        delete bar;
    }
}

TEST_F(SkProgressBarTest, AnUpwardBlockBarStacksItsBlocksFromTheBottom) {
    // 23 wide: blocks 13 high; 120 high: 116 along, 7 places, gaps (116 - 91) div 6 = 4.
    auto* bar = AddBar(25, 120, false, TProgressBarOrientation::pbVertical);
    ShowForm();
    std::unique_ptr<TBitmap> expected = EmptyBar(bar);
    ShowAt(bar, 45);
    ASSERT_EQ(bar->FilledBlocks(), 3);  // nearest(45 * 7 / 100) = nearest(3.15)
    PaintFill(*expected, "PROGRESSV", {{1, 106, 24, 119}, {1, 89, 24, 102}, {1, 72, 24, 85}});
    ExpectSame(bar, *expected);
}

TEST_F(SkProgressBarTest, TheCacheIsKeptWhileTheFilledBlocksStayTheSame) {
    auto* bar = AddBar(204, 25, false, TProgressBarOrientation::pbHorizontal);
    ShowForm();
    ShowAt(bar, 50);
    TBitmap& cache = *bar->SkinData()->CacheBitmap;
    // A mark in the cache lives exactly as long as the cache is not rebuilt.
    constexpr std::uint32_t kMark = 0xFF123456u;
    auto marked = [&] { return (PixelRow(*bar->SkinData()->CacheBitmap, 12)[150] | 0xFF000000u) == kMark; };
    PixelRow(cache, 12)[150] = kMark;
    ShowAt(bar, 47);  // nearest(6.11): still 6 blocks
    bar->Repaint();
    Settle();
    EXPECT_EQ(bar->LastBlockCount(), 6);
    EXPECT_TRUE(marked());
    ShowAt(bar, 55);  // nearest(7.15): 7 blocks
    bar->Repaint();
    Settle();
    EXPECT_EQ(bar->LastBlockCount(), 7);
    EXPECT_FALSE(marked());

    PixelRow(*bar->SkinData()->CacheBitmap, 12)[150] = kMark;
    bar->SetBounds(bar->Left() + 4, bar->Top(), bar->Width(), bar->Height());
    EXPECT_EQ(bar->LastBlockCount(), -1);
    bar->Repaint();
    Settle();
    EXPECT_FALSE(marked());
}

TEST_F(SkProgressBarTest, TheMarqueeMovesOnEachTickAndRestartsAtTheBarsLength) {
    platform::testing::VirtualClockScope clock;
    struct Case {
        const char* Name;
        TProgressBarOrientation Orientation;
        int Width, Height;
        // 8 * 18 / 37 pixels a tick at the default interval; back to 0 once at length - 8.
        int TicksToRestart;
    };
    const Case cases[] = {
        {"across, 100 wide: 24 ticks reach 92", TProgressBarOrientation::pbHorizontal, 100, 25, 24},
        {"upwards, 120 high: 29 ticks reach 112", TProgressBarOrientation::pbVertical, 25, 120, 29},
    };
    const double step = 8.0 * 18.0 / 37.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* bar = AddBar(c.Width, c.Height, false, c.Orientation);
        bar->SetPosition(30);
        bar->SetStyle(TProgressBarStyle::pbstMarquee);
        ShowForm();
        ASSERT_TRUE(bar->MarqueeTimer().Enabled());
        EXPECT_EQ(bar->MarqueeTimer().Interval(), 30u);
        for (int tick = 1; tick < c.TicksToRestart; ++tick) {
            platform::testing::AdvanceClock(30);
            Settle();
            ASSERT_NEAR(bar->MarqueePos(), tick * step, 1e-9) << "tick " << tick;
        }
        platform::testing::AdvanceClock(30);
        Settle();
        EXPECT_EQ(bar->MarqueePos(), 0.0);
        // Back to the normal style, the position set before the marquee returns and the timer stops.
        bar->SetPosition(80);
        bar->SetStyle(TProgressBarStyle::pbstNormal);
        EXPECT_FALSE(bar->MarqueeTimer().Enabled());
        EXPECT_EQ(bar->Position(), 30);
        delete bar;
    }
}

TEST_F(SkProgressBarTest, EachMarqueeTickShowsFiveBlocksWrappingPastTheEnd) {
    platform::testing::VirtualClockScope clock;
    auto* bar = AddBar(100, 25, false, TProgressBarOrientation::pbHorizontal);
    ShowForm();
    std::unique_ptr<TBitmap> empty = EmptyBar(bar);
    bar->SetStyle(TProgressBarStyle::pbstMarquee);
    Settle();
    // Step on to where the blocks run past the right edge: 23 ticks in, 89.5 pixels.
    for (int tick = 0; tick < 23; ++tick) {
        platform::testing::AdvanceClock(30);
        Settle();
    }
    // The next tick paints at nearest(1 + 89.51) = 91: blocks 9 wide, 1 apart; 101 and on wrap by 100.
    platform::testing::AdvanceClock(30);
    Settle();
    PaintFill(*empty, "PROGRESSH", {{91, 1, 100, 24}, {1, 1, 10, 24}, {11, 1, 20, 24}, {21, 1, 30, 24}, {31, 1, 40, 24}});
    ExpectSame(bar, *empty);
}

TEST_F(SkProgressBarTest, TheMarqueeStopsWithTheSkinAndRunsAgainWithANewOne) {
    platform::testing::VirtualClockScope clock;
    auto* bar = AddBar(100, 25, false, TProgressBarOrientation::pbHorizontal);
    bar->SetStyle(TProgressBarStyle::pbstMarquee);
    ShowForm();
    platform::testing::AdvanceClock(30);
    Settle();
    const double moved = bar->MarqueePos();
    EXPECT_GT(moved, 0.0);
    manager.SetActive(false);
    Settle();
    EXPECT_FALSE(bar->MarqueeTimer().Enabled());
    platform::testing::AdvanceClock(300);
    Settle();
    EXPECT_EQ(bar->MarqueePos(), moved);
    manager.SetActive(true);
    Settle();
    EXPECT_TRUE(bar->MarqueeTimer().Enabled());
    platform::testing::AdvanceClock(30);
    Settle();
    EXPECT_GT(bar->MarqueePos(), moved);
}

}  // namespace
