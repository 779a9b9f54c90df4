// The flight controller's log commands as the log-files window asks them.

#include "tests/support/TempFolder.h"
#include "tests/tools/HidTestCalls.h"
#include "tools/emulator/EmulatorSession.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr std::uint8_t kLog = 7, kLogInfo = 1, kLogFileInfo = 2, kLogData = 3, kLogClear = 4;

std::string Pattern(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    // Steps of 7 run through all 256 values before repeating, and the seed shifts the start: seed
    // 1 begins 1, 8, 15 and seed 2 begins 2, 9, 16, so the two files' bytes differ at every like
    // position.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    return bytes;
}

// A flight controller whose log memory holds two files, with a handle open to it. The third file
// in the folder is no log and must not be counted.
struct LogFixture : ::testing::Test {
    LogFixture() {
        first = folder.Write("LOG00012.log", Pattern(512, 1));
        second = folder.Write("LOG00013.log", Pattern(300, 2));  // not whole pages
        folder.Write("notes.txt", "not a log");
        session.Emulator().AddDevice(DeviceKind::FlightController);
        // WithDevice hands back what the function returns: here the reason the folder could not be
        // loaded, empty when it was.
        std::string why = session.Emulator().WithDevice(0, [this](EmulatedDevice& d) {
            d.logs.SetCapacity(0x10000);
            return d.logs.LoadFolder(folder.Path());
        });
        // EXPECT, as GoogleTest's ASSERT cannot be used in a constructor.
        EXPECT_EQ(why, "");
        handle = std::make_unique<HidHandle>(session.Emulator().DevicePath(0));
    }
    // Members go in reverse order: the handle closes before the emulator session ends, and the
    // folder is removed last.
    TempFolder folder;
    std::string first, second;
    EmulatorSession session;
    std::unique_ptr<HidHandle> handle;
};

Report OffsetPayload(std::uint8_t file, std::uint32_t offset) {
    // The offset goes high byte first: 480 is 0x1E0 and is sent as 0, 0, 1, 0xE0.
    return {file, std::uint8_t(offset >> 24), std::uint8_t(offset >> 16), std::uint8_t(offset >> 8), std::uint8_t(offset)};
}

}  // namespace

TEST_F(LogFixture, LogInfoGivesFileCountMemoryInUseAndSize) {
    auto answer = Ask(handle->Get(), Request(kLog, kLogInfo, {}, 3));
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)[4], kLogInfo);
    EXPECT_EQ((*answer)[5], 2) << "files";
    EXPECT_EQ(BigEndian(*answer, 6, 3), 4u) << "pages in use: 2 + 2 (300 bytes fill two)";
    EXPECT_EQ(BigEndian(*answer, 10, 4), 0x10000u) << "memory size";
}

TEST_F(LogFixture, FileInfoGivesNumberAndSizeInPages) {
    const struct {
        std::uint8_t index;
        int number;
        // Files are asked for by their place from 0, and answer with the number in their name:
        // LOG00012.log is place 0, number 12. The 300-byte file counts two pages of 256.
        std::uint32_t pages;
    } cases[] = {{0, 12, 2}, {1, 13, 2}};
    for (const auto& c : cases) {
        auto answer = Ask(handle->Get(), Request(kLog, kLogFileInfo, {c.index}, 4));
        ASSERT_TRUE(answer);
        EXPECT_EQ((*answer)[4], kLogFileInfo);
        EXPECT_EQ((*answer)[7], c.number);
        EXPECT_EQ(BigEndian(*answer, 8, 3), c.pages);
    }
    EXPECT_FALSE(Ask(handle->Get(), Request(kLog, kLogFileInfo, {2}, 4), 100)) << "no third file";
}

