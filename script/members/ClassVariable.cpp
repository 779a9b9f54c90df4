/*
 * Builds the script-side entry of a host class and moves values between scripts and host objects.
 * Constructing an entry turns the class's property descriptions into members; the Add calls append
 * further ones, and FindMember searches them by name. A property member takes its object from
 * ParentValue, which must be set first, and goes either through the description found on that
 * object's class or through the binding's handlers. Missing accessors are passed over quietly: a
 * read gives Null and a write does nothing.
 */
#include "script/members/ClassVariable.h"

#include "platform/text/Utf8Text.h"
#include "script/component/Script.h"
#include "script/members/EventHelper.h"
#include "script/members/LiveObjects.h"
#include "script/members/MethodHelper.h"
#include "ui/core/Component.h"
#include "ui/core/TextCase.h"
#include "ui/core/TypeInfo.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsBooleanEnum(const TPropInfo& property) {
    return property.EnumType && (AnsiSameText(property.EnumType->TypeName(), "Boolean") || AnsiSameText(property.EnumType->TypeName(), "bool"));
}

// Chooses the script type a published property is declared with. Sets share fvtEnum with
// enumerations but carry the set type's name, and a class property without PropClass is named
// TObject. Kinds not listed, both integer kinds among them, become fvtInt, and the simple kinds
// leave typeName empty.
void TypeOfProperty(const TPropInfo& property, TscVarType& type, std::string& typeName) {
    typeName.clear();
    switch (property.Kind) {
    case TTypeKind::tkEnumeration:
        type = IsBooleanEnum(property) ? fvtBool : fvtEnum;
        typeName = property.EnumType ? property.EnumType->TypeName() : std::string();
        break;
    case TTypeKind::tkSet:
        type = fvtEnum;
        typeName = property.EnumType ? property.EnumType->SetTypeName() : std::string();
        break;
    case TTypeKind::tkClass:
        type = fvtClass;
        typeName = property.PropClass ? property.PropClass().Name() : std::string("TObject");
        break;
    case TTypeKind::tkChar: type = fvtChar; break;
    case TTypeKind::tkFloat: type = fvtFloat; break;
    case TTypeKind::tkString: type = fvtString; break;
    case TTypeKind::tkVariant: type = fvtVariant; break;
    default: type = fvtInt; break;
    }
}

Variant ReadPublished(TObject& instance, const TPropInfo& property) {
    switch (property.Kind) {
    case TTypeKind::tkInteger: case TTypeKind::tkInt64: case TTypeKind::tkEnumeration: case TTypeKind::tkSet: {
        if (!property.GetOrd) return Variant::Null();
        const std::int64_t value = property.GetOrd(instance);
        // Values that survive the round trip through 32 bits are returned as 32-bit integers; the
        // rest keep 64 bits. 3000000000 would come back as -1294967296, so it is returned whole.
        return value == static_cast<std::int32_t>(value) ? Variant(static_cast<std::int32_t>(value)) : Variant(value);
    }
    case TTypeKind::tkClass: return property.GetObject ? ObjectToVariant(property.GetObject(instance)) : Variant::Null();
    case TTypeKind::tkChar: {
        if (!property.GetOrd) return Variant::Null();
        std::string text;
        platform::AppendUtf8(text, static_cast<char32_t>(property.GetOrd(instance)));
        return Variant(std::move(text));
    }
    case TTypeKind::tkFloat: return property.GetFloat ? Variant(property.GetFloat(instance)) : Variant::Null();
    case TTypeKind::tkString: return property.GetStr ? Variant(property.GetStr(instance)) : Variant::Null();
    case TTypeKind::tkVariant: return property.GetVariant ? property.GetVariant(instance) : Variant::Null();
    case TTypeKind::tkMethod: break;
    }
    return Variant::Null();
}

void WritePublished(TObject& instance, const TPropInfo& property, TscVarType memberType, const Variant& value) {
    switch (property.Kind) {
    case TTypeKind::tkSet:
        if (property.SetOrd) property.SetOrd(instance, SetMaskOf(value));
        break;
    case TTypeKind::tkInteger: case TTypeKind::tkInt64: case TTypeKind::tkEnumeration:
        // A Boolean and any other enumeration share one kind here, so the member's script type
        // decides. For fvtBool the value is reduced to 1 or 0; other ordinals are passed on as
        // they are.
        if (property.SetOrd) property.SetOrd(instance, memberType == fvtBool ? (value.AsBoolean() ? 1 : 0) : value.AsInt64());
        break;
    case TTypeKind::tkClass:
        if (property.SetObject) property.SetObject(instance, VariantToObject(value));
        break;
    case TTypeKind::tkChar: {
        const std::string text = value.AsString();
        std::size_t at = 0;
        // Only the first code point is stored: "АБ" writes 1040, the code of "А". Empty text has
        // nothing to decode and writes 0.
        if (property.SetOrd) property.SetOrd(instance, text.empty() ? 0 : platform::NextCodePoint(text, at));
        break;
    }
    case TTypeKind::tkFloat:
        if (property.SetFloat) property.SetFloat(instance, value.AsDouble());
        break;
    case TTypeKind::tkString:
        if (property.SetStr) property.SetStr(instance, value.AsString());
        break;
    case TTypeKind::tkVariant:
        if (property.SetVariant) property.SetVariant(instance, value);
        break;
    case TTypeKind::tkMethod: break;
    }
}

}  // namespace

