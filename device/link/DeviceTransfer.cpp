#include "device/link/DeviceTransfer.h"

#include "common/SystemText.h"
#include "common/TextFormatting.h"
#include "device/hid/HidDevice.h"
#include "device/link/DeviceAnnouncements.h"
#include "device/link/DeviceClock.h"
#include "device/link/DeviceWorkers.h"
#include "platform/system/LastError.h"
#include "ui/core/Thread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// The request whose answers are still owed, and how many.
struct OwedAnswers {
    // Where a request frame holds its command and sub-command.
    static constexpr std::size_t kRequestCommandAt = 4;
    static constexpr std::size_t kRequestSubAt = 5;

    THidDevice* device = nullptr;
    std::array<std::uint8_t, kSendBufferSize> request{};
    // The bytes the request sets, from the report ID on: what makes it this request.
    std::size_t length = 0;
    int count = 0;
    std::uint64_t lastSentAt = 0;
    // The feature reads that had brought something new when it first went out.
    std::uint64_t newReadsAtFirstSend = 0;

    // The thread that sent it: a request asked again by the same job.
    std::uint64_t sender = 0;
    // How often it went out: each time may bring its answer twice.
    int sent = 0;
    // An answer to it is in doubt: what a read gives already is not taken for its own.
    bool inDoubt = false;
    // Answers of its kind taken so far, alike ones together.
    struct AlikeAnswers {
        std::array<std::uint8_t, kReceiveBufferSize> answer;
        int count;
    };
    std::vector<AlikeAnswers> alikeTaken;

    // The same request asked again by the job that asked it: its earlier
    // copy's answer is its own. Another job's is not: the controller may
    // hold something else by now.
    bool SameRequest(const std::array<std::uint8_t, kSendBufferSize>& other, std::size_t otherLength,
                     std::uint64_t otherSender) const {
        return sender == otherSender && length == otherLength &&
               std::equal(request.begin() + 1, request.begin() + length, other.begin() + 1);
    }

    // Answers of this kind cannot be told from those owed.
    bool SameKind(std::uint8_t command, std::uint8_t sub) const {
        return request[kRequestCommandAt] == command && request[kRequestSubAt] == sub;
    }

    // An answer of its kind taken: true when it shows one more asking
    // answered. A copy is the very answer again, so of alike answers only
    // every second one may be another asking's own.
    bool AnotherAskingAnswered(const std::array<std::uint8_t, kReceiveBufferSize>& answer, std::int32_t mode) {
        const auto alike = FindAlike(answer, mode);
        if (alike == alikeTaken.end()) {
            alikeTaken.push_back({answer, 1});
            return true;
        }
        return ++alike->count % 2 == 1;
    }

    // The answer taken last is not its own after all: true when it had
    // counted as an asking answered.
    bool Untake(const std::array<std::uint8_t, kReceiveBufferSize>& answer, std::int32_t mode) {
        const auto alike = FindAlike(answer, mode);
        if (alike == alikeTaken.end() || alike->count == 0) return false;
        return alike->count-- % 2 == 1;
    }

    std::vector<AlikeAnswers>::iterator FindAlike(const std::array<std::uint8_t, kReceiveBufferSize>& answer,
                                                  std::int32_t mode) {
        const DeviceAnswer taken(answer, mode);
        return std::find_if(alikeTaken.begin(), alikeTaken.end(), [&](const AlikeAnswers& earlier) {
            return taken.SameNamedFields(DeviceAnswer(earlier.answer, mode));
        });
    }
};

