#pragma once
// The one door to the current device: its transfer mode, the send and
// receive buffers, and request/answer transactions over them.
//
// Every exchange runs inside a TDeviceTransaction, which holds the link's
// lock from the request to the last answer read, so workers of different
// windows and the GUI thread never interleave their frames. A transaction
// keeps to the device that was current when it began: once that device is
// removed or replaced, its sends do nothing and its waits fail at once.
//
// An answer carries no more than its command, sub-command and the data its
// kind names (a log-data answer not even its offset; every other byte is
// the device's own and is never read), so an answer that comes after its
// wait must never pass for the answer to another request. A feature read
// brings an answer only when its named fields differ from the read before:
// a device may give a report of nothing, or its last answer again, until
// its next answer. Before a request one read takes what waits; when a read
// still gives an answer the request's own would look like, a request that
// changes nothing goes first, so the two differ.
//
// The link keeps in step by construction: one request at a time may owe
// answers. Only an answer of that request's kind (command and sub-command)
// is counted against it, and only such an answer, or one of its command
// that its caller will refuse, is handed out; noise and answers of any
// other kind are no one's. A request that awaits an answer, other than the
// same job's same request again, goes out only once every answer owed has
// come or can no longer come: kResynchroniseLimitMs after the owed request
// was last sent, the longest any answer is late, with what waits taken
// first. So no answer of an earlier request, nor noise that looks like one,
// is ever taken for a later one; a controller that answers wrongly costs
// time, not data. The same request asked again by the same job (its thread)
// may take its earlier copy's answer, which is its own; another job's
// request never does, as the controller may hold something else by then. A
// clear still erasing owes its next status.
//
// A controller may give an answer twice, and nothing in the answer names
// the request it belongs to: a copy coming after the next request of its
// kind went out would pass for that request's answer. An answer of what the
// controller holds (a settings block, log info, a file's row, a packet) that
// is handed out is kept for kResynchroniseLimitMs with the number of answers
// like it its request may still bring: two for each time it went out, less
// the one handed out. An answer whose named fields equal those of one kept
// for another request (or another job) that may still bring one is counted
// as that one's copy, and is in doubt: it is not counted as its request's
// answer, which may still come, and the request is asked again (sent, not
// answered from what a read gives already), its wait starting anew and
// lasting at least kLateAnswerLimitMs. An answer stands once it can be no
// such copy: when every answer like it an earlier request could still
// bring has come, the next one is this request's own. Each answer
// asked for is owed, so those left over are waited out before another
// request; of the alike answers a request asked more than once brings,
// only every second one shows another asking answered, as the one between
// may be a copy.

// A worker never waits for the GUI thread (Synchronize) while it holds a
// transaction: the GUI thread may be waiting for the lock. It prepares a
// request before the transaction and shows the answer after it, or hands
// things over with Queue.

#include "device/link/DeviceProtocol.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class THidDevice;
// Answers a request still owes (the link's own record).
struct OwedAnswers;

// The device in use and its TransferMode (tmNone while there is none). Safe
// to read from any thread.
THidDevice* CurrentDevice();
std::int32_t TransferMode();
// The number of the current device's connection, 0 while there is none:
// each device made current, a controller plugged in again included, has a
// number of its own. Safe to read from any thread.
std::uint64_t CurrentConnection();

// Detection and removal (GUI thread): waits for a running transaction to end.
// A mode of tmNone with a device is refused (device stays null).
void SetCurrentDevice(THidDevice* device, std::int32_t mode);
// Makes every wait of the current transaction fail at once, before removal
// takes the lock.
void DropTransferMode();

// How long an answer that only sets apart two alike answers is waited for.
constexpr std::uint32_t kLateAnswerLimitMs = 1000;
// How late an answer may come after its request: a controller answers at
// all well within it, even one busy with its memory that answers seconds
// late. Answers owed longer are lost for good.
constexpr std::uint32_t kResynchroniseLimitMs = 15 * kLateAnswerLimitMs;

class TDeviceTransaction {
public:
    // Takes the link's lock; on the GUI thread it keeps running the workers'
    // synchronized and queued calls while it waits.
    TDeviceTransaction();
    ~TDeviceTransaction();
    TDeviceTransaction(const TDeviceTransaction&) = delete;
    TDeviceTransaction& operator=(const TDeviceTransaction&) = delete;

    THidDevice* Device() const { return device_; }
    std::int32_t Mode() const { return mode_; }
    // The connection this transaction keeps to (CurrentConnection when it began).
    std::uint64_t Connection() const { return connection_; }
    // The device of this transaction is still the current one.
    bool DeviceStillCurrent() const;

    // Writes the frame into SendBuffer; the bytes beyond it keep what the
    // previous request left.
    void SetRequest(const DeviceRequest& request);
    const std::array<std::uint8_t, kSendBufferSize>& SendBuffer() const;
    const std::array<std::uint8_t, kReceiveBufferSize>& ReceiveBuffer() const;

