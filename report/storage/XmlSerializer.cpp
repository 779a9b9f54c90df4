/*
 * Turns report objects into attribute text and elements. Each way of writing ends in
 * PropertiesText, which walks the published properties through PropertyText, then adds a memo's
 * text and the bytes of DefinedPropertiesText; PropertyText calls it again for a sub-object, with
 * a longer dotted prefix. The public writers pass no ancestor themselves, so there an object to
 * compare with comes only from OnGetAncestor. References are stored as paths from Owner:
 * WriteRootComponent fills it in when it is empty, but a caller of the other methods has to set it
 * first.
 */
#include "report/storage/XmlSerializer.h"

#include "report/objects/MemoView.h"
#include "report/objects/ReportComponent.h"
#include "report/text/Utf16Text.h"
#include "report/text/WideStrings.h"
#include "report/utils/Conversions.h"
#include "report/utils/StoragePaths.h"
#include "report/xml/XmlDocument.h"
#include "report/xml/XmlText.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TextCase.h"
#include "ui/core/TypeInfo.h"
#include "ui/core/Writer.h"
#include "ui/variant/Variant.h"

#include <cmath>

namespace {

// Used only against an ancestor: 10.0000004 beside 10 counts as unchanged and is left out.
constexpr double kStoredFloatTolerance = 0.000001;
constexpr std::string_view kLineBreak = "\r\n";

// Takes off one break and no more: "a\r\n\r\n" becomes "a\r\n", so an empty last line survives
// when the reader puts one break back.
std::string WithoutLastBreak(std::string text) {
    if (text.ends_with(kLineBreak)) text.resize(text.size() - kLineBreak.size());
    return text;
}

std::string MemoText(const TrpCustomMemoView& memo) { return WithoutLastBreak(Utf16ToUtf8(memo.Memo().Text())); }

// Sets the serializing flag of a report object for the time of a write.
class WritingFlag {
public:
    // The cast gives null for an object that is no report object, and for a null ancestor; the
    // flag then does nothing.
    explicit WritingFlag(TPersistent* object) : object_(dynamic_cast<TrpComponent*>(object)) {
        if (object_) object_->SetWritingObject(true);
    }
    // Clears the flag on an exception too. It sets false rather than the earlier value, so two of
    // these should not be nested on one object.
    ~WritingFlag() {
        if (object_) object_->SetWritingObject(false);
    }
    WritingFlag(const WritingFlag&) = delete;
    WritingFlag& operator=(const WritingFlag&) = delete;

private:
    TrpComponent* object_;
};

// The form data an object writes through DefineProperties, empty when it defines none. The inner
// block ends the writer before the bytes are taken, so whatever it writes on destruction is among
// them.
std::string DefinedPropertyBytes(TPersistent& object) {
    TMemoryStream bytes;
    {
        TWriter writer(bytes);
        object.DefineProperties(writer);
    }
    return std::string(bytes.Bytes());
}

std::uint32_t Crc32Of(const std::string& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return rpCrc32OfStream(stream);
}

}  // namespace

TrpXMLSerializer::TrpXMLSerializer(TStream* stream) : stream_(stream) {
    // Duplicates are ignored only in a sorted list, so the order matters to both settings: a
    // message repeated by many objects is kept once, and the messages stand in alphabetical order,
    // not in the order of reading.
    Errors.SetSorted(true);
    Errors.SetDuplicates(TDuplicates::dupIgnore);
}

std::string TrpXMLSerializer::PropertiesText(TPersistent& object, const std::string& prefix, TPersistent* ancestor) {
    if (!ancestor && OnGetAncestor)
        if (auto* component = dynamic_cast<TComponent*>(&object)) OnGetAncestor(component->Name(), ancestor);
    // The getters of this object's class are about to be called on the ancestor, so one that is
    // not of that class or a descendant is dropped and the object is written as if it had none.
    if (ancestor && !ancestor->InheritsFrom(object.ClassType())) ancestor = nullptr;
    WritingFlag writing(&object);
    WritingFlag ancestorWriting(ancestor);

    std::string text;
    for (const TPropInfo* property : object.ClassType().Properties())
        if (property->IsStored(object)) text += PropertyText(object, *property, prefix, ancestor);

    if (auto* memo = dynamic_cast<TrpCustomMemoView*>(&object)) {
        auto* ancestorMemo = dynamic_cast<TrpCustomMemoView*>(ancestor);
        std::string memoText = MemoText(*memo);
        // With no ancestor an empty memo is written too, as Text="", which the reader turns into
        // no lines at all.
        if (!ancestorMemo || MemoText(*ancestorMemo) != memoText) text += " Text=\"" + EscapeAttrText(memoText) + "\"";
    }
    text += DefinedPropertiesText(object, prefix, ancestor);
    return text;
}

