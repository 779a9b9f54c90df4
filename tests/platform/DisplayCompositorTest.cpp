// Whether a compositing manager shows the windows: none without a desktop,
// and tests may give the answer themselves while their scope lives. Whether
// a layered window blends: without a desktop its picture is composed in
// memory, alpha and all; a test's answer of no compositor is no blending.

#include "platform/display/Display.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayCompositor, NoneWithoutADesktopAndATestsAnswerOnlyWhileItsScopeLives) {
    platform::testing::UseHeadlessDisplay();
    EXPECT_FALSE(platform::DisplayHasCompositor());
    {
        platform::testing::CompositorAnswerScope answer(true);
        EXPECT_TRUE(platform::DisplayHasCompositor());
    }
    EXPECT_FALSE(platform::DisplayHasCompositor());
}

TEST(DisplayCompositor, LayeredWindowsBlendWithoutADesktopAndNotUnderATestsAnswerOfNoCompositor) {
    platform::testing::UseHeadlessDisplay();
    EXPECT_TRUE(platform::DisplayBlendsLayeredWindows());
    {
        platform::testing::CompositorAnswerScope answer(false);
        EXPECT_FALSE(platform::DisplayBlendsLayeredWindows());
    }
    {
        platform::testing::CompositorAnswerScope answer(true);
        EXPECT_TRUE(platform::DisplayBlendsLayeredWindows());
    }
    EXPECT_TRUE(platform::DisplayBlendsLayeredWindows());
}

}  // namespace
