#include "viewer/analysis/ChartRecordSteps.h"

#include "chart/panel/CustomAxisPanel.h"
#include "chart/series/ChartSeries.h"
#include "ui/core/ScopeGuards.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <immintrin.h>

namespace {

struct ChannelFeed {
    int Series;
    FlightField Field;
    double StateDivisor;   // record field to the state unit
    double OutputDivisor;  // state to the point
};

// In the order the points are appended. GPS altitude and speed (13, 14)
// get no points from a paged log.
constexpr ChannelFeed kChannelFeeds[] = {
    {kAccelerationXSeries, FlightField::AccelerationX, 1, 1000},
    {kAccelerationYSeries, FlightField::AccelerationY, 1, 1000},
    {kAccelerationZSeries, FlightField::AccelerationZ, 1, 1000},
    {kAngularRateXSeries, FlightField::AngularRateX, 1, 1},
    {kAngularRateYSeries, FlightField::AngularRateY, 1, 1},
    {kAngularRateZSeries, FlightField::AngularRateZ, 1, 1},
    {kBaroAltitudeSeries, FlightField::BaroAltitude, 10, 1},
    {kBaroTemperatureSeries, FlightField::BaroTemperature, 10, 1},
    {kSensorTemperatureSeries, FlightField::GyroTemperature, 10, 1},
    {kRollSeries, FlightField::Roll, 100, 1},
    {kPitchSeries, FlightField::Pitch, 100, 1},
    {kCourseSeries, FlightField::Course, 100, 1},
    {kElectronicsVoltageSeries, FlightField::ElectronicsVoltage, 1000, 1},
    {kPowerVoltageSeries, FlightField::PowerVoltage, 1000, 1},
    {kServo1Series, FlightField::Servo1, 10, 1},
    {kServo1Series + 1, FlightField::Servo2, 10, 1},
    {kServo1Series + 2, FlightField::Servo3, 10, 1},
    {kServo4Series, FlightField::Servo4, 10, 1},
    {kAccelAltitudeSeries, FlightField::AccelAltitude, 1000, 1},
    {kAccelSpeedSeries, FlightField::AccelSpeed, 1000, 1},
    {kAcceleration100gSeries, FlightField::Acceleration100g, 1000, 1},
};

constexpr int kTicksOfLongRecord = TicksPerRecord(RecordRate::TenTicks);

// These two draw a long record as a straight line from the old state to the
// new one; the others step towards the value ten times.
bool IsInterpolated(int series) {
    return series == kAccelerationZSeries || series == kBaroAltitudeSeries;
}

bool IsReadWhenHidden(int series) {
    return std::find(kChannelsReadWhenHidden.begin(), kChannelsReadWhenHidden.end(), series) !=
           kChannelsReadWhenHidden.end();
}

// Room for `points` in whole growth steps of a value list: the last run of
// points then needs no larger block.
int WholeGrowthSteps(std::int32_t points) {
    return (std::max(points, 0) + ValueListGrowth - 1) / ValueListGrowth * ValueListGrowth;
}

// The record fields of both lanes, in the state unit.
__m128d StateValues(const FlightRecord& record, const std::array<std::size_t, 2>& fields,
                    const ExactQuotientLanes& toState) {
    const __m128i raw = _mm_unpacklo_epi32(_mm_cvtsi32_si128(record.Fields[fields[0]]),
                                           _mm_cvtsi32_si128(record.Fields[fields[1]]));
    return toState.Of(_mm_cvtepi32_pd(raw));
}

// Each lane rounded to a float, as the states are kept.
__m128d AsFloats(__m128d values) {
    return _mm_cvtps_pd(_mm_cvtpd_ps(values));
}

// S := (N x S + x) / (N + 1), a float.
__m128d Smoothed(__m128d factors, const ExactQuotientLanes& byFactorsPlusOne, __m128d states, __m128d x) {
    return AsFloats(byFactorsPlusOne.Of(_mm_add_pd(_mm_mul_pd(factors, states), x)));
}

// The factors a loop's chain multiplies the states by, or an x the chain
// adds, as the chain takes them. Where N + 1 is a power of two its
// reciprocal is taken into N and into each x ahead, and the division drops
// out of the chain from one state to the next: a power of two scales a
// product or sum by the very factor it scales its rounding, so
// (N x S + x) / (N + 1) and (N / (N + 1)) x S + x / (N + 1) are the same
// bits.
template <bool SmoothingDivides>
[[gnu::always_inline]] inline __m128d TakenIntoChain(__m128d lanes, __m128d smoothing) {
    return SmoothingDivides ? lanes : _mm_mul_pd(lanes, smoothing);
}

// The next states of a pair from its factors and an x taken into the chain
// (scaled by `smoothing` where that multiplies, as it is then). Two lanes
// to a register: a float's round trip is half as long as that of four.
template <bool SmoothingDivides>
[[gnu::always_inline]] inline __m128d NextStates(__m128d chainFactors, __m128d states, __m128d x,
                                                 __m128d smoothing) {
    const __m128d sum = _mm_add_pd(_mm_mul_pd(chainFactors, states), x);
    return AsFloats(SmoothingDivides ? _mm_div_pd(sum, smoothing) : sum);
}

// The lanes of `mask` from `ones`, the others from `zeros`.
__m128d Select(__m128d mask, __m128d ones, __m128d zeros) {
    return _mm_or_pd(_mm_and_pd(mask, ones), _mm_andnot_pd(mask, zeros));
}

// Whether each of the channel's three quotients divides, as a number that
// puts channels alike next to each other.
int DivisionsOf(double stateDivisor, double factor, double pointDivisor) {
    return (ExactQuotientLanes(stateDivisor, stateDivisor).Divides() ? 4 : 0) +
           (ExactQuotientLanes(factor + 1, factor + 1).Divides() ? 2 : 0) +
           (ExactQuotientLanes(pointDivisor, pointDivisor).Divides() ? 1 : 0);
}

}  // namespace

