/*
 * Checks ResampleBitmap in two ways: small pictures with results worked out by hand, and a slow
 * reference that must match it bit for bit. The reference takes its weights from
 * BuildContributors, filters the rows, then filters the columns of that intermediate picture, so
 * it tests how weights are applied rather than the weights themselves. The remaining tests cover
 * formats, refused or ignored sizes, resampling a bitmap into itself, and source indices staying
 * in range. In each call the new width comes before the filter and the new height after it.
 */
#include "PixelFixtures.h"

#include "skin/core/resample/SkinResample.h"

#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>
#include <span>

// With both sizes kept, the pixels come out bit for bit, alpha included, even under a smoothing
// kernel such as rfMitchell.
TEST(SkinResample, SameSizeCopiesUnchanged) {
    auto source = MakeBitmap32(2, 2, {0xFF102030, 0x80405060, 0x00FF00FF, 0xFFFFFFFF});
    TBitmap destination;
    ResampleBitmap(*source, destination, 2, rfMitchell, 2);
    EXPECT_EQ(destination.PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_EQ(PixelsOf(destination), PixelsOf(*source));
}

// Doubling both axes gives each source pixel a 2 x 2 block, with no mixed values along the block
// edges.
TEST(SkinResample, BoxUpRepeatsPixels) {
    auto source = MakeBitmap32(2, 2, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000});
    TBitmap destination;
    ResampleBitmap(*source, destination, 4, rfBox, 4);
    EXPECT_EQ(PixelsOf(destination), (std::vector<std::uint32_t>{
                                         0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF,  //
                                         0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF,  //
                                         0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000,  //
                                         0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000}));
}

TEST(SkinResample, TriangleDownAveragesNeighbours) {
    // 4 x 2 of columns 0, 200, 0, 200 to 2 x 2: each pixel weighs its neighbours.
    auto source = MakeBitmap32(4, 2, {0xFF000000, 0xFFC8C8C8, 0xFF000000, 0xFFC8C8C8,  //
                                      0xFF000000, 0xFFC8C8C8, 0xFF000000, 0xFFC8C8C8});
    TBitmap destination;
    ResampleBitmap(*source, destination, 2, rfTriangle, 2);
    ASSERT_EQ(destination.Width(), 2);
    const std::uint32_t p = ReadPixel32(destination, 0, 0);
    // centre 0 of 4: weights 0.5 at 0 (mirrored -1 = 1 gets 0.25, 1 gets 0.25): 200 * 0.5 = 100
    EXPECT_EQ(ChannelOf(p, kRedShift), 100u);
    // Column 1 is centred on source column 2: 0 * 0.5 + 200 * 0.25 + 200 * 0.25 = 100. The height
    // is kept at 2, so the second row must equal the first.
    EXPECT_EQ(ChannelOf(ReadPixel32(destination, 1, 1), kGreenShift), 100u);
}

// The colours are black throughout, so only alpha varies, from 0 in the left column to 255 in the
// right. The middle of the three new columns must fall strictly between them; the exact value is
// left open.
TEST(SkinResample, AlphaIsFilteredLikeColours) {
    auto source = MakeBitmap32(2, 2, {0x00000000, 0xFF000000, 0x00000000, 0xFF000000});
    TBitmap destination;
    ResampleBitmap(*source, destination, 3, rfTriangle, 2);
    EXPECT_EQ(ChannelOf(ReadPixel32(destination, 0, 0), kAlphaShift), 0u);
    const std::uint32_t middle = ChannelOf(ReadPixel32(destination, 1, 0), kAlphaShift);
    EXPECT_GT(middle, 0u);
    EXPECT_LT(middle, 255u);
}

