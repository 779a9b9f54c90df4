// The script XML tree: items, attributes and their escaping, reading and
// writing, and what a broken or hostile text gets.
#include "script/xml/XMLDocument.h"
#include "script/xml/XMLReader.h"
#include "script/xml/XMLText.h"
#include "tests/support/TempFolder.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

namespace {

// A parse error passes through to the caller, and the items attached before it stay in the
// document; the test of broken texts relies on both.
void Load(TscXMLDocument& document, const std::string& text) {
    TStringStream stream(text);
    document.LoadFromStream(stream);
}

std::string Save(const TscXMLDocument& document) {
    TStringStream stream;
    document.SaveToStream(stream);
    return stream.DataString();
}

// Runs the action and hands back the message of the Exception it raised; an exception outside that
// family escapes and fails the test. The fixed answer for no exception contains none of the words
// the tests search for, so a missing error fails their checks and shows in the output.
std::string ExceptionText(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

}  // namespace

TEST(ScriptXMLText, EscapesOnlyWhatBreaksATag) {
    struct Case {
        std::string value;
        std::string escaped;
    };
    // The ampersand is escaped only where decoding would act on what follows: before "#" and
    // before "quot;". "&amp;" and "&lt;" stay as they are because the decoder does not know them,
    // so they come back unchanged too.
    const Case cases[] = {
        {"a<b", "a&#60;b"},
        {"x > 1", "x &#62; 1"},
        {"say \"hi\"", "say &#34;hi&#34;"},
        {"two\r\nlines", "two&#13;&#10;lines"},
        {"a & b &amp; &lt;", "a & b &amp; &lt;"},
        {"Привет", "Привет"},
        // What would read back as an entity keeps its ampersand.
        {"&quot;", "&#38;quot;"},
        {"'&#60;' &#x &#", "'&#38;#60;' &#38;#x &#38;#"},
        {"&", "&"},
    };
    // Each pair is checked both ways, so a change to the set of escaped characters has to be made
    // in the encoder and the decoder together.
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeXMLText(c.value), c.escaped) << c.value;
        EXPECT_EQ(DecodeXMLText(c.escaped), c.value) << c.escaped;
    }
}

TEST(ScriptXMLText, DecodesNumberedAndQuotEntitiesOnly) {
    EXPECT_EQ(DecodeXMLText("&#60;&#62;&quot;&lt;&amp;"), "<>\"&lt;&amp;");
    // 1025 is U+0401, a number too large for one byte: the decoder has to give the whole
    // character, not the number's low byte.
    EXPECT_EQ(DecodeXMLText("&#1025;"), "Ё");
    // The last character never starts a sequence, nor does "&#" at the end.
    EXPECT_EQ(DecodeXMLText("a&"), "a&");
    EXPECT_EQ(DecodeXMLText("a&#"), "a&#");
}

TEST(ScriptXMLText, BrokenCharacterReferenceIsAnErrorWithItsPlace) {
    // Each would have sent the scan for ";" past the text, or made a wrong character.
    for (const char* text : {"ab&#60", "&#6x;", "&#;", "x&#99999999999;"}) {
        const std::string message = ExceptionText([&] { DecodeXMLText(text); });
        EXPECT_NE(message.find("позиция"), std::string::npos) << text << ": " << message;
    }
    // The place is that of the ampersand, counted from one: in "ab&#60" it is the third character.
    EXPECT_NE(ExceptionText([] { DecodeXMLText("ab&#60"); }).find("позиция 3"), std::string::npos);
}

TEST(ScriptXMLItem, PropReadsWritesAndReplacesAttributes) {
    TscXMLItem item;
    item.SetProp("text", "a<b");
    item.SetProp("pos", "1:2");
    EXPECT_EQ(item.Text(), "text=\"a&#60;b\" pos=\"1:2\"");
    // Names match without regard to case. The new attribute takes the old one's place in the text
    // and brings its own spelling, so "text" becomes "TEXT" and still stands before "pos".
    item.SetProp("TEXT", "c");
    EXPECT_EQ(item.Text(), "TEXT=\"c\" pos=\"1:2\"");
    EXPECT_EQ(item.Prop("Text"), "c");
    EXPECT_EQ(item.Prop("pos"), "1:2");
    // Only whole names at an attribute's start.
    EXPECT_EQ(item.Prop("os"), "");
    EXPECT_EQ(item.Prop("missing"), "");
}

