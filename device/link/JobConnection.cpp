/*
 * Remembers the first nonzero connection a job meets and accepts later only that one or zero.
 */
#include "device/link/JobConnection.h"

#include "device/link/DeviceTransfer.h"

bool TJobConnection::Keeps(const TDeviceTransaction& transaction) {
    const std::uint64_t connection = transaction.Connection();
    if (connection == 0) return true;
    if (connection_ == 0) connection_ = connection;
    return connection == connection_;
}
