/*
 * Tests attribute escaping, the element tree and the document that reads, writes and swaps out
 * elements. XmlLoad and XmlSaved pass documents through string streams in memory, so many tests
 * compare whole texts. An element keeps its attributes as one escaped string, which Prop and
 * SetProp search and edit. Refused texts are checked by message and by the byte position the
 * exception carries. Elements marked Unloadable can stay in a stream or a temporary file until
 * LoadItem or a save needs them.
 */
#include "report/xml/XmlDocument.h"
#include "report/xml/XmlText.h"
#include "tests/support/TempFolder.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The document is not const because saving may have to read swapped-out elements back in for the
// writing.
std::string XmlSaved(TrpXMLDocument& doc) {
    TStringStream out;
    doc.SaveToStream(out);
    return out.DataString();
}

void XmlLoad(TrpXMLDocument& doc, const std::string& text) {
    TStringStream in(text);
    doc.LoadFromStream(in);
}

TEST(XmlTextTest, EscapingTable) {
    // Special characters become decimal references. An "&quot;" already in the text is taken for a
    // quote, so its ampersand is not escaped a second time.
    const std::pair<std::string, std::string> cases[] = {
        {"a&b", "a&#38;b"},
        {"<x>", "&#60;x&#62;"},
        {"say \"hi\"", "say &#34;hi&#34;"},
        {"1\r\n2", "1&#13;&#10;2"},
        {"&quot;", "&#34;"},
        {"plain Текст", "plain Текст"},
        {"", ""},
    };
    for (const auto& [raw, escaped] : cases) EXPECT_EQ(EscapeAttrText(raw), escaped) << raw;
}

TEST(XmlTextTest, EscapedValuesReadBackWhateverTheirLength) {
    for (int length : {1, 31, 32, 300, 5000}) {
        std::string value;
        // Seven characters repeat, six of which grow to five bytes, so 7 become 31 and the longest
        // value, 5000, becomes 22144.
        for (int i = 0; i < length; ++i) value += "&<>\"\r\nx"[i % 7];
        EXPECT_EQ(UnescapeAttrText(EscapeAttrText(value)), value) << length;
    }
    // The one text here that does not come back as it was: escaping had already read "&quot;" as a
    // quote.
    EXPECT_EQ(UnescapeAttrText(EscapeAttrText("a&quot;b")), "a\"b");
}

TEST(XmlTextTest, UnescapingTable) {
    // Unescaping makes a single pass and does not look at its own output again. 321 modulo 256 is
    // 65, hence the second "A". Unknown names and references without a closing semicolon stay as
    // plain text.
    const std::pair<std::string, std::string> cases[] = {
        {"&quot;&amp;&lt;&gt;", "\"&<>"},
        {"&#65;&#321;", "AA"},   // codes modulo 256
        {"&nbsp; & x", "&nbsp; & x"},
        {"tail &#", "tail &#"},
        {"never closed &#12", "never closed &#12"},
        {"&#38;#34;", "&#34;"},  // one level at a time
    };
    for (const auto& [escaped, raw] : cases) EXPECT_EQ(UnescapeAttrText(escaped), raw) << escaped;
    // A reference that is closed but holds no number throws, where an unclosed one is only copied.
    EXPECT_THROW(UnescapeAttrText("&#x;"), EConvertError);
}

TEST(XmlTextTest, ValuesAsAttributeText) {
    EXPECT_EQ(VariantAttrText(true), "1");
    EXPECT_EQ(VariantAttrText(false), "0");
    EXPECT_EQ(VariantAttrText(std::int64_t{-12}), "-12");
    // The decimal separator is a comma, so a reader of these values must expect one.
    EXPECT_EQ(VariantAttrText(2.5), "2,5");
    EXPECT_EQ(VariantAttrText(std::string("a<b")), "a&#60;b");
    EXPECT_EQ(VariantAttrText(TrpValue()), "");
    // The same kinds held in a Variant.
    EXPECT_EQ(VariantAttrText(Variant(std::string("a<b"))), "a&#60;b");
    EXPECT_EQ(VariantAttrText(Variant(true)), "1");
    EXPECT_EQ(VariantAttrText(Variant(false)), "0");
    // Day 0 is 30 December 1899, so day 2 is 1 January 1900; the .75, six in the evening, is
    // dropped.
    EXPECT_EQ(VariantAttrText(Variant::FromDate(2.75)), "01.01.1900");  // the time is lost
}

