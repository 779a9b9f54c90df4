// The log-file worker end to end against the emulator: list, download and
// clear, and each failure with its message and the window left usable.

#include "device/logs/LogFilesThread.h"
#include "device/link/DeviceClock.h"
#include "device/link/DeviceWorkers.h"
#include "tests/device/DeviceLinkFixture.h"
#include "tests/device/ThrowingWake.h"
#include "tests/support/RecordingLogFilesView.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <set>

using namespace std::chrono_literals;

namespace {

// Because 7 is odd, 256 consecutive bytes are all different, so the eight 32-byte packets of a
// 256-byte file differ from one another. A packet written in another's place therefore changes the
// file. Beyond 256 bytes the sequence repeats: packet 8 equals packet 0.
std::vector<std::uint8_t> LogFilesThreadPattern(std::size_t size, int seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
}

// Fills up with 0xFF to the next multiple of 256, as the controller's memory holds the file. For
// 300 bytes, (300 + 255) / 256 = 2 blocks, so 512 bytes, the last 212 of them filler.
std::vector<std::uint8_t> LogFilesThreadPadded(std::vector<std::uint8_t> bytes) {
    bytes.resize((bytes.size() + 255) / 256 * 256, 0xFF);
    return bytes;
}

// Gives an empty vector for a file that cannot be opened, so a missing download shows up as a
// difference instead of an exception.
std::vector<std::uint8_t> LogFilesThreadReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted, since a directory iterator promises no order. Part files are listed as well, so
// comparing with the exact names also proves that no leftovers exist.
std::vector<std::string> LogFilesThreadFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The worker's waits and the emulator's answer delays pass on the stepped
// clock: a time-out costs no real time.
struct LogFilesFixture : DeviceLinkFixture, EachFeatureRead {
    LogFilesFixture() : LogFilesFixture(DeviceKind::FlightController, tmFlightController) {}
    // The constructor that does the work. A derived fixture uses it to run the same tests against
    // another kind of device with its own mode.
    LogFilesFixture(DeviceKind kind, std::int32_t mode) : DeviceLinkFixture(GetParam()) {
        // LogFileTable is global, so a listing from the test before would otherwise still be
        // there.
        LogFileTable = TLogFileTable{};
        device = Emulator().AddDevice(kind);
        Emulator().WithDevice(device, [&](EmulatedDevice& d) {
            d.logs.SetCapacity(0x10000);
            for (const auto& [number, bytes] : files) EXPECT_EQ(d.logs.AddFile(number, bytes), "");
        });
        EXPECT_TRUE(Connect(mode));
    }
    ~LogFilesFixture() override {
        // LogBusy and the table are shared by the whole process. A job left running would make the
        // next test's buttons do nothing, so it is waited for here.
        RunMessagesUntil([] { return !LogBusy; }, 30s);
    }
    // Runs the GUI thread until the job has ended and its window updates are shown.
    bool Finish(std::chrono::milliseconds within = 120s) {
        bool ended = RunMessagesUntil([] { return !LogBusy; }, within);
        RunMessages();
        EXPECT_EQ(view->offGuiThread, 0);
        return ended;
    }
    bool List() {
        LogListClick(view);
        return Finish();
    }
    // Takes one flag per listed row, in row order. The folder callback stands in for the dialog
    // and gives the test's own folder unless another is named. The result is that of Finish(), so
    // a failed download also returns true.
    bool Download(std::vector<bool> selected, std::string folderName = {}) {
        std::string chosen = folderName.empty() ? folder.Path().string() : folderName;
        LogDownloadClick(view, selected, [&] { return std::optional<std::string>(chosen); });
        return Finish();
    }
    // Spoils the answers to one kind of log request. A negative count has no limit and lasts until
    // NoFaults(); a positive one uses itself up. Rules add up, so a test that wants a single fault
    // clears the earlier ones first.
    void Fault(FaultKind kind, std::uint8_t sub, int count = -1) {
        Emulator().WithDevice(device, [&](EmulatedDevice& d) {
            FaultRule rule;
            rule.kind = kind;
            rule.count = count;
            rule.command = cmdLog;
            rule.sub = sub;
            d.AddFault(rule);
        });
    }
    void NoFaults() {
        Emulator().WithDevice(device, [](EmulatedDevice& d) { d.ClearFaults(); });
    }
    std::vector<std::uint8_t> Memory(std::size_t file) {
        return LogFilesThreadPadded(files[file].second);
    }
    // Delays the answers to all requests, while LateData() below touches the log-data ones alone.
    // The two are used together to make one answer stand out from the usual pace.
    void AnswerDelay(std::uint32_t ms) {
        Emulator().WithDevice(device, [&](EmulatedDevice& d) { d.answerDelayMs = ms; });
    }
    // The log-data answers from the `after`-th on come `ms` late, `count` of them (negative: all).
    void LateData(std::uint32_t ms, int count = -1, int after = 0) {
        // With a count of 1 and `after` 3, the answers to the first three data requests come at
        // the usual pace, the fourth comes late, and the rest are normal again.
        Emulator().WithDevice(device, [&](EmulatedDevice& d) {
            d.AddFault(FaultRule{FaultKind::SlowAnswer, count, cmdLog, logData, ms, after});
        });
    }
    // Downloads the third file (eight packets) and checks what must hold however late the
    // answers come: its exact bytes under its name, or "Ошибка загрузки файла" and no file at
    // all. True when it was downloaded.
    bool DownloadIsExactOrFails() {
        // Removes the file of an earlier call, which would otherwise pass for the result of this
        // one.
        std::filesystem::remove(folder.Path() / "LOG00123.log");
        view->memo.clear();
        EXPECT_TRUE(Download({false, false, true}));
        // The last memo line decides which of the two outcomes is checked. An ending that is
        // neither falls through to the failure branch and fails the comparison there.
        if (!view->memo.empty() && view->memo.back() == "Загрузка закончена") {
            EXPECT_EQ(LogFilesThreadFilesIn(folder.Path()), std::vector<std::string>{"LOG00123.log"});
            EXPECT_EQ(LogFilesThreadReadFile(folder.Path() / "LOG00123.log"), Memory(2)) << "a late answer was taken for another packet";
            return true;
        }
        // The caption is built from the third entry of the current table, so a listing must have
        // been made before this is called.
        EXPECT_EQ(view->memo, (std::vector<std::string>{"Начало загрузки файла: " + LogFileRowCaption(LogFileTable.Entries[2]),
                                                        "Ошибка загрузки файла"}));
        EXPECT_TRUE(LogFilesThreadFilesIn(folder.Path()).empty());
        return false;
    }

