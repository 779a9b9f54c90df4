/*
 * Checks the XML form of report objects in both directions. SmallReport builds a fixed tree,
 * kExpectedXml is the exact text it must give, and reading that text must give the tree back.
 * Further tests use the serializer directly on attribute text without a document around it, to
 * check ancestors, line breaks, short attribute names and old encodings. The rest load damaged or
 * ambiguous templates and check that faults are listed while the sound parts still load.
 */
#include "report/objects/LineView.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/objects/ShapeView.h"
#include "report/storage/XmlSerializer.h"
#include "report/xml/XmlDocument.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A page with a memo, a shape and a line, as a report is built in code.
struct SmallReport {
    // The report comes first and holds the tree; the pointers below only refer into it and stay
    // valid as long as the report does.
    TrpReport report{nullptr};
    TrpReportPage* page;
    TrpMemoView* memo;
    TrpShapeView* shape;
    TrpLineView* line;

    SmallReport() {
        RegisterReportClasses();
        page = new TrpReportPage(&report);
        page->SetName("Page1");
        memo = new TrpMemoView(page);
        memo->SetName("Memo1");
        // The values in this constructor reappear in kExpectedXml, so a change here needs the same
        // change there.
        memo->SetBounds(10, 20.5, 150, 18);
        memo->SetAlign(TrpAlign::baCenter);
        memo->Memo()->SetText(u"Активный участок подъема\r\n\"Высота\" & <м>\r\n");
        TFont bold;
        bold.SetName("Arial");
        // Written as Font.Height -16: 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels.
        bold.SetSize(12);
        bold.SetColor(255);
        bold.SetStyle({TFontStyle::fsBold});
        // The font is a local that ends with the constructor, yet the memo still has its values
        // when it is saved later.
        memo->SetFont(&bold);
        shape = new TrpShapeView(page);
        shape->SetName("Shape1");
        shape->SetBounds(0, 0, 700, 40);
        shape->SetShape(TrpShapeKind::skRoundRectangle);
        // 0x00FF00 is the 65280 of the expected text.
        shape->SetColor(0x00FF00);
        shape->SetVisible(false);
        line = new TrpLineView(page);
        line->SetName("Line1");
        line->SetBounds(0, 45, 700, 0);
        line->SetArrowEnd(true);
        // A set is written as a number with one bit for each member; these two together make 2 + 4
        // = 6.
        line->SetRestrictions({TrpRestriction::rfDontMove, TrpRestriction::rfDontSize});
        // Called after the page exists, but the data page still comes first in the text.
        report.EnsureDataPage();
        // Fixed dates keep the saved text the same from run to run. Their fractions are written
        // with a decimal comma.
        report.ReportOptions().CreateDate = 46000.5;
        report.ReportOptions().LastChange = 46001.25;
    }
};