ChartRecordSteps::FedChannel ChartRecordSteps::FeedOf(std::size_t feedIndex) const {
    const ChannelFeed& feed = kChannelFeeds[feedIndex];
    return {feed.Series,
            static_cast<std::size_t>(feed.Field),
            feed.StateDivisor,
            static_cast<double>(loadFactors_[feed.Series]),
            feed.OutputDivisor,
            IsInterpolated(feed.Series)};
}

void ChartRecordSteps::SmoothWith(RecordLaneSet lanes) {
    lanes_ = std::min(std::max(lanes, RecordLaneSet::Sse2), WidestRecordLaneSet());
}

std::vector<ChartRecordSteps::ChannelPair> ChartRecordSteps::PairsOf(std::vector<FedChannel>& channels,
                                                                     RecordLaneSet lanes) {
    std::stable_sort(channels.begin(), channels.end(), [](const FedChannel& a, const FedChannel& b) {
        return DivisionsOf(a.StateDivisor, a.Factor, a.PointDivisor) <
               DivisionsOf(b.StateDivisor, b.Factor, b.PointDivisor);
    });
    std::vector<ChannelPair> pairs;
    for (std::size_t low = 0; low < channels.size(); low += 2) {
        const std::size_t high = std::min(low + 1, channels.size() - 1);
        const FedChannel& a = channels[low];
        const FedChannel& b = channels[high];
        const auto allOnesIf = [](bool on) { return _mm_castsi128_pd(_mm_set1_epi32(on ? -1 : 0)); };
        ChannelPair pair{};
        pair.Fields = {a.Field, b.Field};
        pair.Runs = {low, high};
        pair.ToState = ExactQuotientLanes(a.StateDivisor, b.StateDivisor);
        pair.Factors = _mm_set_pd(b.Factor, a.Factor);
        pair.Smoothing = ExactQuotientLanes(a.Factor + 1, b.Factor + 1);
        pair.ToPoint = ExactQuotientLanes(a.PointDivisor, b.PointDivisor);
        pair.Interpolated = _mm_unpacklo_pd(allOnesIf(a.Interpolated), allOnesIf(b.Interpolated));
        pair.AppendOneTick = OneTickLoopOf(pair, lanes);
        pairs.push_back(pair);
    }
    // With AVX2, pairs go two to a loop, and three where one is left over.
    if (lanes == RecordLaneSet::Avx2)
        for (std::size_t first = 0; first + 1 < pairs.size(); first += pairs[first].GroupSize) {
            ChannelPair& pair = pairs[first];
            pair.GroupSize = pairs.size() - first == 3 ? 3 : 2;
            pair.AppendOneTickGroup = pair.GroupSize == 3
                                          ? PairGroupLoopOf(std::span<const ChannelPair, 3>(&pair, 3))
                                          : PairGroupLoopOf(std::span<const ChannelPair, 2>(&pair, 2));
        }
    return pairs;
}

// The first record of a load is the states' start.
void ChartRecordSteps::Seed(std::span<ChannelPair> pairs, const FlightRecord& record) {
    for (ChannelPair& pair : pairs) pair.States = AsFloats(StateValues(record, pair.Fields, pair.ToState));
}

// A record of one tick gives each channel one point.
void ChartRecordSteps::AppendOneTickRecords(std::span<ChannelPair> pairs, PointRuns& points, Records records) {
    points.Ready();
    for (std::size_t at = 0; at < pairs.size();) {
        ChannelPair& pair = pairs[at];
        if (pair.AppendOneTickGroup) {
            pair.AppendOneTickGroup(&pair, points, records);
            at += pair.GroupSize;
        } else {
            pair.AppendOneTick(pair, points, records);
            ++at;
        }
    }
    points.Advance(records.size());
}

