/*
 * Sets report objects from attribute text and from element trees. ReadRootComponent goes down the
 * tree with ReadElement, which finds or makes an object and hands its text to ApplyPropertiesText,
 * which splits it and passes each attribute to ApplyAttribute. References wait in Fixups until the
 * objects exist and are then resolved from Owner; only after that do objects lose their loading
 * flag and get Loaded. During a read that flag also marks the objects already met in the same
 * text, which is how a repeated name is noticed.
 */
#include "report/storage/XmlSerializer.h"

#include "platform/text/Utf8Text.h"
#include "report/objects/MemoView.h"
#include "report/objects/Report.h"
#include "report/storage/TemplateBounds.h"
#include "report/text/CodePages.h"
#include "report/text/Utf16Text.h"
#include "report/text/WideStrings.h"
#include "report/utils/Conversions.h"
#include "report/utils/StoragePaths.h"
#include "report/xml/XmlDocument.h"
#include "report/xml/XmlText.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/Reader.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TextCase.h"
#include "ui/core/TypeInfo.h"
#include "ui/variant/Variant.h"

#include <cctype>

namespace {

constexpr std::string_view kInherited = "inherited";
constexpr std::string_view kNil = "nil";
const std::string kClassNotFound = "Не найден класс ";

// 8-bit text of the system code page: the program's UTF-8, else Windows-1251.
std::u16string SystemText(std::string_view bytes) {
    // Plain ASCII is the same in both. The bytes CF F0, "Пр" in Windows-1251, are no valid UTF-8,
    // because F0 cannot follow CF, so they go to the code page.
    if (platform::IsValidUtf8(bytes)) return Utf8ToUtf16(bytes);
    return AnsiToUnicode(bytes, 0, kSystemAnsiCodePage);
}

// Strings of a text that declares the old encoding are of the system code
// page: a file written by the program holds UTF-8, one from a Windows system
// holds Windows-1251, which the program's strings take as UTF-8.
std::string LegacyString(std::string_view bytes) {
    if (platform::IsValidUtf8(bytes)) return std::string(bytes);
    return Utf16ToUtf8(AnsiToUnicode(bytes, 0, kSystemAnsiCodePage));
}

// An optional sign and at least one digit: "-" and an empty text are refused. The size of the
// number is not checked here.
bool IsDecimalInteger(std::string_view text) {
    std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (start == text.size()) return false;
    for (std::size_t i = start; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// A set keeps only the bits of its own elements, so a stray sign or high bit
// in a file is not written back as a number the next read refuses.
std::int64_t SetMask(const TPropInfo& p, std::int64_t value) {
    if (!p.EnumType) return value;
    // With three elements the mask is 7: a stored -1 becomes 7, and 9 becomes 1.
    std::int64_t elements = (std::int64_t{1} << p.EnumType->Count()) - 1;
    return value & elements;
}

// For the short attributes "u" and "x". The text is set as it stands, with no break added, and an
// object that is no memo ignores it.
void SetMemoText(TPersistent& object, const std::u16string& text) {
    if (auto* memo = dynamic_cast<TrpCustomMemoView*>(&object)) memo->Memo()->SetText(text);
}

void ReadPropData(TPersistent& object, std::string_view hex) {
    TMemoryStream bytes;
    rpHexToStream(hex, bytes);
    // Filling the stream left its position at the end; without this the loop would read nothing.
    bytes.SetPosition(0);
    TReader reader(bytes);
    try {
        while (bytes.Position() < bytes.Size()) reader.ReadProperty(object);
    } catch (const Exception&) {
        // A damaged PropData ends only its own reading.
    }
}

}  // namespace

// Splits text such as Font.Name="Arial" w="10,5" into names and values. Values are cut at the next
// quote and are still escaped here, so a quote inside one must have been written as an entity.
// Text without a further "=" or opening quote ends the reading without an error.
void TrpXMLSerializer::ApplyPropertiesText(std::string_view text, TPersistent& object) {
    // Asked once for the object, not once for each of its attributes.
    const AttributeTarget whole{object, dynamic_cast<TrpComponent*>(&object)};
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && text[at] == ' ') ++at;
        std::size_t equals = text.find('=', at);
        if (equals == std::string_view::npos) return;
        std::string_view name = text.substr(at, equals - at);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (name.empty()) return;
        std::size_t open = text.find('"', equals + 1);
        if (open == std::string_view::npos) return;
        std::size_t close = text.find('"', open + 1);
        // A value with no closing quote runs to the end of the text. The position then lands one
        // past the size, which the check at the end of the loop catches before the next search.
        if (close == std::string_view::npos) close = text.size();
        std::string_view value = text.substr(open + 1, close - open - 1);
        at = close + 1;

        TPersistent* current = &object;
        // Walks a dotted name down to the part it belongs to: for "Font.Name" the current object
        // becomes the font and "Name" is left to apply.
        for (std::size_t dot; (dot = name.find('.')) != std::string_view::npos;) {
            const TPropInfo* p = current->ClassType().FindProperty(name.substr(0, dot));
            auto* part = p && p->Kind == TTypeKind::tkClass ? dynamic_cast<TPersistent*>(p->GetObject(*current)) : nullptr;
            if (!part) break;  // the rest is taken as a name, which matches nothing
            // A font is stored only when it is the object's own, so one read
            // back is the object's own too, even where it equals the parent's.
            if (auto* component = dynamic_cast<TrpComponent*>(current); component && part == component->Font())
                component->SetParentFont(false);
            current = part;
            name.remove_prefix(dot + 1);
        }
        try {
            ApplyAttribute(current == &object ? whole : AttributeTarget{*current, dynamic_cast<TrpComponent*>(current)},
                           name, value);
        } catch (const Exception& e) {
            // The failed attribute is given up, and the loop goes on with the next one.
            AddError(e.Message());
        }
        if (at >= text.size()) return;
    }
}

