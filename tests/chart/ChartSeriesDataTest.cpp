/*
 * Pins the byte form of a series' points from both ends. A series filled through AddPointY or
 * AddPointXY is turned into bytes by WriteData, and ReadData hands them to a second series, which
 * is compared point by point. The last test feeds broken bytes to a series that already holds a
 * point, which must outlive each failed read.
 */
#include "chart/core/ChartExceptions.h"
#include "chart/series/ChartSeries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(ChartSeriesData, PlainPointsWriteOnlyTheirYValues) {
    TChartSeries s;
    for (double y : {1.5, -2.0, 3.25}) s.AddPointY(y);
    const std::vector<std::uint8_t> data = s.WriteData();
    // One flag byte, a four-byte count and three doubles make 29 bytes, so X values that only
    // number the points take no room; ReadData numbers them again.
    ASSERT_EQ(data.size(), 1u + 4 + 3 * 8);
    EXPECT_EQ(data[0], 0);
    EXPECT_EQ(data[1], 3);
    double first;
    std::memcpy(&first, &data[5], 8);
    EXPECT_EQ(first, 1.5);

    TChartSeries back;
    back.ReadData(data);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.XValueAt(2), 2);
    EXPECT_EQ(back.YValueAt(1), -2.0);
    EXPECT_TRUE(back.HasOwnData());
}

TEST(ChartSeriesData, XColoursAndLabelsRoundTrip) {
    TChartSeries s;
    s.AddPointXY(0.5, 1, "a", 0x123456);
    s.AddPointXY(2, 2, "", clDefault);
    s.AddPointXY(7, 3, std::string(300, 'z'), clNone);
    const std::vector<std::uint8_t> data = s.WriteData();
    // All three optional parts, X values, colours and labels, are flagged: 1 + 2 + 4 = 7.
    EXPECT_EQ(data[0], 1 | 2 | 4);

    TChartSeries back;
    back.ReadData(data);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.XValueAt(0), 0.5);
    EXPECT_EQ(back.XValueAt(2), 7);
    EXPECT_EQ(back.PointLabel(0), "a");
    EXPECT_EQ(back.PointLabel(2), std::string(255, 'z'));  // as much as the length byte can tell
    EXPECT_EQ(back.PointColorStored(0), 0x123456);
    EXPECT_EQ(back.PointColorStored(1), clDefault);
    EXPECT_TRUE(back.PointIsNull(2));
}

// A label's length is one byte: a longer label keeps its first whole
// characters that fit, never an empty or broken one.
TEST(ChartSeriesData, ALongLabelKeepsItsLeadingWholeCharacters) {
    // The letter takes two bytes, so 130 of them make 260. Byte 255 would be half a letter, which
    // leaves 127 letters or 254 bytes.
    std::string cyrillic;
    for (int i = 0; i < 130; ++i) cyrillic += "Я";
    struct Row {
        std::string label;
        std::string back;
    } rows[] = {{std::string(255, 'z'), std::string(255, 'z')},
                {std::string(256, 'z'), std::string(255, 'z')},
                {cyrillic, cyrillic.substr(0, 254)}};
    for (const Row& row : rows) {
        TChartSeries s;
        s.AddPointXY(0, 1, row.label);
        TChartSeries back;
        back.ReadData(s.WriteData());
        ASSERT_EQ(back.Count(), 1);
        EXPECT_EQ(back.PointLabel(0), row.back) << row.label.size();
    }
}

TEST(ChartSeriesData, DamagedStreamLeavesThePointsAlone) {
    TChartSeries source;
    for (int i = 0; i < 4; ++i) source.AddPointXY(i * 2, i);
    std::vector<std::uint8_t> data = source.WriteData();

    TChartSeries target;
    target.AddPointY(99);
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {},
        {0},
        std::vector<std::uint8_t>(data.begin(), data.end() - 1),
        {0, 0xFF, 0xFF, 0xFF, 0xFF},  // count -1
        {0, 0xFF, 0xFF, 0xFF, 0x7F},  // a count no stream of this size holds
    };
    // One target serves all rows, so damage done by one failed read would also show in the next.
    for (const auto& d : damaged) {
        EXPECT_THROW(target.ReadData(d), ChartException) << d.size();
        ASSERT_EQ(target.Count(), 1);
        EXPECT_EQ(target.YValueAt(0), 99);
    }
}
