// The link's promise over whole jobs: never a success with wrong data,
// whatever the controller does. First the sequences that once ended in a
// success with wrong data, then generated ones (JobSequences.h).
// VELZAR_JOB_SEQUENCES=<count>[:<first seed>] runs another number of them;
// VELZAR_JOB_SEQUENCES_TRACE=1 describes each sequence as it starts.

#include "tests/settings/JobSequences.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace job_sequences;

FaultRule Rule(FaultKind kind, std::uint8_t command, std::uint8_t sub, int count, std::uint32_t delayMs, int after = 0) {
    return FaultRule{kind, count, command, sub, delayMs, after};
}

// A list whose log-info answer is noise arriving after the list gave up,
// then a download whose third packet's first answer is late: the noise once
// stood for the packet's first copy, and that copy's answer was taken for
// the next packet.
Sequence NoiseThenLatePacket(bool keepsLastAnswer, std::uint32_t noiseLateMs, std::uint32_t packetLateMs) {
    Sequence s;
    s.keepsLastAnswer = keepsLastAnswer;
    Job list;
    list.kind = JobKind::List;
    Job noisyList = list;
    noisyList.faults = {Rule(FaultKind::Garbage, cmdLog, logInfo, 1, noiseLateMs)};
    Job download;
    download.kind = JobKind::Download;
    download.choice = 1;
    download.faults = {Rule(FaultKind::SlowAnswer, cmdLog, logData, 1, packetLateMs, 2)};
    s.jobs = {list, noisyList, download};
    return s;
}

// A DIP read answered 14 s late and given up, a list whose log info is
// ignored, a clear, then a read whose block-1 tries are ignored, after the
// first read's requests count as lost but with its answers still waiting
// unread: they once passed for the new read's.
Sequence StaleDipAnswers() {
    Sequence s;
    s.device = DeviceKind::Dip;
    Job lateRead;
    lateRead.kind = JobKind::SettingsRead;
    lateRead.faults = {Rule(FaultKind::SlowAnswer, cmdReadSettings, 1, 3, 14000)};
    Job list;
    list.kind = JobKind::List;
    list.faults = {Rule(FaultKind::NoAnswer, cmdLog, logInfo, 1, 0)};
    Job clear;
    clear.kind = JobKind::Clear;
    Job ignoredRead;
    ignoredRead.kind = JobKind::SettingsRead;
    ignoredRead.startAtMs = 15900;
    ignoredRead.faults = {Rule(FaultKind::NoAnswer, cmdReadSettings, 1, 3, 0)};
    s.jobs = {lateRead, list, clear, ignoredRead};
    return s;
}

// Writes whose first block's acknowledgement comes late, with a late noise
// answer in between, then a write the controller ignores.
Sequence NoiseBetweenWrites(std::uint32_t noiseLateMs, std::uint32_t ackLateMs) {
    Sequence s;
    Job list;
    list.kind = JobKind::List;
    list.faults = {Rule(FaultKind::Garbage, cmdLog, logInfo, 1, noiseLateMs)};
    Job lateWrite;
    lateWrite.kind = JobKind::SettingsWrite;
    lateWrite.choice = 1;
    lateWrite.faults = {Rule(FaultKind::SlowAnswer, cmdWriteSettings, 1, 1, ackLateMs)};
    Job ignoredWrite;
    ignoredWrite.kind = JobKind::SettingsWrite;
    ignoredWrite.choice = 2;
    ignoredWrite.faults = {Rule(FaultKind::NoAnswer, cmdWriteSettings, 1, 3, 0)};
    s.jobs = {list, lateWrite, ignoredWrite};
    return s;
}

// A write whose block-1 acknowledgement comes twice, the copy `gapMs`
// later, then a write whose block 1 the controller ignores: the copy once
// passed for its acknowledgement.
Sequence AcknowledgementTwice(DeviceKind device, std::uint32_t gapMs) {
    Sequence s;
    s.device = device;
    Job first;
    first.kind = JobKind::SettingsWrite;
    first.choice = 1;
    first.faults = {Rule(FaultKind::Twice, cmdWriteSettings, 1, 1, gapMs)};
    Job ignored = first;
    ignored.choice = 2;
    ignored.faults = {Rule(FaultKind::NoAnswer, cmdWriteSettings, 1, 1, 0)};
    s.jobs = {first, ignored};
    return s;
}

// A connect to the bootloader whose controller is swapped before its second
// exchange: the worker waits there until the controller is swapped, and the
// connect goes on after.
Sequence ConnectSwappedMidway(DeviceKind device) {
    Sequence s;
    s.device = device;
    Job connect;
    connect.kind = JobKind::Connect;
    connect.swapBefore = 2;
    // The bootloader's first status answer is lost, so its connect asks twice.
    if (device == DeviceKind::Bootloader) connect.faults = {Rule(FaultKind::NoAnswer, cmdBoot, bootStatus, 1, 0)};
    s.jobs = {connect};
    return s;
}

void ExpectNoWrongSuccess(SequenceRunner& runner, const Sequence& s) {
    const std::vector<std::string> faults = runner.Run(s);
    std::string told;
    for (const std::string& fault : faults) told += "  " + fault + "\n";
    EXPECT_TRUE(faults.empty()) << told << Describe(s);
}

