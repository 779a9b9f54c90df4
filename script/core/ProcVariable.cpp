#include "script/core/ProcVariable.h"

#include "script/component/Script.h"
#include "script/core/ScriptErrors.h"
#include "script/core/StackGuard.h"
#include "script/core/ValueStackMark.h"
#include "script/statements/Statement.h"

#include <limits>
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

// Out of line: slots mostly hold numbers, and giving them back stays short.
__attribute__((noinline)) void EmptyProcSlot(Variant& value) { value = Variant(); }

// The text variables pushed as they stand.
void SetProcTextsAside(const std::vector<TscProcVariable::LocalSlot>& locals, std::vector<Variant>& stack) {
    for (const TscProcVariable::LocalSlot& local : locals)
        if (local.text) stack.emplace_back(local.text->Text());
}

// Put back from where they were pushed; the stack holds them all, since
// every call inside gave the stack back as it found it.
void PutProcTextsBack(const std::vector<TscProcVariable::LocalSlot>& locals, std::vector<Variant>& stack,
                      std::size_t from) {
    const Variant* value = stack.data() + from;
    for (const TscProcVariable::LocalSlot& local : locals)
        if (local.text) local.text->SetValue(*value++);
}

// Puts a recursing caller's text variables back as the call ends: by Now()
// on the way out, or, when an error ends the call, as the error passes;
// the error goes on, not one from putting the texts back.
class ProcTextsRestore {
public:
    ProcTextsRestore(const std::vector<TscProcVariable::LocalSlot>* locals, std::vector<Variant>& stack,
                     std::size_t from)
        : locals_(locals), stack_(stack), from_(from) {}
    ~ProcTextsRestore() {
        if (!locals_) return;
        try {
            PutProcTextsBack(*locals_, stack_, from_);
        } catch (...) {
        }
    }
    ProcTextsRestore(const ProcTextsRestore&) = delete;
    ProcTextsRestore& operator=(const ProcTextsRestore&) = delete;
    void Now() {
        if (const auto* locals = std::exchange(locals_, nullptr)) PutProcTextsBack(*locals, stack_, from_);
    }

private:
    const std::vector<TscProcVariable::LocalSlot>* locals_;
    std::vector<Variant>& stack_;
    const std::size_t from_;
};

}  // namespace

// A recursing call's own slots for the routine's locals, the caller's slots
// given back however the call ends. Pointing a local at a slot cannot fail,
// so only the copies made first can throw, before anything is pointed.
class TscProcVariable::RecursionSlots {
public:
    // The passed arguments at `arguments` move straight into their
    // parameters' slots.
    RecursionSlots(TscProcVariable& proc, bool recursing, Variant* arguments, int passed) : proc_(proc) {
        if (recursing) Enter(arguments, passed);
    }
    ~RecursionSlots() {
        if (!activation_) return;
        --proc_.recursionDepth_;
        GiveBack();
    }
    RecursionSlots(const RecursionSlots&) = delete;
    RecursionSlots& operator=(const RecursionSlots&) = delete;

private:
    // Out of line: a call that does not recurse only tests the flag.
    __attribute__((noinline)) void Enter(Variant* arguments, int passed) {
        TscProcVariable& proc = proc_;
        if (proc.activations_.size() <= proc.recursionDepth_)
            proc.activations_.push_back(std::make_unique<ActivationSlots>());
        ActivationSlots& activation = *proc.activations_[proc.recursionDepth_];
        const std::vector<PlainLocal>& locals = proc.plainLocals_;
        if (activation.slots.size() < locals.size()) activation.slots.resize(locals.size());
        activation_ = &activation;
        // Walked by pointer: the stores into the locals could alias the vectors' lengths.
        ActivationSlot* const first = activation.slots.data();
        ActivationSlot* slot = first;
        try {
            for (const PlainLocal& local : locals) {
                // The call starts from the running values, a passed parameter
                // from its argument; Result is left to its writer.
                if (passed <= local.overwrittenFrom) slot->value = local.variable->StoredValue();
                else if (local.overwrittenFrom >= 0) slot->value = std::move(arguments[local.overwrittenFrom]);
                slot->variable = local.variable;
                slot->caller = local.variable->StoredSlot();
                local.variable->UseStoredSlot(&slot->value);
                ++slot;
            }
        } catch (...) {
            activation.used = static_cast<std::size_t>(slot - first);
            GiveBack();
            throw;
        }
        activation.used = static_cast<std::size_t>(slot - first);
        ++proc.recursionDepth_;
    }