    device_testing::SteppedDeviceClock clock;
    // Padded, the files take 512, 512 and 256 bytes, which puts them at offsets 0, 512 and 1024.
    // The second is the one with filler, and its last packets are alike because they hold nothing
    // but 0xFF.
    const std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> files = {
        {7, LogFilesThreadPattern(512, 1)}, {12, LogFilesThreadPattern(300, 2)}, {123, LogFilesThreadPattern(256, 3)}};
    int device = -1;
    TempFolder folder;
    // Shared so that a test can let go of it while a job is running, or put a fresh one in its
    // place between two jobs.
    std::shared_ptr<RecordingLogFilesView> view = std::make_shared<RecordingLogFilesView>();
};

// The same files and helpers on the other kind of device. The tests on late and repeated answers
// run on both.
struct DipLogFilesFixture : LogFilesFixture {
    DipLogFilesFixture() : LogFilesFixture(DeviceKind::Dip, tmDip) {}
};

// Three lines per file: its index, its listed name, and its size. The second file was stored with
// 300 bytes and is reported with its padded 512.
const std::vector<std::string> kListedMemo = {
    "Read File info: 0", "Files name: LOG0007.log",   "File size: 512", "Read File info: 1", "Files name: LOG00012.log",
    "File size: 512",    "Read File info: 2",         "Files name: LOG000123.log", "File size: 256"};
const std::vector<std::string> kListedRows = {"LOG0007.log (512)       ", "LOG00012.log (512)       ",
                                              "LOG000123.log (256)       "};

}  // namespace

// The list puts "LOG000" before the plain number, so its names grow with the digits. A saved name
// has "LOG00" and the number filled to three digits: 7 gives 007, and 4567 stays whole.
TEST(LogFileNamesTest, ListAndDownloadNamesFollowTheirOwnRules) {
    const struct {
        std::uint32_t number;
        const char* listed;
        const char* saved;
    } cases[] = {{7, "LOG0007.log (256)       ", "LOG00007.log"},
                 {12, "LOG00012.log (256)       ", "LOG00012.log"},
                 {123, "LOG000123.log (256)       ", "LOG00123.log"},
                 {4567, "LOG0004567.log (256)       ", "LOG004567.log"}};
    for (const auto& c : cases) {
        EXPECT_EQ(LogFileRowCaption({c.number, 256}), c.listed);
        EXPECT_EQ(LogFileDownloadName(c.number), c.saved);
    }
}

// A copy takes the lowest free number from 2 on, filling gaps: with the plain name and _3 taken,
// the result is _2. Names of other file numbers do not count.
TEST(LogFileNamesTest, ANameThisDownloadHasWrittenGetsTheFirstFreeCopyNumber) {
    const struct {
        std::set<std::string> taken;
        const char* name;
    } cases[] = {{{}, "LOG00007.log"},
                 {{"LOG00012.log"}, "LOG00007.log"},
                 {{"LOG00007.log"}, "LOG00007_2.log"},
                 {{"LOG00007.log", "LOG00007_2.log"}, "LOG00007_3.log"},
                 {{"LOG00007.log", "LOG00007_3.log"}, "LOG00007_2.log"}};
    for (const auto& c : cases) EXPECT_EQ(LogFileDownloadName(7, c.taken), c.name);
}

TEST_P(LogFilesFixture, TheListShowsEveryFileWithItsSizeAndTheMemoryInUse) {
    ASSERT_TRUE(List());
    EXPECT_EQ(view->memo, kListedMemo);
    EXPECT_EQ(view->rows, kListedRows);
    // 1280 * 100 / 65536 is 1.95, so the value shown is rounded and not cut off to 1.
    EXPECT_EQ(view->gauge, 2) << "1280 of 65536 bytes";
    // The refreshes belong to a listing that got to its end. The one that stops at a file-info
    // time-out shows none.
    EXPECT_EQ(view->windowRefreshes, 1);
    EXPECT_EQ(view->gaugeRefreshes, 1);
    ASSERT_EQ(LogFileTable.Count, 3u);
    EXPECT_EQ(LogFileTable.Entries[2].Number, 123u);
    EXPECT_EQ(LogFileTable.Entries[2].Size, 256u);
}

TEST_P(LogFilesFixture, AnEmptyMemoryOrOneOfSizeZeroListsNothingAndShowsNoFault) {
    Emulator().WithDevice(device, [](EmulatedDevice& d) {
        // With a capacity of 0, a share of memory in use has nothing to be divided by. The gauge
        // must then simply show 0.
        d.logs.Clear();
        d.logs.SetCapacity(0);
    });
    // A row planted in advance shows that a listing clears the old rows even when it finds no
    // files to put there.
    view->rows = {"old row"};
    ASSERT_TRUE(List());
    EXPECT_TRUE(view->rows.empty());
    EXPECT_TRUE(view->memo.empty());
    EXPECT_EQ(view->gauge, 0);
    EXPECT_EQ(view->windowRefreshes, 1);
}

