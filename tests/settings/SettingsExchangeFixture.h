#pragma once
// The settings exchange tests' one emulated controller: its settings blocks,
// the faults it is told to make and the requests it has heard. The workers'
// waits and pauses and the emulator's answers run on the stepped clock.

#include "tests/device/DeviceLinkFixture.h"

#include <cstdint>
#include <optional>
#include <vector>

struct SettingsExchangeFixture : DeviceLinkFixture {
    using Bytes = std::vector<std::uint8_t>;

    explicit SettingsExchangeFixture(bool keepsLastAnswer = false) : DeviceLinkFixture(keepsLastAnswer) {}

    Bytes DeviceBlock(std::uint8_t block) {
        return Emulator().WithDevice(device, [&](EmulatedDevice& d) { return d.settingsBlocks[block]; });
    }
    void SetDeviceBlock(std::uint8_t block, const Bytes& bytes) {
        Emulator().WithDevice(device, [&](EmulatedDevice& d) { d.settingsBlocks[block] = bytes; });
    }
    // `count` times (-1: for ever), after `after` good answers, `ms` late where the kind is slow.
    void Fault(FaultKind kind, std::uint8_t command, std::optional<std::uint8_t> block, int count = -1, int after = 0,
               std::uint32_t ms = 0) {
        Emulator().WithDevice(device, [&](EmulatedDevice& d) { d.AddFault(FaultRule{kind, count, command, block, ms, after}); });
    }
    // Settings requests the device took: not the link's own log-info
    // requests that set apart two answers a controller might show alike.
    int Requests() {
        return Emulator().WithDevice(device, [](EmulatedDevice& d) {
            return d.RequestCount(cmdReadSettings) + d.RequestCount(cmdWriteSettings);
        });
    }

    // Lets every answer an earlier job still owes count as lost, so no wait
    // for one adds to the next job's time.
    static void OutlastLateAnswers() { DevicePause(kResynchroniseLimitMs + 1); }

    device_testing::SteppedDeviceClock clock;
    int device = 0;
    // Device time the last job took from its start to its end.
    std::uint64_t jobMs = 0;
};