TEST(XmlItemTest, PropReadsAndReplacesAttributesInPlace) {
    TrpXMLItem item;
    item.Text = "Name=\"Memo1\" Visible=\"False\"";
    EXPECT_EQ(item.Prop("name"), "Memo1");
    EXPECT_EQ(item.Prop("VISIBLE"), "False");
    EXPECT_EQ(item.Prop("Missing"), "");
    // The value is escaped on its way into Text, and only the quoted part changes, so the
    // attributes keep their order. Names are matched without regard to case, and Prop gives the
    // value unescaped.
    item.SetProp("Name", "A&B");
    EXPECT_EQ(item.Text, "Name=\"A&#38;B\" Visible=\"False\"");
    item.SetProp("Left", "10");
    EXPECT_EQ(item.Text, "Name=\"A&#38;B\" Visible=\"False\" Left=\"10\"");
    EXPECT_EQ(item.Prop("Name"), "A&B");
    TrpXMLItem empty;
    empty.SetProp("Top", "1");
    // The first attribute gets no blank in front; the blank only separates it from earlier ones.
    EXPECT_EQ(empty.Text, "Top=\"1\"");
}

TEST(XmlItemTest, AnElementIsNotTakenIntoItselfNorIntoWhatItHolds) {
    TrpXMLItem root;
    TrpXMLItem* child = root.Add();
    TrpXMLItem* grandchild = child->Add();
    TrpXMLItem* other = root.Add();
    // Each of these three calls would close a ring: an element in itself, the root in its
    // grandchild, a parent in its own child. They are ignored without an exception, and the counts
    // stay as they were.
    child->AddItem(child);
    grandchild->AddItem(&root);
    grandchild->InsertItem(0, child);
    EXPECT_EQ(root.Count(), 2);
    EXPECT_EQ(child->Count(), 1);
    EXPECT_EQ(grandchild->Count(), 0);
    // Control: a sibling may move in.
    grandchild->InsertItem(0, other);
    EXPECT_EQ(grandchild->Count(), 1);
    // The move also took the sibling out of the root, so no element has two parents.
    EXPECT_EQ(root.Count(), 1);
}

TEST(XmlItemTest, ChildrenMoveBetweenParentsAndLeaveWhenFreed) {
    TrpXMLItem a, b;
    TrpXMLItem* x = a.Add();
    x->Name = "x";
    a.Add()->Name = "y";
    // Inserting x into b removes it from a, which moves "y" down to index 0 for the Find below.
    b.InsertItem(0, x);
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(b.Items(0), x);
    EXPECT_EQ(x->Parent(), &b);
    EXPECT_EQ(a.Find("Y"), 0);
    // FindItem adds the element when it is missing, which is why the count goes from 1 to 2.
    EXPECT_EQ(a.FindItem("z")->Name, "z");
    EXPECT_EQ(a.Count(), 2);
    // The destructor takes x out of its parent, so b holds no dangling pointer when it is
    // destroyed itself.
    delete x;
    EXPECT_EQ(b.Count(), 0);
}

TEST(XmlDocumentTest, WritesTheIndentedFormAndReadsItBack) {
    TrpXMLDocument doc;
    doc.AutoIndent = true;
    doc.Root().Name = "TrpReport";
    doc.Root().Text = "Version=\"1.0.0\"";
    TrpXMLItem* page = doc.Root().Add();
    page->Name = "TrpReportPage";
    page->Text = "Name=\"Page1\"";
    page->Add()->Name = "TrpMemoView";
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<TrpReport Version=\"1.0.0\">\r\n"
        "  <TrpReportPage Name=\"Page1\">\r\n"
        "    <TrpMemoView/>\r\n"
        "  </TrpReportPage>\r\n"
        "</TrpReport>\r\n";
    EXPECT_EQ(XmlSaved(doc), expected);

    TrpXMLDocument back;
    XmlLoad(back, expected);
    // The header this writer makes counts as legacy; version 1.1 or a standalone declaration,
    // tested below, does not.
    EXPECT_TRUE(back.LegacyHeader);
    back.AutoIndent = true;
    EXPECT_EQ(XmlSaved(back), expected);
}

TEST(XmlDocumentTest, ForgivingReadingOfTheEnginesOwnForm) {
    TrpXMLDocument doc;
    // The comment ends only at "-->", so neither the tag nor the lone "--" inside it matters. End
    // tags are matched without regard to case.
    XmlLoad(doc,
         "<?xml version=\"1.1\" encoding=\"utf-8\"?>"
         "<Root a=\"1\">text is skipped<!-- a <comment> -- here --><One/><Two b=\"2\"/>"
         "<three></THREE><Four c=\"3\" /></root>");
    EXPECT_FALSE(doc.LegacyHeader);
    ASSERT_EQ(doc.Root().Count(), 4);
    EXPECT_EQ(doc.Root().Items(0)->Name, "One");
    EXPECT_EQ(doc.Root().Items(1)->Prop("b"), "2");
    EXPECT_EQ(doc.Root().Items(2)->Count(), 0);
    EXPECT_EQ(doc.Root().Items(3)->Prop("c"), "3");
    // The blank before "/>" must not hide the slash, or Four would stay open and take the root's
    // end tag for its own.
    EXPECT_EQ(doc.Root().Items(3)->Count(), 0);
}

