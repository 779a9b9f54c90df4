// The track-bar wrapper: channel, plain ticks and the thumb drawn from the
// skin's "TRACKBAR" section, the thumb following mouse drags and keys, its
// pressed look while the button is held, and the disabled fade.

#include "tests/skin_forms/EditedSkinFixture.h"
#include "tests/skin_forms/FormSkinFixture.h"
#include "tests/support/PixelDifferences.h"

#include "skin/forms/wrappers/TrackBarWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"

#include "ui/controls/TrackBar.h"

#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels of this colour in a mask picture are its transparent part, so the comparison leaves them
// out.
constexpr std::uint32_t kTrackKey = 0xFF00FF;
// At this length the tests expect the thumb mask unscaled, pixel for pixel; a length of 16 is used
// further down to force scaling.
constexpr int kStandardThumb = 23;

// Wrapped builds a bar and skins it, and ExpectThumbFrame compares the shown thumb with a mask
// frame. The wrapper and its data belong to the fixture, the bar to the form.
class TrackBarWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        form = &ShownForm(TFormBorderStyle::bsSingle, 320, 240);
    }
    void TearDown() override {
        // The wrapper points to the data, so it is freed first.
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    // Makes a bar with the range 0 to 10 and wraps it. A second call frees the earlier wrapper but
    // leaves the earlier bar on the form at the same place, under the new one. The wrapper goes
    // before data is replaced, because it still points to the old object.
    TTrackBar* Wrapped(TTickStyle ticks, TTrackBarOrientation orientation = TTrackBarOrientation::trHorizontal) {
        auto* bar = new TTrackBar(form);
        bar->SetOrientation(orientation);
        bar->SetTickStyle(ticks);
        bar->SetMax(10);
        bar->SetThumbLength(kStandardThumb);
        if (orientation == TTrackBarOrientation::trHorizontal)
            bar->SetBounds(20, 20, 200, 45);
        else
            bar->SetBounds(20, 20, 45, 180);
        bar->SetParent(form);
        Settle();
        wrapper.reset();
        data = std::make_unique<TSkCommonData>(bar, true);
        wrapper = MakeWrapper<TxTrackWnd>(false, bar->Handle(), "TRACKBAR", &manager, data.get());
        Repaint(*bar);
        return bar;
    }
    static void Repaint(TTrackBar& bar) {
        platform::RedrawWindow(bar.Handle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW);
        Settle();
    }
    // A point outside the window fails the test and reads as black.
    static std::uint32_t Pixel(TTrackBar& bar, int x, int y) {
        const auto pixels = platform::testing::WindowPixels(bar.Handle());
        if (x < 0 || y < 0 || x >= static_cast<int>(pixels->Width()) || y >= static_cast<int>(pixels->Height())) {
            ADD_FAILURE() << x << "," << y << " lies outside the track bar";
            return 0;
        }
        return pixels->Get(x, y) & 0xFFFFFFu;
    }
    // After a failed lookup the clamp keeps a negative index from being cast to a huge one; the
    // expectation has already marked the test as failed.
    const TSkMaskData& TrackMask(const std::string& name) const {
        const int index = manager.FindMaskIndex(manager.FindSectionIndex("TRACKBAR"), "TRACKBAR", name);
        EXPECT_TRUE(manager.Skin().MaskIndexValid(index)) << name;
        return manager.Skin().Masks.at(static_cast<std::size_t>(std::max(index, 0)));
    }
    // Every opaque pixel of the thumb mask's frame shows centred on the thumb.
    void ExpectThumbFrame(TTrackBar& bar, const std::string& maskName, int frame) {
        const TSkMaskData& mask = TrackMask(maskName);
        const TBitmap* picture = manager.Skin().PictureOf(mask);
        const int w = MaskFrameWidth(mask), h = MaskFrameHeight(mask);
        const TRect t = bar.ThumbRect();
        // Mask and thumb may differ in size, and the difference is shared by both sides: a mask 9
        // wide on a thumb 11 wide starts one pixel in.
        const int left = t.Left + (t.Width() - w) / 2, top = t.Top + (t.Height() - h) / 2;
        int compared = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t want = Rgb(*picture, mask.SourceRect.left + frame * w + x, mask.SourceRect.top + y);
                if (want == kTrackKey) continue;
                ++compared;
                if (Pixel(bar, left + x, top + y) != want) {
                    ADD_FAILURE() << maskName << " frame " << frame << " differs at " << x << "," << y
                                  << " of the thumb at " << t.Left << "," << t.Top;
                    // One differing pixel is enough; going on would report nearly the whole thumb
                    // when only its place or frame is wrong.
                    return;
                }
            }
        // More than half of the frame must really have been compared, or a mask made up mostly of
        // the key colour would pass without proving anything.
        EXPECT_GT(compared, w * h / 2);
    }
    // The button stays down on return, so the held look can be checked; the caller has to release
    // it.
    void PressOn(TTrackBar& bar, TPoint client) {
        const TPoint p = bar.ClientToScreen(client);
        platform::testing::MoveMouse(p.X, p.Y);
        platform::testing::PressMouse(0);
        Settle();
    }

    TForm* form = nullptr;
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxTrackWnd> wrapper;
};

}  // namespace

