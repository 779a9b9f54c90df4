// The log-file window end to end against the emulator: its buttons, the
// folder dialog and the question, what its controls show, and the window
// left usable after every failure.

#include "device/forms/LogFilesForm.h"
#include "skin/controls/shell/PathDialogForm.h"
#include "device/link/DeviceClock.h"
#include "device/link/DeviceWorkers.h"
#include "platform/window/Painting.h"
#include "tests/device/DeviceLinkFixture.h"
#include "tests/device/ThreadList.h"
#include "tests/device/WindowDriving.h"
#include "tests/support/PixelDifferences.h"
#include "tests/support/TempFolder.h"
#include "ui/forms/Application.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Because 11 is odd, any 256 consecutive bytes are all different, and the sequence then repeats.
// With seed 1 it starts 1, 12, 23. Different seeds give files that differ at each position, so
// bytes fetched from another file's place show up in a comparison.
std::vector<std::uint8_t> LogFilesFormPattern(std::size_t size, int seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 11 + seed);
    return bytes;
}

// A file that cannot be opened gives an empty vector instead of an exception, so a missing
// download fails its comparison with the expected bytes.
std::vector<std::uint8_t> LogFilesFormReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names are sorted because a directory iterator gives no fixed order. Subfolders and leftover
// part files are listed too, so an empty result means that nothing at all was left in the folder.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Drives the real window: the constructor fills an emulated controller, shows the form, connects,
// and moves the process into a temporary folder. The tests then click and read the controls back
// through Rows() and Memo(). The job state (LogBusy, LogFileTable) is global, so the constructor
// resets the table and the destructor waits for the job.
struct LogFilesWindow : DeviceLinkFixture, EachFeatureRead {
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    LogFilesWindow() : DeviceLinkFixture(GetParam()) {
        // The table is global and outlives a test. Without this reset, a listing left by an
        // earlier test would keep the "no files" case from being seen.
        LogFileTable = TLogFileTable{};
        // Message boxes are collected instead of shown, since nobody is there to close one. The
        // destructor then fails the test if one came up.
        Application->SetMessageBoxFunction([this](const std::string& text, const std::string&, unsigned) {
            boxes.push_back(text);
            return 1;
        });
        device = Emulator().AddDevice(DeviceKind::FlightController);
        Emulator().WithDevice(device, [&](EmulatedDevice& d) {
            // 0x2000 is 8192 bytes. The files take 768 + 256 + 1024 = 2048 of them once rounded up
            // to 256, which makes the 25 that the gauge test expects.
            d.logs.SetCapacity(0x2000);
            for (const auto& [number, bytes] : files) EXPECT_EQ(d.logs.AddFile(number, bytes), "");
        });
        form = std::make_unique<TForm5>(nullptr);
        form->Show();
        RunMessages();
        // EXPECT and not ASSERT, because the fatal assertions return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(Connect(tmFlightController));
        // The current folder belongs to the whole process, so the old one is kept to be put back
        // for the tests that follow.
        oldFolder = fs::current_path();
        fs::current_path(folder.Path());  // the folder dialog opens in the current folder
    }
    ~LogFilesWindow() override {
        // The job has to end before the form is destroyed and before LogBusy is seen by the next
        // test. The messages run after the reset deal with what was still queued.
        RunMessagesUntil([] { return !LogBusy; }, 30s);
        form.reset();
        RunMessages();
        // Done in the destructor body, which runs before the members are destroyed, so the process
        // has left the temporary folder by the time its TempFolder goes.
        fs::current_path(oldFolder);
        Application->SetMessageBoxFunction(nullptr);
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty vector.
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    }
    // The second round of messages lets updates still queued when LogBusy drops reach the
    // controls. False means that the job was still running when the time was up.
    bool Finish(std::chrono::milliseconds within = 20s) {
        bool ended = RunMessagesUntil([] { return !LogBusy; }, within);
        RunMessages();
        return ended;
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < form->ListView1->Items().Count(); ++i)
            rows.push_back(form->ListView1->Items().Item(i)->Caption());
        return rows;
    }
    std::vector<std::string> Memo() const {
        std::vector<std::string> lines;
        for (int i = 0; i < form->Memo1->Lines()->Count(); ++i) lines.push_back(form->Memo1->Lines()->Strings(i));
        return lines;
    }
    bool List() {
        ClickOn(form->Button9);
        return Finish();
    }
    // Clicks the first row and Ctrl+clicks the others.
    void SelectRows(const std::vector<int>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // ItemRect is in the list's own coordinates and the click needs screen ones. The point
            // lies 5 pixels in from the left and halfway down the row: a row from 20 to 36 is
            // clicked at 28.
            TRect r = form->ListView1->ItemRect(rows[i]);
            TPoint p = form->ListView1->ClientToScreen({r.Left + 5, (r.Top + r.Bottom) / 2});
            // The first click goes without Ctrl so that it replaces the selection of an earlier
            // call. With Ctrl held there, a second Download() would fetch the earlier rows as
            // well.
            if (i > 0) platform::testing::PressKey(platform::VK_CONTROL);
            platform::testing::Click(p.X, p.Y);
            if (i > 0) platform::testing::ReleaseKey(platform::VK_CONTROL);
            RunMessages();
        }
    }
    // Selects the rows, then confirms the folder dialog at the current folder.
    bool Download(std::vector<int> rows) {
        SelectRows(rows);
        // Must be set up before the click: the dialog is modal, so Click() does not return until
        // it has been answered.
        ModalAnswer answer(form.get(), {platform::VK_RETURN});
        form->Button6->Click();
        EXPECT_EQ(answer.caption, "Выбрать директорию");
        // True tells that the job ended, not that it succeeded. The failure tests rely on this and
        // read the outcome from the memo and the folder.
        return Finish();
    }
    // What the controller's memory holds for a file: its bytes, filled with 0xFF up to the next
    // multiple of 256. For 700 bytes, (700 + 255) / 256 = 3 blocks, so 768; exactly 256 bytes stay
    // 256.
    std::vector<std::uint8_t> Memory(std::size_t file) {
        std::vector<std::uint8_t> bytes = files[file].second;
        bytes.resize((bytes.size() + 255) / 256 * 256, 0xFF);
        return bytes;
    }

    // The index here is also the row in the list and the argument of Memory(). The padded sizes
    // put the files at offsets 0, 768 and 1024.
    const std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> files = {
        {3, LogFilesFormPattern(700, 1)}, {45, LogFilesFormPattern(256, 2)}, {210, LogFilesFormPattern(1000, 3)}};
    // The sizes are the padded ones. The listed names are not the saved ones: number 3 is listed
    // as LOG0003.log but saved as LOG00003.log. The trailing spaces belong to the caption.
    const std::vector<std::string> listedRows = {"LOG0003.log (768)       ", "LOG00045.log (256)       ",
                                                 "LOG000210.log (1024)       "};
    // The worker's waits and the emulator's answers run on the stepped clock.
    device_testing::SteppedDeviceClock clock;
    int device = -1;
    TempFolder folder;
    fs::path oldFolder;
    std::unique_ptr<TForm5> form;
    std::vector<std::string> boxes;
};