// Tries the one-letter names first, then Text, PropData and Name, which need handling of their
// own, and last the published properties. Exceptions are left to ApplyPropertiesText, which makes
// messages of them.
void TrpXMLSerializer::ApplyAttribute(const AttributeTarget& target, std::string_view name, std::string_view value) {
    TPersistent& object = target.object;
    TrpComponent* const component = target.component;
    if (name.size() == 1) {
        switch (name[0]) {
            // These four are consumed even when the target is no report object. Other single
            // letters go on to the published properties.
            case 'l': if (component) component->SetLeft(rpTextToFloat(value)); return;
            case 't': if (component) component->SetTop(rpTextToFloat(value)); return;
            case 'w': if (component) component->SetWidth(rpTextToFloat(value)); return;
            case 'h': if (component) component->SetHeight(rpTextToFloat(value)); return;
            case 'u': SetMemoText(object, Utf8ToUtf16(UnescapeAttrText(value))); return;
            case 'x': SetMemoText(object, SystemText(UnescapeAttrText(value))); return;
            default: break;
        }
    }
    if (name == "Text") {
        // A report object is no list.
        if (auto* memo = dynamic_cast<TrpCustomMemoView*>(component)) {
            // The lines were written joined by CR LF: the break put back at
            // the end keeps a last empty line that SetText would drop.
            memo->Memo()->SetText(value.empty() ? std::u16string() : Utf8ToUtf16(UnescapeAttrText(value)) + u"\r\n");
            return;
        }
        // An object that is neither memo nor list falls through, so a published property called
        // Text is still set below.
        if (auto* list = component ? nullptr : dynamic_cast<TStrings*>(&object)) {
            std::string text = UnescapeAttrText(value);
            list->SetText(LegacyEncoding ? LegacyString(text) : text);
            return;
        }
        if (auto* wide = component ? nullptr : dynamic_cast<TWideStrings*>(&object)) {
            wide->SetText(SystemText(UnescapeAttrText(value)));
            return;
        }
    }
    if (name == "PropData") {
        ReadPropData(object, value);
        return;
    }
    // An object just given a unique name would otherwise take the repeated name back from its own
    // attributes. A report keeps the name it has.
    if (name == "Name" && (&object == namedAnew_ || dynamic_cast<TrpReport*>(component))) return;

    const TPropInfo* p = object.ClassType().FindProperty(name);
    // Unknown and read-only properties are passed over without a message.
    if (!p || !p->Writable()) return;
    switch (p->Kind) {
        case TTypeKind::tkEnumeration: {
            // Enumerations are written by name, but a number is accepted too and set without
            // looking for a name.
            if (IsDecimalInteger(value)) {
                p->SetOrd(object, StrToInt(value));
                return;
            }
            int ordinal = p->EnumType ? p->EnumType->Value(value) : -1;
            if (ordinal < 0) throw EConvertError("«" + std::string(value) + "» не годится для свойства " + p->Name);
            p->SetOrd(object, ordinal);
            return;
        }
        case TTypeKind::tkFloat: p->SetFloat(object, rpTextToFloat(value)); return;
        case TTypeKind::tkString: {
            std::string text = UnescapeAttrText(value);
            p->SetStr(object, LegacyEncoding ? LegacyString(text) : text);
            return;
        }
        case TTypeKind::tkClass:
            // The object referred to may stand further on in the text, so only its name is kept.
            // The entry holds a plain pointer to the target, which must live until FixupReferences
            // has run.
            if (p->PropClass && p->PropClass().InheritsFrom(TComponent::StaticClass()))
                Fixups.push_back({&object, p, std::string(value)});
            return;
        case TTypeKind::tkSet: p->SetOrd(object, SetMask(*p, StrToInt(value))); return;
        case TTypeKind::tkInteger:
        case TTypeKind::tkChar: p->SetOrd(object, StrToInt(value)); return;
        case TTypeKind::tkVariant: p->SetVariant(object, Variant(UnescapeAttrText(value))); return;
        case TTypeKind::tkMethod:
        case TTypeKind::tkInt64: return;
    }
}