// Not every property appears: the shape, for instance, has no Curve and no Restrictions. The
// geometry is written even when it is zero. Fractions take a comma, markup characters and line
// breaks inside values become decimal references, and the memo's last line break is left out.
// Lines end in CR LF, the last one included.
const char* const kExpectedXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<TrpReport Version=\"1.0.0\" DotMatrixReport=\"False\" IniFile=\"\\Software\\Deda Vozodiv\""
    " PreviewOptions.Buttons=\"4095\" PreviewOptions.Zoom=\"1\" PrintOptions.Printer=\"Default\""
    " PrintOptions.PrintOnSheet=\"0\" ReportOptions.CreateDate=\"46000,5\" ReportOptions.Description.Text=\"\""
    " ReportOptions.LastChange=\"46001,25\""
    " ScriptLanguage=\"PascalScript\" ScriptText.Text=\"begin&#13;&#10;&#13;&#10;end.\""
    " PropData=\"0844617461736574730100095661726961626C65730100055374796C650100\">\r\n"
    "  <TrpDataPage Name=\"Data\" Height=\"1000\" Left=\"0\" Top=\"0\" Width=\"1000\"/>\r\n"
    "  <TrpReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" PaperSize=\"9\" LeftMargin=\"0\""
    " RightMargin=\"0\" TopMargin=\"0\" BottomMargin=\"0\" ColumnWidth=\"0\" ColumnPositions.Text=\"\""
    " HGuides.Text=\"\" VGuides.Text=\"\">\r\n"
    "    <TrpMemoView Name=\"Memo1\" Align=\"baCenter\" Left=\"10\" Top=\"20,5\" Width=\"150\" Height=\"18\""
    " Font.Color=\"255\" Font.Height=\"-16\" Font.Name=\"Arial\" Font.Style=\"1\""
    " ParentFont=\"False\""
    " Text=\"Активный участок подъема&#13;&#10;&#34;Высота&#34; &#38; &#60;м&#62;\"/>\r\n"
    "    <TrpShapeView Name=\"Shape1\" Left=\"0\" Top=\"0\" Width=\"700\" Height=\"40\" Visible=\"False\""
    " Color=\"65280\" Shape=\"skRoundRectangle\"/>\r\n"
    "    <TrpLineView Name=\"Line1\" Left=\"0\" Top=\"45\" Width=\"700\" Height=\"0\" Restrictions=\"6\""
    " ArrowEnd=\"True\"/>\r\n"
    "  </TrpReportPage>\r\n"
    "</TrpReport>\r\n";

std::string SerializerRoundTripSaved(TrpComponent& object) {
    TMemoryStream stream;
    object.SaveToStream(stream);
    return std::string(stream.Bytes());
}

TEST(SerializerRoundTripTest, SmallReportIsWrittenInTheReportXmlForm) {
    SmallReport r;
    EXPECT_EQ(SerializerRoundTripSaved(r.report), kExpectedXml);
}

TEST(SerializerRoundTripTest, ExpectedXmlReadsIntoTheSameTree) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    TStringStream in(kExpectedXml);
    report.LoadFromStream(in);
    EXPECT_EQ(report.Errors().Count(), 0) << report.Errors().Text();
    // Only the data page and the report page stand directly under the report; the memo, shape and
    // line are children of Page1.
    ASSERT_EQ(report.Objects().size(), 2u);
    // Looked up in lower case on purpose: names are found without regard to case.
    auto* memo = dynamic_cast<TrpMemoView*>(report.FindObject("memo1"));
    auto* shape = dynamic_cast<TrpShapeView*>(report.FindObject("Shape1"));
    auto* line = dynamic_cast<TrpLineView*>(report.FindObject("Line1"));
    ASSERT_TRUE(memo && shape && line);
    EXPECT_EQ(memo->Parent(), report.FindObject("Page1"));
    // The text in the XML has no final line break; reading it back into lines restores the one the
    // memo had.
    EXPECT_EQ(memo->Memo()->Text(), u"Активный участок подъема\r\n\"Высота\" & <м>\r\n");
    EXPECT_DOUBLE_EQ(memo->Top(), 20.5);
    EXPECT_EQ(memo->Align(), TrpAlign::baCenter);
    EXPECT_FALSE(memo->ParentFont());
    EXPECT_EQ(memo->Font()->Color(), 255);
    EXPECT_TRUE(memo->Font()->Style().Contains(TFontStyle::fsBold));
    EXPECT_EQ(shape->Shape(), TrpShapeKind::skRoundRectangle);
    EXPECT_FALSE(shape->Visible());
    EXPECT_TRUE(line->ArrowEnd());
    EXPECT_TRUE(line->Restrictions().Contains(TrpRestriction::rfDontSize));
    // Written again, the tree must give the very text it was read from, so properties not checked
    // above are covered too.
    EXPECT_EQ(SerializerRoundTripSaved(report), kExpectedXml);
}

TEST(SerializerRoundTripTest, FloatsReadWithEitherSeparator) {
    RegisterReportClasses();
    // Reports are written with a comma, but a dot must be read as the same number.
    for (const char* top : {"20,5", "20.5"}) {
        TrpReport report(nullptr);
        TStringStream in(std::string("<?xml version=\"1.0\"?><TrpReport><TrpReportPage Name=\"P\">"
                                     "<TrpMemoView Name=\"M\" Top=\"") + top + "\"/></TrpReportPage></TrpReport>");
        report.LoadFromStream(in);
        ASSERT_NE(report.FindObject("M"), nullptr);
        EXPECT_DOUBLE_EQ(report.FindObject("M")->Top(), 20.5) << top;
    }
}

