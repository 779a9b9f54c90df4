/*
 * Reads and writes properties of objects by name, and keeps a registry that finds classes by name.
 * A property call goes through Readable or Writable, which find the description along the class's
 * parent chain and check its kind, and then runs the accessor stored in that description. The
 * registry is a map with lower-case keys under a mutex, and an entry may hold a function that
 * yields the class information on first lookup. Names are compared without regard to case, and the
 * property calls report an unknown name or a wrong kind by exception.
 */
#include "ui/core/TypeInfo.h"

#include "ui/core/Exceptions.h"
#include "ui/core/Object.h"
#include "ui/core/TextCase.h"
#include "ui/variant/Variant.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

TEnumInfo::TEnumInfo(std::string typeName, std::vector<std::string> names, std::string setTypeName)
    : typeName_(std::move(typeName)), names_(std::move(names)), setTypeName_(std::move(setTypeName)) {}

// Gives an empty string for an ordinal out of range. The test is made on the signed 64-bit value,
// before the cast could turn a negative one into a huge index.
std::string TEnumInfo::ValueName(std::int64_t value) const {
    if (value < 0 || value >= Count()) return {};
    return names_[static_cast<std::size_t>(value)];
}

// Searches in order and gives the position of the first match, or -1. With the names False and
// True, "true" gives 1.
int TEnumInfo::Value(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (AnsiSameText(names_[static_cast<std::size_t>(i)], name)) return i;
    return -1;
}

// The order of the names sets the ordinals: False is 0 and True is 1.
const TEnumInfo& BooleanInfo() {
    static const TEnumInfo info("Boolean", {"False", "True"});
    return info;
}

// Kind decides which setter counts. Integers, characters, enumerations, sets and 64-bit integers
// share SetOrd, so they fall to the default.
bool TPropInfo::Writable() const {
    switch (Kind) {
        case TTypeKind::tkFloat: return static_cast<bool>(SetFloat);
        case TTypeKind::tkString: return static_cast<bool>(SetStr);
        case TTypeKind::tkClass: return static_cast<bool>(SetObject);
        case TTypeKind::tkMethod: return static_cast<bool>(SetMethod);
        case TTypeKind::tkVariant: return static_cast<bool>(SetVariant);
        default: return static_cast<bool>(SetOrd);
    }
}

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent) : name_(std::move(name)), parent_(parent) {}

// A class counts as inheriting from itself. Descriptions are compared by address, not by name, so
// a second object describing the same class would not match.
bool TClassInfo::InheritsFrom(const TClassInfo& ancestor) const {
    for (const TClassInfo* c = this; c; c = c->parent_)
        if (c == &ancestor) return true;
    return false;
}

// Lists inherited properties first, from the root of the chain down. If the parent has A and B and
// this class declares b and C, the result is A, this class's b, C.
std::vector<const TPropInfo*> TClassInfo::Properties() const {
    std::vector<const TPropInfo*> result = parent_ ? parent_->Properties() : std::vector<const TPropInfo*>{};
    for (const TPropInfo& p : own_) {
        // A redeclared property keeps its place and takes the new description.
        auto same = std::find_if(result.begin(), result.end(),
                                 [&](const TPropInfo* q) { return AnsiSameText(q->Name, p.Name); });
        if (same != result.end()) *same = &p;
        else result.push_back(&p);
    }
    return result;
}

