#include "script/core/StackGuard.h"

#include "script/core/ScriptErrors.h"

#include <pthread.h>

#include <algorithm>

namespace script_stack {

namespace {

// Room kept for the host routines a script calls at its deepest point and
// for unwinding: an eighth of the stack, and never less than this.
constexpr std::uintptr_t kLeastReserve = 256 * 1024;
constexpr std::uintptr_t kReserveShare = 8;
// Assumed when the thread's stack cannot be asked for.
constexpr std::uintptr_t kAssumedStack = 1024 * 1024;

std::uintptr_t MeasureFloor(std::uintptr_t position) {
    pthread_attr_t attributes;
    void* low = nullptr;
    std::size_t size = 0;
    bool known = false;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        known = pthread_attr_getstack(&attributes, &low, &size) == 0 && size > 0;
        pthread_attr_destroy(&attributes);
    }
    std::uintptr_t bottom = reinterpret_cast<std::uintptr_t>(low);
    if (!known || position < bottom || position - bottom > size) {
        size = kAssumedStack;
        bottom = position - std::min<std::uintptr_t>(position, kAssumedStack);
    }
    return bottom + std::max<std::uintptr_t>(kLeastReserve, size / kReserveShare);
}

}  // namespace

thread_local constinit std::uintptr_t stackFloor = 0;

void CheckSlowly(std::uintptr_t position) {
    if (stackFloor == 0) stackFloor = MeasureFloor(position);
    if (position < stackFloor)
        throw EScriptRecursionError("Слишком глубокая вложенность вызовов и выражений: сценарию не хватает стека");
}

}  // namespace script_stack