void ChartRecordSteps::AppendRecords(std::span<ChannelPair> pairs, PointRuns& points, Records records,
                                     RecordRate rate) {
    if (rate == RecordRate::OneTick)
        AppendRecordsOfOneTick(pairs, points, records);
    else
        for (const FlightRecord& record : records) AppendLongRecord(pairs, points, record);
}

void ChartRecordSteps::AppendRecordsOfOneTick(std::span<ChannelPair> pairs, PointRuns& points, Records records) {
    for (std::size_t at = 0; at < records.size();) {
        const std::size_t n = std::min(records.size() - at, points.Room());
        AppendOneTickRecords(pairs, points, records.subspan(at, n));
        at += n;
    }
}

[[gnu::always_inline]] inline ChartRecordSteps::PairExtremes ChartRecordSteps::ExtremesOf(PointRuns& points,
                                                                                         const ChannelPair& pair) {
    const ValueExtremes& low = points.Extremes(pair.Runs[0]);
    const ValueExtremes& high = points.Extremes(pair.Runs[1]);
    return {_mm_set_pd(high.Lowest, low.Lowest), _mm_set_pd(high.Highest, low.Highest)};
}

// The pair's numbers are copied out of it first: the points' stores could
// be taken to overwrite them, and would have them read again every record.
template <bool StateDivides, bool SmoothingDivides, bool PointDivides>
struct ChartRecordSteps::PairInRegisters {
    [[gnu::always_inline]] PairInRegisters(const ChannelPair& pair, PointRuns& points)
        : fields(pair.Fields),
          toState(pair.ToState),
          smoothing(pair.Smoothing.Operands<SmoothingDivides>()),
          toPoint(pair.ToPoint),
          factors(TakenIntoChain<SmoothingDivides>(pair.Factors, smoothing)),
          states(pair.States),
          lowest(ExtremesOf(points, pair).Lowest),
          highest(ExtremesOf(points, pair).Highest),
          low(points.Next(pair.Runs[0])),
          high(points.Next(pair.Runs[1])) {}

    // The point of the record `at` records into the run.
    [[gnu::always_inline]] void Step(const FlightRecord& record, std::size_t at) {
        const __m128i raw = _mm_unpacklo_epi32(_mm_cvtsi32_si128(record.Fields[fields[0]]),
                                               _mm_cvtsi32_si128(record.Fields[fields[1]]));
        const __m128d x = toState.OfChosen<StateDivides>(_mm_cvtepi32_pd(raw));
        states = NextStates<SmoothingDivides>(factors, states, TakenIntoChain<SmoothingDivides>(x, smoothing), smoothing);
        const __m128d point = toPoint.OfChosen<PointDivides>(states);
        _mm_storel_pd(low + at, point);
        _mm_storeh_pd(high + at, point);
        // min_pd(x, low) is x < low ? x : low, max_pd alike: a pass's steps.
        lowest = _mm_min_pd(point, lowest);
        highest = _mm_max_pd(point, highest);
    }

    // The state and extremes back where the next run takes them from.
    [[gnu::always_inline]] void Keep(ChannelPair& pair, PointRuns& points) const {
        pair.States = states;
        KeepExtremes(points, pair, lowest, highest);
    }

    const std::array<std::size_t, 2> fields;
    const ExactQuotientLanes toState;
    const __m128d smoothing;
    const ExactQuotientLanes toPoint;
    const __m128d factors;  // taken into the chain
    __m128d states;
    __m128d lowest, highest;
    double* const low;
    double* const high;
};

template <bool StateDivides, bool SmoothingDivides, bool PointDivides>
[[gnu::always_inline]] inline void ChartRecordSteps::OneTickRun(ChannelPair& pair, PointRuns& points, Records records) {
    PairInRegisters<StateDivides, SmoothingDivides, PointDivides> lanes(pair, points);
    for (std::size_t at = 0; at < records.size(); ++at) lanes.Step(records[at], at);
    lanes.Keep(pair, points);
}

template <bool StateDivides, bool SmoothingDivides, bool PointDivides>
void ChartRecordSteps::AppendOneTickRun(ChannelPair& pair, PointRuns& points, Records records) {
    OneTickRun<StateDivides, SmoothingDivides, PointDivides>(pair, points, records);
}

template <bool StateDivides, bool SmoothingDivides, bool PointDivides>
[[gnu::target("avx2")]] void ChartRecordSteps::AppendOneTickRunInVex(ChannelPair& pair, PointRuns& points,
                                                                     Records records) {
    OneTickRun<StateDivides, SmoothingDivides, PointDivides>(pair, points, records);
}

