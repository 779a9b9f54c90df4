/*
 * Fills a script's table of names from the host: constants, enumerations, variables, types,
 * classes, routines, whole forms and the entries of the binding modules. Constants, variables and
 * types look the upper-cased name up first and leave an existing entry as it is, so for them the
 * first registration wins. Larger registrations build on smaller ones: a form brings in its class,
 * then the class's components, then a variable for the form itself. An ancestor class has to be
 * added before its descendants, since they copy from it when they are added.
 */
#include "script/component/Script.h"

#include "script/core/ProcVariable.h"
#include "script/core/ScriptErrors.h"
#include "script/bindings/RTTIModule.h"
#include "script/members/ClassVariable.h"
#include "ui/controls/Frame.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TextCase.h"
#include "ui/forms/DataModule.h"
#include "ui/forms/Form.h"

#include <cstdint>
#include <limits>

namespace {

// The result is a view into the caller's text and must not outlive it. Line breaks are not cut.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Empty pieces are dropped and take no position: "a, ,b" gives two names, with b at index 1.
std::vector<std::string> SplitNames(const std::string& names) {
    std::vector<std::string> result;
    std::string_view rest = names;
    while (true) {
        const std::size_t comma = rest.find(',');
        // Without a further comma the count is npos, so substr takes the whole remainder and the
        // last name needs no case of its own.
        const std::string_view name = TrimBlanks(rest.substr(0, comma));
        if (!name.empty()) result.emplace_back(name);
        // Must come before the prefix is removed: npos + 1 wraps to 0, and the loop would read the
        // last name forever.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return result;
}

// A set's names take the bits of a 64-bit integer.
constexpr std::size_t kMaxSetBits = 63;

// Integer while it fits, Int64 beyond.
Variant IntegerResultOf(std::int64_t value) {
    // Bit 30, 1073741824, still fits Integer; bit 31, 2147483648, becomes Int64.
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) return Variant(static_cast<std::int32_t>(value));
    return Variant(value);
}

}  // namespace

void TscScript::AddConst(const std::string& name, const std::string& typeName, const Variant& value) {
    std::string key = AnsiUpperCase(name);
    if (FindKey(key)) return;
    auto constant = std::make_unique<TscVariable>(name, typeName, TypeCodeOf(typeName));
    // The value goes in before the read-only flag, because SetValue ignores a read-only entry.
    constant->SetValue(value);
    constant->IsReadOnly = true;
    AddKeyed(std::move(key), name, std::move(constant));
}

void TscScript::AddEnumeration(const std::string& typeName, const std::string& names, bool asSet) {
    const std::vector<std::string> list = SplitNames(names);
    // Checked before the first Add, so a set that is too large leaves nothing registered. With 63
    // names the last takes bit 62, which keeps the signed value positive.
    if (asSet && list.size() > kMaxSetBits)
        throw EScriptError("Множество «" + typeName + "» не может иметь больше " + std::to_string(kMaxSetBits) + " элементов");
    Add(typeName, std::make_unique<TscVariable>(typeName, typeName, fvtEnum));
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto constant = std::make_unique<TscVariable>(list[i], typeName, fvtEnum);
        // For the names "a,b,c" a set gives 1, 2, 4 and an enumeration 0, 1, 2.
        const std::int64_t value = asSet ? std::int64_t{1} << i : static_cast<std::int64_t>(i);
        constant->StoredValue() = IntegerResultOf(value);
        constant->IsReadOnly = true;
        Add(list[i], std::move(constant));
    }
}

void TscScript::AddEnum(const std::string& typeName, const std::string& names) { AddEnumeration(typeName, names, false); }

void TscScript::AddEnumSet(const std::string& typeName, const std::string& names) { AddEnumeration(typeName, names, true); }

// A null object is still declared, under the type name TObject.
void TscScript::AddObject(const std::string& name, TObject* object) {
    AddVariable(name, object ? object->ClassName() : std::string("TObject"), ObjectToVariant(object));
}

