#include "viewer/log/PagedLogDecoder.h"

#include "common/FileHelpers.h"
#include "platform/system/ReadPages.h"
#include "ui/core/ScopeGuards.h"
#include "viewer/log/LogFileRefusal.h"
#include "viewer/log/MappedLogFile.h"
#include "viewer/log/RecordLanes.h"
#include "viewer/streamlog/StreamFraming.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>

namespace {

// 2 MiB of a file's pages, once read, are let go of at once: few calls,
// and little of the file resident beside the tables. The first stretch is
// the one looked at before decoding: reading a page past it then would have
// the system map another stretch in before the first is let go of.
constexpr std::size_t kPagesToLetGo = kLogPagesLookedAtFirst + 1;

constexpr EventCode kLastTypeSensorEventRow = 50;
constexpr EventCode kLastTypeShortEventRow = 30;

RecordRate RateOfPage(const std::uint8_t* page) {
    return page[kPageRateByte] == kOneTickRate ? RecordRate::OneTick : RecordRate::TenTicks;
}

bool IsBurnout(EventCode code) {
    return code == 3 || code == 4;
}

// Whole packets from the first byte on, none cut short: the stream log's
// framing, which no page of a flight log starts with.
bool LooksLikeStreamLog(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kLookedAt = 4096;
    constexpr std::size_t kPacketsNeeded = 3;
    if (bytes.empty() || bytes[0] != kFrameStart) return false;
    StreamDeframer frames(bytes.first(std::min(bytes.size(), kLookedAt)));
    std::vector<std::uint8_t> packet;
    std::size_t packets = 0;
    while (packets < kPacketsNeeded && frames.Next(packet)) ++packets;
    return packets == kPacketsNeeded && frames.BrokenFrames() == 0;
}

// Zeroes the fields from `first` through `last`: each slot is written once,
// the fields its record does not carry as zeros.
__attribute__((always_inline)) inline void ZeroFields(FlightRecord& slot, FlightField first, FlightField last) {
    std::fill(&slot[first], &slot[last] + 1, 0);
}

// Where record `i` of a run of pages from `firstPage` on lies.
constexpr std::size_t SensorRecordOffset(std::size_t i) {
    return i / kSensorRecordsPerPage * kLogPageSize + kPageRecordsStart + i % kSensorRecordsPerPage * kSensorRecordSize;
}
inline const std::uint8_t* SensorRecordBytes(const std::uint8_t* firstPage, std::size_t i) {
    return firstPage + SensorRecordOffset(i);
}
// The same for the records of two pages, looked up: no division.
inline const std::uint8_t* SensorRecordOfTwoPages(const std::uint8_t* firstPage, std::size_t i) {
    static constexpr auto kOffsets = [] {
        std::array<std::size_t, 2 * kSensorRecordsPerPage> offsets{};
        for (std::size_t record = 0; record < offsets.size(); ++record) offsets[record] = SensorRecordOffset(record);
        return offsets;
    }();
    return firstPage + kOffsets[i];
}

// A page of one byte throughout, as erased or cleared memory reads.
bool IsBlankPage(const std::uint8_t* page) {
    return std::all_of(page, page + kLogPageSize, [page](std::uint8_t byte) { return byte == page[0]; });
}

// The most ticks one page fills: twenty-five short records of ten ticks.
constexpr std::int64_t kMostTicksOfAPage = std::int64_t{kShortRecordsPerPage} * TicksPerRecord(RecordRate::TenTicks);

// What the first data pages hold, and how many follow them uncounted.
struct PageCensus {
    std::size_t counted = 0;    // pages looked at
    std::size_t known = 0;      // record pages
    std::int64_t records = 0;   // the records the record pages hold
    std::size_t filled = 0;     // pages that are not blank
    std::int64_t ticks = 0;     // the ticks the record pages fill
    std::size_t uncounted = 0;  // data pages after the counted ones
};

// Only the pages looked at first are read: the rest are read once, as they are decoded.
PageCensus TakePageCensus(std::span<const std::uint8_t> bytes) {
    PageCensus census;
    const std::size_t dataPages = std::max<std::size_t>(bytes.size() / kLogPageSize, 1) - 1;
    const std::size_t counted = std::min(dataPages, kLogPagesLookedAtFirst);
    census.counted = counted;
    census.uncounted = dataPages - counted;
    for (std::size_t index = 1; index <= counted; ++index) {
        const std::uint8_t* page = &bytes[index * kLogPageSize];
        const bool sensor = page[0] == kSensorPageType, known = sensor || page[0] == kShortPageType;
        if (known) {
            ++census.known;
            const RecordRate rate = RateOfPage(page);
            const auto records = static_cast<std::int64_t>(sensor ? kSensorRecordsPerPage : kShortRecordsPerPage);
            census.records += records;
            census.ticks += records * TicksPerRecord(rate);
        }
        if (known || !IsBlankPage(page)) ++census.filled;
    }
    return census;
}

// A flight log's data pages are records: of the first pages that hold
// anything, most are of a known type. A file of zeros or text has none, and
// an image or any other file only the few whose first byte happens to match.
bool HoldsRecordPages(const PageCensus& census) {
    return census.known > 0 && census.known * 2 > census.filled;
}

// At least the ticks the data pages' records fill, up to what the tables
// take: the pages not counted may each fill the most a page can.
std::int32_t TicksToExpect(const PageCensus& census) {
    const std::int64_t most = census.ticks + static_cast<std::int64_t>(census.uncounted) * kMostTicksOfAPage;
    return static_cast<std::int32_t>(std::min<std::int64_t>(most, kFlightTableSlots));
}

// Commits the table slots the load will most likely write: the pages not
// counted taken to be like those counted, so a uniform log is committed
// whole and its tables' memory no more than it fills.
void CommitSlotsFor(FlightTables& tables, const PageCensus& census) {
    if (census.counted == 0) return;
    const auto pages = static_cast<std::int64_t>(census.counted + census.uncounted);
    const auto counted = static_cast<std::int64_t>(census.counted);
    tables.CommitSlots(census.records * pages / counted, census.ticks * pages / counted);
}

// Why the file cannot be shown as a flight log; nothing when it can.
std::optional<std::string> RefusalOf(const MappedLogFile& file, const PageCensus& census, const std::string& fileName) {
    // Shortened while looked at, what was seen is not the file.
    if (std::optional<std::string> refusal = file.Refusal()) return refusal;
    if (LooksLikeStreamLog(file.Bytes()))
        return "Файл " + fileName + " не является логом полёта: это потоковый лог с GPS, а не страницы записей контроллера";
    if (!HoldsRecordPages(census))
        return "Файл " + fileName + " не является логом полёта: в нём нет ни одной страницы с записями";
    return std::nullopt;
}

}  // namespace