TscPropertyHelper::TscPropertyHelper(const std::string& name, const std::string& typeName, TscVarType type,
                                     const TClassInfo& classRef)
    : TscCustomHelper(name, typeName, type), ClassRef(&classRef) {}

// Tries the sources in order: the published description, OnGet, then OnGetWithMember. A published
// member without an instance falls through to the handlers, and with neither set the result is
// Null. Handlers are called even when the instance is null, so they must cope with that
// themselves.
Variant TscPropertyHelper::GetValue() {
    Variant result = Variant::Null();
    TObject* instance = VariantToObject(ParentValue);
    if (IsPublished && instance) {
        // The instance's own class, so a descendant's property of the name is found.
        if (const TPropInfo* property = instance->ClassType().FindProperty(Name())) result = ReadPublished(*instance, *property);
    } else if (OnGet) {
        result = OnGet(instance, ClassRef, UpperName());
    } else if (OnGetWithMember) {
        result = OnGetWithMember(instance, ClassRef, UpperName(), *this);
    }
    // A source may deliver a Boolean as a number, while a script should see True or False. Null is
    // left alone so that a missing value stays recognisable.
    if (Type == fvtBool && !result.IsNull()) result = Variant(result.AsBoolean());
    return result;
}

// Writing to a read-only member does nothing and raises no error. Unlike in GetValue, a published
// member without an instance stops here and does not go on to the handlers.
void TscPropertyHelper::SetValue(const Variant& value) {
    if (IsReadOnly) return;
    TObject* instance = VariantToObject(ParentValue);
    if (IsPublished) {
        if (!instance) return;
        if (const TPropInfo* property = instance->ClassType().FindProperty(Name())) WritePublished(*instance, *property, Type, value);
    } else if (OnSet) {
        OnSet(instance, ClassRef, UpperName(), value);
    } else if (OnSetWithMember) {
        OnSetWithMember(instance, ClassRef, UpperName(), value, *this);
    }
}

TscComponentHelper::TscComponentHelper(TComponent& component)
    : TscCustomHelper(component.Name(), component.ClassName(), fvtClass), component_(&component) {
    // Recorded as belonging to a holder, not the script, so FreeScriptObject refuses to free it
    // unless the script made it.
    RememberLiveObject(component_);
}

// Remembered while it lives: once freed, the reference is refused at its use.
Variant TscComponentHelper::GetValue() { return ReferenceToVariant(component_); }

Variant ClassToVariant(const TClassInfo& classRef) {
    return Variant(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&classRef)));
}

TscClassVariable::TscClassVariable(const TClassInfo& classRef, std::string ancestorName, TscScript& program)
    : TscCustomVariable(classRef.Name(), classRef.Name(), fvtClass), classRef_(&classRef),
      ancestorName_(std::move(ancestorName)), program_(&program) {
    Add(std::make_unique<TscParamItem>("", fvtVariant, "", true, false));
    std::vector<const TPropInfo*> properties = classRef.Properties();
    // Sorting ignores case, and stability keeps properties of equal name in the order the class
    // description listed them.
    std::stable_sort(properties.begin(), properties.end(),
                     [](const TPropInfo* a, const TPropInfo* b) { return AnsiCompareText(a->Name, b->Name) < 0; });
    for (const TPropInfo* property : properties) {
        if (classRef.FindProperty(property->Name) != property) continue;  // hidden by a nearer declaration
        if (property->Kind == TTypeKind::tkMethod) continue;                // events come through AddEvent
        TscVarType type = fvtInt;
        std::string typeName;
        TypeOfProperty(*property, type, typeName);
        auto member = std::make_unique<TscPropertyHelper>(property->Name, typeName, type, classRef);
        member->IsPublished = true;
        Append(std::move(member));
    }
}

template <class Member>
Member& TscClassVariable::Append(std::unique_ptr<Member> member) {
    // The reference is taken before the move, since the pointer is empty afterwards; the object
    // itself stays where it is.
    Member& added = *member;
    members_.Add(std::move(member));
    return added;
}

Variant TscClassVariable::GetValue() {
    TscParamItem& cast = *GetParam(0);
    Variant argument = cast.GetValue();
    // Cleared after reading so that a cast does not leave its argument behind: after
    // TButton(Sender), a bare TButton must give the class reference again. A Null argument counts
    // as no argument.
    cast.SetValue(Variant::Null());
    if (!argument.IsNull()) return argument;
    return ClassToVariant(*classRef_);
}

