/*
 * Evaluates a chain of steps as one entry that can be read or written, each step's value becoming
 * the parent of the next. AddStep collects the steps, Finish derives type and kind from them, and
 * ShortPath can then move them into a class that skips the general loop in Evaluate. A deferred
 * designator builds its steps just before its first pass through that loop. Arguments travel on
 * the main program's value stack, under a mark that takes them off however the step ends.
 */
#include "script/designators/Designator.h"

#include "script/component/Script.h"
#include "script/core/ProcVariable.h"
#include "script/core/ValueStackMark.h"
#include "script/expressions/Expression.h"
#include "script/members/CustomHelper.h"
#include "script/xml/XMLItem.h"

TscDesignatorItem::TscDesignatorItem(TscCustomVariable& ref)
    : Ref(&ref), SubDesignator(dynamic_cast<TscDesignator*>(&ref)), Proc(dynamic_cast<TscProcVariable*>(&ref)),
      Helper(dynamic_cast<TscCustomHelper*>(&ref)) {}

TscDesignator::TscDesignator(TscScript& program)
    : TscCustomVariable("", "", fvtVariant), mainProgram_(&program.MainProgram()), program_(&program) {
    program.LateBinding = mainProgram_->LateBinding;
}

TscDesignatorItem& TscDesignator::AddStep(TscCustomVariable& entry) {
    auto step = std::make_unique<TscDesignatorItem>(entry);
    TscDesignatorItem& added = *step;
    Add(std::move(step));
    return added;
}

void TscDesignator::Finish() {
    if (Count() == 0) return;
    const TscCustomVariable& last = *Step(Count() - 1)->Ref;
    Type = last.Type;
    TypeName = last.TypeName;
    // A constructor call yields an object, so its type comes from the step before: for the steps
    // TFoo and Create, TypeName is the first entry's TypeName or, when that is empty, its name
    // TFoo.
    if (Type == fvtConstructor) {
        Type = fvtClass;
        if (Count() > 1) {
            const TscCustomVariable& classEntry = *Step(Count() - 2)->Ref;
            TypeName = classEntry.TypeName.empty() ? classEntry.Name() : classEntry.TypeName;
        }
    }
    IsReadOnly = last.IsReadOnly;
    // The first matching test wins and General remains for the rest. ref1_, ref2_ and proc_ point
    // into the steps or entries found here, so the steps must not change afterwards.
    kind_ = TscDesignatorKind::General;
    TscCustomVariable* first = Step(0)->Ref;
    auto* variable = dynamic_cast<TscVariable*>(first);
    if (Count() == 1 && (variable || dynamic_cast<TscParamItem*>(first))) {
        kind_ = TscDesignatorKind::Variable;
    } else if (Count() == 2 && dynamic_cast<TscStringVariable*>(first) && Step(1)->Count() == 1) {
        kind_ = TscDesignatorKind::StringChar;
        ref1_ = Step(1)->Argument(0);
    } else if (Count() == 2 && variable && variable->Type == fvtArray && dynamic_cast<TscArrayHelper*>(variable->RefItem)) {
        kind_ = TscDesignatorKind::ArrayElement;
        ref1_ = variable->RefItem;
        ref2_ = Step(1);
    } else if (Count() == 1 && Step(0)->Proc) {
        kind_ = TscDesignatorKind::Call;
        proc_ = Step(0)->Proc;
        ref2_ = Step(0);
        return;
    }
    if (kind_ != TscDesignatorKind::General) RefItem = first;
}

// The steps change owner without being copied, so the pointers into them stay good in the new
// holder. The other keeps its old fields beside steps it no longer owns; both callers here drop it
// soon after.
void TscDesignator::Borrow(TscDesignator& other) {
    SwapItems(other);
    Type = other.Type;
    TypeName = other.TypeName;
    IsReadOnly = other.IsReadOnly;
    NeedResult = other.NeedResult;
    RefItem = other.RefItem;
    SourcePos = other.SourcePos;
    SourceUnit = other.SourceUnit;
    kind_ = other.kind_;
    ref1_ = other.ref1_;
    ref2_ = other.ref2_;
    proc_ = other.proc_;
}

