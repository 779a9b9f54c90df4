// The analysis steps of a load on small generated logs: smoothing factors,
// smoothed points, the accelerometer integration, event rows and extents.

#include "tests/viewer/RecordLaneSets.h"
#include "tests/viewer/SeriesTableChart.h"
#include "tools/loggen/LogFileBuilder.h"
#include "ui/controls/Grids.h"
#include "ui/core/ScopeGuards.h"
#include "viewer/analysis/AccelerometerIntegration.h"
#include "viewer/analysis/ChartRecordSteps.h"
#include "viewer/analysis/DataExtents.h"
#include "viewer/analysis/EventRows.h"
#include "viewer/analysis/ExactQuotient.h"
#include "viewer/analysis/SmoothingFactors.h"
#include "viewer/analysis/Thousandths.h"
#include "viewer/log/EventNames.h"
#include "viewer/log/PagedLogDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <vector>

namespace {

SmoothingChoice FilterOnWithOwnLists(int ownIndex) {
    SmoothingChoice choice;
    choice.FilterOn = true;
    choice.CommonIndex = 0;
    choice.SeriesIndex.fill(ownIndex);
    return choice;
}

SensorRecordRaw SensorAt(std::uint16_t baroAltitude, std::uint16_t accelerationX = 0, std::uint8_t event = 0) {
    SensorRecordRaw record;
    record.BaroAltitude = baroAltitude;
    record.AccelerationX = accelerationX;
    record.Event = event;
    return record;
}

class LogAnalysisTest : public ::testing::Test {
protected:
    LogAnalysisTest() : chartSteps(*table.chart), grid(new TStringGrid(table.owner.get())), rows(*grid) {
        grid->SetColCount(3);
        grid->SetRowCount(2);
        grid->SetFixedRows(1);
    }
    void Decode(const LogFileBuilder& log, SmoothingFactors factors, LogDecodeOptions options = {}) {
        for (int i = 0; i <= kLastClearedSeries; ++i) table.Series(i).Clear();
        chartSteps.SetFactors(factors);
        StartEventList(*grid);
        PagedLogDecoder decoder(tables, options);
        decoder.Attach(integration);
        decoder.Attach(chartSteps);
        decoder.Attach(rows);
        const std::string& bytes = log.Bytes();
        // The series hear of the points once, after the load, as the window's do.
        for (int i = kFirstChannelSeries; i <= kLastChannelSeries; ++i) table.Series(i).BeginUpdate();
        decoder.DecodeLog(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        for (int i = kFirstChannelSeries; i <= kLastChannelSeries; ++i) table.Series(i).EndUpdate();
        rows.WriteRows();
    }
    // The lane sets the chart step can be made to smooth with here; it is
    // left smoothing with the widest.
    std::vector<RecordLaneSet> SmoothingLaneSetsHere() {
        std::vector<RecordLaneSet> sets;
        for (RecordLaneSet lanes : RecordLaneSetsHere()) {
            chartSteps.SmoothWith(lanes);
            if (chartSteps.SmoothsWith() == lanes) sets.push_back(lanes);
        }
        chartSteps.SmoothWith(WidestRecordLaneSet());
        return sets;
    }
    static SmoothingFactors Factors(int n) {
        SmoothingFactors factors;
        factors.fill(n);
        return factors;
    }

    SeriesTableChart table;
    FlightTables tables;
    AccelerometerIntegration integration;
    ChartRecordSteps chartSteps;
    TStringGrid* grid;
    EventRowSteps rows;
};

LogFileBuilder LogOfSensorPages(std::uint8_t rate, const std::vector<SensorRecordRaw>& records) {
    LogFileBuilder log;
    log.AddHeaderPage(1, {});
    for (std::size_t at = 0; at < records.size(); at += LogFileBuilder::kSensorRecordsPerPage) {
        const std::size_t n = std::min(records.size() - at, LogFileBuilder::kSensorRecordsPerPage);
        log.AddSensorPage(rate, std::span(records).subspan(at, n));
    }
    return log;
}

// Pages of one tick and of ten, every field moving: their points reach the
// series in several runs, some of a long record's points in one and the
// rest in the next. `rates` gets each record's.
LogFileBuilder LogOfMixedRates(std::vector<RecordRate>& rates) {
    LogFileBuilder log;
    log.AddHeaderPage(1, {});
    std::uint16_t value = 11;
    for (int page = 0; page < 260; ++page) {
        std::vector<SensorRecordRaw> records(LogFileBuilder::kSensorRecordsPerPage);
        for (SensorRecordRaw& record : records) {
            const auto next = [&value] { return value = static_cast<std::uint16_t>(value * 25173u + 13849u); };
            record.Roll = next(), record.Pitch = next(), record.Course = next();
            record.AccelerationX = next(), record.AccelerationY = next(), record.AccelerationZ = next();
            record.AngularRateX = next(), record.AngularRateY = next(), record.AngularRateZ = next();
            record.Acceleration100g = next(), record.BaroAltitude = next(), record.PowerVoltage = next();
        }
        const bool long_ = page % 7 == 3 || page % 7 == 4;
        log.AddSensorPage(long_ ? LogFileBuilder::kTenTickRate : LogFileBuilder::kOneTickRate, records);
        rates.insert(rates.end(), records.size(), long_ ? RecordRate::TenTicks : RecordRate::OneTick);
    }
    return log;
}

// Every field high, then long at zero: the smoothed states fall through the
// floats' subnormals to zero, then jump back up and fall again, in pages of
// one tick and a few of ten. `rates` gets each record's.
LogFileBuilder LogOfDecayingStates(std::vector<RecordRate>& rates) {
    constexpr std::uint16_t kHigh = 30000;
    constexpr int kZeroPages = 160;  // 800 records: factor 3 reaches zero in under 400
    SensorRecordRaw high;
    high.Roll = high.Pitch = high.Course = kHigh;
    high.AccelerationX = high.AccelerationY = high.AccelerationZ = kHigh;
    high.AngularRateX = high.AngularRateY = high.AngularRateZ = kHigh;
    high.Acceleration100g = high.BaroAltitude = high.PowerVoltage = kHigh;
    SensorRecordRaw zero;
    zero.Acceleration100g = 0;
    LogFileBuilder log;
    log.AddHeaderPage(1, {});
    const auto addPage = [&](const SensorRecordRaw& record, bool long_) {
        const std::vector<SensorRecordRaw> records(LogFileBuilder::kSensorRecordsPerPage, record);
        log.AddSensorPage(long_ ? LogFileBuilder::kTenTickRate : LogFileBuilder::kOneTickRate, records);
        rates.insert(rates.end(), records.size(), long_ ? RecordRate::TenTicks : RecordRate::OneTick);
    };
    for (int fall = 0; fall < 2; ++fall) {
        addPage(high, false);
        for (int page = 0; page < kZeroPages; ++page) addPage(zero, page % 50 == 49);
    }
    return log;
}

}  // namespace

TEST(SmoothingFactorsTest, FilterSwitchCommonListAndOwnLists) {
    struct Case {
        const char* what;
        SmoothingChoice choice;
        int series;
        std::int32_t factor;
    };
    SmoothingChoice off = FilterOnWithOwnLists(8);
    off.FilterOn = false;
    SmoothingChoice common = FilterOnWithOwnLists(2);
    common.CommonIndex = 4;  // "8"
    SmoothingChoice commonNone = FilterOnWithOwnLists(5);
    commonNone.CommonIndex = -1;
    SmoothingChoice mixed = FilterOnWithOwnLists(0);
    mixed.SeriesIndex[kBaroAltitudeSeries] = 8;
    mixed.SeriesIndex[kAcceleration100gSeries] = 3;
    mixed.SeriesIndex[kRollSeries] = -1;
    mixed.SeriesIndex[kPitchSeries] = 9;  // past the list's items
    const Case cases[] = {
        {"filtering off averages with factor 1", off, kBaroAltitudeSeries, 1},
        {"filtering off, a marker series", off, 0, 1},
        {"common list on a number", common, kAccelerationXSeries, 8},
        {"common list on a number reaches the 100 g list", common, kAcceleration100gSeries, 8},
        {"common list without a selection: own lists", commonNone, kAccelSpeedSeries, 16},
        {"own list on its last item", mixed, kBaroAltitudeSeries, 128},
        {"own list of the 100 g series", mixed, kAcceleration100gSeries, 4},
        {"own list on its first item", mixed, kCourseSeries, 1},
        {"own list without a selection", mixed, kRollSeries, 1},
        {"own list index past the items", mixed, kPitchSeries, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmoothingFactorsOf(c.choice)[c.series], c.factor) << c.what;
}

// The chart step's quotients give the division's bits for every divisor a
// feed or a smoothing factor makes, beside any other in the other lane, over
// whole numbers, floats of every magnitude, subnormals, signed zeros and
// infinities.
TEST(ExactQuotientTest, EveryDivisorGivesTheDivisionsBits) {
    std::vector<double> values{0.0, -0.0, 1.0, -1.0, 3.0, 1e308, -1e308, 5e-324, -4.9e-320, 2.2250738585072014e-308,
                               HUGE_VAL, -HUGE_VAL, 2147483647.0, -2147483648.0};
    std::uint64_t bits = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 200000; ++i) {
        bits = bits * 6364136223846793005ull + 1442695040888963407ull;
        const double any = std::bit_cast<double>(bits);
        if (!std::isnan(any)) values.push_back(any);
        values.push_back(static_cast<float>(static_cast<std::int32_t>(bits >> 32)) / 7.0f);
        values.push_back(static_cast<double>(static_cast<std::int32_t>(bits >> 32)));
    }
    const double divisors[] = {1.0, 2.0, 3.0, 4.0, 5.0, 9.0, 10.0, 17.0, 33.0, 65.0, 100.0, 129.0, 1000.0, 128.0, 0.5};
    // Two lanes, each with its own divisor, each lane with its own value.
    for (double low : divisors)
        for (double high : divisors) {
            const ExactQuotientLanes quotients(low, high);
            for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
                double lanes[2];
                _mm_storeu_pd(lanes, quotients.Of(_mm_set_pd(values[i + 1], values[i])));
                ASSERT_EQ(std::bit_cast<std::uint64_t>(lanes[0]), std::bit_cast<std::uint64_t>(values[i] / low))
                    << values[i] << " / " << low << " beside / " << high;
                ASSERT_EQ(std::bit_cast<std::uint64_t>(lanes[1]), std::bit_cast<std::uint64_t>(values[i + 1] / high))
                    << values[i + 1] << " / " << high << " beside / " << low;
            }
        }
}