TEST_P(LogFilesWindow, TheStatusPanelFollowsTheDevice) {
    EXPECT_EQ(form->panDevState->Caption(), "Устройство подключено");
    EXPECT_EQ(form->panDevState->Color(), clGreen);
    Emulator().Unplug(device);
    // Waits until the link has noticed the unplugging. The messages run next bring the news to the
    // panel.
    ASSERT_TRUE(Disconnected());
    RunMessages();
    EXPECT_EQ(form->panDevState->Caption(), "Устройство не подключено");
    EXPECT_EQ(form->panDevState->Color(), clRed);
}

TEST_P(LogFilesWindow, TheListShowsTheFilesTheirSizesAndTheMemoryInUse) {
    ASSERT_TRUE(List());
    EXPECT_EQ(Rows(), listedRows);
    EXPECT_EQ(form->Gauge1->Progress(), 25) << "2048 of 8192 bytes";
    // The last file holds 1000 bytes and is reported as 1024, its padded size.
    EXPECT_EQ(Memo().back(), "File size: 1024");
    EXPECT_GT(form->Memo1->TopLine(), 0) << "the log scrolls to its latest line";
    // Showing the window again empties it (the table stays for the download).
    form->Hide();
    form->Show();
    RunMessages();
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Memo().empty());
    EXPECT_EQ(form->Gauge1->Progress(), 0);
    EXPECT_EQ(LogFileTable.Count, 3u);
}