TEST_P(LogFilesFixture, AListOfMoreFilesThanTheTableHoldsStopsAtItsEnd) {
    Emulator().WithDevice(device, [](EmulatedDevice& d) {
        d.logs.Clear();
        // 35 files against a table of 33 entries. At 256 bytes apiece they take 8960 bytes and fit
        // the memory, so the table is the limit that is met.
        for (std::uint32_t n = 1; n <= 35; ++n) d.logs.AddFile(n, LogFilesThreadPattern(256, 0));
    });
    ASSERT_TRUE(List());
    EXPECT_EQ(view->rows.size(), 33u);
    EXPECT_EQ(LogFileTable.Count, 33u);
    EXPECT_EQ(view->memo.front(), "Файлов в памяти: 35, показаны первые 33");
}

TEST_P(LogFilesFixture, TheSelectedFilesAreDownloadedEqualToTheControllersBytes) {
    ASSERT_TRUE(List());
    view->memo.clear();
    // The first file is skipped, so the reading has to start at offset 512 and not at the
    // beginning of the memory.
    ASSERT_TRUE(Download({false, true, true}));
    EXPECT_EQ(LogFilesThreadFilesIn(folder.Path()), (std::vector<std::string>{"LOG00012.log", "LOG00123.log"}));
    EXPECT_EQ(LogFilesThreadReadFile(folder.Path() / "LOG00012.log"), Memory(1)) << "offsets start after the first file";
    EXPECT_EQ(LogFilesThreadReadFile(folder.Path() / "LOG00123.log"), Memory(2));
    EXPECT_EQ(view->memo, (std::vector<std::string>{"Начало загрузки файла: " + kListedRows[1],
                                                    "Начало загрузки файла: " + kListedRows[2], "Загрузка закончена"}));
    EXPECT_EQ(view->progress.back(), 0);
    // The second file makes 512 / 32 = 16 packets, and 15 of 16 is 93.75, shown as 94. The third
    // has 8, so its highest step, 7 of 8, stays below that. The bar goes back to 0 without showing
    // 100.
    EXPECT_EQ(*std::max_element(view->progress.begin(), view->progress.end()), 94) << "15 of 16 packets";
}

// Answers that take their time: a read made before one has come gives a
// report of nothing, or the answer before it once more; neither passes for
// it, not even where two packets running are alike (the 0xFF padding of the
// second file).
TEST_P(LogFilesFixture, AnswersThatTakeTheirTimeGiveTheExactListAndFiles) {
    AnswerDelay(30);
    ASSERT_TRUE(List());
    EXPECT_EQ(view->memo, kListedMemo);
    EXPECT_EQ(view->rows, kListedRows);
    view->memo.clear();
    ASSERT_TRUE(Download({true, true, true}));
    EXPECT_EQ(view->memo.back(), "Загрузка закончена");
    EXPECT_EQ(LogFilesThreadReadFile(folder.Path() / "LOG00007.log"), Memory(0));
    EXPECT_EQ(LogFilesThreadReadFile(folder.Path() / "LOG00012.log"), Memory(1));
    EXPECT_EQ(LogFilesThreadReadFile(folder.Path() / "LOG00123.log"), Memory(2));
}

TEST_P(LogFilesFixture, AnExistingFileIsReplacedWhole) {
    ASSERT_TRUE(List());
    // Much longer than the 512 bytes to come, so writing over its start without cutting the rest
    // would leave a tail of x.
    std::ofstream(folder.Path() / "LOG00007.log") << std::string(5000, 'x');
    ASSERT_TRUE(Download({true, false, false}));
    EXPECT_EQ(LogFilesThreadReadFile(folder.Path() / "LOG00007.log"), Memory(0));
}

TEST_P(LogFilesFixture, PacketsThatTimeOutOrComeWrongAreAskedAgain) {
    ASSERT_TRUE(List());
    for (FaultKind fault : {FaultKind::NoAnswer, FaultKind::WrongBlock, FaultKind::Garbage, FaultKind::WrongCommand}) {
        // Five failures are the most that one packet survives; the sixth asking is answered. The
        // rule has used itself up by then, so nothing has to be cleared before the next kind of
        // fault.
        Fault(fault, logData, 5);
        ASSERT_TRUE(Download({true, false, false}));
        EXPECT_EQ(LogFilesThreadReadFile(folder.Path() / "LOG00007.log"), Memory(0));
        EXPECT_EQ(view->memo.back(), "Загрузка закончена");
    }
}

TEST_P(LogFilesFixture, ASixthFailureInARowEndsTheDownloadLeavingNoFileAndTheWindowUsable) {
    ASSERT_TRUE(List());
    for (FaultKind fault : {FaultKind::NoAnswer, FaultKind::WrongBlock}) {
        view->memo.clear();
        Fault(fault, logData, 6);
        // Two files are chosen, to show that the failure ends the whole job: the memo has a start
        // line for the first alone.
        ASSERT_TRUE(Download({true, true, false}));
        EXPECT_EQ(view->memo, (std::vector<std::string>{"Начало загрузки файла: " + kListedRows[0],
                                                        "Ошибка загрузки файла"}));
        EXPECT_TRUE(LogFilesThreadFilesIn(folder.Path()).empty()) << "no part file, no later file";
        EXPECT_EQ(view->progress.back(), 0);
        NoFaults();
    }
    ASSERT_TRUE(Download({true, false, false}));
    EXPECT_EQ(LogFilesThreadReadFile(folder.Path() / "LOG00007.log"), Memory(0));
}