// Run once the objects of a text exist, with Owner still the one they were read for. A name that
// leads to no object leaves the property as it was, without a message.
void TrpXMLSerializer::FixupReferences() {
    auto* report = dynamic_cast<TrpComponent*>(Owner);
    for (const Fixup& fixup : Fixups) {
        try {
            if (fixup.value == kNil) {
                fixup.property->SetObject(*fixup.object, nullptr);
                continue;
            }
            // The report's own search comes first; the path search serves an owner that is no
            // report object and names the first search did not find.
            TComponent* found = report ? report->FindObject(fixup.value) : nullptr;
            if (!found) found = rpFindComponentByPath(Owner, fixup.value);
            if (found) fixup.property->SetObject(*fixup.object, found);
        } catch (const Exception& e) {
            AddError(e.Message());
        }
    }
    // Emptied so that a later call does not set these references again on objects that may be
    // gone.
    Fixups.clear();
}

// Reads one element and then its children, parents before children. An element that is skipped
// takes everything inside it along, since the return comes before the loop over the children.
void TrpXMLSerializer::ReadElement(TrpXMLItem& item, TrpComponent* parent, bool first, TrpComponent& root,
                                   std::vector<TrpComponent*>& read) {
    bool inherited = AnsiSameText(item.Name, kInherited);
    const TClassInfo* type = inherited ? nullptr : GetClass(item.Name);
    // Only report objects can be made, and a report only at the root.
    bool makeable = type && type->InheritsFrom(TrpComponent::StaticClass()) && type->CanCreate() &&
                    (first || !type->InheritsFrom(TrpReport::StaticClass()));
    if (!inherited && !makeable) {
        AddError(kClassNotFound + item.Name);
        return;
    }
    // The root is the caller's object: its element must name a class that could be made, or
    // "inherited", but no second object is made for it.
    TrpComponent* object = first ? &root : nullptr;
    std::string name;
    if (!object) {
        name = item.Prop("Name");
        // An object Owner already has is updated in place, not made twice.
        if (!name.empty() && Owner) object = dynamic_cast<TrpComponent*>(Owner->FindComponent(name));
    }
    // Read a moment ago from this very text: the name is used twice. An
    // object of an ancestor cannot be made again and takes both.
    const bool nameTaken = object && !first && !inherited && object->IsLoadingObject();
    // Two elements named Memo1: the first object still carries its loading flag when the second
    // element finds it, so the second gets an object of its own. This is why the flags stay set
    // until the whole tree has been read.
    if (nameTaken) object = nullptr;
    if (!object) {
        // Nothing to inherit from: no class is named, so no object can be made.
        if (inherited) return;
        try {
            object = dynamic_cast<TrpComponent*>(type->Create(parent));
        } catch (const Exception& e) {
            AddError(e.Message());
            return;
        }
    }
    // Set before any property is applied, so setters can tell loading from an ordinary change.
    object->SetLoadingObject(true);
    read.push_back(object);
    if (nameTaken) NameAnew(*object, name);
    {
        namedAnew_ = nameTaken ? object : nullptr;
        // Forgotten before the children are read, and on an exception too, so no pointer to this
        // object outlasts its own attributes.
        ScopeExit forget([this] { namedAnew_ = nullptr; });
        ApplyPropertiesText(item.Text, *object);
    }
    for (int i = 0; i < item.Count(); ++i) ReadElement(*item.Items(i), object, false, root, read);
}

