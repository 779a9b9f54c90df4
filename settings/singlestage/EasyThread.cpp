/*
 * Runs one job at a time on a worker thread, reading or writing both settings blocks. The worker
 * talks to the device in short transactions and touches the window only through Synchronize. For a
 * window step it sets GuiStep, and received_, encoded_ and the pending balloon carry the data
 * across. A read shows block 1 before asking for block 2; a write first checks that both blocks
 * can be encoded, then encodes again before each try. StartEasyJob raises EasyBusy and the end of
 * Execute clears it.
 */
#include "settings/singlestage/EasyThread.h"

#include "device/link/DeviceClock.h"
#include "device/link/DeviceTransfer.h"
#include "device/link/DeviceWorkers.h"
#include "ui/core/ScopeGuards.h"

// Must be set before the worker starts, as Execute reads it once at the beginning.
std::atomic<std::int32_t> EasyJob{0};
std::atomic<bool> EasyBusy{false};

namespace {

const char* const kReadFailed = "Ошибка чтения настроек!";
const char* const kWriteFailed = "Ошибка записи настроек!";

// No device makes every try go unanswered; a device of another kind is refused.
bool NotFlightController(const TDeviceTransaction& transaction) {
    return transaction.Mode() != tmFlightController && transaction.Mode() != tmNone;
}

}  // namespace

TcfgEasyThread::TcfgEasyThread(std::weak_ptr<TEasySettingsView> view) : view_(std::move(view)) {}

void TcfgEasyThread::Log(const std::string& line) {
    Synchronize([this, line] {
        // The worker does not keep the window alive: if it has been closed, the line is dropped.
        if (auto view = view_.lock()) view->AddLogLine(line);
    });
}

// Callers set GuiStep and its data first. Encode reads encoded_ straight after the call, so this
// relies on Synchronize returning only once the step has run.
void TcfgEasyThread::RunGuiStep() {
    Synchronize([this] {
        // Resets the step on every way out, including a closed window or an exception from the
        // view.
        ScopeExit done([this] { GuiStep = gsDone; });
        auto view = view_.lock();
        if (!view) return;
        switch (GuiStep) {
            case gsShowBalloon:
                view->ShowStatusBalloon(pendingBalloonOk_, pendingBalloonText_);
                break;
            case gsDecodeBlock1:
            case gsDecodeBlock2:
                // The step's own number serves as the block number here, while the encode steps
                // get it by subtraction. Renumbering the steps must keep both results at 1 and 2.
                view->DecodeBlock(static_cast<std::uint8_t>(GuiStep), received_);
                if (GuiStep == gsDecodeBlock2) view->ShowStatusBalloon(true, "Настройки успешно прочитаны!");
                break;
            case gsEncodeBlock1:
            case gsEncodeBlock2:
                encoded_ = view->EncodeBlock(static_cast<std::uint8_t>(GuiStep - gsEncodeBlock1 + 1));
                break;
        }
    });
}

void TcfgEasyThread::SetPendingBalloon(bool ok, const std::string& text) {
    pendingBalloonOk_ = ok;
    pendingBalloonText_ = "*" + text;
}

void TcfgEasyThread::Fail(const std::string& balloon) {
    SetPendingBalloon(false, balloon);
    GuiStep = gsShowBalloon;
    RunGuiStep();
}

void TcfgEasyThread::Execute() {
    // However the job ends, the window may start the next one.
    ScopeExit jobEnded([] { EasyBusy = false; });
    const std::int32_t job = EasyJob;
    try {
        if (job == ejRead) ReadSettings();
        if (job == ejWrite) WriteSettings();
    } catch (const std::exception& error) {
        Log(std::string("Ошибка: ") + error.what());
        Fail(job == ejRead ? kReadFailed : kWriteFailed);
    }
}

// The transaction lives for one try and ends on return, so TryBlock logs and the job pauses
// without holding it.
TcfgEasyThread::TTry TcfgEasyThread::ReadTry(std::uint8_t block) {
    TDeviceTransaction transaction;
    // Checked on every try, so that a controller exchanged during the job ends it instead of
    // mixing blocks of two devices.
    if (!connection_.Keeps(transaction)) return TTry::OtherController;
    if (NotFlightController(transaction)) return TTry::WrongDevice;
    // The bytes past the frame keep what the request before left there.
    transaction.SetRequest(DeviceRequest(kLengthSettingsOrBoot, cmdReadSettings, block));
    transaction.SendReport();
    if (!transaction.WaitForReply(cmdReadSettings, kEasyAnswerMs)) return TTry::NoAnswer;
    DeviceAnswer answer = transaction.Answer();
    if (answer.Sub() != block) return TTry::WrongBlock;
    // Reached only by an answer for the right block, so a stray answer leaves received_ as it was.
    received_.assign(EasyBlockSize(block), 0);
    answer.CopyData(received_.data(), received_.size());
    return TTry::Answered;
}

