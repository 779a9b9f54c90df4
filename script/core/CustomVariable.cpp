/*
 * Implements how script entries store, convert and answer values, and the rules for set membership
 * and type compatibility. Plain variables convert on writing according to their type, string
 * variables keep the text itself, and both let the host's OnGetValue handler replace the answer on
 * reading. Each change to a string variable's text calls BeforeChange first, which is what lets
 * live snapshots copy the old text only when needed.
 */
#include "script/core/CustomVariable.h"

#include "script/component/Script.h"
#include "script/core/ScriptErrors.h"
#include "script/members/ClassVariable.h"
#include "ui/core/TextCase.h"

TscCustomVariable::TscCustomVariable(std::string name, std::string typeName, TscVarType type)
    : Type(type), TypeName(std::move(typeName)), name_(std::move(name)) {}

// A write to a read-only entry is dropped without an error. Otherwise it lands in whichever slot
// is current, which may belong to a running activation.
void TscCustomVariable::SetValue(const Variant& value) {
    if (!IsReadOnly) StoredValue() = value;
}

Variant TscCustomVariable::GetValue() { return StoredValue(); }

// Optional parameters are skipped wherever they stand: with only the second of three optional, the
// answer is 2.
int TscCustomVariable::RequiredParamCount() const {
    int required = 0;
    for (int i = 0; i < Count(); ++i)
        if (!GetParam(i)->IsOptional) ++required;
    return required;
}

std::string TscCustomVariable::TypeText() const {
    switch (Type) {
    case fvtInt: return "Integer";
    case fvtBool: return "Boolean";
    case fvtFloat: return "Extended";
    case fvtChar: return "Char";
    case fvtString: return "String";
    case fvtClass: case fvtEnum: return TypeName;
    case fvtArray: return "Array";
    default: return "Variant";
    }
}

namespace {

// The handler's answer is returned but not stored. As Null means no answer, a handler cannot make
// a stored value read as Null.
Variant Hooked(const TscCustomVariable& entry, const Variant& stored) {
    if (!entry.OnGetValue) return stored;
    Variant answer = entry.OnGetValue(entry.Name(), entry.Type, stored);
    return answer.IsNull() ? stored : answer;
}

}  // namespace

void TscVariable::SetValue(const Variant& value) {
    if (IsReadOnly) return;
    // Tested before the type is looked at, so overlong text is refused even for an integer
    // variable, and the old value stays.
    if (value.IsString()) CheckScriptTextSize(value.StringRef().size());
    switch (Type) {
    case fvtInt:
        if (value.IsPlainInteger()) StoredValue() = value;
        else StoredValue() = Variant(value.AsInteger());
        break;
    case fvtBool: StoredValue() = Variant(value.AsBoolean()); break;
    case fvtFloat: StoredValue() = Variant(value.AsDouble()); break;
    case fvtString: StoredValue() = Variant(value.AsString()); break;
    // Char, enumeration, class, array and variant entries keep the value exactly as given.
    default: StoredValue() = value; break;
    }
}

Variant TscVariable::GetValue() {
    if (!OnGetValue) return StoredValue();
    return Hooked(*this, StoredValue());
}

// Counts bytes, not characters; a text of exactly 67108864 bytes still passes.
void CheckScriptTextSize(std::size_t size) {
    if (size > kLargestScriptText)
        throw EScriptMemoryError("Строка сценария длиннее " + std::to_string(kLargestScriptText / (1024 * 1024)) + " МБ");
}

// Conversion and size check may throw, so they come before anything changes; BeforeChange must
// then run while text_ still holds the old text.
void TscStringVariable::SetValue(const Variant& value) {
    std::string text = value.AsString();
    CheckScriptTextSize(text.size());
    BeforeChange();
    text_ = std::move(text);
    characters_.ChangedFrom(0);
}

void TscStringVariable::Append(const std::string& text) {
    // The limit applies to the joined length: 60 MB plus 5 MB is refused although each part would
    // pass.
    CheckScriptTextSize(text_.size() + text.size());
    BeforeChange();
    text_ += text;
}

std::string TscStringVariable::CharacterAt(const Variant& index) {
    // Find turns the character index into a byte offset and length, the units substr works in.
    const TextCharacterIndex::Span span = characters_.Find(text_, index.AsInt64());
    return text_.substr(span.offset, span.size);
}

void TscStringVariable::ReplaceCharacterAt(const Variant& index, const std::string& replacement) {
    const TextCharacterIndex::Span span = characters_.Find(text_, index.AsInt64());
    // Taken into a string of its own before the text changes, as `replacement` may refer to this
    // very text. Find has already run, so a bad index raises its error with no snapshot disturbed.
    std::string character = LeadingCharacter(replacement);
    BeforeChange();
    text_.replace(span.offset, span.size, character);
    // The new character may differ in byte length from the old one, which moves the offsets of
    // those behind it.
    characters_.Replaced(span.offset, span.size, character);
}

