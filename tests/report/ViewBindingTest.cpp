/*
 * Covers how views get their shown text and look from a report: expressions in brackets, a bound
 * data field, a linked memo that takes the overflow, and a named style. BoundReport supplies the
 * values from two tables, one for the report's names and one for the data set's fields. Around
 * printing, PrintStart keeps the template text, FetchData replaces it with values and PrintEnd
 * puts it back. One test also sends the settings through a stream to see that names and links
 * survive.
 */
#include "report/data/UserDataSet.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/objects/ShapeView.h"
#include "report/options/Styles.h"
#include "report/text/Utf16Text.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A report answering names from a table, with a page, a memo and a data set
// whose field values come from a second table.
struct BoundReport {
    // Declared first because the initialisers below pass its address on.
    TrpReport report{nullptr};
    TrpReportPage* page = new TrpReportPage(&report);
    TrpMemoView* memo = new TrpMemoView(&report);
    TrpUserDataSet* data = new TrpUserDataSet(&report);
    // The first table answers names in brackets, the second the fields of the data set. A name
    // found in neither leaves the value as it came in.
    std::map<std::string, Variant> values, fields;
    BoundReport() {
        page->SetParent(&report);
        memo->SetParent(page);
        memo->SetBounds(10, 10, 200, 40);
        data->SetName("Flight");
        // Both handlers hold the address of this object, so a BoundReport must not be copied or
        // moved.
        report.OnGetValue = [this](const std::string& name, Variant& value) {
            if (auto found = values.find(name); found != values.end()) value = found->second;
        };
        data->OnGetValue = [this](const std::string& name, Variant& value) {
            if (auto found = fields.find(name); found != fields.end()) value = found->second;
        };
    }
    // Text() ends the last line with a line break too. Just one is removed, so blank lines that
    // belong to the text stay visible to a test.
    std::string MemoText() const {
        std::u16string text = memo->Memo()->Text();
        if (text.ends_with(u"\r\n")) text.resize(text.size() - 2);
        return Utf16ToUtf8(text);
    }
};

}  // namespace

// The order of calls matters: FetchData overwrites the tag and the link in place, so PrintStart
// has to come before it for PrintEnd to have something to restore.
TEST(ViewBindingTest, TagAndLinkShowTheirValuesOnlyWhilePrinted) {
    BoundReport r;
    r.values = {{"Sum", std::int64_t{3}}, {"Id", "a7"}};
    auto* shape = new TrpShapeView(&r.report);
    shape->SetParent(r.page);
    shape->SetTagStr("Code [Sum]");
    shape->SetURL("https://example.test/[Id]/[Sum]");
    shape->PrintStart();
    shape->FetchData();
    EXPECT_EQ(shape->TagStr(), "Code 3");
    EXPECT_EQ(shape->URL(), "https://example.test/a7/3");
    shape->PrintEnd();
    EXPECT_EQ(shape->TagStr(), "Code [Sum]");
    EXPECT_EQ(shape->URL(), "https://example.test/[Id]/[Sum]");
}

// FetchData runs without PrintStart and PrintEnd, so the tag keeps its value when the differences
// are written. The angle brackets around the 3 come out as character references 60 and 62, and the
// link, equal to the reference's, is left out.
TEST(ViewBindingTest, APrintedTagDiffersFromItsTemplateInThePreparedForm) {
    BoundReport r;
    r.values = {{"Sum", std::int64_t{3}}};
    TrpShapeView reference(nullptr);
    auto* shape = new TrpShapeView(&r.report);
    shape->SetTagStr("<[Sum]>");
    shape->SetCursor(5);
    shape->FetchData();
    const std::string text = shape->DifferenceText(reference);
    EXPECT_NE(text.find("Cursor=\"5\""), std::string::npos) << text;
    EXPECT_NE(text.find("TagStr=\"&#60;3&#62;\""), std::string::npos) << text;
    EXPECT_EQ(text.find("URL="), std::string::npos) << text;
}

