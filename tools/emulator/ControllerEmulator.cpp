/*
 * Serves emulated HID devices over a local socket, so a client can list, open and watch them as if
 * they were attached. One thread accepts connections, a detached thread serves each of them, and
 * one more thread runs the schedule of delayed unplugs, replugs and input reports. The first
 * message on a connection settles what it is for. Slots and connections are shared by these
 * threads and the owner's calls under one lock, which the methods ending in Locked expect to be
 * held already. A request can return an action that unplugs or switches its device, at once or
 * through the schedule.
 */
#include "tools/emulator/ControllerEmulator.h"

#include "device/link/DeviceClock.h"
#include "platform/hid/HidEmulatorProtocol.h"
#include "platform/hid/detail/HidEmulatorTransport.h"
#include "platform/system/Clock.h"
#include "platform/system/LastError.h"

#include <algorithm>
#include <stdexcept>
#include <unistd.h>

namespace hidemu = platform::hidemu;
using platform::HidSocket;

namespace {

// How long a new connection may take to say what it is.
constexpr int kFirstMessageMs = 5000;
// How often the schedule looks at a test's virtual clock.
constexpr std::chrono::milliseconds kVirtualClockLook{1};

// The path follows the instance, not the device number, so it changes with each plug: instance 3
// is "emulator:3".
std::string PathOf(platform::DWORD instance) { return "emulator:" + std::to_string(instance); }

std::vector<std::uint8_t> ReplyWith(platform::DWORD error, const std::vector<std::uint8_t>& report = {}) {
    return hidemu::MessageWriter(hidemu::Reply).U32(error).Bytes(report).Message();
}

}  // namespace

// Owned jointly by the connection list and its serving thread, so the socket outlives removal from
// the list until that thread is done. Instance 0 belongs to no plugged device, because numbering
// starts at 1.
struct ControllerEmulator::Connection {
    explicit Connection(HidSocket s) : socket(std::move(s)) {}
    HidSocket socket;
    enum class Role { Unknown, Requests, Input, Watch } role = Role::Unknown;
    platform::DWORD instance = 0;
};

// The socket is opened before either thread starts, so a failure can throw with no running thread
// left to join.
ControllerEmulator::ControllerEmulator(std::string socketPath) : socketPath_(std::move(socketPath)) {
    platform::DWORD error = 0;
    listener_ = HidSocket::Listen(socketPath_, error);
    if (!listener_.IsOpen()) throw std::runtime_error("cannot listen at " + socketPath_ + " (error " + std::to_string(error) + ")");
    acceptThread_ = std::thread([this] { AcceptConnections(); });
    scheduleThread_ = std::thread([this] { RunSchedule(); });
    // A test's stepped clock sends what is due as it moves, not a look later.
    device_testing::SetSteppedClockFollower([this] {
        std::lock_guard guard(lock_);
        if (!stopping_) RunDueLocked(EmulatedDevice::Clock::now());
    });
    // Its feature reads too, by a call: no socket round trip for each step of the clock.
    platform::testing::SetEmulatorFeatureReader(socketPath_, [this](platform::DWORD instance,
                                                                    std::vector<std::uint8_t>& report) -> platform::DWORD {
        // Runs on the caller's thread, so it takes the lock and looks the instance up just as a
        // GetFeature request on a socket does.
        std::lock_guard guard(lock_);
        Slot* slot = PluggedSlotLocked(instance);
        if (!slot) return platform::ERROR_DEVICE_NOT_CONNECTED;
        report = slot->device.ReadFeature(EmulatedDevice::Clock::now());
        return platform::ERROR_SUCCESS;
    });
}

// The order matters. The two callbacks go first because they hold this object. Then stopping_ is
// set and the sockets are shut down, which ends the serving threads' endless receives, and stop_
// wakes the accept that waits without a limit.
ControllerEmulator::~ControllerEmulator() {
    device_testing::SetSteppedClockFollower({});
    platform::testing::SetEmulatorFeatureReader(socketPath_, {});
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
        for (auto& connection : connections_) connection->socket.Shutdown();
    }
    stop_.Signal();
    scheduleChanged_.notify_all();
    acceptThread_.join();
    scheduleThread_.join();
    // Detached threads cannot be joined, so they are counted instead. The accept thread has ended
    // by now, so the count can only fall.
    std::unique_lock guard(lock_);
    connectionsEnded_.wait(guard, [this] { return servingThreads_ == 0; });
    guard.unlock();
    ::unlink(socketPath_.c_str());
}