void ChartRecordSteps::KeepExtremes(PointRuns& points, const ChannelPair& pair, __m128d lowest, __m128d highest) {
    ValueExtremes& lowExtremes = points.Extremes(pair.Runs[0]);
    ValueExtremes& highExtremes = points.Extremes(pair.Runs[1]);
    // A lone channel's lanes are alike: the high lane's store is the same.
    _mm_storel_pd(&lowExtremes.Lowest, lowest);
    _mm_storel_pd(&lowExtremes.Highest, highest);
    _mm_storeh_pd(&highExtremes.Lowest, lowest);
    _mm_storeh_pd(&highExtremes.Highest, highest);
}

namespace {

// The two pairs' operands side by side, the low pair's in the low half.
[[gnu::target("avx2")]] __m256d BothPairs(__m128d low, __m128d high) {
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(low), high, 1);
}

// Two pairs' lanes taken into their chains, as TakenIntoChain does one's.
template <bool SmoothingDivides>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d TakenIntoChain(__m256d lanes, __m256d smoothing) {
    return SmoothingDivides ? lanes : _mm256_mul_pd(lanes, smoothing);
}

template <bool Divides>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256d QuotientOf(__m256d x, __m256d operands) {
    if constexpr (Divides)
        return _mm256_div_pd(x, operands);
    else
        return _mm256_mul_pd(x, operands);
}

template <bool Divides>
[[gnu::target("avx2")]] __m256d OperandsOfBoth(const ExactQuotientLanes& low, const ExactQuotientLanes& high) {
    return BothPairs(low.Operands<Divides>(), high.Operands<Divides>());
}

// Two pairs' points, the low pair's in the low half, each lane into its run.
[[gnu::target("avx2"), gnu::always_inline]] inline void StoreBothPairs(__m256d point, const std::array<double*, 4>& runs,
                                                                     std::size_t at) {
    const __m128d low = _mm256_castpd256_pd128(point);
    const __m128d high = _mm256_extractf128_pd(point, 1);
    _mm_storel_pd(runs[0] + at, low);
    _mm_storeh_pd(runs[1] + at, low);
    _mm_storel_pd(runs[2] + at, high);
    _mm_storeh_pd(runs[3] + at, high);
}

}  // namespace

// As AppendOneTickRun, the low pair in the low half of each register; a
// third pair in its own register goes through the same loop, so that its
// chain runs beside the others'. The third pair's quotients go their own
// way: the loop waits on the divider, and a division it need not make is
// time saved for every record.
template <bool StateDivides, bool SmoothingDivides, bool PointDivides, int kThirdWay>
[[gnu::target("avx2")]] void ChartRecordSteps::AppendOneTickRunOfPairs(ChannelPair* pairs, PointRuns& points,
                                                                       Records records) {
    constexpr bool kThird = kThirdWay != kNoThirdPair;
    ChannelPair& low = pairs[0];
    ChannelPair& high = pairs[1];
    // Unused but for a third pair.
    [[maybe_unused]] PairInRegisters<(kThirdWay & kStateDivides) != 0, (kThirdWay & kSmoothingDivides) != 0,
                                     (kThirdWay & kPointDivides) != 0>
        third(pairs[kThird ? 2 : 1], points);
    const std::array<std::size_t, 4> fields = {low.Fields[0], low.Fields[1], high.Fields[0], high.Fields[1]};
    const __m256d toState = OperandsOfBoth<StateDivides>(low.ToState, high.ToState);
    const __m256d smoothing = OperandsOfBoth<SmoothingDivides>(low.Smoothing, high.Smoothing);
    const __m256d toPoint = OperandsOfBoth<PointDivides>(low.ToPoint, high.ToPoint);
    const __m128d lowSmoothing = low.Smoothing.Operands<SmoothingDivides>();
    const __m128d highSmoothing = high.Smoothing.Operands<SmoothingDivides>();
    const __m128d lowFactors = TakenIntoChain<SmoothingDivides>(low.Factors, lowSmoothing);
    const __m128d highFactors = TakenIntoChain<SmoothingDivides>(high.Factors, highSmoothing);
    // The states' chains run in a register for each pair: they are the
    // loop's longest path, and a float's round trip is half as long in half
    // the lanes.
    __m128d lowStates = low.States;
    __m128d highStates = high.States;
    const PairExtremes lowPair = ExtremesOf(points, low), highPair = ExtremesOf(points, high);
    __m256d lowest = BothPairs(lowPair.Lowest, highPair.Lowest);
    __m256d highest = BothPairs(lowPair.Highest, highPair.Highest);
    const std::array<double*, 4> runs = {points.Next(low.Runs[0]), points.Next(low.Runs[1]),
                                         points.Next(high.Runs[0]), points.Next(high.Runs[1])};
    for (std::size_t at = 0; at < records.size(); ++at) {
        const FlightRecord& record = records[at];
        __m128i raw = _mm_cvtsi32_si128(record.Fields[fields[0]]);
        raw = _mm_insert_epi32(raw, record.Fields[fields[1]], 1);
        raw = _mm_insert_epi32(raw, record.Fields[fields[2]], 2);
        raw = _mm_insert_epi32(raw, record.Fields[fields[3]], 3);
        const __m256d values = QuotientOf<StateDivides>(_mm256_cvtepi32_pd(raw), toState);
        const __m256d x = TakenIntoChain<SmoothingDivides>(values, smoothing);
        lowStates = NextStates<SmoothingDivides>(lowFactors, lowStates, _mm256_castpd256_pd128(x), lowSmoothing);
        highStates = NextStates<SmoothingDivides>(highFactors, highStates, _mm256_extractf128_pd(x, 1), highSmoothing);
        const __m256d point = QuotientOf<PointDivides>(BothPairs(lowStates, highStates), toPoint);
        StoreBothPairs(point, runs, at);
        lowest = _mm256_min_pd(point, lowest);
        highest = _mm256_max_pd(point, highest);
        if constexpr (kThird) third.Step(record, at);
    }
    if constexpr (kThird) third.Keep(pairs[2], points);
    low.States = lowStates;
    high.States = highStates;
    KeepExtremes(points, low, _mm256_castpd256_pd128(lowest), _mm256_castpd256_pd128(highest));
    KeepExtremes(points, high, _mm256_extractf128_pd(lowest, 1), _mm256_extractf128_pd(highest, 1));
}