TEST_P(LogFilesWindow, TheChosenFilesAreDownloadedIntoTheChosenFolder) {
    ASSERT_TRUE(List());
    // Leaving out the middle row matters: the third file starts at 768 + 256 = 1024, so a download
    // that counted just the chosen files would read from the wrong place.
    ASSERT_TRUE(Download({0, 2}));
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"LOG00003.log", "LOG00210.log"}));
    EXPECT_EQ(LogFilesFormReadFile(folder.Path() / "LOG00003.log"), Memory(0));
    EXPECT_EQ(LogFilesFormReadFile(folder.Path() / "LOG00210.log"), Memory(2)) << "offsets after the files before it";
    EXPECT_EQ(Memo().back(), "Загрузка закончена");
    EXPECT_EQ(form->ProgressBar1->Position(), 0);
}

TEST_P(LogFilesWindow, TheChooserOpensAtTheCurrentFolderEveryTime) {
    const fs::path flights = folder.Path() / "Полёты";
    fs::create_directory(flights);
    std::vector<std::string> opened;
    // Notes where the dialog stands each time it opens, and moves it to the subfolder the first
    // time only. The second dialog is confirmed untouched, so a remembered choice would send the
    // second file to the subfolder.
    form->skPathDialog1->OnShowWindow = [&](TPathDialogForm& window) {
        opened.push_back(window.skShellTreeView1->SelectedPath());
        if (opened.size() == 1) window.skShellTreeView1->SelectPath(flights.string());
    };
    ASSERT_TRUE(List());
    ASSERT_TRUE(Download({1}));
    ASSERT_TRUE(Download({0}));
    EXPECT_EQ(opened, (std::vector<std::string>{folder.Path().string(), folder.Path().string()}));
    EXPECT_EQ(FilesIn(flights), std::vector<std::string>{"LOG00045.log"});
    EXPECT_EQ(LogFilesFormReadFile(flights / "LOG00045.log"), Memory(1));
    // The Latin name sorts first because std::string compares bytes as unsigned values, and the
    // UTF-8 bytes of Cyrillic letters are above 0x7F.
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"LOG00003.log", "Полёты"}));
    EXPECT_EQ(fs::current_path(), folder.Path());
}

TEST_P(LogFilesWindow, ADownloadWithoutFilesOrAChoiceOrAFolderStartsNothing) {
    // Nothing has been listed yet, so this meets the first of three checks. The listing and then
    // the selection below each take the test one check further.
    form->Button6->Click();
    EXPECT_EQ(Memo(), std::vector<std::string>{"Нет файлов для загрузки!"});
    ASSERT_TRUE(List());
    form->Memo1->Lines()->Clear();
    form->Button6->Click();
    EXPECT_EQ(Memo(), std::vector<std::string>{"Файлы не выбраны!"});
    SelectRows({1});
    {
        ModalAnswer answer(form.get(), {platform::VK_ESCAPE});
        form->Button6->Click();
        // A caption shows that the dialog did open, so it was the Escape that stopped the download
        // and not an earlier check.
        EXPECT_FALSE(answer.caption.empty());
    }
    EXPECT_FALSE(LogBusy);
    EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

TEST_P(LogFilesWindow, TheClearAsksFirst) {
    ASSERT_TRUE(List());
    {
        ModalAnswer no(form.get(), {platform::VK_ESCAPE});
        form->Button1->Click();
        EXPECT_EQ(no.caption, "Confirm");
    }
    // Nothing should be running here. If the click had started a clear all the same, this would
    // let it finish so that the checks below see its effect.
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Rows(), listedRows) << "answered No: nothing cleared";
    EXPECT_EQ(Emulator().WithDevice(device, [](EmulatedDevice& d) { return d.logs.Files().size(); }), 3u);
    {
        ModalAnswer yes(form.get(), {platform::VK_RETURN});
        form->Button1->Click();
    }
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Memo().back(), "Лог очищен!");
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(form->Gauge1->Progress(), 0);
    EXPECT_TRUE(Emulator().WithDevice(device, [](EmulatedDevice& d) { return d.logs.Files().empty(); }));
}

