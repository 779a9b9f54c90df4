/*
 * Checks a growing list of doubles that can keep itself sorted, work out its extremes and sums
 * when they are read, and go without storage while each value equals its index. Many tests fill
 * two or three lists along different paths, such as value by value, in runs, written in place or
 * as indexes, and require the same outcome from each. Values are compared bit by bit where signed
 * zeros or NaN matter. Capacity is checked along with the values, since it moves in steps of 1000
 * whatever memory lies behind it. The tests with a series check that its X values, Y values and
 * labels stay together.
 */
#include "chart/series/ChartSeries.h"
#include "chart/series/ChartValueList.h"

#include "ui/core/TypeInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

namespace {

// Reads just the counted values, so the spare slots up to the capacity do not show here.
std::vector<double> ValuesOf(const TChartValueList& list) {
    std::vector<double> v;
    for (int i = 0; i < list.Count(); ++i) v.push_back(list[i]);
    return v;
}

// Each value goes in at the current end, whatever the list's order. The ordered cases therefore
// hand over values already sorted, as AddValue needs them to find a place.
void ChartValueListFill(TChartValueList& list, const std::vector<double>& values) {
    for (double v : values) list.InsertValue(list.Count(), v);
}

}  // namespace

TEST(ChartValueList, OrderedAddPlacesEachValueAfterItsEquals) {
    const struct {
        TChartListOrder order;
        std::vector<double> before;
        double added;
        // Where AddValue must report the value went. Adding 2 to {1, 2, 2, 3} gives 3, past both
        // equal values; with loNone it is the old count.
        int index;
        std::vector<double> after;
    } cases[] = {
        {loAscending, {1, 2, 2, 3}, 2, 3, {1, 2, 2, 2, 3}},
        {loAscending, {1, 2, 3}, 0, 0, {0, 1, 2, 3}},
        {loAscending, {1, 2, 3}, 5, 3, {1, 2, 3, 5}},
        {loAscending, {}, 7, 0, {7}},
        {loDescending, {5, 3}, 4, 1, {5, 4, 3}},
        {loDescending, {5, 3}, 3, 2, {5, 3, 3}},
        {loDescending, {5, 3}, 9, 0, {9, 5, 3}},
        {loNone, {5, 3}, 4, 2, {5, 3, 4}},
    };
    for (const auto& c : cases) {
        TChartValueList list(nullptr, "V");
        list.SetOrder(c.order);
        ChartValueListFill(list, c.before);
        EXPECT_EQ(list.AddValue(c.added), c.index);
        EXPECT_EQ(ValuesOf(list), c.after);
    }
}

TEST(ChartValueList, InsertAndDeleteMoveTheValuesAround) {
    TChartValueList list(nullptr, "V");
    ChartValueListFill(list, {1, 2, 3, 4, 5, 6});
    list.InsertValue(0, 0);
    // The list is 0 to 6 by now, so index 3 holds 3 and 2.5 goes in before it.
    list.InsertValue(3, 2.5);
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{0, 1, 2, 2.5, 3, 4, 5, 6}));
    list.DeleteValue(7);
    list.DeleteValue(0);
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{1, 2, 2.5, 3, 4, 5}));
    // The arguments are a first index and a count: from {1, 2, 2.5, 3, 4, 5} indexes 1 to 3 go,
    // leaving {1, 4, 5}. The next call removes a range that reaches the end, where nothing is left
    // to move down.
    list.DeleteRange(1, 3);
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{1, 4, 5}));
    list.DeleteRange(1, 2);
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{1}));
}