namespace {

using namespace std::chrono_literals;

// Input reports kept for one wait; as many as the device's input buffers.
constexpr std::size_t kMostWaitingReports = 128;
constexpr std::uint32_t kFeaturePollMs = 5;
// How long a mode-2 wait looks at a time for an input report.
constexpr auto kGuiLook = 5ms;
constexpr auto kWorkerLook = 10ms;
// No command has the code 0: a report that carries it answers nothing.
constexpr std::uint8_t kNoCommand = 0;
// How long a request that only sets apart two answers of one kind is waited for.
constexpr std::uint32_t kSeparatorWaitMs = kLateAnswerLimitMs;
// Past the time owed answers can come, how long answers that keep coming
// are still taken before the owed ones count as lost.
constexpr std::uint32_t kMostDrainMs = kLateAnswerLimitMs;

// An answer of what the controller holds, handed out lately, with its request.
struct HandedAnswer {
    std::array<std::uint8_t, kReceiveBufferSize> answer;
    std::array<std::uint8_t, kSendBufferSize> request;
    std::size_t length;
    std::uint64_t sender;
    std::uint64_t at;
    // How many more answers like it its request may still bring: two for
    // each time it went out (the answer and a copy), less the one handed
    // out and those like it that came since.
    int copiesLeft;
};

struct LinkState {
    std::recursive_mutex transaction;
    std::atomic<THidDevice*> device{nullptr};
    std::atomic<std::int32_t> mode{tmNone};
    std::atomic<std::uint64_t> connection{0};
    std::uint64_t connectionsMade = 0;
    // Touched only under the transaction lock.
    std::array<std::uint8_t, kSendBufferSize> send{};
    std::array<std::uint8_t, kReceiveBufferSize> receive{};
    // The bytes SendBuffer's request sets.
    std::size_t requestLength = DeviceRequest::kPayloadOffset;
    // Feature reads: the report read last, and how many reads had brought
    // something new when it came. A read whose named fields are the same
    // again brings nothing new: a report of nothing, or the last answer
    // once more, as a device may give until its next answer.
    std::array<std::uint8_t, kReceiveBufferSize> shown{};
    bool anyShown = false;
    std::uint64_t newReads = 0;
    std::uint64_t shownAt = 0;
    // The read whose answer a wait gave last.
    std::uint64_t handedOut = 0;
    // Answers of what the controller holds handed out within the time an
    // answer may still come again, oldest first.
    std::deque<HandedAnswer> recent;
    // The answer taken last, and the one a read gives, may be a copy of one of them.
    bool takenMayBeACopy = false;
    bool shownMayBeACopy = false;
    // The one request whose answers may still come: no other request that
    // awaits an answer goes out until they have come or can no longer come.
    OwedAnswers owed;

    // Mode-2 answers handed over by OnHidData on the GUI thread.
    std::mutex answerLock;
    std::condition_variable answerCame;
    THidDevice* awaitedDevice = nullptr;  // set from a send until the transaction ends
    std::deque<std::vector<std::uint8_t>> reports;
};

LinkState& Link() {
    static LinkState state;
    return state;
}

// A test's gate: shared, so a thread passing it keeps it alive.
struct GateState {
    std::mutex lock;
    std::shared_ptr<const std::function<void()>> pass;
};

GateState& Gate() {
    static GateState state;
    return state;
}

void PassTransactionGate() {
    std::shared_ptr<const std::function<void()>> pass;
    {
        std::lock_guard guard(Gate().lock);
        pass = Gate().pass;
    }
    if (pass) (*pass)();
}

// On the GUI thread the workers' handovers keep running while it waits, so a
// worker that hands something over inside its transaction cannot stall it.
void LockTransaction() {
    LinkState& link = Link();
    if (!IsMainThread()) {
        link.transaction.lock();
        return;
    }
    while (!link.transaction.try_lock()) CheckSynchronize(5);
}

// Tells threads apart for the process's whole life: every job runs on a
// worker of its own, and a serial is never given twice.
std::uint64_t SenderSerial() {
    static std::atomic<std::uint64_t> next{1};
    thread_local const std::uint64_t serial = next++;
    return serial;
}

void ForgetAwaitedReports() {
    LinkState& link = Link();
    std::lock_guard guard(link.answerLock);
    link.awaitedDevice = nullptr;
    link.reports.clear();
}

}  // namespace

THidDevice* CurrentDevice() { return Link().device.load(); }

std::int32_t TransferMode() { return Link().mode.load(); }

std::uint64_t CurrentConnection() { return Link().connection.load(); }

void SetCurrentDevice(THidDevice* device, std::int32_t mode) {
    if (!device) mode = tmNone;
    if (mode == tmNone) device = nullptr;
    LinkState& link = Link();
    LockTransaction();
    link.device = device;
    link.mode = mode;
    link.connection = device ? ++link.connectionsMade : 0;
    link.owed = {};
    link.anyShown = false;
    link.recent.clear();
    link.transaction.unlock();
    ForgetAwaitedReports();
}

void DropTransferMode() {
    LinkState& link = Link();
    link.mode = tmNone;
    std::lock_guard guard(link.answerLock);
    link.answerCame.notify_all();
}