TEST_F(LogAnalysisTest, PointsAreSmoothedWithTheFactorAndSeededByTheFirstRecord) {
    struct Case {
        int factor;
        std::vector<std::uint16_t> altitudes;  // 0.1 m
        std::vector<double> points;           // m
    };
    const Case cases[] = {
        // With filtering off (factor 1) 0, 10 m still gives 5 m.
        {1, {0, 100}, {0, 5}},
        {1, {100, 100, 300}, {10, 10, 20}},
        {3, {40, 200, 200}, {4, 8, 11}},
        // The first record seeds the state, so its point is its own value.
        {128, {1234}, {123.4}},
    };
    for (const Case& c : cases) {
        std::vector<SensorRecordRaw> records;
        for (auto altitude : c.altitudes) records.push_back(SensorAt(altitude));
        Decode(LogOfSensorPages(LogFileBuilder::kOneTickRate, records), Factors(c.factor));
        // The page's other record slots are zero records after these.
        const auto points = table.Points(kBaroAltitudeSeries);
        ASSERT_EQ(points.size(), LogFileBuilder::kSensorRecordsPerPage) << "factor " << c.factor;
        for (std::size_t i = 0; i < c.points.size(); ++i)
            EXPECT_NEAR(points[i], c.points[i], 1e-4) << "factor " << c.factor << " point " << i;
    }
}

// Every point exactly as the smoothing formula divides it, for the factors
// whose divisions the load may take a shorter way (0, the default 1) and others.
TEST_F(LogAnalysisTest, PointsAreTheFormulasQuotientsBitForBit) {
    std::vector<SensorRecordRaw> records;
    std::uint16_t value = 7;
    // Enough records for the points to reach the series in several runs, the last one short.
    for (int i = 0; i < 1300; ++i) {
        value = static_cast<std::uint16_t>(value * 25173u + 13849u);
        SensorRecordRaw record = SensorAt(value, value);
        record.Roll = record.PowerVoltage = value;
        records.push_back(record);
    }
    const struct {
        int series;
        FlightField field;
        double stateDivisor;
        double outputDivisor;
    } channels[] = {
        {kBaroAltitudeSeries, FlightField::BaroAltitude, 10, 1},
        {kAccelerationXSeries, FlightField::AccelerationX, 1, 1000},
        {kRollSeries, FlightField::Roll, 100, 1},
        {kPowerVoltageSeries, FlightField::PowerVoltage, 1000, 1},
    };
    for (int factor : {0, 1, 2, 3, 128}) {
        Decode(LogOfSensorPages(LogFileBuilder::kOneTickRate, records), Factors(factor));
        for (const auto& channel : channels) {
            const std::vector<double> points = table.Points(channel.series);
            ASSERT_EQ(points.size(), records.size()) << channel.series;
            float state = static_cast<float>(tables.FlightRecords[0][channel.field] / channel.stateDivisor);
            for (std::size_t i = 0; i < points.size(); ++i) {
                const double x = tables.FlightRecords[i][channel.field] / channel.stateDivisor;
                state = static_cast<float>((factor * static_cast<double>(state) + x) / (factor + 1));
                const double expected = static_cast<double>(state) / channel.outputDivisor;
                ASSERT_EQ(std::bit_cast<std::uint64_t>(points[i]), std::bit_cast<std::uint64_t>(expected))
                    << "factor " << factor << " series " << channel.series << " point " << i;
            }
        }
    }
}

