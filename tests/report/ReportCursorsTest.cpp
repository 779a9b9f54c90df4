/*
 * Starts the report library and reads back the bitmaps of the cursors it gives the screen,
 * checking their size, hot spot and drawn area.
 */
#include "report/library/ReportCursors.h"
#include "report/library/ReportLibrary.h"
#include "ui/forms/Screen.h"

#include "platform/window/Cursors.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportCursorsTest, LibraryStartGivesTheScreenThreeCursorsOfItsOwn) {
    rpStartReportLibrary();
    struct Case {
        TCursor cursor;
        int hotX, hotY;
    };
    for (const Case& c : {Case{crHand, 5, 0}, Case{crZoom, 5, 5}, Case{crFormat, 8, 15}}) {
        platform::CursorPlanes planes;
        ASSERT_TRUE(platform::GetCursorPlanes(Screen->Cursors(c.cursor), planes)) << c.cursor;
        EXPECT_EQ(planes.width, 16);
        EXPECT_EQ(planes.height, 16);
        EXPECT_EQ(planes.hotX, c.hotX);
        EXPECT_EQ(planes.hotY, c.hotY);
        // Some of the square is drawn and some lets the screen through.
        int drawn = 0;
        // A 0 bit in the AND plane is a drawn pixel and a 1 bit lets the screen through, so zeros
        // are counted: 0xF0 adds 4. A fully transparent plane gives 0 and a solid one 256, and
        // both fail.
        for (std::uint8_t byte : planes.andPlane) drawn += 8 - __builtin_popcount(byte);
        EXPECT_GT(drawn, 20) << c.cursor;
        EXPECT_LT(drawn, 16 * 16) << c.cursor;
    }
    // Different handles show that the two indexes do not fall back to one shared cursor.
    EXPECT_NE(Screen->Cursors(crHand), Screen->Cursors(crZoom));
}

}  // namespace
