/*
 * Loads a stream log into the flight tables and passes each stored record to the attached steps.
 * LoadStreamLog first scans the file for one usable packet, then rewinds and hands it to Decode;
 * DecodeStream gives Decode bytes already in memory. Decode resets all load state through
 * StartLoad, then takes packets in order: a GPS packet is held back, a sensor packet fills the
 * next slot. StoreSensorRecord corrects, integrates and stores the record before the steps see it.
 * Two counters drive this: index_ is the slot and counts skipped records too, stored_ counts only
 * those kept.
 */
#include "viewer/streamlog/StreamLogReader.h"

#include "common/ChunkedFileReader.h"
#include "common/SystemText.h"
#include "ui/core/FloatFormatting.h"
#include "ui/core/Rounding.h"
#include "viewer/log/LogFileRefusal.h"
#include "viewer/streamlog/StreamFraming.h"

#include <algorithm>

namespace {

// The file is read a piece at a time: a log of any length costs this much
// memory, and packets after a long run of noise or zeros are still read.
constexpr std::size_t kStreamChunkBytes = 4u << 20;
// Far more than a log that fills the tables: past it the rest of the file is
// named unread rather than scanned for minutes.
constexpr std::uint64_t kLargestStreamLog = 4ull << 30;
constexpr std::uint64_t kBytesPerGiB = 1ull << 30;
constexpr std::int32_t kStreamOneGInMg = 1000;  // mg
constexpr std::int32_t kProgressEvery = 100;
constexpr int kWholePercent = 100;
// Integration lines written from the launch on.
constexpr int kIntegrationLines = 30;
constexpr int kStreamSignificantDigits = 15;

// The locale-style grouped number of the text log.
std::string GroupedNumber(double value, int decimals) {
    return FloatToStrF(value, TFloatFormat::ffNumber, kStreamSignificantDigits, decimals);
}

// The packet decoders index by fixed offsets without checking the length, so this must hold before
// either is called. Longer packets pass, and their extra bytes are not looked at.
bool IsWholePacket(std::span<const std::uint8_t> packet, std::uint8_t type) {
    return packet.size() >= (type == kSensorPacketType ? kSensorPacketFieldBytes : kGpsPacketFieldBytes);
}


// The test a load makes first: one packet it would take is enough.
bool HoldsWholePacket(StreamDeframer frames) {
    std::vector<std::uint8_t> packet;
    while (frames.Next(packet)) {
        if (packet.empty()) continue;
        const std::uint8_t type = packet[0];
        if ((type == kSensorPacketType || type == kGpsPacketType) && IsWholePacket(packet, type)) return true;
    }
    return false;
}

// The deframer holds a reference to the file and moves its reading position, so the file must
// outlive it and be rewound before a second pass.
StreamDeframer FramesOf(ChunkedFileReader& file) {
    return StreamDeframer([&file] { return file.Next(); });
}

// Why the reading ended before the end of the file, when it did.
std::optional<std::string> UnreadRestOf(const ChunkedFileReader& file) {
    using Outcome = FileContents::Outcome;
    // Tested ahead of the general failure below, which would otherwise report a changed file as a
    // read error.
    if (file.Outcome() == Outcome::Changed) return "Файл лога изменился во время чтения";
    if (file.Outcome() != Outcome::Read) return "Не удалось дочитать файл лога: " + SysErrorText(file.Error());
    // The reading went well yet stopped short, which leaves the size bound as the cause.
    if (file.Offset() < file.Size())
        return "Файл лога длиннее " + std::to_string(kLargestStreamLog / kBytesPerGiB) + " ГБ";
    return std::nullopt;
}

}  // namespace

StreamLoadResult StreamLogReader::LoadStreamLog(const std::string& fileName) {
    ChunkedFileReader file(fileName, kStreamChunkBytes, kLargestStreamLog);
    std::optional<std::string> refusal = LogFileRefusal(file, fileName);
    // Any other file would clear the flight on show for nothing.
    if (!refusal && !HoldsWholePacket(FramesOf(file))) {
        // Asked again because the scan has read the file since the first check: a read that failed
        // on the way should be named as such, not as a file without packets.
        refusal = LogFileRefusal(file, fileName);
        if (!refusal) refusal = "В файле " + fileName + " нет ни одного пакета потокового лога: он не загружен.";
    }
    // Returns before Decode runs, so the tables, the steps and the state of the previous load stay
    // as they were.
    if (refusal) {
        StreamLoadResult result;
        result.Messages.push_back(*refusal);
        return result;
    }
    // The scan left the file somewhere past its first usable packet.
    file.Rewind();
    StreamDeframer frames = FramesOf(file);
    StreamLoadResult result = Decode(frames, file.End(), [&file] { return UnreadRestOf(file); });
    result.FileSize = file.Size();
    return result;
}