void PagedLogDecoder::Attach(LogRecordSteps& steps) {
    steps_.push_back(&steps);
    const unsigned taken = steps.TakenRecordCalls();
    if (taken & kIntegrateCalls) integrating_.push_back(&steps);
    if (taken & kChartCalls) charting_.push_back(&steps);
    if (taken & kEventRowCalls) listingEvents_.push_back(&steps);
}

LogLoadResult PagedLogDecoder::LoadPagedLog(const std::string& fileName) {
    LogLoadResult result;
    result.LogFileSize = static_cast<std::uint32_t>(FileSizeByName(fileName));
    // Its first pages are looked at before the tables are touched: a file
    // that is not a log leaves the flight on show as it was.
    const MappedLogFile file(fileName);
    const PageCensus census = TakePageCensus(file.Bytes());
    if (std::optional<std::string> refusal = RefusalOf(file, census, fileName)) {
        result.Messages.push_back(*refusal);
        return result;
    }
    // The pages decoded leave the process as it goes, those looked at first
    // too: a long log never has its file and all it is decoded into resident
    // at once, and no page is read in a second time.
    std::size_t letGoUpTo = 0;
    const LetGoOfBytes letGo = [&file, &letGoUpTo](std::size_t bytes) {
        platform::LetGoOfReadPages(file.Bytes().data() + letGoUpTo, bytes - letGoUpTo);
        letGoUpTo = bytes;
    };
    StartLoad();
    result.Opened = true;
    CommitSlotsFor(tables_, census);
    DecodePages(file.Bytes().data(), file.Bytes().size(), TicksToExpect(census), result, letGo);
    // Its pages past the cut were decoded as zeros: no records, but the user must know.
    if (std::optional<std::string> refusal = file.Refusal()) result.Messages.push_back(*refusal);
    return result;
}

LogLoadResult PagedLogDecoder::DecodeLog(const std::uint8_t* bytes, std::size_t size) {
    StartLoad();
    LogLoadResult result;
    result.Opened = true;
    result.LogFileSize = static_cast<std::uint32_t>(size);
    const PageCensus census = TakePageCensus({bytes, size});
    CommitSlotsFor(tables_, census);
    DecodePages(bytes, size, TicksToExpect(census), result);
    return result;
}

void PagedLogDecoder::DecodeWith(RecordLaneSet lanes) {
#if defined(__SSE2__)
    // Such a build has no scalar decoding.
    lanes = std::max(lanes, RecordLaneSet::Sse2);
#endif
    lanes_ = std::min(lanes, WidestRecordLaneSet());
}

void PagedLogDecoder::StartLoad() {
    tables_.RecordCount = 1;
    tables_.LogTime = 0;
    tables_.TickEventCount = 0;
    tables_.BurnoutTick = 0;
    current_ = WorkingRecord{};
    for (auto* steps : steps_) steps->ResetIntegration();
}

void PagedLogDecoder::DecodePages(const std::uint8_t* bytes, std::size_t size, std::int32_t ticks, LogLoadResult& result,
                                  const LetGoOfBytes& letGo) {
    const std::size_t pages = size / kLogPageSize;
    for (auto* steps : steps_) steps->ExpectTicks(ticks);
    ScopeExit finish([this] {
        for (auto* steps : steps_) steps->FinishLoad();
    });
    if (pages > 0) {
        LogPage header;
        std::copy(bytes, bytes + kLogPageSize, header.begin());
        result.Header.emplace(header);
        for (auto* steps : steps_) steps->ShowHeader(*result.Header);
    }
    for (std::size_t index = 1; index < pages;) {
        // Data pages are decoded where they lie: copying each out first cost
        // as much as reading the whole file.
        const std::uint8_t* page = bytes + index * kLogPageSize;
        std::size_t decoded = 0;
        // A run of sensor pages goes up to the next stretch to let go of.
        if (page[0] == kSensorPageType)
            decoded = DecodeSensorPages(page, std::min({pages - index, kSensorPagesPerRun,
                                                        kPagesToLetGo - index % kPagesToLetGo}));
        if (decoded == 0) {
            if (!DecodeDataPage(LogPageView(page, kLogPageSize))) {
                result.StoppedAtTableEnd = true;
                result.Messages.push_back("Лог длиннее таблиц данных: загружено записей " +
                                          std::to_string(tables_.RecordCount - 1) + ", остаток файла не прочитан");
                return;
            }
            decoded = 1;
        }
        index += decoded;
        result.DataPagesDecoded += decoded;
        if (letGo && index % kPagesToLetGo == 0) letGo(index * kLogPageSize);
    }
    result.TrailingBytes = size % kLogPageSize;
    if (result.TrailingBytes != 0)
        result.Messages.push_back("Неполная страница в конце файла лога пропущена: " +
                                  std::to_string(result.TrailingBytes) + " байт");
}

