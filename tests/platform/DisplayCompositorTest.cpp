// Whether a compositing manager shows the windows: none without a desktop,
// and tests may give the answer themselves while their scope lives.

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

}  // namespace