void TscScript::AddVariable(const std::string& name, const std::string& typeName, const Variant& value) {
    std::string key = AnsiUpperCase(name);
    // The entry is made while the name's slot comes into the cache; a name
    // already declared then only costs that entry.
    newest_.Prefetch(key);
    auto variable = std::make_unique<TscVariable>(name, typeName, TypeCodeOf(typeName));
    if (FindKey(key)) return;
    variable->SetValue(value);
    // The handler is copied as it is now, so OnGetVarValue should be set before variables are
    // added.
    variable->OnGetValue = OnGetVarValue;
    AddKeyed(std::move(key), name, std::move(variable));
}

void TscScript::AddType(const std::string& typeName, TscVarType type) {
    std::string key = AnsiUpperCase(typeName);
    if (FindKey(key)) return;
    AddKeyed(std::move(key), typeName, std::make_unique<TscTypeVariable>(typeName, std::string(), type));
}

// An existing entry applies its own SetValue: a variable converts to its declared type, and a
// constant from AddConst silently keeps its value.
void TscScript::AssignVariable(const std::string& name, const Variant& value) {
    if (TscCustomVariable* entry = Find(name)) entry->SetValue(value);
    else AddVariable(name, "Variant", value);
}

// Null means either that the name is unknown or that it belongs to something other than a class.
TscClassVariable* TscScript::FindClass(const std::string& name) const { return dynamic_cast<TscClassVariable*>(Find(name)); }

TscClassVariable* TscScript::AddClass(const TClassInfo& classRef, const std::string& ancestorName) {
    // An entry of whatever kind under this name refuses the class, and the caller must expect
    // null.
    if (Find(classRef.Name())) return nullptr;
    auto entry = std::make_unique<TscClassVariable>(classRef, ancestorName, *this);
    // Copied once: a default property given to the ancestor later does not reach this class.
    if (const TscClassVariable* ancestor = FindClass(ancestorName)) entry->DefaultProperty = ancestor->DefaultProperty;
    // The reference is taken first, since the pointer is empty once ownership moves into the
    // table.
    TscClassVariable& added = *entry;
    Add(classRef.Name(), std::move(entry));
    return &added;
}

TscMethodHelper& TscScript::AddMethod(const std::string& declaration, TscMethodCall handler, const std::string& category,
                                      const std::string& description) {
    auto method = std::make_unique<TscMethodHelper>(declaration, *this);
    method->OnCall = std::move(handler);
    method->Category = category;
    method->Description = description.empty() ? method->Name() : description;
    TscMethodHelper& added = *method;
    Add(added.Name(), std::move(method));
    return added;
}

TscMethodHelper& TscScript::AddMethodWithParamArray(const std::string& declaration, TscMethodCallWithParams handler,
                                                    const std::string& category, const std::string& description) {
    // The plain handler stays empty; the routine is already in the table when its array handler is
    // set.
    TscMethodHelper& added = AddMethod(declaration, nullptr, category, description);
    added.OnCallWithParams = std::move(handler);
    return added;
}

namespace {

// The ancestor a form-like component's class is registered under; empty
// for anything else.
std::string FormLikeAncestor(const TComponent& component) {
    if (component.InheritsFrom(TCustomForm::StaticClass())) return "TForm";
    if (component.InheritsFrom(TDataModule::StaticClass())) return "TDataModule";
    if (component.InheritsFrom(TCustomFrame::StaticClass())) return "TFrame";
    return {};
}

}  // namespace

void TscScript::AddForm(TComponent& form) {
    const std::string ancestor = FormLikeAncestor(form);
    if (ancestor.empty()) return;
    TscClassVariable* entry = FindClass(form.ClassName());
    // AddClass answers null when something other than a class holds the name; then neither the
    // components nor the form's variable are added.
    if (!entry) entry = AddClass(form.ClassType(), ancestor);
    if (!entry) return;
    for (int i = 0; i < form.ComponentCount(); ++i) entry->AddComponent(*form.Components(i));
    AddObject(form.Name(), &form);
}

void TscScript::AddRTTI() {
    if (RTTIAttached) return;
    OwnerMarker = kRTTIOwner;
    // Runs on an exception too, so entries added later are not marked as the modules' own.
    ScopeExit reset([this] { OwnerMarker = kNoOwner; });
    for (const TscRTTIModuleClass& module : RTTIModules()) Add("", module.create(*this));
    // Set only after the last module is in: if one throws, the flag stays false and a later call
    // starts over.
    RTTIAttached = true;
}