// Walks from the innermost snapshot outwards and may stop at the first one taken: a change reaches
// all enclosing snapshots, so those outside a taken one are taken already.
void TscStringVariable::BeforeChange() {
    // Every snapshot not yet taken still sees the text as it is now.
    for (Snapshot* snapshot = snapshots_; snapshot && !snapshot->taken_; snapshot = snapshot->outer_) {
        // Each snapshot needs its own copy, since TakeBefore moves it out.
        snapshot->before_ = text_;
        snapshot->taken_ = true;
    }
}

TscStringVariable::Snapshot::Snapshot(TscStringVariable& variable) : variable_(variable), outer_(variable.snapshots_) {
    variable.snapshots_ = this;
}

// Restores the list head, so snapshots must end in the reverse order of their making, and before
// the variable does.
TscStringVariable::Snapshot::~Snapshot() { variable_.snapshots_ = outer_; }

// No value means the variable's current text is still the old one. The copy is moved out while
// taken_ stays set, so ask only once.
std::optional<std::string> TscStringVariable::Snapshot::TakeBefore() {
    if (!taken_) return std::nullopt;
    return std::move(before_);
}

Variant TscStringVariable::GetValue() {
    if (!OnGetValue) return Variant(text_);
    return Hooked(*this, Variant(text_));
}

TscParamItem::TscParamItem(std::string name, TscVarType type, std::string typeName, bool optional, bool isVar)
    : TscCustomVariable(std::move(name), std::move(typeName), type), IsOptional(optional), IsVarParam(isVar) {}

TscSetExpression::TscSetExpression() : TscCustomVariable("", "", fvtVariant) {}

void TscSetExpression::AddElement(std::unique_ptr<TscCustomExpression> element) { Add(std::move(element)); }

// The range 1..5 followed by 8 is held as the items 1, null, 5, 8.
void TscSetExpression::AddRangeMarker() { Add(nullptr); }

Variant TscSetExpression::GetValue() {
    std::vector<Variant> values;
    values.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i) {
        auto* element = static_cast<TscCustomVariable*>(Item(i));
        values.push_back(element ? element->GetValue() : Variant::Null());
    }
    return VarArrayOf(values);
}

// Elements are evaluated from left to right up to the first match. Testing 7 against 1..5, 8 fails
// the range, skips to 8, fails again and answers false.
bool TscSetExpression::Contains(const Variant& value) {
    for (int i = 0; i < Count(); ++i) {
        auto* element = static_cast<TscCustomVariable*>(Item(i));
        if (!element) continue;
        // The index test comes first and keeps the look ahead within the list.
        const bool range = i + 2 < Count() && Item(i + 1) == nullptr && Item(i + 2) != nullptr;
        if (range) {
            auto* last = static_cast<TscCustomVariable*>(Item(i + 2));
            // Both ends belong to the range; one written backwards, such as 5..1, matches nothing.
            if (value >= element->GetValue() && value <= last->GetValue()) return true;
            // With the loop's own step this passes the marker and the upper bound, which is not
            // tested again as a single element.
            i += 2;
        } else if (value == element->GetValue()) {
            return true;
        }
    }
    return false;
}

namespace {

// The source's registered class is the target's or descends from it, by
// the ancestor names the classes were registered with.
bool ClassDescends(const std::string& sourceName, const std::string& targetName, const TscScript& program) {
    // A target that is not registered fits nothing, not even a source of the same name.
    const TscClassVariable* target = program.FindClass(targetName);
    if (!target) return false;
    // Ancestor names come from the bindings; a loop among them ends here.
    constexpr int kMaxAncestors = 256;
    const TscClassVariable* entry = program.FindClass(sourceName);
    for (int depth = 0; entry && depth < kMaxAncestors; ++depth) {
        // Compares entries rather than names; the source itself is tested first, so a class fits
        // itself.
        if (entry == target) return true;
        if (entry->AncestorName().empty()) break;
        entry = program.FindClass(entry->AncestorName());
    }
    return false;
}

}  // namespace

// The relation is not symmetric: an enumeration value fits an Integer target and an Integer fits
// an enumeration, but a float fits only the Integer side.
bool TypesCompatible(TscVarType target, const std::string& targetTypeName, TscVarType source,
                     const std::string& sourceTypeName, const TscScript& program) {
    // A Variant's content is known only at run time, so it is let through here for every target
    // but a constructor.
    if (source == fvtVariant && target != fvtConstructor) return true;
    switch (target) {
    case fvtInt: return source == fvtInt || source == fvtFloat || source == fvtEnum;
    case fvtBool: return source == fvtBool;
    case fvtFloat: return source == fvtInt || source == fvtFloat;
    case fvtChar: case fvtString: return source == fvtChar || source == fvtString;
    case fvtClass: return source == fvtClass && ClassDescends(sourceTypeName, targetTypeName, program);
    case fvtArray: return source == fvtArray;
    case fvtVariant: return true;
    // Two enumerations match by type name, ignoring case, and not by their members.
    case fvtEnum: return source == fvtInt || (source == fvtEnum && AnsiSameText(targetTypeName, sourceTypeName));
    default: return false;
    }
}