// The field replaces the memo's own text, so "[Ignored]" must not appear. 3.14159 under "%2.2f"
// becomes "3,14", with a decimal comma although the format has a point. HideZeros blanks the
// numeric zero but leaves the text "0" alone.
TEST(ViewBindingTest, ABoundMemoShowsTheFieldOfTheCurrentRow) {
    struct Case {
        const char* name;
        Variant value;
        TrpFormatKind kind;
        bool hideZeros;
        const char* expected;
    };
    const Case cases[] = {
        {"text as the data set shows it", "Старт", TrpFormatKind::fkText, false, "Старт"},
        {"number in the display format", 3.14159, TrpFormatKind::fkNumeric, false, "3,14"},
        {"zero hidden", std::int64_t{0}, TrpFormatKind::fkNumeric, true, ""},
        {"zero text kept", "0", TrpFormatKind::fkText, true, "0"},
        {"zero shown without HideZeros", std::int64_t{0}, TrpFormatKind::fkText, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoundReport r;
        r.fields = {{"Height", c.value}};
        r.memo->SetDataSet(r.data);
        r.memo->SetDataField("Height");
        r.memo->DisplayFormat()->Kind = c.kind;
        r.memo->DisplayFormat()->FormatStr = "%2.2f";
        r.memo->HideZeros = c.hideZeros;
        r.memo->Memo()->SetText(u"[Ignored]");
        r.memo->FetchData();
        EXPECT_EQ(r.MemoText(), c.expected);
    }
}

TEST(ViewBindingTest, DataSetIsFoundByNameAndForgottenWhenFreed) {
    BoundReport r;
    r.memo->SetDataSetName("flight");
    EXPECT_EQ(r.memo->DataSet(), r.data);
    // While the data set is known its own spelling is returned; once it is freed, the name given
    // to the memo comes back.
    EXPECT_EQ(r.memo->DataSetName(), "Flight");
    r.memo->SetDataField("Height");
    EXPECT_TRUE(r.memo->DataBound());
    // From here on r.data points to a freed object. The memo must have dropped its own pointer, or
    // DataSet() would return the same dead address.
    delete r.data;
    EXPECT_EQ(r.memo->DataSet(), nullptr);
    EXPECT_FALSE(r.memo->DataBound());
    EXPECT_EQ(r.memo->DataSetName(), "flight");
}

TEST(ViewBindingTest, PrintEndGivesTheMemoItsTemplateText) {
    BoundReport r;
    r.values = {{"Sum", std::int64_t{5}}};
    r.memo->Memo()->SetText(u"Sum: [Sum]");
    r.memo->PrintStart();
    r.memo->FetchData();
    EXPECT_EQ(r.MemoText(), "Sum: 5");
    r.memo->PrintEnd();
    EXPECT_EQ(r.MemoText(), "Sum: [Sum]");
}

TEST(ViewBindingTest, OverflowFlowsIntoTheNextMemoUnexpanded) {
    BoundReport r;
    auto* next = new TrpMemoView(&r.report);
    next->SetParent(r.page);
    // The value of x is the text "[x]" itself, so an evaluated line still looks like an
    // expression. The receiving memo must therefore have expressions switched off.
    r.values = {{"x", "[x]"}};
    r.memo->SetFlowTo(next);
    r.memo->SetHeight(40);
    r.memo->Memo()->SetText(u"one\r\ntwo\r\nthree [x]\r\nfour\r\nfive");
    const int allLines = 5;
    r.memo->FetchData();
    const int kept = r.memo->Memo()->Count();
    // How many lines fit in a height of 40 depends on the font, so the test asks only that some
    // stay and some move on.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, allLines);
    // The sum shows that no line is lost or doubled at the break.
    EXPECT_EQ(kept + next->Memo()->Count(), allLines);
    EXPECT_EQ(next->Memo()->Get(next->Memo()->Count() - 1), u"five");
    EXPECT_FALSE(next->AllowExpressions);
    // The value that flowed on is not evaluated a second time.
    next->FetchData();
    EXPECT_NE(next->Memo()->Text().find(u"three [x]"), std::u16string::npos);
    // Freeing the target must clear the link, or the first memo would later flow into a dead
    // object.
    delete next;
    EXPECT_EQ(r.memo->FlowTo(), nullptr);
}

TEST(ViewBindingTest, BindingTagsEventsAndFlowAreKeptInTheTemplate) {
    RegisterReportClasses();
    TMemoryStream stream;
    {
        TrpReport report(nullptr);
        auto* page = new TrpReportPage(&report);
        page->SetParent(&report);
        auto* first = new TrpMemoView(&report);
        auto* second = new TrpMemoView(&report);
        for (TrpMemoView* memo : {first, second}) {
            memo->SetParent(page);
            // Gives the names Memo1 and Memo2, by which the loaded memos are found below.
            memo->GiveUniqueName();
        }
        // Neither report has a data set "Flight" or a style "Title". Both names must still be
        // kept, and their absence must not count as a load error.
        first->SetDataSetName("Flight");
        first->SetDataField("Height");
        first->SetTagStr("id [Line]");
        first->SetURL("https://example.test/");
        first->SetCursor(-21);
        first->SetHint("Высота");
        first->SetShowHint(true);
        first->OnBeforePrint = "MemoBeforePrint";
        first->SetStyle("Title");
        first->SetFlowTo(second);
        report.SaveToStream(stream);
    }
    stream.SetPosition(0);
    TrpReport report(nullptr);
    report.LoadFromStream(stream);
    EXPECT_EQ(report.Errors().Count(), 0) << report.Errors().Text();
    auto* first = dynamic_cast<TrpMemoView*>(report.FindObject("Memo1"));
    auto* second = dynamic_cast<TrpMemoView*>(report.FindObject("Memo2"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->DataSetName(), "Flight");
    EXPECT_EQ(first->DataField(), "Height");
    EXPECT_EQ(first->TagStr(), "id [Line]");
    EXPECT_EQ(first->URL(), "https://example.test/");
    EXPECT_EQ(first->Cursor(), -21);
    EXPECT_EQ(first->Hint(), "Высота");
    EXPECT_TRUE(first->ShowHint());
    EXPECT_EQ(first->OnBeforePrint, "MemoBeforePrint");
    EXPECT_EQ(first->Style(), "Title");
    // The link has to lead to the loaded report's own Memo2; the memos it was saved from are
    // already destroyed.
    EXPECT_EQ(first->FlowTo(), second);
}

// SetStyle copies the look at once, and Apply copies it again after the style has changed. The
// name matches without regard to case, yet the memo keeps the spelling it was given.
TEST(ViewBindingTest, ANamedStyleGivesTheMemoItsLookAndApplyFollowsTheStyles) {
    BoundReport r;
    TrpStyleItem* title = r.report.Styles().Add();
    title->SetName("Заголовок");
    title->SetColor(clYellow);
    title->Font()->SetSize(16);
    title->Frame()->SetColor(clRed);
    title->Frame()->SetWidth(2);

    r.memo->SetStyle("заголовок");
    EXPECT_EQ(r.memo->Color(), clYellow);
    EXPECT_EQ(r.memo->Font()->Size(), 16);
    EXPECT_EQ(r.memo->Frame()->Color(), clRed);
    EXPECT_EQ(r.memo->Frame()->Width(), 2);

    title->SetColor(clBlue);
    r.report.Styles().Apply();
    EXPECT_EQ(r.memo->Color(), clBlue);
    EXPECT_EQ(r.memo->Style(), "заголовок");

    r.report.Styles().Clear();
    // Apply finds no style of that name any more, so it clears the memo's style name and leaves
    // the colours as they are.
    r.report.Styles().Apply();
    EXPECT_EQ(r.memo->Style(), "");
    EXPECT_EQ(r.memo->Color(), clBlue) << "losing the style keeps the look it gave";
}
