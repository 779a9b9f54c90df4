#pragma once
// Hands a finished document to a print-server queue with the mode's options,
// or a file of raw printer data untouched.

#include "platform/print/DeviceMode.h"
#include "platform/print/detail/PrinterPageLayout.h"

#include <string>

namespace platform {

// False, with ERROR_NOT_READY and `message` saying in Russian whether the
// server refused the job or could not be reached (its own words after), when
// it did not take the job.
bool SubmitToQueue(const std::string& queue, const std::string& file, const std::string& title,
                   const DEVMODEA& mode, const PrinterCapabilities& capabilities,
                   const PrinterPageLayout& firstPage, std::string& message);

// The same for a file of bytes the printer takes as they are.
bool SubmitRawToQueue(const std::string& queue, const std::string& file, const std::string& title,
                      std::string& message);

}  // namespace platform