namespace {

// False only when both names begin with ASCII characters that differ in any
// case: most properties of a class are passed over without a full compare.
bool MayBeSameName(std::string_view a, std::string_view b) {
    // Two empty names may be equal; an empty and a non-empty one cannot. This also keeps a[0] and
    // b[0] within bounds.
    if (a.empty() || b.empty()) return a.empty() == b.empty();
    constexpr unsigned char kAsciiEnd = 0x80, kLowerCaseBit = 0x20;
    const auto x = static_cast<unsigned char>(a[0]), y = static_cast<unsigned char>(b[0]);
    // A first byte outside ASCII proves nothing, since the two cases of one letter can begin with
    // different bytes: Cyrillic Р is D0 A0 and р is D1 80. Such names go to the full comparison.
    if (x >= kAsciiEnd || y >= kAsciiEnd || x == y) return true;
    // Setting the bit folds case: N is 0x4E and becomes 0x6E, which is n. The letter test is
    // needed because other pairs fold together too, such as @ (0x40) and the backquote (0x60).
    return (x | kLowerCaseBit) == (y | kLowerCaseBit) && std::isalpha(x) != 0;
}

}  // namespace

// Searches this class before its parents, so a redeclared property hides the inherited one, in
// agreement with Properties. The result is null when the whole chain lacks the name.
const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->parent_)
        for (const TPropInfo& p : c->own_)
            if (MayBeSameName(p.Name, name) && AnsiSameText(p.Name, name)) return &p;
    return nullptr;
}

// The reference leads to the stored entry, not to the argument, so changes made through it stay
// with the class.
TPropInfo& TClassInfo::AddProperty(TPropInfo property) {
    own_.push_back(std::move(property));
    return own_.back();
}

// A class without a maker function can be described and looked up, but asking for an instance
// raises EClassNotFound.
TPersistent* TClassInfo::Create(TObject* owner) const {
    if (!make_) throw EClassNotFound("Class " + name_ + " cannot be created");
    return make_(owner);
}

namespace {

// RegisterClass fills info and leaves make null; RegisterClassByName does the opposite. After the
// first lookup such an entry has both, and the make that remains still tells how it was
// registered.
struct RegisteredClass {
    const TClassInfo* info = nullptr;  // null until a class registered by name is first looked up
    const TClassInfo& (*make)() = nullptr;
};

struct ClassRegistry {
    std::mutex lock;
    std::map<std::string, RegisteredClass> byName;  // keys in lower case
};

ClassRegistry& Classes() {
    static ClassRegistry registry;
    return registry;
}

// The kinds whose values travel as 64-bit integers through GetOrd and SetOrd.
bool IsOrdinalKind(TTypeKind kind) {
    switch (kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkChar:
        case TTypeKind::tkEnumeration:
        case TTypeKind::tkSet:
        case TTypeKind::tkInt64: return true;
        default: return false;
    }
}

[[noreturn]] void KindMismatch(const TPropInfo& p) {
    throw EPropertyError("Property " + p.Name + " is not of the requested kind");
}

// With ordinal set, kind is ignored and any ordinal kind passes, so GetOrdProp also reads an
// enumeration or a set as a number. Otherwise the kind must match exactly.
const TPropInfo& Readable(const TObject& instance, std::string_view name, bool ordinal, TTypeKind kind) {
    const TPropInfo& p = PropInfoOf(instance, name);
    bool isOrdinal = IsOrdinalKind(p.Kind);
    if (ordinal ? !isOrdinal : p.Kind != kind) KindMismatch(p);
    return p;
}

// The kind is checked first, so a read-only property asked for as the wrong kind is reported as a
// mismatch, not as read-only.
const TPropInfo& Writable(const TObject& instance, std::string_view name, bool ordinal, TTypeKind kind) {
    const TPropInfo& p = Readable(instance, name, ordinal, kind);
    if (!p.Writable()) throw EPropertyError("Property " + p.Name + " is read-only");
    return p;
}

}  // namespace

// Stores the address of info, which must stay alive while it is registered. A later registration
// under the same name, in any case, replaces the earlier one.
void RegisterClass(const TClassInfo& info) {
    auto& r = Classes();
    std::lock_guard guard(r.lock);
    r.byName[AnsiLowerCase(info.Name())] = RegisteredClass{&info, nullptr};
}