TEST(ChartValueList, StatisticsFollowEveryChange) {
    TChartValueList list(nullptr, "V");
    // A single negative value shows that the extremes start from the first value: a search begun
    // at zero would give 0 as the highest.
    list.InsertValue(0, -4);
    EXPECT_EQ(list.HighestValue(), -4);
    EXPECT_EQ(list.LowestValue(), -4);
    EXPECT_EQ(list.Total(), -4);
    EXPECT_EQ(list.AbsoluteSum(), 4);
    EXPECT_EQ(list.ValueRange(), 0);

    list.AddValue(10);  // seen by the next read, not before
    list.InsertValue(0, -6);
    EXPECT_EQ(list.HighestValue(), 10);
    EXPECT_EQ(list.LowestValue(), -6);
    EXPECT_EQ(list.Total(), 0);
    EXPECT_EQ(list.AbsoluteSum(), 20);
    EXPECT_EQ(list.ValueRange(), 16);

    // Takes away the 10, the highest of {-6, -4, 10}. An extreme cannot be mended from the value
    // removed, so the rest must be searched again.
    list.DeleteValue(2);
    EXPECT_EQ(list.HighestValue(), -4);
    // The count stays at 2 and the values become 0 and 1.
    list.SetToIndexes();
    EXPECT_EQ(list.HighestValue(), 1);
    EXPECT_EQ(list.LowestValue(), 0);

    list.Clear();
    // An empty list reads zero for its extremes and its total.
    EXPECT_EQ(list.HighestValue(), 0);
    EXPECT_EQ(list.LowestValue(), 0);
    EXPECT_EQ(list.Total(), 0);
    EXPECT_EQ(list.Count(), 0);

    // The extremes and the sums are worked out apart, each when first read after a change.
    list.AddValue(3);
    list.AddValue(-1);
    EXPECT_EQ(list.HighestValue(), 3);
    list.AddValue(5);
    EXPECT_EQ(list.Total(), 7);
    // Total has been read since 5 was added, but that read must not mark the extremes as up to
    // date: the 3 found earlier would then still be returned.
    EXPECT_EQ(list.HighestValue(), 5);
    list.AddValue(-9);
    EXPECT_EQ(list.LowestValue(), -9);
    EXPECT_EQ(list.AbsoluteSum(), 18);
    EXPECT_EQ(list.ValueRange(), 14);
}

namespace {

// `values` written where the list keeps them, their extremes kept up by the
// writer as the chart's loads keep them.
void WriteInPlace(TChartValueList& list, const std::vector<double>& values) {
    const int n = static_cast<int>(values.size());
    // Gives the address where the next n values belong. They are not part of the list until
    // AppendWritten counts them in.
    double* const at = list.RoomToAppend(n);
    ValueExtremes extremes = list.ExtremesToExtend();
    for (int i = 0; i < n; ++i) {
        at[i] = values[i];
        // Both tests are strict, so of two equal values the first stays and a zero keeps the sign
        // met first. NaN fails both tests and replaces nothing. They are separate tests, so one
        // value can take both places.
        if (values[i] < extremes.Lowest) extremes.Lowest = values[i];
        if (values[i] > extremes.Highest) extremes.Highest = values[i];
    }
    // Comes last, handing over the count together with extremes that already cover the old values
    // and the new ones.
    list.AppendWritten(n, extremes);
}

}  // namespace

