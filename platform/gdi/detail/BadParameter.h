#pragma once
// The answer of a drawing call to arguments it cannot use.

#include "platform/system/Handles.h"
#include "platform/system/LastError.h"

namespace platform {

inline BOOL BadParameter() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

}  // namespace platform