// Gives one attribute with a leading blank, or nothing when the value need not be stored. The
// ancestor must already have passed the class check in PropertiesText, since the same getters are
// used on both objects.
std::string TrpXMLSerializer::PropertyText(TPersistent& object, const TPropInfo& p, const std::string& prefix,
                                           TPersistent* ancestor) {
    std::string value;
    switch (p.Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkChar:
        case TTypeKind::tkEnumeration:
        case TTypeKind::tkSet: {
            std::int64_t v = p.GetOrd(object);
            // With an ancestor its value decides and the declared default is not looked at: a
            // property with default 0, holding 0 where the ancestor holds 5, is written. Without
            // one, a property that declares no default is written whatever it holds.
            bool write = WriteDefaults || (ancestor ? v != p.GetOrd(*ancestor) : !p.Default || v != *p.Default);
            if (!write) return {};
            value = p.Kind == TTypeKind::tkEnumeration && p.EnumType ? p.EnumType->ValueName(v) : std::to_string(v);
            break;
        }
        case TTypeKind::tkFloat: {
            double v = p.GetFloat(object);
            // Floats have no default to compare with, so without an ancestor even a zero is
            // written.
            if (!WriteDefaults && ancestor && std::fabs(v - p.GetFloat(*ancestor)) < kStoredFloatTolerance) return {};
            value = FloatToStr(v);
            break;
        }
        case TTypeKind::tkString: {
            std::string v = p.GetStr(object);
            bool write = WriteDefaults || (ancestor ? v != p.GetStr(*ancestor) : !v.empty());
            if (!write) return {};
            value = EscapeAttrText(v);
            break;
        }
        case TTypeKind::tkClass: {
            TObject* sub = p.GetObject(object);
            TObject* ancestorSub = ancestor ? p.GetObject(*ancestor) : nullptr;
            auto* reference = dynamic_cast<TComponent*>(sub);
            // A component behind a settable property is a reference and is stored by path. The
            // declared class is asked as well, because a null pointer cannot tell what it would
            // refer to. Without a setter, a component is written below as a part of its owner.
            if (p.SetObject && (reference || (p.PropClass && p.PropClass().InheritsFrom(TComponent::StaticClass())))) {
                auto* ancestorReference = dynamic_cast<TComponent*>(ancestorSub);
                if (ancestor) {
                    // Compared by name, not by pointer, as the two objects may belong to different
                    // reports. If the ancestor refers to an object and this one to none, "nil" is
                    // written, and FixupReferences clears the reference on reading.
                    bool oneSet = (reference == nullptr) != (ancestorReference == nullptr);
                    bool namesDiffer = reference && ancestorReference &&
                                       !AnsiSameText(reference->Name(), ancestorReference->Name());
                    if (!oneSet && !namesDiffer) return {};
                    value = reference ? rpComponentPath(Owner, reference) : "nil";
                } else {
                    value = rpComponentPath(Owner, reference);
                }
                break;
            }
            if (auto* list = dynamic_cast<TStrings*>(sub)) {
                auto* ancestorList = dynamic_cast<TStrings*>(ancestorSub);
                if (ancestorList && ancestorList->Text() == list->Text()) return {};
                return " " + prefix + p.Name + ".Text=\"" + EscapeAttrText(WithoutLastBreak(list->Text())) + "\"";
            }
            // Nothing here, as PropertiesText writes the text of a memo itself.
            if (dynamic_cast<TWideStrings*>(sub)) return {};
            // A part is compared with the same part of the ancestor; its attributes come back
            // complete, blanks and dotted names included.
            if (auto* part = dynamic_cast<TPersistent*>(sub))
                return PropertiesText(*part, prefix + p.Name + ".", dynamic_cast<TPersistent*>(ancestorSub));
            return {};
        }
        case TTypeKind::tkVariant: {
            Variant v = p.GetVariant(object);
            bool write = WriteDefaults || (ancestor ? v != p.GetVariant(*ancestor) : !v.IsEmpty());
            if (!write || v.IsArray()) return {};
            value = EscapeAttrText(VarToStr(v));
            break;
        }
        case TTypeKind::tkMethod:
        case TTypeKind::tkInt64:
            return {};
    }
    if (value.empty()) return {};
    return " " + prefix + p.Name + "=\"" + value + "\"";
}

std::string TrpXMLSerializer::DefinedPropertiesText(TPersistent& object, const std::string& prefix,
                                                    TPersistent* ancestor) {
    std::string bytes = DefinedPropertyBytes(object);
    if (bytes.empty()) return {};
    // Equal checksums count as equal data, and the attribute is then left out.
    if (ancestor && Crc32Of(DefinedPropertyBytes(*ancestor)) == Crc32Of(bytes)) return {};
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return " " + prefix + "PropData=\"" + rpStreamToHex(stream) + "\"";
}

// The form ReadComponentStr takes: the class name, then the attributes with their own leading
// blank. No Name is put in front, unlike in the child elements of WriteRootComponent.
std::string TrpXMLSerializer::ClassNameAndXML(TPersistent& object) {
    return object.ClassName() + PropertiesText(object, "", nullptr);
}

void TrpXMLSerializer::WriteRootComponent(TrpComponent& root, bool saveChildren, TrpXMLItem* item,
                                          bool alwaysClassNames) {
    // Stays set after the call, so later references are reckoned from this root too.
    if (!Owner) Owner = &root;
    TrpXMLDocument doc;
    doc.AutoIndent = true;
    bool ownDocument = item == nullptr;
    if (ownDocument) item = &doc.Root();

    std::function<void(TrpComponent&, TrpXMLItem&, bool)> write = [&](TrpComponent& object, TrpXMLItem& element,
                                                                       bool isRoot) {
        // An "inherited" element tells the reader to look for an existing object of that name and
        // to make none.
        element.Name = object.FromAncestor() && !alwaysClassNames ? "inherited" : object.ClassName();
        std::string attributes = PropertiesText(object, "", nullptr);
        // No blank is needed after the name, since the attribute text brings its own.
        element.Text = isRoot ? attributes : "Name=\"" + EscapeAttrText(object.Name()) + "\"" + attributes;
        if (!saveChildren) return;
        for (TrpComponent* child : object.Objects()) write(*child, *element.Add(), false);
    };
    write(root, *item, true);
    // A caller's item is only filled in; saving it is left to the caller.
    if (ownDocument && stream_) doc.SaveToStream(*stream_);
}

// Writes the object alone, without its children and without a document header.
void TrpXMLSerializer::WriteComponent(TrpComponent& object) {
    std::string text = "<" + ClassNameAndXML(object) + "/>";
    if (stream_) stream_->WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}