// The channels go through the load two at a time, each in a lane beside
// another channel with other divisors and factor (or beside itself, when
// one is left over), or four at a time with AVX2 (two pairs, the second of
// them perhaps a lone channel, and a third beside them), across records of
// one and of ten ticks, and while the states fall through the floats'
// subnormals. Every point of every channel is still its own formula's, bit
// for bit, whether the channel was fed while loading or filled when first shown.
TEST_F(LogAnalysisTest, EveryChannelsPointsAreItsOwnFormulasWhateverItIsPairedWith) {
    struct Channel {
        int series;
        FlightField field;
        double stateDivisor;
        double outputDivisor;
        bool interpolated;
    };
    const Channel channels[] = {
        {kAccelerationXSeries, FlightField::AccelerationX, 1, 1000, false},
        {kAccelerationZSeries, FlightField::AccelerationZ, 1, 1000, true},
        {kAngularRateXSeries, FlightField::AngularRateX, 1, 1, false},
        {kBaroAltitudeSeries, FlightField::BaroAltitude, 10, 1, true},
        {kRollSeries, FlightField::Roll, 100, 1, false},
        {kPowerVoltageSeries, FlightField::PowerVoltage, 1000, 1, false},
        {kAcceleration100gSeries, FlightField::Acceleration100g, 1000, 1, false},
        {kAccelSpeedSeries, FlightField::AccelSpeed, 1000, 1, false},
    };
    struct Case {
        const char* what;
        std::function<std::int32_t(int series)> factor;
        std::vector<int> hidden;
    };
    const Case cases[] = {
        {"every channel fed, factor 1", [](int) { return 1; }, {}},
        {"every channel fed, factor 2 divides everywhere", [](int) { return 2; }, {}},
        {"factors that divide beside ones that multiply", [](int series) { return series % 4; }, {}},
        {"an odd number fed: one channel in both lanes",
         [](int series) { return series % 3 == 0 ? 128 : 6; },
         {kAngularRateYSeries, kRollSeries}},
        {"channels filled when first shown", [](int series) { return series % 5; },
         {kAccelerationXSeries, kRollSeries, kPowerVoltageSeries, kAccelSpeedSeries, kAngularRateXSeries}},
        {"six fed, as a window shows them: three pairs in one loop", [](int series) { return series % 3; },
         {kAngularRateXSeries, kAngularRateYSeries, kAngularRateZSeries, kBaroTemperatureSeries,
          kSensorTemperatureSeries, kPitchSeries, kCourseSeries, kElectronicsVoltageSeries, kServo1Series,
          kServo1Series + 1, kServo1Series + 2, kServo4Series, kAccelAltitudeSeries, kAccelSpeedSeries,
          kAcceleration100gSeries}},
        {"six fed, the third pair's quotients unlike the others'", [](int series) { return series % 2; },
         {kAngularRateXSeries, kAngularRateYSeries, kAngularRateZSeries, kBaroTemperatureSeries,
          kSensorTemperatureSeries, kPitchSeries, kCourseSeries, kElectronicsVoltageSeries, kServo1Series,
          kServo1Series + 1, kServo1Series + 2, kServo4Series, kRollSeries, kAcceleration100gSeries,
          kAccelAltitudeSeries}},
        {"six fed, the third pair dividing where the others multiply",
         [](int series) { return series == kAccelerationXSeries || series == kBaroAltitudeSeries ? 2 : 1; },
         {kAngularRateZSeries, kBaroTemperatureSeries, kSensorTemperatureSeries, kRollSeries, kPitchSeries,
          kCourseSeries, kElectronicsVoltageSeries, kPowerVoltageSeries, kServo1Series, kServo1Series + 1,
          kServo1Series + 2, kServo4Series, kAccelAltitudeSeries, kAccelSpeedSeries, kAcceleration100gSeries}},
    };
    struct Log {
        const char* what;
        std::vector<RecordRate> rates;
        LogFileBuilder bytes;
    };
    const auto logOf = [](const char* what, LogFileBuilder (*build)(std::vector<RecordRate>&)) {
        Log log{what, {}, {}};
        log.bytes = build(log.rates);
        return log;
    };
    const Log logs[] = {logOf("every field moving", LogOfMixedRates),
                        logOf("states falling to zero", LogOfDecayingStates)};
    for (const Log& log : logs)
        for (const RecordLaneSet lanes : SmoothingLaneSetsHere())
            for (const Case& c : cases) {
                chartSteps.SmoothWith(lanes);
                const std::vector<RecordRate>& rates = log.rates;
                const std::string what = c.what + std::string(", ") + NameOf(lanes) + ", " + log.what;
                SmoothingFactors factors{};
                for (int series = 0; series < kSmoothingFactorCount; ++series) factors[series] = c.factor(series);
                for (int series : c.hidden) table.Series(series).SetActive(false);
                Decode(log.bytes, factors);
                for (const Channel& channel : channels) {
                    chartSteps.FillWaitingChannel(channel.series, tables);
                    const double n = factors[channel.series];
                    const auto smoothed = [n](float state, double x) {
                        return static_cast<float>((n * state + x) / (n + 1));
                    };
                    std::vector<double> expected;
                    float state = static_cast<float>(tables.FlightRecords[0][channel.field] / channel.stateDivisor);
                    for (std::size_t i = 0; i < rates.size(); ++i) {
                        const double x = tables.FlightRecords[i][channel.field] / channel.stateDivisor;
                        if (rates[i] == RecordRate::OneTick) {
                            state = smoothed(state, x);
                            expected.push_back(state / channel.outputDivisor);
                        } else if (channel.interpolated) {
                            const double start = state;
                            const float end = smoothed(state, x);
                            for (int round = 0; round < 10; ++round)
                                expected.push_back((start + (end - start) * round / 10) / channel.outputDivisor);
                            state = end;
                        } else {
                            for (int round = 0; round < 10; ++round) {
                                state = smoothed(state, x);
                                expected.push_back(state / channel.outputDivisor);
                            }
                        }
                    }
                    const std::vector<double> points = table.Points(channel.series);
                    ASSERT_EQ(points.size(), expected.size()) << what << ", series " << channel.series;
                    for (std::size_t i = 0; i < points.size(); ++i)
                        ASSERT_EQ(std::bit_cast<std::uint64_t>(points[i]), std::bit_cast<std::uint64_t>(expected[i]))
                            << what << ", series " << channel.series << ", point " << i;
                }
                for (int series : c.hidden) table.Series(series).SetActive(true);
            }
}

