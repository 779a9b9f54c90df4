/*
 * Rebuilds a component tree from form data. ReadRootComponent checks the signature, takes or makes
 * the root and lets it read its state; ReadData takes a component's body, a property list and then
 * a child list, and ReadComponent finds or makes each child. Most values are a type byte followed
 * by data, and NextValue looks at that byte without consuming it. References by name are gathered
 * in fixups_ and resolved once the whole tree stands, and only then is Loaded called on what
 * loaded_ collected.
 */
#include "ui/core/Reader.h"

#include "ui/core/Collection.h"
#include "ui/core/Component.h"
#include "ui/core/Exceptions.h"
#include "ui/core/LittleEndian.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TextCase.h"
#include "ui/core/TypeInfo.h"
#include "ui/variant/Variant.h"

#include <cstring>

TComponent* TReader::ReadRootComponent(TComponent* root) {
    char signature[4];
    if (stream_.Read(signature, 4) != 4 || std::memcmp(signature, kFormDataSignature, 4) != 0)
        throw EReadError("Invalid stream format");
    std::string className = ReadShortString();
    std::string name = ReadShortString();
    bool made = false;
    // A root passed in is filled as it stands; the class name from the stream matters only when
    // one has to be made.
    if (!root) {
        TPersistent* object = FindClass(className).Create(nullptr);
        root = dynamic_cast<TComponent*>(object);
        if (!root) {
            delete object;
            throw EReadError("Class " + className + " is not a component");
        }
        made = true;
    }
    // A failed read leaves no component marked as being read, and no root of its own making.
    ScopeExit undoOnFailure([&] {
        for (TComponent* c : loaded_) {
            c->SetComponentStateItem(TComponentStateItem::csReading, false);
            c->SetComponentStateItem(TComponentStateItem::csLoading, false);
        }
        if (made) delete root;
    });
    // Set before reading starts, since ReadData falls back on it as owner and ResolveFixups
    // searches from it.
    root_ = root;
    if (root->Name().empty() && !name.empty()) root->SetName(name);
    root->SetComponentStateItem(TComponentStateItem::csLoading, true);
    root->SetComponentStateItem(TComponentStateItem::csReading, true);
    loaded_.push_back(root);
    root->ReadState(*this);
    // Must wait until the whole tree is read, as a name may refer to a component that comes later;
    // Loaded below then finds the references set.
    ResolveFixups();
    // Cleared in a loop of its own, so that no Loaded runs while another component of the tree is
    // still marked. Loaded then goes in stream order, a parent before its children.
    for (TComponent* c : loaded_) c->SetComponentStateItem(TComponentStateItem::csReading, false);
    for (TComponent* c : loaded_) c->Loaded();
    undoOnFailure.Dismiss();
    return root;
}

// Reads two lists one after the other, properties and then children, each closed by a vaNull byte.
void TReader::ReadData(TComponent* component) {
    while (!EndOfList()) ReadProperty(*component);
    ReadListEnd();
    TComponent* parent = component->GetChildParent();
    // The children belong to the component that names itself their owner, else to the root.
    TComponent* owner = component->GetChildOwner();
    if (!owner) owner = root_;
    while (!EndOfList()) ReadComponent(parent, owner);
    ReadListEnd();
}

TComponent* TReader::ReadComponent(TComponent* parent, TComponent* owner) {
    std::string className = ReadShortString();
    std::string name = ReadShortString();
    // A component the owner already has under this name is filled in place, which lets a stream be
    // read over existing ones; only its class must match, letter case aside.
    TComponent* component = owner->FindComponent(name);
    if (component && !AnsiSameText(component->ClassName(), className))
        throw EReadError("Component " + name + " is a " + component->ClassName() + ", not a " + className);
    if (!component) {
        TPersistent* object = FindClass(className).Create(owner);
        component = dynamic_cast<TComponent*>(object);
        if (!component) {
            delete object;
            throw EReadError("Class " + className + " is not a component");
        }
        component->SetName(name);
    }
    component->SetComponentStateItem(TComponentStateItem::csLoading, true);
    component->SetComponentStateItem(TComponentStateItem::csReading, true);
    loaded_.push_back(component);
    // The parent is set before the state is read, so the component's properties are applied with
    // it in place.
    if (component->HasParent() && parent) component->SetParentComponent(parent);
    component->ReadState(*this);
    return component;
}

