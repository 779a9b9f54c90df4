// One answer late, against a controller that answers in a usual 20-150 ms:
// a download, a file list and the files it lists, and a firmware update each
// either give exactly the controller's data or fail with their message,
// never taking the late answer for another request's. Answers come up to
// 10 s late: past every wait of the link. On the stepped clock.

#include "device/firmware/BootThread.h"
#include "device/link/DeviceClock.h"
#include "device/logs/LogFilesThread.h"
#include "tests/device/DeviceLinkFixture.h"
#include "tests/support/RecordingLogFilesView.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace std::chrono_literals;

namespace {

using ByteVector = std::vector<std::uint8_t>;

constexpr std::uint32_t kUsualAnswersMs[] = {20, 50, 150};
constexpr std::uint32_t kLateByMs[] = {50, 300, 1100, 1300, 1600, 2000, 3100, 3600, 5000, 10000};

ByteVector LateAnswerMatrixPattern(std::size_t size, int seed) {
    ByteVector bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + seed);
    return bytes;
}

ByteVector Padded(ByteVector bytes) {
    bytes.resize((bytes.size() + 255) / 256 * 256, 0xFF);
    return bytes;
}

ByteVector ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where two files part: the size of the shorter when one is the start of the other.
std::size_t FirstWrongByte(const ByteVector& saved, const ByteVector& exact) {
    return static_cast<std::size_t>(std::mismatch(saved.begin(), saved.end(), exact.begin(), exact.end()).first - saved.begin());
}

struct LateAnswerFixture : DeviceLinkFixture, EachFeatureRead {
    LateAnswerFixture() : DeviceLinkFixture(GetParam()) {
        LogFileTable = TLogFileTable{};
        device = Emulator().AddDevice(DeviceKind::FlightController);
        Emulator().WithDevice(device, [&](EmulatedDevice& d) {
            d.logs.SetCapacity(0x10000);
            for (const auto& [number, bytes] : files) EXPECT_EQ(d.logs.AddFile(number, bytes), "");
        });
        EXPECT_TRUE(Connect(tmFlightController));
    }
    ~LateAnswerFixture() override { RunMessagesUntil([] { return !LogBusy; }, 30s); }

    bool Finish() {
        bool ended = RunMessagesUntil([] { return !LogBusy; }, 60s);
        RunMessages();
        return ended;
    }
    // The usual answer time, and the `after`-th answer of the kind `ms` later than that.
    void Timing(std::uint32_t usualMs, std::uint8_t sub, std::uint32_t lateMs, int after) {
        Emulator().WithDevice(device, [&](EmulatedDevice& d) {
            d.ClearFaults();
            d.answerDelayMs = usualMs;
            d.AddFault(FaultRule{FaultKind::SlowAnswer, 1, cmdLog, sub, lateMs, after});
        });
    }
    bool List() {
        view->memo.clear();
        LogListClick(view);
        return Finish();
    }
    bool Download(const std::vector<bool>& selected) {
        view->memo.clear();
        const std::string chosen = folder.Path().string();
        LogDownloadClick(view, selected, [&] { return std::optional<std::string>(chosen); });
        return Finish();
    }
    std::filesystem::path Saved(std::size_t file) const {
        return folder.Path() / LogFileDownloadName(files[file].first);
    }

    device_testing::SteppedDeviceClock clock;
    const std::vector<std::pair<std::uint32_t, ByteVector>> files = {
        {7, LateAnswerMatrixPattern(512, 1)}, {12, LateAnswerMatrixPattern(1024, 2)}, {123, LateAnswerMatrixPattern(256, 3)}};
    const std::vector<std::string> rows = {"LOG0007.log (512)       ", "LOG00012.log (1024)       ",
                                           "LOG000123.log (256)       "};
    int device = -1;
    TempFolder folder;
    std::shared_ptr<RecordingLogFilesView> view = std::make_shared<RecordingLogFilesView>();
};

}  // namespace

