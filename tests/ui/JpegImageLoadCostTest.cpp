// What loading a JPEG costs, measured in a fresh process: a picture of as
// many points as may be opened is held once, as its bitmap, and one point
// more is refused from the header.
#include "tests/support/JpegClaimingSize.h"
#include "tests/support/PictureLoadProbe.h"
#include "tests/support/TempFolder.h"
#include "ui/graphics/detail/JpegCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kBoundSide = 8192;
static_assert(std::uint64_t(kBoundSide) * kBoundSide == jpegcodec::kMaxPixels);

// Smooth colour over the whole picture: a file of a few megabytes.
std::string SmoothJpeg(int width, int height) {
    jpegcodec::RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * std::size_t(height) * 3);
    std::uint8_t* px = image.pixels.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, px += 3) {
            px[0] = std::uint8_t(x * 255 / width);
            px[1] = std::uint8_t(y * 255 / height);
            px[2] = 128;
        }
    std::vector<std::uint8_t> file;
    std::string error;
    EXPECT_TRUE(jpegcodec::Compress(image, 75, file, error)) << error;
    return std::string(file.begin(), file.end());
}

TEST(JpegImageLoadCost, APictureAtThePointBoundIsHeldOnceAndOnePointMoreIsRefused) {
    TempFolder folder;
    const PictureLoadCost small = ProbePictureLoad(folder.Write("small.jpg", SmoothJpeg(8, 8)));
    ASSERT_EQ(small.Outcome, "loaded 8x8");

    const PictureLoadCost atBound = ProbePictureLoad(folder.Write("bound.jpg", SmoothJpeg(kBoundSide, kBoundSide)));
    const double pixelsMiB = double(kBoundSide) * kBoundSide * 3 / (1 << 20);
    std::printf("%d x %d: %s, peak %.1f MiB (%.1f above an 8 x 8 picture; its bitmap is %.0f MiB), %lld ms\n", kBoundSide,
                kBoundSide, atBound.Outcome.c_str(), atBound.PeakMiB, atBound.PeakMiB - small.PeakMiB, pixelsMiB,
                atBound.Milliseconds);
    EXPECT_EQ(atBound.Outcome, "loaded 8192x8192");
    // The bitmap and the decoder's own buffers; any second copy of the pixels passes this.
    EXPECT_LT(atBound.PeakMiB - small.PeakMiB, 1.5 * pixelsMiB);
    EXPECT_GT(atBound.PeakMiB - small.PeakMiB, pixelsMiB) << "the measure must see the bitmap held";

    const PictureLoadCost past = ProbePictureLoad(folder.Write("past.jpg", JpegClaimingSize(kBoundSide, kBoundSide + 1)));
    std::printf("%d x %d: %s, peak %.1f MiB, %lld ms\n", kBoundSide, kBoundSide + 1, past.Outcome.c_str(), past.PeakMiB,
                past.Milliseconds);
    EXPECT_EQ(past.Outcome.rfind("refused Изображение JPEG не прочитано: в нём 8192 × 8193 точек", 0), 0u)
        << past.Outcome;
    EXPECT_LT(past.PeakMiB - small.PeakMiB, 8.0);
}

}  // namespace
