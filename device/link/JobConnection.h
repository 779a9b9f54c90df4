#pragma once
// A job of several exchanges (settings blocks, firmware phases, a listing)
// keeps to the controller it began with: once a transaction has found a
// device, a later one with another connection (a controller plugged in
// again, or another one the link took up meanwhile) is not that controller,
// and the job must end there rather than mix two controllers' blocks.

#include <cstdint>

class TDeviceTransaction;

// What the user is told when a job ends so.
inline constexpr const char* kControllerChangedText =
    "Устройство отключалось или сменилось во время обмена: обмен прерван.";

class TJobConnection {
public:
    // False when the transaction's device is another connection than the
    // one the job began with; the first transaction with a device sets it.
    // A transaction without a device keeps to it: it sends nothing.
    bool Keeps(const TDeviceTransaction& transaction);

private:
    std::uint64_t connection_ = 0;
};
