#include "script/core/ProcVariable.h"

#include "script/component/Script.h"
#include "script/core/ScriptErrors.h"
#include "script/core/StackGuard.h"
#include "script/core/ValueStackMark.h"
#include "script/statements/Statement.h"

#include <algorithm>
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

// The main program a call runs under: the nearest script up the parent
// chain with the flag, else the routine's own program.
TscScript& MainProgramOf(TscScript& program) {
    for (TscScript* script = &program; script; script = script->Parent)
        if (script->IsMainProgram) return *script;
    return program;
}

// Out of line: the message's temporaries stay out of every call's frame.
[[noreturn]] __attribute__((noinline)) void ThrowProcCallTooDeep(const std::string& name) {
    throw EScriptRecursionError("Слишком глубокая рекурсия: вызову «" + name + "» не хватает стека");
}

}  // namespace

// What a call changes in its routine and scripts, put back when it ends
// however it ends. Only flags and pointers: nothing here can fail, so the
// frame needs no check for an exception in flight.
class TscProcVariable::CallFrame {
public:
    CallFrame(TscProcVariable& proc, TscScript& main)
        : proc_(proc), main_(main), wasExecuting_(proc.Executing), savedRunning_(main.RunningProcProgram) {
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
    }
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

private:
    TscProcVariable& proc_;
    TscScript& main_;
    const bool wasExecuting_;
    TscScript* const savedRunning_;
};

Variant TscProcVariable::GetValue() {
    TscValueStack& stack = program_->MainProgram().ValueStack;
    const TscValueStackMark mark(stack);
    return Call(stack, stack.Top(), 0, false);
}

namespace {

// The text variables pushed as they stand, side by side from the top as
// the stack stood with room made for them.
void SetProcTextsAside(const std::vector<TscProcVariable::LocalSlot>& locals, TscValueStack& stack) {
    for (const TscProcVariable::LocalSlot& local : locals)
        if (local.text) stack.Push(local.text->Text());
}

// Put back from where they were pushed; the stack holds them all, since
// every call inside gave the stack back as it found it.
void PutProcTextsBack(const std::vector<TscProcVariable::LocalSlot>& locals, const Variant* from) {
    for (const TscProcVariable::LocalSlot& local : locals)
        if (local.text) local.text->SetValue(*from++);
}

// Puts a recursing caller's text variables back as the call ends: by Now()
// on the way out, or, when an error ends the call, as the error passes;
// the error goes on, not one from putting the texts back.
class ProcTextsRestore {
public:
    ProcTextsRestore(const std::vector<TscProcVariable::LocalSlot>* locals, const Variant* from)
        : locals_(locals), from_(from) {}
    ~ProcTextsRestore() {
        if (!locals_) return;
        try {
            PutProcTextsBack(*locals_, from_);
        } catch (...) {
        }
    }
    ProcTextsRestore(const ProcTextsRestore&) = delete;
    ProcTextsRestore& operator=(const ProcTextsRestore&) = delete;
    void Now() {
        if (const auto* locals = std::exchange(locals_, nullptr)) PutProcTextsBack(*locals, from_);
    }

private:
    const std::vector<TscProcVariable::LocalSlot>* locals_;
    const Variant* const from_;
};

}  // namespace

// A recursing call's own slots for the routine's locals, the caller's slots
// given back however the call ends. No slot moves while the call runs: a
// passed parameter's is its argument's place on the value stack, Result's
// the value the call returns, and the others are pushed. Pointing a local at a slot cannot
// fail, so a local is pointed right after its slot is made, and a failing
// copy gives back the locals pointed before it.
class TscProcVariable::RecursionSlots {
public:
    RecursionSlots(TscProcVariable& proc, bool recursing, TscValueStack& stack, Variant* arguments, int passed,
                   Variant& result)
        : proc_(proc) {
        if (!recursing) return;
        // A call that copies no running value, the most common, cannot fail.
        if (passed > proc.copiedUpTo_) Point(arguments, result);
        else EnterCopying(stack, arguments, passed, result);
    }
    ~RecursionSlots() {
        if (count_ > 0) GiveBack(count_);
    }
    RecursionSlots(const RecursionSlots&) = delete;
    RecursionSlots& operator=(const RecursionSlots&) = delete;

private:
    // Where the caller's slots are kept: here for a routine of few locals,
    // else with the routine, after those of the calls this one runs in.
    CallerSlot* Saved(std::size_t count) {
        if (count <= kKeptHere) [[likely]]
            return keptHere_;
        TscProcVariable& proc = proc_;
        spilled_ = true;
        savedAt_ = proc.callerSlotsUsed_;
        if (proc.callerSlots_.size() < savedAt_ + count) proc.callerSlots_.resize(savedAt_ + count);
        return proc.callerSlots_.data() + savedAt_;
    }

    void Entered(std::size_t count) {
        if (spilled_) proc_.callerSlotsUsed_ = savedAt_ + count;
        count_ = count;
    }

