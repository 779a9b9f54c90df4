/*
 * Runs a script as a whole or calls one of its routines by name, and keeps account of the lines
 * reached. Both kinds of run pass through WithinMemory, so the host sees exhausted memory as a
 * script error. A routine's arguments travel from a host array over the main program's value stack
 * and, for CallFunctionVar, back into the same array.
 */
#include "script/component/Script.h"

#include "script/core/ProcVariable.h"
#include "script/core/ScriptErrors.h"
#include "script/core/ValueStackMark.h"
#include "script/statements/Statement.h"
#include "ui/core/ScopeGuards.h"

#include <algorithm>
#include <new>

namespace {

// Memory the system refuses ends the script with the engine's own error,
// like every other failure of a script.
template <class Run>
auto WithinMemory(Run run) {
    try {
        // Returning the call directly also serves callables without a result, such as the one in
        // Execute. Exceptions other than bad_alloc pass unchanged.
        return run();
    } catch (const std::bad_alloc&) {
        throw EScriptMemoryError("Сценарию не хватило памяти");
    }
}

}  // namespace

void TscScript::Execute() {
    ExitFlag = false;
    Terminated = false;
    Running = true;
    IsMainProgram = true;
    // Cleans up after an exception as well, so a failed run does not leave the script marked as
    // running.
    ScopeExit reset([this] {
        ExitFlag = false;
        Terminated = false;
        Running = false;
        BreakFlag = false;
        ContinueFlag = false;
    });
    WithinMemory([this] { root_->Execute(); });
}

// Only sets flags and unwinds nothing; each routine's local program is told too, since it carries
// flags of its own.
void TscScript::Terminate() {
    ExitFlag = true;
    Terminated = true;
    for (const Item& item : items_)
        if (auto* proc = dynamic_cast<TscProcVariable*>(item.entry)) proc->LocalProgram().Terminate();
}

namespace {

TscProcVariable* LocalProc(const TscScript& script, const std::string& name) {
    return dynamic_cast<TscProcVariable*>(script.FindLocal(name));
}

// A one-dimensional array's elements, no more than the routine has parameters.
struct ScriptRunArguments {
    int low = 0;
    int count = 0;
};

ScriptRunArguments ScriptRunArgumentsOf(const TscProcVariable& proc, const Variant& params) {
    // Anything but a one-dimensional array counts as no arguments and is not an error.
    if (!params.IsArray() || params.ArrayDimCount() != 1) return {};
    const int low = params.ArrayLowBound(1);
    // Bounds 1..3 hold three elements, cut to 2 for a routine with two parameters; an empty array
    // 0..-1 gives 0.
    return {low, std::clamp(params.ArrayHighBound(1) - low + 1, 0, proc.ParamCount())};
}

// Runs the routine as a call from the script does, a running activation's
// locals set aside around it; with `back`, every element receives its
// parameter's value afterwards.
Variant ScriptRunCall(TscScript& script, TscProcVariable& proc, const Variant& params, Variant* back) {
    const ScriptRunArguments arguments = ScriptRunArgumentsOf(proc, params);
    TscValueStack& stack = script.MainProgram().ValueStack;
    const TscValueStackMark mark(stack);
    // Room for all arguments comes first, because `pushed` is a raw pointer used across the pushes
    // and the call.
    stack.Reserve(static_cast<std::size_t>(arguments.count));
    Variant* const pushed = stack.Top();
    for (int i = 0; i < arguments.count; ++i) stack.Push(params.GetElement({arguments.low + i}));
    Variant result = WithinMemory([&] { return proc.Call(stack, pushed, arguments.count, back != nullptr); });
    // Reached only when the call returns, so a routine that throws leaves the caller's array as it
    // was. Elements beyond the count are not touched.
    for (int i = 0; back && i < arguments.count; ++i) back->PutElement({arguments.low + i}, pushed[i]);
    return result;
}

}  // namespace

Variant TscScript::CallFunction(const std::string& name, const Variant& params) {
    TscProcVariable* proc = LocalProc(*this, name);
    if (!proc) return Variant::Null();
    return ScriptRunCall(*this, *proc, params, nullptr);
}

Variant TscScript::CallFunctionVar(const std::string& name, Variant& params) {
    TscProcVariable* proc = LocalProc(*this, name);
    if (!proc) return Variant::Null();
    return ScriptRunCall(*this, *proc, params, &params);
}

void TscScript::SendLineNotice(TscScript& handler, const std::string& unitName, const std::string& position) {
    ++LineNotices;
    handler.OnRunLine(*this, unitName, position);
}

void TscScript::MarkLine(const std::string& unitName, const std::string& position) {
    // Position "12:5" is filed as line "12"; without a colon an empty line text is filed.
    const std::size_t colon = position.find(':');
    const std::string line = colon == std::string::npos ? std::string() : position.substr(0, colon);
    unitLines_[unitName].insert(line);
}