void StreamLogReader::StartLoad() {
    index_ = stored_ = 0;
    altitudeBase_ = lastAltitude_ = 0;
    pendingFix_.reset();
    lastFix_ = GpsFix{};
    recordsSinceLaunch_ = 0;
    burnoutNoted_ = false;
    lastPercent_ = -1;
    integration_.ResetIntegration();
    // Kept one above the number of slots taken, as Decode does after each record; an empty load
    // leaves 1.
    tables_.RecordCount = 1;
    // A stream records no burnout: a tick left by a paged log would mark one.
    tables_.BurnoutTick = 0;
    for (auto* steps : steps_) steps->StartLoad();
}

// With a period of 200 to 500, records 0 to 199 are skipped and 200 to 499 are stored, each in the
// slot of its own number and not moved down to 0.
bool StreamLogReader::InPeriodSkip() const { return options_.Period && index_ < options_.Period->Start; }

bool StreamLogReader::PeriodEnded() const {
    return options_.Period && options_.Period->End > 0 && index_ >= options_.Period->End;
}

StreamLoadResult StreamLogReader::DecodeStream(std::span<const std::uint8_t> bytes) {
    StreamDeframer frames(bytes);
    StreamLoadResult result = Decode(frames, bytes.size(), [] { return std::optional<std::string>(); });
    result.FileSize = bytes.size();
    return result;
}

StreamLoadResult StreamLogReader::Decode(StreamDeframer& frames, std::uint64_t size, const UnreadRest& unreadRest) {
    StreamLoadResult result;
    result.Opened = true;
    StartLoad();
    std::vector<std::uint8_t> packet;
    std::size_t damaged = 0;
    bool tableFull = false;
    // The period is tested first, so no packet is taken from the stream once the period is over.
    while (!PeriodEnded() && frames.Next(packet)) {
        if (packet.empty()) continue;
        const std::uint8_t type = packet[0];
        if (type != kSensorPacketType && type != kGpsPacketType) continue;
        if (!IsWholePacket(packet, type)) {
            ++damaged;
            continue;
        }
        if (type == kGpsPacketType) {
            // A fix takes no slot. The pending copy goes into the next stored record, the last one
            // stays for the steps. Fixes are also decoded during a period's skipped part, so its
            // first record may carry one from before the start.
            pendingFix_ = lastFix_ = DecodeGpsPacket(packet);
            continue;
        }
        // Tested only when a sensor packet needs a slot, so a log that fills the tables exactly is
        // not reported as too long.
        if (index_ >= kFlightTableSlots) {
            tableFull = true;
            break;
        }
        // A skipped record leaves stored_ at 0, so the altitude base, the integration and the
        // smoothing all begin at the first record of the period.
        if (InPeriodSkip()) {
            // Nothing of an earlier load may show through the skipped slots.
            tables_.FlightRecords[index_] = FlightRecord{};
        } else {
            StoreSensorRecord(packet, result);
            if ((index_ - (options_.Period ? options_.Period->Start : 0)) % kProgressEvery == 0)
                ReportProgress(frames.Offset(), size);
        }
        ++index_;
        tables_.RecordCount = index_ + 1;
    }
    result.RecordCount = index_;
    result.ReachedFileEnd = !PeriodEnded() && !tableFull;
    if (result.ReachedFileEnd) {
        // Asked only when the frames ran out: the bytes may have ended because reading stopped,
        // not because the file did.
        if (std::optional<std::string> why = unreadRest()) {
            result.ReachedFileEnd = false;
            result.Messages.push_back(*why + ": загружено записей " + std::to_string(index_) +
                                      ", остаток файла не прочитан");
        }
    }
    // Without a burnout the values reached at the last record are given; otherwise Integrate has
    // already set those of the burnout.
    if (!burnoutNoted_) {
        result.Speed = integration_.Speed();
        result.Altitude = integration_.Altitude();
    }
    if (tableFull)
        result.Messages.push_back("Лог длиннее таблиц данных: загружено записей " + std::to_string(index_) +
                                  ", остаток файла не прочитан");
    // When part of the file was left unread, a frame cut at that point says nothing about the
    // file, so the message is held back.
    if (frames.EndedInsideFrame() && result.ReachedFileEnd)
        result.Messages.push_back("Файл лога обрывается внутри пакета: загружено записей " + std::to_string(index_) +
                                  ", неполный последний пакет пропущен");
    // Adds frames cut short by another frame start to the packets that were too short for their
    // type.
    damaged += frames.BrokenFrames();
    if (damaged > 0)
        result.Messages.push_back("В файле лога повреждены пакеты, они пропущены: " + std::to_string(damaged));
    return result;
}