TEST(XmlDocumentTest, StandaloneDeclarationMeansUtf8Strings) {
    TrpXMLDocument doc;
    XmlLoad(doc, "<?xml version=\"1.0\" standalone=\"yes\"?><a/>");
    EXPECT_FALSE(doc.LegacyHeader);
}

TEST(XmlDocumentTest, TextCutBeforeItsLastEndTagsStillLoads) {
    TrpXMLDocument doc;
    // Only missing end tags are forgiven; a text cut inside a tag is an error, as the damaged
    // cases show.
    XmlLoad(doc, "<?xml version=\"1.0\"?><a><b><c/>");
    ASSERT_EQ(doc.Root().Count(), 1);
    EXPECT_EQ(doc.Root().Items(0)->Items(0)->Name, "c");
}

struct DamagedCase {
    const char* what;
    std::string text;
    std::int64_t position;
};

TEST(XmlDocumentTest, DamagedTextsGiveTheErrorAndItsPosition) {
    // The position is the number of bytes read when the damage is noticed. The header takes 21, so
    // in the third case "<a <" ends at 25, and in the last one "<a><b></c>" ends at 31.
    const DamagedCase cases[] = {
        {"no header", "<a/>", 4},
        {"empty", "", 0},
        {"less-than inside a tag", "<?xml version=\"1.0\"?><a <b/>", 25},
        {"tag cut by the end", "<?xml version=\"1.0\"?><a x=\"1", 28},
        {"header cut by the end", "<?xml vers", 10},
        {"end tag of another element", "<?xml version=\"1.0\"?><a><b></c></a>", 31},
    };
    for (const auto& c : cases) {
        TrpXMLDocument doc;
        try {
            XmlLoad(doc, c.text);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const TrpInvalidXMLException& e) {
            EXPECT_EQ(e.Message(), "Неверный формат файла") << c.what;
            EXPECT_EQ(e.Position(), c.position) << c.what;
            EXPECT_NE(e.Described().find(std::to_string(c.position)), std::string::npos);
        }
    }
}

// Refused saying the nesting is why, at the byte where the element too deep starts.
TEST(XmlDocumentTest, NestingBeyondTheLimitIsRefusedNotFollowed) {
    const std::string head = "<?xml version=\"1.0\"?>";
    std::string text = head;
    for (int i = 0; i < 100000; ++i) text += "<a>";
    TrpXMLDocument doc;
    try {
        XmlLoad(doc, text);
        ADD_FAILURE() << "no error";
    } catch (const TrpInvalidXMLException& e) {
        // With a limit of 256 this is 21 + 3 * 257 = 792, where the 258th "<a>" starts, counting
        // the root as the first. The expected message spells out 256, so it has to change together
        // with the constant.
        const std::size_t tooDeep = head.size() + 3 * (kMaxXmlDepth + 1);
        EXPECT_EQ(e.Described(), "Неверный формат файла: элементы вложены глубже 256 уровней (байт " +
                                     std::to_string(tooDeep) + ")");
    }
    std::string fine = "<?xml version=\"1.0\"?>";
    for (int i = 0; i < kMaxXmlDepth; ++i) fine += "<a>";
    // The same document is used again, so a refused load must leave it able to take another text.
    EXPECT_NO_THROW(XmlLoad(doc, fine));
}

