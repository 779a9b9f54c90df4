#pragma once
// The print client library's calls the printing layer makes, reached through
// a table filled when printing is first used: the library and the many it
// needs stay out of the program's start.

#include <cups/cups.h>
#include <cups/pwg.h>

namespace platform {

#define VELZAR_CUPS_CALLS(CALL)                                                                                     \
    CALL(cupsAddOption) CALL(cupsCheckDestSupported) CALL(cupsCopyDestInfo) CALL(cupsFindDestDefault)                \
    CALL(cupsFindDestSupported) CALL(cupsFreeDestInfo) CALL(cupsFreeDests) CALL(cupsFreeOptions) CALL(cupsGetDest)   \
    CALL(cupsGetDestMediaByIndex) CALL(cupsGetDestMediaCount) CALL(cupsGetDestMediaDefault) CALL(cupsGetDests2)      \
    CALL(cupsGetOption) CALL(cupsLastError) CALL(cupsLastErrorString) CALL(cupsLocalizeDestMedia) CALL(cupsLocalizeDestValue)           \
    CALL(cupsPrintFile2) CALL(ippGetCount) CALL(ippGetResolution) CALL(ippGetString) CALL(pwgMediaForPWG) CALL(pwgMediaForSize) CALL(cupsServer)

struct CupsCalls {
#define VELZAR_CUPS_MEMBER(name) decltype(&::name) name = nullptr;
    VELZAR_CUPS_CALLS(VELZAR_CUPS_MEMBER)
#undef VELZAR_CUPS_MEMBER
};

// The table, the library opened on the first call; null when the library or
// any of its calls is missing, which the callers treat as no print server.
const CupsCalls* Cups();

// Whether the last call's status means the server could not be reached: the
// client library answers for it as a service unavailable, or as its own
// internal error when even the connection failed.
inline bool ServerUnreachable(ipp_status_t status) {
    return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL;
}

// The server gives paper sizes in hundredths of a millimetre, the pages here
// are laid out in tenths.
constexpr int kCupsHundredthsPerTenth = 10;

}  // namespace platform
