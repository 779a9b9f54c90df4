/*
 * Keeps a report's named styles, gives them to its memos and moves them to and from XML. Saving
 * and loading each run through one chain, from file to stream to XML item, so the format itself
 * lives in SaveToXMLItem and LoadFromXMLItem. Memos refer to styles by name, which is why SetName
 * refuses duplicates and why a load ends with Apply.
 */
#include "report/options/Styles.h"

#include "report/objects/MemoView.h"
#include "report/objects/Report.h"
#include "report/storage/XmlSerializer.h"
#include "report/xml/XmlDocument.h"
#include "ui/core/Exceptions.h"
#include "ui/core/HandleStream.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/StringList.h"
#include "ui/core/TextCase.h"

namespace {

// Saving writes these names and loading looks for them, so a changed name would make existing
// style files load without styles.
constexpr const char* kRootName = "style";
constexpr const char* kItemName = "item";
constexpr int kDefaultCharset = 1;

}  // namespace

const TClassInfo& TrpStyleItem::StaticClass() {
    using S = TrpStyleItem;
    static const TClassInfo info =
        TPublished<S>("TrpStyleItem", TCollectionItem::StaticClass())
            .String("Name", &S::Name, &S::SetName)
            .Integer("Color", &S::Color, &S::SetColor)
            .Object("Font", &TFont::StaticClass, &S::Font, &S::SetFont)
            .Object("Frame", &TrpFrame::StaticClass, &S::Frame, &S::SetFrame)
            .Build();
    return info;
}

TrpStyleItem::TrpStyleItem(TCollection* collection) : TCollectionItem(collection) {
    font_.SetName("Arial");
    font_.SetSize(kFontSize);
    font_.SetCharset(kDefaultCharset);
}

// The check comes before the assignment, so a refusal changes nothing. The item itself is skipped,
// which lets "Title" become "title". Outside a TrpStyles collection no check is made.
void TrpStyleItem::SetName(const std::string& value) {
    if (auto* styles = dynamic_cast<TrpStyles*>(Collection()))
        for (int i = 0; i < styles->Count(); ++i)
            if (styles->Items(i) != this && AnsiSameText(styles->Items(i)->Name(), value))
                throw Exception("Duplicate name");
    name_ = value;
}

void TrpStyleItem::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TrpStyleItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    // The name goes first: if it is a duplicate, the exception leaves colour, font and frame
    // untouched. Copying from another style of the same collection therefore always raises.
    SetName(other->name_);
    color_ = other->color_;
    font_.Assign(&other->font_);
    frame_.Assign(&other->frame_);
}

const TClassInfo& TrpStyles::StaticClass() {
    static const TClassInfo info = TPublished<TrpStyles>("TrpStyles", TCollection::StaticClass()).Build();
    return info;
}

TrpStyles::TrpStyles(TrpReport* report) : TCollection(TrpStyleItem::StaticClass()), report_(report) {}

TrpStyleItem* TrpStyles::Find(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (AnsiSameText(Items(i)->Name(), name)) return Items(i);
    return nullptr;
}

void TrpStyles::GetList(TStrings& list) const {
    list.Clear();
    for (int i = 0; i < Count(); ++i) list.Add(Items(i)->Name());
}

void TrpStyles::Apply() {
    // A collection without a report, such as one used only to read a style file, has no memos to
    // change.
    if (!report_) return;
    for (TrpComponent* object : report_->AllObjects()) {
        auto* memo = dynamic_cast<TrpCustomMemoView*>(object);
        if (!memo) continue;
        if (TrpStyleItem* style = Find(memo->Style()))
            memo->TakeStyle(*style);
        else
            memo->SetStyle("");
    }
}

void TrpStyles::SaveToXMLItem(TrpXMLItem& item) {
    item.Name = kRootName;
    item.SetProp("Name", Name);
    TrpXMLSerializer serializer(nullptr);
    for (int i = 0; i < Count(); ++i) {
        TrpXMLItem* child = item.Add();
        child->Name = kItemName;
        child->Text = serializer.PropertiesText(*Items(i), "", nullptr);
        // Takes off a single leading blank. The test for empty text must come first, as front() on
        // an empty string is undefined.
        if (!child->Text.empty() && child->Text.front() == ' ') child->Text.erase(0, 1);
    }
}

// Adds to the styles already present; LoadFromStream empties the collection beforehand, and a
// direct caller who wants that must do it too. Children not named "item" are passed over.
void TrpStyles::LoadFromXMLItem(TrpXMLItem& item, bool legacyEncoding) {
    TrpXMLSerializer serializer(nullptr);
    serializer.LegacyEncoding = legacyEncoding;
    Name = item.Prop("Name");
    for (int i = 0; i < item.Count(); ++i) {
        TrpXMLItem& child = *item.Items(i);
        if (AnsiSameText(child.Name, kItemName)) serializer.ApplyPropertiesText(child.Text, *Add());
    }
    // The memos take the look of the styles just read.
    Apply();
}

void TrpStyles::SaveToStream(TStream& stream) {
    TrpXMLDocument document;
    document.AutoIndent = true;
    SaveToXMLItem(document.Root());
    document.SaveToStream(stream);
}

void TrpStyles::LoadFromStream(TStream& stream) {
    // Emptied before the text is read, so a reader error leaves no styles. With a foreign root
    // Name stays as it was and Apply is not run, so the memos keep their look.
    Clear();
    TrpXMLDocument document;
    document.LoadFromStream(stream);
    if (AnsiSameText(document.Root().Name, kRootName)) LoadFromXMLItem(document.Root(), document.LegacyHeader);
}

void TrpStyles::SaveToFile(const std::string& fileName) {
    TMemoryStream bytes;  // a failed save leaves no half-written file behind
    SaveToStream(bytes);
    bytes.SaveToFile(fileName);
}

void TrpStyles::LoadFromFile(const std::string& fileName) {
    // Opened before LoadFromStream clears anything, so a file that cannot be opened costs no
    // styles.
    TFileStream stream(fileName, fmOpenRead);
    LoadFromStream(stream);
}