TEST(XmlDocumentTest, UnloadableElementsCarryTheMarkerAndLoadOnDemand) {
    TrpXMLDocument doc;
    doc.Root().Name = "pages";
    TrpXMLItem* page = doc.Root().Add();
    page->Name = "page";
    page->Text = "n=\"1\"";
    // Makes the writer add ld="0" after the element's own attributes, the mark by which a partial
    // load knows what to leave out.
    page->Unloadable = true;
    page->Add()->Name = "obj";
    TrpXMLItem* bare = doc.Root().Add();
    bare->Name = "page";
    bare->Unloadable = true;
    bare->Add()->Name = "other";
    std::string text = XmlSaved(doc);
    EXPECT_NE(text.find("<page n=\"1\" ld=\"0\"><obj/></page>"), std::string::npos) << text;
    EXPECT_NE(text.find("<page ld=\"0\"><other/></page>"), std::string::npos) << text;

    TrpXMLDocument partial;
    // The document takes over the stream, because LoadItem reads the skipped elements from it
    // later.
    partial.LoadPartially(std::make_unique<TStringStream>(text));
    TrpXMLItem& first = *partial.Root().Items(0);
    EXPECT_FALSE(first.Loaded);
    EXPECT_EQ(first.Count(), 0);
    // The marker is removed from Text, so the attributes look the same before and after loading,
    // and saving does not write it twice.
    EXPECT_EQ(first.Text, "n=\"1\"");
    EXPECT_FALSE(partial.Root().Items(1)->Loaded);
    partial.LoadItem(first);
    EXPECT_TRUE(first.Loaded);
    ASSERT_EQ(first.Count(), 1);
    EXPECT_EQ(first.Items(0)->Name, "obj");
    EXPECT_EQ(first.Text, "n=\"1\"");
    // Writing a partially loaded document reads the swapped parts back.
    EXPECT_EQ(XmlSaved(partial), text);
}

TEST(XmlDocumentTest, SwapFileHoldsUnloadedElementsAndGoesAway) {
    TempFolder folder;
    std::string swapName;
    {
        TrpXMLDocument doc;
        doc.TempDir = folder.Path().string();
        doc.Root().Name = "pages";
        TrpXMLItem* page = doc.Root().Add();
        page->Name = "page";
        page->Unloadable = true;
        page->Add()->Text = "x=\"1\"";
        page->Items(0)->Name = "memo";
        std::string before = XmlSaved(doc);
        doc.UnloadItem(*page);
        // Copied while the document exists, since the name is needed after it is gone.
        swapName = doc.TempFile();
        EXPECT_EQ(std::filesystem::path(swapName).parent_path(), folder.Path());
        EXPECT_TRUE(std::filesystem::path(swapName).filename().string().starts_with("fr"));
        EXPECT_FALSE(page->Loaded);
        EXPECT_EQ(page->Count(), 0);
        EXPECT_EQ(XmlSaved(doc), before);
        EXPECT_EQ(page->Count(), 0);  // swapped out again after the write
        doc.LoadItem(*page);
        EXPECT_EQ(page->Items(0)->Prop("x"), "1");
    }
    EXPECT_FALSE(std::filesystem::exists(swapName));
}

}  // namespace

namespace {

std::string XmlRepeated(const std::string& element, std::int64_t count) {
    std::string text;
    // The longest text is 50 million bytes; reserving avoids copying it again and again as it
    // grows.
    text.reserve(element.size() * static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) text += element;
    return text;
}

}  // namespace

// Texts far larger than any report are refused as soon as a bound is passed,
// saying which; a text at the bounds still loads.
TEST(XmlDocumentTest, TextsPastTheBoundsAreRefusedSayingWhich) {
    const std::string head = "<?xml version=\"1.0\"?>";
    const std::string pageOfMemos = "<p>" + XmlRepeated("<m/>", kMaxXmlChildren) + "</p>";
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"one object more on a page", head + "<p>" + XmlRepeated("<m/>", kMaxXmlChildren + 1) + "</p>",
         "в одном элементе больше 100000 вложенных (объектов страницы или страниц)"},
        {"full pages past the report's elements",
         head + "<r>" + XmlRepeated(pageOfMemos, kMaxXmlItems / kMaxXmlChildren) + "<p><m/></p></r>",
         "в нём больше 1000000 элементов"},
        {"ten million line ends in one attribute",
         head + "<m Text=\"" + XmlRepeated("&#13;", 10000000) + "\"/>", "описание одного элемента длиннее 32 МБ"},
    };
    for (const auto& c : cases) {
        TrpXMLDocument doc;
        try {
            XmlLoad(doc, c.text);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const TrpXMLTooLargeException& e) {
            EXPECT_EQ(e.Message(), "Файл слишком велик для отчёта: " + c.message) << c.what;
            EXPECT_LT(e.Position(), static_cast<std::int64_t>(c.text.size())) << c.what << ": read to the end";
        }
    }
    TrpXMLDocument atTheBounds;
    // Nine pages: 900000 memos, nine pages and the root make 900010 elements. A tenth full page
    // would go over the limit.
    XmlLoad(atTheBounds, head + "<r>" + XmlRepeated(pageOfMemos, kMaxXmlItems / kMaxXmlChildren - 1) + "</r>");
    ASSERT_EQ(atTheBounds.Root().Count(), kMaxXmlItems / kMaxXmlChildren - 1);
    EXPECT_EQ(atTheBounds.Root().Items(0)->Count(), kMaxXmlChildren);
}
