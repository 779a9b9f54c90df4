/*
 * Carries a script's call of a host member to its binding handler and turns object references into
 * script values and back. The constructor takes name, type and parameters from the parsed
 * declaration. A read or call goes through GetValue and Call, a write through SetValue, and both
 * get the object from Instance. When both handlers are set, OnCallWithParams wins over OnCall.
 */
#include "script/members/MethodHelper.h"

#include "script/core/Declarations.h"
#include "script/members/ClassVariable.h"
#include "script/members/LiveObjects.h"
#include "ui/core/ScopeGuards.h"

#include <cstdint>

namespace {

constexpr std::string_view kGetSuffix = ".GET";
constexpr std::string_view kSetSuffix = ".SET";

}  // namespace

Variant ObjectToVariant(TObject* object) {
    RememberLiveObject(object);
    return ReferenceToVariant(object);
}

Variant ReferenceToVariant(const TObject* object) {
    return Variant(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(object)));
}

// Bits are joined with OR, so duplicates do no harm: an array of 1, 4 and 4 gives 5. An array
// without elements gives 0.
std::uint32_t SetMaskOf(const Variant& value) {
    if (!value.IsArray()) return static_cast<std::uint32_t>(value.AsInteger());
    std::uint32_t mask = 0;
    for (int i = value.ArrayLowBound(1); i <= value.ArrayHighBound(1); ++i)
        mask |= static_cast<std::uint32_t>(value.GetElement({i}).AsInteger());
    return mask;
}

// Null, empty and non-ordinal values give nullptr without an error. A nonzero address must pass
// RequireLiveObject before the pointer is handed out, so callers may use the result at once.
TObject* VariantToObject(const Variant& value) {
    if (value.IsNull() || value.IsEmpty() || !value.IsOrdinal()) return nullptr;
    const std::int64_t address = value.AsInt64();
    if (address == 0) return nullptr;
    auto* object = reinterpret_cast<TObject*>(static_cast<std::intptr_t>(address));
    RequireLiveObject(object);
    return object;
}

TscMethodHelper::TscMethodHelper(const std::string& declaration, TscScript& script)
    : TscMethodHelper(ParseDeclaration(declaration, script), declaration, script) {}

TscMethodHelper::TscMethodHelper(std::unique_ptr<TscCustomVariable> parsed, const std::string& declaration,
                                 TscScript& script)
    : TscCustomHelper(parsed->Name(), parsed->TypeName, parsed->Type), Declaration(declaration) {
    IsMacro = parsed->IsMacro;
    IsReadOnly = true;
    // Takes over the parsed declaration's items; `parsed` is destroyed when this constructor ends.
    SwapItems(*parsed);
    Program = &script;
}

TObject* TscMethodHelper::Instance() {
    // A constructor's parent value is a class reference, never an object.
    if (Type == fvtConstructor) {
        auto* classEntry = dynamic_cast<TscClassVariable*>(ParentRef);
        // Set while the handler's arguments are being built, so the handler can already read it.
        // Without a class entry as parent, the registered class is used.
        ConstructedClass = classEntry ? &classEntry->ClassRef() : ClassRef;
        return nullptr;
    }
    return VariantToObject(ParentValue);
}

Variant TscMethodHelper::GetParam(int index) const {
    // With two parameters, index 2 gives the value being written; outside a member-style write it
    // is Null.
    if (index == ParamCount()) return assigned_;
    return TscCustomVariable::GetParam(index)->GetValue();
}

void TscMethodHelper::SetParam(int index, const Variant& value) { TscCustomVariable::GetParam(index)->SetValue(value); }

Variant TscMethodHelper::GetValue() {
    Variant result = Call();
    // What a constructor made is the script's own, to free when it likes.
    if (Type == fvtConstructor) RememberMadeObject(VariantToObject(result));
    return result;
}

Variant TscMethodHelper::Call() {
    const std::string name = IsIndexMethod ? UpperName() + std::string(kGetSuffix) : UpperName();
    if (OnCallWithParams) {
        std::vector<Variant> values;
        for (int i = 0; i < ParamCount(); ++i) values.push_back(GetParam(i));
        Variant params = VarArrayOf(values);
        Variant result = OnCallWithParams(Instance(), ClassRef, name, params);
        // Only var parameters are copied back; changes the handler makes to other elements are
        // dropped.
        for (int i = 0; i < ParamCount(); ++i)
            if (TscCustomVariable::GetParam(i)->IsVarParam) SetParam(i, params.GetElement({i}));
        return result;
    }
    if (OnCall) return OnCall(Instance(), ClassRef, name, *this);
    return Variant(0);
}

void TscMethodHelper::SetValue(const Variant& value) {
    if (!IsIndexMethod) return;
    const std::string name = UpperName() + std::string(kSetSuffix);
    if (OnCallWithParams) {
        std::vector<Variant> values;
        for (int i = 0; i < ParamCount(); ++i) values.push_back(GetParam(i));
        values.push_back(value);
        Variant params = VarArrayOf(values);
        OnCallWithParams(Instance(), ClassRef, name, params);
    } else if (OnCall) {
        assigned_ = value;
        // Resets the value even when the handler throws, so a later read cannot see it.
        ScopeExit reset([this] { assigned_ = Variant::Null(); });
        OnCall(Instance(), ClassRef, name, *this);
    }
}