void StreamLogReader::StoreSensorRecord(std::span<const std::uint8_t> packet, StreamLoadResult& result) {
    FlightRecord record = DecodeSensorPacket(packet);
    // Taken before the 1 g correction, so the option changes the stored and charted value but not
    // the integration.
    const std::int32_t accelerationZ = record[FlightField::AccelerationZ];
    if (options_.Compensate1G) record[FlightField::AccelerationZ] -= kStreamOneGInMg;
    record[FlightField::BaroAltitude] = LimitedAltitude(record[FlightField::BaroAltitude]);
    Integrate(accelerationZ, record, result);
    const auto errorFlags = static_cast<std::uint32_t>(record[FlightField::ErrorFlags]);
    result.Errors.Count(errorFlags);
    // The first servo's trace shows where the controller reported errors.
    constexpr std::int32_t kErrorMark = 100;
    record[FlightField::Servo1] = errorFlags != 0 ? kErrorMark : 0;
    // A fix goes into one record only; records up to the next fix keep the zeros they were decoded
    // with.
    if (pendingFix_) {
        record[FlightField::Latitude] = pendingFix_->Latitude;
        record[FlightField::Longitude] = pendingFix_->Longitude;
        record[FlightField::GpsStatus] = pendingFix_->Status;
        record[FlightField::GpsSpeed] = pendingFix_->Speed;
        record[FlightField::GpsAltitude] = pendingFix_->Altitude;
        pendingFix_.reset();
    }
    tables_.FlightRecords[index_] = record;
    // The seed flag and LimitedAltitude both read stored_ == 0 as the first record, so the counter
    // may rise only after this.
    for (auto* steps : steps_) steps->AppendStreamRecord(record, lastFix_, stored_ == 0);
    ++stored_;
}

// The first stored record sets the base and reads 0. With a base of 1200 and a limit of 30, a raw
// 1250 gives 30, since 50 is cut to the step; a second 1250 gives 50, now within 0 to 60.
std::int32_t StreamLogReader::LimitedAltitude(std::int32_t raw) {
    if (stored_ == 0) {
        altitudeBase_ = raw;
        lastAltitude_ = 0;
        return 0;
    }
    // A limit below 0 holds the altitude where it is; the bounds are worked
    // out past 32 bits, as the limit may be any integer the settings hold.
    const std::int64_t limit = std::max(options_.AltitudeStepLimit, 0);
    const std::int64_t last = lastAltitude_;
    lastAltitude_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{raw} - altitudeBase_, last - limit, last + limit));
    return lastAltitude_;
}

void StreamLogReader::Integrate(std::int32_t accelerationZ, FlightRecord& record, StreamLoadResult& result) {
    WorkingRecord working;
    integration_.IntegrateAcceleration(accelerationZ, working);
    record[FlightField::AccelSpeed] = working.AccelSpeed;
    record[FlightField::AccelAltitude] = working.AccelAltitude;
    if (!integration_.Launched()) return;
    // Log lines stop at burnout or after the set number, whichever comes first.
    if (!integration_.BurnedOut() && recordsSinceLaunch_ < kIntegrationLines) {
        ++recordsSinceLaunch_;
        const std::string line = "Acc:" + GroupedNumber(integration_.Average(), 1) +
                                 "  Spd:" + GroupedNumber(integration_.Speed(), 8) +
                                 "  Alt:" + GroupedNumber(integration_.Altitude(), 8);
        for (auto* steps : steps_) steps->AddLogLine(line);
    }
    // Burnout stays true for later records, so the flag keeps the values of the moment it was
    // first seen.
    if (integration_.BurnedOut() && !burnoutNoted_) {
        burnoutNoted_ = true;
        result.Speed = integration_.Speed();
        result.Altitude = integration_.Altitude();
    }
}

void StreamLogReader::ReportProgress(std::uint64_t bytesRead, std::uint64_t size) {
    // An open-ended period has End 0 and falls back to bytes read, which also keeps the divisor
    // above 0. For a period of 200 to 600, record 300 gives 100 * 100 / 400 = 25.
    const bool byPeriod = options_.Period && options_.Period->End > options_.Period->Start;
    const double done = byPeriod ? double(index_ - options_.Period->Start) * kWholePercent /
                                       (options_.Period->End - options_.Period->Start)
                                 : double(bytesRead) * kWholePercent / double(size);
    const int percent = static_cast<int>(Round(done));
    // In a long log many reports round to the same percent; the steps hear only of a change.
    // Starting from -1 lets 0 through.
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    for (auto* steps : steps_) steps->ShowProgress(percent);
}