// Repeats a try after silence or an answer for another block; the other failures end the loop at
// once, since repeating would not change them. If the thread is stopped before the first try, the
// result is NoAnswer.
template <class Try>
TcfgEasyThread::TTry TcfgEasyThread::TryBlock(const std::string& number, Try one) {
    TTry outcome = TTry::NoAnswer;
    for (int attempt = 1; attempt <= kEasyTries && !Terminated(); ++attempt) {
        outcome = one();
        switch (outcome) {
            case TTry::Answered: return outcome;
            case TTry::WrongBlock: Log("Не верный ответ!" + number); break;
            case TTry::NoAnswer:
                // Silence is logged once, on the last try, but a wrong answer each time.
                if (attempt == kEasyTries) Log("Устройство не отвечает!" + number);
                break;
            case TTry::WrongDevice: Log(kEasyWrongDevice); return outcome;
            case TTry::OtherController: Log(kControllerChangedText); return outcome;
            case TTry::ValueRefused: return outcome;
        }
    }
    return outcome;
}

bool TcfgEasyThread::ReadBlock(std::uint8_t block) {
    if (TryBlock(" " + std::to_string(block), [&] { return ReadTry(block); }) == TTry::Answered) {
        GuiStep = block == 1 ? gsDecodeBlock1 : gsDecodeBlock2;
        RunGuiStep();
        return true;
    }
    // A stopped worker is not a failure to report, so no balloon is shown.
    if (!Terminated()) Fail(kReadFailed);
    return false;
}

void TcfgEasyThread::ReadSettings() {
    Log("ЧТЕНИЕ НАСТРОЕК!");
    if (!ReadBlock(1)) return;
    DevicePause(kEasyBetweenBlocksMs);
    ReadBlock(2);
}

// Leaves the bytes in encoded_, which WriteTry sends without checking the block they belong to.
// The same block must therefore be encoded right before it is written.
bool TcfgEasyThread::Encode(std::uint8_t block) {
    GuiStep = block == 1 ? gsEncodeBlock1 : gsEncodeBlock2;
    RunGuiStep();
    if (encoded_.Ok()) return true;
    Log(encoded_.Error);
    Fail(std::string(kWriteFailed) + "\r" + encoded_.Error);
    return false;
}

TcfgEasyThread::TTry TcfgEasyThread::WriteTry(std::uint8_t block) {
    TDeviceTransaction transaction;
    if (!connection_.Keeps(transaction)) return TTry::OtherController;
    if (NotFlightController(transaction)) return TTry::WrongDevice;
    const std::vector<std::uint8_t>& bytes = encoded_.Bytes;
    transaction.SetRequest(DeviceRequest(kLengthSettingsOrBoot, cmdWriteSettings, block).Bytes(bytes.data(), bytes.size()));
    transaction.SendReport();
    if (!transaction.WaitForReply(cmdWriteSettings, kEasyAnswerMs)) return TTry::NoAnswer;
    // Success means that the controller echoed the command and block number; the written bytes are
    // not read back.
    return transaction.Answer().Sub() == block ? TTry::Answered : TTry::WrongBlock;
}

bool TcfgEasyThread::WriteBlock(std::uint8_t block) {
    const TTry outcome = TryBlock("", [&] {
        // Every try takes the values as the window holds them now.
        if (!Encode(block)) return TTry::ValueRefused;
        // The pause comes before WriteTry opens its transaction, so the link is not held
        // meanwhile.
        DevicePause(kEasyBeforeWriteMs);
        return WriteTry(block);
    });
    if (outcome == TTry::Answered) {
        Log("Блок " + std::to_string(block) + " успешно записан!");
        return true;
    }
    // A refused value has told the job's end already.
    if (!Terminated() && outcome != TTry::ValueRefused) Fail(kWriteFailed);
    return false;
}

void TcfgEasyThread::WriteSettings() {
    Log("Поток записи запущен");
    // A value that cannot be stored stops the job before anything is sent.
    if (!Encode(1) || !Encode(2)) return;
    // Block 2 is not sent if block 1 fails. If block 2 fails, block 1 stays written.
    if (!WriteBlock(1) || !WriteBlock(2)) return;
    SetPendingBalloon(true, "Настройки успешно записаны!");
    GuiStep = gsShowBalloon;
    RunGuiStep();
}

bool StartEasyJob(std::int32_t job, std::weak_ptr<TEasySettingsView> view) {
    // The test and the setting below are separate steps, so jobs must be started from a single
    // thread.
    if (EasyBusy) return false;
    EasyJob = job;
    // Set before the start, because a quick worker could clear the flag first and a later set
    // would leave it raised for good.
    EasyBusy = true;
    if (StartDeviceWorker(std::make_unique<TcfgEasyThread>(std::move(view)), TDeviceWorkerKind::Settings)) return true;
    // No worker runs to clear the flag, so it is taken back here.
    EasyBusy = false;
    return false;
}