// Three pairs, the first of which divides no states and the third no
// points, as channels sorted by their divisions come: the states of the last
// two pairs are divided in one register and the points of the first two in
// another, two divisions a record where the loop above makes three.
template <bool StateDivides, bool SmoothingDivides, bool PointDivides>
[[gnu::target("avx2")]] void ChartRecordSteps::AppendOneTickRunOfCrossedPairs(ChannelPair* pairs, PointRuns& points,
                                                                              Records records) {
    if (records.empty()) return;
    ChannelPair& low = pairs[0];
    ChannelPair& high = pairs[1];
    ChannelPair& third = pairs[2];
    const std::array<std::size_t, 6> fields = {low.Fields[0],  low.Fields[1],   high.Fields[0],
                                               high.Fields[1], third.Fields[0], third.Fields[1]};
    // The first pair's states and the third's points multiply, by a power of two.
    const __m128d lowToState = low.ToState.Operands<false>();
    const __m256d toState = OperandsOfBoth<StateDivides>(high.ToState, third.ToState);
    const __m256d toPoint = OperandsOfBoth<PointDivides>(low.ToPoint, high.ToPoint);
    const __m128d thirdToPoint = third.ToPoint.Operands<false>();
    const __m128d lowSmoothing = low.Smoothing.Operands<SmoothingDivides>();
    const __m128d highSmoothing = high.Smoothing.Operands<SmoothingDivides>();
    const __m128d thirdSmoothing = third.Smoothing.Operands<SmoothingDivides>();
    const __m256d lastSmoothing = BothPairs(highSmoothing, thirdSmoothing);
    const __m128d lowFactors = TakenIntoChain<SmoothingDivides>(low.Factors, lowSmoothing);
    const __m128d highFactors = TakenIntoChain<SmoothingDivides>(high.Factors, highSmoothing);
    const __m128d thirdFactors = TakenIntoChain<SmoothingDivides>(third.Factors, thirdSmoothing);
    __m128d lowStates = low.States;
    __m128d highStates = high.States;
    __m128d thirdStates = third.States;
    const PairExtremes lowPair = ExtremesOf(points, low), highPair = ExtremesOf(points, high);
    const PairExtremes thirdPair = ExtremesOf(points, third);
    __m256d lowest = BothPairs(lowPair.Lowest, highPair.Lowest);
    __m256d highest = BothPairs(lowPair.Highest, highPair.Highest);
    __m128d thirdLowest = thirdPair.Lowest;
    __m128d thirdHighest = thirdPair.Highest;
    const std::array<double*, 4> runs = {points.Next(low.Runs[0]), points.Next(low.Runs[1]),
                                         points.Next(high.Runs[0]), points.Next(high.Runs[1])};
    double* const lowOfThird = points.Next(third.Runs[0]);
    double* const highOfThird = points.Next(third.Runs[1]);
    // A record's x, each pair's share of it, as the chains take it.
    const auto xOf = [&](const FlightRecord& record) __attribute__((target("avx2"), always_inline)) {
        const __m128i firstRaw = _mm_unpacklo_epi32(_mm_cvtsi32_si128(record.Fields[fields[0]]),
                                                    _mm_cvtsi32_si128(record.Fields[fields[1]]));
        __m128i lastRaw = _mm_cvtsi32_si128(record.Fields[fields[2]]);
        lastRaw = _mm_insert_epi32(lastRaw, record.Fields[fields[3]], 1);
        lastRaw = _mm_insert_epi32(lastRaw, record.Fields[fields[4]], 2);
        lastRaw = _mm_insert_epi32(lastRaw, record.Fields[fields[5]], 3);
        const __m128d lowValues = _mm_mul_pd(_mm_cvtepi32_pd(firstRaw), lowToState);
        const __m256d lastValues = QuotientOf<StateDivides>(_mm256_cvtepi32_pd(lastRaw), toState);
        return std::pair(TakenIntoChain<SmoothingDivides>(lowValues, lowSmoothing),
                         TakenIntoChain<SmoothingDivides>(lastValues, lastSmoothing));
    };
    // The next record's x is worked out while the chains take this one's:
    // its division is long, and the chains would wait for it.
    auto [nextLowX, nextLastX] = xOf(records.front());
    for (std::size_t at = 0; at < records.size(); ++at) {
        const __m128d lowX = nextLowX;
        const __m256d lastX = nextLastX;
        std::tie(nextLowX, nextLastX) = xOf(records[std::min(at + 1, records.size() - 1)]);
        lowStates = NextStates<SmoothingDivides>(lowFactors, lowStates, lowX, lowSmoothing);
        highStates = NextStates<SmoothingDivides>(highFactors, highStates, _mm256_castpd256_pd128(lastX), highSmoothing);
        thirdStates =
            NextStates<SmoothingDivides>(thirdFactors, thirdStates, _mm256_extractf128_pd(lastX, 1), thirdSmoothing);
        const __m256d point = QuotientOf<PointDivides>(BothPairs(lowStates, highStates), toPoint);
        const __m128d thirdPoint = _mm_mul_pd(thirdStates, thirdToPoint);
        StoreBothPairs(point, runs, at);
        _mm_storel_pd(lowOfThird + at, thirdPoint);
        _mm_storeh_pd(highOfThird + at, thirdPoint);
        lowest = _mm256_min_pd(point, lowest);
        highest = _mm256_max_pd(point, highest);
        thirdLowest = _mm_min_pd(thirdPoint, thirdLowest);
        thirdHighest = _mm_max_pd(thirdPoint, thirdHighest);
    }
    low.States = lowStates;
    high.States = highStates;
    third.States = thirdStates;
    KeepExtremes(points, low, _mm256_castpd256_pd128(lowest), _mm256_castpd256_pd128(highest));
    KeepExtremes(points, high, _mm256_extractf128_pd(lowest, 1), _mm256_extractf128_pd(highest, 1));
    KeepExtremes(points, third, thirdLowest, thirdHighest);
}

