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
// changes nothing goes first, so the two differ. The link counts the answers
// each request still owes. Before a request of another kind goes out, it
// takes and drops them for up to kLateAnswerLimitMs after the request was
// last sent, and keeps in mind those still owed then: a count a kind, for
// every kind at once, so giving up on one kind never forgets another's. A
// request of the same kind as answers still owed, whose answer could not be told from theirs,
// goes out only once the link is in step again: they have all come, or the
// line has been quiet for kResynchroniseLimitMs, longer than any answer is
// late, so none of them can come any more. No shorter limit may do: an
// answer given up on and then taken for the next request's is a wrong
// packet in a file said to be whole. The same request sent again may take
// its earlier copy's answer, which is its own.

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

// Detection and removal (GUI thread): waits for a running transaction to end.
// A mode of tmNone with a device is refused (device stays null).
void SetCurrentDevice(THidDevice* device, std::int32_t mode);
// Makes every wait of the current transaction fail at once, before removal
// takes the lock.
void DropTransferMode();

// How late an answer may still come before a request of another kind.
constexpr std::uint32_t kLateAnswerLimitMs = 1000;
// How long the line must stay quiet, no request sent and no answer come,
// before answers still owed are taken to be lost for good: a controller
// answers at all well within it, even one busy with its memory that answers
// seconds late.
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
    // A request other than the one still owed answers first waits those out.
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
    // Modes 1 and 3: first takes what waits. When a read gives already an
    // answer the request's own could not be told from, a request of another
    // kind goes first (SendSeparator); an answer to the same request sent
    // before that no wait has given out is taken instead of asking again,
    // and a bootloader status readable is taken for the new status.
    void Send(bool answerExpected);
    // Sends a request of another kind and waits for its answer; false when
    // the request's kind has none.
    bool SendSeparator();
    // The request as it stands, with the late-answer accounting.
    void SendFrame(bool answerExpected);
    // Takes one answer into ReceiveBuffer, if one is there, and counts it
    // against the answers owed; the idle report of modes 1 and 3 is none.
    bool TakeAnswer();
    // A feature read that brings something new, carrying a command.
    bool TakeFeatureReport();
    bool TakeInputReport();
    // Sleeps until the next look: a poll period, or until an input report comes.
    void PauseForAnswer();
    // Before a request other than the one last sent: waits out what is owed.
    void WaitOutLateAnswers();
    // Takes and drops answers until `pending` owes none, or the line has been
    // quiet for `limitMs` since its request was last sent or an answer came.
    void TakeOwedAnswers(const OwedAnswers& pending, std::uint32_t limitMs);
    // Counts a taken answer against the answers owed.
    void CountAnswer();
    bool Matches(std::uint8_t code, std::optional<std::uint8_t> sub) const;
    // The answer in ReceiveBuffer goes to the waiting caller; true.
    bool HandOut();

    THidDevice* device_;
    std::int32_t mode_;
    // What a read gives already is the answer to the request just sent.
    bool takeShown_ = false;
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