// The number returned is the index in slots_, which only grows, so it stays valid. Slots are held
// by pointer and do not move when the vector does.
int ControllerEmulator::AddDevice(DeviceKind kind, bool plugged) {
    std::lock_guard guard(lock_);
    slots_.push_back(std::make_unique<Slot>(kind));
    slots_.back()->device.keepsLastAnswer = keepLastAnswerOfNewDevices_;
    slots_.back()->device.unnamedBytes = unnamedBytesOfNewDevices_;
    if (plugged) PlugLocked(*slots_.back());
    return static_cast<int>(slots_.size() - 1);
}

int ControllerEmulator::DeviceCount() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(slots_.size());
}

// Cancels a switch under way, so a pending unplug cannot take the device out again later. It comes
// back as its present kind, not the one the switch was waiting to give it; if already plugged, it
// keeps its instance and path.
void ControllerEmulator::Plug(int device) {
    std::lock_guard guard(lock_);
    Slot& slot = SlotAt(device);
    slot.unplugAt.reset();
    slot.replugAt.reset();
    if (!slot.plugged) PlugLocked(slot);
}

// Clearing both times also drops a pending replug, so the device stays out until it is plugged
// again.
void ControllerEmulator::Unplug(int device) {
    std::lock_guard guard(lock_);
    Slot& slot = SlotAt(device);
    slot.unplugAt.reset();
    slot.replugAt.reset();
    if (slot.plugged) UnplugLocked(slot);
}

bool ControllerEmulator::IsPlugged(int device) const {
    std::lock_guard guard(lock_);
    return SlotAt(device).plugged;
}

// Goes through the same action a device request can return. A device that is already out skips the
// unplug and just gets its new kind and return time.
void ControllerEmulator::Replug(int device, DeviceKind kind, std::uint32_t delayMs) {
    std::lock_guard guard(lock_);
    DeviceAction action;
    action.unplug = true;
    action.replugAs = kind;
    action.replugDelayMs = delayMs;
    ApplyLocked(SlotAt(device), action);
}

// A path kept from before a replug no longer names the device; ask again after each plug.
std::string ControllerEmulator::DevicePath(int device) const {
    std::lock_guard guard(lock_);
    const Slot& slot = SlotAt(device);
    return slot.plugged ? PathOf(slot.instance) : std::string();
}

bool ControllerEmulator::Watched() const {
    std::lock_guard guard(lock_);
    return std::any_of(connections_.begin(), connections_.end(),
                       [](const auto& connection) { return connection->role == Connection::Role::Watch; });
}

ControllerEmulator::Slot& ControllerEmulator::SlotAt(int device) { return *slots_[SlotIndex(device)]; }

const ControllerEmulator::Slot& ControllerEmulator::SlotAt(int device) const { return *slots_[SlotIndex(device)]; }

// With two devices, 0 and 1 pass while -1 and 2 throw. The negative test has to come before the
// cast, which would turn -1 into a huge index.
std::size_t ControllerEmulator::SlotIndex(int device) const {
    if (device < 0 || device >= static_cast<int>(slots_.size())) throw std::out_of_range("no emulated device " + std::to_string(device));
    return static_cast<std::size_t>(device);
}

void ControllerEmulator::AcceptConnections() {
    for (;;) {
        HidSocket accepted = listener_.Accept(-1, &stop_);
        std::lock_guard guard(lock_);
        // Tested under the lock before the socket is registered: a connection added after the
        // destructor's shutdown loop would not be shut down, and the destructor would wait on its
        // thread.
        if (stopping_) return;
        if (!accepted.IsOpen()) continue;
        auto connection = std::make_shared<Connection>(std::move(accepted));
        connections_.push_back(connection);
        // Counted before the thread starts, so the destructor cannot see zero while a thread is
        // about to run.
        ++servingThreads_;
        std::thread([this, connection] { Serve(connection); }).detach();
    }
}

