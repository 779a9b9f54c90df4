/*
 * Runs the firmware window's two jobs on a worker and brings their reports back to the window. A
 * click reaches StartBootJob, which takes BootBusy, stores the job number and starts a
 * TBootThread; Execute reads that number and goes to Connect or Update. Update sends its requests
 * through Phase, which repeats Ask on a time-out and turns a failure into an error line. Text,
 * gauge and check mark go out through ToWindow, while the atomics carry busy, stop and success
 * between the window's commands and the worker.
 */
#include "device/firmware/BootThread.h"

#include "device/firmware/FirmwareImage.h"
#include "device/link/DeviceClock.h"
#include "device/link/DeviceLink.h"
#include "device/link/DeviceTransfer.h"
#include "device/link/DeviceWorkers.h"
#include "ui/core/Rounding.h"
#include "ui/core/ScopeGuards.h"

#include <algorithm>
#include <cstdio>

std::atomic<std::int32_t> BootJob{0};
std::atomic<bool> BootBusy{false};
std::atomic<bool> BootStop{false};
std::atomic<bool> UpdateSucceeded{false};
std::atomic<bool> ConnectChecked{false};

namespace {

constexpr std::uint64_t kConnectLimitMs = 20000;
constexpr std::uint32_t kBlockSize = kFirmwareBlockSize;
constexpr int kTries = 3;
const std::string kHyphens(34, '-');
constexpr const char* kUpdateFailed = "Ошибка обновления прошивки";

std::string Hex8(std::uint32_t value) {
    // Eight digits and the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

TFirmwareSnapshot TFirmwareSnapshot::OfLoadedFirmware() {
    TFirmwareSnapshot snapshot;
    snapshot.Size = std::min<std::uint32_t>(FirmwareSize, FirmwareImageCapacity);
    snapshot.Checksum = FirmwareChecksum;
    // Rounded up, so one byte past a whole block adds another block; Update counts its blocks by
    // the same formula and so stays inside Image.
    std::size_t blocks = (snapshot.Size + kBlockSize - 1) / kBlockSize;
    snapshot.Image.assign(blocks * kBlockSize, 0xFF);
    // Rounding up can ask for more than the global array holds, hence the smaller of both lengths;
    // the rest keeps its 0xFF.
    std::copy_n(FirmwareImage.begin(), std::min(snapshot.Image.size(), FirmwareImage.size()), snapshot.Image.begin());
    return snapshot;
}

TBootThread::TBootThread(std::weak_ptr<TBootView> view, TFirmwareSnapshot firmware)
    : view_(std::move(view)), firmware_(std::move(firmware)) {}

void TBootThread::ToWindow(std::function<void(TBootView&)> show) {
    // The weak pointer is locked only when the queued call runs, so a window destroyed meanwhile
    // just drops the message and the worker never keeps it alive.
    Queue([view = view_, show = std::move(show)] {
        if (auto shown = view.lock()) show(*shown);
    });
}

void TBootThread::Memo(const std::string& line) {
    ToWindow([line](TBootView& view) { view.AddMemoLine(line); });
}

void TBootThread::Status(const std::string& text) {
    ToWindow([text](TBootView& view) { view.SetStatus(text); });
}

void TBootThread::Gauge(int percent) {
    percent = std::clamp(percent, 0, 100);
    // Connect calls this about every 10 ms; an unchanged percentage queues nothing.
    if (percent == shownGauge_) return;
    shownGauge_ = percent;
    ToWindow([percent](TBootView& view) { view.SetGauge(percent); });
}

void TBootThread::Uncheck() {
    ConnectChecked = false;
    ToWindow([](TBootView& view) { view.SetConnectChecked(false); });
}

void TBootThread::Execute() {
    // However the job ends, even when telling why fails as well, the window may start the next.
    ScopeExit jobEnded([] { BootBusy = false; });
    try {
        if (BootJob == bjUpdate) Update();
        else if (BootJob == bjConnect) Connect();
    } catch (const std::exception& error) {
        // One handover, so the line and the status arrive together or not at all.
        ToWindow([line = std::string("Ошибка: ") + error.what()](TBootView& view) {
            view.AddMemoLine(line);
            view.SetStatus(kUpdateFailed);
        });
    } catch (...) {
        Status(kUpdateFailed);
    }
    // A connect job that ended by BootStop, termination or an exception can leave the mark set,
    // and the next click would then only remove it instead of connecting.
    if (BootJob == bjConnect && ConnectChecked) Uncheck();
}

// Polls until a bootloader answers the status request, the time runs out, the user removes the
// mark or the job is stopped. ConnectChecked is the common signal: success and time-out clear it
// themselves through Uncheck.
void TBootThread::Connect() {
    Memo("Find");
    if (TransferMode() == tmFlightController) SendEnterBootloader();
    std::uint64_t start = DeviceNow();
    do {
        std::uint64_t elapsed = DeviceNow() - start;
        // The full 20000 ms divided by 200 gives 100 percent; 5000 ms shows 25.
        Gauge(static_cast<int>(Round(elapsed / 200.0)));
        // Does not leave the loop at once: this round still sends its status request if a
        // bootloader is there, and the test at the end breaks.
        if (elapsed >= kConnectLimitMs) Uncheck();
        DevicePause(10);
        // Read anew in each round, because a flight controller told to switch is not in bootloader
        // mode at once.
        if (TransferMode() == tmBootloader) {
            TDeviceTransaction transaction;
            transaction.SetRequest(DeviceRequest(kLengthSettingsOrBoot, cmdBoot, bootStatus));
            transaction.SendReport();
            if (transaction.WaitForReply(cmdBoot, 200) && transaction.Answer().Sub() == bootStatus) {
                Memo("Подключено!");
                Uncheck();
            }
        }
        if (!ConnectChecked) break;
    } while (!BootStop && !Terminated());
    Gauge(0);
    Memo("Exit2");
}

TBootThread::Reply TBootThread::Ask(const DeviceRequest& request, std::uint8_t sub, std::uint32_t waitMs) {
    TDeviceTransaction transaction;
    // Asked before the request is set, so a changed connection is noticed while nothing has been
    // sent.
    if (!connection_.Keeps(transaction)) return Reply::OtherBootloader;
    transaction.SetRequest(request);
    transaction.SendReport();
    if (!transaction.WaitForReply(cmdBoot, waitMs)) return Reply::TimedOut;
    const DeviceAnswer answer = transaction.Answer();
    // Stored before the sub-command is compared, so the value counts only after Phase has returned
    // true.
    answerData_ = answer.Data(0);
    return answer.Sub() == sub ? Reply::Accepted : Reply::Wrong;
}

void TBootThread::Fail(const std::string& line) {
    Memo(line);
    Status(kUpdateFailed);
}

// Only a time-out is repeated; a wrong answer or another bootloader ends the phase at once. The
// same request object goes out again, so a repeated block keeps its number and sequence.
bool TBootThread::Phase(int phase, const DeviceRequest& request, std::uint8_t sub, std::uint32_t waitMs,
                        const std::string& repeatLine, Reply& reply) {
    const std::string number = " (" + std::to_string(phase) + ")";
    for (int tries = 0;; ++tries) {
        // Skipped when already stopped; an answer that arrives while the stop is requested is
        // dropped by the test below.
        if (!Terminated()) reply = Ask(request, sub, waitMs);
        // Told to stop: between two requests, never halfway through one.
        if (Terminated()) {
            // Gives the caller a defined value even when nothing was asked, and one that Update
            // does not take for a wrong answer in its last phase.
            reply = Reply::TimedOut;
            Fail("Обновление прервано" + number);
            return false;
        }
        if (reply == Reply::Accepted) return true;
        if (reply == Reply::OtherBootloader) {
            Fail(kControllerChangedText + number);
            return false;
        }
        if (reply == Reply::Wrong) {
            Fail("Не верный ответ!" + number);
            return false;
        }
        // With three tries, the time-outs at tries 0 and 1 repeat and the one at 2 fails, so the
        // repeat line appears at most twice.
        if (tries + 1 >= kTries) {
            Fail("Устройство не отвечает!" + number);
            return false;
        }
        if (!repeatLine.empty()) Memo(repeatLine + number);
    }
}

// Leaves the full gauge visible for half a second before clearing it.
void TBootThread::Finish() {
    Gauge(100);
    Memo(kHyphens);
    DevicePause(500);
    Gauge(0);
}

void TBootThread::Update() {
    Reply reply;
    // 1. Status.
    Memo(kHyphens);
    Memo("> Запрос статуса!");
    Status("Запрос статуса");
    shownGauge_ = -1;
    Gauge(0);
    // Drops an earlier success the timer has not asked about yet, so the question cannot appear
    // during this update.
    UpdateSucceeded = false;
    if (!Phase(1, DeviceRequest(kLengthSettingsOrBoot, cmdBoot, bootStatus), bootStatus, 200, "", reply)) return;

    // 2. Erase.
    Gauge(1);
    Memo("> Очистка памяти");
    Status("Очистка памяти");
    // Erasing gets 5000 ms per try, against 200 for the status request.
    if (!Phase(2, DeviceRequest(kLengthSettingsOrBoot, cmdBoot, bootErase).Byte(0xFF), bootErase, 5000, "", reply))
        return;
    Memo("Память успешно очищена!");

    // 3. Data, block by block.
    const std::uint32_t blocks = (firmware_.Size + kBlockSize - 1) / kBlockSize;
    Gauge(2);
    Memo("> Передача данных");
    Memo("  Блоков:" + std::to_string(blocks));
    Status("Загрузка прошивки");
    std::uint8_t sequence = 0;
    for (std::uint32_t b = 0; b < blocks; ++b) {
        DeviceRequest request(kLengthSettingsOrBoot, cmdBoot, bootData);
        // The last block carries 7 whatever its place and the others count modulo 8: three blocks
        // go out as 0, 1, 7.
        const std::uint8_t sent = b + 1 == blocks ? 7 : sequence;
        request.Word16(b).Byte(sent).Bytes(&firmware_.Image[b * kBlockSize], kBlockSize);
        if (!Phase(3, request, bootData, 500, "Повторний пакет!", reply)) return;
        sequence = (sequence + 1) & 7;
        // Data fill the gauge from 2 to below 98, leaving room for the later phases: four blocks
        // show 2, 26, 50 and 74.
        Gauge(static_cast<int>(Round(b * 96.0 / blocks + 2)));
    }

    // 4. Checksum.
    Memo("> Проверка контрольной суммы");
    Status("Проверка контрольной суммы");
    {
        DeviceRequest request(kLengthSettingsOrBoot, cmdBoot, bootChecksum);
        // The length without the 0xFF padding, since the checksum was taken over just these bytes.
        // A full window of 65536 bytes would not fit 16 bits.
        request.Word24(firmware_.Size).Word32(firmware_.Checksum);
        if (!Phase(4, request, bootChecksum, 1000, "Повторний пакет!", reply)) return;
    }
    // The bootloader answered, but only data byte 1 means that the checksums agree; anything else
    // ends the update before the apply request.
    if (answerData_ != 1) {
        Fail(">>> Контрольная сумма не совпала!");
        return;
    }
    Memo(">>> Контрольная сумма совпала!");

    // 5. Apply.
    Gauge(99);
    Memo("> Обновление программы");
    Status("Обновление прошивки");
    if (!Phase(5, DeviceRequest(kLengthSettingsOrBoot, cmdBoot, bootApply), bootApply, 15000, "Повторний пакет!",
               reply)) {
        // After a wrong answer the gauge still runs out; the other failures leave it where it
        // stood.
        if (reply == Reply::Wrong) Finish();
        return;
    }
    if (answerData_ == 1) {
        Memo(">>> Прошивка успешно обновлена!");
        Status("Прошивка успешно обновлена");
        UpdateSucceeded = true;
    } else {
        Fail(">>> Ошибка обновления прошивки!");
    }
    Finish();
}

bool StartBootJob(std::int32_t job, std::weak_ptr<TBootView> view, TFirmwareSnapshot firmware) {
    // Test and set in one step, so two callers cannot both find the job free.
    if (BootBusy.exchange(true)) return false;
    // Must be stored before the worker starts, because Execute chooses its job by it.
    BootJob = job;
    if (job == bjConnect) BootStop = false;
    // A worker that could not start leaves the job free for the next click.
    ScopeExit freeOnFailure([] { BootBusy = false; });
    TDeviceWorkerKind kind = job == bjUpdate ? TDeviceWorkerKind::FirmwareUpdate : TDeviceWorkerKind::FirmwareConnect;
    if (!StartDeviceWorker(std::make_unique<TBootThread>(std::move(view), std::move(firmware)), kind)) return false;
    // From here the worker clears BootBusy; clearing it here too would let a second job in beside
    // the running one.
    freeOnFailure.Dismiss();
    return true;
}

void BootConnectClick(const std::shared_ptr<TBootView>& view) {
    if (ConnectChecked) {
        // A second click: the waiting connect job sees the mark gone and ends.
        ConnectChecked = false;
        view->SetConnectChecked(false);
        return;
    }
    // Also true while an unchecked connect job is still finishing its last round.
    if (BootBusy) return;
    // Set before the worker starts: Connect leaves after its first round when it finds no mark.
    ConnectChecked = true;
    view->SetConnectChecked(true);
    StartBootJob(bjConnect, view);
}

void BootUpdateClick(const std::shared_ptr<TBootView>& view, const std::function<void(const std::string&)>& message) {
    if (!FirmwareLoaded) {
        message("Не выбран файл прошивки!");
        return;
    }
    view->AddMemoLine("DeviceType: " + std::to_string(TransferMode()));
    view->AddMemoLine("FwID: " + Hex8(FirmwareId) + "   " + std::to_string(FirmwareId));
    // Outside the bootloader the two memo lines are the only response; no message box is shown.
    if (TransferMode() != tmBootloader) return;
    if (FirmwareId != kExpectedFirmwareId) {
        message("Выбран не верный файл прошивки!");
        return;
    }
    if (!BootBusy) StartBootJob(bjUpdate, view, TFirmwareSnapshot::OfLoadedFirmware());
}

void BootLeaveClick() { SendLeaveBootloader(); }

void BootTimerTick(const std::function<bool(const std::string&)>& ask) {
    // Cleared before the question is put, so a tick that comes while it is open does not ask
    // again.
    if (!UpdateSucceeded.exchange(false)) return;
    if (ask("Выйти из загрузчика в основную программу?")) SendLeaveBootloader();
}

// Ends a connect job only: Update and Phase look at Terminated(), not at BootStop, so a running
// update goes on.
void BootWindowClosed() { BootStop = true; }