int ChartRecordSteps::WayOf(const ChannelPair& pair) {
    return (pair.ToState.Divides() ? kStateDivides : 0) + (pair.Smoothing.Divides() ? kSmoothingDivides : 0) +
           (pair.ToPoint.Divides() ? kPointDivides : 0);
}

template <std::size_t kPairs>
ChartRecordSteps::PairGroupLoop ChartRecordSteps::PairGroupLoopOf(std::span<const ChannelPair, kPairs> group) {
    static_assert(kPairs == 2 || kPairs == 3);
    // Loop n takes the first two pairs' way n / 8 and the third's n % 8;
    // without a third pair, there are eight.
    static constexpr auto kLoops = []<std::size_t... kLoop>(std::index_sequence<kLoop...>) {
        constexpr auto third = [](std::size_t loop) { return kPairs == 3 ? int(loop % kWays) : kNoThirdPair; };
        constexpr auto way = [](std::size_t loop) { return kPairs == 3 ? int(loop / kWays) : int(loop); };
        return std::array<PairGroupLoop, sizeof...(kLoop)>{
            AppendOneTickRunOfPairs<(way(kLoop) & kStateDivides) != 0, (way(kLoop) & kSmoothingDivides) != 0,
                                    (way(kLoop) & kPointDivides) != 0, third(kLoop)>...};
    }(std::make_index_sequence<kPairs == 3 ? kWays * kWays : kWays>{});
    // Any of the two pairs' quotient that divides makes both divide.
    const int way = WayOf(group[0]) | WayOf(group[1]);
    if constexpr (kPairs == 3) {
        static constexpr PairGroupLoop kCrossedLoops[] = {
            AppendOneTickRunOfCrossedPairs<false, false, false>, AppendOneTickRunOfCrossedPairs<false, false, true>,
            AppendOneTickRunOfCrossedPairs<false, true, false>,  AppendOneTickRunOfCrossedPairs<false, true, true>,
            AppendOneTickRunOfCrossedPairs<true, false, false>,  AppendOneTickRunOfCrossedPairs<true, false, true>,
            AppendOneTickRunOfCrossedPairs<true, true, false>,   AppendOneTickRunOfCrossedPairs<true, true, true>,
        };
        // A crossed loop divides the last two pairs' states, the smoothing and
        // the first two pairs' points where any of those pairs divides them.
        const int first = WayOf(group[0]), second = WayOf(group[1]), third = WayOf(group[2]);
        if ((first & kStateDivides) == 0 && (third & kPointDivides) == 0)
            return kCrossedLoops[((second | third) & kStateDivides) | ((first | second | third) & kSmoothingDivides) |
                                 ((first | second) & kPointDivides)];
    }
    return kLoops[kPairs == 3 ? way * kWays + WayOf(group[2]) : way];
}