void TReader::ReadProperty(TPersistent& instance) {
    std::string path = ReadShortString();
    TPersistent* target = &instance;
    std::string_view rest = path;
    // For "Font.Size" the loop goes to the object behind Font and leaves Size in `rest`. Each step
    // must be a class property holding a TPersistent; a null object counts as missing.
    for (std::size_t dot; (dot = rest.find('.')) != std::string_view::npos; rest.remove_prefix(dot + 1)) {
        const TPropInfo* p = target->ClassType().FindProperty(rest.substr(0, dot));
        auto* next = p && p->Kind == TTypeKind::tkClass ? dynamic_cast<TPersistent*>(p->GetObject(*target)) : nullptr;
        if (!next) throw EReadError("Property " + path + " does not exist");
        target = next;
    }
    if (const TPropInfo* p = target->ClassType().FindProperty(rest)) {
        ReadPropValue(*target, *p);
        return;
    }
    // Not a published name, so the object is asked through DefineProperties: DefineProperty and
    // DefineBinaryProperty compare each offered name with pendingName_, and the one that matches
    // sets pendingFound_ and reads the value.
    pendingName_ = std::string(rest);
    pendingFound_ = false;
    target->DefineProperties(*this);
    bool found = pendingFound_;
    pendingName_.clear();
    if (!found) throw EReadError("Property " + path + " does not exist");
}

void TReader::ReadPropValue(TPersistent& instance, const TPropInfo& p) {
    switch (p.Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkChar:
        case TTypeKind::tkInt64:
            if (!p.SetOrd) InvalidValue();
            p.SetOrd(instance, ReadInteger());
            return;
        case TTypeKind::tkEnumeration: {
            if (!p.SetOrd) InvalidValue();
            // Looks ahead without consuming, because a Boolean comes as a bare type byte and other
            // enumerations as an identifier.
            TValueType type = NextValue();
            std::int64_t value;
            if (type == TValueType::vaFalse || type == TValueType::vaTrue) {
                value = ReadBoolean() ? 1 : 0;
            } else {
                value = p.EnumType->Value(ReadIdent());
                if (value < 0) InvalidValue();
            }
            p.SetOrd(instance, value);
            return;
        }
        case TTypeKind::tkSet: {
            if (!p.SetOrd || ReadValue() != TValueType::vaSet) InvalidValue();
            std::uint32_t mask = 0;
            // Element names run up to an empty string. Elements with the values 0 and 2 give the
            // mask 1 | 4 = 5; the mask has 32 bits, hence the limit.
            for (std::string name = ReadShortString(); !name.empty(); name = ReadShortString()) {
                int value = p.EnumType->Value(name);
                if (value < 0 || value >= 32) InvalidValue();
                mask |= 1u << value;
            }
            p.SetOrd(instance, mask);
            return;
        }
        case TTypeKind::tkFloat:
            if (!p.SetFloat) InvalidValue();
            p.SetFloat(instance, ReadFloat());
            return;
        case TTypeKind::tkString:
            if (!p.SetStr) InvalidValue();
            p.SetStr(instance, ReadString());
            return;
        case TTypeKind::tkClass: {
            TValueType type = NextValue();
            if (type == TValueType::vaCollection) {
                auto* collection = dynamic_cast<TCollection*>(p.GetObject(instance));
                if (!collection) InvalidValue();
                ReadCollection(*collection);
            } else if (type == TValueType::vaNil) {
                ReadValue();
                if (!p.SetObject) InvalidValue();
                p.SetObject(instance, nullptr);
            } else if (type == TValueType::vaIdent) {
                if (!p.SetObject) InvalidValue();
                // The component named may not be read yet, so the property waits for
                // ResolveFixups. The entry keeps bare pointers, so the instance and its property
                // description must live until then.
                fixups_.push_back({&instance, &p, ReadIdent()});
            } else {
                InvalidValue();
            }
            return;
        }
        case TTypeKind::tkMethod:
            // Handlers are hooked up by the program; a stream never names one.
            InvalidValue();
        case TTypeKind::tkVariant:
            if (!p.SetVariant) InvalidValue();
            p.SetVariant(instance, ReadVariant());
            return;
    }
}