// A connection that sends nothing in time, or an unknown first message, falls through to the
// clean-up at the end.
void ControllerEmulator::Serve(std::shared_ptr<Connection> connection) {
    std::vector<std::uint8_t> message;
    if (connection->socket.Receive(message, kFirstMessageMs) == HidSocket::Wait::Message) {
        hidemu::MessageReader reader(message);
        switch (reader.U8()) {
        case hidemu::List: {
            std::unique_lock guard(lock_);
            std::vector<platform::HidDeviceDescription> devices;
            for (const auto& slot : slots_) {
                if (!slot->plugged) continue;
                platform::HidDeviceDescription d;
                d.instance = slot->instance;
                d.path = PathOf(slot->instance);
                d.vendorId = 0x7A11;
                // The kind's number plus one, so kind 0 is listed as 1, and a replug as another
                // kind changes the id.
                d.productId = static_cast<std::uint16_t>(slot->device.Kind()) + 1;
                d.version = 0x0100;
                for (const char* c = ProductStringOf(slot->device.Kind()); *c; ++c) d.product.push_back(static_cast<char16_t>(*c));
                d.usagePage = 0xFF00;
                d.usage = 0x0001;
                d.inputLength = slot->device.inputLength;
                d.outputLength = slot->device.outputLength;
                d.featureLength = slot->device.featureLength;
                devices.push_back(std::move(d));
            }
            // The descriptions are copies, so the lock can go before the send and a slow client
            // does not hold up the other threads.
            guard.unlock();
            hidemu::MessageWriter writer(hidemu::DeviceList);
            writer.U16(static_cast<std::uint16_t>(devices.size()));
            for (const auto& d : devices) hidemu::WriteDescription(writer, d);
            connection->socket.Send(writer.Message());
            break;
        }
        case hidemu::Open: {
            platform::DWORD instance = reader.U32();
            std::uint8_t mode = reader.U8();
            bool opened = false;
            {
                // The reply goes out under the lock, so no input report can
                // come before it, and none is missed after it.
                std::lock_guard guard(lock_);
                Slot* slot = PluggedSlotLocked(instance);
                platform::DWORD error = platform::ERROR_SUCCESS;
                // A message too short for both fields fails reader.Ok(), and is refused as
                // malformed whatever instance was read from it.
                if (!reader.Ok() || mode > hidemu::InputReports)
                    error = platform::ERROR_INVALID_PARAMETER;
                else if (!slot)
                    error = platform::ERROR_DEVICE_NOT_CONNECTED;
                else if (slot->device.refuseReadWrite)
                    error = platform::ERROR_ACCESS_DENIED;
                // The send stands first in the condition so that a refused client gets its error
                // too; the connection counts as open only when the reply went out and carried
                // success.
                opened = connection->socket.Send(ReplyWith(error)) && error == platform::ERROR_SUCCESS;
                if (opened) {
                    connection->instance = instance;
                    connection->role = mode == hidemu::Requests ? Connection::Role::Requests : Connection::Role::Input;
                }
            }
            if (!opened) break;
            if (mode == hidemu::Requests)
                ServeRequests(*connection);
            else  // input reports are sent from the schedule; this waits for the end
                while (connection->socket.Receive(message, -1) == HidSocket::Wait::Message) {
                }
            break;
        }
        case hidemu::Watch: ServeWatch(*connection); break;
        default: break;
        }
    }
    // The count falls and the notice is given under the lock, so the destructor cannot finish its
    // wait and destroy the condition variable in the middle of the call.
    std::lock_guard guard(lock_);
    std::erase(connections_, connection);
    if (--servingThreads_ == 0) connectionsEnded_.notify_all();
}

