/*
 * Turns a component tree into tagged binary form data. WriteRootComponent writes the signature and
 * hands the root to WriteComponent, whose WriteState call leads back to WriteData for the
 * properties and then the children, each child going through WriteComponent again. A value is a
 * type byte with a payload where it needs one, and all output ends in WriteBytes. Two pieces of
 * state steer the result: root_, against which references are named, and prefix_, which gives the
 * properties of sub-objects their dotted names.
 */
#include "ui/core/Writer.h"

#include "ui/core/Collection.h"
#include "ui/core/Component.h"
#include "ui/core/Exceptions.h"
#include "ui/core/LittleEndian.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TypeInfo.h"
#include "ui/variant/Variant.h"

#include <cstring>

void TWriter::WriteRootComponent(TComponent* root) {
    // Set before anything is written, as ReferenceName and GetChildren both work against it.
    root_ = root;
    WriteBytes(kFormDataSignature, sizeof kFormDataSignature);
    WriteComponent(root);
}

void TWriter::WriteComponent(TComponent* component) {
    component->SetComponentStateItem(TComponentStateItem::csWriting, true);
    // The guard clears the flag at the end of the scope, so an exception from WriteState does not
    // leave the component marked as writing.
    ScopeExit written([component] { component->SetComponentStateItem(TComponentStateItem::csWriting, false); });
    WriteShortString(component->ClassName());
    WriteShortString(component->Name());
    component->WriteState(*this);
}

// Two lists follow each other, each with its own end mark, so a component without properties or
// children still writes both marks.
void TWriter::WriteData(TComponent* component) {
    WriteProperties(*component);
    WriteListEnd();
    component->GetChildren([this](TComponent* child) { WriteComponent(child); }, root_);
    WriteListEnd();
}

// Serves components, sub-objects and collection items alike. It writes no end mark: a sub-object's
// properties continue the list of the object holding it, so closing the list is left to the
// caller.
void TWriter::WriteProperties(TPersistent& instance) {
    for (const TPropInfo* p : instance.ClassType().Properties())
        if (p->IsStored(instance)) WriteProperty(instance, *p);
    // Calls back into DefineProperty and DefineBinaryProperty, whose names get the prefix in force
    // here.
    instance.DefineProperties(*this);
}

void TWriter::WriteProperty(TPersistent& instance, const TPropInfo& p) {
    switch (p.Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkChar:
        case TTypeKind::tkInt64:
        case TTypeKind::tkEnumeration:
        case TTypeKind::tkSet: {
            std::int64_t value = p.GetOrd(instance);
            // A value equal to the default leaves no trace in the data, so the constructor must
            // make the same value the property declares.
            if (p.Default && *p.Default == value) return;
            WritePropName(p.Name);
            if (p.Kind == TTypeKind::tkEnumeration) {
                // Compared by address: an enumeration gets the true/false form only when it uses
                // the very object BooleanInfo returns.
                if (p.EnumType == &BooleanInfo()) WriteBoolean(value != 0);
                else WriteIdent(p.EnumType->ValueName(value));
            } else if (p.Kind == TTypeKind::tkSet) {
                WriteValue(TValueType::vaSet);
                // A set is its element names closed by an empty one: mask 5 writes the names of
                // ordinals 0 and 2.
                for (int i = 0; i < p.EnumType->Count() && i < 32; ++i)
                    if (value & (std::int64_t{1} << i)) WriteShortString(p.EnumType->ValueName(i));
                WriteShortString("");
            } else {
                WriteInteger(value);
            }
            return;
        }
        // Numbers and texts declare no default to leave out: a 0 or an empty
        // text may differ from what the constructor makes.
        case TTypeKind::tkFloat: {
            double value = p.GetFloat(instance);
            WritePropName(p.Name);
            WriteFloat(value);
            return;
        }
        case TTypeKind::tkString: {
            std::string value = p.GetStr(instance);
            WritePropName(p.Name);
            WriteString(value);
            return;
        }
        case TTypeKind::tkClass: {
            TObject* object = p.GetObject(instance);
            if (!object) return;
            // A component with a setter is a reference, written by name. Without a setter it is an
            // owned part and falls to the branches below, which write its contents.
            if (auto* component = dynamic_cast<TComponent*>(object); component && p.SetObject) {
                std::string name = ReferenceName(*component);
                // With no usable name the whole property is left out.
                if (name.empty()) return;
                WritePropName(p.Name);
                WriteIdent(name);
            } else if (auto* collection = dynamic_cast<TCollection*>(object)) {
                WritePropName(p.Name);
                WriteCollection(*collection);
            } else if (auto* persistent = dynamic_cast<TPersistent*>(object)) {
                // A sub-object has no frame of its own: Size inside Font goes out as "Font.Size",
                // and deeper levels lengthen the path.
                std::string saved = prefix_;
                prefix_ += p.Name + ".";
                WriteProperties(*persistent);
                prefix_ = saved;
            }
            return;
        }
        case TTypeKind::tkMethod:
            // Handlers are code the program hooks up, not data.
            return;
        case TTypeKind::tkVariant: {
            Variant value = p.GetVariant(instance);
            // Empty is left out, while Null counts as a value and is written as nil.
            if (value.IsEmpty()) return;
            WritePropName(p.Name);
            WriteVariant(value, p.Name);
            return;
        }
    }
}