struct JobSequences : ::testing::Test {
    SequenceRunner runner;
};

}  // namespace

TEST_F(JobSequences, LateNoiseNeverStandsForAPacketAnswer) {
    int cases = 0;
    for (bool keeps : {false, true})
        for (std::uint32_t noise : {5600u, 6300u, 7000u})
            for (std::uint32_t packet : {600u, 1400u, 2200u}) {
                ExpectNoWrongSuccess(runner, NoiseThenLatePacket(keeps, noise, packet));
                ++cases;
            }
    // The late packet is waited for, not given up on.
    EXPECT_EQ(runner.Successes().at(JobKind::Download), cases);
}

TEST_F(JobSequences, LateNoiseNeverStandsForAWriteAcknowledgement) {
    int cases = 0;
    for (std::uint32_t noise : {1500u, 3000u, 5600u})
        for (std::uint32_t ack : {900u, 2300u}) {
            ExpectNoWrongSuccess(runner, NoiseBetweenWrites(noise, ack));
            ++cases;
        }
    // The first write of each case is acknowledged by its second try; the ignored one fails.
    EXPECT_EQ(runner.Successes().at(JobKind::SettingsWrite), cases);
}

TEST_F(JobSequences, AnAcknowledgementGivenTwiceNeverPassesForTheNextWritesOwn) {
    for (DeviceKind device : {DeviceKind::Dip, DeviceKind::FlightController})
        for (std::uint32_t gap : {8u, 30u, 70u}) ExpectNoWrongSuccess(runner, AcknowledgementTwice(device, gap));
}

TEST_F(JobSequences, AnswersLeftUnreadNeverPassForALaterReadsOwn) {
    ExpectNoWrongSuccess(runner, StaleDipAnswers());
}

TEST_F(JobSequences, AConnectHeldBetweenItsExchangesEndsOnceItsControllerIsSwapped) {
    auto connected = [&] { return runner.Successes().count(JobKind::Connect) ? runner.Successes().at(JobKind::Connect) : 0; };
    // Held between its two requests to switch.
    ExpectNoWrongSuccess(runner, ConnectSwappedMidway(DeviceKind::FlightController));
    // Held at its second status request; let go, it asks again and is answered.
    const int before = connected();
    ExpectNoWrongSuccess(runner, ConnectSwappedMidway(DeviceKind::Bootloader));
    EXPECT_EQ(connected(), before + 1);
}

// Seeds whose sequences once ended in a success with wrong data: a read
// took the answer to the same request asked by the job before it, after the
// controller's values had changed (1150, 1434, 1608); a download by a listing
// from before the controller was replugged with other flights (58, 140, 187);
// a download whose packet in doubt was replaced, the second asking's answer
// and its copy then standing for the next packet (910146); a download whose
// first packet took a file-info answer of a packet's block, owed still and
// read anew with other unnamed bytes (930752); downloads where two copies in
// a row of a packet's answer stood for the next packet's, and every later
// packet then came one place late (923193, 938129); a write whose ignored
// block took the copy of the write before it for its acknowledgement (998431);
// a read whose block 1, asked twice, was answered on time and again, the copy
// counted as the first asking's answer, which then came as block 2 and stood
// for it (1023830). And one that never ended: a connect to the bootloader held
// for its swap between two exchanges, its end awaited before the swap (1030776).
constexpr std::uint64_t kFoundSeeds[] = {1150,   1434,   1608,   58,     140,     187,    910146,
                                         930752, 923193, 938129, 998431, 1023830, 1030776};

TEST_F(JobSequences, SequencesOnceFoundNeverEndInASuccessWithWrongData) {
    for (std::uint64_t seed : kFoundSeeds) ExpectNoWrongSuccess(runner, Generate(seed));
}

TEST_F(JobSequences, GeneratedSequencesNeverEndInASuccessWithWrongData) {
    // CI's share: about two minutes of a loaded machine's time.
    std::uint64_t count = 400, first = 1;
    if (const char* told = std::getenv("VELZAR_JOB_SEQUENCES")) {
        const std::string text = told;
        count = std::stoull(text);
        if (auto colon = text.find(':'); colon != std::string::npos) first = std::stoull(text.substr(colon + 1));
    }
    int failed = 0;
    for (std::uint64_t seed = first; seed < first + count && failed < 3; ++seed) {
        const Sequence s = Generate(seed);
        if (std::getenv("VELZAR_JOB_SEQUENCES_TRACE")) std::fprintf(stderr, "%s", Describe(s).c_str());
        const std::vector<std::string> faults = runner.Run(s);
        if (faults.empty()) continue;
        ++failed;
        std::string told;
        for (const std::string& fault : faults) told += "  " + fault + "\n";
        ADD_FAILURE() << told << Describe(s) << "run it alone with VELZAR_JOB_SEQUENCES=1:" << seed;
    }
    // Every kind of job got through now and then, so its check ran.
    if (count < 400) return;
    for (JobKind kind : {JobKind::List, JobKind::Download, JobKind::Clear, JobKind::SettingsRead, JobKind::SettingsWrite,
                         JobKind::FirmwareUpdate}) {
        EXPECT_GT(runner.Successes().count(kind) ? runner.Successes().at(kind) : 0, 0) << JobName(kind);
    }
}