Variant TReader::ReadVariant() {
    switch (NextValue()) {
        case TValueType::vaNil: ReadValue(); return Variant::Null();
        case TValueType::vaFalse:
        case TValueType::vaTrue: return Variant(ReadBoolean());
        case TValueType::vaInt8:
        case TValueType::vaInt16:
        case TValueType::vaInt32:
        case TValueType::vaInt64: {
            std::int64_t value = ReadInteger();
            // The value decides, not the width it was stored in: 5 written as vaInt64 still
            // becomes a 32-bit variant, while 4294967296 stays 64-bit.
            return value == static_cast<std::int32_t>(value) ? Variant(static_cast<std::int32_t>(value)) : Variant(value);
        }
        case TValueType::vaDouble: return Variant(ReadFloat());
        case TValueType::vaString:
        case TValueType::vaLString: return Variant(ReadString());
        default: InvalidValue();
    }
}

void TReader::ResolveFixups() {
    for (const Fixup& f : fixups_) {
        TComponent* found = nullptr;
        std::string_view name = f.name;
        // Only the first dot splits: "A.B" finds A, the root itself or a component of it, and then
        // looks for B in A.
        std::size_t dot = name.find('.');
        if (dot == std::string_view::npos) {
            found = AnsiSameText(root_->Name(), name) ? root_ : root_->FindComponent(name);
        } else if (TComponent* owner = AnsiSameText(root_->Name(), name.substr(0, dot))
                                           ? root_
                                           : root_->FindComponent(name.substr(0, dot))) {
            found = owner->FindComponent(name.substr(dot + 1));
        }
        // A name that no component has leaves the property as it was.
        if (found && found->InheritsFrom(f.property->PropClass())) f.property->SetObject(*f.instance, found);
    }
    fixups_.clear();
}

void TReader::ReadCollection(TCollection& collection,
                             const std::function<TCollectionItem*(TReader&)>& makeItem) {
    if (ReadValue() != TValueType::vaCollection) InvalidValue();
    UpdateScope update(collection);
    collection.Clear();
    while (!EndOfList()) {
        TValueType next = NextValue();
        // A number before the item is optional and dropped; it does not decide where the item
        // goes.
        if (next == TValueType::vaInt8 || next == TValueType::vaInt16 || next == TValueType::vaInt32) ReadInteger();
        ReadListBegin();
        // makeItem gets the reader after the list has begun, so it can first read what it needs to
        // choose the item; it must not return null.
        TCollectionItem* item = makeItem ? makeItem(*this) : collection.Add();
        while (!EndOfList()) ReadProperty(*item);
        ReadListEnd();
    }
    ReadListEnd();
}

std::string TReader::ReadPropName() { return ReadShortString(); }

void TReader::DefineProperty(const std::string& name, const TReaderProc& read, const TWriterProc&, bool) {
    if (pendingFound_ || pendingName_.empty() || !read || !AnsiSameText(name, pendingName_)) return;
    // Set before the call, as the value is consumed from here on and a second property of the same
    // name must not read again.
    pendingFound_ = true;
    read(*this);
}

