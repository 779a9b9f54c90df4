#include "script/core/ProcVariable.h"

#include "script/component/Script.h"
#include "script/core/ScriptErrors.h"
#include "script/core/StackGuard.h"
#include "script/core/ValueStackMark.h"
#include "script/statements/Statement.h"

#include <utility>

TscProcVariable::TscProcVariable(std::string name, TscVarType type, std::string typeName, TscScript& declaringScript,
                                 bool isFunc)
    : TscCustomVariable(std::move(name), std::move(typeName), type), isFunc_(isFunc),
      program_(std::make_unique<TscScript>(nullptr)) {
    IsReadOnly = true;
    program_->Parent = &declaringScript;
    program_->LateBinding = declaringScript.LateBinding;
    if (isFunc_) {
        auto result = std::make_unique<TscVariable>("Result", TypeName, Type);
        RefItem = result.get();
        program_->Add("Result", std::move(result));
    }
}

TscProcVariable::~TscProcVariable() {
    // The local program only lists the parameters; they go with the item list.
    program_.reset();
}

TscParamItem& TscProcVariable::AddParam(std::unique_ptr<TscParamItem> param) {
    TscParamItem& added = *param;
    hasVarParams_ = hasVarParams_ || added.IsVarParam;
    Add(std::move(param));
    program_->AddUnowned(added.Name(), added);
    return added;
}

namespace {

// A call's two scripts, found in one walk up the parent chain: the main
// program (the nearest with the flag, else the routine's own program) and
// the top, where calls are counted for every routine of the program.
struct ProcCallScripts {
    TscScript& main;
    TscScript& top;
};

ProcCallScripts ProcCallScriptsOf(TscScript& program) {
    TscScript* main = nullptr;
    TscScript* top = &program;
    for (TscScript* script = &program; script; script = script->Parent) {
        if (!main && script->IsMainProgram) main = script;
        top = script;
    }
    return {main ? *main : program, *top};
}

// Out of line: the message's temporaries stay out of every call's frame.
[[noreturn]] __attribute__((noinline)) void ThrowProcCallTooDeep(const std::string& name) {
    throw EScriptRecursionError("Слишком глубокая рекурсия: вызов «" + name + "» вложен более " +
                                std::to_string(kMaxCallDepth) + " раз");
}

}  // namespace

// What a call changes in its routine and scripts, put back when it ends
// however it ends. Only flags and pointers: nothing here can fail, so the
// frame needs no check for an exception in flight.
class TscProcVariable::CallFrame {
public:
    CallFrame(TscProcVariable& proc, TscScript& main, TscScript& top)
        : proc_(proc), main_(main), top_(top), wasExecuting_(proc.Executing), savedRunning_(main.RunningProcProgram) {
        ++top.CallDepth;
        proc.Executing = true;
        main.RunningProcProgram = proc.program_.get();
    }
    ~CallFrame() {
        TscScript& program = *proc_.program_;
        program.ExitFlag = false;
        program.Terminated = false;
        program.Running = false;
        main_.RunningProcProgram = savedRunning_;
        proc_.Executing = wasExecuting_;
        --top_.CallDepth;
    }
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

private:
    TscProcVariable& proc_;
    TscScript& main_;
    TscScript& top_;
    const bool wasExecuting_;
    TscScript* const savedRunning_;
};

Variant TscProcVariable::GetValue() {
    std::vector<Variant>& stack = program_->MainProgram().ValueStack;
    const TscValueStackMark mark(stack);
    return Call(stack, stack.size(), 0, false);
}