PagedLogDecoder::PageCursor::PageCursor(const FlightTables& tables)
    : slot(&tables.FlightRecords[tables.RecordCount - 1]),
      tickEvent(&tables.TickEvents[tables.TickEventCount]),
      recordCount(tables.RecordCount),
      logTime(tables.LogTime),
      burnoutTick(tables.BurnoutTick) {}

void PagedLogDecoder::PageCursor::WriteBack(FlightTables& tables) const {
    tables.RecordCount = recordCount;
    tables.LogTime = logTime;
    tables.TickEventCount = static_cast<std::int32_t>(tickEvent - tables.TickEvents.get());
    tables.BurnoutTick = burnoutTick;
}

__attribute__((always_inline)) inline std::size_t PagedLogDecoder::RecordsThatFit(std::size_t count,
                                                                                   RecordRate rate) const {
    const std::int64_t freeSlots = std::int64_t{kFlightTableSlots} - (tables_.RecordCount - 1);
    const std::int64_t freeTicks = std::int64_t{kFlightTableSlots} - tables_.TickEventCount;
    const auto records = static_cast<std::int64_t>(count);
    // Asked once a page: its records nearly always fit, and the division is
    // then out of the way.
    if (freeSlots >= records && freeTicks >= records * TicksPerRecord(rate)) return count;
    return RecordsThatFitAtTheEnd(count, rate);
}

__attribute__((always_inline)) inline std::size_t PagedLogDecoder::WholeSensorPagesThatFit(std::size_t pages, RecordRate rate) const {
    const std::size_t records = pages * kSensorRecordsPerPage;
    return RecordsThatFit(records, rate) / kSensorRecordsPerPage;
}

std::size_t PagedLogDecoder::RecordsThatFitAtTheEnd(std::size_t count, RecordRate rate) const {
    const std::int64_t freeSlots = std::int64_t{kFlightTableSlots} - (tables_.RecordCount - 1);
    const std::int64_t freeTicks = (std::int64_t{kFlightTableSlots} - tables_.TickEventCount) / TicksPerRecord(rate);
    return static_cast<std::size_t>(std::clamp<std::int64_t>(std::min(freeSlots, freeTicks), 0, std::int64_t(count)));
}

#if defined(__SSE2__)

