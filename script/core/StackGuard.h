#pragma once
// Script recursion and deeply nested expressions must end with a script
// error, never by running the thread out of stack: the engine looks at what
// is left before it goes deeper.

#include <cstdint>

namespace script_stack {

// The lowest stack address the engine may reach on this thread; 0 until measured.
extern thread_local constinit std::uintptr_t stackFloor;

// Measures the thread's stack on first use; raises EScriptRecursionError below the floor.
void CheckSlowly(std::uintptr_t position);

}  // namespace script_stack

// Raises EScriptRecursionError when the thread has too little stack left.
inline void CheckScriptStack() {
    const auto position = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (position < script_stack::stackFloor || script_stack::stackFloor == 0) [[unlikely]]
        script_stack::CheckSlowly(position);
}