// Removes the entry only if it still belongs to this info and came from RegisterClass, so a class
// that has since taken the name keeps it.
void UnRegisterClass(const TClassInfo& info) {
    auto& r = Classes();
    std::lock_guard guard(r.lock);
    auto found = r.byName.find(AnsiLowerCase(info.Name()));
    if (found != r.byName.end() && found->second.info == &info && !found->second.make) r.byName.erase(found);
}

// The function is stored and not called here; GetClass calls it when the class is first wanted.
void RegisterClassByName(std::string_view name, const TClassInfo& (*info)()) {
    auto& r = Classes();
    std::lock_guard guard(r.lock);
    r.byName[AnsiLowerCase(name)] = RegisteredClass{nullptr, info};
}

// Compares the function rather than info, so it works both before and after the first lookup.
void UnRegisterClassByName(std::string_view name, const TClassInfo& (*info)()) {
    auto& r = Classes();
    std::lock_guard guard(r.lock);
    auto found = r.byName.find(AnsiLowerCase(name));
    if (found != r.byName.end() && found->second.make == info) r.byName.erase(found);
}

const TClassInfo* GetClass(std::string_view name) {
    auto& r = Classes();
    const std::string key = AnsiLowerCase(name);
    const TClassInfo& (*make)() = nullptr;
    {
        std::lock_guard guard(r.lock);
        auto found = r.byName.find(key);
        if (found == r.byName.end()) return nullptr;
        if (found->second.info) return found->second.info;
        make = found->second.make;
    }
    // Made outside the lock: a class's information may look up others.
    const TClassInfo& made = make();
    std::lock_guard guard(r.lock);
    auto found = r.byName.find(key);
    // The entry is looked up again because it may have been removed or replaced while the lock was
    // free. The result is stored only if the same function is still registered, but the caller
    // gets it either way.
    if (found != r.byName.end() && found->second.make == make) found->second.info = &made;
    return &made;
}

const TClassInfo& FindClass(std::string_view name) {
    if (const TClassInfo* info = GetClass(name)) return *info;
    throw EClassNotFound("Class " + std::string(name) + " not found");
}

const TPropInfo* GetPropInfo(const TObject& instance, std::string_view name) {
    return instance.ClassType().FindProperty(name);
}

const TPropInfo& PropInfoOf(const TObject& instance, std::string_view name) {
    if (const TPropInfo* p = GetPropInfo(instance, name)) return *p;
    throw EPropertyError("Unknown property: '" + std::string(name) + "'");
}

std::int64_t GetOrdProp(const TObject& instance, std::string_view name) {
    return Readable(instance, name, true, TTypeKind::tkInteger).GetOrd(instance);
}

void SetOrdProp(TObject& instance, std::string_view name, std::int64_t value) {
    Writable(instance, name, true, TTypeKind::tkInteger).SetOrd(instance, value);
}

std::string GetEnumProp(const TObject& instance, std::string_view name) {
    const TPropInfo& p = Readable(instance, name, false, TTypeKind::tkEnumeration);
    // An ordinal without a name gives an empty string, not an exception.
    return p.EnumType->ValueName(p.GetOrd(instance));
}

void SetEnumProp(TObject& instance, std::string_view name, std::string_view value) {
    const TPropInfo& p = Writable(instance, name, false, TTypeKind::tkEnumeration);
    int ordinal = p.EnumType->Value(value);
    // Checked before the setter runs, so an unknown name leaves the property as it was.
    if (ordinal < 0) throw EPropertyConvertError("Invalid property value");
    p.SetOrd(instance, ordinal);
}

double GetFloatProp(const TObject& instance, std::string_view name) {
    return Readable(instance, name, false, TTypeKind::tkFloat).GetFloat(instance);
}

void SetFloatProp(TObject& instance, std::string_view name, double value) {
    Writable(instance, name, false, TTypeKind::tkFloat).SetFloat(instance, value);
}

std::string GetStrProp(const TObject& instance, std::string_view name) {
    return Readable(instance, name, false, TTypeKind::tkString).GetStr(instance);
}