TEST(SerializerRoundTripTest, AttributeOrderFollowsDeclarationsSoEqualObjectsGiveEqualText) {
    // Two reports built separately hold equal values in different objects, so any dependence of
    // the text on addresses or creation order would show.
    SmallReport a, b;
    EXPECT_EQ(SerializerRoundTripSaved(a.report), SerializerRoundTripSaved(b.report));
    TrpXMLSerializer serializer(nullptr);
    EXPECT_EQ(serializer.ClassNameAndXML(*a.line), serializer.ClassNameAndXML(*b.line));
}

TEST(SerializerRoundTripTest, AncestorDecidesWhatIsWritten) {
    SmallReport r;
    TrpXMLSerializer serializer(nullptr);
    TrpLineView same(nullptr);
    // The top differs from the line's 45 by a ten-millionth. The empty result below means that
    // numbers this close count as equal and are not written.
    same.SetBounds(0, 45.0000001, 700, 0);
    same.SetArrowEnd(true);
    same.SetRestrictions(r.line->Restrictions());
    EXPECT_EQ(serializer.PropertiesText(*r.line, "", &same), "");
    TrpMemoView memoAncestor(nullptr);
    // The ancestor shares only the text with the memo. Text is therefore left out, while Left, 10
    // against the ancestor's 0, is written.
    memoAncestor.Memo()->Assign(r.memo->Memo());
    std::string text = serializer.PropertiesText(*r.memo, "", &memoAncestor);
    EXPECT_EQ(text.find(" Text="), std::string::npos) << text;
    EXPECT_NE(text.find(" Left=\"10\""), std::string::npos) << text;
}

TEST(SerializerRoundTripTest, MemoTextEndingInABreakIsWrittenWithoutIt) {
    RegisterReportClasses();
    TrpXMLSerializer writer(nullptr);
    TrpMemoView memo(nullptr);
    memo.Memo()->SetText(u"one\r\n");
    std::string text = writer.PropertiesText(memo, "", nullptr);
    // The final break is dropped in writing, and reading "one" still gives a single line, so
    // nothing is lost.
    EXPECT_NE(text.find(" Text=\"one\""), std::string::npos) << text;
    TrpMemoView back(nullptr);
    TrpXMLSerializer reader(nullptr);
    reader.ApplyPropertiesText(text, back);
    EXPECT_EQ(back.Memo()->Count(), 1);
    EXPECT_EQ(back.Memo()->Get(0), u"one");
}

TEST(SerializerRoundTripTest, MemoLinesKeepTheirEmptyLastLine) {
    struct Case {
        std::u16string text;
        int lines;
    };
    // Since the writer drops one final break, "a" with two breaks is stored as "a" with one. The
    // reader then has to count the empty piece after that break as a line, or the two lines would
    // come back as one. An empty text has no lines.
    const Case cases[] = {{u"a\r\n\r\n", 2}, {u"a\r\n\r\n\r\n", 3}, {u"", 0}, {u"a\r\nb", 2}};
    for (const auto& c : cases) {
        TrpMemoView memo(nullptr);
        memo.Memo()->SetText(c.text);
        ASSERT_EQ(memo.Memo()->Count(), c.lines);
        TrpXMLSerializer serializer(nullptr);
        TrpMemoView back(nullptr);
        serializer.ApplyPropertiesText(serializer.PropertiesText(memo, "", nullptr), back);
        EXPECT_EQ(back.Memo()->Text(), memo.Memo()->Text()) << c.lines;
    }
}

