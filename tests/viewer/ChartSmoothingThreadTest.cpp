// The chart step smoothing on a thread beside the decoder: the same points,
// bit for bit, as on the decoder's thread, however the load ends, and no
// thread left behind by a load that never finished.

#include "platform/system/Cores.h"
#include "tests/viewer/SeriesTableChart.h"
#include "tools/loggen/LogFileBuilder.h"
#include "viewer/analysis/AccelerometerIntegration.h"
#include "viewer/analysis/ChartRecordSteps.h"
#include "viewer/log/PagedLogDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>


namespace {

bool TwoCoresHere() { return platform::CoresOfThisProcess() >= 2; }

std::size_t ThreadsOfThisProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// A page of records whose every field moves.
std::vector<SensorRecordRaw> MovingRecords(std::uint16_t& value) {
    std::vector<SensorRecordRaw> records(LogFileBuilder::kSensorRecordsPerPage);
    const auto next = [&value] { return value = static_cast<std::uint16_t>(value * 25173u + 13849u); };
    for (SensorRecordRaw& record : records) {
        record.Roll = next(), record.Pitch = next(), record.Course = next();
        record.AccelerationX = next(), record.AccelerationY = next(), record.AccelerationZ = next();
        record.AngularRateX = next(), record.AngularRateY = next(), record.AngularRateZ = next();
        record.Acceleration100g = next(), record.BaroAltitude = next(), record.PowerVoltage = next();
    }
    return records;
}

// Runs of one tick and of ten, and pages of short records, far more records
// than the thread is woken for.
LogFileBuilder LongMixedLog() {
    constexpr int kPages = 12000;
    LogFileBuilder log;
    log.AddHeaderPage(1, {});
    std::uint16_t value = 11;
    for (int page = 0; page < kPages; ++page) {
        if (page % 997 == 500) {
            std::vector<ShortRecordRaw> shorts(LogFileBuilder::kShortRecordsPerPage);
            for (ShortRecordRaw& record : shorts) record.BaroAltitude = record.PowerVoltage = value++;
            log.AddShortPage(LogFileBuilder::kOneTickRate, shorts);
            continue;
        }
        const bool long_ = page % 1500 >= 1400;
        log.AddSensorPage(long_ ? LogFileBuilder::kTenTickRate : LogFileBuilder::kOneTickRate, MovingRecords(value));
    }
    return log;
}

// Long records fill most of the tick table, short ones the rest, and the
// last page fits only in part: the load stops at the tables' end.
LogFileBuilder LogPastTheTables() {
    constexpr int kTenTickPages = 19999;  // leave 51 of the 1,000,001 ticks
    constexpr int kOneTickPages = 7;
    LogFileBuilder log;
    log.AddHeaderPage(1, {});
    std::uint16_t value = 5;
    for (int page = 0; page < kTenTickPages; ++page) log.AddSensorPage(LogFileBuilder::kTenTickRate, MovingRecords(value));
    for (int page = 0; page < kOneTickPages; ++page) log.AddSensorPage(LogFileBuilder::kOneTickRate, MovingRecords(value));
    log.AddSensorPage(LogFileBuilder::kTenTickRate, MovingRecords(value));
    log.AddSensorPage(LogFileBuilder::kTenTickRate, MovingRecords(value));
    return log;
}

// Attached after the chart step: sees where it smooths, and ends the load
// with an exception at the run it is told.
class LoadProbe : public LogRecordSteps {
public:
    LoadProbe(const ChartRecordSteps& chart, int throwAtRun) : chart_(chart), throwAtRun_(throwAtRun) {}
    unsigned TakenRecordCalls() const override { return kChartCalls; }
    void AppendRecordsToChart(std::span<const FlightRecord>, std::int32_t, RecordRate) override {
        if (!besideDecoder) besideDecoder = chart_.SmoothingBesideDecoder();
        if (*besideDecoder != chart_.SmoothingBesideDecoder()) changedMidLoad = true;
        if (++runs == throwAtRun_) throw std::runtime_error("a step failed");
    }