TEST_F(TrackBarWrapperTest, TheThumbIsTheSkinsMaskAndFollowsADragInItsPressedLook) {
    TTrackBar* bar = Wrapped(TTickStyle::tsNone);
    ExpectThumbFrame(*bar, "SLIDERMASK", 0);
    const TRect start = bar->ThumbRect();
    const int middle = (start.Top + start.Bottom) / 2;
    PressOn(*bar, {(start.Left + start.Right) / 2, middle});
    EXPECT_TRUE(wrapper->LeftButtonDown);
    ExpectThumbFrame(*bar, "SLIDERMASK", 1);

    // The drag ends three pixels right of the bar's middle, not exactly on a stop, and must still
    // settle at 5, halfway along the range 0 to 10.
    const TPoint to = bar->ClientToScreen({bar->ClientWidth() / 2 + 3, middle});
    platform::testing::MoveMouse(to.X, to.Y);
    Settle();
    EXPECT_EQ(bar->Position(), 5);
    // The pressed frame has to follow the thumb to its new place while the button is still held.
    ExpectThumbFrame(*bar, "SLIDERMASK", 1);
    platform::testing::ReleaseMouse(0);
    Settle();
    EXPECT_FALSE(wrapper->LeftButtonDown);
    EXPECT_EQ(bar->Position(), 5);
    EXPECT_GT(bar->ThumbRect().Left, start.Left + 50);
    ExpectThumbFrame(*bar, "SLIDERMASK", 0);
    // Where the thumb stood the channel shows again.
    EXPECT_NE(Pixel(*bar, start.Left + 5, start.Top + 3), Pixel(*bar, bar->ThumbRect().Left + 5, start.Top + 3));
}

TEST_F(TrackBarWrapperTest, KeysMoveTheSkinnedThumb) {
    TTrackBar* bar = Wrapped(TTickStyle::tsNone, TTrackBarOrientation::trVertical);
    // Key presses go to the window with the focus, so the bar must have it first.
    platform::SetFocus(bar->Handle());
    Settle();
    // The steps build on one another from position 0: down gives 1, a page of two gives 3, End
    // gives 10, up gives 9 and Home returns to 0.
    const struct {
        platform::UINT key;
        int position;
    } steps[] = {{platform::VK_DOWN, 1}, {platform::VK_NEXT, 3}, {platform::VK_END, 10}, {platform::VK_UP, 9},
                 {platform::VK_HOME, 0}};
    for (const auto& step : steps) {
        platform::testing::PressKey(step.key);
        platform::testing::ReleaseKey(step.key);
        Settle();
        EXPECT_EQ(bar->Position(), step.position) << step.key;
        // A vertical bar takes its thumb from a mask of its own, and keys do not give it the
        // pressed frame.
        ExpectThumbFrame(*bar, "SLIDERVMASK", 0);
    }
}