TDeviceTransaction::TDeviceTransaction() {
    PassTransactionGate();
    LockTransaction();
    device_ = Link().device;
    mode_ = device_ ? Link().mode.load() : tmNone;
    connection_ = device_ ? Link().connection.load() : 0;
}

TDeviceTransaction::~TDeviceTransaction() {
    // Input reports that may answer an owed request are kept for the next
    // transaction to take them.
    if (Link().owed.count == 0) ForgetAwaitedReports();
    Link().transaction.unlock();
}

bool TDeviceTransaction::DeviceStillCurrent() const {
    return device_ && mode_ != tmNone && Link().device == device_ && Link().mode == mode_;
}

void TDeviceTransaction::SetRequest(const DeviceRequest& request) {
    request.WriteTo(Link().send);
    Link().requestLength = DeviceRequest::kPayloadOffset + request.Payload.size();
}

const std::array<std::uint8_t, kSendBufferSize>& TDeviceTransaction::SendBuffer() const { return Link().send; }

const std::array<std::uint8_t, kReceiveBufferSize>& TDeviceTransaction::ReceiveBuffer() const {
    return Link().receive;
}

DeviceAnswer TDeviceTransaction::Answer() const { return DeviceAnswer(Link().receive, mode_); }

void TDeviceTransaction::SendReport() { Send(true); }

void TDeviceTransaction::SendReportWithoutAnswer() { Send(false); }

namespace {

// A request that changes nothing, to stand between two answers that could
// look alike: of another command for the flight controller, whose callers
// judge any answer of their command; of another sub-command for the
// bootloader, whose commands are all one. None for the bootloader's status.
std::optional<DeviceRequest> SeparatorFor(std::int32_t mode, std::uint8_t command, std::uint8_t sub) {
    if (mode == tmFlightController) {
        if (command == cmdLog) return DeviceRequest(kLengthSettingsOrBoot, cmdReadSettings, 1);
        return DeviceRequest(kLengthLogInfo, cmdLog, logInfo);
    }
    if (mode == tmBootloader && !(command == cmdBoot && sub == bootStatus))
        return DeviceRequest(kLengthSettingsOrBoot, cmdBoot, bootStatus);
    return std::nullopt;
}

}  // namespace

bool TDeviceTransaction::FeatureReports() const { return mode_ == tmFlightController || mode_ == tmBootloader; }

void TDeviceTransaction::Send(bool answerExpected) {
    takeShown_ = false;
    if (!DeviceStillCurrent()) return;
    LinkState& link = Link();
    link.send[0] = 0;
    // How often this job sent this request before: a request that sets it
    // apart, sent in between, takes the place of its record.
    const OwedAnswers& owed = link.owed;
    const bool askedBefore = owed.device == device_ && owed.SameRequest(link.send, link.requestLength, SenderSerial());
    const int sentBefore = askedBefore ? owed.sent : 0;
    // Answers owed to another request are waited for before what a read
    // gives is judged: one that comes meanwhile stays readable, and may
    // look like this request's own.
    if (answerExpected && !askingAgain_ && AnotherRequestOwed()) TakeOwedAnswers();
    if (FeatureReports()) {
        // Takes what waits, and sees what a read gives now.
        TakeAnswer();
        const DeviceAnswer shown(link.shown, mode_);
        const std::uint8_t command = link.send[OwedAnswers::kRequestCommandAt];
        const std::uint8_t sub = link.send[OwedAnswers::kRequestSubAt];
        const bool alike =
            link.anyShown && shown.Command() == command && (mode_ == tmFlightController || shown.Sub() == sub);
        if (answerExpected && alike) {
            // Its answer would look the same as what a read gives already.
            if (shown.Sub() == sub && owed.device == device_ && !owed.inDoubt &&
                owed.SameRequest(link.send, link.requestLength, SenderSerial()) &&
                link.shownAt > owed.newReadsAtFirstSend && link.shownAt != link.handedOut) {
                // Its earlier copy's answer has come: it is not asked again.
                takeShown_ = true;
                return;
            }
            if (!SendSeparator()) {
                // A status answer names nothing more: the one readable says all
                // a new one would. None is asked: its answer, awaited by no one,
                // would land in a later request's wait.
                takeShown_ = true;
                return;
            }
        }
    }
    SendFrame(answerExpected);
    if (answerExpected && owed.device == device_ && owed.SameRequest(link.send, link.requestLength, SenderSerial()))
        link.owed.sent = std::max(owed.sent, sentBefore + 1);
}

