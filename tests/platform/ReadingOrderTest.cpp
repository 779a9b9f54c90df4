/*
 * Checks how a line of mixed left-to-right and right-to-left text is laid out for display. Each
 * case gives a line in logical order, the reading direction and the expected left-to-right
 * picture, and the positions returned with that picture are traced back to the source characters.
 * A second test covers the question of whether a line needs this work at all.
 */
#include "platform/text/ReadingOrder.h"
#include "platform/text/Utf8Text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Hebrew letters stand for any right-to-left script: "אבג" shows "גבא".
TEST(ReadingOrder, EachLineShowsInTheOrderItIsRead) {
    struct Case {
        std::u32string_view line;
        bool rightToLeft;
        std::u32string_view shown;
    } cases[] = {
        {U"Файл.", false, U"Файл."},
        {U"Файл.", true, U".Файл"},
        {U"Hello, world.", true, U".Hello, world"},
        {U"abc!?", true, U"?!abc"},
        {U"(abc)", true, U"(abc)"},
        {U"abc (x) def", true, U"abc (x) def"},
        {U"abc 123.", true, U".abc 123"},
        {U"", true, U""},
        {U"אבג", false, U"גבא"},
        {U"אבג.", false, U"גבא."},
        {U"אבג.", true, U".גבא"},
        {U"abc אבג def", false, U"abc גבא def"},
        {U"abc אבג def", true, U"def גבא abc"},
        {U"אבג (abc)", true, U"(abc) גבא"},
        {U"(אבג)", false, U"(גבא)"},
        // A number keeps its own order among right-to-left letters.
        {U"אבג 123", true, U"123 גבא"},
        {U"אבג 123", false, U"123 גבא"},
        {U"אבג 12 דה", true, U"הד 12 גבא"},
    };
    for (const Case& c : cases) {
        const ShownLine shown = ShowInReadingOrder(c.line, c.rightToLeft);
        EXPECT_EQ(EncodeUtf8(shown.shown), EncodeUtf8(c.shown)) << EncodeUtf8(c.line) << (c.rightToLeft ? " right to left" : "");
        // Must hold before the loop, which uses each position as an index into the line.
        ASSERT_EQ(shown.positions.size(), c.line.size());
        // Every character shows once, where positions say it comes from.
        for (std::size_t k = 0; k < shown.positions.size(); ++k) {
            // Brackets are exempt because they are mirrored: in "(abc)" read right to left, the
            // "(" shown first stands for the ")" at index 4.
            const char32_t from = c.line[shown.positions[k]];
            EXPECT_TRUE(from == shown.shown[k] || from == U'(' || from == U')') << EncodeUtf8(c.line) << " at " << k;
        }
    }
}

TEST(ReadingOrder, OnlyRightToLeftReadingOrLettersNeedReordering) {
    EXPECT_FALSE(NeedsReordering(U"Файл 12 (x).", false));
    EXPECT_TRUE(NeedsReordering(U"Файл", true));
    // One right-to-left letter is enough, even when the line is read left to right.
    EXPECT_TRUE(NeedsReordering(U"a ב", false));
}

}  // namespace
}  // namespace platform