// The points are written straight where the series' lists keep them, run
// by run across the lists' growth steps: each series is left as the same
// points added one by one would leave it, its extremes those of a pass over
// them, whether fed while loading or filled when first shown, whether or
// not it takes them in place, and whatever lanes smooth them.
TEST_F(LogAnalysisTest, PointsWrittenInPlaceLeaveEachSeriesAsPointsAddedOneByOne) {
    std::vector<RecordRate> rates;
    const LogFileBuilder log = LogOfMixedRates(rates);
    const std::vector<int> hidden{kAccelerationXSeries, kRollSeries};
    // A series that asks about every point takes none in place.
    constexpr int kAskingSeries = kPitchSeries;
    table.Series(kAskingSeries).OnBeforeAdd = [](TChartSeries*) { return true; };
    const int channels[] = {kAccelerationXSeries, kAccelerationZSeries, kBaroAltitudeSeries, kRollSeries,
                            kAskingSeries,        kPowerVoltageSeries,  kAccelSpeedSeries};
    SmoothingFactors factors{};
    for (int series = 0; series < kSmoothingFactorCount; ++series) factors[series] = series % 4;
    for (const RecordLaneSet lanes : SmoothingLaneSetsHere()) {
        chartSteps.SmoothWith(lanes);
        SCOPED_TRACE(NameOf(lanes));
        // The second load writes into the memory the first one's points are still in.
        for (int load = 0; load < 2; ++load) {
            for (int series : hidden) table.Series(series).SetActive(false);
            Decode(log, factors);
            for (int series : hidden) {
                table.Series(series).SetActive(true);
                chartSteps.FillWaitingChannel(series, tables);
            }
        }
        for (int series : channels) {
            TChartSeries& loaded = table.Series(series);
            const std::vector<double> points = table.Points(series);
            ASSERT_GT(points.size(), std::size_t{3 * ValueListGrowth}) << series;
            TLineSeries oneByOne(nullptr);
            for (double y : points) oneByOne.AppendPointY(y);
            double lowest = points[0], highest = points[0];
            for (double y : points) {
                if (y < lowest)
                    lowest = y;
                else if (y > highest)
                    highest = y;
            }
            for (int i = 0; i < loaded.Count(); ++i) ASSERT_EQ(loaded.XValueAt(i), i) << series << " point " << i;
            EXPECT_EQ(loaded.YValues().Capacity(), oneByOne.YValues().Capacity()) << series;
            EXPECT_EQ(loaded.XValues().Capacity(), oneByOne.XValues().Capacity()) << series;
            for (int i = loaded.Count(); i < loaded.YValues().Capacity(); ++i)
                ASSERT_EQ(std::bit_cast<std::uint64_t>(loaded.YValues().GetValue(i)), 0u) << series << " tail " << i;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(loaded.YValues().LowestValue()), std::bit_cast<std::uint64_t>(lowest))
                << series;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(loaded.YValues().HighestValue()), std::bit_cast<std::uint64_t>(highest))
                << series;
            EXPECT_EQ(loaded.XValues().PendingValue(), oneByOne.XValues().PendingValue()) << series;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(loaded.YValues().PendingValue()),
                      std::bit_cast<std::uint64_t>(oneByOne.YValues().PendingValue()))
                << series;
        }
    }
}

TEST_F(LogAnalysisTest, EachFedSeriesGetsItsPointInItsUnit) {
    SensorRecordRaw record;
    record.AccelerationX = 2048 * 2;  // 2000 mg
    record.AngularRateY = 0x0666;     // 100 degree/s
    record.Roll = 4500;               // 45 degrees
    record.PowerVoltage = 8400;       // 8,4 V
    record.Acceleration100g = 9;      // 102 mg
    record.BaroAltitude = 15;         // 1,5 m
    Decode(LogOfSensorPages(LogFileBuilder::kOneTickRate, {record}), Factors(4));
    const struct {
        int series;
        double value;
    } expected[] = {
        {kAccelerationXSeries, 2.0}, {kAngularRateYSeries, 100}, {kRollSeries, 45}, {kPowerVoltageSeries, 8.4},
        {kAcceleration100gSeries, 0.102}, {kBaroAltitudeSeries, 1.5}, {kBaroTemperatureSeries, 0},
        {kServo1Series, 0}, {kAccelAltitudeSeries, 0}, {kAccelSpeedSeries, 0},
    };
    for (const auto& e : expected) {
        ASSERT_EQ(table.Series(e.series).Count(), 5) << "series " << e.series;
        EXPECT_NEAR(table.Series(e.series).YValueAt(0), e.value, 1e-5) << "series " << e.series;
    }
    EXPECT_EQ(table.Series(kGpsAltitudeSeries).Count(), 0);
    EXPECT_EQ(table.Series(kGpsSpeedSeries).Count(), 0);
}

TEST_F(LogAnalysisTest, ALongRecordAddsTenPointsStraightForAltitudeAndClosingInForTheRest) {
    // Five zero records at 10 ms, then one of 100 ms with 100 m and 1 g.
    LogFileBuilder log;
    log.AddHeaderPage(1, {});
    log.AddSensorPage(LogFileBuilder::kOneTickRate, std::vector<SensorRecordRaw>(5, SensorAt(0)));
    log.AddSensorPage(LogFileBuilder::kTenTickRate, std::vector<SensorRecordRaw>{SensorAt(1000, 2048)});
    Decode(log, Factors(1));
    constexpr std::size_t kFirst = 5;

    const auto altitude = table.Points(kBaroAltitudeSeries);
    ASSERT_EQ(altitude.size(), kFirst + 50);
    // From the previous smoothed altitude, 0, towards (1 x 0 + 100) / 2.
    for (int j = 0; j < 10; ++j) EXPECT_NEAR(altitude[kFirst + j], 50.0 * j / 10, 1e-4) << "round " << j;
    // The next long record starts from 50 m.
    EXPECT_NEAR(altitude[kFirst + 10], 50, 1e-4);

    const auto accelerationX = table.Points(kAccelerationXSeries);
    double state = 0;
    for (int j = 0; j < 10; ++j) {
        state = (state + 1000) / 2;
        EXPECT_NEAR(accelerationX[kFirst + j], state / 1000, 1e-6) << "round " << j;
    }
    EXPECT_EQ(tables.LogTime, 55);
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) {
        const bool fed = series != kGpsAltitudeSeries && series != kGpsSpeedSeries;
        EXPECT_EQ(table.Series(series).Count(), fed ? tables.LogTime : 0) << "series " << series;
    }
}

TEST_F(LogAnalysisTest, AShortRecordFeedsZeroToTheSensorSeries) {
    LogFileBuilder log;
    log.AddHeaderPage(1, {});
    log.AddSensorPage(LogFileBuilder::kOneTickRate, std::vector<SensorRecordRaw>(5, SensorAt(50, 2048)));
    ShortRecordRaw shortRecord;
    shortRecord.BaroAltitude = 50;
    log.AddShortPage(LogFileBuilder::kOneTickRate, std::vector<ShortRecordRaw>(25, shortRecord));
    Decode(log, Factors(1));
    const auto accelerationX = table.Points(kAccelerationXSeries);
    EXPECT_EQ(std::vector<double>(accelerationX.begin(), accelerationX.begin() + 7),
              (std::vector<double>{1, 1, 1, 1, 1, 0.5, 0.25}));
    EXPECT_EQ(table.Points(kBaroAltitudeSeries), std::vector<double>(30, 5));
}

TEST_F(LogAnalysisTest, LoadingTheSameLogTwiceGivesTheSamePointsAndResults) {
    std::vector<SensorRecordRaw> records;
    for (int i = 0; i < 40; ++i) {
        SensorRecordRaw record = SensorAt(static_cast<std::uint16_t>(i * 37 % 500));
        record.AccelerationZ = static_cast<std::uint16_t>(i < 20 ? 2048 * 5 : 0);
        records.push_back(record);
    }
    const LogFileBuilder log = LogOfSensorPages(LogFileBuilder::kOneTickRate, records);
    Decode(log, Factors(8));
    const auto altitude = table.Points(kBaroAltitudeSeries);
    const auto accelAltitude = table.Points(kAccelAltitudeSeries);
    const FlightRecord last = tables.FlightRecords[39];
    Decode(log, Factors(8));
    EXPECT_EQ(table.Points(kBaroAltitudeSeries), altitude);
    EXPECT_EQ(table.Points(kAccelAltitudeSeries), accelAltitude);
    EXPECT_EQ(tables.FlightRecords[39].Fields, last.Fields);
    EXPECT_GT(last[FlightField::AccelAltitude], 0);
}

