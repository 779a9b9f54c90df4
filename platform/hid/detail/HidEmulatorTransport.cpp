/*
 * Lists and opens the emulator's devices by request and reply over packet sockets. Enumerate uses
 * a connection of its own for one list request; Open makes a channel for requests and, for a
 * device with input reports, a second one for those. Feature and output calls go through Exchange,
 * which holds the connection's lock from request to reply, while ReadInput waits on the other
 * channel without that lock. With the virtual clock in use, a registered reader can answer feature
 * reads by a direct call instead.
 */
#include "platform/hid/detail/HidEmulatorTransport.h"

#include "platform/hid/HidEmulatorProtocol.h"
#include "platform/hid/HidSocket.h"
#include "platform/system/Clock.h"
#include "platform/system/LastError.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

namespace platform {
namespace {

// A request the emulator does not answer in this time means it hangs; the
// device's own slowness never shows here, since gets read a latched answer.
constexpr int kReplyTimeoutMs = 5000;

// One reader for the whole process; the lock guards both the path and the function, and is held
// while the function runs.
struct InProcessFeatures {
    std::mutex lock;
    std::string socketPath;
    testing::EmulatorFeatureReader read;
};

InProcessFeatures& EmulatorInProcess() {
    static InProcessFeatures features;
    return features;
}

// The device's answer in the caller's whole report, zeros after it.
void PutFeature(const std::vector<std::uint8_t>& answer, std::vector<std::uint8_t>& report) {
    std::fill(report.begin(), report.end(), 0);
    // An answer of 3 bytes in a report of 64 leaves 61 zeros; a longer answer is cut to the
    // report's size.
    std::copy_n(answer.begin(), std::min(answer.size(), report.size()), report.begin());
}

// Woken would also come out as a lost device, so ReadInput handles it before calling this.
DWORD ErrorOfWait(HidSocket::Wait wait) {
    return wait == HidSocket::Wait::Timeout ? ERROR_TIMEOUT : ERROR_DEVICE_NOT_CONNECTED;
}

// Connects and sends the Open request; the socket is handed out only after a reply with code 0. On
// the other paths the local socket closes itself and the caller gets one that is not open, with
// the reason in error.
HidSocket OpenChannel(const std::string& socketPath, DWORD instance, hidemu::OpenMode mode, DWORD& error) {
    HidSocket socket = HidSocket::Connect(socketPath, error);
    if (!socket.IsOpen()) {
        error = ERROR_DEVICE_NOT_CONNECTED;
        return {};
    }
    std::vector<std::uint8_t> reply;
    if (!socket.Send(hidemu::MessageWriter(hidemu::Open).U32(instance).U8(mode).Message())) {
        error = ERROR_DEVICE_NOT_CONNECTED;
        return {};
    }
    HidSocket::Wait wait = socket.Receive(reply, kReplyTimeoutMs);
    if (wait != HidSocket::Wait::Message) {
        error = ErrorOfWait(wait);
        return {};
    }
    hidemu::MessageReader reader(reply);
    bool isReply = reader.U8() == hidemu::Reply;
    error = reader.U32();
    // A code taken from a malformed reply means nothing, so it is overwritten before it is tested.
    if (!isReply || !reader.Ok()) error = ERROR_GEN_FAILURE;
    if (error != ERROR_SUCCESS) return {};
    return socket;
}

class EmulatorConnection : public HidConnection {
public:
    EmulatorConnection(std::string socketPath, DWORD instance, HidSocket requests, HidSocket input)
        : socketPath_(std::move(socketPath)), instance_(instance), requests_(std::move(requests)), input_(std::move(input)) {}

    DWORD GetFeature(std::vector<std::uint8_t>& report) override {
        // No value means that the direct call does not apply and the socket has to be used; an
        // error from the reader is final.
        if (std::optional<DWORD> error = GetFeatureInProcess(report)) return *error;
        std::vector<std::uint8_t> reply;
        // The report must not be empty: byte 0 names the report to fetch.
        DWORD error = Exchange(hidemu::MessageWriter(hidemu::GetFeature).U8(report[0]).Message(), reply);
        if (error != ERROR_SUCCESS) return error;
        hidemu::MessageReader reader(reply);
        // Steps over the kind byte, which Exchange has already compared with Reply.
        reader.U8();
        error = reader.U32();
        if (error != ERROR_SUCCESS) return error;
        std::vector<std::uint8_t> answer = reader.Rest();
        PutFeature(answer, report);
        return ERROR_SUCCESS;
    }

    DWORD SetFeature(const std::vector<std::uint8_t>& report) override { return Send(hidemu::SetFeature, report); }
    DWORD WriteOutput(const std::vector<std::uint8_t>& report) override { return Send(hidemu::WriteOutput, report); }