    std::optional<bool> besideDecoder;
    bool changedMidLoad = false;
    int runs = 0;

private:
    const ChartRecordSteps& chart_;
    int throwAtRun_;
};

constexpr int kNeverThrows = -1;

// Clears the series the load fills when its header is read.
class SeriesClearing : public LogRecordSteps {
public:
    explicit SeriesClearing(const SeriesTableChart& table) : table_(table) {}
    unsigned TakenRecordCalls() const override { return 0; }
    void ShowHeader(const LogHeaderPage&) override {
        for (int i = 0; i <= kLastClearedSeries; ++i) table_.Series(i).Clear();
    }

private:
    const SeriesTableChart& table_;
};

class ChartSmoothingThreadTest : public ::testing::Test {
protected:
    ChartSmoothingThreadTest() : chartSteps(*table.chart) {
        SmoothingFactors factors{};
        for (int series = 0; series < kSmoothingFactorCount; ++series) factors[series] = series % 5;
        chartSteps.SetFactors(factors);
    }

    // Loads `log` with the chart's series updating, as the window does; an
    // exception a step throws ends the load and is kept.
    LoadProbe Decode(const LogFileBuilder& log, int throwAtRun) {
        for (int i = kFirstChannelSeries; i <= kLastChannelSeries; ++i) table.Series(i).BeginUpdate();
        LoadProbe probe = DecodeUpdating(log, throwAtRun);
        for (int i = kFirstChannelSeries; i <= kLastChannelSeries; ++i) table.Series(i).EndUpdate();
        return probe;
    }
    // The same while the series are updating already. As in the window, the
    // series are cleared once the load has started.
    LoadProbe DecodeUpdating(const LogFileBuilder& log, int throwAtRun) {
        SeriesClearing clearing(table);
        LoadProbe probe(chartSteps, throwAtRun);
        PagedLogDecoder decoder(tables);
        decoder.Attach(clearing);
        decoder.Attach(integration);
        decoder.Attach(chartSteps);
        decoder.Attach(probe);
        try {
            const std::string& bytes = log.Bytes();
            result = decoder.DecodeLog(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            threw = false;
        } catch (const std::runtime_error&) {
            threw = true;
        }
        return probe;
    }

    // Every channel series' points and extremes, as bits.
    std::vector<std::vector<std::uint64_t>> ChannelBits() const {
        std::vector<std::vector<std::uint64_t>> bits;
        for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) {
            TChartSeries& s = table.Series(series);
            std::vector<std::uint64_t> values;
            for (int i = 0; i < s.Count(); ++i) values.push_back(std::bit_cast<std::uint64_t>(s.YValueAt(i)));
            if (s.Count() > 0) {
                values.push_back(std::bit_cast<std::uint64_t>(s.YValues().LowestValue()));
                values.push_back(std::bit_cast<std::uint64_t>(s.YValues().HighestValue()));
            }
            bits.push_back(std::move(values));
        }
        return bits;
    }

    void ShowOnly(const std::vector<int>& shown) {
        for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series)
            table.Series(series).SetActive(std::find(shown.begin(), shown.end(), series) != shown.end());
    }

    SeriesTableChart table;
    FlightTables tables;
    AccelerometerIntegration integration;
    ChartRecordSteps chartSteps;
    LogLoadResult result;
    bool threw = false;
};