    // A passed parameter is its argument; Result is the value the call
    // returns, left to its writer.
    void Point(Variant* arguments, Variant& result) {
        const std::vector<PlainLocal>& locals = proc_.plainLocals_;
        const std::size_t count = locals.size();
        // Walked by pointer: the stores into the locals could alias the vectors' lengths.
        CallerSlot* saved = Saved(count);
        for (const PlainLocal *local = locals.data(), *const end = local + count; local != end; ++local, ++saved) {
            TscCustomVariable& variable = *local->variable;
            *saved = {&variable, variable.StoredSlot()};
            variable.UseStoredSlot(local->overwrittenFrom >= 0 ? arguments + local->overwrittenFrom : &result);
        }
        Entered(count);
    }

    // As Point, and the other locals start from the running values: a
    // failing copy gives back the locals pointed before it.
    __attribute__((noinline)) void EnterCopying(TscValueStack& stack, Variant* arguments, int passed,
                                                Variant& result) {
        const std::vector<PlainLocal>& locals = proc_.plainLocals_;
        const std::size_t count = locals.size();
        CallerSlot* saved = Saved(count);
        const PlainLocal* local = locals.data();
        std::size_t pointed = 0;
        try {
            for (; pointed < count; ++pointed, ++local, ++saved) {
                TscCustomVariable& variable = *local->variable;
                Variant* slot = passed <= local->overwrittenFrom ? &stack.Push(variable.StoredValue())
                                : local->overwrittenFrom >= 0  ? arguments + local->overwrittenFrom
                                                               : &result;
                *saved = {&variable, variable.StoredSlot()};
                variable.UseStoredSlot(slot);
            }
        } catch (...) {
            GiveBack(pointed);
            throw;
        }
        Entered(count);
    }

    void GiveBack(std::size_t count) {
        const CallerSlot* saved = spilled_ ? proc_.callerSlots_.data() + savedAt_ : keptHere_;
        for (const CallerSlot* const end = saved + count; saved != end; ++saved)
            saved->variable->UseStoredSlot(saved->slot);
        if (spilled_) proc_.callerSlotsUsed_ = savedAt_;
    }

    static constexpr std::size_t kKeptHere = 4;

    TscProcVariable& proc_;
    std::size_t savedAt_ = 0;
    std::size_t count_ = 0;
    bool spilled_ = false;
    CallerSlot keptHere_[kKeptHere];
};

// Inline: a call starts with it, and it is mostly a copy of three fields.
inline void TscProcVariable::ClearResult() {
    // What an empty value becomes in Result's type, worked out once per type.
    if (!clearedResult_ || clearedResultType_ != RefItem->Type) return ClearResultOfNewType();
    RefItem->StoredValue() = *clearedResult_;
}

Variant TscProcVariable::Call(TscValueStack& stack, Variant* arguments, int passed, bool allParams) {
    // A recursing call runs under the scripts its routine's first activation found.
    if (!Executing) runningMain_ = &MainProgramOf(*program_);
    TscScript& main = *runningMain_;
    // Calls nest as deep as the thread's stack allows; the error names the routine.
    try {
        CheckScriptStack();
    } catch (const EScriptRecursionError&) {
        ThrowProcCallTooDeep(Name());
    }
    const std::vector<LocalSlot>* locals = Executing ? &LocalValues() : nullptr;
    const std::vector<LocalSlot>* texts = locals && textLocalCount_ > 0 ? locals : nullptr;
    if (texts) stack.Reserve(textLocalCount_);
    const Variant* const textsAt = stack.Top();
    if (texts) SetProcTextsAside(*texts, stack);
    ProcTextsRestore restore(texts, textsAt);
    // Made in the caller's place; a recursing call keeps its Result in it.
    Variant result;
    const RecursionSlots slots(*this, locals != nullptr, stack, arguments, passed, result);
    if (!locals)
        for (int a = 0; a < passed; ++a) GetParam(a)->Take(std::move(arguments[a]));
    const CallFrame frame(*this, main);
    if (isFunc_) ClearResult();
    program_->ExitFlag = false;
    program_->Terminated = false;
    program_->Running = true;
    program_->RootStatement().RunList();
    // The activation's Result is not read again: the caller's slot comes back after it.
    if (!isFunc_) result = Variant::Null();
    else if (RefItem->OnGetValue) result = RefItem->GetValue();
    else if (Variant& stored = RefItem->StoredValue(); &stored != &result) result = std::move(stored);
    // Read before the caller's locals come back: an argument that is the
    // recursing routine's own parameter keeps what the call did to it.
    if (allParams || hasVarParams_)
        for (int a = 0; a < passed; ++a) {
            TscParamItem& param = *GetParam(a);
            if (allParams || param.IsVarParam) arguments[a] = param.GetValue();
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
    textLocalCount_ = 0;
    copiedUpTo_ = -1;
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
        if (local.text) {
            ++textLocalCount_;
            continue;
        }
        const bool passedOver = local.paramIndex >= 0 && !local.variable->IsReadOnly;
        plainLocals_.push_back({local.variable, local.isResult ? -1
                                                : passedOver   ? local.paramIndex
                                                               : std::numeric_limits<int>::max()});
        copiedUpTo_ = std::max(copiedUpTo_, plainLocals_.back().overwrittenFrom);
    }
    localValuesOfCount_ = program_->Count();
    return localValues_;
}

