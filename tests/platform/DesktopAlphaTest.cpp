// Per-pixel alpha shows only where a compositing manager blends it and the
// server has a 32-bit visual to carry it; anything else is cut at half.

#include "platform/display/DesktopAlpha.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopAlpha, PerPixelAlphaNeedsBothACompositorAndAnAlphaVisual) {
    using platform::DesktopAlpha;
    const struct {
        bool compositor;
        unsigned long visual;
        DesktopAlpha expected;
    } cases[] = {
        {true, 0x21, DesktopAlpha::PerPixel},
        {true, 0, DesktopAlpha::CutAtHalf},
        {false, 0x21, DesktopAlpha::CutAtHalf},
        {false, 0, DesktopAlpha::CutAtHalf},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ChooseDesktopAlpha(c.compositor, c.visual), c.expected)
            << "compositor " << c.compositor << ", visual " << c.visual;
}

}  // namespace