TEST_F(TrackBarWrapperTest, TheChannelIsTheSkinsMaskCentredAcrossIt) {
    TTrackBar* bar = Wrapped(TTickStyle::tsNone);
    bar->SetPosition(10);  // the thumb out of the channel's left half
    Repaint(*bar);
    const TSkMaskData& mask = TrackMask("SLIDERCHANNEL");
    const TBitmap* picture = manager.Skin().PictureOf(mask);
    const TRect c = bar->ChannelRect();
    const int h = MaskFrameHeight(mask);
    // The added 1 puts an odd spare pixel above the mask: a channel 8 high with a mask of 5 has 3
    // to spare and starts at (8 - 5 + 1) / 2 = 2.
    const int top = c.Top + (c.Height() - h + 1) / 2;
    // The mask's top edge along the channel, stretched from the middle of its frame.
    const int middle = mask.SourceRect.left + MaskFrameWidth(mask) / 2;
    EXPECT_EQ(Pixel(*bar, c.Left + 20, top), Rgb(*picture, middle, mask.SourceRect.top));
    // The channel's inside is the mask's centre colour, not the section behind.
    const std::uint32_t centre = Rgb(*picture, mask.SourceRect.left + MaskFrameWidth(mask) / 2,
                                     mask.SourceRect.top + h / 2);
    EXPECT_EQ(Pixel(*bar, c.Left + 20, top + h / 2), centre);
    // Three pixels above the mask is outside the channel, so a centre colour spread over the whole
    // bar would fail here.
    EXPECT_NE(Pixel(*bar, c.Left + 20, top - 3), centre);
}

TEST_F(TrackBarWrapperTest, WithoutATickMaskTicksAreTwoPixelThreeDMarks) {
    TTrackBar* bar = Wrapped(TTickStyle::tsAuto);
    // The range 0 to 4 gives five ticks and four gaps. The repaint lets the wrapper work out its
    // ticks for the new range before they are read.
    bar->SetMax(4);
    Repaint(*bar);
    const std::vector<int> ticks = wrapper->TickPositions();
    ASSERT_EQ(ticks.size(), 5u);
    const TRect c = bar->ChannelRect(), t = bar->ThumbRect();
    // The end ticks stand under the thumb's centre at either end of its travel.
    EXPECT_EQ(ticks.front(), c.Left + t.Width() / 2);
    // The half width is rounded down at both ends alike. With a channel from 8 to 192 and a thumb
    // 11 wide, the ticks run from 8 + 5 = 13 to 192 - 11 + 5 = 186, a step of 173 / 4 = 43.25.
    EXPECT_EQ(ticks.back(), c.Right - t.Width() + t.Width() / 2);
    EXPECT_DOUBLE_EQ(wrapper->TickStep, (c.Width() - t.Width()) / 4.0);
    // Ticks begin two pixels beyond the thumb, which overhangs the channel: a thumb 21 high on a
    // channel 5 high reaches 8 below it, so they start 10 below.
    const int y = c.Bottom + (t.Height() - c.Height()) / 2 + 2;
    const std::uint32_t white = 0xFFFFFF;
    const std::uint32_t v = ColorToRGB(clBtnShadow);
    // Red and blue change places, because ColorToRGB has red in the lowest byte and Pixel in the
    // highest.
    const std::uint32_t dark = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    for (int x : ticks) {
        // The mark is a dark column with a white one on its right. The dark one stops a row early
        // and ends in white, so the light edge runs round the foot.
        for (int row = 0; row < wrapper->TickLength - 1; ++row) EXPECT_EQ(Pixel(*bar, x, y + row), dark) << x << "," << row;
        for (int row = 0; row < wrapper->TickLength; ++row) EXPECT_EQ(Pixel(*bar, x + 1, y + row), white) << x << "," << row;
        EXPECT_EQ(Pixel(*bar, x, y + wrapper->TickLength - 1), white) << x;
        // Nothing above the channel with ticks below only: where an upper
        // tick would start, or the window's top row when that lies above it.
        const int above = std::max(0, c.Top - (t.Height() - c.Height()) / 2 - 2 - wrapper->TickLength);
        EXPECT_NE(Pixel(*bar, x, above), dark) << x;
    }
}

