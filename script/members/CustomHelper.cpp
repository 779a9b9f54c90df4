/*
 * Reads and writes one element of the value a designator has reached: an array element, or one
 * character of a text. Indexes arrive as parameter values, and ParentRef and ParentValue must be
 * set before a call. Arrays are changed in place inside the parent entry, whereas text is copied,
 * edited and stored back through the parent's SetValue.
 */
#include "script/members/CustomHelper.h"

#include "script/core/TextCharacterIndex.h"
#include "ui/core/TextCase.h"

namespace {

// The general element accessor's parameters: up to three indexes.
constexpr int kGeneralIndexCount = 3;

}  // namespace

TscCustomHelper::TscCustomHelper(std::string name, std::string typeName, TscVarType type)
    : TscCustomVariable(std::move(name), std::move(typeName), type), upperName_(AnsiUpperCase(Name())) {}

TscArrayHelper::TscArrayHelper(std::string name, std::string typeName, TscVarType type, int dimCount)
    : TscCustomHelper(std::move(name), std::move(typeName), type) {
    const int count = dimCount < 0 ? kGeneralIndexCount : dimCount;
    for (int i = 0; i < count; ++i) {
        const bool optional = dimCount < 0 && i > 0;
        Add(std::make_unique<TscParamItem>("Index" + std::to_string(i), fvtInt, "Integer", optional, false));
    }
}

// The count is checked first so that the loop asks only for declared parameters. Surplus ones are
// ignored: with three declared, a one-dimensional array uses Index0 alone.
std::vector<int> TscArrayHelper::Indexes(const Variant& array) const {
    const int dims = array.ArrayDimCount();
    if (dims > ParamCount())
        throw EVariantBadIndexError("Массиву из " + std::to_string(dims) + " измерений нужно столько же индексов");
    std::vector<int> indexes;
    for (int i = 0; i < dims; ++i) indexes.push_back(GetParam(i)->GetValue().AsInteger());
    return indexes;
}

Variant TscArrayHelper::GetValue() {
    const Variant& array = ParentRef->StoredValue();
    // A Variant that turned out to hold text is indexed as a string is.
    if (array.IsString()) return Variant(CharacterAt(array.StringRef(), GetParam(0)->GetValue()));
    // Reading an element of something that is neither text nor array gives Null, while writing one
    // raises an error.
    if (!array.IsArray()) return Variant::Null();
    return array.GetElement(Indexes(array));
}

void TscArrayHelper::SetValue(const Variant& value) {
    Variant& array = ParentRef->StoredValue();
    if (array.IsString()) {
        std::string text = array.StringRef();
        ReplaceCharacterAt(text, GetParam(0)->GetValue(), value.AsString());
        ParentRef->SetValue(Variant(std::move(text)));
        return;
    }
    if (!array.IsArray()) throw EVariantInvalidOpError("Значение «" + ParentRef->Name() + "» не является массивом");
    array.PutElement(Indexes(array), value);
}

TscStringHelper::TscStringHelper() : TscCustomHelper("__StringHelper", "Char", fvtChar) {
    Add(std::make_unique<TscParamItem>("Index", fvtInt, "Integer", false, false));
}

std::string CharacterAt(const std::string& text, const Variant& index) {
    const TextCharacterIndex::Span span = TextCharacterIndex().Find(text, index.AsInt64());
    return text.substr(span.offset, span.size);
}

void ReplaceCharacterAt(std::string& text, const Variant& index, const std::string& replacement) {
    const TextCharacterIndex::Span span = TextCharacterIndex().Find(text, index.AsInt64());
    // Old and new character may differ in byte length: putting "x" over the two-byte "б" in "абв"
    // shortens the text by one byte, so offsets found earlier no longer hold.
    text.replace(span.offset, span.size, LeadingCharacter(replacement));
}

Variant TscStringHelper::GetValue() { return Variant(CharacterAt(ParentValue.AsString(), GetParam(0)->GetValue())); }

void TscStringHelper::SetValue(const Variant& value) {
    std::string text = ParentValue.AsString();
    ReplaceCharacterAt(text, GetParam(0)->GetValue(), value.AsString());
    // The edited text comes from ParentValue but goes to ParentRef; ParentValue keeps the old text
    // until it is set again.
    ParentRef->SetValue(Variant(text));
}