namespace {

constexpr std::size_t At(FlightField field) {
    return static_cast<std::size_t>(field);
}

// The slot is written in eight stores of four fields, the last one ending the
// record: each store's fields are where its lanes put them.
static_assert(At(FlightField::AccelerationY) == 4 && At(FlightField::AngularRateZ) == 8 &&
              At(FlightField::GyroTemperature) == 9 && At(FlightField::BaroAltitude) == 10 &&
              At(FlightField::ElectronicsVoltage) == 12 && At(FlightField::PowerVoltage) == 13 &&
              At(FlightField::Servo3) == 16 && At(FlightField::AccelAltitude) == 18 &&
              At(FlightField::AccelSpeed) == 19 && At(FlightField::Acceleration100g) == 20 &&
              At(FlightField::Status2) == 22 && kFlightFieldCount == 29);
// The working record takes the same lanes: three runs of four fields.
static_assert(offsetof(WorkingRecord, AccelerationY) == offsetof(WorkingRecord, Roll) + 16 &&
              offsetof(WorkingRecord, AngularRateZ) == offsetof(WorkingRecord, Roll) + 32 &&
              offsetof(WorkingRecord, Acceleration100g) == offsetof(WorkingRecord, AngularRateZ) + 4 &&
              offsetof(WorkingRecord, PowerVoltage) == offsetof(WorkingRecord, AngularRateZ) + 12 &&
              offsetof(WorkingRecord, AccelAltitude) == offsetof(WorkingRecord, AccelSpeed) + 4);

// A long log and its slots are far more than the cache holds, and a load
// or store of a line the cache has not got waits for it: the lines are
// asked for ahead, while the records before them are decoded. The pages of
// the next run, so that looking for its end finds them in the cache; and
// the slots a few dozen records on, so that their stores need not wait.
constexpr std::size_t kLogBytesFetchedAhead = kSensorPagesPerRun * kLogPageSize;
constexpr std::size_t kSlotsFetchedAhead = 32;
constexpr std::size_t kCacheLineBytes = 64;

// Asks for the lines of `bytes` bytes, `ahead` bytes past `from`, one line a
// step: the next call's bytes start less than a line past this call's last
// step. The address is worked out as a number, as it may lie past the log or
// the table, where a prefetch does no harm.
template <std::size_t bytes, std::size_t ahead>
__attribute__((always_inline)) inline void FetchAhead(const void* from) {
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(from) + ahead;
    for (std::size_t at = 0; at < bytes; at += kCacheLineBytes)
        _mm_prefetch(reinterpret_cast<const char*>(first + at), _MM_HINT_T0);
}

template <std::size_t pages>
__attribute__((always_inline)) inline void FetchPagesAhead(const std::uint8_t* page) {
    FetchAhead<pages * kLogPageSize, kLogBytesFetchedAhead>(page);
}

template <std::size_t count>
__attribute__((always_inline)) inline void FetchSlotsAhead(const FlightRecord* slot) {
    FetchAhead<count * sizeof(FlightRecord), kSlotsFetchedAhead * sizeof(FlightRecord)>(slot);
}

// What every record of a page is decoded with, in lanes, made once a page.
struct SensorPageLanes {
    // The accelerations' rounding, less what the Z acceleration (lane 1)
    // loses as it is stored: whole 64ths of the scaled value, so it comes off
    // the result exactly.
    __m128i accelerationRounding;
    // The lifts of the angular rate Z and the 100 g acceleration's scales,
    // the 100 g one's (lane 1) with what it loses as it is stored.
    __m128i tailScaleLifts;
    // Servos 3 and 4 (none), the accelerometer altitude and speed, which
    // stay as they are through a page.
    __m128i servoToSpeed;
    std::int32_t compensation;
    bool integrateZ;
};

// A sensor record's fields in the lanes its working record takes them.
struct SensorRecordLanes {
    __m128i rollToX;         // roll, pitch, course, acceleration X
    __m128i yToRateY;        // accelerations Y and Z, angular rates X and Y
    __m128i rateZToVoltage;  // angular rate Z, 100 g acceleration, barometric altitude, power voltage
};

__attribute__((always_inline)) inline SensorRecordLanes SensorRecordInLanes(const std::uint8_t* bytes,
                                                                           const SensorPageLanes& page) {
    namespace at = sensor_record;
    using namespace record_lanes;
    static_assert(at::Roll + 16 == at::AngularRateZ && at::AngularRateZ + 8 == at::Status);
    constexpr std::int16_t kLift = 32767;
    // The 100 g acceleration (lane 1 of the tail) is signed past its offset of 8 counts.
    const __m128i tailLift = _mm_setr_epi16(kLift, kLift - 8, kLift, kLift, 0, 0, 0, 0);
    // Roll, pitch, course, the three accelerations, angular rates X and Y;
    // then angular rate Z, the 100 g acceleration, the barometric altitude
    // and the power voltage.
    const __m128i head = LiftedLanes(ByteSwapped16(Load16Bytes(bytes + at::Roll)), _mm_set1_epi16(kLift));
    const __m128i tail = LiftedLanes(ByteSwapped16(Load8Bytes(bytes + at::AngularRateZ)), tailLift);
    const __m128i rollToRawX = SignedLow(head);
    const __m128i rawYToRateY = SignedHigh(head);
    const __m128i rawRateZToVoltage = SignedLow(tail);
    // Accelerations Y, Z, X, X.
    const __m128i accelerations =
        AccelerationLanes(PickLanes<_MM_SHUFFLE(3, 3, 1, 0)>(rawYToRateY, rollToRawX), page.accelerationRounding);
    const __m128i ratesXY = ScaledPair(_mm_unpackhi_epi64(rawYToRateY, rawYToRateY), kAngularRate, kAngularRate,
                                       _mm_setr_epi32(kAngularRate.lift, kAngularRate.lift, 0, 0));
    const __m128i rateZAnd100g = ScaledPair(rawRateZToVoltage, kAngularRate, kAcceleration100g, page.tailScaleLifts);
    // Roll, pitch, course and acceleration X: the high halves of
    // [course, X, raw X, X] are lanes 2 and 3 of each.
    return {_mm_unpacklo_epi64(rollToRawX, _mm_unpackhi_epi32(rollToRawX, accelerations)),
            _mm_unpacklo_epi64(accelerations, ratesXY),
            PickLanes<_MM_SHUFFLE(3, 2, 1, 0)>(rateZAnd100g, rawRateZToVoltage)};
}

// Each store also zeroes the fields between the record's own that a paged
// log does not carry; the last two zero the rest of the slot.
__attribute__((always_inline)) inline void StoreSensorSlot(const SensorRecordLanes& lanes, const SensorPageLanes& page,
                                                           FlightRecord& slot) {
    using namespace record_lanes;
    const __m128i zero = _mm_setzero_si128();
    Store16Bytes(&slot[FlightField::Roll], lanes.rollToX);
    Store16Bytes(&slot[FlightField::AccelerationY], lanes.yToRateY);
    Store16Bytes(&slot[FlightField::AngularRateZ], _mm_and_si128(lanes.rateZToVoltage, _mm_setr_epi32(-1, 0, -1, 0)));
    Store16Bytes(&slot[FlightField::ElectronicsVoltage], _mm_slli_si128(_mm_srli_si128(lanes.rateZToVoltage, 12), 4));
    Store16Bytes(&slot[FlightField::Servo3], page.servoToSpeed);
    Store16Bytes(&slot[FlightField::Acceleration100g], _mm_srli_si128(_mm_slli_si128(lanes.rateZToVoltage, 8), 12));
    Store16Bytes(&slot.Fields[At(FlightField::Acceleration100g) + 4], zero);
    Store16Bytes(&slot.Fields[kFlightFieldCount - 4], zero);
}

// The acceleration before the 1 g compensation, which the integration takes.
__attribute__((always_inline)) inline std::int32_t IntegratedOf(const SensorRecordLanes& lanes, const SensorPageLanes& page) {
    return _mm_cvtsi128_si32(_mm_srli_si128(page.integrateZ ? lanes.yToRateY : lanes.rateZToVoltage, 4)) + page.compensation;
}

// The records after a page go on from its last one.
__attribute__((always_inline)) inline void KeepAsWorkingRecord(const SensorRecordLanes& lanes, EventCode event,
                                                               WorkingRecord& record) {
    using record_lanes::Store16Bytes;
    Store16Bytes(&record.Roll, lanes.rollToX);
    Store16Bytes(&record.AccelerationY, lanes.yToRateY);
    Store16Bytes(&record.AngularRateZ, lanes.rateZToVoltage);
    record.Event = event;
}

// Record `i` of a run, `bytes` on. `kIntegrate`: whether a step takes the
// accelerations to integrate; a record spares working them out when none does.
template <bool kIntegrate>
__attribute__((always_inline)) inline SensorRecordLanes DecodeSensorRecord(const std::uint8_t* bytes, std::size_t i,
                                                                          const SensorPageLanes& page,
                                                                          FlightRecord* slots, SensorRecordValues values) {
    const SensorRecordLanes lanes = SensorRecordInLanes(bytes, page);
    FetchSlotsAhead<1>(slots + i);
    StoreSensorSlot(lanes, page, slots[i]);
    values.events[i] = bytes[sensor_record::Event];
    if constexpr (kIntegrate) values.integrated[i] = IntegratedOf(lanes, page);
    return lanes;
}

template <bool kIntegrate>
__attribute__((noinline)) void DecodeSensorRecordsInLanes(const std::uint8_t* firstPage, std::size_t count,
                                                          const SensorPageLanes& page, FlightRecord* slots,
                                                          SensorRecordValues values, WorkingRecord& record) {
    if (count == 0) return;
    SensorRecordLanes lanes;
    std::size_t i = 0;
    for (const std::uint8_t* records = firstPage + kPageRecordsStart; i < count; records += kLogPageSize) {
        FetchPagesAhead<1>(records - kPageRecordsStart);
        for (std::size_t onPage = 0; onPage < kSensorRecordsPerPage && i < count; ++onPage, ++i)
            lanes = DecodeSensorRecord<kIntegrate>(records + onPage * kSensorRecordSize, i, page, slots, values);
    }
    KeepAsWorkingRecord(lanes, values.events[count - 1], record);
}

// Two records' fields, the first's in the low half of each register.
struct SensorRecordPairLanes {
    __m256i rollToX, yToRateY, rateZToVoltage;
};

[[gnu::target("avx2"), gnu::always_inline]] inline SensorRecordLanes FirstOf(const SensorRecordPairLanes& pair) {
    return {_mm256_castsi256_si128(pair.rollToX), _mm256_castsi256_si128(pair.yToRateY),
            _mm256_castsi256_si128(pair.rateZToVoltage)};
}
[[gnu::target("avx2"), gnu::always_inline]] inline SensorRecordLanes SecondOf(const SensorRecordPairLanes& pair) {
    return {_mm256_extracti128_si256(pair.rollToX, 1), _mm256_extracti128_si256(pair.yToRateY, 1),
            _mm256_extracti128_si256(pair.rateZToVoltage, 1)};
}

// SensorPageLanes in both halves.
struct SensorPagePairLanes {
    __m256i accelerationRounding, tailScaleLifts, servoToSpeed;
};

// SensorRecordInLanes for two records, step by step.
[[gnu::target("avx2"), gnu::always_inline]] inline SensorRecordPairLanes
SensorRecordPairInLanes(const std::uint8_t* bytes, const std::uint8_t* next, const SensorPagePairLanes& page) {
    namespace at = sensor_record;
    using namespace record_lanes_avx2;
    using record_lanes::kAcceleration100g;
    using record_lanes::kAngularRate;
    constexpr std::int16_t kLift = 32767;
    const __m256i tailLift = _mm256_setr_epi16(kLift, kLift - 8, kLift, kLift, 0, 0, 0, 0,  //
                                               kLift, kLift - 8, kLift, kLift, 0, 0, 0, 0);
    const __m256i head = _mm256_add_epi16(ByteSwapped16(Load16BytesEach(bytes + at::Roll, next + at::Roll)),
                                          _mm256_set1_epi16(kLift));
    const __m256i tail = _mm256_add_epi16(
        ByteSwapped16(Load8BytesEach(bytes + at::AngularRateZ, next + at::AngularRateZ)), tailLift);
    const __m256i rollToRawX = SignedLow(head);
    const __m256i rawYToRateY = SignedHigh(head);
    const __m256i rawRateZToVoltage = SignedLow(tail);
    const __m256i accelerations =
        AccelerationLanes(PickLanes<_MM_SHUFFLE(3, 3, 1, 0)>(rawYToRateY, rollToRawX), page.accelerationRounding);
    const std::int32_t rateLift = kAngularRate.lift;
    const __m256i ratesXY = ScaledPairs<1>(rawYToRateY, kAngularRate, kAngularRate,
                                           _mm256_setr_epi32(rateLift, rateLift, 0, 0, rateLift, rateLift, 0, 0));
    const __m256i rateZAnd100g = ScaledPairs<0>(rawRateZToVoltage, kAngularRate, kAcceleration100g, page.tailScaleLifts);
    return {_mm256_unpacklo_epi64(rollToRawX, _mm256_unpackhi_epi32(rollToRawX, accelerations)),
            _mm256_unpacklo_epi64(accelerations, ratesXY),
            PickLanes<_MM_SHUFFLE(3, 2, 1, 0)>(rateZAnd100g, rawRateZToVoltage)};
}

// StoreSensorSlot for a record and the next, in thirty-two bytes a store:
// half the stores wait in the queue for their lines. The last store zeroes
// the slot's end, over the three zeros the one before it ends with.
[[gnu::target("avx2"), gnu::always_inline]] inline void StoreSensorSlotPair(const SensorRecordPairLanes& lanes,
                                                                           const SensorPagePairLanes& page,
                                                                           FlightRecord& first, FlightRecord& second) {
    using record_lanes_avx2::Store32BytesEach;
    static_assert(At(FlightField::AngularRateZ) == 8 && At(FlightField::Servo3) == 16 &&
                  At(FlightField::Status1) == kFlightFieldCount - 8);
    Store32BytesEach(&first[FlightField::Roll], &second[FlightField::Roll], lanes.rollToX, lanes.yToRateY);
    // Angular rate Z, 0, barometric altitude, 0; then 0, power voltage, 0, 0.
    Store32BytesEach(&first[FlightField::AngularRateZ], &second[FlightField::AngularRateZ],
                     _mm256_and_si256(lanes.rateZToVoltage, _mm256_setr_epi32(-1, 0, -1, 0, -1, 0, -1, 0)),
                     _mm256_slli_si256(_mm256_srli_si256(lanes.rateZToVoltage, 12), 4));
    // Servos 3 and 4, the accelerometer altitude and speed; then the 100 g acceleration, 0, 0, 0.
    Store32BytesEach(&first[FlightField::Servo3], &second[FlightField::Servo3], page.servoToSpeed,
                     _mm256_srli_si256(_mm256_slli_si256(lanes.rateZToVoltage, 8), 12));
    const __m256i zero = _mm256_setzero_si256();
    Store32BytesEach(&first[FlightField::Status1], &second[FlightField::Status1], zero, zero);
}

// Records `i` and `i + 1` of a run, `first` and `second` on.
template <bool kIntegrate>
[[gnu::target("avx2"), gnu::always_inline]] inline SensorRecordLanes
DecodeSensorRecordPair(const std::uint8_t* first, const std::uint8_t* second, std::size_t i, const SensorPageLanes& page,
                       const SensorPagePairLanes& pairPage, FlightRecord* slots, SensorRecordValues values) {
    const SensorRecordPairLanes pair = SensorRecordPairInLanes(first, second, pairPage);
    FetchSlotsAhead<2>(slots + i);
    StoreSensorSlotPair(pair, pairPage, slots[i], slots[i + 1]);
    values.events[i] = first[sensor_record::Event];
    values.events[i + 1] = second[sensor_record::Event];
    if constexpr (kIntegrate) {
        values.integrated[i] = IntegratedOf(FirstOf(pair), page);
        values.integrated[i + 1] = IntegratedOf(SecondOf(pair), page);
    }
    return SecondOf(pair);
}

// DecodeSensorRecordsInLanes two records at a time. Two pages' ten records
// make five pairs, one of them a page's last record and the next page's first.
template <bool kIntegrate>
[[gnu::target("avx2")]] __attribute__((noinline)) void DecodeSensorRecordsInPairs(const std::uint8_t* firstPage,
                                                                                 std::size_t count,
                                                                                 const SensorPageLanes& page,
                                                                                 FlightRecord* slots,
                                                                                 SensorRecordValues values,
                                                                                 WorkingRecord& record) {
    using record_lanes_avx2::BothHalves;
    if (count == 0) return;
    const SensorPagePairLanes pairPage{BothHalves(page.accelerationRounding), BothHalves(page.tailScaleLifts),
                                       BothHalves(page.servoToSpeed)};
    constexpr std::size_t kTwoPages = 2 * kSensorRecordsPerPage;
    SensorRecordLanes last;
    std::size_t i = 0;
    const std::uint8_t* pages = firstPage;
    for (; i + kTwoPages <= count; i += kTwoPages, pages += 2 * kLogPageSize) {
        FetchPagesAhead<2>(pages);
#pragma GCC unroll 5
        for (std::size_t pair = 0; pair < kTwoPages; pair += 2)
            last = DecodeSensorRecordPair<kIntegrate>(SensorRecordBytes(pages, pair), SensorRecordBytes(pages, pair + 1),
                                                      i + pair, page, pairPage, slots, values);
    }
    // Then less than two pages, from a page's start: what is left of them
    // pairs up, but for an odd count's last record.
    const std::size_t left = count - i;
#pragma GCC unroll 4
    for (std::size_t pair = 0; pair + 2 <= left; pair += 2)
        last = DecodeSensorRecordPair<kIntegrate>(SensorRecordOfTwoPages(pages, pair),
                                                  SensorRecordOfTwoPages(pages, pair + 1), i + pair, page, pairPage,
                                                  slots, values);
    if (left % 2 != 0)
        last = DecodeSensorRecord<kIntegrate>(SensorRecordOfTwoPages(pages, left - 1), count - 1, page, slots, values);
    KeepAsWorkingRecord(last, values.events[count - 1], record);
}

}  // namespace