TEST(ScriptXMLItem, ChildrenMoveBetweenParentsAndFreeThemselves) {
    TscXMLItem a, b;
    TscXMLItem* first = a.Add();
    first->SetName("first");
    TscXMLItem* second = a.Add();
    second->SetName("second");
    // Adding an item that already has a parent moves it: it leaves the first list, so it does not
    // hang in two trees at once.
    b.AddItem(first);
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(first->Parent(), &b);
    a.InsertItem(0, first);
    EXPECT_EQ(a.Items(0), first);
    EXPECT_EQ(b.Count(), 0);
    // With "first" back at index 0, "second" is pushed to index 1. Find gives an index, ignores
    // case and answers -1 for an unknown name.
    EXPECT_EQ(a.Find("SECOND"), 1);
    EXPECT_EQ(a.Find("third"), -1);
    EXPECT_EQ(first->Root(), &a);
    // A deleted child takes itself off its parent's list; otherwise the parent would keep a
    // pointer to a freed item.
    delete second;
    EXPECT_EQ(a.Count(), 1);
    EXPECT_THROW(a.Items(1), EListError);
}

// The move to a place the list does not have is the list's index error; the
// item stays attached at the end, as the attaching came first.
TEST(ScriptXMLItem, InsertingAtAPlaceOutsideTheListIsAnIndexError) {
    struct Case {
        int index;
        bool fails;
    };
    // The item joins the two children before it is moved, so the valid places are 0 to 2. Index 2
    // is where it already stands, and 3 is the first one outside.
    const Case cases[] = {{0, false}, {2, false}, {3, true}, {-1, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.index);
        TscXMLItem parent;
        parent.Add();
        parent.Add();
        // The test does not delete the item in either branch: even after a refused place it is in
        // the parent's list.
        auto* item = new TscXMLItem();
        if (test.fails) {
            EXPECT_THROW(parent.InsertItem(test.index, item), EListError);
            EXPECT_EQ(parent.Items(2), item);
        } else {
            parent.InsertItem(test.index, item);
            EXPECT_EQ(parent.Items(test.index), item);
        }
        EXPECT_EQ(parent.Count(), 3);
    }
}

TEST(ScriptXMLItem, FindItemAddsWhatIsMissing) {
    TscXMLItem item;
    TscXMLItem* errors = item.FindItem("errors");
    EXPECT_EQ(item.Count(), 1);
    EXPECT_EQ(errors->Name(), "errors");
    // The second call, in other case, has to return the same item; the count below would be 2 if
    // it had added another.
    EXPECT_EQ(item.FindItem("ERRORS"), errors);
    EXPECT_EQ(item.Count(), 1);
}

TEST(ScriptXMLItem, CopyFromTakesADeepCopyAndNothingClears) {
    TscXMLItem source;
    source.SetName("a");
    source.SetText("x=\"1\"");
    source.SetData(7);
    source.Add()->Add()->SetName("grandchild");
    TscXMLItem copy;
    copy.Add();
    copy.Add();
    // The copy replaces what was there: the two children added above go, and the source's single
    // child comes, so the count is 1 and not 3.
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.Name(), "a");
    EXPECT_EQ(copy.Prop("x"), "1");
    EXPECT_EQ(copy.Data(), 7);
    ASSERT_EQ(copy.Count(), 1);
    // The children are new items, not shared pointers, so each tree can change or free its own.
    EXPECT_NE(copy.Items(0), source.Items(0));
    EXPECT_EQ(copy.Items(0)->Items(0)->Name(), "grandchild");
    // A null source is allowed and empties the item of its children.
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.Count(), 0);
}

