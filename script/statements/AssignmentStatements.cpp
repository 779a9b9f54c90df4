#include "script/statements/Statements.h"

#include "script/component/Script.h"
#include "script/designators/Designator.h"
#include "script/expressions/Expression.h"
#include "script/expressions/ExpressionNodes.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <typeinfo>

namespace {

// Keeps its value in its stored value: a variable (not a string one, whose
// text is kept apart) or a parameter.
bool AssignmentStoresValue(const TscCustomVariable* entry) {
    return dynamic_cast<const TscParamItem*>(entry) != nullptr ||
           (dynamic_cast<const TscVariable*>(entry) != nullptr && dynamic_cast<const TscStringVariable*>(entry) == nullptr);
}

// Reading it runs nothing and changes nothing: a constant, a variable or a parameter.
bool IsPlain(const TscCustomVariable* source) {
    return dynamic_cast<const TscOperandNode*>(source) != nullptr || dynamic_cast<const TscVariable*>(source) != nullptr ||
           dynamic_cast<const TscParamItem*>(source) != nullptr;
}

template <class Combine>
void CombineInto(TscCustomVariable& target, TscCustomVariable& source, Combine combine) {
    const Variant current = target.GetValue();
    target.SetValue(combine(current, source.GetValue()));
}

}  // namespace

TscAssignmentStmt::~TscAssignmentStmt() = default;

void TscAssignmentStmt::Prepare(std::unique_ptr<TscDesignator> target, std::unique_ptr<TscCustomExpression> source) {
    target_ = std::move(target);
    source_ = std::move(source);
    targetToUse_ = dynamic_cast<TscVariableDesignator*>(target_.get()) ? target_->RefItem : target_.get();
    sourceToUse_ = source_.get();
    // The expression's own root when it has no single operand: one call less per assignment.
    if (auto* expression = dynamic_cast<TscExpression*>(source_.get())) {
        TscCustomVariable* single = expression->SingleOperand();
        sourceToUse_ = single ? single : expression->Root();
    }
    sourceIsPlain_ = IsPlain(sourceToUse_);
    textTarget_ = dynamic_cast<TscStringVariable*>(targetToUse_);
    // The target's own store runs no host code that could change the source under it.
    const bool plainTarget = textTarget_ || AssignmentStoresValue(targetToUse_);
    if (plainTarget && AssignmentStoresValue(sourceToUse_)) storedSource_ = sourceToUse_;
    // Neither converts an Integer going into an Integer entry: SetValue only stores it.
    integerStore_ = typeid(*targetToUse_) == typeid(TscVariable) || typeid(*targetToUse_) == typeid(TscParamItem);
    peekedSource_ = typeid(*sourceToUse_) == typeid(TscOperandNode) ? sourceToUse_ : storedSource_;
}

bool TscAssignmentStmt::AddedIntegers() {
    TscCustomVariable& target = *targetToUse_;
    if (!integerStore_ || !peekedSource_ || peekedSource_->OnGetValue || target.OnGetValue || target.IsReadOnly ||
        target.Type != fvtInt)
        return false;
    Variant& value = target.StoredValue();
    const Variant& added = peekedSource_->StoredValue();
    if (!value.IsPlainInteger() || !added.IsPlainInteger()) return false;
    const std::int64_t sum = value.RawInt() + added.RawInt();
    if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max()) return false;
    const Variant stored(static_cast<std::int32_t>(sum));
    value = stored;
    return true;
}

// Inline: an Integer into an Integer variable or parameter, the common
// case, is stored without a call to SetValue and its conversions.
inline void TscAssignmentStmt::Store(const Variant& value) {
    TscCustomVariable& target = *targetToUse_;
    if (integerStore_ && value.IsPlainInteger() && target.Type == fvtInt && !target.IsReadOnly) target.StoredValue() = value;
    else target.SetValue(value);
}

// Flattened: the value's copy into the target runs in this frame, not in a
// call of its own, for the most frequent statement there is.
__attribute__((flatten)) void TscAssignmentStmt::Execute() {
    if (!Notify()) return;
    if (storedSource_ && !storedSource_->OnGetValue) Store(storedSource_->StoredValue());
    else Store(sourceToUse_->GetValue());
}

void TscAssignPlusStmt::Execute() {
    if (!Notify()) return;
    TscCustomVariable& target = Target();
    if (TscStringVariable* text = TextTarget(); text && !text->OnGetValue) {
        AppendToText(*text);
        return;
    }
    if (AddedIntegers()) return;
    if (SourceIsPlain() && !target.OnGetValue && !target.IsReadOnly) {
        const Variant added = Source().GetValue();
        if (added.IsString() && target.StoredValue().IsString() && (target.Type == fvtString || target.Type == fvtVariant) &&
            dynamic_cast<TscVariable*>(&target)) {
            CheckScriptTextSize(target.StoredValue().StringRef().size() + added.StringRef().size());
            target.StoredValue().AppendString(added.StringRef());
            return;
        }
        target.SetValue(target.GetValue() + added);
        return;
    }
    CombineInto(target, Source(), [](const Variant& l, const Variant& r) { return l + r; });
}

void TscAssignPlusStmt::AppendToText(TscStringVariable& text) {
    // Appended in place, so a loop that builds a string stays linear. The
    // target is read before the source, as in any sum: should the source
    // change the text, the sum starts from the text as it was.
    Variant added;
    std::optional<std::string> before;
    {
        TscStringVariable::Snapshot snapshot(text);
        added = Source().GetValue();
        before = snapshot.TakeBefore();
    }
    if (!added.IsString()) {
        text.SetValue((before ? Variant(std::move(*before)) : text.GetValue()) + added);
    } else if (before) {
        text.SetValue(Variant(*before + added.StringRef()));
    } else {
        text.Append(added.StringRef());
    }
}

void TscAssignMinusStmt::Execute() {
    if (!Notify()) return;
    CombineInto(Target(), Source(), [](const Variant& l, const Variant& r) { return l - r; });
}

void TscAssignMulStmt::Execute() {
    if (!Notify()) return;
    CombineInto(Target(), Source(), [](const Variant& l, const Variant& r) { return l * r; });
}

void TscAssignDivStmt::Execute() {
    if (!Notify()) return;
    CombineInto(Target(), Source(), [](const Variant& l, const Variant& r) { return l / r; });
}

TscCallStmt::TscCallStmt(TscScript& program, std::string sourcePos, std::string unitName,
                         std::unique_ptr<TscDesignator> designator, std::string modifier)
    : TscStatement(program, std::move(sourcePos), std::move(unitName)), designator_(std::move(designator)),
      modifier_(std::move(modifier)) {}

TscCallStmt::~TscCallStmt() = default;

void TscCallStmt::Execute() {
    if (!Notify()) return;
    if (modifier_.empty()) {
        designator_->NeedResult = false;
        designator_->GetValue();
        return;
    }
    const Variant one(1);
    const Variant current = designator_->GetValue();
    designator_->SetValue(modifier_ == "+" ? current + one : current - one);
}

TscWithStmt::TscWithStmt(TscScript& program, std::string sourcePos, std::string unitName,
                         std::unique_ptr<TscDesignator> designator, TscCustomVariable& withVariable)
    : TscStatement(program, std::move(sourcePos), std::move(unitName)), designator_(std::move(designator)),
      withVariable_(&withVariable) {}

TscWithStmt::~TscWithStmt() = default;

void TscWithStmt::Execute() {
    RunList();
    withVariable_->SetValue(designator_->GetValue());
}