ChartRecordSteps::OneTickLoop ChartRecordSteps::OneTickLoopOf(const ChannelPair& pair, RecordLaneSet lanes) {
    static constexpr OneTickLoop kLoops[] = {
        AppendOneTickRun<false, false, false>, AppendOneTickRun<false, false, true>,
        AppendOneTickRun<false, true, false>,  AppendOneTickRun<false, true, true>,
        AppendOneTickRun<true, false, false>,  AppendOneTickRun<true, false, true>,
        AppendOneTickRun<true, true, false>,   AppendOneTickRun<true, true, true>,
    };
    static constexpr OneTickLoop kVexLoops[] = {
        AppendOneTickRunInVex<false, false, false>, AppendOneTickRunInVex<false, false, true>,
        AppendOneTickRunInVex<false, true, false>,  AppendOneTickRunInVex<false, true, true>,
        AppendOneTickRunInVex<true, false, false>,  AppendOneTickRunInVex<true, false, true>,
        AppendOneTickRunInVex<true, true, false>,   AppendOneTickRunInVex<true, true, true>,
    };
    return (lanes == RecordLaneSet::Avx2 ? kVexLoops : kLoops)[WayOf(pair)];
}

// Of a long record, the channels are taken round by round: each channel's
// points and states come in the same order as channel by channel, and each
// round is one point of every run. A lane's unused results are worked out
// and dropped.
void ChartRecordSteps::AppendLongRecord(std::span<ChannelPair> pairs, PointRuns& points, const FlightRecord& record) {
    for (ChannelPair& pair : pairs) {
        pair.Values = StateValues(record, pair.Fields, pair.ToState);
        pair.LineStarts = pair.States;
        pair.LineEnds = Smoothed(pair.Factors, pair.Smoothing, pair.States, pair.Values);
        pair.States = Select(pair.Interpolated, pair.LineEnds, pair.States);
    }
    const __m128d ticks = _mm_set1_pd(kTicksOfLongRecord);
    for (int round = 0; round < kTicksOfLongRecord; ++round) {
        points.Ready();
        const __m128d rounds = _mm_set1_pd(round);
        for (ChannelPair& pair : pairs) {
            const __m128d stepped = Smoothed(pair.Factors, pair.Smoothing, pair.States, pair.Values);
            pair.States = Select(pair.Interpolated, pair.States, stepped);
            const __m128d rise = _mm_mul_pd(_mm_sub_pd(pair.LineEnds, pair.LineStarts), rounds);
            const __m128d line = _mm_add_pd(pair.LineStarts, _mm_div_pd(rise, ticks));
            const __m128d point = pair.ToPoint.Of(Select(pair.Interpolated, line, pair.States));
            _mm_storel_pd(points.Next(pair.Runs[0]), point);
            _mm_storeh_pd(points.Next(pair.Runs[1]), point);
            for (std::size_t lane = 0; lane < 2; ++lane) {
                ValueExtremes& extremes = points.Extremes(pair.Runs[lane]);
                const double value = lane == 0 ? _mm_cvtsd_f64(point) : _mm_cvtsd_f64(_mm_unpackhi_pd(point, point));
                if (value < extremes.Lowest) extremes.Lowest = value;
                if (value > extremes.Highest) extremes.Highest = value;
            }
        }
        points.Advance();
    }
}

ChartRecordSteps::ChartRecordSteps(TCustomAxisPanel& chart) : chart_(chart) {}

ChartRecordSteps::~ChartRecordSteps() = default;

void ChartRecordSteps::ResetIntegration() {
    thread_.reset();
    seedNext_ = true;
    stored_ = read_ = 0;
    readRun_ = 0;
    readInRun_ = 0;
    loadFactors_ = factors_;
    runs_.clear();
    runEnd_ = nullptr;
    fed_.clear();
    waiting_.reset();
    for (std::size_t index = 0; index < std::size(kChannelFeeds); ++index) {
        const int series = kChannelFeeds[index].Series;
        if (chart_.SeriesAt(series)->Active() || IsReadWhenHidden(series))
            fed_.push_back(FeedOf(index));
        else
            waiting_.set(static_cast<std::size_t>(series));
    }
    pairs_ = PairsOf(fed_, lanes_);
    std::vector<TChartSeries*> fedSeries;
    for (const FedChannel& channel : fed_) fedSeries.push_back(chart_.SeriesAt(channel.Series));
    pending_.emplace(std::move(fedSeries));
}

