/*
 * Checks that a collection written to a stream by rpStoreCollection comes back through
 * rpLoadCollection in both of its forms. The report's writing flag picks the form while storing;
 * loading is told nothing and works it out from the data. The fixture holds the report, a source
 * collection, a target collection and the stream between them, and Store rewinds the stream so
 * that Load can follow at once. A bad attribute value goes to an error list, while data of the
 * wrong shape makes the load throw. The last test takes report variables through the same two
 * calls.
 */
#include "report/objects/Report.h"
#include "report/storage/CollectionStorage.h"
#include "report/storage/XmlSerializer.h"
#include "report/utils/Conversions.h"
#include "report/variables/Variables.h"
#include "ui/core/Collection.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/Reader.h"
#include "ui/core/Writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A small item with one text and one whole number, so that both kinds of property pass through the
// storage.
class TStoredItem : public TCollectionItem {
    DECLARE_CLASS_INFO
public:
    using TCollectionItem::TCollectionItem;
    std::string Name;
    int Size = 0;
};

}  // namespace

// The property names given here are the attribute names in the XML form, as in Name="Шапка"
// Size="4".
const TClassInfo& TStoredItem::StaticClass() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const TClassInfo info = TPublished<TStoredItem>("TStoredItem", TCollectionItem::StaticClass())
                                       .String("Name", &TStoredItem::Name, &TStoredItem::Name)
                                       .Integer("Size", &TStoredItem::Size, &TStoredItem::Size, 0)
                                       .Build();
    return info;
}

namespace {

using Items = std::vector<std::pair<std::string, int>>;

// Appends without clearing, so a caller that reuses a collection clears it first. The cast holds
// because the collections passed in were created with the class info of TStoredItem.
void Fill(TCollection& c, const Items& items) {
    for (const auto& [name, size] : items) {
        auto* item = static_cast<TStoredItem*>(c.Add());
        item->Name = name;
        item->Size = size;
    }
}

// Copies the items into plain pairs, which compare with == in order and print in a failure
// message.
Items Contents(const TCollection& c) {
    Items items;
    for (int i = 0; i < c.Count(); ++i) {
        auto* item = static_cast<TStoredItem*>(c.Items(i));
        items.emplace_back(item->Name, item->Size);
    }
    return items;
}

// GoogleTest builds a new fixture for each test, so nothing carries over between tests. A loop
// inside one test shares these members and has to clear them itself.
struct CollectionStorage : ::testing::Test {
    TrpReport report{nullptr};
    TCollection stored{TStoredItem::StaticClass()};
    TCollection loaded{TStoredItem::StaticClass()};
    TMemoryStream data;