TEST_P(LogFilesFixture, UnpluggingInTheMiddleOfADownloadEndsItCleanly) {
    ASSERT_TRUE(List());
    // The older file must outlive the failed download. It can, because the new bytes go to a file
    // ending in ".part" and the final name is not touched until the download is complete.
    std::ofstream(folder.Path() / "LOG00007.log") << "an older download";
    // The file takes 16 packets, so the controller goes away after a good part of it has been
    // written.
    Emulator().WithDevice(device, [](EmulatedDevice& d) { d.UnplugAfterRequests(6); });
    view->memo.clear();
    ASSERT_TRUE(Download({true, false, false}));
    EXPECT_EQ(view->memo.back(), "Ошибка загрузки файла");
    EXPECT_EQ(LogFilesThreadFilesIn(folder.Path()), std::vector<std::string>{"LOG00007.log"});
    EXPECT_EQ(LogFilesThreadReadFile(folder.Path() / "LOG00007.log"), std::vector<std::uint8_t>({'a', 'n', ' ', 'o', 'l', 'd', 'e', 'r', ' ', 'd', 'o', 'w', 'n', 'l', 'o', 'a', 'd'}))
        << "the older file is left as it was";
    ASSERT_TRUE(Disconnected());

    view->memo.clear();
    ASSERT_TRUE(List());
    EXPECT_EQ(view->memo, std::vector<std::string>{"Log info timeout"}) << "no device: at once";
    Emulator().Plug(device);
    ASSERT_TRUE(Connect(tmFlightController));
    view->memo.clear();
    ASSERT_TRUE(List());
    EXPECT_EQ(view->rows, kListedRows);
}

// A listing tells where the files of the controller that gave it stand. Once
// the controller has gone and one is back (perhaps another, holding other
// files), a download by the old listing would fetch bytes from wherever those
// offsets now fall.
TEST_P(LogFilesFixture, ADownloadByAListingFromBeforeAReplugIsRefused) {
    // The last two cases differ in what the controller holds and end alike: reconnecting is enough
    // to outdate a listing, even if the files are unchanged. The first case shows that a new
    // listing lifts the refusal.
    const struct {
        const char* name;
        bool otherFiles;
        bool listAgain;
        const char* lastLine;
    } cases[] = {
        {"listed again after the replug", true, true, "Загрузка закончена"},
        {"another controller's files, the old listing", true, false, kListingOutdatedText},
        {"the same files, the old listing", false, false, kListingOutdatedText},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(List()) << c.name;
        Emulator().Unplug(device);
        ASSERT_TRUE(Disconnected()) << c.name;
        if (c.otherFiles) {
            Emulator().WithDevice(device, [](EmulatedDevice& d) {
                d.logs.Clear();
                // Same number and size as the first file listed before, but other bytes. The row
                // would look the same, so only the content can tell which controller's file was
                // saved.
                EXPECT_EQ(d.logs.AddFile(7, LogFilesThreadPattern(512, 9)), "");
            });
        }
        Emulator().Plug(device);
        ASSERT_TRUE(Connect(tmFlightController)) << c.name;
        if (c.listAgain) {
            ASSERT_TRUE(List()) << c.name;
        }
        // Takes away what the case before saved, so that the check for the file speaks of this
        // download.
        std::filesystem::remove_all(folder.Path() / "LOG00007.log");
        view->memo.clear();
        ASSERT_TRUE(Download({true, false, false})) << c.name;
        ASSERT_FALSE(view->memo.empty()) << c.name;
        EXPECT_EQ(view->memo.back(), c.lastLine) << c.name;
        const bool saved = std::filesystem::exists(folder.Path() / "LOG00007.log");
        EXPECT_EQ(saved, c.listAgain) << c.name;
        if (saved) {
            EXPECT_EQ(LogFilesThreadReadFile(folder.Path() / "LOG00007.log"), LogFilesThreadPadded(LogFilesThreadPattern(512, 9)))
                << c.name;
        }
        // Puts the original files back, since the next case starts by listing them.
        Emulator().WithDevice(device, [this](EmulatedDevice& d) {
            d.logs.Clear();
            for (const auto& [number, bytes] : files) EXPECT_EQ(d.logs.AddFile(number, bytes), "");
        });
    }
}

// A clear that went out may have erased the memory though its end was never
// confirmed: the listing before it tells nothing of the memory now.
TEST_P(LogFilesFixture, ADownloadByAListingFromBeforeAClearIsRefused) {
    // The case without a clear is the control: it shows that the download by this listing works,
    // so the refusal in the other comes from the clear.
    const struct {
        const char* name;
        bool clearBetween;
        const char* lastLine;
    } cases[] = {
        {"no clear between", false, "Загрузка закончена"},
        {"a clear answered with noise only", true, kListingOutdatedText},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(List()) << c.name;
        if (c.clearBetween) {
            // The answers to the clear are spoiled without limit, yet the request itself is
            // carried out. The job reports a failure over a memory that is in fact empty, which is
            // what makes the old listing useless.
            Fault(FaultKind::Garbage, logClear);
            LogClearClick(view, [] { return true; });
            ASSERT_TRUE(Finish()) << c.name;
            ASSERT_EQ(view->memo.back(), "Ошибка очистки лога") << c.name;
            ASSERT_TRUE(Emulator().WithDevice(device, [](EmulatedDevice& d) { return d.logs.Files().empty(); }))
                << c.name << ": the controller erased its memory";
        }
        std::filesystem::remove_all(folder.Path() / "LOG00007.log");
        view->memo.clear();
        ASSERT_TRUE(Download({true, false, false})) << c.name;
        ASSERT_FALSE(view->memo.empty()) << c.name;
        EXPECT_EQ(view->memo.back(), c.lastLine) << c.name;
        const bool saved = std::filesystem::exists(folder.Path() / "LOG00007.log");
        EXPECT_EQ(saved, !c.clearBetween) << c.name;
        if (saved) {
            EXPECT_EQ(LogFilesThreadReadFile(folder.Path() / "LOG00007.log"), Memory(0)) << c.name;
        }
    }
}

