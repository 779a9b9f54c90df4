/*
 * Sends the second-stage read request on a worker and logs failed tries to the window.
 * StartStage2Job records the job and sets Stage2Busy, Execute runs the passes, and the flag falls
 * when it ends, so one job runs at a time.
 */
#include "settings/secondstage/Stage2Thread.h"

#include "device/link/DeviceTransfer.h"
#include "device/link/DeviceWorkers.h"
#include "ui/core/ScopeGuards.h"

std::atomic<std::int32_t> Stage2Job{0};
std::atomic<bool> Stage2Busy{false};

TcfgThread::TcfgThread(std::weak_ptr<TStage2View> view) : view_(std::move(view)) {}

void TcfgThread::Log(const std::string& line) {
    Synchronize([this, line] {
        // Locked only inside the synchronized call, so a window destroyed in the meantime is
        // skipped.
        if (auto view = view_.lock()) view->AddLogLine(line);
    });
}

TcfgThread::TTry TcfgThread::TryRead() {
    TDeviceTransaction transaction;
    transaction.SetRequest(DeviceRequest(kStage2ReadLength, cmdReadSettings, kStage2Block));
    transaction.SendReport();
    if (!transaction.WaitForReply(cmdReadSettings, kStage2AnswerMs)) return TTry::NoAnswer;
    return transaction.Answer().Sub() == kStage2Block ? TTry::Answered : TTry::WrongBlock;
}

void TcfgThread::ReadStage2Settings() {
    // An answered pass logs nothing: the window shows none of the block.
    for (int pass = 0; pass < kStage2Tries && !Terminated(); ++pass) {
        switch (TryRead()) {
            // Leaves the switch, not the loop: the remaining passes still run.
            case TTry::Answered: break;
            case TTry::WrongBlock: Log("Bad command!!!"); break;
            case TTry::NoAnswer: Log("Time out!!!"); break;
        }
    }
}

void TcfgThread::Execute() {
    ScopeExit jobEnded([] { Stage2Busy = false; });
    // A write has no block to send: see the head comment.
    if (Stage2Job == s2Read) ReadStage2Settings();
}

bool StartStage2Job(std::int32_t job, std::weak_ptr<TStage2View> view) {
    if (job != s2Read || Stage2Busy) return false;
    Stage2Job = job;
    // Set before the start; set afterwards, it could overwrite the reset of a worker that had
    // already finished and block later jobs.
    Stage2Busy = true;
    if (StartDeviceWorker(std::make_unique<TcfgThread>(std::move(view)), TDeviceWorkerKind::Settings)) return true;
    Stage2Busy = false;
    return false;
}