void SetStrProp(TObject& instance, std::string_view name, const std::string& value) {
    Writable(instance, name, false, TTypeKind::tkString).SetStr(instance, value);
}

TObject* GetObjectProp(TObject& instance, std::string_view name) {
    return Readable(instance, name, false, TTypeKind::tkClass).GetObject(instance);
}

void SetObjectProp(TObject& instance, std::string_view name, TObject* value) {
    Writable(instance, name, false, TTypeKind::tkClass).SetObject(instance, value);
}

TMethod GetMethodProp(const TObject& instance, std::string_view name) {
    return Readable(instance, name, false, TTypeKind::tkMethod).GetMethod(instance);
}

void SetMethodProp(TObject& instance, std::string_view name, const TMethod& value) {
    Writable(instance, name, false, TTypeKind::tkMethod).SetMethod(instance, value);
}

Variant GetVariantProp(const TObject& instance, std::string_view name) {
    return Readable(instance, name, false, TTypeKind::tkVariant).GetVariant(instance);
}

void SetVariantProp(TObject& instance, std::string_view name, const Variant& value) {
    Writable(instance, name, false, TTypeKind::tkVariant).SetVariant(instance, value);
}

std::string GetSetProp(const TObject& instance, std::string_view name, bool brackets) {
    const TPropInfo& p = Readable(instance, name, false, TTypeKind::tkSet);
    // The ordinal is cut to 32 bits, one for each element that a set can hold here.
    return SetToString(*p.EnumType, static_cast<std::uint32_t>(p.GetOrd(instance)), brackets);
}

void SetSetProp(TObject& instance, std::string_view name, std::string_view value) {
    const TPropInfo& p = Writable(instance, name, false, TTypeKind::tkSet);
    // The text is parsed in full before the setter is called, so one bad element leaves the whole
    // set unchanged.
    p.SetOrd(instance, StringToSet(*p.EnumType, value));
}

// Bit i stands for element i. For the names A, B, C a mask of 5 has bits 0 and 2 set and gives
// "A,C", or "[A,C]" with brackets; a mask of 0 gives an empty string or "[]".
std::string SetToString(const TEnumInfo& elements, std::uint32_t mask, bool brackets) {
    std::string text;
    // Stops at 32 because shifting a 32-bit value by 32 or more is undefined.
    for (int i = 0; i < elements.Count() && i < 32; ++i) {
        if (!(mask & (1u << i))) continue;
        if (!text.empty()) text += ',';
        text += elements.ValueName(i);
    }
    return brackets ? "[" + text + "]" : text;
}

// The reverse of SetToString, more lenient about form: blanks around elements, either bracket left
// out, empty elements and repeats are accepted. For the names A, B, C the text " [A, C] " loses
// its outer blanks and brackets, then sets bits 0 and 2, which gives 5.
std::uint32_t StringToSet(const TEnumInfo& elements, std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    if (begin < end && text[begin] == '[') ++begin;
    if (end > begin && text[end - 1] == ']') --end;
    std::uint32_t mask = 0;
    while (begin < end) {
        std::size_t comma = text.find(',', begin);
        if (comma == std::string_view::npos || comma > end) comma = end;
        std::size_t a = begin, b = comma;
        while (a < b && blank(text[a])) ++a;
        while (b > a && blank(text[b - 1])) --b;
        std::string_view element = text.substr(a, b - a);
        if (!element.empty()) {
            int value = elements.Value(element);
            // Rejects unknown names (-1) and elements past bit 31, which have no place in the
            // mask.
            if (value < 0 || value >= 32)
                throw EPropertyConvertError("Invalid property element: " + std::string(element));
            mask |= 1u << value;
        }
        // After the last element this is end + 1, so the loop must test with less-than and not for
        // equality.
        begin = comma + 1;
    }
    return mask;
}