TEST_P(LogFilesFixture, AFolderThatIsMissingOrVanishesGivesAMessageAndNoFile) {
    ASSERT_TRUE(List());
    view->memo.clear();
    ASSERT_TRUE(Download({true, false, false}, (folder.Path() / "missing").string()));
    // The start line comes first and the write error second. Only the beginning of the error is
    // compared, as its end depends on the system.
    ASSERT_EQ(view->memo.size(), 2u);
    EXPECT_TRUE(view->memo[1].starts_with("Ошибка записи файла: ")) << view->memo[1];

    std::filesystem::path vanishing = folder.Path() / "vanishing";
    std::filesystem::create_directory(vanishing);
    // One file of many packets, so the folder goes while it is still being written.
    Emulator().WithDevice(device, [](EmulatedDevice& d) {
        d.logs.Clear();
        // 0xC000 is 49152 bytes, or 1536 packets of 32. At 20 ms an answer, the download takes
        // about 30 seconds of device time.
        EXPECT_EQ(d.logs.AddFile(7, LogFilesThreadPattern(0xC000, 4)), "");
        d.answerDelayMs = 20;
    });
    ASSERT_TRUE(List());
    view->memo.clear();
    // Called directly because Download() waits for the end of the job, and the folder has to go
    // while it is running.
    LogDownloadClick(view, {true}, [&] { return std::optional<std::string>(vanishing.string()); });
    // The first name seen in the folder is the sign that the worker has begun to write there.
    ASSERT_TRUE(RunMessagesUntil([&] { return !LogFilesThreadFilesIn(vanishing).empty(); }));
    std::filesystem::remove_all(vanishing);
    ASSERT_TRUE(Finish());
    // Just the common beginning is checked, so the test does not depend on which step notices the
    // missing folder.
    EXPECT_TRUE(view->memo.back().starts_with("Ошибка")) << view->memo.back();
    // The worker must not bring the folder back in order to finish its file.
    EXPECT_FALSE(std::filesystem::exists(vanishing));
}

TEST_P(LogFilesFixture, TheClearWaitsOutTheErasingAndEmptiesTheList) {
    ASSERT_TRUE(List());
    Emulator().WithDevice(device, [](EmulatedDevice& d) { d.eraseSteps = 3; });
    // Forgets what was heard while connecting and listing, so the comparison below covers the
    // clear alone.
    recorder.heard.clear();
    view->memo.clear();
    LogClearClick(view, [] { return true; });
    ASSERT_TRUE(Finish());
    if (GetParam()) {
        // Three statuses alike, read again and again: nothing tells them apart, so one line.
        EXPECT_EQ(recorder.heard, (std::vector<std::string>(1, "main log: Очистка")));
        EXPECT_EQ(view->progress, (std::vector<int>{0, 3, 0}));
    } else {
        EXPECT_EQ(recorder.heard, (std::vector<std::string>(3, "main log: Очистка")));
        EXPECT_EQ(view->progress, (std::vector<int>{0, 3, 7, 10, 0}));
    }
    EXPECT_EQ(view->memo, std::vector<std::string>{"Лог очищен!"});
    EXPECT_TRUE(view->rows.empty());
    EXPECT_EQ(view->gauge, 0);
    EXPECT_EQ(LogFileTable.Count, 0u);
    EXPECT_TRUE(Emulator().WithDevice(device, [](EmulatedDevice& d) { return d.logs.Files().empty(); }));
}

TEST_P(LogFilesFixture, LongTimeOutsGiveTheirMessages) {
    Fault(FaultKind::NoAnswer, logInfo, 1);
    // Measured on the device clock, which is stepped, so neither the 5000 for a listing nor the
    // 20000 for a clear is spent in real time.
    std::uint64_t start = DeviceNow();
    LogListClick(view);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(view->memo, std::vector<std::string>{"Log info timeout"});
    EXPECT_GE(DeviceNow() - start, 5000u) << "gave up before its time-out";

    Fault(FaultKind::NoAnswer, logClear, 1);
    view->memo.clear();
    start = DeviceNow();
    LogClearClick(view, [] { return true; });
    ASSERT_TRUE(Finish());
    EXPECT_EQ(view->memo, std::vector<std::string>{"Ошибка очистки лога"});
    EXPECT_GE(DeviceNow() - start, 20000u) << "gave up before its time-out";
    // With no answer, the files are still there. Together with the clear answered by noise, this
    // shows why a failed clear says nothing certain about the memory.
    EXPECT_TRUE(Emulator().WithDevice(device, [](EmulatedDevice& d) { return !d.logs.Files().empty(); }));
}

TEST_P(LogFilesFixture, AFileInfoTimeOutKeepsTheRowsSoFar) {
    // The first file's info comes, the others do not.
    Emulator().WithDevice(device, [](EmulatedDevice& d) {
        // A delay of 0 makes this rule harmless. It is there to use up the first file-info answer,
        // so that the unlimited rule after it takes hold from the second file on.
        d.AddFault(FaultRule{FaultKind::SlowAnswer, 1, cmdLog, logFileInfo, 0, 0});
        d.AddFault(FaultRule{FaultKind::NoAnswer, -1, cmdLog, logFileInfo, 0, 0});
    });
    ASSERT_TRUE(List());
    EXPECT_EQ(view->rows, std::vector<std::string>{kListedRows[0]});
    EXPECT_EQ(view->memo.back(), "File info timeout");
    // The listing broke off before its end, so the closing refresh does not come although a row
    // was added.
    EXPECT_EQ(view->windowRefreshes, 0);
}