    void GiveBack() {
        ActivationSlot* slot = activation_->slots.data();
        for (ActivationSlot* const end = slot + activation_->used; slot != end; ++slot) {
            slot->variable->UseStoredSlot(slot->caller);
            // Texts and arrays are not kept alive until a call recurses as deep again.
            if (slot->value.IsString() || slot->value.IsArray()) EmptyProcSlot(slot->value);
        }
    }

    TscProcVariable& proc_;
    ActivationSlots* activation_ = nullptr;
};

// Inline: a call starts with it, and it is mostly a copy of three fields.
inline void TscProcVariable::ClearResult() {
    // What an empty value becomes in Result's type, worked out once per type.
    if (!clearedResult_ || clearedResultType_ != RefItem->Type) return ClearResultOfNewType();
    RefItem->StoredValue() = *clearedResult_;
}

Variant TscProcVariable::Call(std::vector<Variant>& stack, std::size_t argumentsAt, int passed, bool allParams) {
    // A recursing call runs under the scripts its routine's first activation found.
    if (!Executing) {
        const auto [main, top] = ProcCallScriptsOf(*program_);
        runningMain_ = &main;
        runningTop_ = &top;
    }
    TscScript& main = *runningMain_;
    TscScript& top = *runningTop_;
    if (top.CallDepth >= kMaxCallDepth) ThrowProcCallTooDeep(Name());
    CheckScriptStack();
    // Indexes only into the stack: the call itself grows it.
    const std::vector<LocalSlot>* locals = Executing ? &LocalValues() : nullptr;
    const std::vector<LocalSlot>* texts = locals && hasTextLocals_ ? locals : nullptr;
    const std::size_t textsAt = texts ? stack.size() : 0;
    if (texts) SetProcTextsAside(*texts, stack);
    ProcTextsRestore restore(texts, stack, textsAt);
    const RecursionSlots slots(*this, locals != nullptr, stack.data() + argumentsAt, passed);
    if (!locals)
        for (int a = 0; a < passed; ++a) GetParam(a)->Take(std::move(stack[argumentsAt + static_cast<std::size_t>(a)]));
    const CallFrame frame(*this, main, top);
    if (isFunc_) ClearResult();
    program_->ExitFlag = false;
    program_->Terminated = false;
    program_->Running = true;
    program_->RootStatement().RunList();
    // The activation's Result is not read again: the caller's slot comes back after it.
    Variant result = !isFunc_             ? Variant::Null()
                     : RefItem->OnGetValue ? RefItem->GetValue()
                                           : Variant(std::move(RefItem->StoredValue()));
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

void TscProcVariable::ClearResultOfNewType() {
    RefItem->SetValue(Variant());
    clearedResult_ = RefItem->StoredValue();
    clearedResultType_ = RefItem->Type;
}

const std::vector<TscProcVariable::LocalSlot>& TscProcVariable::ListLocalValues() {
    localValues_.clear();
    plainLocals_.clear();
    hasTextLocals_ = false;
    for (int i = 0; i < program_->Count(); ++i) {
        TObject* entry = program_->Items(i);
        auto* param = dynamic_cast<TscParamItem*>(entry);
        if (!dynamic_cast<TscVariable*>(entry) && !param) continue;
        int paramIndex = -1;
        for (int p = 0; param && p < ParamCount(); ++p)
            if (GetParam(p) == param) paramIndex = p;
        localValues_.push_back({static_cast<TscCustomVariable*>(entry), dynamic_cast<TscStringVariable*>(entry),
                                paramIndex, entry == RefItem});
        const LocalSlot& local = localValues_.back();
        hasTextLocals_ = hasTextLocals_ || local.text;
        if (local.text) continue;
        const bool passedOver = local.paramIndex >= 0 && !local.variable->IsReadOnly;
        plainLocals_.push_back({local.variable, local.isResult ? -1
                                                : passedOver   ? local.paramIndex
                                                               : std::numeric_limits<int>::max()});
    }
    localValuesOfCount_ = program_->Count();
    return localValues_;
}

