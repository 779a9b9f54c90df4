/*
 * Holds one process-wide builder that each box request is passed to; a null request or no builder
 * gives ERROR_INVALID_PARAMETER and 0.
 */
#include "platform/window/MessageBoxes.h"

#include "platform/system/LastError.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<MessageBoxBuilder>& Builder() {
    static std::atomic<MessageBoxBuilder> builder{nullptr};
    return builder;
}

}  // namespace

void SetMessageBoxBuilder(MessageBoxBuilder builder) { Builder() = builder; }

int MessageBoxIndirect(const MSGBOXPARAMS* params) {
    // Read once, so the pointer tested is the one called.
    MessageBoxBuilder builder = Builder();
    if (!params || !builder) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return builder(*params);
}

}  // namespace platform