__attribute__((always_inline)) inline void PagedLogDecoder::DecodeSensorRecords(const std::uint8_t* firstPage,
                                                                                std::size_t count, FlightRecord* slots,
                                                                                SensorRecordValues values,
                                                                                WorkingRecord& record) const {
    using record_lanes::kAcceleration100g;
    using record_lanes::kAngularRate;
    constexpr std::int32_t kRounding = record_lanes::kAccelerationRounding;
    // The compensation goes to lane 1 of the first two; a variable in one
    // lane of a constant costs more.
    const __m128i compensation = _mm_and_si128(_mm_set1_epi32(compensation_), _mm_setr_epi32(0, -1, 0, 0));
    const __m128i speedAndAltitude = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&record.AccelSpeed));
    const SensorPageLanes page{
        _mm_sub_epi32(_mm_set1_epi32(kRounding), _mm_slli_epi32(compensation, record_lanes::kAccelerationShift)),
        _mm_add_epi32(_mm_setr_epi32(kAngularRate.lift, kAcceleration100g.lift, 0, 0), compensation),
        _mm_shuffle_epi32(speedAndAltitude, _MM_SHUFFLE(0, 1, 2, 2)),
        compensation_,
        options_.Range == AccelerometerRange::Range16g};
    const bool integrate = !integrating_.empty();
    if (lanes_ == RecordLaneSet::Avx2)
        (integrate ? DecodeSensorRecordsInPairs<true> : DecodeSensorRecordsInPairs<false>)(firstPage, count, page,
                                                                                           slots, values, record);
    else
        (integrate ? DecodeSensorRecordsInLanes<true> : DecodeSensorRecordsInLanes<false>)(firstPage, count, page,
                                                                                           slots, values, record);
}