std::unique_ptr<TscDesignator> TscDesignator::ShortPath(std::unique_ptr<TscDesignator> designator) {
    std::unique_ptr<TscDesignator> shortPath;
    switch (designator->Kind()) {
    case TscDesignatorKind::Variable: shortPath = std::make_unique<TscVariableDesignator>(designator->Program()); break;
    case TscDesignatorKind::StringChar: shortPath = std::make_unique<TscStringDesignator>(designator->Program()); break;
    case TscDesignatorKind::ArrayElement: shortPath = std::make_unique<TscArrayDesignator>(designator->Program()); break;
    case TscDesignatorKind::Call: shortPath = std::make_unique<TscCallDesignator>(designator->Program()); break;
    // A deferred designator ends here too, since its kind stays General until its steps exist.
    default: return designator;
    }
    shortPath->Borrow(*designator);
    return shortPath;
}

TscDesignator::~TscDesignator() = default;

void TscDesignator::Defer(const TscXMLItem& source, TscDeferredBuild build) {
    deferredSource_ = std::make_unique<TscXMLItem>();
    deferredSource_->CopyFrom(&source);
    deferredBuild_ = std::move(build);
    Type = fvtVariant;
    TypeName.clear();
}

void TscDesignator::BuildDeferred() {
    if (!deferredSource_) return;
    std::unique_ptr<TscDesignator> built = deferredBuild_(*deferredSource_, *program_);
    // Borrow would replace the flag set on this designator with the built one's, so it is saved
    // across the call.
    const bool needResult = NeedResult;
    Borrow(*built);
    NeedResult = needResult;
    // Cleared only after success: if the build throws, the source is still held and the next
    // access tries again. The object keeps its class, so a plain TscDesignator goes on through
    // Evaluate whatever kind it took over.
    deferredSource_.reset();
    deferredBuild_ = nullptr;
}

Variant TscDesignator::GetValue() {
    BuildDeferred();
    return Evaluate(nullptr);
}

void TscDesignator::SetValue(const Variant& value) {
    BuildDeferred();
    Evaluate(&value);
}

namespace {

// The step's first `passed` arguments pushed side by side, every argument
// before any parameter, so arguments see the old values; where they start.
Variant* PushArguments(TscValueStack& stack, TscDesignatorItem& step, bool macro, int passed) {
    // Room for the whole run at once: growing midway could put later values in another block,
    // while the callers index them all from one pointer.
    stack.Reserve(static_cast<std::size_t>(passed));
    Variant* const arguments = stack.Top();
    for (int a = 0; a < passed; ++a) {
        TscCustomExpression& argument = *step.Argument(a);
        stack.PushReserved(macro ? Variant(argument.SourceText) : argument.GetValue());
    }
    return arguments;
}

}  // namespace

// Goes through the steps from left to right; `written` matters only at the last one. In a write
// through three helper steps, 0 and 1 are read, and 2 is set with step 1's value as its parent.
// Without steps the result is Null.
Variant TscDesignator::Evaluate(const Variant* written) {
    Variant current = Variant::Null();
    TscCustomVariable* previous = nullptr;
    TscValueStack& stack = mainProgram_->ValueStack;
    for (int i = 0; i < Count(); ++i) {
        TscDesignatorItem& step = *Step(i);
        TscCustomVariable& entry = *step.Ref;
        const bool last = i == Count() - 1;
        if (TscDesignator* sub = step.SubDesignator) {
            current = sub->GetValue();
            previous = sub;
            continue;
        }
        // Neither list is overrun: with three parameters and two arguments, two are passed.
        const int passed = std::min(entry.ParamCount(), step.Count());
        const TscValueStackMark mark(stack);
        Variant* const arguments = PushArguments(stack, step, entry.IsMacro, passed);
        if (TscProcVariable* proc = step.Proc; proc && !(last && written)) {
            current = proc->Call(stack, arguments, passed, false);
            previous = &entry;
            // The var arguments take what their parameters held, the caller's locals being back.
            for (int a = 0; a < passed; ++a)
                if (entry.GetParam(a)->IsVarParam) step.Argument(a)->SetValue(arguments[a]);
            continue;
        }
        bool anyVarParam = false;
        for (int a = 0; a < passed; ++a) {
            TscParamItem& param = *entry.GetParam(a);
            param.Take(std::move(arguments[a]));
            anyVarParam = anyVarParam || param.IsVarParam;
        }
        // Filled in only after the arguments were worked out, since one of them may run through
        // the same helper and leave its own parent there.
        if (TscCustomHelper* helper = step.Helper) {
            helper->ParentRef = previous;
            helper->ParentValue = current;
            helper->Program = program_;
        }
        previous = &entry;
        if (last && written) {
            entry.SetValue(*written);
        } else {
            // A step before the last must yield a value for its successor; the last follows this
            // designator's own NeedResult.
            entry.NeedResult = !(last && !NeedResult);
            current = entry.GetValue();
        }
        if (anyVarParam)
            for (int a = 0; a < passed; ++a)
                if (entry.GetParam(a)->IsVarParam) step.Argument(a)->SetValue(entry.GetParam(a)->GetValue());
    }
    return current;
}