TEST_F(LogAnalysisTest, ALoadStartingWithAnUnknownPageStillSeedsItsFirstRecord) {
    Decode(LogOfSensorPages(LogFileBuilder::kOneTickRate, {SensorAt(3000)}), Factors(64));
    LogFileBuilder log;
    log.AddHeaderPage(1, {});
    log.AddPageOfType(0xFF, 1);
    log.AddSensorPage(LogFileBuilder::kOneTickRate, std::vector<SensorRecordRaw>{SensorAt(100)});
    Decode(log, Factors(64));
    EXPECT_EQ(table.Points(kBaroAltitudeSeries).front(), 10);
}

// An unknown page between pages of one tick takes a slot but gives no
// point: the records after it are read from their own slots, not from the
// one it left empty, both while loading and when a hidden channel is shown.
TEST_F(LogAnalysisTest, AnUnknownPageBetweenPagesOfOneTickGivesNoPointAndSkipsNoRecord) {
    LogFileBuilder log;
    log.AddHeaderPage(1, {});
    std::vector<SensorRecordRaw> records;
    // Enough pages on each side for records to be read both before and after the gap's slot is stored.
    for (int side = 0; side < 2; ++side) {
        for (int page = 0; page < 12; ++page) {
            std::vector<SensorRecordRaw> onPage;
            for (std::size_t i = 0; i < LogFileBuilder::kSensorRecordsPerPage; ++i) {
                const auto value = static_cast<std::uint16_t>(1000 + records.size() * 37);
                SensorRecordRaw record = SensorAt(value);
                record.Roll = value;
                onPage.push_back(record);
                records.push_back(record);
            }
            log.AddSensorPage(LogFileBuilder::kOneTickRate, onPage);
        }
        if (side == 0) log.AddPageOfType(0xFF, LogFileBuilder::kOneTickRate);
    }
    table.Series(kRollSeries).SetActive(false);
    // Factor 0: each point is its own record's value.
    Decode(log, Factors(0));
    table.Series(kRollSeries).SetActive(true);
    chartSteps.FillWaitingChannel(kRollSeries, tables);
    const struct {
        int series;
        double divisor;
    } channels[] = {{kBaroAltitudeSeries, 10}, {kRollSeries, 100}};
    for (const auto& channel : channels) {
        const std::vector<double> points = table.Points(channel.series);
        ASSERT_EQ(points.size(), records.size()) << channel.series;
        for (std::size_t i = 0; i < records.size(); ++i)
            ASSERT_EQ(points[i], static_cast<float>(records[i].BaroAltitude / channel.divisor))
                << channel.series << " point " << i;
    }
}

// A log of every kind of page: one-tick and ten-tick sensor pages, a short
// page and an unknown page between them, with values that move.
LogFileBuilder LogOfEveryPageKind() {
    LogFileBuilder log;
    log.AddHeaderPage(1, {});
    std::vector<SensorRecordRaw> records;
    for (int i = 0; i < 5; ++i) {
        SensorRecordRaw record = SensorAt(static_cast<std::uint16_t>(100 + i * 53), static_cast<std::uint16_t>(i * 911));
        record.Roll = record.Pitch = record.Course = static_cast<std::uint16_t>(i * 1234);
        record.AccelerationY = record.AccelerationZ = static_cast<std::uint16_t>(4096 - i * 700);
        record.AngularRateX = record.AngularRateY = record.AngularRateZ = static_cast<std::uint16_t>(i * 333);
        record.Acceleration100g = record.PowerVoltage = static_cast<std::uint16_t>(i * 77);
        records.push_back(record);
    }
    log.AddSensorPage(LogFileBuilder::kOneTickRate, records);
    log.AddSensorPage(LogFileBuilder::kTenTickRate, records);
    std::vector<ShortRecordRaw> quiet(25);
    for (std::size_t i = 0; i < quiet.size(); ++i) quiet[i].BaroAltitude = static_cast<std::uint16_t>(i * 9);
    log.AddShortPage(LogFileBuilder::kTenTickRate, quiet);
    log.AddPageOfType(0xFF, 1);
    std::reverse(records.begin(), records.end());
    log.AddSensorPage(LogFileBuilder::kOneTickRate, records);
    return log;
}

TEST_F(LogAnalysisTest, AChannelHiddenWhileLoadingGetsTheSamePointsWhenFirstShown) {
    const LogFileBuilder log = LogOfEveryPageKind();
    SmoothingFactors factors;
    for (std::size_t series = 0; series < factors.size(); ++series) factors[series] = static_cast<std::int32_t>(series % 5);
    Decode(log, factors);
    std::vector<std::vector<double>> shownWhileLoading;
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series)
        shownWhileLoading.push_back(table.Points(series));
    ASSERT_EQ(shownWhileLoading[kRollSeries - kFirstChannelSeries].size(), 5u + 50 + 250 + 5);

    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) table.Series(series).SetActive(false);
    Decode(log, factors);
    // The factors chosen after the load do not change its points.
    chartSteps.SetFactors(Factors(30));
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) {
        const bool readWhenHidden = std::find(kChannelsReadWhenHidden.begin(), kChannelsReadWhenHidden.end(), series) !=
                                    kChannelsReadWhenHidden.end();
        const std::vector<double>& expected = shownWhileLoading[static_cast<std::size_t>(series - kFirstChannelSeries)];
        if (!readWhenHidden && !expected.empty()) {
            EXPECT_TRUE(chartSteps.Waiting(series)) << series;
            EXPECT_EQ(table.Series(series).Count(), 0) << series;
        }
        chartSteps.FillWaitingChannel(series, tables);
        EXPECT_FALSE(chartSteps.Waiting(series)) << series;
        EXPECT_EQ(table.Points(series), expected) << series;
        // A second showing adds nothing.
        chartSteps.FillWaitingChannel(series, tables);
        EXPECT_EQ(table.Series(series).Count(), static_cast<int>(expected.size())) << series;
    }
}

TEST_F(LogAnalysisTest, AChannelWaitsOnlyForTheLastLoadAndNotAfterBeingForgotten) {
    table.Series(kRollSeries).SetActive(false);
    table.Series(kPitchSeries).SetActive(false);
    Decode(LogOfSensorPages(LogFileBuilder::kOneTickRate, {SensorAt(10), SensorAt(20)}), Factors(0));
    chartSteps.ForgetWaitingChannels();
    chartSteps.FillWaitingChannel(kRollSeries, tables);
    EXPECT_EQ(table.Series(kRollSeries).Count(), 0);

    // A channel shown at the next load is fed by it and waits no more.
    table.Series(kPitchSeries).SetActive(true);
    Decode(LogOfSensorPages(LogFileBuilder::kOneTickRate, {SensorAt(10), SensorAt(20), SensorAt(30)}), Factors(0));
    const int points = table.Series(kBaroAltitudeSeries).Count();
    EXPECT_GT(points, 0);
    EXPECT_FALSE(chartSteps.Waiting(kPitchSeries));
    EXPECT_EQ(table.Series(kPitchSeries).Count(), points);
    EXPECT_TRUE(chartSteps.Waiting(kRollSeries));
    chartSteps.FillWaitingChannel(kRollSeries, tables);
    EXPECT_EQ(table.Series(kRollSeries).Count(), points);
}