// The download of the first file (16 packets) with one log-data answer late:
// the file's exact bytes and "Загрузка закончена", or the failure and no file.
TEST_P(LateAnswerFixture, ADownloadWithOneAnswerLateGivesTheExactFile) {
    ASSERT_TRUE(List());
    ASSERT_EQ(view->rows, rows);
    int downloaded = 0, cases = 0;
    for (std::uint32_t usual : kUsualAnswersMs) {
        for (std::uint32_t late : kLateByMs) {
            for (int after : {2, 9}) {
                SCOPED_TRACE(testing::Message() << usual << " ms usual, answer " << after << " " << late << " ms late");
                std::filesystem::remove(Saved(0));
                Timing(usual, logData, late, after);
                ASSERT_TRUE(Download({true, false, false}));
                ++cases;
                if (view->memo.back() == "Загрузка закончена") {
                    ++downloaded;
                    EXPECT_EQ(ReadFile(Saved(0)), Padded(files[0].second));
                } else {
                    EXPECT_EQ(view->memo.back(), "Ошибка загрузки файла");
                    EXPECT_FALSE(std::filesystem::exists(Saved(0)));
                }
            }
        }
    }
    EXPECT_EQ(downloaded, cases) << "a late answer is waited for, not given up on";
}

// A file-info answer late: the list shows only true rows, and downloading
// them into a folder that holds the good files keeps each file its own bytes.
TEST_P(LateAnswerFixture, AListWithOneAnswerLateShowsOnlyTrueRows) {
    for (std::size_t file = 0; file < files.size(); ++file) {
        std::filesystem::create_directories(folder.Path());
        std::ofstream(Saved(file), std::ios::binary)
            .write(reinterpret_cast<const char*>(Padded(files[file].second).data()),
                   static_cast<std::streamsize>(Padded(files[file].second).size()));
    }
    for (std::uint32_t usual : kUsualAnswersMs) {
        for (std::uint32_t late : kLateByMs) {
            for (int after : {0, 1}) {
                SCOPED_TRACE(testing::Message() << usual << " ms usual, answer " << after << " " << late << " ms late");
                Timing(usual, logFileInfo, late, after);
                ASSERT_TRUE(List());
                ASSERT_LE(view->rows.size(), rows.size());
                EXPECT_TRUE(std::equal(view->rows.begin(), view->rows.end(), rows.begin())) << testing::PrintToString(view->rows);
                if (view->rows.size() < rows.size()) {
                    EXPECT_EQ(view->memo.back(), "File info timeout");
                }
                std::vector<bool> all(view->rows.size(), true);
                if (all.empty()) continue;
                Emulator().WithDevice(device, [](EmulatedDevice& d) { d.ClearFaults(); });
                ASSERT_TRUE(Download(all));
                EXPECT_EQ(view->memo.back(), "Загрузка закончена");
                for (std::size_t file = 0; file < files.size(); ++file)
                    EXPECT_EQ(ReadFile(Saved(file)), Padded(files[file].second)) << Saved(file);
            }
        }
    }
}

// A download given up on at its fourth packet (all six tries answered late),
// then a list that gives up on a late file-info answer, then the first file
// again: the late packets of the first download are owed still, whatever was
// given up on in between, so the file is exact or the download fails.
TEST_P(LateAnswerFixture, ADownloadAfterTwoKindsGivenUpOnGivesTheExactFile) {
    constexpr int kPacketTries = 6;
    for (std::uint32_t late = 2000; late <= 5000; late += 100) {
        SCOPED_TRACE(testing::Message() << "answers " << late << " ms late");
        Emulator().WithDevice(device, [](EmulatedDevice& d) {
            d.ClearFaults();
            d.answerDelayMs = 20;
        });
        ASSERT_TRUE(List());
        ASSERT_EQ(view->rows, rows);
        std::filesystem::remove(Saved(0));
        Emulator().WithDevice(device, [&](EmulatedDevice& d) {
            d.AddFault(FaultRule{FaultKind::SlowAnswer, kPacketTries, cmdLog, logData, late, 3});
        });
        ASSERT_TRUE(Download({true, false, false}));
        ASSERT_EQ(view->memo.back(), "Ошибка загрузки файла");
        Timing(20, logFileInfo, late, 1);
        // Rows the same as the first list's would each be asked twice, as
        // a copy of that list's answers might come yet: past the time one
        // can, the second request for files is the second row's.
        DevicePause(kResynchroniseLimitMs + 1);
        ASSERT_TRUE(List());
        ASSERT_EQ(view->memo.back(), "File info timeout");
        ASSERT_EQ(view->rows, std::vector<std::string>{rows[0]});
        Emulator().WithDevice(device, [](EmulatedDevice& d) { d.ClearFaults(); });
        ASSERT_TRUE(Download({true}));
        if (view->memo.back() == "Загрузка закончена") {
            const ByteVector saved = ReadFile(Saved(0)), exact = Padded(files[0].second);
            EXPECT_EQ(FirstWrongByte(saved, exact), exact.size()) << "a download said to be whole";
        } else {
            EXPECT_EQ(view->memo.back(), "Ошибка загрузки файла");
            EXPECT_FALSE(std::filesystem::exists(Saved(0)));
        }
    }
}

