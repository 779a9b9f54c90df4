/*
 * Fills the table of cairo calls by looking up each name in the library once, then hands out the
 * same pointer, or the same null, on each later call.
 */
#include "platform/print/detail/CairoLibrary.h"

#include "platform/system/LazyLibrary.h"

namespace platform {
namespace {

constexpr const char* kCairoLibraryFile = "libcairo.so.2";

const CairoCalls* LoadCairo() {
    static LazyLibrary library(kCairoLibraryFile);
    static CairoCalls calls;
    bool complete = true;
// One missing entry clears complete for good, so callers get a full table or none.
#define VELZAR_CAIRO_RESOLVE(name)                                                \
    calls.name = reinterpret_cast<decltype(&::name)>(library.Entry(#name)); \
    complete = complete && calls.name != nullptr;
    VELZAR_CAIRO_CALLS(VELZAR_CAIRO_RESOLVE)
#undef VELZAR_CAIRO_RESOLVE
    return complete ? &calls : nullptr;
}

}  // namespace

const CairoCalls* Cairo() {
    static const CairoCalls* const calls = LoadCairo();
    return calls;
}

}  // namespace platform
