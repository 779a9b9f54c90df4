/*
 * Writes a report's collections to form data and reads them back. The XML form is a list holding
 * one inner list per item, each with a single string of attributes; the plain form is left to the
 * writer and reader. Loading tells the two apart by the type of the next value.
 */
#include "report/storage/CollectionStorage.h"

#include "report/objects/Report.h"
#include "report/storage/XmlSerializer.h"
#include "report/utils/Conversions.h"
#include "ui/core/Collection.h"
#include "ui/core/Reader.h"
#include "ui/core/TypeInfo.h"
#include "ui/core/Writer.h"
#include "ui/variant/Variant.h"

namespace {

// Texts of the older form data keep bytes of 128 and above escaped, in
// string properties and in variants holding a string.
void DecodeHighChars(TCollectionItem& item) {
    // Properties without both a getter and a setter are skipped, as the decoded text could not be
    // put back.
    for (const TPropInfo* property : item.ClassType().Properties()) {
        if (property->Kind == TTypeKind::tkString && property->GetStr && property->SetStr)
            property->SetStr(item, rpEscapeHighChars(property->GetStr(item), false));
        if (property->Kind == TTypeKind::tkVariant && property->GetVariant && property->SetVariant) {
            const Variant value = property->GetVariant(item);
            if (value.IsString()) property->SetVariant(item, Variant(rpEscapeHighChars(value.AsString(), false)));
        }
    }
}

// A collection read twice in one template frees the items of the first
// read: their references must not be resolved afterwards.
void ForgetFixupsOf(const TCollection& collection, TrpXMLSerializer* reader) {
    if (!reader) return;
    std::erase_if(reader->Fixups, [&](const TrpXMLSerializer::Fixup& fixup) {
        for (int i = 0; i < collection.Count(); ++i)
            if (fixup.object == collection.Items(i)) return true;
        return false;
    });
}

void AddErrors(TrpReport& report, const TStringList& errors) {
    for (int i = 0; i < errors.Count(); ++i) report.Errors().Add(errors.Strings(i));
}

}  // namespace

void rpStoreCollection(const TCollection& collection, TWriter& writer, TrpReport& report) {
    if (!report.IsWritingObject()) {
        writer.WriteCollection(collection);
        return;
    }
    TrpXMLSerializer serializer(nullptr);
    serializer.Owner = &report;
    writer.WriteListBegin();
    for (int i = 0; i < collection.Count(); ++i) {
        writer.WriteListBegin();
        writer.WriteLongString(serializer.PropertiesText(*collection.Items(i), "", nullptr));
        writer.WriteListEnd();
    }
    writer.WriteListEnd();
}

void rpLoadCollection(TCollection& collection, TReader& reader, TrpReport& report) {
    // Must run while the old items are still in the collection, because fixups are matched by item
    // address and both branches below replace the items.
    ForgetFixupsOf(collection, report.CurrentReader());
    if (reader.NextValue() == TValueType::vaCollection) {
        reader.ReadCollection(collection);
        for (int i = 0; i < collection.Count(); ++i) DecodeHighChars(*collection.Items(i));
        return;
    }
    collection.Clear();
    TrpXMLSerializer own(nullptr);
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        reader.ReadListBegin();
        TCollectionItem* item = collection.Add();
        std::string text = reader.ReadString();
        // During a template read the active reader takes the text, so the item's references join
        // that reader's fixups. Otherwise a local serializer reads it.
        if (TrpXMLSerializer* active = report.CurrentReader()) {
            active->ApplyPropertiesText(text, *item);
        } else {
            own.ReadPersistentStr(&report, *item, text);
            AddErrors(report, own.Errors);
            // Without this, an error from the first item would be added to the report again with
            // every later item.
            own.Errors.Clear();
        }
        reader.ReadListEnd();
    }
    reader.ReadListEnd();
}