// A list filled run by run keeps its extremes up as the runs come, and one
// filled value by value works them out when read: both are the very bits
// of a plain pass over the values, signed zeros and NaN too.
TEST(ChartValueList, ExtremesKeptUpRunByRunAreThoseOfAWholePass) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case is a list of runs. In the first, the extremes are -1 and 3 after one run, -1 and 5
    // after two, and -7 and 5 at the end.
    const std::vector<std::vector<std::vector<double>>> cases{
        {{3, -1}, {5, 2}, {-7}},
        {{0.0}, {-0.0, 7}},
        {{-0.0}, {0.0, -0.0}},
        {{nan, 1}, {-2}},
        {{1, nan, -2}, {nan, 9}},
        {{0, 1, 2}, {3, 4}},  // values equal to their indexes, not stored
        {{0, 1, 2}, {-3, 4}},
    };
    // Long runs, taken two values at a time where that gives the same bits.
    std::vector<double> noisy;
    // A fixed start makes the noise the same on every run of the test, and unsigned arithmetic
    // wraps without undefined behaviour. The upper 32 bits, read as signed and divided by 1000,
    // give values of both signs up to about 2.1 million.
    std::uint64_t bits = 0x2545F4914F6CDD1Dull;
    // The odd count leaves one value over when they are taken in pairs.
    for (int i = 0; i < 3001; ++i) {
        bits = bits * 6364136223846793005ull + 1442695040888963407ull;
        noisy.push_back(static_cast<double>(static_cast<std::int32_t>(bits >> 32)) / 1000);
    }
    std::vector<double> zerosAtTheBottom(40, 5.0), zerosAtTheTop(40, -5.0), nanAmong(40, 2.0), equalExtremes(41, 3.0);
    // Puts the first zero at index 7 in one list and at 8 in the other, so it falls on either side
    // of a pair. Both first zeros are -0.0 and a 0.0 follows, which must not replace them.
    for (int i : {7, 20, 33}) {
        zerosAtTheBottom[i] = i == 20 ? 0.0 : -0.0;
        zerosAtTheTop[i + 1] = i == 7 ? -0.0 : 0.0;
        nanAmong[i] = nan;
    }
    equalExtremes[17] = 1e300;
    equalExtremes[18] = 1e300;
    std::vector<std::vector<std::vector<double>>> all = cases;
    all.push_back({noisy});
    all.push_back({{4}, noisy, {-1e9}, noisy});
    all.push_back({zerosAtTheBottom, zerosAtTheTop});
    // Here the sign comes from an earlier run: -0.0 stays the highest, since the 0.0 that follows
    // is equal and not above it. The next case does the same for 0.0 as the lowest.
    all.push_back({{-0.0}, zerosAtTheTop});
    all.push_back({{0.0}, zerosAtTheBottom});
    all.push_back({{6}, nanAmong, {1}});
    // With NaN as the first value every later comparison is false, so both extremes stay NaN
    // through the whole noisy run.
    all.push_back({{nan}, noisy});
    all.push_back({equalExtremes});
    // Signed zeros as the extremes, the first of them in either lane.
    for (std::size_t firstZero : {7u, 8u})
        for (double sign : {1.0, -1.0}) {
            // Fives around the zeros make zero the lowest value, and minus fives make it the
            // highest. The second zero is 13 places on, an odd distance, so it lies in the other
            // half of a pair.
            std::vector<double> run(40, 5.0 * sign);
            run[firstZero] = -0.0;
            run[firstZero + 13] = 0.0;
            all.push_back({run});
            run[firstZero] = 0.0;
            run[firstZero + 13] = -0.0;
            all.push_back({run});
        }
    for (const auto& runs : all) {
        TChartValueList byRuns(nullptr, "R"), byValues(nullptr, "V"), inPlace(nullptr, "P");
        // The pass, value by value: a value below the lowest or above the highest so far takes its place.
        std::vector<double> every;
        for (const auto& run : runs) {
            byRuns.AppendValues(run);
            for (double value : run) byValues.AddValue(value);
            WriteInPlace(inPlace, run);
            every.insert(every.end(), run.begin(), run.end());
        }
        // Both extremes start at the first value, so lowest is not above highest and one value
        // cannot pass both tests; that is why else is enough here.
        double lowest = every[0], highest = every[0];
        for (double x : every) {
            if (x < lowest)
                lowest = x;
            else if (x > highest)
                highest = x;
        }
        // The bits are compared because == takes -0.0 and 0.0 as equal and finds NaN unequal to
        // itself.
        for (double extreme : {byRuns.LowestValue(), byValues.LowestValue(), inPlace.LowestValue()})
            EXPECT_EQ(std::bit_cast<std::uint64_t>(extreme), std::bit_cast<std::uint64_t>(lowest)) << extreme << " " << lowest;
        for (double extreme : {byRuns.HighestValue(), byValues.HighestValue(), inPlace.HighestValue()})
            EXPECT_EQ(std::bit_cast<std::uint64_t>(extreme), std::bit_cast<std::uint64_t>(highest)) << extreme << " " << highest;
    }
}