// Ticks stand on the side the style names: below, above, or on both sides.
TEST_F(TrackBarWrapperTest, TicksStandOnTheSidesTheStyleNames) {
    struct Row {
        const char* name;
        TTickMark marks;
        bool above, below;
    };
    const Row rows[] = {{"below", TTickMark::tmBottomRight, false, true},
                        {"above", TTickMark::tmTopLeft, true, false},
                        {"both", TTickMark::tmBoth, true, true}};
    const std::uint32_t v = ColorToRGB(clBtnShadow);
    const std::uint32_t dark = ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    // The bars are built here and not by Wrapped, because the tick side has to be set and a height
    // of 60 leaves room for ticks on both sides.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* bar = new TTrackBar(form);
        bar->SetTickMarks(row.marks);
        bar->SetTickStyle(TTickStyle::tsAuto);
        bar->SetMax(4);
        bar->SetThumbLength(kStandardThumb);
        bar->SetBounds(20, 20, 200, 60);
        bar->SetParent(form);
        Settle();
        wrapper.reset();
        data = std::make_unique<TSkCommonData>(bar, true);
        wrapper = MakeWrapper<TxTrackWnd>(false, bar->Handle(), "TRACKBAR", &manager, data.get());
        Repaint(*bar);
        const std::vector<int> ticks = wrapper->TickPositions();
        ASSERT_EQ(ticks.size(), 5u);
        const TRect c = bar->ChannelRect(), t = bar->ThumbRect();
        const int gap = (t.Height() - c.Height()) / 2 + 2;
        // An upper tick starts its full length above the gap, a lower one right after it, so both
        // rows named here are the top row of a tick.
        const int above = c.Top - gap - wrapper->TickLength, below = c.Bottom + gap;
        // The control leaves room on the sides it shows ticks on.
        if (row.above) {
            ASSERT_GE(above, 0);
        }
        if (row.below) {
            ASSERT_LT(below + wrapper->TickLength, bar->Height());
        }
        for (int x : ticks) {
            // On a side without ticks the row may lie outside the window, where Pixel would fail
            // the test, so it is read only when it is inside.
            if (above >= 0) {
                // Comparing the two truths checks both ways: dark where the style wants ticks, and
                // not dark where it does not.
                EXPECT_EQ(Pixel(*bar, x, above) == dark, row.above) << x;
            }
            if (below + wrapper->TickLength < bar->Height()) {
                EXPECT_EQ(Pixel(*bar, x, below) == dark, row.below) << x;
            }
        }
        // The wrapper is taken off while the bar's window still exists, and the bar is deleted so
        // that the next one stands alone at this place.
        wrapper.reset();
        delete bar;
        Settle();
    }
}

TEST_F(TrackBarWrapperTest, NoTicksWithTheNoTicksStyleOrFewerThanTwo) {
    TTrackBar* bar = Wrapped(TTickStyle::tsNone);
    const TRect c = bar->ChannelRect(), t = bar->ThumbRect();
    const int y = c.Bottom + (t.Height() - c.Height()) / 2 + 2;
    // The background is taken at the far left of the row where ticks would start, clear of the
    // first tick.
    const std::uint32_t background = Pixel(*bar, 2, y);
    for (int x = c.Left + 20; x < c.Right - 20; ++x) ASSERT_EQ(Pixel(*bar, x, y), background) << x;
    // One tick only (an empty range): nothing to share out, nothing drawn.
    TTrackBar* flat = Wrapped(TTickStyle::tsAuto);
    flat->SetMax(0);
    Repaint(*flat);
    EXPECT_TRUE(wrapper->TickPositions().empty());
    // One tick leaves no gap to divide the travel by, so the step has to be 0 and not the result
    // of a division by zero.
    EXPECT_EQ(wrapper->TickStep, 0);
    const std::uint32_t behind = Pixel(*flat, 2, y);
    for (int x = c.Left + 20; x < c.Right - 20; ++x) ASSERT_EQ(Pixel(*flat, x, y), behind) << x;
}

