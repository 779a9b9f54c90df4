/*
 * Looks up each CUPS call by name when printing first needs one and keeps the outcome, full table
 * or null, for the rest of the run.
 */
#include "platform/print/detail/CupsLibrary.h"

#include "platform/system/LazyLibrary.h"

namespace platform {
namespace {

constexpr const char* kCupsLibraryFile = "libcups.so.2";

const CupsCalls* LoadCups() {
    static LazyLibrary library(kCupsLibraryFile);
    static CupsCalls calls;
    bool complete = true;
#define VELZAR_CUPS_RESOLVE(name)                                                 \
    calls.name = reinterpret_cast<decltype(&::name)>(library.Entry(#name)); \
    complete = complete && calls.name != nullptr;
    VELZAR_CUPS_CALLS(VELZAR_CUPS_RESOLVE)
#undef VELZAR_CUPS_RESOLVE
    return complete ? &calls : nullptr;
}

}  // namespace

const CupsCalls* Cups() {
    // Set up once even when several threads arrive together; a failed load is not tried again.
    static const CupsCalls* const calls = LoadCups();
    return calls;
}

}  // namespace platform