// What no request names (the frame's start and length, the two data bytes
// before the file number, the report's tail) runs on from a counter: the
// same question asked twice gets the same named answer and other bytes.
TEST_F(LogFixture, TheBytesNoRequestNamesComeFromACounterNotTheRequest) {
    const Report request = Request(kLog, kLogFileInfo, {1}, 4);
    // These two hide the fixture's members of the same names.
    auto first = Ask(handle->Get(), request);
    auto second = Ask(handle->Get(), request);
    ASSERT_TRUE(first && second);
    const std::size_t named[] = {3, 4, 7, 8, 9, 10};  // command, sub, file number, size
    for (std::size_t at : named) EXPECT_EQ((*first)[at], (*second)[at]) << at;
    for (std::size_t at : {1, 2, 5, 6, 11, 64}) {
        EXPECT_NE((*first)[at], (*second)[at]) << at;
        EXPECT_NE((*first)[at], request[at]) << at << " echoes the request";
    }
}

TEST_F(LogFixture, LogDataGivesThe32BytesAtAnAbsoluteOffset) {
    // The second file starts on a page boundary at 512, and the rest of its last page reads as
    // 0xFF: 512 + 300 + 212 = 1024.
    std::string memory = Pattern(512, 1) + Pattern(300, 2) + std::string(212, '\xFF');
    // Chosen around the edges: 480 ends the first file, 512 starts the second, 800 has 12 bytes of
    // data and 20 of filler, 992 is filler alone.
    for (std::uint32_t offset : {0u, 32u, 480u, 512u, 800u, 992u}) {
        auto answer = Ask(handle->Get(), Request(kLog, kLogData, OffsetPayload(offset < 512 ? 0 : 1, offset), 8));
        ASSERT_TRUE(answer) << offset;
        EXPECT_EQ((*answer)[4], kLogData);
        EXPECT_EQ(std::string(answer->begin() + 5, answer->begin() + 37), memory.substr(offset, 32)) << offset;
    }
}

TEST_F(LogFixture, ClearAnswersStillErasingThenDone) {
    session.Emulator().WithDevice(0, [](EmulatedDevice& d) {
        d.eraseSteps = 3;
        d.eraseIntervalMs = 20;
    });
    // Sent without reading an answer, so that the loop below sees every status from the first.
    ASSERT_TRUE(Send(handle->Get(), Request(kLog, kLogClear, {}, 4)));
    std::vector<int> statuses;
    // Status 0 means still erasing. Three erase steps give three zeros before the 1 that ends the
    // loop; a poll that times out ends the test instead of looping on.
    while (statuses.empty() || statuses.back() == 0) {
        auto answer = PollAnswer(handle->Get(), kLog, 2000);
        ASSERT_TRUE(answer);
        statuses.push_back((*answer)[5]);
    }
    EXPECT_EQ(statuses, (std::vector<int>{0, 0, 0, 1}));
    auto info = Ask(handle->Get(), Request(kLog, kLogInfo, {}, 3));
    ASSERT_TRUE(info);
    EXPECT_EQ((*info)[5], 0) << "no files after the clear";
    EXPECT_EQ(BigEndian(*info, 6, 3), 0u);
}

TEST(EmulatorLogMemory, RefusesWhatTheControllerCouldNotHold) {
    TempFolder folder;
    folder.Write("a.log", std::string(1000, 'x'));
    // 768 bytes are three pages, but 1000 bytes need four, so the load must fail; at 1024 the same
    // file just fits.
    LogMemory memory(768);
    EXPECT_NE(memory.LoadFolder(folder.Path()), "");
    EXPECT_TRUE(memory.Files().empty()) << "nothing half-loaded";
    EXPECT_NE(memory.LoadFolder(folder.Path() / "missing"), "");
    memory.SetCapacity(1024);
    EXPECT_EQ(memory.LoadFolder(folder.Path()), "");
    EXPECT_EQ(memory.Files().at(0).number, 1u) << "a name without a number takes its place in the list";
    EXPECT_EQ(memory.UsedBytes(), 1024u);
}