#else

void PagedLogDecoder::DecodeSensorRecords(const std::uint8_t* firstPage, std::size_t count, FlightRecord* slots,
                                          SensorRecordValues values, WorkingRecord& record) const {
    namespace at = sensor_record;
    const bool integrateZ = options_.Range == AccelerometerRange::Range16g;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* bytes = SensorRecordBytes(firstPage, i);
        FlightRecord& slot = slots[i];
        // Each value goes to the working record and its slot at once, rather than
        // the whole record being copied into the slot in a second pass.
        auto decode = [bytes, &slot](std::size_t offset, FlightField field, auto scale) {
            const std::int32_t value = scale(ReadBigEndian16(bytes + offset));
            slot[field] = value;
            return value;
        };
        const auto sign = [](std::uint32_t raw) { return DecodeSigned(raw); };
        const auto acceleration = [this](std::uint32_t raw) { return scales_.Acceleration(raw); };
        const auto angularRate = [this](std::uint32_t raw) { return scales_.AngularRate(raw); };
        record.Roll = decode(at::Roll, FlightField::Roll, sign);
        record.Pitch = decode(at::Pitch, FlightField::Pitch, sign);
        record.Course = decode(at::Course, FlightField::Course, sign);
        record.AccelerationX = decode(at::AccelerationX, FlightField::AccelerationX, acceleration);
        record.AccelerationY = decode(at::AccelerationY, FlightField::AccelerationY, acceleration);
        record.AccelerationZ = scales_.Acceleration(ReadBigEndian16(bytes + at::AccelerationZ));
        if (integrateZ) values.integrated[i] = record.AccelerationZ;
        record.AccelerationZ -= compensation_;
        slot[FlightField::AccelerationZ] = record.AccelerationZ;
        record.AngularRateX = decode(at::AngularRateX, FlightField::AngularRateX, angularRate);
        record.AngularRateY = decode(at::AngularRateY, FlightField::AngularRateY, angularRate);
        record.AngularRateZ = decode(at::AngularRateZ, FlightField::AngularRateZ, angularRate);
        record.Acceleration100g = scales_.Acceleration100g(ReadBigEndian16(bytes + at::Acceleration100g));
        if (!integrateZ) values.integrated[i] = record.Acceleration100g;
        record.Acceleration100g -= compensation_;
        slot[FlightField::Acceleration100g] = record.Acceleration100g;
        record.BaroAltitude = decode(at::BaroAltitude, FlightField::BaroAltitude, sign);
        record.PowerVoltage = decode(at::PowerVoltage, FlightField::PowerVoltage, sign);
        record.Event = values.events[i] = bytes[at::Event];
        slot[FlightField::AccelAltitude] = record.AccelAltitude;
        slot[FlightField::AccelSpeed] = record.AccelSpeed;
        ZeroFields(slot, FlightField::GyroTemperature, FlightField::GyroTemperature);
        ZeroFields(slot, FlightField::BaroTemperature, FlightField::ElectronicsVoltage);
        ZeroFields(slot, FlightField::Servo1, FlightField::Servo4);
        ZeroFields(slot, FlightField::Status1, FlightField::GpsAltitude);
    }
}