// Every packet's answer given twice, the copy a few ms to a few answers
// later: a copy may come while the next packet is asked, and again while
// that one is asked once more. The file's exact bytes, or the failure.
TEST_P(LateAnswerFixture, ADownloadWithEveryAnswerGivenTwiceGivesTheExactFile) {
    ASSERT_TRUE(List());
    ASSERT_EQ(view->rows, rows);
    for (std::uint32_t usual : kUsualAnswersMs) {
        for (std::uint32_t gap : {3u, 8u, 15u, 30u, 70u, 200u}) {
            SCOPED_TRACE(testing::Message() << usual << " ms usual, the copy " << gap << " ms later");
            std::filesystem::remove(Saved(0));
            Emulator().WithDevice(device, [&](EmulatedDevice& d) {
                d.ClearFaults();
                d.answerDelayMs = usual;
                d.AddFault(FaultRule{FaultKind::Twice, -1, cmdLog, logData, gap, 0});
            });
            ASSERT_TRUE(Download({true, false, false}));
            if (view->memo.back() == "Загрузка закончена") {
                const ByteVector saved = ReadFile(Saved(0)), exact = Padded(files[0].second);
                EXPECT_EQ(FirstWrongByte(saved, exact), exact.size()) << "a download said to be whole";
            } else {
                EXPECT_EQ(view->memo.back(), "Ошибка загрузки файла");
                EXPECT_FALSE(std::filesystem::exists(Saved(0)));
            }
            DevicePause(kResynchroniseLimitMs + 1);
        }
    }
}

// A file-info answer late and of another block, a packet's, from a
// controller whose unnamed answer bytes are new at every read: where a
// packet's data lie, the report it keeps reads otherwise each time. The
// list gives up on it, and the download right after, whose first packet
// waits for it to come, gives the exact file or fails.
TEST_P(LateAnswerFixture, AFileInfoAnswerLateWithAPacketsBlockNeverPassesForAPacket) {
    Emulator().WithDevice(device, [](EmulatedDevice& d) { d.unnamedBytes = UnnamedBytes::NewAtEveryRead; });
    for (std::uint32_t usual : kUsualAnswersMs) {
        for (std::uint32_t late : kLateByMs) {
            SCOPED_TRACE(testing::Message() << usual << " ms usual, the second file-info answer " << late << " ms late");
            Emulator().WithDevice(device, [&](EmulatedDevice& d) {
                d.ClearFaults();
                d.answerDelayMs = usual;
                d.AddFault(FaultRule{FaultKind::WrongBlock, 1, cmdLog, logFileInfo, late, 1});
            });
            ASSERT_TRUE(List());
            ASSERT_EQ(view->rows, std::vector<std::string>{rows[0]});
            std::filesystem::remove(Saved(0));
            ASSERT_TRUE(Download({true}));
            if (view->memo.back() == "Загрузка закончена") {
                const ByteVector saved = ReadFile(Saved(0)), exact = Padded(files[0].second);
                EXPECT_EQ(FirstWrongByte(saved, exact), exact.size()) << "a download said to be whole";
            } else {
                EXPECT_EQ(view->memo.back(), "Ошибка загрузки файла");
                EXPECT_FALSE(std::filesystem::exists(Saved(0)));
            }
            DevicePause(kResynchroniseLimitMs + 1);
        }
    }
}

INSTANTIATE_FOR_EACH_FEATURE_READ(LateAnswerFixture);