void ChartRecordSteps::ExpectTicks(std::int32_t ticks) {
    for (const FedChannel& channel : fed_) chart_.SeriesAt(channel.Series)->ReservePoints(WholeGrowthSteps(ticks));
}

void ChartRecordSteps::AppendRecordsToChart(std::span<const FlightRecord> stored, std::int32_t firstSlot,
                                            RecordRate rate) {
    // A page's records are of one rate, one after another: only its first
    // can start a run.
    if (stored.data() != runEnd_ || rate != runRate_) [[unlikely]]
        StartRecordRun(stored.data(), firstSlot, rate);
    const auto count = static_cast<std::int32_t>(stored.size());
    if (stored_ == 0 && !thread_ && SmoothsOnThread()) thread_ = std::make_unique<SmoothingThread>(*this);
    runEnd_ += count;
    stored_ += count;
    if (thread_)
        thread_->Hand(stored, rate);
    else if (stored_ - read_ >= kRecordsLate + kRecordsTaken)
        TakeLateRecords(stored_ - read_ - kRecordsLate);
}

void ChartRecordSteps::StartRecordRun(const FlightRecord* first, std::int32_t slot, RecordRate rate) {
    CloseRecordRun();
    runs_.push_back({slot, 0, rate, first});
    runEnd_ = first;
    runRate_ = rate;
}

void ChartRecordSteps::CloseRecordRun() {
    if (!runs_.empty()) runs_.back().Count = static_cast<std::int32_t>(runEnd_ - runs_.back().First);
}

std::int32_t ChartRecordSteps::CountOfRun(std::size_t run) const {
    return run + 1 == runs_.size() ? static_cast<std::int32_t>(runEnd_ - runs_[run].First) : runs_[run].Count;
}

void ChartRecordSteps::TakeLateRecords(std::int32_t count) {
    while (count > 0) {
        const std::int32_t left = CountOfRun(readRun_) - readInRun_;
        if (left == 0) {
            ++readRun_;
            readInRun_ = 0;
            continue;
        }
        const RecordRun& run = runs_[readRun_];
        const std::int32_t taken = std::min(count, left);
        SmoothRecords(Records(run.First + readInRun_, static_cast<std::size_t>(taken)), run.Rate);
        readInRun_ += taken;
        read_ += taken;
        count -= taken;
    }
}

void ChartRecordSteps::SmoothRecords(Records records, RecordRate rate) {
    if (seedNext_) {
        Seed(pairs_, records.front());
        seedNext_ = false;
    }
    AppendRecords(pairs_, *pending_, records, rate);
}

void ChartRecordSteps::FinishLoad() {
    if (thread_) {
        // Gone however Finish returns.
        const std::unique_ptr<SmoothingThread> thread = std::move(thread_);
        thread->Finish();
        read_ = stored_;
    } else {
        TakeLateRecords(stored_ - read_);
    }
    CloseRecordRun();
    if (pending_) pending_->HandOver();
}

void ChartRecordSteps::FillWaitingChannel(int series, const FlightTables& tables) {
    if (!Waiting(series)) return;
    waiting_.reset(static_cast<std::size_t>(series));
    const auto feed = std::find_if(std::begin(kChannelFeeds), std::end(kChannelFeeds),
                                   [series](const ChannelFeed& f) { return f.Series == series; });
    if (runs_.empty()) return;
    TChartSeries& target = *chart_.SeriesAt(series);
    std::int32_t ticks = 0;
    for (const RecordRun& run : runs_) ticks += run.Count * TicksPerRecord(run.Rate);
    target.ReservePoints(WholeGrowthSteps(ticks));
    target.BeginUpdate();
    ScopeExit endUpdate([&target] { target.EndUpdate(); });
    std::vector<FedChannel> channel{FeedOf(static_cast<std::size_t>(feed - std::begin(kChannelFeeds)))};
    std::vector<ChannelPair> pair = PairsOf(channel, lanes_);
    // The first record seeds the state, as it did while loading.
    Seed(pair, tables.FlightRecords[runs_.front().FirstSlot]);
    PointRuns points({&target});
    for (const RecordRun& run : runs_)
        AppendRecords(pair, points,
                      Records(tables.FlightRecords.get() + run.FirstSlot, static_cast<std::size_t>(run.Count)),
                      run.Rate);
    points.HandOver();
}