TEST_F(LogAnalysisTest, EventRowsAreAskedForAndStartAfreshWithTheNextLoad) {
    struct Row {
        std::int32_t logTime;
        int code;
    };
    // Records with the codes `code(i)`, and the rows they give.
    auto logWithEvents = [](int records, const std::function<int(int)>& code, std::vector<Row>& rowsGiven) {
        std::vector<SensorRecordRaw> raw;
        rowsGiven.clear();
        for (int i = 0; i < records; ++i) {
            raw.push_back(SensorAt(0, 0, static_cast<std::uint8_t>(code(i))));
            if (code(i) > 0) rowsGiven.push_back({i + 1, code(i)});
        }
        return LogOfSensorPages(LogFileBuilder::kOneTickRate, raw);
    };
    auto expectRows = [this](const std::vector<Row>& expected) {
        ASSERT_EQ(grid->RowCount(), 2 + static_cast<int>(expected.size()) + 1);
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const int row = 2 + static_cast<int>(k);
            EXPECT_EQ(grid->Cells(0, row), std::to_string(row));
            EXPECT_EQ(grid->Cells(1, row), EventRowTimeText(expected[k].logTime)) << row;
            EXPECT_EQ(grid->Cells(2, row), "(" + std::to_string(expected[k].code) + ")" + EventNameText(expected[k].code))
                << row;
        }
        for (int col = 0; col < 3; ++col) EXPECT_EQ(grid->Cells(col, grid->RowCount() - 1), "") << col;
    };
    std::vector<Row> expected;
    Decode(logWithEvents(40, [](int i) { return i % 3 == 0 ? 0 : i % 23; }, expected), Factors(0));
    expectRows(expected);

    // A log with no events leaves the start row and the empty row alone.
    Decode(LogOfSensorPages(LogFileBuilder::kOneTickRate, {SensorAt(0), SensorAt(0)}), Factors(0));
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cells(2, 1), " Начало записи лога");
    for (int col = 0; col < 3; ++col) EXPECT_EQ(grid->Cells(col, 2), "") << col;

    // Later loads gather into the memory the grid let go of: only their own rows show.
    Decode(logWithEvents(30, [](int i) { return i % 2 == 0 ? 7 : 0; }, expected), Factors(0));
    expectRows(expected);
    Decode(logWithEvents(12, [](int i) { return i % 4 == 1 ? 40 + i : 0; }, expected), Factors(0));
    expectRows(expected);
}

TEST(AccelerometerIntegrationTest, LaunchBurnoutAndTheIncrements) {
    constexpr double kStep = 9.80665 / 100;  // m/s per record at 2 g
    struct Case {
        const char* what;
        std::vector<std::int32_t> samples;  // mg
        bool launched, burnedOut;
        double speed;  // m/s
    };
    // Each sample after launch adds (average - 1000) / 1000 steps of 2 g.
    const Case cases[] = {
        {"an average of exactly 1200 mg is no launch", {1200, 1200, 1200, 1200}, false, false, 0},
        {"the three-sample average launches", {0, 0, 3700}, true, false, (3700.0 / 3 - 1000) / 1000 * kStep},
        {"after launch 1000 mg adds nothing", {3000, 3000, 3000, 1000, 1000, 1000}, true, false, (1 + 2 + 4.0 / 3 + 2.0 / 3 + 0) * kStep},
        {"2000 mg adds 0,0980665 m/s a record", {2000, 2000, 2000, 2000, 2000}, true, false, (1.0 / 3 + 1 + 1 + 1) * kStep},
        {"an average of exactly 500 mg is no burnout", {2000, 2000, 2000, 500, 500, 500}, true, false,
         (1.0 / 3 + 1 + 0.5 + 0 - 0.5) * kStep},
        {"the sample that ends the burn is integrated", {1500, 1500, 1500, 0, 0, 0}, true, true, (0.5 + 0 - 0.5 - 1) * kStep},
    };
    for (const Case& c : cases) {
        AccelerometerIntegration integration;
        WorkingRecord record;
        integration.ResetIntegration();
        for (auto mg : c.samples) integration.IntegrateAcceleration(mg, record);
        EXPECT_EQ(integration.Launched(), c.launched) << c.what;
        EXPECT_EQ(integration.BurnedOut(), c.burnedOut) << c.what;
        EXPECT_NEAR(integration.Speed(), c.speed, 1e-9) << c.what;
    }
}

TEST(AccelerometerIntegrationTest, ResultsAreThousandthsAndNotBelowZeroAfterBurnout) {
    AccelerometerIntegration integration;
    WorkingRecord record;
    integration.ResetIntegration();
    // Before launch the results stay 0.
    integration.IntegrateAcceleration(1000, record);
    EXPECT_EQ(record.AccelSpeed, 0);
    integration.ResetIntegration();
    for (int i = 0; i < 6; ++i) integration.IntegrateAcceleration(2000, record);
    // v = 4 1/3 x 0,0980665 m/s; h = (1/3 + 1 1/3 + ... + 4 1/3) x 0,0980665 / 100 m
    EXPECT_EQ(record.AccelSpeed, 425);
    EXPECT_EQ(record.AccelAltitude, 11);
    // A long fall after burnout: speed and altitude go negative, stored as 0.
    for (int i = 0; i < 400; ++i) integration.IntegrateAcceleration(0, record);
    EXPECT_TRUE(integration.BurnedOut());
    EXPECT_LT(integration.Speed(), 0);
    EXPECT_LT(integration.Altitude(), 0);
    EXPECT_EQ(record.AccelSpeed, 0);
    EXPECT_EQ(record.AccelAltitude, 0);
    integration.ResetIntegration();
    EXPECT_FALSE(integration.Launched());
    EXPECT_EQ(integration.Speed(), 0);
}

// A log whose 100 g accelerometer reads near its end for long enough takes
// speed and altitude past what a record's field holds in thousandths: they
// stay at its largest value, record by record and a page at a time, and
// never wrap round to a negative one.
TEST(AccelerometerIntegrationTest, ResultsPastTheFieldsRangeStayAtItsLargestValue) {
    constexpr std::int32_t kNear100gEnd = 3300000;  // mg
    constexpr std::size_t kRecords = 7000;
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::int32_t> samples(kRecords, kNear100gEnd);
    AccelerometerIntegration byRecord;
    WorkingRecord record;
    byRecord.ResetIntegration();
    std::int32_t lowestSpeed = kLargest, lowestAltitude = kLargest;
    for (std::size_t i = 0; i < kRecords; ++i) {
        byRecord.IntegrateAcceleration(samples[i], record);
        if (i > 1000) lowestSpeed = std::min(lowestSpeed, record.AccelSpeed), lowestAltitude = std::min(lowestAltitude, record.AccelAltitude);
    }
    ASSERT_GT(byRecord.Speed() * 1000, kLargest);
    EXPECT_EQ(record.AccelSpeed, kLargest);
    EXPECT_EQ(record.AccelAltitude, kLargest);
    EXPECT_GT(lowestSpeed, 0);
    EXPECT_GT(lowestAltitude, 0);
    for (const RecordLaneSet lanes : RecordLaneSetsHere()) {
        AccelerometerIntegration byPage;
        byPage.IntegrateWith(lanes);
        byPage.ResetIntegration();
        WorkingRecord working;
        std::vector<FlightRecord> slots(kRecords, FlightRecord{});
        byPage.IntegrateAccelerations(samples, slots, working);
        EXPECT_EQ(working.AccelSpeed, kLargest) << NameOf(lanes);
        EXPECT_EQ(working.AccelAltitude, kLargest) << NameOf(lanes);
    }
}