// The list on screen follows its rows: a clear or a listing that finds no
// files leaves no old row (still chosen) painted until something repaints.
TEST_P(LogFilesWindow, AnEmptiedListShowsEmptyAtOnce) {
    const platform::HWND list = form->ListView1->Handle();
    // The reference picture, taken before the first listing while the list has no rows.
    const PixelSource empty = ShownPixels(list);
    const auto differingFromEmpty = [&](int reported) {
        return CountPixelDifferences(form->ListView1->Width(), form->ListView1->Height(), ShownPixels(list), empty,
                                     PixelComparison({}, 0, "list", reported));
    };
    for (const bool byClear : {true, false}) {
        SCOPED_TRACE(byClear ? "cleared" : "listed with no files");
        ASSERT_TRUE(List());
        SelectRows({0});
        // Without this check, a list that painted no rows at all would also pass the comparison at
        // the end.
        ASSERT_GT(differingFromEmpty(0), 0) << "the rows show";
        if (byClear) {
            ModalAnswer yes(form.get(), {platform::VK_RETURN});
            form->Button1->Click();
        } else {
            // The memory is emptied behind the window's back, so the rows can go only through the
            // new listing.
            Emulator().WithDevice(device, [](EmulatedDevice& d) { d.logs.Clear(); });
            ClickOn(form->Button9);
        }
        ASSERT_TRUE(Finish());
        EXPECT_TRUE(Rows().empty());
        // What the list still has to paint (the focus leaving it for the
        // button repaints its chosen row) is painted before the look.
        platform::UpdateWindow(list);
        EXPECT_EQ(differingFromEmpty(3), 0);
        // Both ways leave the controller without files, so they are put back for the next pass,
        // which starts by listing them.
        Emulator().WithDevice(device, [&](EmulatedDevice& d) {
            for (const auto& [number, bytes] : files) d.logs.AddFile(number, bytes);
        });
    }
}

TEST_P(LogFilesWindow, FailuresGiveTheirMessagesAndLeaveTheWindowUsable) {
    ASSERT_TRUE(List());
    // The count is the number of answers spoiled. One is enough to end a listing, while a data
    // packet is asked for again after a failure and takes six in a row to end the download.
    const struct {
        const char* what;
        FaultKind kind;
        std::uint8_t sub;
        int count;
        const char* line;
    } cases[] = {
        {"list info times out", FaultKind::NoAnswer, logInfo, 1, "Log info timeout"},
        {"file info times out", FaultKind::NoAnswer, logFileInfo, 1, "File info timeout"},
        {"data packets time out", FaultKind::NoAnswer, logData, 6, "Ошибка загрузки файла"},
        {"data packets come wrong", FaultKind::WrongBlock, logData, 6, "Ошибка загрузки файла"},
        {"data packets are garbage", FaultKind::Garbage, logData, 6, "Ошибка загрузки файла"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Emulator().WithDevice(device, [&](EmulatedDevice& d) { d.AddFault(FaultRule{c.kind, c.count, cmdLog, c.sub, 0, 0}); });
        // Data faults are met by a download, the two info faults by a listing. The test clicks by
        // hand here because Download() would also check the caption.
        if (c.sub == logData) {
            SelectRows({0});
            ModalAnswer answer(form.get(), {platform::VK_RETURN});
            form->Button6->Click();
        } else {
            ClickOn(form->Button9);
        }
        ASSERT_TRUE(Finish());
        EXPECT_EQ(Memo().back(), c.line);
        EXPECT_TRUE(FilesIn(folder.Path()).empty()) << "no half file";
        EXPECT_EQ(form->ProgressBar1->Position(), 0);
        // Usable: the next list works.
        Emulator().WithDevice(device, [](EmulatedDevice& d) { d.ClearFaults(); });
        ASSERT_TRUE(List());
        EXPECT_EQ(Rows(), listedRows);
    }
}

TEST_P(LogFilesWindow, AnUnplugInTheMiddleOfADownloadSaysSoAndTheWindowWorksAgainOnReturn) {
    ASSERT_TRUE(List());
    // The chosen file has 1024 bytes in packets of 32, so 32 requests. The tenth falls well inside
    // it.
    Emulator().WithDevice(device, [](EmulatedDevice& d) { d.UnplugAfterRequests(10); });
    ASSERT_TRUE(Download({2}));
    EXPECT_EQ(Memo().back(), "Ошибка загрузки файла");
    EXPECT_TRUE(FilesIn(folder.Path()).empty());
    ASSERT_TRUE(Disconnected());
    RunMessages();
    EXPECT_EQ(form->panDevState->Caption(), "Устройство не подключено");

    Emulator().Plug(device);
    ASSERT_TRUE(Connect(tmFlightController));
    // The listing from before the unplugging no longer counts after a reconnection, so a fresh one
    // is needed before the download.
    ASSERT_TRUE(List());
    ASSERT_TRUE(Download({2}));
    EXPECT_EQ(LogFilesFormReadFile(folder.Path() / "LOG00210.log"), Memory(2));
}

}  // namespace

