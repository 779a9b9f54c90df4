/*
 * Runs one settings job against the controller on a worker thread. StartDipJob records the job and
 * starts the worker; Execute picks the read or the write sequence, which takes the blocks in order
 * and hands each one to TryBlock for the repeated tries. ReadTry and WriteTry open a transaction
 * of their own and report an outcome, which TryBlock turns into log lines and a decision to try
 * again or stop. Log, Decode, Encode and Written are the crossings to the window: they lock view_
 * inside Synchronize, so a window that is already gone is skipped.
 */
#include "settings/dip/DipThread.h"

#include "device/link/DeviceTransfer.h"
#include "device/link/DeviceWorkers.h"
#include "ui/core/ScopeGuards.h"

std::atomic<std::int32_t> DipJob{0};
std::atomic<bool> DipBusy{false};

namespace {

// A request: the frame, then a write's block from byte 6; the bytes past it
// keep what the request before left there.
DeviceRequest DipRequest(std::uint8_t command, std::uint8_t block, const std::vector<std::uint8_t>& bytes) {
    DeviceRequest request(kLengthSettingsOrBoot, command, block);
    request.Bytes(bytes.data(), bytes.size());
    return request;
}

// No device makes every try go unanswered; a device of another kind is refused.
bool WrongDevice(const TDeviceTransaction& transaction) {
    return transaction.Mode() != tmDip && transaction.Mode() != tmNone;
}

}  // namespace

TcfgDipThread::TcfgDipThread(std::weak_ptr<TDipSettingsView> view) : view_(std::move(view)) {}

void TcfgDipThread::Log(const std::string& line) {
    Synchronize([this, line] {
        if (auto view = view_.lock()) view->AddLogLine(line);
    });
}

void TcfgDipThread::Execute() {
    // However the job ends, the window may start the next one.
    ScopeExit jobEnded([] { DipBusy = false; });
    const std::int32_t job = DipJob;
    try {
        if (job == djRead) ReadDipSettings();
        if (job == djWrite) WriteDipSettings();
    } catch (const std::exception& error) {
        Log(std::string("Ошибка: ") + error.what());
    }
}

template <class Try>
TcfgDipThread::TTry TcfgDipThread::TryBlock(Try one) {
    // Also the result when the worker is told to stop before the first try; the job then ends
    // without the no-answer line.
    TTry outcome = TTry::NoAnswer;
    for (int attempt = 1; attempt <= kDipTries && !Terminated(); ++attempt) {
        outcome = one();
        switch (outcome) {
            case TTry::Answered: return outcome;
            case TTry::WrongBlock: Log(kDipWrongAnswer); break;
            case TTry::NoAnswer:
                // Silence is logged only if the last try meets it, while a wrong block is logged
                // at each try that gets one.
                if (attempt == kDipTries) Log(kDipNoAnswer);
                break;
            case TTry::WrongDevice: Log(kDipWrongDevice); return outcome;
            case TTry::OtherController: Log(kControllerChangedText); return outcome;
            // Encode has already logged the reason, so nothing is added here.
            case TTry::ValueRefused: return outcome;
        }
    }
    return outcome;
}

TcfgDipThread::TTry TcfgDipThread::ReadTry(std::uint8_t block) {
    TDeviceTransaction transaction;
    if (!connection_.Keeps(transaction)) return TTry::OtherController;
    if (WrongDevice(transaction)) return TTry::WrongDevice;
    transaction.SetRequest(DipRequest(cmdReadSettings, block, {}));
    transaction.SendReport();
    if (!transaction.WaitForReply(cmdReadSettings, kDipAnswerMs)) return TTry::NoAnswer;
    const DeviceAnswer answer = transaction.Answer();
    if (answer.Sub() != block) return TTry::WrongBlock;
    // Sized and cleared for this block before the copy, so nothing of the block before stays in
    // the buffer that Decode hands to the window.
    received_.assign(DipBlockSize(block), 0);
    answer.CopyData(received_.data(), received_.size());
    return TTry::Answered;
}

void TcfgDipThread::Decode(std::uint8_t block) {
    Synchronize([this, block] {
        if (auto view = view_.lock()) view->DecodeBlock(block, received_);
    });
}

void TcfgDipThread::ReadDipSettings() {
    for (std::uint8_t block = 1; block <= kDipBlockCount; ++block) {
        // Block 1 is already in the window when block 2 is asked for, so a failure there leaves
        // new values for the first block and the old ones for the second.
        if (TryBlock([this, block] { return ReadTry(block); }) != TTry::Answered) return;
        Decode(block);
    }
}

void TcfgDipThread::Written(std::uint8_t block) {
    Synchronize([this, block] {
        if (auto view = view_.lock()) view->BlockWritten(block);
    });
}

std::vector<std::uint8_t> TcfgDipThread::Encode(std::uint8_t block) {
    TDipEncoding encoded;
    // The result is captured by reference, which relies on Synchronize returning only after the
    // call has run on the GUI thread.
    Synchronize([this, block, &encoded] {
        if (auto view = view_.lock()) encoded = view->EncodeBlock(block);
    });
    if (!encoded.Ok()) Log(encoded.Error + " Настройки не записаны.");
    return encoded.Bytes;
}

TcfgDipThread::TTry TcfgDipThread::WriteTry(std::uint8_t block, const std::vector<std::uint8_t>& bytes) {
    TDeviceTransaction transaction;
    if (!connection_.Keeps(transaction)) return TTry::OtherController;
    if (WrongDevice(transaction)) return TTry::WrongDevice;
    transaction.SetRequest(DipRequest(cmdWriteSettings, block, bytes));
    transaction.SendReport();
    if (!transaction.WaitForReply(cmdWriteSettings, kDipAnswerMs)) return TTry::NoAnswer;
    return transaction.Answer().Sub() == block ? TTry::Answered : TTry::WrongBlock;
}

void TcfgDipThread::WriteDipSettings() {
    Log(kDipWriteStarted);
    // A value that cannot be sent stops the job before anything is sent.
    for (std::uint8_t block = 1; block <= kDipBlockCount; ++block)
        if (Encode(block).empty()) return;
    for (std::uint8_t block = 1; block <= kDipBlockCount; ++block) {
        std::vector<std::uint8_t> sent;
        const TTry written = TryBlock([this, block, &sent] {
            // Every try takes the values as the window holds them now.
            sent = Encode(block);
            return sent.empty() ? TTry::ValueRefused : WriteTry(block, sent);
        });
        // Nothing is undone: if block 2 fails, the controller keeps block 1 as written, and the
        // closing log line is left out.
        if (written != TTry::Answered) return;
        Written(block);
    }
    Log(kDipWriteEnded);
}

bool StartDipJob(std::int32_t job, std::weak_ptr<TDipSettingsView> view) {
    if (DipBusy) return false;
    DipJob = job;
    // Set before the start: a short job could otherwise clear the flag first, and setting it
    // afterwards would block every later job.
    DipBusy = true;
    if (StartDeviceWorker(std::make_unique<TcfgDipThread>(std::move(view)), TDeviceWorkerKind::Settings)) return true;
    // No worker runs in this case, so nobody else would clear the flag.
    DipBusy = false;
    return false;
}