// A page's records integrated in one call give every slot and the working
// record the bits record-by-record integration gives them: before launch the
// slots keep the working record's values, and the launch, the burnout, a run
// past the field's range, a page of one record and runs longer than the
// decoder's may fall anywhere. So in every rounding mode, where the page's
// conversion goes another way, and in every lane set, where the divisions go
// side by side.
TEST(AccelerometerIntegrationTest, APageAtATimeGivesWhatRecordByRecordGives) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> samples;  // mg
        std::size_t pageSize;
    };
    std::vector<std::int32_t> flight;
    for (int i = 0; i < 40; ++i) flight.push_back(1000);
    for (int i = 0; i < 333; ++i) flight.push_back(3000 + 37 * (i % 11));
    for (int i = 0; i < 900; ++i) flight.push_back(-150 + 13 * (i % 7));
    std::vector<std::int32_t> runaway(2000, 3300000);
    runaway.insert(runaway.end(), 20, -3300000);
    std::vector<std::int32_t> lateLaunch(500, 1000);
    lateLaunch.insert(lateLaunch.end(), flight.begin(), flight.end());
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    std::vector<std::int32_t> limits(6, kMost);
    limits.insert(limits.end(), 9, kLeast);
    limits.insert(limits.end(), {kMost, kMost, kMost, 0, kLeast, kLeast, kMost, kLeast, kLeast, kLeast});
    const Case cases[] = {
        {"a flight in pages of five", flight, 5},
        {"a flight in pages of three", flight, 3},
        {"a flight record by record", flight, 1},
        {"a flight in pages of eight, a whole run of samples", flight, 8},
        {"a flight in pages of nine and twenty-five, runs and a lone lane", flight, 9},
        {"a flight in pages of twenty-five", flight, 25},
        {"a flight in runs of sixty-four pages, the launch inside the first", flight, 320},
        {"no launch keeps the values carried in", std::vector<std::int32_t>(12, 1100), 5},
        {"a run-away past the field's range", runaway, 5},
        {"the 100 g accelerometer's range", {3300000, -3300000, 3300000, 3300000, 0, 1, 2, 3300000}, 5},
        {"a flight in pages of two, each run shorter than the samples averaged", flight, 2},
        {"runs longer than the decoder's, the burnout in a later part of one", flight, 700},
        {"the launch in a later part of a long run", lateLaunch, 1000},
        {"launch and burnout three records apart", {0, 0, 0, 0, 3700, 0, -2000, -2000, 5000, 0, 0}, 11},
        {"samples at the ends of the 32-bit range", limits, 5},
    };
    for (const RecordLaneSet lanes : RecordLaneSetsHere())
        for (const int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO})
            for (const Case& c : cases) {
                const int before = std::fegetround();
                ASSERT_EQ(std::fesetround(mode), 0);
                ScopeExit restore([before] { std::fesetround(before); });
                SCOPED_TRACE(NameOf(lanes) + ", rounding mode " + std::to_string(mode));
                AccelerometerIntegration byRecord, byPage;
                byPage.IntegrateWith(lanes);
                ASSERT_EQ(byPage.IntegratesWith(), lanes);
                byRecord.ResetIntegration();
                byPage.ResetIntegration();
                // Values an earlier record left, which slots before launch keep.
                WorkingRecord expected, working;
                expected.AccelSpeed = working.AccelSpeed = 17;
                expected.AccelAltitude = working.AccelAltitude = -3;
                std::vector<FlightRecord> slots(c.samples.size(), FlightRecord{});
                for (std::size_t at = 0; at < c.samples.size(); at += c.pageSize) {
                    const std::size_t n = std::min(c.pageSize, c.samples.size() - at);
                    for (std::size_t i = at; i < at + n; ++i) {
                        slots[i][FlightField::AccelSpeed] = working.AccelSpeed;
                        slots[i][FlightField::AccelAltitude] = working.AccelAltitude;
                    }
                    byPage.IntegrateAccelerations(std::span(c.samples).subspan(at, n), std::span(slots).subspan(at, n), working);
                    for (std::size_t i = at; i < at + n; ++i) {
                        byRecord.IntegrateAcceleration(c.samples[i], expected);
                        ASSERT_EQ(slots[i][FlightField::AccelSpeed], expected.AccelSpeed) << c.what << ", record " << i;
                        ASSERT_EQ(slots[i][FlightField::AccelAltitude], expected.AccelAltitude) << c.what << ", record " << i;
                    }
                    ASSERT_EQ(working.AccelSpeed, expected.AccelSpeed) << c.what << ", after record " << at + n - 1;
                    ASSERT_EQ(working.AccelAltitude, expected.AccelAltitude) << c.what << ", after record " << at + n - 1;
                }
                EXPECT_EQ(std::bit_cast<std::uint64_t>(byPage.Speed()), std::bit_cast<std::uint64_t>(byRecord.Speed())) << c.what;
                EXPECT_EQ(std::bit_cast<std::uint64_t>(byPage.Altitude()), std::bit_cast<std::uint64_t>(byRecord.Altitude()))
                    << c.what;
                EXPECT_EQ(byPage.BurnedOut(), byRecord.BurnedOut()) << c.what;
            }
}

// Speed and altitude rounded two at a time give what each gives alone:
// ties to even either side of zero, signed zeros, the ends of the field's
// range and beyond, infinities, and values of every size between.
TEST(ThousandthsTest, TwoLanesGiveWhatEachGivesAlone) {
    std::vector<double> values{0.0, -0.0, 0.0005, -0.0005, 0.0015, -0.0025, 2147483.647, -2147483.647, 2147483.6475,
                               -2147483.6485, 2147483.648, -2147483.649, 1e300, -1e300, HUGE_VAL, -HUGE_VAL, 5e-324};
    // Multiples of 1/1024 are whole or exact halves in thousandths now and then.
    int ties = 0;
    for (int k = -20000; k <= 20000; ++k) {
        const double value = k / 1024.0;
        const double scaled = value * 1000;
        ties += scaled - std::floor(scaled) == 0.5;
        values.push_back(value);
    }
    ASSERT_GT(ties, 100);
    std::uint64_t bits = 0x2545F4914F6CDD1Dull;
    for (int i = 0; i < 100000; ++i) {
        bits = bits * 6364136223846793005ull + 1442695040888963407ull;
        values.push_back(static_cast<double>(static_cast<std::int32_t>(bits >> 32)) / 997.0);
        const double any = std::bit_cast<double>(bits);
        if (!std::isnan(any)) values.push_back(any);
    }
    // In every rounding mode, the program's own and the others.
    for (const int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
        const int before = std::fegetround();
        ASSERT_EQ(std::fesetround(mode), 0);
        ScopeExit restore([before] { std::fesetround(before); });
        // The mode is asked once, as the integration asks it once a page.
        const bool conversionRoundsHalvesToEven = ConversionRoundsHalvesToEven();
        for (std::size_t i = 0; i + 1 < values.size(); ++i) {
            const __m128d pair = _mm_set_pd(values[i + 1], values[i]);
            const __m128i thousandths =
                conversionRoundsHalvesToEven ? ThousandthsOfLanes<true>(pair) : ThousandthsOfLanes<false>(pair);
            const std::array<std::int32_t, 2> lanes = {
                _mm_cvtsi128_si32(thousandths), _mm_cvtsi128_si32(_mm_shuffle_epi32(thousandths, _MM_SHUFFLE(1, 1, 1, 1)))};
            ASSERT_EQ(lanes[0], Thousandths(values[i])) << values[i] << " beside " << values[i + 1] << ", mode " << mode;
            ASSERT_EQ(lanes[1], Thousandths(values[i + 1])) << values[i + 1] << " beside " << values[i] << ", mode " << mode;
        }
    }
}