TEST(SerializerRoundTripTest, CompactPreparedFormSetsGeometryAndText) {
    TrpMemoView memo(nullptr);
    TrpXMLSerializer serializer(nullptr);
    // The one-letter attributes stand for left, top, width, height and text. Both decimal
    // separators are used, so the short names must read numbers as the long ones do.
    serializer.ApplyPropertiesText(" l=\"1,5\" t=\"2.5\" w=\"3\" h=\"4\" u=\"Вверх&#13;&#10;x\"", memo);
    EXPECT_DOUBLE_EQ(memo.Left(), 1.5);
    EXPECT_DOUBLE_EQ(memo.Top(), 2.5);
    EXPECT_DOUBLE_EQ(memo.Width(), 3);
    EXPECT_DOUBLE_EQ(memo.Height(), 4);
    EXPECT_EQ(memo.Memo()->Text(), u"Вверх\r\nx\r\n");
}

TEST(SerializerRoundTripTest, BadAttributesAreCollectedAndTheRestStillApplies) {
    TrpShapeView shape(nullptr);
    TrpXMLSerializer serializer(nullptr);
    // Four of the six attributes cannot be applied, but three errors are expected, so one kind of
    // fault passes unlisted. Top and Color stand after bad attributes and must still take effect.
    serializer.ApplyPropertiesText(
        " Left=\"abc\" Shape=\"skNoSuchShape\" Curve=\"12x\" Top=\"7\" Nothing.Here=\"1\" Color=\"5\"", shape);
    EXPECT_EQ(serializer.Errors.Count(), 3) << serializer.Errors.Text();
    EXPECT_DOUBLE_EQ(shape.Top(), 7);
    EXPECT_EQ(shape.Color(), 5);
    // The unknown shape name leaves the property at its initial value.
    EXPECT_EQ(shape.Shape(), TrpShapeKind::skRectangle);
}

// The field errors is used only where raises is false; a damaged text is always expected to give
// exactly one error.
struct DamagedReport {
    const char* what;
    std::string text;
    int errors;        // collected, the rest loads
    bool raises;       // the text itself is damaged
};

TEST(SerializerRoundTripTest, DamagedReportsTable) {
    RegisterReportClasses();
    const std::string head = "<?xml version=\"1.0\"?><TrpReport><TrpReportPage Name=\"P\">";
    // Several of these texts end without closing the page or the root and load all the same,
    // whereas a text cut inside a tag is refused. The child of an unknown class is skipped with
    // it, so Inner must not turn up. "M" and "m" clash because names ignore case.
    const DamagedReport cases[] = {
        {"unknown class, the rest loads", head + "<TFooView Name=\"X\"><TrpMemoView Name=\"Inner\"/></TFooView>"
                                                  "<TrpMemoView Name=\"M\"/></TrpReportPage></TrpReport>", 1, false},
        {"inherited without an object", head + "<inherited Name=\"Gone\"/><TrpMemoView Name=\"M\"/>", 0, false},
        {"duplicate names", head + "<TrpMemoView Name=\"M\"/><TrpShapeView Name=\"m\"/>", 1, false},
        {"invalid name", head + "<TrpMemoView Name=\"M\"/><TrpShapeView Name=\"1 2\"/>", 1, false},
        {"truncated PropData", head + "<TrpMemoView Name=\"M\" PropData=\"0455544638\"/>", 0, false},
        {"odd PropData digits", head + "<TrpMemoView Name=\"M\" PropData=\"ZZ1\"/>", 1, false},
        {"cut in a tag", head + "<TrpMemoView Name=\"M\" Left=\"1", 0, true},
        {"no header", "<TrpReport/>", 0, true},
        {"class that is no report object", head + "<TStringList Name=\"S\"/><TrpMemoView Name=\"M\"/>", 1, false},
    };
    for (const auto& c : cases) {
        TrpReport report(nullptr);
        TStringStream in(c.text);
        report.EngineOptions().SetSilentMode(true);
        if (c.raises) {
            // The report lists the damage with its place and keeps nothing of the text.
            EXPECT_NO_THROW(report.LoadFromStream(in)) << c.what;
            ASSERT_EQ(report.Errors().Count(), 1) << c.what;
            EXPECT_EQ(report.Errors().Strings(0).rfind("Неверный формат файла (байт ", 0), 0u) << c.what;
            EXPECT_EQ(report.FindObject("M"), nullptr) << c.what;
            // The object reader itself raises.
            TrpReportPage page(nullptr);
            TStringStream again(c.text);
            EXPECT_THROW(page.LoadFromStream(again), TrpInvalidXMLException) << c.what;
            continue;
        }
        EXPECT_NO_THROW(report.LoadFromStream(in)) << c.what;
        EXPECT_EQ(report.Errors().Count(), c.errors) << c.what << ": " << report.Errors().Text();
        EXPECT_NE(report.FindObject("M"), nullptr) << c.what;
        // Holds for each case that loads: only the first contains Inner, under the unknown class.
        EXPECT_EQ(report.FindObject("Inner"), nullptr) << c.what;
    }
}