// The source here is 8-bit, and the call changes its format in place to 24-bit. Callers must
// therefore expect the source bitmap itself to be altered, not just read.
TEST(SkinResample, TwentyFourBitSourceIsConvertedAndResultIs24Bit) {
    TBitmap source(3, 3, TPixelFormat::pf8bit);
    TBitmap destination;
    ResampleBitmap(source, destination, 5, rfHermite, 5);
    EXPECT_EQ(source.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(destination.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(destination.Width(), 5);
}

// A zero height makes the whole call do nothing, although the width of 8 is usable: the
// destination keeps both its size and its pixels.
TEST(SkinResample, NewHeightZeroLeavesDestination) {
    auto source = SolidBitmap32(4, 4, 0xFF112233);
    auto destination = SolidBitmap32(3, 3, 0xFF000000);
    ResampleBitmap(*source, *destination, 8, rfMitchell, 0);
    EXPECT_EQ(destination->Width(), 3);
    EXPECT_EQ(ReadPixel32(*destination, 0, 0), 0xFF000000u);
}

// A width of one pixel is enough to be refused, even though the height of 5 would do.
TEST(SkinResample, TinySourceRaises) {
    auto source = SolidBitmap32(1, 5, 0xFF112233);
    TBitmap destination;
    EXPECT_THROW(ResampleBitmap(*source, destination, 4, rfMitchell, 4), Exception);
}

TEST(SkinResample, EnlargingKeepsAFlatAreaItsColour) {
    // The kernels but the sine product sum to one at scale 1.
    auto source = SolidBitmap32(6, 6, 0xFF808080);
    // The tolerance of 1 allows for integer weights: if they add up to 65535 instead of 65536, 128
    // * 65535 >> 16 gives 127. Both axes grow here (6 to 9 and 6 to 8), so the kernels are not
    // widened for shrinking.
    for (int f : {rfBox, rfTriangle, rfHermite, rfBell, rfBSpline, rfMitchell}) {
        TBitmap destination;
        ResampleBitmap(*source, destination, 9, static_cast<TSkResampleFilter>(f), 8);
        const int g = static_cast<int>(ChannelOf(ReadPixel32(destination, 4, 2), kGreenShift));
        EXPECT_NEAR(g, 128, 1) << "filter " << f;
    }
}

namespace {

// The separable filter written out pixel by pixel and channel by channel from
// the contributor lists, for 32-bit pictures.
std::vector<std::uint32_t> ResampleByContributors(const std::vector<std::uint32_t>& pixels, int width, int height,
                                                  int newWidth, int newHeight, TSkResampleFilter filter) {
    // Weights are fixed point with 16 fraction bits, so 200 at weight 0.5 is 200 * 32768 =
    // 0x640000, which shifts down to 100. Fractions are cut off, not rounded. Negative lobes can
    // take a sum below 0 or above 255, hence the clamp at both ends.
    const auto channel = [](std::int64_t sum) -> std::uint32_t {
        return sum < 0 ? 0 : sum >= 0xFF0001 ? 255 : static_cast<std::uint32_t>(sum >> 16);
    };
    // Computes one output pixel from its contributor list. pixelAt turns an index along the
    // filtered axis into a packed pixel, which lets both passes share this code. Each byte is
    // summed and clamped on its own before being merged, so an overshoot in one channel cannot
    // spill into the next.
    const auto filtered = [&](std::span<const TSkContributor> list, auto pixelAt) {
        std::uint32_t result = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            std::int64_t sum = 0;
            for (const TSkContributor& c : list) sum += std::int64_t{c.Weight} * ((pixelAt(c.SourceIndex) >> shift) & 0xFF);
            result |= channel(sum) << shift;
        }
        return result;
    };
    // The rows come first, into a picture of newWidth x height. Its values are already cut to
    // whole bytes and clamped when the second pass reads them, so swapping the passes could change
    // the result and break the exact comparison.
    const TSkContributorList across = BuildContributors(newWidth, width, filter);
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(newWidth * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < newWidth; ++x)
            rows[static_cast<std::size_t>(y * newWidth + x)] = filtered(
                across[static_cast<std::size_t>(x)], [&](int i) { return pixels[static_cast<std::size_t>(y * width + i)]; });
    // The column pass reads the intermediate picture, whose row stride is newWidth and no longer
    // width.
    const TSkContributorList down = BuildContributors(newHeight, height, filter);
    std::vector<std::uint32_t> result(static_cast<std::size_t>(newWidth * newHeight));
    for (int y = 0; y < newHeight; ++y)
        for (int x = 0; x < newWidth; ++x)
            result[static_cast<std::size_t>(y * newWidth + x)] = filtered(
                down[static_cast<std::size_t>(y)], [&](int i) { return rows[static_cast<std::size_t>(i * newWidth + x)]; });
    return result;
}

// Every channel of every pixel differs, with sharp steps that push the
// sharper kernels past 0 and 255.
std::vector<std::uint32_t> SkinResampleTestPicture(int width, int height) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Alpha carries the step and blue its inverse, while red and green are ramps wrapping
            // at 256. Pixel (0, 0) is 0xFF000000 and pixel (1, 0) is 0x002505FF.
            const std::uint32_t step = (x + y) % 3 == 0 ? 0xFF : 0x00;
            pixels.push_back(step << 24 | static_cast<std::uint32_t>(x * 37 + y * 11) % 256 << 16 |
                             static_cast<std::uint32_t>(x * 5 + y * 53) % 256 << 8 | (step ^ 0xFF));
        }
    return pixels;
}

}  // namespace