void TWriter::WriteVariant(const Variant& value, std::string_view propName) {
    if (value.IsArray()) throw EWriteError("Property " + std::string(propName) + ": an array cannot be stored");
    // Booleans are tested before ordinals so that they keep the true/false form; whatever matches
    // no earlier test goes out as text.
    if (value.IsNull()) WriteValue(TValueType::vaNil);
    else if (value.VarType() == varBoolean) WriteBoolean(value.AsBoolean());
    else if (value.IsOrdinal()) WriteInteger(value.AsInt64());
    else if (value.IsFloat()) WriteFloat(value.AsDouble());
    else WriteString(value.AsString());
}

// The root and the components it owns go by their bare name, others as "Owner.Name" with a single
// level of owner. An empty result means no reference can be written.
std::string TWriter::ReferenceName(const TComponent& component) const {
    if (component.Name().empty()) return {};
    if (&component == root_ || component.Owner() == root_) return component.Name();
    if (component.Owner() && !component.Owner()->Name().empty())
        return component.Owner()->Name() + "." + component.Name();
    return {};
}

void TWriter::WriteCollection(const TCollection& collection,
                              const std::function<void(TWriter&, const TCollectionItem&)>& itemHeader) {
    WriteValue(TValueType::vaCollection);
    std::string saved = prefix_;
    // Names inside an item are relative to that item, so the path leading to the collection must
    // not be put before them.
    prefix_.clear();
    for (int i = 0; i < collection.Count(); ++i) {
        WriteListBegin();
        // Written inside the item's list, ahead of its own properties.
        if (itemHeader) itemHeader(*this, *collection.Items(i));
        WriteProperties(*collection.Items(i));
        WriteListEnd();
    }
    prefix_ = saved;
    WriteListEnd();
}

void TWriter::DefineProperty(const std::string& name, const TReaderProc&, const TWriterProc& write, bool hasData) {
    if (!hasData || !write) return;
    WritePropName(name);
    write(*this);
}

void TWriter::DefineBinaryProperty(const std::string& name, const TStreamProc&, const TStreamProc& write,
                                   bool hasData) {
    if (!hasData || !write) return;
    // Buffered because the length goes before the bytes and is known only once `write` has run.
    TMemoryStream bytes;
    write(bytes);
    WritePropName(name);
    WriteValue(TValueType::vaBinary);
    unsigned char length[4];
    WriteLittleEndian(length, static_cast<std::uint32_t>(bytes.Size()));
    WriteBytes(length, 4);
    WriteBytes(bytes.Memory(), static_cast<std::size_t>(bytes.Size()));
}

void TWriter::WriteInteger(std::int64_t value) {
    unsigned char bytes[8];
    // The narrowest form that fits is taken: 127 needs one byte, while 200 is past INT8_MAX and
    // goes out as vaInt16 with C8 00.
    if (value >= INT8_MIN && value <= INT8_MAX) {
        WriteValue(TValueType::vaInt8);
        WriteLittleEndian(bytes, static_cast<std::int8_t>(value));
        WriteBytes(bytes, 1);
    } else if (value >= INT16_MIN && value <= INT16_MAX) {
        WriteValue(TValueType::vaInt16);
        WriteLittleEndian(bytes, static_cast<std::int16_t>(value));
        WriteBytes(bytes, 2);
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        WriteValue(TValueType::vaInt32);
        WriteLittleEndian(bytes, static_cast<std::int32_t>(value));
        WriteBytes(bytes, 4);
    } else {
        WriteValue(TValueType::vaInt64);
        WriteLittleEndian(bytes, value);
        WriteBytes(bytes, 8);
    }
}

void TWriter::WriteBoolean(bool value) { WriteValue(value ? TValueType::vaTrue : TValueType::vaFalse); }

void TWriter::WriteFloat(double value) {
    WriteValue(TValueType::vaDouble);
    std::uint64_t bits;
    // The bit pattern is copied rather than converted, so the value is stored exactly.
    std::memcpy(&bits, &value, 8);
    unsigned char bytes[8];
    WriteLittleEndian(bytes, bits);
    WriteBytes(bytes, 8);
}

void TWriter::WriteString(std::string_view value) {
    // 255 is the most a one-byte length can hold; from 256 on the long form is used.
    if (value.size() <= 255) {
        WriteValue(TValueType::vaString);
        WriteShortString(value);
        return;
    }
    WriteLongString(value);
}

void TWriter::WriteLongString(std::string_view value) {
    WriteValue(TValueType::vaLString);
    unsigned char length[4];
    WriteLittleEndian(length, static_cast<std::uint32_t>(value.size()));
    WriteBytes(length, 4);
    WriteBytes(value.data(), value.size());
}

void TWriter::WriteIdent(std::string_view value) {
    WriteValue(TValueType::vaIdent);
    WriteShortString(value);
}

void TWriter::WriteListBegin() { WriteValue(TValueType::vaList); }

void TWriter::WriteListEnd() { WriteValue(TValueType::vaNull); }

// The 255-byte limit of a short string applies to the whole dotted path, not just the last name.
void TWriter::WritePropName(std::string_view name) { WriteShortString(prefix_ + std::string(name)); }

void TWriter::WriteValue(TValueType type) {
    auto byte = static_cast<unsigned char>(type);
    WriteBytes(&byte, 1);
}

void TWriter::WriteShortString(std::string_view text) {
    // Thrown before the length byte is written; the message quotes at most 40 bytes of the text.
    if (text.size() > 255) throw EWriteError("Name too long for form data: " + std::string(text.substr(0, 40)));
    auto length = static_cast<unsigned char>(text.size());
    WriteBytes(&length, 1);
    WriteBytes(text.data(), text.size());
}

void TWriter::WriteBytes(const void* data, std::size_t count) {
    stream_.WriteBuffer(data, static_cast<std::int64_t>(count));
}
