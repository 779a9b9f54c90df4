/*
 * Fills a calculated series from a source series through an attached function and compares the
 * resulting points exactly. A test sets the function's period, style and alignment, attaches it to
 * the result series and then calls AddAllFrom, which does the calculation; the linked series test
 * lets the end of an update do it instead. SumFunction adds up Y values, so over a source of ones
 * a result's Y is the number of points that fell into that period. Functions made with new are
 * handed to AttachFunction and never deleted here.
 */
#include "ChartTestPanel.h"

#include "chart/core/ChartExceptions.h"
#include "chart/series/ChartFunction.h"
#include "chart/series/ChartSeries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <vector>

#include <unistd.h>

namespace {

// Sums the Y values of a period (or of the whole source).
class SumFunction : public TChartFunction {
public:
    // Both bounds are inclusive. A negative first stands for the whole source; with an empty
    // source last then becomes -1, the loop does not run and the sum is 0.
    double ComputeRange(TChartSeries* source, int first, int last) override {
        if (first < 0) {
            first = 0;
            last = source->Count() - 1;
        }
        double sum = 0;
        for (int i = first; i <= last; ++i) sum += source->YValueAt(i);
        return sum;
    }
};

// Refuses to be a single point, so a result over the whole source has to become a line of two
// points.
class TwoPointSeries : public TChartSeries {
public:
    TwoPointSeries() { allowSinglePoint_ = false; }
};

std::vector<std::pair<double, double>> Points(TChartSeries& s) {
    std::vector<std::pair<double, double>> v;
    for (int i = 0; i < s.Count(); ++i) v.emplace_back(s.XValueAt(i), s.YValueAt(i));
    return v;
}

}  // namespace

// Period 5 groups the points 0..4 and 5..9 and drops 10 and 11. The centre is midway between a
// group's first and last X: (0 + 4) / 2 = 2, and for period 6 (0 + 5) / 2 = 2.5. Period 13 is
// never filled by 12 points.
TEST(ChartFunction, PeriodsOfPoints) {
    const struct {
        double period;
        TFunctionPeriodAlign align;
        std::vector<std::pair<double, double>> points;
    } cases[] = {
        // 12 source points X = 0..11, Y = 1 each; an incomplete last period gives nothing
        {5, paCenter, {{2, 5}, {7, 5}}},
        {5, paFirst, {{0, 5}, {5, 5}}},
        {5, paLast, {{4, 5}, {9, 5}}},
        {6, paCenter, {{2.5, 6}, {8.5, 6}}},
        {12, paFirst, {{0, 12}}},
        {13, paFirst, {}},
    };
    for (const auto& c : cases) {
        TChartSeries source, result;
        for (int i = 0; i < 12; ++i) source.AddPointXY(i, 1);
        auto* f = new SumFunction;
        f->SetPeriod(c.period);
        f->SetPeriodAlign(c.align);
        result.AttachFunction(f);
        result.AddAllFrom(&source);
        EXPECT_EQ(Points(result), c.points) << c.period << " " << c.align;
    }
}