// The four texts differ in the header, the space before the slash, a separate closing tag and
// inner text, yet each gives one item "a" with its attribute and no children.
TEST(ScriptXMLDocument, ChildlessElementsReadAlike) {
    for (const char* text : {"<?xml version=\"1.0\"?><a x=\"1\"/>", "<?xml version=\"1.0\"?><a x=\"1\" />",
                             "<?xml version=\"1.0\"?><a x=\"1\"></a>", "<?xml?><a x=\"1\">text</a>"}) {
        TscXMLDocument document;
        Load(document, text);
        EXPECT_EQ(document.Root()->Name(), "a") << text;
        EXPECT_EQ(document.Root()->Prop("X"), "1") << text;
        EXPECT_EQ(document.Root()->Count(), 0) << text;
    }
    TscXMLDocument bare;
    Load(bare, "<?xml?><a/>");
    EXPECT_EQ(bare.Root()->Name(), "a");
    EXPECT_EQ(bare.Root()->Prop("x"), "");
}

TEST(ScriptXMLDocument, CommentsAndCharacterDataLeaveNoTrace) {
    TscXMLDocument document;
    // Were "<comment>" inside the comment taken for a tag, it would become the root and "r" its
    // only child, and the count of 2 would fail. Text before, between and around elements makes no
    // items.
    Load(document, "<?xml?>\r\n<!-- a <comment> -- with -x- -->text<r><!-- --->still -->"
                   "<c n=\"1\"/>between<c n=\"2\"/></r>");
    ASSERT_EQ(document.Root()->Count(), 2);
    EXPECT_EQ(document.Root()->Items(1)->Prop("n"), "2");
}

TEST(ScriptXMLDocument, UnclosedElementsAtTheEndAreClosed) {
    TscXMLDocument document;
    // "a" and "b" have no closing tags; the end of the data between tags closes them. An end
    // inside a tag or a comment is an error, as the next test shows.
    Load(document, "<?xml?><a><b><c/>");
    ASSERT_EQ(document.Root()->Count(), 1);
    EXPECT_EQ(document.Root()->Items(0)->Items(0)->Name(), "c");
}

TEST(ScriptXMLDocument, BrokenTextsAreInvalidAndKeepWhatWasRead) {
    const char* broken[] = {
        "<a/>",                         // no header
        "<?xml?><a><b x=\"<\"/></a>",   // "<" inside a tag
        "<?xml?><a><b x=\"1\"",         // the data ends inside a tag
        "<?xml?><a><b></c></a>",        // closing tag of another name
        "<?xml?><a><!-- never closed",  // the data ends inside a comment
    };
    for (const char* text : broken) {
        TscXMLDocument document;
        EXPECT_EQ(ExceptionText([&] { Load(document, text); }), "Invalid file format") << text;
    }
    TscXMLDocument partial;
    // "</d>" does not match the open "c". By then both "b" and "c" hang on the root, as an element
    // is attached when its opening tag is read, so the count is 2.
    EXPECT_THROW(Load(partial, "<?xml?><a><b/><c></d></a>"), Exception);
    EXPECT_EQ(partial.Root()->Count(), 2);
}

TEST(ScriptXMLDocument, RoundTripsWithEscapingAndIndent) {
    TscXMLDocument document;
    // A new document already has a root item, so a tree can be built without loading anything.
    TscXMLItem* root = document.Root();
    root->SetName("language");
    root->SetProp("text", "Pascal \"Script\"");
    TscXMLItem* errors = root->Add();
    errors->SetName("errors");
    TscXMLItem* err = errors->Add();
    err->SetName("err20");
    err->SetProp("text", "'>' expected\r\n<\">");
    root->Add()->SetName("types");

    // Without indenting there is no line break between tags. The break inside the value is written
    // as numbers, and an element without children gets the short form.
    EXPECT_EQ(Save(document),
              "<?xml version=\"1.0\"?><language text=\"Pascal &#34;Script&#34;\"><errors>"
              "<err20 text=\"'&#62;' expected&#13;&#10;&#60;&#34;&#62;\"/></errors><types/></language>");
    // Indenting adds two spaces for each level below the root and ends each line with "\r\n", the
    // last one too.
    document.SetAutoIndent(true);
    const std::string indented = Save(document);
    EXPECT_EQ(indented,
              "<?xml version=\"1.0\"?>\r\n<language text=\"Pascal &#34;Script&#34;\">\r\n  <errors>\r\n"
              "    <err20 text=\"'&#62;' expected&#13;&#10;&#60;&#34;&#62;\"/>\r\n  </errors>\r\n  <types/>\r\n"
              "</language>\r\n");

    TscXMLDocument back;
    // Reading the indented form back shows that the added spaces and breaks count as character
    // data and vanish, while the break inside the attribute survives through its escapes.
    Load(back, indented);
    EXPECT_EQ(back.Root()->Prop("text"), "Pascal \"Script\"");
    EXPECT_EQ(back.Root()->Items(0)->Items(0)->Prop("TEXT"), "'>' expected\r\n<\">");
    EXPECT_EQ(back.Root()->Items(1)->Name(), "types");
}