// What the program does once its message loop has ended: the window closes
// during a download, every device worker is stopped and waited for.
TEST_P(LogFilesWindow, ClosingDuringADownloadLeavesNoWorkerThreadAndNoPartFile) {
    ASSERT_TRUE(List());
    // Taken before the download is started, so that the difference from a later snapshot gives the
    // worker's threads.
    const std::set<int> before = ThreadIds();
    // Answers slow enough that the download is still running when the window
    // looks for its part file, however long one pass of messages takes.
    Emulator().WithDevice(device, [](EmulatedDevice& d) { d.answerDelayMs = 250; });
    // On a stepped clock the worker would otherwise finish the whole file
    // while a loaded machine keeps this thread off its core: once the part
    // file is there, it is held before its next request until the stop.
    const fs::path part = folder.Path() / "LOG00210.log.part";
    device_testing::TransactionGate gate([&part] {
        // The limit uses the real clock, since the device clock is stepped and does not measure
        // how long the test hangs. The hold also ends when the part file goes or the workers are
        // told to stop, and the main thread is not held at all.
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!IsMainThread() && fs::exists(part) && !DeviceWorkersStopping() && std::chrono::steady_clock::now() < bound)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    SelectRows({2});
    {
        ModalAnswer answer(form.get(), {platform::VK_RETURN});
        form->Button6->Click();
    }
    // From here on the gate holds the worker, so the checks on its thread cannot lose a race with
    // the end of the download.
    ASSERT_TRUE(RunMessagesUntil([&] { return fs::exists(part); }));
    const std::set<int> worker = NewThreads(before, ThreadIds());
    EXPECT_FALSE(worker.empty());
    EXPECT_TRUE(DeviceWorkerRunning());
    EXPECT_FALSE(FirmwareUpdateRunning());

    form->Close();
    // The stop request is also what opens the gate. The running flags are checked straight after
    // it, with no messages run in between.
    StopDeviceWorkers();
    EXPECT_FALSE(DeviceWorkerRunning());
    EXPECT_FALSE(LogBusy);
    EXPECT_TRUE(RunMessagesUntil([&] { return !AnyAlive(worker); })) << "the worker's thread has ended";
    RunMessages();
    EXPECT_TRUE(FilesIn(folder.Path()).empty()) << "no part file, no file that looks whole";
    EXPECT_EQ(Memo().back(), "Загрузка прервана");
}

// The program makes the window on its first showing, often long after the
// link found the controller: it starts from what the link said last.
TEST_P(LogFilesWindow, AWindowMadeAfterTheLinkSpokeShowsItsLastStatus) {
    {
        // Destroyed at the end of the block, before the unplugging, so that the second window is
        // again one that did not hear the change itself.
        TForm5 later(nullptr);
        EXPECT_EQ(later.panDevState->Caption(), "Устройство подключено");
        EXPECT_EQ(later.panDevState->Color(), clGreen);
    }
    Emulator().Unplug(device);
    ASSERT_TRUE(Disconnected());
    RunMessages();
    TForm5 afterUnplug(nullptr);
    EXPECT_EQ(afterUnplug.panDevState->Caption(), "Устройство не подключено");
    EXPECT_EQ(afterUnplug.panDevState->Color(), clRed);
}

INSTANTIATE_FOR_EACH_FEATURE_READ(LogFilesWindow);