TEST(ChartValueList, GrowsInSteps) {
    TChartValueList list(nullptr, "V");
    EXPECT_EQ(list.Capacity(), 0);
    // The thousandth value fills the first step exactly, and the capacity moves on with the next
    // one. These values equal their indexes, so the steps are counted even though nothing need be
    // stored.
    for (int i = 0; i < 1000; ++i) list.AddValue(i);
    EXPECT_EQ(list.Capacity(), 1000);
    list.AddValue(1000);
    EXPECT_EQ(list.Capacity(), 2000);
    EXPECT_EQ(list.LastValue(), 1000);
    list.Clear();
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(ChartValueList, ClearKeepsTheMemoryButTheStepsAndTheZeroTailStay) {
    TChartValueList list(nullptr, "V");
    // Adding i + 1 makes the first value differ from its index, so the list stores from the start
    // and has real memory to keep.
    for (int i = 0; i < 2500; ++i) list.AddValue(i + 1);
    const double* memory = list.Data();
    list.Clear();
    EXPECT_EQ(list.Capacity(), 0);
    // One value opens a step of 1000, in the memory held before. The other 999 slots can be read
    // through GetValue, so what was left in them has to be zeroed.
    list.AddValue(-7);
    EXPECT_EQ(list.Capacity(), 1000);
    EXPECT_EQ(list.Data(), memory);
    // The grown step reads zero, not what the list held before Clear.
    EXPECT_EQ(list.GetValue(1), 0);
    EXPECT_EQ(list.GetValue(999), 0);
    for (int i = 1; i < 2500; ++i) list.AddValue(i);
    EXPECT_EQ(list.Data(), memory);
    EXPECT_EQ(list.Capacity(), 3000);
    EXPECT_EQ(list.FirstValue(), -7);
    EXPECT_EQ(list.LastValue(), 2499);
    // The sum of 1 to 2499 is 3123750, and -7 brings it to 3123743. Whole numbers of this size are
    // exact in a double, so plain equality holds.
    EXPECT_EQ(list.Total(), -7 + 2499.0 * 2500 / 2);
}

TEST(ChartValueList, ReserveMovesTheValuesOnceAndLeavesCountAndCapacity) {
    TChartValueList list(nullptr, "V");
    list.SetOrder(loAscending);
    for (double v : {3, 1, 2}) list.AddValue(v);
    // The capacity still shows the one step in use, not the 5000 reserved.
    list.Reserve(5000);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Capacity(), 1000);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[2], 3);
    // Taken after Reserve, which may move the values. The 3 present and the 4997 to come make
    // exactly 5000, so the address must hold until then.
    const double* memory = list.Data();
    for (int i = 0; i < 4997; ++i) list.AddValue(10 + i);
    EXPECT_EQ(list.Data(), memory);
    EXPECT_EQ(list.Capacity(), 5000);
    list.AddValue(0.5);  // past the reserve: the values move, in order
    EXPECT_EQ(list.Capacity(), 6000);
    EXPECT_EQ(list[0], 0.5);
    EXPECT_EQ(list[1], 1);
    EXPECT_EQ(list.LastValue(), 10 + 4996);
    list.Reserve(10);  // never shrinks
    EXPECT_EQ(list.Count(), 5001);
    EXPECT_EQ(list[3], 3);
}

// A long list's values lie in a mapping that grows in place: every value
// stays as it was written across the steps from the heap to the mapping and
// through its growths, appended one by one, in runs, or past a reserve.
TEST(ChartValueList, ALongListKeepsItsValuesThroughEveryGrowth) {
    constexpr int kLongList = 1100000;
    // Halves are exact at this size, so values can be compared with ==. They rise from -3 to
    // 549996.5, which makes the first and last the extremes, and the first is not its own index,
    // so the list really stores them.
    const auto value = [](int i) { return i * 0.5 - 3; };
    const struct Case {
        const char* what;
        std::function<void(TChartValueList&)> fill;
    } cases[] = {
        {"one by one", [&](TChartValueList& l) { for (int i = 0; i < kLongList; ++i) l.AppendValue(value(i)); }},
        {"in runs",
         [&](TChartValueList& l) {
             std::vector<double> run(4096);
             for (int at = 0; at < kLongList; at += static_cast<int>(run.size())) {
                 // The last run is shorter: 268 full runs make 1097728 values, and 2272 remain.
                 const int n = std::min<int>(static_cast<int>(run.size()), kLongList - at);
                 for (int i = 0; i < n; ++i) run[i] = value(at + i);
                 l.AppendValues({run.data(), static_cast<std::size_t>(n)});
             }
         }},
        {"past a reserve",
         [&](TChartValueList& l) {
             // Far less than the list needs, so growth has to go on after the reserve is used up.
             l.Reserve(300000);
             for (int i = 0; i < kLongList; ++i) l.AddValue(value(i));
         }},
    };
    for (const Case& c : cases) {
        TChartValueList list(nullptr, "V");
        c.fill(list);
        ASSERT_EQ(list.Count(), kLongList) << c.what;
        // Mismatches are counted, so a broken growth gives one failure and not up to a million.
        int wrong = 0;
        for (int i = 0; i < kLongList; ++i) wrong += list[i] != value(i);
        EXPECT_EQ(wrong, 0) << c.what;
        EXPECT_EQ(list.LowestValue(), value(0)) << c.what;
        EXPECT_EQ(list.HighestValue(), value(kLongList - 1)) << c.what;
        // Cleared and filled again, it stays in its memory.
        const double* memory = list.Data();
        list.Clear();
        for (int i = 0; i < kLongList; ++i) list.AppendValue(-value(i));
        EXPECT_EQ(list.Data(), memory) << c.what;
        EXPECT_EQ(list[kLongList - 1], -value(kLongList - 1)) << c.what;
    }
}