    // The flag is on for the write alone, so Load runs with it off in both forms. The position
    // goes back to 0 because the writer leaves it behind the data.
    void Store(bool writingXml) {
        report.SetWritingObject(writingXml);
        TWriter writer(data);
        rpStoreCollection(stored, writer, report);
        report.SetWritingObject(false);
        data.SetPosition(0);
    }
    void Load() {
        TReader reader(data);
        rpLoadCollection(loaded, reader, report);
    }
};

TEST_F(CollectionStorage, BothFormsGiveTheItemsBack) {
    // The rows cover an empty name with a zero size, a negative size, and quotes and angle
    // brackets that the XML form has to escape.
    const Items items = {{"Заголовок", 12}, {"", 0}, {"Итог \"сумма\" <всего>", -3}};
    for (bool writingXml : {true, false}) {
        stored.Clear();
        loaded.Clear();
        data.Clear();
        Fill(stored, items);
        Fill(loaded, {{"старый", 1}});  // what was there goes
        Store(writingXml);
        // The first byte tells the forms apart: a list for the XML form, a collection for plain
        // form data.
        TValueType form = static_cast<TValueType>(static_cast<unsigned char>(data.Memory()[0]));
        EXPECT_EQ(form, writingXml ? TValueType::vaList : TValueType::vaCollection);
        Load();
        EXPECT_EQ(Contents(loaded), items) << writingXml;
        // The load must use up the data exactly; an unread tail would be taken for the next value
        // in a longer stream.
        EXPECT_EQ(data.Position(), data.Size()) << writingXml;
        EXPECT_EQ(report.Errors().Count(), 0);
    }
}

// The outer list is the collection, each inner list is one item, and an item holds a single string
// with its attributes.
TEST_F(CollectionStorage, TheXmlFormCarriesEachItemsAttributeText) {
    Fill(stored, {{"Шапка", 4}});
    Store(true);
    TReader reader(data);
    reader.ReadListBegin();
    reader.ReadListBegin();
    // A long string whatever its length.
    EXPECT_EQ(reader.NextValue(), TValueType::vaLString);
    EXPECT_EQ(reader.ReadString(), " Name=\"Шапка\" Size=\"4\"");
    reader.ReadListEnd();
    // With one item stored, the outer list ends right after the inner one.
    EXPECT_TRUE(reader.EndOfList());
}

// The name is stored already escaped, and the load turns it back into the readable text.
TEST_F(CollectionStorage, PlainFormDataTextsHaveTheirHighBytesDecoded) {
    Fill(stored, {{rpEscapeHighChars("Пуск", true), 7}});
    Store(false);
    Load();
    EXPECT_EQ(Contents(loaded), (Items{{"Пуск", 7}}));
}

// The data is written by hand in the XML layout. Size is not a number, so it keeps its initial 0
// and adds one error, while the name read before it stays.
TEST_F(CollectionStorage, ABadAttributeIsReportedAndTheRestOfTheItemStays) {
    {
        TWriter writer(data);
        writer.WriteListBegin();
        writer.WriteListBegin();
        writer.WriteString(" Name=\"Шапка\" Size=\"много\"");
        writer.WriteListEnd();
        writer.WriteListEnd();
    }
    data.SetPosition(0);
    Load();
    EXPECT_EQ(Contents(loaded), (Items{{"Шапка", 0}}));
    EXPECT_EQ(report.Errors().Count(), 1);
}

// While the report has a current reader, the error goes to that reader's list and the report's own
// stays empty.
TEST_F(CollectionStorage, TheReadersSerializerCollectsTheErrorsWhileOneIsActive) {
    {
        TWriter writer(data);
        writer.WriteListBegin();
        writer.WriteListBegin();
        writer.WriteString(" Size=\"много\"");
        writer.WriteListEnd();
        writer.WriteListEnd();
    }
    data.SetPosition(0);
    TrpXMLSerializer active(nullptr);
    report.SetCurrentReader(&active);
    Load();
    // The serializer is local to this test while the report belongs to the fixture and outlives
    // it, so the pointer is taken back before the serializer goes.
    report.SetCurrentReader(nullptr);
    EXPECT_EQ(active.Errors.Count(), 1);
    EXPECT_EQ(report.Errors().Count(), 0);
    // The item is kept even though its one attribute failed.
    EXPECT_EQ(loaded.Count(), 1);
}

TEST_F(CollectionStorage, DataOfAnotherShapeIsRefused) {
    // Each row is a raw stream of value kinds and data. In the row with the long text, the four
    // bytes after the kind are its length, low byte first: 2147483647, with a single byte of text
    // behind it. The load must fail there rather than believe the length.
    const std::vector<std::vector<unsigned char>> damaged = {
        {},                                                  // nothing
        {static_cast<unsigned char>(TValueType::vaInt8), 5},  // no list
        {static_cast<unsigned char>(TValueType::vaList), static_cast<unsigned char>(TValueType::vaList),
         static_cast<unsigned char>(TValueType::vaInt8), 5},  // an item without its text
        {static_cast<unsigned char>(TValueType::vaList), static_cast<unsigned char>(TValueType::vaList),
         static_cast<unsigned char>(TValueType::vaLString), 0xFF, 0xFF, 0xFF, 0x7F, 'a'},  // cut long text
        {static_cast<unsigned char>(TValueType::vaList)},  // the list never ends
    };
    for (const auto& bytes : damaged) {
        data.Clear();
        if (!bytes.empty()) data.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        data.SetPosition(0);
        EXPECT_ANY_THROW(Load()) << bytes.size();
    }
}

}  // namespace

namespace {

// Report variables keep their values in both forms; texts of the older
// form data come back with their high bytes decoded.
TEST(VariableCollectionStorage, ValuesSurviveBothForms) {
    // A new report, stream and pair of variable lists in each pass keep the two forms apart.
    for (bool writingXml : {true, false}) {
        SCOPED_TRACE(writingXml ? "report XML form" : "form data");
        TrpReport report(nullptr);
        TrpVariables stored;
        stored.SetVariables("Count", std::int64_t{42});
        stored.SetVariables("Title", std::string("Апогей"));
        stored.SetVariables("Escaped", rpEscapeHighChars("Пуск", true));
        TMemoryStream data;
        report.SetWritingObject(writingXml);
        {
            TWriter writer(data);
            rpStoreCollection(stored, writer, report);
        }
        report.SetWritingObject(false);
        data.SetPosition(0);
        TrpVariables loaded;
        TReader reader(data);
        rpLoadCollection(loaded, reader, report);
        EXPECT_EQ(report.Errors().Count(), 0) << report.Errors().Text();
        ASSERT_EQ(loaded.Count(), 3);
        // Compared as text, so the check does not depend on which integer type the value has after
        // loading.
        EXPECT_EQ(ValueText(loaded.Variables("Count")), "42");
        EXPECT_EQ(ValueText(loaded.Variables("Title")), "Апогей");
        const std::string escaped = ValueText(loaded.Variables("Escaped"));
        // Only plain form data is decoded. In the XML form a text that happens to look escaped
        // comes back unchanged.
        EXPECT_EQ(escaped, writingXml ? rpEscapeHighChars("Пуск", true) : "Пуск");
    }
}

}  // namespace
