#include "app/start/WindowIconPixels.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// The pixels built into the program are the art as drawn now, in every
// window size: a change of the art or of the pixel order shows here.
TEST(WindowIconPixels, AreTheArtDrawnInEveryWindowSize) {
    const auto icons = DrawnWindowIcons();
    ASSERT_EQ(icons.size(), std::size(kWindowIconSizes));
    for (std::size_t index = 0; index < icons.size(); ++index) {
        const int size = kWindowIconSizes[index];
        SCOPED_TRACE(size);
        EXPECT_EQ(icons[index].Size, size);
        const TIconImage art = DrawVelzarIcon(size);
        ASSERT_EQ(icons[index].Pixels.size(), art.Pixels.size());
        std::size_t differing = 0;
        for (std::size_t at = 0; at < art.Pixels.size(); ++at)
            differing += icons[index].Pixels[at] != WindowIconPixel(art.Pixels[at]);
        EXPECT_EQ(differing, 0u);
    }
}

TEST(WindowIconPixels, KeepAlphaInTheTopByteAndBlueInTheBottom) {
    EXPECT_EQ(WindowIconPixel({0x12, 0x34, 0x56, 0x78}), 0x78123456u);
    EXPECT_EQ(WindowIconPixel({0xFF, 0x00, 0x00, 0x00}), 0x00FF0000u);
}

}  // namespace