TEST_P(LogFilesFixture, TheButtonsStartNothingWhileAJobRunsOrWithoutAChoice) {
    // No listing was made in this test, yet the two calls give different messages: what decides is
    // the flags passed in. No flags means no files, and flags that are all false mean none chosen.
    LogDownloadClick(view, {}, [] { return std::optional<std::string>("/tmp"); });
    LogDownloadClick(view, {false, false}, [] { return std::optional<std::string>("/tmp"); });
    EXPECT_EQ(view->memo, (std::vector<std::string>{"Нет файлов для загрузки!", "Файлы не выбраны!"}));
    bool asked = false;
    LogDownloadClick(view, {true}, [&] {
        asked = true;
        return std::optional<std::string>();
    });
    LogClearClick(view, [] { return false; });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(LogBusy) << "a cancelled dialog or question starts nothing";

    // Makes the answers slow enough that the listing is still running when the other job is asked
    // for.
    Emulator().WithDevice(device, [](EmulatedDevice& d) { d.answerDelayMs = 300; });
    LogListClick(view);
    ASSERT_TRUE(LogBusy);
    // Starting a job directly is refused too, so the protection does not rest on the button
    // handlers alone.
    EXPECT_FALSE(StartLogJob(ljClear, view));
    bool confirmAsked = false;
    // The assignment records the call and also answers yes. A busy job must be noticed before the
    // user is asked, or a yes would be given to a question that cannot be followed.
    LogClearClick(view, [&] { return confirmAsked = true; });
    EXPECT_FALSE(confirmAsked);
    ASSERT_TRUE(Finish());
    // The refused clear must not have overwritten the kind of the job that was running.
    EXPECT_EQ(LogJob, ljList);
    EXPECT_EQ(view->rows, kListedRows);
}

TEST_P(LogFilesFixture, AWindowGoneBeforeItsJobEndsIsLeftAlone) {
    Emulator().WithDevice(device, [](EmulatedDevice& d) { d.answerDelayMs = 100; });
    LogListClick(view);
    // Drops the fixture's hold on the view in the middle of the job. From here Finish() cannot be
    // used, as it reads the view, so the test waits on LogBusy directly.
    view.reset();
    EXPECT_TRUE(RunMessagesUntil([] { return !LogBusy; }, 20s));
    RunMessages();
}

// The log-data answer carries no offset: an answer that comes after its wait
// must never be written as another packet's bytes.
template <class Fixture>
void EveryAnswerLate(Fixture& f) {
    ASSERT_TRUE(f.List());
    // Counts the delays at which the file did come through. Failing is allowed at a single delay,
    // but a worker that failed at all three would otherwise pass too.
    int downloaded = 0;
    for (std::uint32_t ms : {120u, 150u, 250u}) {
        SCOPED_TRACE(ms);
        f.LateData(ms);
        downloaded += f.DownloadIsExactOrFails();
        f.NoFaults();
    }
    EXPECT_GT(downloaded, 0) << "a slow controller's answers are its own packets' answers";
}

// Every answer takes a little while, so a late one tends to come while the
// worker waits for a later packet's.
constexpr std::uint32_t kUsualAnswerMs = 20;

// The file has 256 / 32 = 8 packets, and each in turn gets the one late answer. Unlike the test
// where every answer is late, this demands success: a single late answer is within what asking
// again can make up for.
template <class Fixture>
void OneAnswerLateAtEachPosition(Fixture& f) {
    ASSERT_TRUE(f.List());
    f.AnswerDelay(kUsualAnswerMs);
    for (int position = 0; position < 8; ++position) {
        SCOPED_TRACE(position);
        f.LateData(150, 1, position);
        EXPECT_TRUE(f.DownloadIsExactOrFails());
        f.NoFaults();
    }
}

template <class Fixture>
void ALateAnswerLeftByOneDownloadSpoilsNotTheNext(Fixture& f) {
    ASSERT_TRUE(f.List());
    f.AnswerDelay(kUsualAnswerMs);
    // Skips seven answers and delays the eighth, so the late one is still on its way when the
    // first download has what it needs. The rule is then used up, and the second download meets
    // nothing but that leftover.
    f.LateData(250, 1, 7);  // the first download's last packet
    EXPECT_TRUE(f.DownloadIsExactOrFails());
    EXPECT_TRUE(f.DownloadIsExactOrFails());
}

TEST_P(LogFilesFixture, EveryAnswerLateGivesTheExactFileOrAFailure) { EveryAnswerLate(*this); }
TEST_P(DipLogFilesFixture, EveryAnswerLateGivesTheExactFileOrAFailure) { EveryAnswerLate(*this); }
TEST_P(LogFilesFixture, OneAnswerLateAtAnyPositionGivesTheExactFile) { OneAnswerLateAtEachPosition(*this); }
TEST_P(DipLogFilesFixture, OneAnswerLateAtAnyPositionGivesTheExactFile) { OneAnswerLateAtEachPosition(*this); }
TEST_P(LogFilesFixture, ALateAnswerLeftByOneDownloadSpoilsNotTheNext) { ALateAnswerLeftByOneDownloadSpoilsNotTheNext(*this); }
TEST_P(DipLogFilesFixture, ALateAnswerLeftByOneDownloadSpoilsNotTheNext) {
    ALateAnswerLeftByOneDownloadSpoilsNotTheNext(*this);
}