bool TDeviceTransaction::SendSeparator() {
    LinkState& link = Link();
    std::optional<DeviceRequest> separator =
        SeparatorFor(mode_, link.send[OwedAnswers::kRequestCommandAt], link.send[OwedAnswers::kRequestSubAt]);
    if (!separator) return false;
    const std::array<std::uint8_t, kSendBufferSize> request = link.send;
    const std::size_t length = link.requestLength;
    SetRequest(*separator);
    SendFrame(true);
    // Not answered: the request's own answer may then go unseen, and its wait ends as a time-out.
    const bool separating = std::exchange(separating_, true);
    WaitForReply(separator->Command, kSeparatorWaitMs, separator->Sub);
    separating_ = separating;
    link.send = request;
    link.requestLength = length;
    return true;
}

void TDeviceTransaction::SendFrame(bool answerExpected) {
    if (!DeviceStillCurrent()) return;
    LinkState& link = Link();
    OwedAnswers& owed = link.owed;
    const bool asked = owed.device == device_ && owed.SameRequest(link.send, link.requestLength, SenderSerial());
    const bool sameRequest = owed.count > 0 && asked;
    // An answer in doubt stays so while the same request is asked again.
    const bool inDoubt = asked && owed.inDoubt;
    // A request no answer follows cannot be mistaken for another: it need not wait.
    if (answerExpected && !sameRequest && !askingAgain_) WaitOutLateAnswers();
    platform::HIDP_CAPS caps;
    device_->GetCaps(caps);
    bool sent = false;
    switch (mode_) {
        case tmFlightController:
        case tmBootloader:
            sent = device_->SetFeature(link.send.data(),
                                       std::min<platform::ULONG>(caps.FeatureReportByteLength, kSendBufferSize));
            break;
        case tmDip: {
            {
                // Armed before the report leaves, so a quick answer is not lost;
                // an answer to the same request sent before still counts.
                // Nothing is owed any more before another request: what waits
                // then answers none.
                std::lock_guard guard(link.answerLock);
                if (answerExpected && !sameRequest) link.reports.clear();
                link.awaitedDevice = device_;
            }
            platform::DWORD written = 0;
            sent = device_->WriteOutput(link.send.data(),
                                        std::min<platform::DWORD>(caps.OutputReportByteLength, kSendBufferSize), written);
            break;
        }
        default:
            return;
    }
    if (!sent) {
        std::uint32_t code = platform::GetLastError();
        Announce(&TDeviceAnnouncements::MainLog,
                 FormatString("SET FEATURE ERROR: %s (%x)", {SysErrorText(code), code}));
        return;
    }
    if (!answerExpected) return;
    if (!sameRequest) {
        const int sent = asked ? owed.sent : 0;
        owed = OwedAnswers{device_, link.send, link.requestLength, 0, 0, link.newReads, SenderSerial(), sent,
                           inDoubt, {}};
    }
    ++owed.count;
    ++owed.sent;
    owed.lastSentAt = DeviceNow();
}

bool TDeviceTransaction::AnotherRequestOwed() const {
    const LinkState& link = Link();
    const OwedAnswers& owed = link.owed;
    return owed.count > 0 && owed.device == device_ && !owed.SameRequest(link.send, link.requestLength, SenderSerial());
}

void TDeviceTransaction::WaitOutLateAnswers() {
    LinkState& link = Link();
    if (link.owed.device == device_ && link.owed.count > 0) TakeOwedAnswers();
    link.owed = {};
}

void TDeviceTransaction::TakeOwedAnswers() {
    const OwedAnswers& owed = Link().owed;
    while (owed.count > 0 && DeviceStillCurrent() && !DeviceWorkersStopping()) {
        // What waits is taken before the owed answers count as lost: one
        // that came in time is never left for the next request.
        const bool taken = TakeAnswer();
        if (owed.count == 0) break;
        const std::uint64_t since = DeviceNow() - owed.lastSentAt;
        if (since > kResynchroniseLimitMs && (!taken || since > kResynchroniseLimitMs + kMostDrainMs)) break;
        if (!taken || mode_ != tmDip) PauseForAnswer();
    }
}

bool TDeviceTransaction::ReadFeatureReport() {
    if (!device_) return false;
    LinkState& link = Link();
    link.receive[0] = 0;
    platform::HIDP_CAPS caps;
    device_->GetCaps(caps);
    return device_->GetFeature(link.receive.data(),
                               std::min<platform::ULONG>(caps.FeatureReportByteLength, kReceiveBufferSize));
}