namespace {

// A local is moved aside when the call overwrites it before the body runs:
// a parameter it passes (and may store) or Result.
bool ProcLocalOverwritten(const TscProcVariable::LocalSlot& local, int passed) {
    if (local.isResult) return true;
    return local.paramIndex >= 0 && local.paramIndex < passed && !local.variable->IsReadOnly;
}

// The locals pushed as they are stored: no conversion, no host hook.
void SetProcLocalsAside(const std::vector<TscProcVariable::LocalSlot>& locals, int passed,
                        std::vector<Variant>& stack) {
    for (const TscProcVariable::LocalSlot& local : locals) {
        if (local.text) stack.emplace_back(local.text->Text());
        else if (ProcLocalOverwritten(local, passed)) stack.emplace_back(std::move(local.variable->StoredValue));
        else stack.emplace_back(local.variable->StoredValue);
    }
}

// Moved back from where they were pushed; the stack holds them all, since
// every call inside gave the stack back as it found it.
void PutProcLocalsBack(const std::vector<TscProcVariable::LocalSlot>& locals, std::vector<Variant>& stack,
                       std::size_t from) {
    Variant* value = stack.data() + from;
    for (const TscProcVariable::LocalSlot& local : locals) {
        if (local.text) local.text->SetValue(*value);
        else local.variable->StoredValue = std::move(*value);
        ++value;
    }
}

// Puts a recursing caller's locals back as the call ends: by Now() on the
// way out, or, when an error ends the call, as the error passes; the error
// goes on, not one from putting the locals back.
class ProcLocalsRestore {
public:
    ProcLocalsRestore(const std::vector<TscProcVariable::LocalSlot>* locals, std::vector<Variant>& stack,
                      std::size_t from)
        : locals_(locals), stack_(stack), from_(from) {}
    ~ProcLocalsRestore() {
        if (!locals_) return;
        try {
            PutProcLocalsBack(*locals_, stack_, from_);
        } catch (...) {
        }
    }
    ProcLocalsRestore(const ProcLocalsRestore&) = delete;
    ProcLocalsRestore& operator=(const ProcLocalsRestore&) = delete;
    void Now() {
        if (const auto* locals = std::exchange(locals_, nullptr)) PutProcLocalsBack(*locals, stack_, from_);
    }

private:
    const std::vector<TscProcVariable::LocalSlot>* locals_;
    std::vector<Variant>& stack_;
    const std::size_t from_;
};

}  // namespace

Variant TscProcVariable::Call(std::vector<Variant>& stack, std::size_t argumentsAt, int passed, bool allParams) {
    const auto [main, top] = ProcCallScriptsOf(*program_);
    if (top.CallDepth >= kMaxCallDepth) ThrowProcCallTooDeep(Name());
    CheckScriptStack();
    // Indexes only into the stack: the call itself grows it.
    const std::vector<LocalSlot>* locals = Executing ? &LocalValues() : nullptr;
    const std::size_t localsAt = stack.size();
    if (locals) SetProcLocalsAside(*locals, passed, stack);
    ProcLocalsRestore restore(locals, stack, localsAt);
    for (int a = 0; a < passed; ++a) GetParam(a)->Take(std::move(stack[argumentsAt + static_cast<std::size_t>(a)]));
    const CallFrame frame(*this, main, top);
    if (isFunc_) ClearResult();
    program_->ExitFlag = false;
    program_->Terminated = false;
    program_->Running = true;
    program_->RootStatement().Execute();
    // The activation's Result is not read again: the caller's comes back from the stack.
    Variant result = !isFunc_             ? Variant::Null()
                     : RefItem->OnGetValue ? RefItem->GetValue()
                                           : Variant(std::move(RefItem->StoredValue));
    // Read before the caller's locals come back: an argument that is the
    // recursing routine's own parameter keeps what the call did to it.
    if (allParams || hasVarParams_)
        for (int a = 0; a < passed; ++a) {
            TscParamItem& param = *GetParam(a);
            if (allParams || param.IsVarParam) stack[argumentsAt + static_cast<std::size_t>(a)] = param.GetValue();
        }
    restore.Now();
    // Returned in place: no copy of the value to move and destroy on every call.
    return result;
}

void TscProcVariable::ClearResult() {
    // What an empty value becomes in Result's type, worked out once per type.
    if (!clearedResult_ || clearedResultType_ != RefItem->Type) {
        RefItem->SetValue(Variant());
        clearedResult_ = RefItem->StoredValue;
        clearedResultType_ = RefItem->Type;
        return;
    }
    RefItem->StoredValue = *clearedResult_;
}

const std::vector<TscProcVariable::LocalSlot>& TscProcVariable::ListLocalValues() {
    localValues_.clear();
    for (int i = 0; i < program_->Count(); ++i) {
        TObject* entry = program_->Items(i);
        auto* param = dynamic_cast<TscParamItem*>(entry);
        if (!dynamic_cast<TscVariable*>(entry) && !param) continue;
        int paramIndex = -1;
        for (int p = 0; param && p < ParamCount(); ++p)
            if (GetParam(p) == param) paramIndex = p;
        localValues_.push_back({static_cast<TscCustomVariable*>(entry), dynamic_cast<TscStringVariable*>(entry),
                                paramIndex, entry == RefItem});
    }
    localValuesOfCount_ = program_->Count();
    return localValues_;
}