#endif

__attribute__((always_inline)) inline void PagedLogDecoder::ParseShortRecord(const std::uint8_t* bytes, WorkingRecord& record,
                                                                             FlightRecord& slot) {
    namespace at = short_record;
    record.Roll = record.Pitch = record.Course = 0;
    record.AccelerationX = record.AccelerationY = record.AccelerationZ = 0;
    record.AngularRateX = record.AngularRateY = record.AngularRateZ = 0;
    record.Acceleration100g = 0;
    record.BaroAltitude = slot[FlightField::BaroAltitude] = DecodeSigned(ReadBigEndian16(bytes + at::BaroAltitude));
    record.PowerVoltage = slot[FlightField::PowerVoltage] = DecodeSigned(ReadBigEndian16(bytes + at::PowerVoltage));
    record.Event = bytes[at::Event];
    slot[FlightField::AccelAltitude] = record.AccelAltitude;
    slot[FlightField::AccelSpeed] = record.AccelSpeed;
    ZeroFields(slot, FlightField::Roll, FlightField::GyroTemperature);
    ZeroFields(slot, FlightField::BaroTemperature, FlightField::ElectronicsVoltage);
    ZeroFields(slot, FlightField::Servo1, FlightField::Servo4);
    ZeroFields(slot, FlightField::Acceleration100g, FlightField::GpsAltitude);
}

void PagedLogDecoder::HandRecordsToSteps(const PageCursor& cursor, std::span<const EventCode> events, RecordRate rate,
                                         EventCode lastRowEvent, EventRowTime rowTime) const {
    for (auto* steps : charting_) steps->AppendRecordsToChart({cursor.slot, events.size()}, cursor.recordCount - 1, rate);
    if (listingEvents_.empty()) return;
    const std::int32_t ticks = TicksPerRecord(rate);
    // A row after its record shows the log time that record ends at.
    std::int32_t logTime = cursor.logTime + (rowTime == EventRowTime::AfterRecord ? ticks : 0);
    // Every record's row is written, and counted in when it shows: codes 1
    // to lastRowEvent, less one, are those below it as unsigned numbers.
    std::array<LogEventRow, kMostRecordsPerRun> rows;
    std::size_t count = 0;
    const auto shownBelow = static_cast<std::uint32_t>(lastRowEvent);
    for (const EventCode event : events) {
        rows[count].LogTime = logTime;
        rows[count].Code = event;
        count += static_cast<std::uint32_t>(event) - 1u < shownBelow;
        logTime += ticks;
    }
    if (count == 0) return;
    for (auto* steps : listingEvents_) steps->AddEventRows({rows.data(), count});
}