TEST(SerializerRoundTripTest, UnknownClassErrorNamesTheElement) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    TStringStream in("<?xml version=\"1.0\"?><TrpReport><TFooView/></TrpReport>");
    report.LoadFromStream(in);
    ASSERT_EQ(report.Errors().Count(), 1);
    EXPECT_EQ(report.Errors().Strings(0), "Не найден класс TFooView");
}

TEST(SerializerRoundTripTest, ComponentStringsMakeObjects) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    TrpXMLSerializer serializer(nullptr);
    // A string of nothing but spaces makes no object and is not an error.
    EXPECT_EQ(serializer.ReadComponentStr(&report, "   ", false), nullptr);
    // The string is an element without its angle brackets; the spaces around it do not matter.
    TrpComponent* made = serializer.ReadComponentStr(&report, " TrpShapeView Name=\"S1\" Curve=\"3\" ", false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner(), &report);
    EXPECT_EQ(dynamic_cast<TrpShapeView*>(made)->Curve(), 3);
    TMemoryStream stream;
    TrpXMLSerializer writer(&stream);
    writer.WriteComponent(*made);
    // The name S1 is not part of what WriteComponent writes here. The zero geometry is, and so is
    // Curve, which was set.
    EXPECT_EQ(std::string(stream.Bytes()), "<TrpShapeView Left=\"0\" Top=\"0\" Width=\"0\" Height=\"0\" Curve=\"3\"/>");
}

TEST(SerializerRoundTripTest, AssignCopiesThroughTheXmlForm) {
    SmallReport r;
    TrpShapeView copy(nullptr);
    // The copy has no owner and no name of its own; the type and the values must arrive through
    // Assign alone.
    copy.Assign(r.shape);
    EXPECT_EQ(copy.Shape(), TrpShapeKind::skRoundRectangle);
    EXPECT_DOUBLE_EQ(copy.Width(), 700);
    EXPECT_EQ(copy.Color(), 0x00FF00);
}

}  // namespace

// An element named as one read before it from the same text is another
// object: all of them load, each under a name of its own, and the template's
// errors say so once per name.
TEST(SerializerRoundTripTest, ManyObjectsUnderOneNameAreNotMerged) {
    RegisterReportClasses();
    constexpr int kMemos = 5000;
    std::string text = "<?xml version=\"1.0\"?><TrpReport><TrpReportPage Name=\"P\">";
    // The running number goes into the left edge, so each memo can be told from the others after
    // it has been renamed.
    for (int i = 0; i < kMemos; ++i) text += "<TrpMemoView Name=\"Memo1\" l=\"" + std::to_string(i) + "\"/>";
    text += "</TrpReportPage></TrpReport>";
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    TStringStream in(text);
    report.LoadFromStream(in);
    std::set<std::string> names;
    int memos = 0;
    for (TrpComponent* object : report.AllObjects())
        if (dynamic_cast<TrpMemoView*>(object)) {
            ++memos;
            names.insert(object->Name());
        }
    // The count shows that no memo was merged into another, and the set of the same size shows
    // that no two share a name.
    EXPECT_EQ(memos, kMemos);
    EXPECT_EQ(static_cast<int>(names.size()), kMemos);
    ASSERT_NE(report.FindObject("Memo1"), nullptr);
    EXPECT_DOUBLE_EQ(report.FindObject("Memo1")->Left(), 0) << "the first keeps its name";
    ASSERT_NE(report.FindObject("Memo5000"), nullptr);
    // Repeats take the next free numbers in reading order: the second memo becomes Memo2 and the
    // last, with i = 4999, becomes Memo5000.
    EXPECT_DOUBLE_EQ(report.FindObject("Memo5000")->Left(), kMemos - 1);
    // 4999 repeats give one line with their number, not 4999 lines.
    ASSERT_EQ(report.Errors().Count(), 1);
    EXPECT_EQ(report.Errors().Strings(0),
              "Имя Memo1 в шаблоне не единственное: повторы (4999) названы заново, первый из них — Memo2");
}