TEST_F(LogAnalysisTest, TheIntegrationTakesTheChosenAccelerometerBeforeCompensation) {
    struct Case {
        AccelerometerRange range;
        bool compensate;
        std::uint16_t accelerationZ, acceleration100g;
        std::int32_t speed;  // mm/s after three records
        std::int32_t storedZ;
    };
    const Case cases[] = {
        {AccelerometerRange::Range16g, false, 2048 * 2, 8, 131, 2000},
        {AccelerometerRange::Range16g, true, 2048 * 2, 8, 131, 1000},
        {AccelerometerRange::Range100g, true, 0, 28, 139, -1000},
        {AccelerometerRange::Range16g, false, 0, 28, 0, 0},
    };
    for (const Case& c : cases) {
        SensorRecordRaw record;
        record.AccelerationZ = c.accelerationZ;
        record.Acceleration100g = c.acceleration100g;
        Decode(LogOfSensorPages(LogFileBuilder::kOneTickRate, {record, record, record}), Factors(1), {c.compensate, c.range});
        EXPECT_EQ(tables.FlightRecords[2][FlightField::AccelSpeed], c.speed);
        EXPECT_EQ(tables.FlightRecords[2][FlightField::AccelerationZ], c.storedZ);
    }
}

TEST(EventRowTimeTextTest, MinutesSecondsAndHundredths) {
    const struct {
        std::int32_t logTime;
        const char* text;
    } cases[] = {{0, "0 : 00,00"}, {12345, "2 : 03,45"}, {5999, "0 : 59,99"}, {6000, "1 : 00,00"}, {600000, "100 : 00,00"}};
    for (const auto& c : cases) EXPECT_EQ(EventRowTimeText(c.logTime), c.text) << c.logTime;
}

// Pages giving more rows than the load said it would: the block grows, by
// more than double when one page brings more rows than that, and every row
// stays, in order.
TEST_F(LogAnalysisTest, RowsPastTheRoomAskedForGrowTheBlockAndStayInOrder) {
    StartEventList(*grid);
    rows.ExpectTicks(3);
    std::vector<LogEventRow> given;
    int page = 0;
    for (const std::size_t pageRows : {1u, 2u, 3u, 4u, 20u}) {
        std::vector<LogEventRow> added;
        for (std::size_t k = 0; k < pageRows; ++k) added.push_back({page * 100 + static_cast<int>(k), 1 + page});
        rows.AddEventRows(added);
        given.insert(given.end(), added.begin(), added.end());
        ++page;
    }
    rows.WriteRows();
    ASSERT_EQ(grid->RowCount(), 2 + static_cast<int>(given.size()) + 1);
    for (std::size_t k = 0; k < given.size(); ++k) {
        const int row = 2 + static_cast<int>(k);
        EXPECT_EQ(grid->Cells(1, row), EventRowTimeText(given[k].LogTime)) << row;
        EXPECT_EQ(grid->Cells(2, row), "(" + std::to_string(given[k].Code) + ")" + EventNameText(given[k].Code)) << row;
    }
}

TEST_F(LogAnalysisTest, EventRowsCarryTheirTimesAndNamesAfterTheStartRow) {
    LogFileBuilder log;
    log.AddHeaderPage(1, {});
    log.AddSensorPage(LogFileBuilder::kOneTickRate,
                      std::vector<SensorRecordRaw>{SensorAt(0, 0, 1), SensorAt(0), SensorAt(0, 0, 45), SensorAt(0), SensorAt(0)});
    // 49 pages of quiet short records at 100 ms: log time 5 + 12250.
    const std::vector<ShortRecordRaw> quiet(25);
    for (int page = 0; page < 49; ++page) log.AddShortPage(LogFileBuilder::kTenTickRate, quiet);
    std::vector<ShortRecordRaw> withEvents(25);
    withEvents[9].Event = 21;   // the last name
    withEvents[10].Event = 31;  // no row for a short record's code above 30
    withEvents[11].Event = 30;  // beyond the names
    log.AddShortPage(LogFileBuilder::kTenTickRate, withEvents);
    // A second load starts the list afresh.
    Decode(log, Factors(1));
    Decode(log, Factors(1));

    const struct {
        int row;
        const char* number;
        const char* time;
        const char* text;
    } expected[] = {
        {1, "1", "0 : 00,00", " Начало записи лога"},
        // A sensor record's row carries the time after it...
        {2, "2", "0 : 00,01", "(1)  Cтарт по ускорению"},
        {3, "3", "0 : 00,03", "(45)  Неизвестное событие №45"},
        // ...a short record's the time before it.
        {4, "4", "2 : 03,45", "(21)  Зафиксирован внештатный старт"},
        {5, "5", "2 : 03,65", "(30)  Неизвестное событие №30"},
        {6, "", "", ""},
    };
    ASSERT_EQ(grid->RowCount(), 7);
    for (const auto& e : expected) {
        EXPECT_EQ(grid->Cells(0, e.row), e.number) << "row " << e.row;
        EXPECT_EQ(grid->Cells(1, e.row), e.time) << "row " << e.row;
        EXPECT_EQ(grid->Cells(2, e.row), e.text) << "row " << e.row;
    }
}

TEST_F(LogAnalysisTest, ExtentsSpanTheActiveSeriesFourTo24) {
    std::vector<SensorRecordRaw> records;
    for (std::uint16_t altitude : {100, 300, 200, 200, 200}) {
        SensorRecordRaw record = SensorAt(altitude, 2048 * 3);
        record.Roll = 9000;  // 90 degrees
        records.push_back(record);
    }
    Decode(LogOfSensorPages(LogFileBuilder::kOneTickRate, records), Factors(1));
    struct Case {
        const char* what;
        std::vector<int> active;
        DataExtents extents;
    };
    const Case cases[] = {
        {"nothing shown", {}, {0, 0, 0, 0}},
        {"barometric altitude", {kBaroAltitudeSeries}, {0, 10, 4, 20}},
        {"altitude and roll", {kBaroAltitudeSeries, kRollSeries}, {0, 10, 4, 90}},
        {"acceleration X", {kAccelerationXSeries}, {0, 3, 4, 3}},
        {"the 100 g series counts", {kAcceleration100gSeries, kAccelerationXSeries}, {0, 0, 4, 3}},
        {"accelerometer altitude and speed do not count", {kAccelAltitudeSeries, kAccelSpeedSeries}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series)
            table.Series(series).SetActive(std::find(c.active.begin(), c.active.end(), series) != c.active.end());
        EXPECT_EQ(ComputeDataExtents(*table.chart), c.extents) << c.what;
    }
}