// The key is in upper case, so Memo1 and MEMO1 are counted together. On a further repeat
// try_emplace leaves the entry alone: with three objects called Memo1 the count is 2, and "first"
// stays the new name of the second object.
void TrpXMLSerializer::NameAnew(TrpComponent& object, const std::string& name) {
    object.GiveUniqueName();
    auto given = namesGivenAnew_.try_emplace(AnsiUpperCase(name), NameGivenAnew{name, 0, object.Name()}).first;
    ++given->second.times;
}

void TrpXMLSerializer::ListNamesGivenAnew() {
    for (const auto& [key, given] : namesGivenAnew_)
        AddError("Имя " + given.name + " в шаблоне не единственное: повторы (" + std::to_string(given.times) +
                 ") названы заново, первый из них — " + given.first);
    // The next read with the same serializer starts its counts from nothing.
    namesGivenAnew_.clear();
}

void TrpXMLSerializer::ReadRootComponent(TrpComponent& root, TrpXMLItem* item) {
    if (!Owner) Owner = &root;
    TrpXMLDocument doc;
    if (!item) {
        if (!stream_) return;
        doc.LoadFromStream(*stream_);
        // Taken from the header only when the tree comes from the stream; for a given item the
        // caller's setting holds.
        LegacyEncoding = doc.LegacyHeader;
        item = &doc.Root();
    }
    // Has to come before ReadElement, so that a template past the bounds is refused with no object
    // made.
    if (dynamic_cast<TrpReport*>(&root)) RefuseTemplatePastTheBounds(*item);
    std::vector<TrpComponent*> read;
    ReadElement(*item, nullptr, true, root, read);
    // After the whole tree, when the counts are final.
    ListNamesGivenAnew();
    // Before the loop below, so that Loaded finds the references in place.
    FixupReferences();
    for (TrpComponent* object : read) {
        // Each flag is dropped just before that object's own Loaded, in the order of reading;
        // objects further on are still marked as loading at that moment.
        object->SetLoadingObject(false);
        if (!dynamic_cast<TrpReport*>(object)) object->Loaded();
    }
}

// Unlike an element of a tree, an unknown class raises EClassNotFound here and is not added to
// Errors. Owner is replaced and stays so after the call. With dontFixup the references collected
// are dropped unresolved.
TrpComponent* TrpXMLSerializer::ReadComponentStr(TComponent* owner, std::string_view text, bool dontFixup) {
    Owner = owner;
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    if (text.empty()) return nullptr;
    // Without a blank the whole text is the class name, and the object keeps the values it was
    // made with.
    std::size_t blank = text.find(' ');
    std::string className(text.substr(0, blank));
    const TClassInfo* type = GetClass(className);
    if (!type || !type->InheritsFrom(TrpComponent::StaticClass())) throw EClassNotFound(kClassNotFound + className);
    auto* object = dynamic_cast<TrpComponent*>(type->Create(owner));
    object->SetLoadingObject(true);
    {
        // Runs on leaving the block, after the attributes or on an exception, and keeps the order
        // of a tree read: references, flag, Loaded.
        ScopeExit finish([&] {
            if (dontFixup) Fixups.clear();
            else FixupReferences();
            object->SetLoadingObject(false);
            if (!dynamic_cast<TrpReport*>(object)) object->Loaded();
        });
        if (blank != std::string_view::npos) ApplyPropertiesText(text.substr(blank + 1), *object);
    }
    return object;
}

// For an object that already exists: neither the loading flag nor Loaded is involved, and
// references are resolved from the given owner at once.
void TrpXMLSerializer::ReadPersistentStr(TComponent* owner, TPersistent& object, std::string_view text) {
    Owner = owner;
    ApplyPropertiesText(text, object);
    FixupReferences();
}
