/*
 * Draws lines with TextOutA on a context that has a text listener and checks the text and bounds
 * the listener receives. The listener appends to one vector, so the growing count shows which
 * calls were reported, and its size is asserted before an entry is read.
 */
#include "platform/gdi/DeviceContexts.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"
#include "platform/text/TextRecording.h"
#include "tests/platform/TextTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

using text_test::SelectedFont;

// Holds its own copy of the text, since the string_view passed to the listener owns no characters.
struct Told {
    std::string text;
    RECT bounds;
};

TEST(TextRecording, TheListenerHearsEachLineWithTheCellItCovers) {
    PixelCanvas canvas(300, 80);
    // Same size and font as the first canvas, so only the missing listener sets it apart.
    PixelCanvas other(300, 80);
    SelectedFont font(canvas.Dc(), "Arial", -16);
    SelectedFont otherFont(other.Dc(), "Arial", -16);
    std::vector<Told> told;
    SetTextListener(canvas.Dc(), [&told](std::string_view text, const RECT& r) { told.push_back({std::string(text), r}); });

    const char* text = "Апогей 1";
    ASSERT_TRUE(TextOutA(canvas.Dc(), 20, 30, text, static_cast<int>(std::strlen(text))));
    ASSERT_TRUE(TextOutA(other.Dc(), 20, 30, "elsewhere", 9));
    ASSERT_EQ(told.size(), 1u) << "another context is not told";
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32A(canvas.Dc(), text, static_cast<int>(std::strlen(text)), &size));
    EXPECT_EQ(told[0].text, text);
    EXPECT_EQ(told[0].bounds.left, 20);
    EXPECT_EQ(told[0].bounds.top, 30);
    // The bounds may differ by one pixel from the separately measured extent.
    EXPECT_NEAR(told[0].bounds.right, 20 + size.cx, 1);
    EXPECT_NEAR(told[0].bounds.bottom, 30 + size.cy, 1);

    // Right-aligned text covers the cell that ends at the point.
    SetTextAlign(canvas.Dc(), TA_RIGHT);
    ASSERT_TRUE(TextOutA(canvas.Dc(), 250, 30, text, static_cast<int>(std::strlen(text))));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NEAR(told[1].bounds.left, 250 - size.cx, 1);
    EXPECT_NEAR(told[1].bounds.right, 250, 1);
    // Back to the default alignment, with the point at the top left.
    SetTextAlign(canvas.Dc(), 0);

    SetTextListener(canvas.Dc(), nullptr);
    ASSERT_TRUE(TextOutA(canvas.Dc(), 20, 50, text, static_cast<int>(std::strlen(text))));
    EXPECT_EQ(told.size(), 2u) << "cleared: no longer told";
}

}  // namespace
}  // namespace platform