bool TDeviceTransaction::Matches(std::uint8_t code, std::optional<std::uint8_t> sub) const {
    DeviceAnswer answer = Answer();
    return answer.Command() == code && (!sub || answer.Sub() == *sub);
}

bool TDeviceTransaction::TakeAnswer() {
    bool taken = false;
    switch (mode_) {
        case tmFlightController:
        case tmBootloader:
            taken = TakeFeatureReport();
            break;
        case tmDip:
            taken = TakeInputReport();
            break;
        default:
            return false;
    }
    placed_ = taken && CountAnswer();
    if (taken) Link().takenMayBeACopy = UseUpACopy();
    if (taken && FeatureReports()) Link().shownMayBeACopy = Link().takenMayBeACopy;
    return taken;
}

bool TDeviceTransaction::CountAnswer() {
    OwedAnswers& owed = Link().owed;
    const DeviceAnswer answer = Answer();
    // Only an answer of the owed request's kind can be its; any other
    // (noise, another command or block) is no one's, and leaves the owed
    // answers owed until they come or can no longer come.
    if (owed.count == 0 || owed.device != device_ || !owed.SameKind(answer.Command(), answer.Sub())) return false;
    if (answer.Command() == cmdLog && answer.Sub() == logClear && answer.Data(0) == 0) {
        // Still erasing: the clear's next status follows, as late again at most.
        owed.lastSentAt = DeviceNow();
        return true;
    }
    if (owed.AnotherAskingAnswered(Link().receive, mode_)) --owed.count;
    return true;
}

bool TDeviceTransaction::AnswersOwedWrongly() const {
    const OwedAnswers& owed = Link().owed;
    return owed.count > 0 && owed.device == device_ &&
           Answer().Command() == owed.request[OwedAnswers::kRequestCommandAt];
}

bool TDeviceTransaction::HandOut() {
    LinkState& link = Link();
    if (FeatureReports()) link.handedOut = link.shownAt;
    const DeviceAnswer answer = Answer();
    if (separating_ || !AnswerTellsOfMemory(answer.Command(), answer.Sub())) return true;
    const std::uint64_t now = DeviceNow();
    while (!link.recent.empty() && now - link.recent.front().at > kResynchroniseLimitMs) link.recent.pop_front();
    const OwedAnswers& owed = link.owed;
    const bool asked = owed.device == device_ && owed.SameRequest(link.send, link.requestLength, SenderSerial());
    const int copiesLeft = 2 * std::max(asked ? owed.sent : 1, 1) - 1;
    link.recent.push_back(HandedAnswer{link.receive, link.send, link.requestLength, SenderSerial(), now, copiesLeft});
    return true;
}

bool TDeviceTransaction::UseUpACopy() {
    LinkState& link = Link();
    const DeviceAnswer answer = Answer();
    if (separating_ || !AnswerTellsOfMemory(answer.Command(), answer.Sub())) return false;
    const std::uint64_t now = DeviceNow();
    for (HandedAnswer& earlier : link.recent) {
        if (earlier.copiesLeft == 0 || now - earlier.at > kResynchroniseLimitMs) continue;
        // This job's own request again: its answer is its own.
        const bool sameRequest = earlier.sender == SenderSerial() && earlier.length == link.requestLength &&
                                 std::equal(earlier.request.begin() + 1, earlier.request.begin() + earlier.length,
                                            link.send.begin() + 1);
        if (!sameRequest && answer.SameNamedFields(DeviceAnswer(earlier.answer, mode_))) {
            --earlier.copiesLeft;
            return true;
        }
    }
    return false;
}

bool TDeviceTransaction::MayBeACopy(bool shown) const {
    return shown ? Link().shownMayBeACopy : Link().takenMayBeACopy;
}

void TDeviceTransaction::AskAgain() {
    OwedAnswers& owed = Link().owed;
    // Perhaps no answer to it: its own may still come.
    if (placed_ && owed.Untake(Link().receive, mode_)) ++owed.count;
    owed.inDoubt = true;
    // A request that sets it apart from what a read gives goes at once: the
    // answers it is owed may never come, and can pass for none of its kind.
    const bool askingAgain = std::exchange(askingAgain_, true);
    Send(true);
    askingAgain_ = askingAgain;
    if (owed.device == device_ && owed.SameRequest(Link().send, Link().requestLength, SenderSerial()))
        owed.inDoubt = true;
}