// A link or pipe named like the file or its ".part" is refused and left as
// it is, the link's target untouched; a ".part" an interrupted download left
// is replaced.
TEST_P(LogFilesFixture, AnExistingNameIsNeverFollowedNorTruncated) {
    ASSERT_TRUE(List());
    TempFolder outside;
    // Kept in a separate folder, so that it is reached through the link alone and is not caught by
    // the cleaning up after each case.
    const std::filesystem::path victim = outside.Write("victim", "keep me");
    const std::filesystem::path part = folder.Path() / "LOG00007.log.part";
    const std::filesystem::path final = folder.Path() / "LOG00007.log";
    enum class Kind { Link, Pipe, File };
    const struct {
        const char* what;
        std::filesystem::path name;
        Kind kind;
        bool downloads;
    } cases[] = {{"a link named like the temporary file", part, Kind::Link, false},
                 {"a pipe named like the temporary file", part, Kind::Pipe, false},
                 {"a leftover temporary file", part, Kind::File, true},
                 {"a link named like the file", final, Kind::Link, false},
                 {"a pipe named like the file", final, Kind::Pipe, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        switch (c.kind) {
            case Kind::Link: std::filesystem::create_symlink(victim, c.name); break;
            // Opening a pipe for writing normally waits until somebody reads from it. A worker
            // that simply opened the name would hang here, and Finish() would run out of time.
            case Kind::Pipe: ASSERT_EQ(::mkfifo(c.name.c_str(), 0600), 0); break;
            case Kind::File: std::ofstream(c.name) << "an older part"; break;
        }
        // symlink_status looks at the link itself. Plain status would follow it and report the
        // type of the target, hiding a link that had been replaced by a file.
        const auto before = std::filesystem::symlink_status(c.name).type();
        view->memo.clear();
        ASSERT_TRUE(Download({true, false, false}));
        EXPECT_EQ(LogFilesThreadReadFile(victim), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
        if (c.downloads) {
            EXPECT_EQ(view->memo.back(), "Загрузка закончена");
            EXPECT_EQ(LogFilesThreadReadFile(final), Memory(0));
            EXPECT_FALSE(std::filesystem::exists(part));
        } else {
            // The message names the very path that stood in the way, the part file or the final
            // one, and says that it was left there.
            EXPECT_EQ(view->memo.back(), "Ошибка записи файла: " + c.name.string() +
                                             ": файл или ссылка с таким именем уже есть, они оставлены как есть");
            EXPECT_EQ(std::filesystem::symlink_status(c.name).type(), before) << "left as it was";
            if (c.name == part) {
                EXPECT_FALSE(std::filesystem::exists(final));
            } else {
                EXPECT_FALSE(std::filesystem::exists(part)) << "no part file left";
            }
        }
        // Clears the folder for the next case. Removing a link takes away the link and not the
        // file it points to.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove(entry);
    }
}

TEST_P(LogFilesFixture, AFolderWhoseNameHoldsABackslashGetsTheFilesAndNothingElseDoes) {
    ASSERT_TRUE(List());
    // "a/b" is where a backslash read as a separator would lead.
    std::filesystem::create_directories(folder.Path() / "a" / "b");
    // On POSIX systems a backslash is an ordinary character in a name. The first name could be
    // mistaken for a path and the second for one that already ends in a separator.
    for (const char* name : {"a\\b", "ends\\"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path chosen = folder.Path() / name;
        std::filesystem::create_directory(chosen);
        view->memo.clear();
        ASSERT_TRUE(Download({true, false, false}, chosen.string()));
        EXPECT_EQ(view->memo.back(), "Загрузка закончена");
        EXPECT_EQ(LogFilesThreadFilesIn(chosen), std::vector<std::string>{"LOG00007.log"});
        EXPECT_EQ(LogFilesThreadReadFile(chosen / "LOG00007.log"), Memory(0));
    }
    std::vector<std::string> everything;
    // Looks through the whole tree, so a file put in "a/b" or next to the chosen folder would show
    // as an extra entry.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        everything.push_back(std::filesystem::relative(entry.path(), folder.Path()).string());
    std::sort(everything.begin(), everything.end());
    EXPECT_EQ(everything, (std::vector<std::string>{"a", "a/b", "a\\b", "a\\b/LOG00007.log", "ends\\",
                                                    "ends\\/LOG00007.log"}));
}

TEST_P(LogFilesFixture, TwoRowsWithTheSameFileNumberKeepBothFiles) {
    Emulator().WithDevice(device, [](EmulatedDevice& d) {
        d.logs.Clear();
        // Exactly 256 bytes, so there is no filler and the saved files can be compared with the
        // plain patterns. The seeds differ to show which of the two went under which name.
        d.logs.AddFile(7, LogFilesThreadPattern(256, 4));
        d.logs.AddFile(7, LogFilesThreadPattern(256, 5));
    });
    ASSERT_TRUE(List());
    view->memo.clear();
    ASSERT_TRUE(Download({true, true}));
    EXPECT_EQ(LogFilesThreadFilesIn(folder.Path()), (std::vector<std::string>{"LOG00007.log", "LOG00007_2.log"}));
    EXPECT_EQ(LogFilesThreadReadFile(folder.Path() / "LOG00007.log"), LogFilesThreadPattern(256, 4));
    EXPECT_EQ(LogFilesThreadReadFile(folder.Path() / "LOG00007_2.log"), LogFilesThreadPattern(256, 5));
    EXPECT_NE(std::find(view->memo.begin(), view->memo.end(),
                        "Файл с номером 7 уже загружен, этот сохраняется как LOG00007_2.log"),
              view->memo.end());
}

TEST_P(LogFilesFixture, AJobEndedByAnUnexpectedExceptionSaysWhyAndFreesTheWindow) {
    for (int times : {1, 2}) {
        SCOPED_TRACE(times);
        view->memo.clear();
        {
            ThrowingWake wake(times);
            LogListClick(view);
            ASSERT_TRUE(Finish());
        }
        RunMessages();
        EXPECT_NE(std::find(view->memo.begin(), view->memo.end(), std::string("Ошибка: ") + kWakeFailure),
                  view->memo.end());
        // Finish() waits for LogBusy alone. The worker is waited for separately, so that the next
        // round does not start while the old one is still winding up.
        EXPECT_TRUE(RunMessagesUntil([] { return !DeviceWorkerRunning(); }));
    }
    view->memo.clear();
    ASSERT_TRUE(List());
    EXPECT_EQ(view->rows, kListedRows) << "the next job runs";
}

namespace {

// A controller that gives one answer twice, the copy coming after the next
// request of its kind has gone out: the copy names no offset nor index, and
// must pass neither for the next packet nor for the next file's row.
void AnswersGivenTwice(LogFilesFixture& f) {
    // Slow enough that a copy comes before the next request's own answer.
    f.AnswerDelay(20);
    ASSERT_TRUE(f.List());
    int downloaded = 0;
    for (std::uint32_t gap : {6u, 12u, 25u, 60u}) {
        // Stops at packet 6, since a copy of the last packet's answer has no later packet in this
        // download to be mistaken for. Four gaps times seven packets make the 28 downloads
        // expected below.
        for (int packet = 0; packet < 7; ++packet) {
            SCOPED_TRACE(testing::Message() << "packet " << packet << " given again " << gap << " ms later");
            f.Emulator().WithDevice(f.device, [&](EmulatedDevice& d) {
                // Each round starts without the rule of the one before, which may not have been
                // used up.
                d.ClearFaults();
                d.AddFault(FaultRule{FaultKind::Twice, 1, cmdLog, logData, gap, packet});
            });
            downloaded += f.DownloadIsExactOrFails();
        }
    }
    EXPECT_EQ(downloaded, 28) << "a copy costs a question more, not the download";
    // The same for file-info answers: a copy of the first row's answer must not become the second
    // row.
    for (std::uint32_t gap : {60u, 65u}) {
        SCOPED_TRACE(testing::Message() << "the first row given again " << gap << " ms later");
        f.Emulator().WithDevice(f.device, [&](EmulatedDevice& d) {
            d.ClearFaults();
            d.AddFault(FaultRule{FaultKind::Twice, 1, cmdLog, logFileInfo, gap, 0});
        });
        // A fresh view, so that the rows compared can come from this listing alone.
        f.view = std::make_shared<RecordingLogFilesView>();
        ASSERT_TRUE(f.List());
        EXPECT_EQ(f.view->rows, kListedRows);
    }
}

// A copy of packet p's answer comes while packet p+1 is awaited: p+1 is
// asked again, and its first answer takes the copy's place. The second
// asking's answer is still owed, and comes twice while p+2 is awaited: the
// two alike once passed for p+2's answer and its confirmation.
void AnswerInDoubtReplaced(LogFilesFixture& f) {
    f.AnswerDelay(20);
    ASSERT_TRUE(f.List());
    int downloaded = 0;
    for (std::uint32_t firstGap : {8u, 12u, 16u})
        for (std::uint32_t secondGap : {2u, 4u, 8u})
            for (int packet = 0; packet < 4; ++packet) {
                SCOPED_TRACE(testing::Message() << "packet " << packet << " given again " << firstGap << " ms later, the next one's second asking "
                                                << secondGap << " ms later");
                f.Emulator().WithDevice(f.device, [&](EmulatedDevice& d) {
                    d.ClearFaults();
                    // Take packet 2. This rule passes packets 0 and 1 and doubles 2. The rule
                    // below does not count the answer taken here, so its three passes are packets
                    // 0, 1 and the first asking of 3, and it doubles the answer to the second
                    // asking.
                    d.AddFault(FaultRule{FaultKind::Twice, 1, cmdLog, logData, firstGap, packet});
                    // The third request from packet p's: packet p+1 asked again.
                    d.AddFault(FaultRule{FaultKind::Twice, 1, cmdLog, logData, secondGap, packet + 1});
                });
                downloaded += f.DownloadIsExactOrFails();
            }
    // The file need not come through in all 36 combinations. Inside each one it is already checked
    // that the bytes are exact or that no file was left.
    EXPECT_GT(downloaded, 0);
}

// A listing right after another, answered by input reports: its log-info
// answer agrees with the one before and is in doubt, so it is asked again.
// The first asking's answer comes twice, and the two agree; the second
// asking's comes late as another block, which reads like a file's row. It
// is still owed, and must not pass for the first row.
void SecondAskingStillOwed(LogFilesFixture& f) {
    for (std::uint32_t delay : {80u, 150u}) {
        SCOPED_TRACE(testing::Message() << "answers in " << delay << " ms");
        f.AnswerDelay(delay);
        // Removes what the round before may have left, so that the first listing runs undisturbed.
        // Its log-info answer is the one the second listing's answer will agree with.
        f.NoFaults();
        f.view = std::make_shared<RecordingLogFilesView>();
        ASSERT_TRUE(f.List());
        f.Emulator().WithDevice(f.device, [&](EmulatedDevice& d) {
            // The two rules are used in turn: the answer to the first asking is doubled 8 ms
            // later, and the one to the second asking comes as another block.
            d.AddFault(FaultRule{FaultKind::Twice, 1, cmdLog, logInfo, 8, 0});
            d.AddFault(FaultRule{FaultKind::WrongBlock, 1, cmdLog, logInfo, 0, 0});
        });
        f.view = std::make_shared<RecordingLogFilesView>();
        ASSERT_TRUE(f.List());
        EXPECT_EQ(f.view->rows, kListedRows);
    }
}

}  // namespace

TEST_P(DipLogFilesFixture, AnAnswerGivenTwiceLeavesTheOtherAskingOwed) { SecondAskingStillOwed(*this); }
TEST_P(LogFilesFixture, AnAnswerGivenTwicePassesForNoOtherPacketOrRow) { AnswersGivenTwice(*this); }
TEST_P(DipLogFilesFixture, AnAnswerGivenTwicePassesForNoOtherPacketOrRow) { AnswersGivenTwice(*this); }
TEST_P(LogFilesFixture, AnAnswerThatReplacesOneInDoubtLeavesTheOtherAskingOwed) { AnswerInDoubtReplaced(*this); }
TEST_P(DipLogFilesFixture, AnAnswerThatReplacesOneInDoubtLeavesTheOtherAskingOwed) { AnswerInDoubtReplaced(*this); }


// googletest ties parameters to the fixture's name and not to its base class, so the derived
// fixture needs a line of its own for its tests to run.
INSTANTIATE_FOR_EACH_FEATURE_READ(LogFilesFixture);
INSTANTIATE_FOR_EACH_FEATURE_READ(DipLogFilesFixture);