TEST(ChartValueList, AssignCopiesSettingsNotValues) {
    TChartValueList source(nullptr, "Source");
    source.SetOrder(loDescending);
    source.SetDateTime(true);
    source.SetValueSource("Field");
    ChartValueListFill(source, {1, 2});
    TChartValueList target(nullptr, "Target");
    ChartValueListFill(target, {9});
    target.Assign(source);
    EXPECT_EQ(target.Order(), loDescending);
    EXPECT_TRUE(target.DateTime());
    // That the setting counts as stored is copied along with the setting itself.
    EXPECT_TRUE(target.DateTimeStored());
    EXPECT_EQ(target.ValueSource(), "Field");
    EXPECT_EQ(target.Name(), "Target");
    EXPECT_EQ(ValuesOf(target), std::vector<double>{9});
}

TEST(ChartValueList, CompareAndRotate) {
    TChartValueList list(nullptr, "V");
    ChartValueListFill(list, {3, 1, 3});
    EXPECT_EQ(list.CompareValues(0, 1), 1);
    EXPECT_EQ(list.CompareValues(1, 0), -1);
    EXPECT_EQ(list.CompareValues(0, 2), 0);
    // The comparison follows the list's order: 3 against 1 gives 1 by default and -1 when
    // descending, where 3 comes first.
    list.SetOrder(loDescending);
    EXPECT_EQ(list.CompareValues(0, 1), -1);
    // The first value moves to the end and the others move down one: {3, 1, 3} becomes {1, 3, 3}.
    // The order set above does not sort them again.
    list.Rotate();
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{1, 3, 3}));
}

TEST(ChartValueList, SortPointsSortsEveryListOfTheSeries) {
    TChartSeries series;
    // With no order the points stay as they arrive, which leaves SortPoints something to do once
    // the ascending order is set.
    series.XValues().SetOrder(loNone);
    const double xs[] = {5, 1, 4, 1, 3, 9, 0, 2};
    for (int i = 0; i < 8; ++i) series.AddPointXY(xs[i], xs[i] * 10, std::string(1, static_cast<char>('a' + i)));
    series.XValues().SetOrder(loAscending);
    series.XValues().SortPoints();
    for (int i = 0; i < series.Count(); ++i) {
        if (i > 0) {
            EXPECT_LE(series.XValueAt(i - 1), series.XValueAt(i));
        }
        // Y was added as ten times X, so a Y value left behind by the sort breaks this. The two
        // points at x = 1 may come in either order, and the labels are checked at unique X values.
        EXPECT_EQ(series.YValueAt(i), series.XValueAt(i) * 10);
    }
    EXPECT_EQ(series.PointLabel(0), "g");  // x = 0 came in seventh
    EXPECT_EQ(series.PointLabel(7), "f");  // x = 9 sixth
}

TEST(ChartValueList, PublishedSettingsAndTheirStorage) {
    TChartValueList list(nullptr, "Y");
    EXPECT_FALSE(PropInfoOf(list, "DateTime").IsStored(list));
    list.SetDateTime(true);
    EXPECT_TRUE(PropInfoOf(list, "DateTime").IsStored(list));
    EXPECT_EQ(GetStrProp(list, "Name"), "Y");
    SetEnumProp(list, "Order", "loDescending");
    EXPECT_EQ(list.Order(), loDescending);
    SetStrProp(list, "ValueSource", "Altitude");

    TChartValueList copy(nullptr, "X");
    copy.AddValue(5);
    // The cast selects the Assign that takes a TPersistent, which must copy the same settings as
    // the one taking a list.
    copy.Assign(static_cast<const TPersistent*>(&list));
    EXPECT_EQ(copy.Order(), loDescending);
    EXPECT_TRUE(copy.DateTime());
    EXPECT_EQ(copy.ValueSource(), "Altitude");
    EXPECT_EQ(copy.Name(), "X") << "neither the name";
    EXPECT_EQ(copy.Count(), 1) << "nor the values are copied";
}