TEST(SkinResample, EveryFilterGivesTheContributorsWeightedSumUpAndDown) {
    constexpr int kWidth = 7, kHeight = 5;
    const std::vector<std::uint32_t> pixels = SkinResampleTestPicture(kWidth, kHeight);
    struct Size {
        int width, height;
    };
    // Counting from rfBox to rfMitchell relies on the filter enumerators being consecutive.
    for (int f = rfBox; f <= rfMitchell; ++f) {
        const auto filter = static_cast<TSkResampleFilter>(f);
        // One axis kept: the interpolating kernels only copy along it.
        for (const Size size : {Size{19, 12}, Size{3, 2}, Size{12, 3}, Size{2, 9}, Size{7, 11}, Size{15, 5}, Size{7, 2},
                                Size{3, 5}}) {
            // Built anew for each size, because ResampleBitmap may alter its source. The sizes mix
            // growing, shrinking and keeping: 12 x 3 widens while it flattens, and 15 x 5 keeps
            // the height.
            auto source = MakeBitmap32(kWidth, kHeight, pixels);
            TBitmap destination;
            ResampleBitmap(*source, destination, size.width, filter, size.height);
            EXPECT_EQ(PixelsOf(destination), ResampleByContributors(pixels, kWidth, kHeight, size.width, size.height, filter))
                << "filter " << f << " to " << size.width << " x " << size.height;
        }
    }
}

TEST(SkinResample, APictureResampledIntoItselfComesOutAsIntoAnother) {
    const std::vector<std::uint32_t> pixels = SkinResampleTestPicture(6, 4);
    struct Case {
        int width, height;
        TSkResampleFilter filter;
    };
    // The kept width under the triangle is the case where the rows are not filtered at all.
    for (const Case c : {Case{11, 9, rfMitchell}, Case{6, 9, rfTriangle}, Case{6, 2, rfHermite}, Case{13, 4, rfTriangle}}) {
        auto apart = MakeBitmap32(6, 4, pixels);
        TBitmap destination;
        ResampleBitmap(*apart, destination, c.width, c.filter, c.height);
        // Here source and destination are one object, so the result must not depend on pixels that
        // have already been overwritten or on the old size after the bitmap is resized.
        auto itself = MakeBitmap32(6, 4, pixels);
        ResampleBitmap(*itself, *itself, c.width, c.filter, c.height);
        ASSERT_EQ(itself->Width(), c.width);
        EXPECT_EQ(PixelsOf(*itself), PixelsOf(destination)) << c.width << " x " << c.height << " filter " << int{c.filter};
        EXPECT_EQ(PixelsOf(*itself), ResampleByContributors(pixels, 6, 4, c.width, c.height, c.filter));
    }
}

// A wide kernel over a two-pixel source reaches past the mirrored far end;
// those pixels do not exist and are never read.
TEST(SkinResample, WideKernelsOnTinySourcesReadOnlyTheSource) {
    struct Case {
        TSkResampleFilter filter;
        int newSize, oldSize;
    };
    for (const Case c : {Case{rfSinc, 8, 2}, Case{rfBSpline, 9, 2}, Case{rfMitchell, 7, 2}, Case{rfSinc, 9, 3},
                         Case{rfTriangle, 8, 2}}) {
        const TSkContributorList list = BuildContributors(c.newSize, c.oldSize, c.filter);
        // There must be one list per output position, and none may be empty, since an empty list
        // would sum to 0 and leave a transparent black pixel.
        ASSERT_EQ(list.size(), static_cast<std::size_t>(c.newSize));
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_FALSE(list[i].empty()) << "filter " << static_cast<int>(c.filter) << " index " << i;
            for (const TSkContributor& contributor : list[i])
                EXPECT_TRUE(contributor.SourceIndex >= 0 && contributor.SourceIndex < c.oldSize)
                    << "filter " << static_cast<int>(c.filter) << " index " << i << " reads " << contributor.SourceIndex;
        }
    }
    // Enlarged end to end, such a source stays inside its own colours.
    auto source = MakeBitmap32(2, 2, {0xFF404040, 0xFF404040, 0xFF404040, 0xFF404040});
    TBitmap destination;
    ResampleBitmap(*source, destination, 8, rfSinc, 8);
    // The sine product's weights need not sum to one, so the flat 0x40 may drift; up to 8 levels
    // above it is accepted. The colour bytes start out equal, so looking at the lowest one is
    // enough.
    for (std::uint32_t pixel : PixelsOf(destination)) EXPECT_LE(pixel & 0xFF, 0x48u);
}