void ControllerEmulator::ServeRequests(Connection& connection) {
    std::vector<std::uint8_t> message;
    while (connection.socket.Receive(message, -1) == HidSocket::Wait::Message) {
        hidemu::MessageReader reader(message);
        std::uint8_t op = reader.U8();
        std::vector<std::uint8_t> reply;
        {
            std::lock_guard guard(lock_);
            // Looked up afresh for each request, since the device may have been unplugged since
            // the last one. A replugged device has a new instance, so an old connection does not
            // reach it.
            Slot* slot = PluggedSlotLocked(connection.instance);
            if (!slot) {
                reply = ReplyWith(platform::ERROR_DEVICE_NOT_CONNECTED);
            } else if (op == hidemu::GetFeature) {
                reply = ReplyWith(platform::ERROR_SUCCESS, slot->device.ReadFeature(EmulatedDevice::Clock::now()));
            } else if (op == hidemu::SetFeature || op == hidemu::WriteOutput) {
                std::vector<std::uint8_t> report = reader.Rest();
                std::uint16_t length = op == hidemu::SetFeature ? slot->device.featureLength : slot->device.outputLength;
                // Short reports are padded with zeros and long ones cut: at a length of 64, a
                // report of 10 bytes gains 54 zeros.
                report.resize(length, 0);  // the device sees whole reports only
                reply = ReplyWith(platform::ERROR_SUCCESS);
                DeviceAction action = slot->device.TakeRequest(report, EmulatedDevice::Clock::now());
                // The report was taken before the device went away.
                connection.socket.Send(reply);
                // An empty reply marks it as already sent, so the send after the block does not
                // answer twice. The early send is needed because applying the action may shut down
                // this very socket.
                reply.clear();
                ApplyLocked(*slot, action);
                // The request may have changed when the next input report is due, so the schedule
                // thread must work out its wait again.
                scheduleChanged_.notify_all();
            } else {
                reply = ReplyWith(platform::ERROR_INVALID_FUNCTION);
            }
        }
        if (!reply.empty() && !connection.socket.Send(reply)) return;
    }
}

void ControllerEmulator::ServeWatch(Connection& connection) {
    {
        // The role is set and the present devices are announced under one lock, so a device
        // plugged meanwhile is told once: either in this loop or by TellWatchersLocked.
        std::lock_guard guard(lock_);
        connection.role = Connection::Role::Watch;
        for (const auto& slot : slots_)
            if (slot->plugged)
                connection.socket.Send(
                    hidemu::MessageWriter(hidemu::Arrival).U32(slot->instance).Text(PathOf(slot->instance)).Message(), true);
    }
    std::vector<std::uint8_t> message;
    // Whatever a watcher sends is ignored; the loop just keeps the thread here until the
    // connection ends.
    while (connection.socket.Receive(message, -1) == HidSocket::Wait::Message) {
    }
}

// The lock is held except while waiting. Each wake, for whatever reason, runs what is due and
// computes the next wait anew, so a spurious wake does no harm.
void ControllerEmulator::RunSchedule() {
    std::unique_lock guard(lock_);
    while (!stopping_) {
        auto now = EmulatedDevice::Clock::now();
        std::optional<EmulatedDevice::Clock::time_point> next = RunDueLocked(now);
        if (platform::testing::VirtualClockInUse())
            scheduleChanged_.wait_for(guard, kVirtualClockLook);  // a moved clock tells no one
        else if (next)
            scheduleChanged_.wait_for(guard, *next - now);
        else
            scheduleChanged_.wait(guard);
    }
}

// Unplug comes before replug, and replug before input, so one pass can carry a slot through
// several steps. An unplug due now with a replug delay of 500 ms sets replugAt about 500 ms ahead,
// and that time is then considered for the result. Empty means nothing is scheduled.
std::optional<EmulatedDevice::Clock::time_point> ControllerEmulator::RunDueLocked(EmulatedDevice::Clock::time_point now) {
    std::optional<EmulatedDevice::Clock::time_point> next;
    auto consider = [&next](EmulatedDevice::Clock::time_point t) {
        if (!next || t < *next) next = t;
    };
    for (auto& slot : slots_) {
        if (slot->unplugAt && *slot->unplugAt <= now) {
            slot->unplugAt.reset();
            // No unplug delay is set here, as that wait is already over.
            DeviceAction action;
            action.unplug = true;
            action.replugAs = slot->replugKind;
            action.replugDelayMs = slot->replugDelayMs;
            ApplyLocked(*slot, action);
        }
        if (slot->unplugAt) consider(*slot->unplugAt);
        if (slot->replugAt && *slot->replugAt <= now) {
            slot->replugAt.reset();
            slot->device.SetKind(slot->replugKind);
            if (!slot->plugged) PlugLocked(*slot);
        }
        if (slot->replugAt) consider(*slot->replugAt);
        if (!slot->plugged) continue;
        for (const auto& report : slot->device.TakeDueInputReports(now)) {
            auto message = hidemu::MessageWriter(hidemu::Input).Bytes(report).Message();
            // Counted before it goes: the reader may hand it over before Send returns.
            device_testing::InputReportOnItsWay();
            bool sent = false;
            // Send stands left of the "or", so it runs for every matching reader even after one
            // has succeeded.
            for (auto& connection : connections_)
                if (connection->role == Connection::Role::Input && connection->instance == slot->instance)
                    sent = connection->socket.Send(message, true) || sent;  // a full queue drops it, as a device's does
            // Every open handle gets its copy; the one read thread hands over one.
            if (!sent) device_testing::InputReportHandedOver();
        }
        if (auto due = slot->device.NextInputDue()) consider(*due);
    }
    return next;
}