// The step must be at least one point, or the calculation would stay at the same place for ever.
// Each point then forms its own period and comes out unchanged.
TEST(ChartFunction, APeriodBelowHalfAPointStillMovesOn) {
    TChartSeries source, result;
    for (int i = 0; i < 4; ++i) source.AddPointXY(i, i);
    auto* f = new SumFunction;
    f->SetPeriod(0.3);  // rounds to no points at all
    result.AttachFunction(f);
    result.AddAllFrom(&source);
    EXPECT_EQ(Points(result), (std::vector<std::pair<double, double>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

// With paFirst the X of a result is where the period starts, not its first point: the last one
// stands at 6 although its first value is 7.
TEST(ChartFunction, PeriodsOfRange) {
    TChartSeries source, result;
    for (double x : {0.0, 1.0, 2.5, 7.0, 8.0}) source.AddPointXY(x, 1);
    auto* f = new SumFunction;
    f->SetPeriodStyle(psRange);
    f->SetPeriodAlign(paFirst);
    f->SetPeriod(3);
    result.AttachFunction(f);
    result.AddAllFrom(&source);
    // [0,3): 3 points; [3,6): empty, a zero; [6,9): 2 points
    EXPECT_EQ(Points(result), (std::vector<std::pair<double, double>>{{0, 3}, {3, 0}, {6, 2}}));
}

// Doubles near 1e17 are 16 apart, so adding 1 to a period's start gives the same start again,
// while the two source values still differ.
TEST(ChartFunction, ARangePeriodTooSmallForTheValuesEnds) {
    TChartSeries source, result;
    source.AddPointXY(1e17, 1);
    source.AddPointXY(1e17 + 64, 1);
    auto* f = new SumFunction;
    f->SetPeriodStyle(psRange);
    f->SetPeriod(1);  // vanishes against 1e17
    result.AttachFunction(f);
    result.AddAllFrom(&source);
    EXPECT_EQ(result.Count(), 0);
}

TEST(ChartFunction, WholeSourceGivesOnePointOrALevelLine) {
    TChartSeries source, single;
    TwoPointSeries level;
    for (int i = 0; i < 5; ++i) source.AddPointXY(i * 2, 3);
    single.AttachFunction(new SumFunction);
    single.AddAllFrom(&source);
    EXPECT_EQ(Points(single), (std::vector<std::pair<double, double>>{{4, 15}}));
    level.AttachFunction(new SumFunction);
    level.AddAllFrom(&source);
    EXPECT_EQ(Points(level), (std::vector<std::pair<double, double>>{{0, 15}, {8, 15}}));
}

// The check comes before the new value is stored, so the period is still 2 after the refused -1.
TEST(ChartFunction, PeriodMustNotBeNegative) {
    SumFunction f;
    f.SetPeriod(2);
    try {
        f.SetPeriod(-1);
        FAIL();
    } catch (const ChartException& e) {
        EXPECT_STREQ(e.what(), "Function Period should be >= 0");
    }
    EXPECT_EQ(f.Period(), 2);
}

// Groups of two give (0 + 1) / 2 = 0.5 with sum 1 and (2 + 3) / 2 = 2.5 with sum 5. The chart is
// declared first so that it outlives both series.
TEST(ChartFunction, ALinkedSeriesWithAFunctionRecomputesInsteadOfCopying) {
    ChartTestPanel chart;
    TChartSeries source, result;
    source.SetParentChart(&chart);
    result.SetParentChart(&chart);
    auto* f = new SumFunction;
    f->SetPeriod(2);
    result.AttachFunction(f);
    source.AddLinkedSeries(&result);
    source.BeginUpdate();
    for (int i = 0; i < 4; ++i) source.AddPointXY(i, i);
    source.EndUpdate();
    EXPECT_EQ(Points(result), (std::vector<std::pair<double, double>>{{0.5, 1}, {2.5, 5}}));
    source.AddPointXY(4, 4);  // an added point is not copied into a calculated series
    EXPECT_EQ(result.Count(), 2);
}

// A range period tiny against the gaps between the values, down to the
// smallest double, still ends, with a bounded number of empty periods. Run
// in a child process under an alarm, so a calculation that never ends fails.
TEST(ChartFunction, ATinyRangePeriodEnds) {
    constexpr unsigned kSecondsAllowed = 20;
    // Width 1 over 0..1000 starts periods at 0, 1, ..., 1000, which makes 1001. The tiny widths
    // would need a trillion periods or more, so their results must stop at the bound.
    const struct {
        double period;
        int most;  // points the result may hold at most
    } rows[] = {{1, 1001}, {std::numeric_limits<double>::denorm_min(), 1 << 21}, {1e-9, 1 << 21}};
    for (const auto& row : rows) {
        // The child can report only through its exit code. If the alarm ends it by a signal, it
        // has not exited with 0 and the row fails.
        EXPECT_EXIT(
            {
                ::alarm(kSecondsAllowed);
                TChartSeries source;
                TChartSeries result;
                source.AddPointXY(0, 1);
                source.AddPointXY(1000, 1);
                auto* f = new SumFunction;
                f->SetPeriodStyle(psRange);
                f->SetPeriodAlign(paFirst);
                f->SetPeriod(row.period);
                result.AttachFunction(f);
                result.AddAllFrom(&source);
                std::_Exit(result.Count() >= 2 && result.Count() <= row.most ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << row.period;
    }
}