// A list whose values are its indexes keeps none of them in memory; every
// change must still give what a list that stored them gives.
TEST(ChartValueList, AListOfItsIndexesChangesAsAStoredOne) {
    constexpr int kIndexes = 1500;  // past the first step of growth
    const struct {
        const char* change;
        TChartListOrder order;
        std::function<void(TChartValueList&)> apply;
    } cases[] = {
        {"the next index appended", loAscending, [](TChartValueList& l) { l.AddValue(kIndexes); }},
        {"the next index, descending", loDescending, [](TChartValueList& l) { l.AddValue(kIndexes); }},
        {"another value appended", loNone, [](TChartValueList& l) { l.AddValue(7.5); }},
        {"a smaller value, ascending", loAscending, [](TChartValueList& l) { l.AddValue(2.5); }},
        {"the next index inserted at its end", loNone, [](TChartValueList& l) { l.InsertValue(kIndexes, kIndexes); }},
        {"the next index inserted inside", loNone, [](TChartValueList& l) { l.InsertValue(3, kIndexes); }},
        {"the last deleted", loNone, [](TChartValueList& l) { l.DeleteValue(kIndexes - 1); }},
        {"one inside deleted", loNone, [](TChartValueList& l) { l.DeleteValue(10); }},
        {"the tail deleted", loNone, [](TChartValueList& l) { l.DeleteRange(kIndexes - 600, 600); }},
        {"a range inside deleted", loNone, [](TChartValueList& l) { l.DeleteRange(5, 600); }},
        {"two swapped", loNone, [](TChartValueList& l) { l.SwapValues(0, kIndexes - 1); }},
        {"one swapped with itself", loNone, [](TChartValueList& l) { l.SwapValues(7, 7); }},
        {"rotated", loNone, [](TChartValueList& l) { l.Rotate(); }},
        {"set to its indexes", loNone, [](TChartValueList& l) { l.SetToIndexes(); }},
        {"reserved for more", loNone, [](TChartValueList& l) { l.Reserve(5000); l.AddValue(-1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        TChartValueList held(nullptr, "X");
        TChartValueList stored(nullptr, "Y");
        // -1 at index 0 is not its own index, so the list begins to store, and deleting it does
        // not undo that. The indexes inserted next are therefore real values in memory.
        stored.AddValue(-1);  // stored from the start, then set back to indexes
        stored.DeleteValue(0);
        for (int i = 0; i < kIndexes; ++i) {
            held.AddValue(i);
            stored.InsertValue(i, i);
        }
        // Without these two checks both lists could be of the same kind and the comparisons would
        // show nothing.
        ASSERT_TRUE(held.HoldsIndexes());
        ASSERT_FALSE(stored.HoldsIndexes());
        held.SetOrder(c.order);
        stored.SetOrder(c.order);
        c.apply(held);
        c.apply(stored);
        EXPECT_EQ(ValuesOf(held), ValuesOf(stored));
        EXPECT_EQ(held.Capacity(), stored.Capacity());
        EXPECT_EQ(held.HighestValue(), stored.HighestValue());
        EXPECT_EQ(held.LowestValue(), stored.LowestValue());
        EXPECT_EQ(held.Total(), stored.Total());
        EXPECT_EQ(held.AbsoluteSum(), stored.AbsoluteSum());
        // Data must give a real array even where the values were only implied by their positions.
        // It is asked for last, so the checks above see the list as the change left it.
        const double* data = held.Data();
        for (int i = 0; i < held.Count(); ++i) ASSERT_EQ(data[i], stored[i]) << i;
    }
}

TEST(ChartValueList, OnlyTheIndexItselfIsHeldWithoutStoring) {
    TChartValueList list(nullptr, "X");
    list.AddValue(-0.0);  // equal to index 0, but not the same value
    EXPECT_FALSE(list.HoldsIndexes());
    // The sign bit is read because -0.0 == 0 would pass for either zero.
    EXPECT_TRUE(std::signbit(list[0]));
    list.Clear();
    EXPECT_TRUE(list.HoldsIndexes());
    list.AddValue(0);
    list.AddValue(1);
    EXPECT_TRUE(list.HoldsIndexes());
    // Index 2 gets 1, so the rule breaks here and the 0 and 1 before it must still read back.
    list.AddValue(1);
    EXPECT_FALSE(list.HoldsIndexes());
    EXPECT_EQ(ValuesOf(list), (std::vector<double>{0, 1, 1}));
}

TEST(ChartValueList, ASeriesAddedByYKeepsItsXValuesAsIndexes) {
    TChartSeries series;
    // The first Y is 0 and equals its index; 0.5 at index 1 ends that, so Y turns to storing while
    // X goes on as indexes.
    for (int i = 0; i < 2500; ++i) series.AddPointY(i * 0.5);
    EXPECT_TRUE(series.XValues().HoldsIndexes());
    EXPECT_FALSE(series.YValues().HoldsIndexes());
    EXPECT_EQ(series.XValues().Capacity(), 3000);
    EXPECT_EQ(series.XValueAt(2499), 2499);
    EXPECT_EQ(series.XValues().HighestValue(), 2499);
    EXPECT_EQ(series.YValueAt(2499), 1249.5);
}

namespace {

// A list with `start` added value by value, and Clear first when `cleared`.
void ChartValueListStartWith(TChartValueList& list, const std::vector<double>& start, bool cleared) {
    if (cleared) {
        // Leaves memory full of 4.5 behind the cleared list, so any slot that is not zeroed
        // afterwards shows up in the comparison.
        ChartValueListFill(list, std::vector<double>(2345, 4.5));
        list.Clear();
    }
    ChartValueListFill(list, start);
}

// What a list shows of itself: its counts, whether it stores, and every
// value up to its capacity, the zero tail of its last step included.
struct ChartValueListState {
    int count;
    int capacity;
    bool holdsIndexes;
    // Kept as bits so that -0.0 and 0.0 count as different.
    std::vector<std::uint64_t> bits;
    bool operator==(const ChartValueListState&) const = default;
    // GoogleTest finds this function by its name and argument type, and a failure then prints a
    // short line in place of thousands of values.
    friend void PrintTo(const ChartValueListState& state, std::ostream* out) {
        *out << "count " << state.count << ", capacity " << state.capacity << (state.holdsIndexes ? ", indexes" : "")
             << ", " << state.bits.size() << " values";
    }
};

ChartValueListState ChartValueListStateOf(const TChartValueList& list) {
    ChartValueListState state{list.Count(), list.Capacity(), list.HoldsIndexes(), {}};
    // A list holding indexes is read up to its count; a storing one is read up to its capacity, so
    // its zero tail is compared too.
    const int shown = list.HoldsIndexes() ? list.Count() : list.Capacity();
    for (int i = 0; i < shown; ++i) state.bits.push_back(std::bit_cast<std::uint64_t>(list.GetValue(i)));
    return state;
}

// The function is given positions in the list, not in the run, so a run of indexes after two
// values starts at 2.
std::vector<double> ChartValueListRun(int from, int n, double (*value)(int)) {
    std::vector<double> run;
    for (int i = from; i < from + n; ++i) run.push_back(value(i));
    return run;
}

}  // namespace

TEST(ChartValueList, ARunAppendedAtOnceLeavesTheListAsValueByValue) {
    auto index = [](int i) { return double(i); };
    auto half = [](int i) { return i * 0.5 + 1; };
    // The break comes at 1500, in the middle of the second step, so the indexes before it have to
    // become stored values during the run.
    auto indexThenOther = [](int i) { return i < 1500 ? double(i) : -3.0; };
    auto negativeZero = [](int i) { return i == 0 ? -0.0 : double(i); };
    const struct {
        const char* what;
        std::vector<double> start;
        bool cleared;
        // How many values the run has, chosen around the steps: 2 + 998 fills the first step
        // exactly, while 1 + 1000 needs a second.
        int n;
        double (*value)(int);
    } cases[] = {
        {"indexes into an empty list", {}, false, 2500, index},
        {"values into an empty list", {}, false, 2500, half},
        {"indexes, then a value that breaks them", {}, false, 2300, indexThenOther},
        {"-0 at index 0 is stored", {}, false, 3, negativeZero},
        {"a run filling its step to the last slot", {0, 1}, false, 998, index},
        {"a run crossing one step", {7}, false, 1000, half},
        {"values after stored ones", {7, 8, 9}, false, 5000, half},
        {"after Clear, in the memory kept", {}, true, 1700, half},
        {"after Clear, the stale tail zeroed", {1, 2}, true, 10, half},
        {"an empty run", {3}, false, 0, half},
    };
    for (const auto& c : cases) {
        TChartValueList byValue(nullptr, "V");
        TChartValueList byRun(nullptr, "V");
        ChartValueListStartWith(byValue, c.start, c.cleared);
        ChartValueListStartWith(byRun, c.start, c.cleared);
        const int first = byValue.Count();
        const std::vector<double> run = ChartValueListRun(first, c.n, c.value);
        for (double v : run) byValue.InsertValue(byValue.Count(), v);
        byRun.AppendValues(run);
        EXPECT_EQ(ChartValueListStateOf(byRun), ChartValueListStateOf(byValue)) << c.what;
        EXPECT_EQ(byRun.Total(), byValue.Total()) << c.what;
        // Written in place, the list stores its values even where they are
        // its indexes; every value up to the capacity is the same.
        TChartValueList inPlace(nullptr, "V");
        ChartValueListStartWith(inPlace, c.start, c.cleared);
        WriteInPlace(inPlace, run);
        // The expected state is built from the other list. After 2500 indexes it shows 2500 values
        // and a capacity of 3000, so 500 zeros are added; a list that already stores shows its
        // whole capacity and gets none.
        ChartValueListState stored = ChartValueListStateOf(byValue);
        stored.holdsIndexes = false;
        for (int i = static_cast<int>(stored.bits.size()); i < stored.capacity; ++i) stored.bits.push_back(0);
        EXPECT_EQ(ChartValueListStateOf(inPlace), stored) << c.what << ", written in place";
        EXPECT_EQ(inPlace.Total(), byValue.Total()) << c.what << ", written in place";

        // The next indexes, as a series adds its X values.
        for (int i = 0; i < 1234; ++i) byValue.InsertValue(byValue.Count(), byValue.Count());
        // The indexes go on from the count: after {3} they are 1 to 1234, and they must be stored
        // there because the list no longer holds indexes.
        byRun.AppendIndexes(1234);
        EXPECT_EQ(ChartValueListStateOf(byRun), ChartValueListStateOf(byValue)) << c.what << ", then indexes";
    }
}

TEST(ChartValueList, PointsAppendedInARunAreThoseAddedOneByOne) {
    const struct {
        const char* what;
        bool updating;
        bool labelled;
        bool refuseNegative;
        TChartListOrder xOrder;
    } cases[] = {
        {"a series being updated", true, false, false, loAscending},
        {"X in no order", true, false, false, loNone},
        {"X in descending order", true, false, false, loDescending},
        {"a series not being updated", false, false, false, loAscending},
        {"an earlier point with a label", true, true, false, loAscending},
        {"every negative point refused", true, false, true, loAscending},
    };
    for (const auto& c : cases) {
        TChartSeries oneByOne;
        TChartSeries inRuns;
        std::vector<int> added[2];
        for (TChartSeries* series : {&oneByOne, &inRuns}) {
            // The comparison is used as a number, 0 for the series filled one by one and 1 for the
            // one filled in runs.
            std::vector<int>& seen = added[series == &inRuns];
            series->XValues().SetOrder(c.xOrder);
            // Added before the handlers are set, so it can be neither refused nor recorded, and
            // both fills start from a series that has a point.
            series->AddPointY(5, c.labelled ? "first" : "");
            if (c.refuseNegative)
                series->OnBeforeAdd = [](TChartSeries* s) { return s->YValues().PendingValue() >= 0; };
            series->OnAfterAdd = [&seen](TChartSeries*, int index) { seen.push_back(index); };
            if (c.updating) series->BeginUpdate();
        }
        std::vector<double> ys;
        // Every seventh value is -i, except that i = 0 gives 0, which the refusing case lets in.
        // That case turns away 299 points and keeps 1801 of the 2100.
        for (int i = 0; i < 2100; ++i) ys.push_back(i % 7 == 0 ? -i : i * 0.25);
        for (double y : ys) oneByOne.AddPointY(y);
        // Two runs make the second start where the first ended. With nothing refused, the series
        // holds 1001 points between them and 2101 at the end.
        inRuns.AppendPointsY(std::span(ys).first(1000));
        inRuns.AppendPointsY(std::span(ys).subspan(1000));
        EXPECT_EQ(ValuesOf(inRuns.XValues()), ValuesOf(oneByOne.XValues())) << c.what;
        EXPECT_EQ(ValuesOf(inRuns.YValues()), ValuesOf(oneByOne.YValues())) << c.what;
        EXPECT_EQ(inRuns.XValues().Capacity(), oneByOne.XValues().Capacity()) << c.what;
        EXPECT_EQ(inRuns.YValues().Capacity(), oneByOne.YValues().Capacity()) << c.what;
        // The pending value is what OnBeforeAdd looks at, so a run must leave the same one behind
        // as single adds do.
        EXPECT_EQ(inRuns.XValues().PendingValue(), oneByOne.XValues().PendingValue()) << c.what;
        EXPECT_EQ(inRuns.YValues().PendingValue(), oneByOne.YValues().PendingValue()) << c.what;
        EXPECT_EQ(inRuns.PointLabel(0), oneByOne.PointLabel(0)) << c.what;
        // OnAfterAdd must run once for each point kept, with the same indexes in the same order,
        // even when the points come as a run.
        EXPECT_EQ(added[1], added[0]) << c.what;
    }
}