    DWORD ReadInput(std::vector<std::uint8_t>& report, DWORD timeoutMs) override {
        // Open leaves this channel unopened for a device whose input length is 0.
        if (!input_.IsOpen()) return ERROR_ACCESS_DENIED;
        std::vector<std::uint8_t> message;
        for (;;) {
            // A negative time-out would wait for ever, so large values are capped: 0xFFFFFFFF
            // becomes 0x7FFFFFFF ms, about 24 days.
            HidSocket::Wait wait = input_.Receive(message, static_cast<int>(std::min<DWORD>(timeoutMs, 0x7FFFFFFF)), &cancel_);
            if (wait == HidSocket::Wait::Woken) {
                // Without this the event would stay set and abort the next read as well.
                cancel_.Clear();
                return ERROR_OPERATION_ABORTED;
            }
            if (wait != HidSocket::Wait::Message) return ErrorOfWait(wait);
            // A message of another kind, or one with no bytes after the kind, is passed over and
            // the wait begins again with the full time-out.
            if (message.size() > 1 && message[0] == hidemu::Input) {
                report.assign(message.begin() + 1, message.end());
                return ERROR_SUCCESS;
            }
        }
    }

    void CancelRead() override { cancel_.Signal(); }

private:
    // Takes the process-wide lock first and the connection's second; code that needs both must
    // keep that order. The reader runs under both, so it must not call GetFeature on this
    // connection or replace itself.
    std::optional<DWORD> GetFeatureInProcess(std::vector<std::uint8_t>& report) {
        if (!testing::VirtualClockInUse()) return std::nullopt;
        InProcessFeatures& features = EmulatorInProcess();
        std::lock_guard guard(features.lock);
        // A reader registered for another emulator's socket must not answer for this one.
        if (!features.read || features.socketPath != socketPath_) return std::nullopt;
        // In turn with this handle's requests, as over the socket.
        std::lock_guard exchange(lock_);
        std::vector<std::uint8_t> answer;
        const DWORD error = features.read(instance_, answer);
        if (error != ERROR_SUCCESS) return error;
        PutFeature(answer, report);
        return ERROR_SUCCESS;
    }

    DWORD Send(hidemu::Op op, const std::vector<std::uint8_t>& report) {
        std::vector<std::uint8_t> reply;
        DWORD error = Exchange(hidemu::MessageWriter(op).Bytes(report).Message(), reply);
        if (error != ERROR_SUCCESS) return error;
        hidemu::MessageReader reader(reply);
        reader.U8();
        error = reader.U32();
        return reader.Ok() ? error : ERROR_GEN_FAILURE;
    }

    // One request and its reply, never interleaved with another thread's.
    DWORD Exchange(const std::vector<std::uint8_t>& request, std::vector<std::uint8_t>& reply) {
        std::lock_guard guard(lock_);
        // Once the channel has been shut down below, this fails at once, and later requests report
        // the device as gone until it is opened again.
        if (!requests_.Send(request)) return ERROR_DEVICE_NOT_CONNECTED;
        HidSocket::Wait wait = requests_.Receive(reply, kReplyTimeoutMs);
        if (wait != HidSocket::Wait::Message) {
            // A late reply would answer the next request: this channel is done.
            requests_.Shutdown();
            return ErrorOfWait(wait);
        }
        if (reply.empty() || reply[0] != hidemu::Reply) return ERROR_GEN_FAILURE;
        return ERROR_SUCCESS;
    }

    std::string socketPath_;
    DWORD instance_;
    std::mutex lock_;
    HidSocket requests_;
    HidSocket input_;
    HidWakeEvent cancel_;
};

}  // namespace

std::vector<HidDeviceDescription> HidEmulatorTransport::Enumerate() {
    DWORD error = ERROR_SUCCESS;
    HidSocket socket = HidSocket::Connect(socketPath_, error);
    std::vector<std::uint8_t> reply;
    if (!socket.IsOpen() || !socket.Send(hidemu::MessageWriter(hidemu::List).Message()) ||
        socket.Receive(reply, kReplyTimeoutMs) != HidSocket::Wait::Message)
        return {};
    hidemu::MessageReader reader(reply);
    if (reader.U8() != hidemu::DeviceList) return {};
    std::vector<HidDeviceDescription> devices;
    // Stops at the first description that does not read whole and keeps those before it, whatever
    // count the message gave.
    for (std::uint16_t count = reader.U16(); count > 0 && reader.Ok(); --count) {
        HidDeviceDescription device = hidemu::ReadDescription(reader);
        if (reader.Ok()) devices.push_back(std::move(device));
    }
    return devices;
}

std::unique_ptr<HidConnection> HidEmulatorTransport::Open(const HidDeviceDescription& device, DWORD& error) {
    HidSocket requests = OpenChannel(socketPath_, device.instance, hidemu::Requests, error);
    if (!requests.IsOpen()) return nullptr;
    HidSocket input;
    if (device.inputLength > 0) {
        input = OpenChannel(socketPath_, device.instance, hidemu::InputReports, error);
        // Returning here also closes the request channel, through its destructor.
        if (!input.IsOpen()) return nullptr;
    }
    error = ERROR_SUCCESS;
    return std::make_unique<EmulatorConnection>(socketPath_, device.instance, std::move(requests), std::move(input));
}

namespace testing {

void SetEmulatorFeatureReader(const std::string& socketPath, EmulatorFeatureReader reader) {
    InProcessFeatures& features = EmulatorInProcess();
    // Waits for a feature read in progress, so the old reader is no longer running once this
    // returns.
    std::lock_guard guard(features.lock);
    features.socketPath = socketPath;
    features.read = std::move(reader);
}

}  // namespace testing

}  // namespace platform