TEST(SerializerRoundTripTest, AnObjectOfAnotherClassUnderATakenNameKeepsItsOwnProperties) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    report.EngineOptions().SetSilentMode(true);
    TStringStream in("<?xml version=\"1.0\"?><TrpReport><TrpReportPage Name=\"P\"><TrpMemoView Name=\"M\" l=\"1\"/>"
                     "<TrpShapeView Name=\"m\" l=\"2\"/></TrpReportPage></TrpReport>");
    report.LoadFromStream(in);
    auto* memo = dynamic_cast<TrpMemoView*>(report.FindObject("M"));
    // "m" is taken by the memo's "M", so the shape gets a name made from its class. Its left edge
    // of 2 must land on the shape and leave the memo's 1 alone.
    auto* shape = dynamic_cast<TrpShapeView*>(report.FindObject("Shape1"));
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(shape, nullptr);
    EXPECT_DOUBLE_EQ(memo->Left(), 1);
    EXPECT_DOUBLE_EQ(shape->Left(), 2);
    EXPECT_EQ(report.Errors().Count(), 1);
}

// One set of attributes and the two strings expected from it. The flag says whether the text is
// declared to be of the old encoding.
struct LegacyStringCase {
    const char* what;
    bool legacyEncoding;
    std::string attributes;
    std::string name;         // ReportOptions.Name as read
    std::string description;  // ReportOptions.Description as read
};

// A text of the old encoding holds strings of the system code page: the
// program's own files UTF-8, those of a Windows system Windows-1251.
TEST(SerializerRoundTripTest, StringsOfTheOldEncodingAreReadInTheirCodePage) {
    // The byte C0 never occurs in valid UTF-8, so this string can be told from UTF-8 by its bytes.
    // The second case needs that: the flag is set there too, yet its UTF-8 must be kept as it is.
    const std::string cp1251 = "\xC0\xEF\xEE\xE3\xE5\xE9";  // "Апогей"
    const LegacyStringCase cases[] = {
        {"Windows-1251 bytes", true,
         " ReportOptions.Name=\"" + cp1251 + "\" ReportOptions.Description.Text=\"" + cp1251 + "&#13;&#10;2\"",
         "Апогей", "Апогей\r\n2\r\n"},
        {"the program's UTF-8", true, " ReportOptions.Name=\"Апогей\" ReportOptions.Description.Text=\"Апогей\"",
         "Апогей", "Апогей\r\n"},
        {"UTF-8 of the new encoding", false, " ReportOptions.Name=\"Апогей\" ReportOptions.Description.Text=\"Апогей\"",
         "Апогей", "Апогей\r\n"},
    };
    for (const LegacyStringCase& c : cases) {
        SCOPED_TRACE(c.what);
        TrpReport report(nullptr);
        TrpXMLSerializer serializer(nullptr);
        // Set by hand, because ApplyPropertiesText gets bare attributes with no XML header to tell
        // the encoding.
        serializer.LegacyEncoding = c.legacyEncoding;
        serializer.ApplyPropertiesText(c.attributes, report);
        EXPECT_EQ(report.ReportOptions().Name, c.name);
        // The description is kept as lines, so its text ends in a break that the attribute did not
        // have.
        EXPECT_EQ(report.ReportOptions().Description()->Text(), c.description);
    }
}