TEST(ScriptXMLDocument, LargeTreesPassTheWriteBuffer) {
    TscXMLDocument document;
    document.Root()->SetName("program");
    // The nodes alone come to 30,890 characters: ten of 13, ninety of 14, nine hundred of 15 and a
    // thousand of 16.
    for (int i = 0; i < 2000; ++i) {
        TscXMLItem* item = document.Root()->Add();
        item->SetName("node");
        item->SetProp("n", std::to_string(i));
    }
    TscXMLDocument back;
    Load(back, Save(document));
    ASSERT_EQ(back.Root()->Count(), 2000);
    EXPECT_EQ(back.Root()->Items(1999)->Prop("n"), "1999");
}

TEST(ScriptXMLDocument, ReaderLeavesTheStreamAfterWhatItRead) {
    TStringStream stream("<?xml?><a><b/></a>TAIL");
    TscXMLDocument document;
    document.LoadFromStream(stream);
    // The stream must stand right behind "</a>". A reader that fetches ahead has to set the
    // position back, or whoever reads the stream next loses data.
    EXPECT_EQ(stream.ReadString(4), "TAIL");
}

TEST(ScriptXMLDocument, DeepNestingIsRefusedNotOverflowed) {
    std::string text = "<?xml?>";
    for (int i = 0; i < 100000; ++i) text += "<a>";
    TscXMLDocument document;
    const std::string message = ExceptionText([&] { Load(document, text); });
    // Too deep a tree has its own message, distinct from "Invalid file format", and must be
    // reported before the recursion or the tree's size uses up the stack.
    EXPECT_NE(message.find("вложенность"), std::string::npos) << message;

    std::string allowed = "<?xml?>";
    // Exactly the limit is still accepted. No closing tags are needed, since the end of the data
    // closes the open elements.
    for (int i = 0; i < kMaxXMLDepth; ++i) allowed += "<a>";
    TscXMLDocument deep;
    EXPECT_NO_THROW(Load(deep, allowed));
}

TEST(ScriptXMLDocument, FilesRoundTripAndUnreadableOnesSayWhy) {
    TempFolder folder;
    TscXMLDocument document;
    document.Root()->SetName("program");
    TscXMLItem* item = document.Root()->Add();
    item->SetName("string");
    item->SetProp("text", "<x>");
    const std::string name = (folder.Path() / "il.xml").string();
    document.SaveToFile(name);
    TscXMLDocument back;
    back.LoadFromFile(name);
    EXPECT_EQ(back.Root()->Items(0)->Prop("text"), "<x>");

    const std::string missing = ExceptionText([&] { back.LoadFromFile((folder.Path() / "none.xml").string()); });
    EXPECT_NE(missing.find("Не удалось прочитать файл"), std::string::npos) << missing;
    EXPECT_NE(missing.find("none.xml"), std::string::npos) << missing;
    // On Linux a folder can be opened for reading and fails only at the read itself, so that step
    // has to report the same error as a failed opening.
    const std::string isFolder = ExceptionText([&] { back.LoadFromFile(folder.Path().string()); });
    EXPECT_NE(isFolder.find("Не удалось прочитать файл"), std::string::npos) << isFolder;
}