TscMethodHelper& TscClassVariable::AddMethod(const std::string& declaration, TscMethodCall handler) {
    auto method = std::make_unique<TscMethodHelper>(declaration, *program_);
    method->OnCall = std::move(handler);
    method->ClassRef = classRef_;
    return Append(std::move(method));
}

// Recasts a constructor as a function, the form AddMethod is given. "constructor Create(AOwner:
// TComponent);" loses its first word and the closing semicolon and becomes "function
// Create(AOwner: TComponent): Constructor". The semicolon has to go before the result type is
// appended, or it would stand in the middle of the declaration.
TscMethodHelper& TscClassVariable::AddConstructor(const std::string& declaration, TscMethodCall handler) {
    std::string text = declaration;
    const std::size_t start = text.find_first_not_of(" \t");
    const std::size_t wordEnd = text.find_first_of(" \t(", start == std::string::npos ? 0 : start);
    text = "function" + (wordEnd == std::string::npos ? std::string() : text.substr(wordEnd));
    while (!text.empty() && (text.back() == ';' || text.back() == ' ')) text.pop_back();
    text += ": Constructor";
    return AddMethod(text, std::move(handler));
}

TscPropertyHelper& TscClassVariable::AddProperty(const std::string& name, const std::string& typeName, TscPropertyGet get,
                                                 TscPropertySet set) {
    auto property = std::make_unique<TscPropertyHelper>(name, typeName, program_->TypeCodeOf(typeName), *classRef_);
    // Read before set is moved from below; afterwards it no longer tells whether a setter was
    // given. A binding that leaves set out and fills OnSetWithMember must also clear IsReadOnly,
    // because SetValue checks that flag first.
    property->IsReadOnly = !set;
    property->OnGet = std::move(get);
    property->OnSet = std::move(set);
    return Append(std::move(property));
}

// Describes an indexed property as a function whose parameters are the indexes. Cells with
// "Integer, Integer" and result String gives "function Cells(p0: Integer; p1: Integer): String".
TscMethodHelper& TscClassVariable::AddIndexProperty(const std::string& name, const std::string& paramTypes,
                                                    const std::string& resultType, TscMethodCall handler, bool readOnly) {
    std::string declaration = "function " + name + "(";
    int index = 0;
    std::size_t from = 0;
    while (from <= paramTypes.size()) {
        const std::size_t comma = paramTypes.find(',', from);
        std::string type = paramTypes.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        type.erase(0, type.find_first_not_of(' '));
        type.erase(type.find_last_not_of(' ') + 1);
        if (!type.empty()) {
            declaration += (index > 0 ? "; p" : "p") + std::to_string(index) + ": " + type;
            // Counts kept parts only, so "Integer,,String" gives p0 and p1 with no gap.
            ++index;
        }
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    declaration += "): " + resultType;
    TscMethodHelper& method = AddMethod(declaration, std::move(handler));
    method.IsReadOnly = readOnly;
    method.IsIndexMethod = true;
    return method;
}

TscMethodHelper& TscClassVariable::AddDefaultProperty(const std::string& name, const std::string& paramTypes,
                                                      const std::string& resultType, TscMethodCall handler, bool readOnly) {
    TscMethodHelper& method = AddIndexProperty(name, paramTypes, resultType, std::move(handler), readOnly);
    // Points to the member without owning it; a second call replaces the choice, and the earlier
    // property stays in the list.
    DefaultProperty = &method;
    return method;
}

TscComponentHelper& TscClassVariable::AddComponent(TComponent& component) {
    return Append(std::make_unique<TscComponentHelper>(component));
}

TscEventHelper& TscClassVariable::AddEvent(const std::string& name, TscEventClass adapterClass, TscEventStore store) {
    return Append(std::make_unique<TscEventHelper>(name, *classRef_, std::move(adapterClass), std::move(store)));
}

// Compares names without regard to case and returns the first match. Published properties
// therefore win over a later addition of the same name, and a class's own members win over its
// ancestors'. The walk also ends where FindClass gives no entry, or where an entry names itself or
// no ancestor.
TscCustomVariable* TscClassVariable::FindMember(const std::string& name) const {
    // Ancestor names come from the bindings; a loop among them ends here.
    constexpr int kMaxAncestors = 256;
    int depth = 0;
    for (const TscClassVariable* entry = this; entry && depth < kMaxAncestors; ++depth) {
        for (int i = 0; i < entry->members_.Count(); ++i) {
            auto* member = static_cast<TscCustomVariable*>(entry->members_.Item(i));
            if (AnsiSameText(member->Name(), name)) return member;
        }
        if (entry->ancestorName_.empty() || AnsiSameText(entry->ancestorName_, entry->Name())) break;
        entry = entry->program_->FindClass(entry->ancestorName_);
    }
    return nullptr;
}