// Each plug takes a fresh instance: a lone device plugged, unplugged and plugged again goes from 1
// to 2, and handles to 1 stay dead.
void ControllerEmulator::PlugLocked(Slot& slot) {
    slot.plugged = true;
    slot.instance = nextInstance_++;
    TellWatchersLocked(true, slot.instance, PathOf(slot.instance));
}

// The instance is left in the slot because the shutdowns and the removal notice still need it.
// Connections are shut down, not erased: their own threads wake and take them off the list.
void ControllerEmulator::UnplugLocked(Slot& slot) {
    slot.plugged = false;
    slot.device.DropAnswers();
    for (auto& connection : connections_)
        if (connection->instance == slot.instance &&
            (connection->role == Connection::Role::Requests || connection->role == Connection::Role::Input))
            connection->socket.Shutdown();
    TellWatchersLocked(false, slot.instance, PathOf(slot.instance));
}

// A delayed unplug is only noted here and comes back through RunDueLocked. With an unplug delay of
// 200 ms and a replug delay of 500 ms, the device goes at 200 and returns at about 700. An
// immediate unplug without replugAs leaves it out.
void ControllerEmulator::ApplyLocked(Slot& slot, const DeviceAction& action) {
    if (action.unplug && action.unplugDelayMs > 0 && slot.plugged) {
        if (slot.unplugAt) return;  // a switch is already under way
        slot.unplugAt = EmulatedDevice::Clock::now() + std::chrono::milliseconds(action.unplugDelayMs);
        // With no kind given, the present one is stored, so the device returns as it was.
        slot.replugKind = action.replugAs.value_or(slot.device.Kind());
        slot.replugDelayMs = action.replugDelayMs;
        scheduleChanged_.notify_all();
        return;
    }
    if (action.unplug && slot.plugged) UnplugLocked(slot);
    if (action.replugAs && action.replugDelayMs == 0) {
        slot.device.SetKind(*action.replugAs);
        PlugLocked(slot);
    } else if (action.replugAs) {
        slot.replugKind = *action.replugAs;
        slot.replugAt = EmulatedDevice::Clock::now() + std::chrono::milliseconds(action.replugDelayMs);
        // The schedule thread may be waiting without a limit or for a later time, and would
        // otherwise miss this one.
        scheduleChanged_.notify_all();
    }
}

// Sent under the lock that guards the change itself, so watchers are told of plugs and unplugs in
// the order they happened.
void ControllerEmulator::TellWatchersLocked(bool arrival, platform::DWORD instance, const std::string& path) {
    auto message = hidemu::MessageWriter(arrival ? hidemu::Arrival : hidemu::Removal).U32(instance).Text(path).Message();
    for (auto& connection : connections_)
        if (connection->role == Connection::Role::Watch) connection->socket.Send(message, true);
}

// An unplugged slot still holds its old instance, so plugged must be tested as well. Use the
// result only while the lock is held, as the slot may be unplugged once it is released.
ControllerEmulator::Slot* ControllerEmulator::PluggedSlotLocked(platform::DWORD instance) {
    for (auto& slot : slots_)
        if (slot->plugged && slot->instance == instance) return slot.get();
    return nullptr;
}