void TReader::DefineBinaryProperty(const std::string& name, const TStreamProc& read, const TStreamProc&, bool) {
    if (pendingFound_ || pendingName_.empty() || !read || !AnsiSameText(name, pendingName_)) return;
    pendingFound_ = true;
    if (ReadValue() != TValueType::vaBinary) InvalidValue();
    std::uint32_t length = ReadLength();
    // The callback gets a stream of its own holding just this property's bytes: it cannot run into
    // the next value, and bytes it leaves unread do not disturb the reader.
    TMemoryStream bytes;
    bytes.SetSize(length);
    ReadBytes(bytes.Memory(), length);
    bytes.SetPosition(0);
    read(bytes);
}

TValueType TReader::NextValue() {
    TValueType type = ReadValue();
    // Steps back over the byte just read, so the stream must be able to seek.
    stream_.Seek(-1, TSeekOrigin::soCurrent);
    return type;
}

// Each width is read as signed and widened: the bytes FE FF after vaInt16 give -2.
std::int64_t TReader::ReadInteger() {
    unsigned char bytes[8];
    switch (ReadValue()) {
        case TValueType::vaInt8: ReadBytes(bytes, 1); return ReadLittleEndian<std::int8_t>(bytes);
        case TValueType::vaInt16: ReadBytes(bytes, 2); return ReadLittleEndian<std::int16_t>(bytes);
        case TValueType::vaInt32: ReadBytes(bytes, 4); return ReadLittleEndian<std::int32_t>(bytes);
        case TValueType::vaInt64: ReadBytes(bytes, 8); return ReadLittleEndian<std::int64_t>(bytes);
        default: InvalidValue();
    }
}

bool TReader::ReadBoolean() {
    TValueType type = ReadValue();
    if (type != TValueType::vaFalse && type != TValueType::vaTrue) InvalidValue();
    return type == TValueType::vaTrue;
}

double TReader::ReadFloat() {
    TValueType type = NextValue();
    // A real may also be stored as one of the integer types.
    if (type != TValueType::vaDouble) return static_cast<double>(ReadInteger());
    ReadValue();
    unsigned char bytes[8];
    ReadBytes(bytes, 8);
    // The bits are put together as an integer first, so the byte order of the file is dealt with
    // there, and memcpy then copies them into the double unchanged.
    std::uint64_t bits = ReadLittleEndian<std::uint64_t>(bytes);
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

// vaString has a one-byte length, so at most 255 bytes; vaLString has a length of four bytes.
std::string TReader::ReadString() {
    TValueType type = ReadValue();
    if (type == TValueType::vaString) return ReadShortString();
    if (type != TValueType::vaLString) InvalidValue();
    std::string text(ReadLength(), '\0');
    ReadBytes(text.data(), text.size());
    return text;
}

std::string TReader::ReadIdent() {
    if (ReadValue() != TValueType::vaIdent) InvalidValue();
    return ReadShortString();
}

void TReader::ReadListBegin() {
    if (ReadValue() != TValueType::vaList) InvalidValue();
}

void TReader::ReadListEnd() {
    if (ReadValue() != TValueType::vaNull) InvalidValue();
}

bool TReader::EndOfList() { return NextValue() == TValueType::vaNull; }

TValueType TReader::ReadValue() {
    unsigned char byte;
    ReadBytes(&byte, 1);
    return static_cast<TValueType>(byte);
}

// No type byte is read here, so the caller must have consumed it where there is one; a length of 0
// gives the empty string that ends a set.
std::string TReader::ReadShortString() {
    unsigned char length;
    ReadBytes(&length, 1);
    std::string text(length, '\0');
    ReadBytes(text.data(), length);
    return text;
}

std::uint32_t TReader::ReadLength() {
    unsigned char bytes[4];
    ReadBytes(bytes, 4);
    auto length = ReadLittleEndian<std::uint32_t>(bytes);
    // A damaged length must not make us reserve what the data cannot hold.
    if (length > stream_.Size() - stream_.Position()) throw EReadError("Данные обрываются раньше, чем ожидалось");
    return length;
}

void TReader::ReadBytes(void* data, std::size_t count) { stream_.ReadBuffer(data, static_cast<std::int64_t>(count)); }

void TReader::InvalidValue() const { throw EReadError("Invalid property value"); }
