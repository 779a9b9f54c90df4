#pragma once
// Devices of the controller emulator, reached through its packet socket.

#include "platform/hid/HidTransport.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class HidEmulatorTransport : public HidTransport {
public:
    explicit HidEmulatorTransport(std::string socketPath) : socketPath_(std::move(socketPath)) {}
    // Empty when the emulator is not running.
    std::vector<HidDeviceDescription> Enumerate() override;
    std::unique_ptr<HidConnection> Open(const HidDeviceDescription& device, DWORD& error) override;

private:
    std::string socketPath_;
};

namespace testing {

// A feature read of an emulator that runs in this process, by a call: the
// report's bytes, or the error the emulator would reply with.
using EmulatorFeatureReader = std::function<DWORD(DWORD instance, std::vector<std::uint8_t>& report)>;
// While the clock is virtual, feature reads of devices behind `socketPath`
// go to `reader` in place of a socket round trip, which would cost a stepped
// clock two thread switches for each of its steps. One at a time; an empty
// function removes it.
void SetEmulatorFeatureReader(const std::string& socketPath, EmulatorFeatureReader reader);

}  // namespace testing
}  // namespace platform