bool TDeviceTransaction::HandOutAgreed() {
    OwedAnswers& owed = Link().owed;
    // Two answers that agree tell nothing of the askings still owed: the one
    // in doubt may have been an earlier request's copy, or this asking's
    // answer given twice, so each asking's answer stays owed until it comes
    // or can no longer come.
    owed.inDoubt = false;
    return HandOut();
}

bool TDeviceTransaction::TakeFeatureReport() {
    if (!ReadFeatureReport()) return false;
    LinkState& link = Link();
    if (link.anyShown && Answer().SameNamedFields(DeviceAnswer(link.shown, mode_))) return false;
    link.shown = link.receive;
    link.anyShown = true;
    link.shownAt = ++link.newReads;
    return Answer().Command() != kNoCommand;
}

bool TDeviceTransaction::TakeInputReport() {
    LinkState& link = Link();
    std::vector<std::uint8_t> report;
    {
        std::lock_guard guard(link.answerLock);
        if (link.reports.empty()) return false;
        report = std::move(link.reports.front());
        link.reports.pop_front();
    }
    std::copy(report.begin(), report.end(), link.receive.begin());
    return true;
}

void TDeviceTransaction::PauseForAnswer() {
    if (mode_ != tmDip) {
        DevicePause(kFeaturePollMs);
        return;
    }
    // Mode-2 answers come through the GUI thread: serve it when waiting there.
    if (DeviceClockStepped()) {
        // The stepped pause waits itself until every report sent is handed over.
        if (IsMainThread()) CheckSynchronize();
        DevicePause(kFeaturePollMs);
    } else if (IsMainThread()) {
        CheckSynchronize(static_cast<int>(kGuiLook.count()));
    } else {
        LinkState& link = Link();
        std::unique_lock guard(link.answerLock);
        link.answerCame.wait_for(guard, kWorkerLook, [&] { return !link.reports.empty() || link.mode != mode_; });
    }
}

bool TDeviceTransaction::WaitForReply(std::uint8_t code, std::uint32_t timeoutMs, std::optional<std::uint8_t> sub) {
    if (mode_ != tmFlightController && mode_ != tmBootloader && mode_ != tmDip) return false;
    if (std::exchange(takeShown_, false) && DeviceStillCurrent()) {
        Link().receive = Link().shown;
        if (Matches(code, sub)) {
            if (!MayBeACopy(true)) return HandOutAgreed();
            AskAgain();
        }
    }
    std::uint64_t start = DeviceNow();
    for (;;) {
        if (!DeviceStillCurrent() || DeviceWorkersStopping()) return false;
        bool taken = TakeAnswer();
        if (taken && Matches(code, sub) && (placed_ || AnswersOwedWrongly())) {
            if (!MayBeACopy(false)) return HandOutAgreed();
            AskAgain();
            // Asked again: the controller answers, and the request's own
            // answer is waited for as long as a late one.
            start = DeviceNow();
            timeoutMs = std::max(timeoutMs, kLateAnswerLimitMs);
        }
        if (DeviceNow() - start > timeoutMs) return false;
        // Another mode-2 report may wait already: look again at once.
        if (!taken || mode_ != tmDip) PauseForAnswer();
    }
}

void OnHidData(THidDevice* HidDev, std::uint8_t, const std::uint8_t* Data, std::uint32_t Size) {
    LinkState& link = Link();
    std::lock_guard guard(link.answerLock);
    if (!HidDev || HidDev != link.awaitedDevice || Size == 0) return;
    link.reports.emplace_back(Data, Data + std::min<std::size_t>(Size, kReceiveBufferSize));
    if (link.reports.size() > kMostWaitingReports) link.reports.pop_front();
    link.answerCame.notify_all();
}

bool AnswerArrived() {
    LinkState& link = Link();
    std::lock_guard guard(link.answerLock);
    return !link.reports.empty();
}

namespace device_testing {

TransactionGate::TransactionGate(std::function<void()> pass) {
    std::lock_guard guard(Gate().lock);
    Gate().pass = std::make_shared<const std::function<void()>>(std::move(pass));
}

TransactionGate::~TransactionGate() {
    std::lock_guard guard(Gate().lock);
    Gate().pass.reset();
}

}  // namespace device_testing