__attribute__((always_inline)) inline void PagedLogDecoder::FinishRecords(PageCursor& cursor,
                                                                          std::span<const EventCode> events,
                                                                          RecordRate rate, EventCode lastRowEvent,
                                                                          EventRowTime rowTime) const {
    const std::int32_t ticks = TicksPerRecord(rate);
    if (!charting_.empty() || !listingEvents_.empty()) HandRecordsToSteps(cursor, events, rate, lastRowEvent, rowTime);
    // The record's code fills its first tick; the rest of a long record has
    // none. A run of sensor records has put its codes in their ticks already.
    if (ticks == 1) {
        if (events.data() != cursor.tickEvent) std::memcpy(cursor.tickEvent, events.data(), events.size_bytes());
    } else {
        for (std::size_t i = 0; i < events.size(); ++i) {
            cursor.tickEvent[i * ticks] = events[i];
            std::fill_n(&cursor.tickEvent[i * ticks + 1], ticks - 1, 0);
        }
    }
    cursor.tickEvent += events.size() * ticks;
    // The page's last burnout record, looked for from the end: a flight has
    // one or two, so the search nearly always runs through and is predicted.
    for (std::size_t i = events.size(); i > 0; --i)
        if (IsBurnout(events[i - 1])) {
            cursor.burnoutTick = cursor.logTime + static_cast<std::int32_t>(i) * ticks;
            break;
        }
    cursor.logTime += static_cast<std::int32_t>(events.size()) * ticks;
    cursor.slot += events.size();
    cursor.recordCount += static_cast<std::int32_t>(events.size());
}

__attribute__((always_inline)) inline bool PagedLogDecoder::DecodeDataPage(LogPageView page) {
    const RecordRate rate = RateOfPage(page.data());
    switch (page[0]) {
    case kSensorPageType:
        return DecodeSensorPage(page, rate);
    case kShortPageType:
        return DecodeShortPage(page, rate);
    default:
        return SkipUnknownPage();
    }
}

std::size_t PagedLogDecoder::DecodeSensorPages(const std::uint8_t* first, std::size_t pages) {
    const RecordRate rate = RateOfPage(first);
    std::size_t run = 1;
    for (const std::uint8_t* page = first + kLogPageSize;
         run < pages && page[0] == kSensorPageType && RateOfPage(page) == rate; page += kLogPageSize)
        ++run;
    run = WholeSensorPagesThatFit(run, rate);
    if (run == 0) return 0;
    DecodeSensorRecordsForSteps(first, run * kSensorRecordsPerPage, rate);
    return run;
}

// A page that fits only in part, at the tables' end.
bool PagedLogDecoder::DecodeSensorPage(LogPageView page, RecordRate rate) {
    const std::size_t fitting = RecordsThatFit(kSensorRecordsPerPage, rate);
    DecodeSensorRecordsForSteps(page.data(), fitting, rate);
    return fitting == kSensorRecordsPerPage;
}

void PagedLogDecoder::DecodeSensorRecordsForSteps(const std::uint8_t* firstPage, std::size_t count, RecordRate rate) {
    // The steps are handed the records at once, stored first and integrated
    // together. Before the launch the integration keeps the speed and
    // altitude the slots are given, and from the launch on it sets those of
    // every record: so the slots may all take the working record's as the
    // records start.
    PageCursor cursor(tables_);
    std::array<EventCode, kMostRecordsPerRun> events;
    std::array<std::int32_t, kMostRecordsPerRun> integrated;
    // A one-tick record's code is its tick's entry: it goes straight there.
    EventCode* codes = rate == RecordRate::OneTick ? cursor.tickEvent : events.data();
    DecodeSensorRecords(firstPage, count, cursor.slot, {codes, integrated.data()}, current_);
    for (auto* steps : integrating_)
        steps->IntegrateAccelerations({integrated.data(), count}, {cursor.slot, count}, current_);
    FinishRecords(cursor, std::span<const EventCode>(codes, count), rate, kLastTypeSensorEventRow,
                  EventRowTime::AfterRecord);
    cursor.WriteBack(tables_);
}

bool PagedLogDecoder::DecodeShortPage(LogPageView page, RecordRate rate) {
    const std::size_t fitting = RecordsThatFit(kShortRecordsPerPage, rate);
    PageCursor cursor(tables_);
    WorkingRecord record = current_;
    std::array<EventCode, kShortRecordsPerPage> events{};
    for (std::size_t i = 0; i < fitting; ++i) {
        ParseShortRecord(&page[kPageRecordsStart + kShortRecordSize * i], record, cursor.slot[i]);
        events[i] = record.Event;
    }
    FinishRecords(cursor, std::span<const EventCode>(events.data(), fitting), rate, kLastTypeShortEventRow,
                  EventRowTime::BeforeRecord);
    cursor.WriteBack(tables_);
    current_ = record;
    return fitting == kShortRecordsPerPage;
}

bool PagedLogDecoder::SkipUnknownPage() {
    // The page still takes a slot; clear it so no earlier load shows through.
    if (tables_.RecordCount - 1 >= kFlightTableSlots) return false;
    tables_.FlightRecords[tables_.RecordCount - 1] = FlightRecord{};
    ++tables_.RecordCount;
    return true;
}