    // Sends SendBuffer as the device's feature report (modes 1, 3) or output
    // report (mode 2), cut to the report length the capabilities give; a
    // failure goes to the main window's log as "SET FEATURE ERROR: ...".
    // A request other than the one still owing answers first waits those out.
    void SendReport();
    // As SendReport, for a request the device never answers.
    void SendReportWithoutAnswer();
    // One feature report into ReceiveBuffer, bounded by its size.
    bool ReadFeatureReport();
    // True when an answer echoing `code` (and `sub`, when given) arrived
    // within `timeoutMs`; answers with another code are skipped. Modes 1 and 3
    // poll a feature report every 5 ms, the first at once, and take only a
    // report that brings something new; mode 2 sleeps until an input report
    // comes. The answer is then in ReceiveBuffer. Ends at once while the
    // device workers are being stopped.
    bool WaitForReply(std::uint8_t code, std::uint32_t timeoutMs, std::optional<std::uint8_t> sub = std::nullopt);
    DeviceAnswer Answer() const;

private:
    bool FeatureReports() const;
    // Waits first for the answers owed to another request. Modes 1 and 3
    // then take what waits. When a read gives already an
    // answer the request's own could not be told from, a request of another
    // kind goes first (SendSeparator); an answer to the same request sent
    // before that no wait has given out is taken instead of asking again,
    // and a bootloader status readable is taken for the new status, which
    // is then not sent.
    void Send(bool answerExpected);
    // Sends a request of another kind and waits for its answer; false when
    // the request's kind has none.
    bool SendSeparator();
    // The request as it stands, with the late-answer accounting.
    void SendFrame(bool answerExpected);
    // Takes one answer into ReceiveBuffer, if one is there, and counts it
    // against the answers owed (placed_); the idle report of modes 1 and 3 is none.
    bool TakeAnswer();
    // A feature read that brings something new, carrying a command.
    bool TakeFeatureReport();
    bool TakeInputReport();
    // Sleeps until the next look: a poll period, or until an input report comes.
    void PauseForAnswer();
    // Answers are owed to a request other than SendBuffer's (the same job's same request).
    bool AnotherRequestOwed() const;
    // Before a request other than the one owing answers: waits out what is owed.
    void WaitOutLateAnswers();
    // Takes and drops answers until none is owed, or the owed ones can no
    // longer come.
    void TakeOwedAnswers();
    // Counts a taken answer against the answers owed: true when it is of
    // the owed request's kind.
    bool CountAnswer();
    // The answer taken is of the owed request's command but not its kind:
    // a wrong answer its caller refuses.
    bool AnswersOwedWrongly() const;
    bool Matches(std::uint8_t code, std::optional<std::uint8_t> sub) const;
    // The answer in ReceiveBuffer goes to the waiting caller; true.
    bool HandOut();
    // The answer just taken looks like one handed out lately to another
    // request that may still bring a copy: counts it as that copy; true.
    bool UseUpACopy();
    // The answer in ReceiveBuffer, taken last or (`shown`) what a read gives,
    // was counted as a copy of an answer handed out lately to another request.
    bool MayBeACopy(bool shown) const;
    // Holds the answer in ReceiveBuffer in doubt, uncounted, and
    // asks the request again.
    void AskAgain();
    // HandOut, done with the answer in doubt: the one handed out stands.
    bool HandOutAgreed();

    THidDevice* device_;
    std::int32_t mode_;
    std::uint64_t connection_;
    // What a read gives already is the answer to the request just sent.
    bool takeShown_ = false;
    // The answer taken last was counted against the owed request.
    bool placed_ = false;
    // Waiting for a request that only sets apart two answers: its answer is
    // no one's data.
    bool separating_ = false;
    // Asking again a request whose answer is in doubt.
    bool askingAgain_ = false;
};

// OnHidData: the input-report handler of the current device (GUI thread).
// Reports of a device in mode 2 that arrive after a request was sent are
// kept, in order, for the transaction's wait; others are dropped.
void OnHidData(THidDevice* HidDev, std::uint8_t ReportID, const std::uint8_t* Data, std::uint32_t Size);
// AnswerArrived: an input report waits for the transaction.
bool AnswerArrived();

namespace device_testing {

// While it lives, each transaction calls `pass` on its own thread before it
// takes the link's lock: a test can hold a worker between two of its
// conversations, so a job it races cannot end first however the threads are
// scheduled. `pass` must let every held thread go before the gate ends.
// One at a time.
class [[nodiscard]] TransactionGate {
public:
    explicit TransactionGate(std::function<void()> pass);
    ~TransactionGate();
    TransactionGate(const TransactionGate&) = delete;
    TransactionGate& operator=(const TransactionGate&) = delete;
};

}  // namespace device_testing