// Scaling mixes neighbouring pixels, so only the flat middle of the thumb is compared, with 2
// levels allowed in each channel.
TEST_F(TrackBarWrapperTest, AThinThumbIsScaledAndStillShowsTheMask) {
    TTrackBar* bar = Wrapped(TTickStyle::tsNone);
    bar->SetThumbLength(16);
    Repaint(*bar);
    const TSkMaskData& mask = TrackMask("SLIDERMASK");
    const TBitmap* picture = manager.Skin().PictureOf(mask);
    const std::uint32_t face = Rgb(*picture, mask.SourceRect.left + MaskFrameWidth(mask) / 2,
                                   mask.SourceRect.top + MaskFrameHeight(mask) / 2);
    const TRect t = bar->ThumbRect();
    // The scaled face keeps its flat colour in the middle, within rounding.
    const std::uint32_t got = Pixel(*bar, (t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2);
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((face >> shift) & 0xFF), 2) << shift;
}

TEST_F(TrackBarWrapperTest, ADisabledBarShowsFortyPercentOverTheParent) {
    TTrackBar* bar = Wrapped(TTickStyle::tsNone);
    const TRect t = bar->ThumbRect();
    const TPoint face{(t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2};
    // The enabled colour and the parent's background have to be read before the bar is disabled,
    // since the expected blend is worked out from both.
    const std::uint32_t enabled = Pixel(*bar, face.X, face.Y);
    const TSkParentCache parent = WindowParentCache(bar->Handle());
    ASSERT_TRUE(parent.Ready && parent.Bitmap);
    // The point moves from the bar to its parent by the bar's position, and from there into the
    // cached bitmap by the cache's offset.
    const std::uint32_t behind =
        Rgb(*parent.Bitmap, bar->Left() + face.X + parent.OffsetX, bar->Top() + face.Y + parent.OffsetY);
    bar->SetEnabled(false);
    Repaint(*bar);
    const std::uint32_t disabled = Pixel(*bar, face.X, face.Y);
    for (int shift : {0, 8, 16}) {
        const int s = static_cast<int>((behind >> shift) & 0xFF), d = static_cast<int>((enabled >> shift) & 0xFF);
        // Two fifths of the bar lie over three fifths of the parent: a background of 200 and a
        // face of 100 give 200 - 0.4 * 100 = 160.
        EXPECT_NEAR(static_cast<int>((disabled >> shift) & 0xFF), std::lround(s - 0.4 * (s - d)), 1) << shift;
    }
}

// A skin without the "TRACKBAR" section has no channel, ticks or thumb to
// paint: the wrapped bar shows what the bar draws itself, pixel for pixel.
TEST_F(TrackBarWrapperTest, UnderASkinWithoutItsSectionTheBarDrawsItself) {
    UseEditedInternalSkin(manager, [](const std::string& options) { return WithoutSkinSection(options, "TRACKBAR"); });
    // If the edit had left the section in place, the comparison below would be looking at a
    // skinned bar, so the test stops here.
    ASSERT_LT(manager.FindSectionIndex("TRACKBAR"), 0);
    TTrackBar* bar = Wrapped(TTickStyle::tsAuto);
    // The pixels are taken while the wrapper is still on; it is then removed and the same bar
    // repainted, so position, size and state are equal in both pictures.
    const PixelSource wrapped = ShownPixels(bar->Handle());
    wrapper.reset();
    Repaint(*bar);
    EXPECT_EQ(CountPixelDifferences(bar->Width(), bar->Height(), wrapped, ShownPixels(bar->Handle()),
                                    PixelComparison({}, 0, "wrapped against its own painting")),
              0);
}
