/*
 * Opens the library through dlopen once, even when threads race; a failed open is remembered, not
 * retried.
 */
#include "platform/system/LazyLibrary.h"

#include <dlfcn.h>

namespace platform {

bool LazyLibrary::Open() {
    std::call_once(opened_, [this] { handle_ = dlopen(fileName_, RTLD_NOW | RTLD_LOCAL); });
    return handle_ != nullptr;
}

void* LazyLibrary::Entry(const char* name) { return Open() ? dlsym(handle_, name) : nullptr; }

}  // namespace platform