// The general loop cut down to a single routine step, with no parent to hand on and no helper to
// fill. The result is held apart from the stack, so it outlives the values the mark takes off on
// return.
Variant TscCallDesignator::GetValue() {
    TscDesignatorItem& step = *ref2_;
    TscProcVariable& proc = *proc_;
    TscValueStack& stack = mainProgram_->ValueStack;
    const TscValueStackMark mark(stack);
    const int passed = std::min(proc.ParamCount(), step.Count());
    // With no arguments passed the sizes already match at 0. The readers point into the argument
    // expressions, which must keep their roots from then on.
    if (argumentReaders_.size() != static_cast<std::size_t>(passed)) FindArgumentReaders(passed);
    stack.Reserve(static_cast<std::size_t>(passed));
    Variant* const arguments = stack.Top();
    // Each value is worked out before it is pushed: working it out may use the stack above.
    for (TscCustomVariable* reader : argumentReaders_) stack.PushReserved(reader->GetValue());
    Variant result = proc.Call(stack, arguments, passed, false);
    if (proc.HasVarParams())
        for (int a = 0; a < passed; ++a)
            if (proc.GetParam(a)->IsVarParam) step.Argument(a)->SetValue(arguments[a]);
    return result;
}

void TscCallDesignator::FindArgumentReaders(int passed) {
    argumentReaders_.clear();
    for (int a = 0; a < passed; ++a) {
        TscCustomExpression* argument = ref2_->Argument(a);
        auto* expression = dynamic_cast<TscExpression*>(argument);
        argumentReaders_.push_back(expression ? &expression->Evaluated() : argument);
    }
}

Variant TscVariableDesignator::GetValue() { return RefItem->GetValue(); }

void TscVariableDesignator::SetValue(const Variant& value) { RefItem->SetValue(value); }

// The cast holds because Finish gives this kind only after testing the first entry for the class.
TscStringVariable& TscStringDesignator::Variable() const { return *static_cast<TscStringVariable*>(RefItem); }

Variant TscStringDesignator::GetValue() { return Variant(Variable().CharacterAt(ref1_->GetValue())); }

void TscStringDesignator::SetValue(const Variant& value) {
    const Variant index = ref1_->GetValue();
    Variable().ReplaceCharacterAt(index, value.AsString());
}

// Loads the helper afresh for each access, since its parent and parameters are overwritten by
// every use. For x[2, 5], parameter 0 gets 2 and parameter 1 gets 5; the loop ends with the
// shorter list.
TscArrayHelper& TscArrayDesignator::Prepared() {
    auto& helper = static_cast<TscArrayHelper&>(*ref1_);
    helper.ParentRef = RefItem;
    for (int i = 0; i < ref2_->Count() && i < helper.ParamCount(); ++i)
        helper.GetParam(i)->SetValue(ref2_->Argument(i)->GetValue());
    return helper;
}

Variant TscArrayDesignator::GetValue() { return Prepared().GetValue(); }

void TscArrayDesignator::SetValue(const Variant& value) { Prepared().SetValue(value); }