TEST_F(ChartSmoothingThreadTest, EveryWayALoadEndsGivesThePointsOfSmoothingOnTheDecodersThread) {
    const LogFileBuilder mixed = LongMixedLog();
    const LogFileBuilder pastTheTables = LogPastTheTables();
    const std::vector<int> windowsChannels{kAccelerationXSeries, kAccelerationYSeries, kAccelerationZSeries,
                                           kBaroAltitudeSeries,  kAccelAltitudeSeries, kAccelSpeedSeries};
    std::vector<int> everyChannel;  // every one fed, none waiting
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) everyChannel.push_back(series);
    const std::vector<int>* const channelSets[] = {&windowsChannels, &everyChannel};
    struct Case {
        const char* what;
        const LogFileBuilder& log;
        int throwAtRun;
        bool stopsAtTableEnd;
        std::size_t leastPoints;
    };
    // The thread is woken for every 16384 records.
    const Case cases[] = {
        {"a log of runs of one tick, of ten and of short records", mixed, kNeverThrows, false, 50000},
        {"a step throwing mid-load", mixed, 120, false, 30000},
        {"a step throwing at the first run", mixed, 1, false, 300},
        {"a log past the tables' end", pastTheTables, kNeverThrows, true, 990000},
    };
    for (const Case& c : cases)
        for (const std::vector<int>* shown : channelSets) {
            SCOPED_TRACE(std::string(c.what) + (shown == &everyChannel ? ", every channel" : ", the window's six"));
            ShowOnly(*shown);
            chartSteps.SmoothBesideDecoder(false);
            const LoadProbe onDecoders = Decode(c.log, c.throwAtRun);
            EXPECT_EQ(threw, c.throwAtRun != kNeverThrows);
            if (threw) {
                EXPECT_EQ(onDecoders.runs, c.throwAtRun);
            }
            const auto expected = ChannelBits();
            chartSteps.SmoothBesideDecoder(true);
            const LoadProbe beside = Decode(c.log, c.throwAtRun);
            EXPECT_EQ(threw, c.throwAtRun != kNeverThrows);
            if (!threw) {
                EXPECT_EQ(result.StoppedAtTableEnd, c.stopsAtTableEnd);
            }
            EXPECT_EQ(onDecoders.besideDecoder, false);
            EXPECT_EQ(beside.besideDecoder, TwoCoresHere());
            EXPECT_FALSE(beside.changedMidLoad);
            EXPECT_EQ(beside.runs, onDecoders.runs);
            EXPECT_FALSE(chartSteps.SmoothingBesideDecoder());
            const auto got = ChannelBits();
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t channel = 0; channel < got.size(); ++channel) {
                ASSERT_EQ(got[channel].size(), expected[channel].size()) << "series " << channel + kFirstChannelSeries;
                ASSERT_TRUE(got[channel] == expected[channel]) << "series " << channel + kFirstChannelSeries;
            }
            EXPECT_GT(got[kBaroAltitudeSeries - kFirstChannelSeries].size(), c.leastPoints);
            // The load is over: finishing it again reads no record twice.
            chartSteps.FinishLoad();
            EXPECT_TRUE(ChannelBits() == got);
        }
    ShowOnly(everyChannel);
}

// A load that never finishes (another step's ExpectTicks threw, say) leaves
// its thread to the next load or to the step's end.
TEST_F(ChartSmoothingThreadTest, AnUnfinishedLoadsThreadEndsWithTheNextLoadOrTheStep) {
    if (!TwoCoresHere()) GTEST_SKIP() << "one core: the smoothing never leaves the decoder's thread";
    const LogFileBuilder log = LongMixedLog();
    chartSteps.SmoothBesideDecoder(false);
    Decode(log, kNeverThrows);
    const auto expected = ChannelBits();
    chartSteps.SmoothBesideDecoder(true);

    constexpr std::size_t kHanded = 50000;
    std::vector<FlightRecord> records(kHanded);
    for (std::size_t i = 0; i < kHanded; ++i) records[i][FlightField::BaroAltitude] = static_cast<std::int32_t>(i % 977);
    const std::size_t threadsBefore = ThreadsOfThisProcess();
    const auto startUnfinishedLoad = [&records](ChartRecordSteps& steps) {
        steps.ResetIntegration();
        steps.ExpectTicks(static_cast<std::int32_t>(records.size()));
        for (std::size_t at = 0; at < records.size(); at += 100)
            steps.AppendRecordsToChart(std::span(records).subspan(at, 100), static_cast<std::int32_t>(at + 1),
                                       RecordRate::OneTick);
        EXPECT_TRUE(steps.SmoothingBesideDecoder());
    };
    // The next load stops the thread before the series are cleared.
    for (int i = kFirstChannelSeries; i <= kLastChannelSeries; ++i) table.Series(i).BeginUpdate();
    startUnfinishedLoad(chartSteps);
    DecodeUpdating(log, kNeverThrows);
    for (int i = kFirstChannelSeries; i <= kLastChannelSeries; ++i) table.Series(i).EndUpdate();
    EXPECT_TRUE(ChannelBits() == expected);

    {
        SeriesTableChart otherTable;
        auto other = std::make_unique<ChartRecordSteps>(*otherTable.chart);
        for (int i = kFirstChannelSeries; i <= kLastChannelSeries; ++i) otherTable.Series(i).BeginUpdate();
        startUnfinishedLoad(*other);
        other.reset();
    }
    // A joined thread leaves the process's list of threads a moment later.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ThreadsOfThisProcess() != threadsBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
}

}  // namespace
