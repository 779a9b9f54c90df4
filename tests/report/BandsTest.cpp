/*
 * Checks the band classes of a report: kind numbers, child chains, data set references, column
 * placement, starting flags, subreport links and the saved forms. A test either makes a lone band
 * with a null owner or builds a small tree with new under a report on the stack, handing each
 * object its owner in the constructor. Objects are deleted by hand only where the deletion itself
 * is under test. The tests that read components back from text call RegisterReportClasses before
 * they read.
 */
#include "report/bands/DataBand.h"
#include "report/bands/Subreport.h"
#include "report/data/UserDataSet.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/storage/XmlSerializer.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Returns the base pointer so that bands of different classes fit in one table. The owner is null,
// which leaves the unique_ptr to free the band.
template <class T>
std::unique_ptr<TrpBand> BandsMake() {
    return std::make_unique<T>(nullptr);
}

// A data band that belongs to none of the numbered kinds.
class PlainDataBand : public TrpDataBand {
public:
    using TrpDataBand::TrpDataBand;
};

// A child band of a child band is still a child band.
class SpecialChild : public TrpChild {
public:
    using TrpChild::TrpChild;
};

// The number follows the base class, not the exact one: SpecialChild derives from TrpChild and
// gives 14 like its parent. Zero is not unique to one kind, since the report title, the null band
// and a data band outside the numbered kinds all give it.
TEST(BandsTest, EveryKindHasItsNumber) {
    struct Case {
        std::unique_ptr<TrpBand> band;
        int number;
    };
    Case cases[] = {{BandsMake<TrpReportTitle>(), 0},  {BandsMake<TrpReportSummary>(), 1}, {BandsMake<TrpPageHeader>(), 2},
                    {BandsMake<TrpPageFooter>(), 3},   {BandsMake<TrpHeader>(), 4},        {BandsMake<TrpFooter>(), 5},
                    {BandsMake<TrpMasterData>(), 6},   {BandsMake<TrpDetailData>(), 7},    {BandsMake<TrpSubdetailData>(), 8},
                    {BandsMake<TrpDataBand4>(), 9},    {BandsMake<TrpDataBand5>(), 10},    {BandsMake<TrpDataBand6>(), 11},
                    {BandsMake<TrpGroupHeader>(), 12}, {BandsMake<TrpGroupFooter>(), 13},  {BandsMake<TrpChild>(), 14},
                    {BandsMake<TrpColumnHeader>(), 15}, {BandsMake<TrpColumnFooter>(), 16}, {BandsMake<TrpOverlay>(), 17},
                    {BandsMake<PlainDataBand>(), 0},   {BandsMake<TrpNullBand>(), 0},      {BandsMake<SpecialChild>(), 14}};
    // The class name goes into the failure text because the table rows carry no label of their
    // own.
    for (const Case& c : cases) EXPECT_EQ(c.band->BandNumber(), c.number) << c.band->ClassName();
}

// The chain runs first, second, third, so giving third the child first would close a ring. The
// refusal must come before the link is stored, or third would be left pointing back at first.
TEST(BandsTest, AChildChainLeadingBackIsRefusedAndLeavesTheChildAlone) {
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    auto* first = new TrpChild(page);
    auto* second = new TrpChild(page);
    auto* third = new TrpChild(page);
    first->SetChild(second);
    second->SetChild(third);
    try {
        third->SetChild(first);
        // FAIL records the failure and returns from the test, so the handler below sees just what
        // SetChild throws.
        FAIL() << "a circular chain was taken";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Circular child reference is not allowed");
    }
    EXPECT_EQ(third->Child(), nullptr);
    // A band as its own child is the shortest ring. The refusal also has to keep the link that was
    // there, so first still leads to second.
    EXPECT_THROW(first->SetChild(first), Exception);
    EXPECT_EQ(first->Child(), second);
}

// The band holds plain pointers to objects it does not own. When one of them is freed earlier than
// the band, the band's pointer has to become null, or the next use would reach freed memory.
TEST(BandsTest, AFreedChildOrDataSetLeavesNoReferenceBehind) {
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    auto* master = new TrpMasterData(page);
    auto* child = new TrpChild(page);
    auto* dataSet = new TrpUserDataSet(&report);
    master->SetChild(child);
    master->SetDataSet(dataSet);
    delete child;
    delete dataSet;
    EXPECT_EQ(master->Child(), nullptr);
    EXPECT_EQ(master->DataSet(), nullptr);
}

// The left edge is (index - 1) * (width + gap): with width 100 and gap 10, column 2 starts at 110
// and column 3 at 220.
TEST(BandsTest, ColumnIndexPlacesTheBandInItsColumn) {
    TrpMasterData band(nullptr);
    band.SetColumns(3);
    band.SetColumnWidth(100);
    band.SetColumnGap(10);
    band.SetColumnIndex(2);
    EXPECT_DOUBLE_EQ(band.Left(), 110);
    // Set to a value other than zero so that the checks below can tell a kept RowBottom from a
    // reset one.
    band.RowBottom = 55;
    band.SetColumnIndex(3);
    EXPECT_DOUBLE_EQ(band.Left(), 220);
    EXPECT_DOUBLE_EQ(band.RowBottom, 55);
    // Index 4 is past the three columns, so the band wraps to column 1 with its left edge at 0.
    // The wrap also clears RowBottom, while the step from column 2 to 3 kept it at 55.
    band.SetColumnIndex(4);
    EXPECT_EQ(band.ColumnIndex(), 1);
    EXPECT_DOUBLE_EQ(band.Left(), 0);
    EXPECT_DOUBLE_EQ(band.RowBottom, 0);
}

// No data set is assigned here; the band's own counter is walked with First, Eof and Next and must
// stop after exactly the row count.
TEST(BandsTest, RowCountLimitsTheBuiltInDataSet) {
    TrpMasterData band(nullptr);
    band.SetRowCount(5);
    TrpDataSet& counter = band.BuiltInDataSet();
    int records = 0;
    for (counter.First(); !counter.Eof(); counter.Next()) ++records;
    EXPECT_EQ(records, 5);
}

TEST(BandsTest, ADataBandFindsItsDataSetByNameAndNamesItByItsUserName) {
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    auto* band = new TrpMasterData(page);
    auto* dataSet = new TrpUserDataSet(&report);
    // The component name and the user name differ on purpose, so the result of DataSetName shows
    // which of the two the band reports.
    dataSet->SetName("Records");
    dataSet->SetUserName("Записи");
    // The name is matched without regard to letter case, for Cyrillic letters too. The band then
    // gives the data set's own spelling, not the text passed in.
    band->SetDataSetName("записи");
    EXPECT_EQ(band->DataSet(), dataSet);
    EXPECT_EQ(band->DataSetName(), "Записи");
    band->SetDataSetName("Missing");
    EXPECT_EQ(band->DataSet(), dataSet) << "an unknown name keeps the data set";
}

// Reads the values the constructors leave, before any setter has run.
TEST(BandsTest, NewFootersAndHeadersPrintOnFirstAndLastPages) {
    TrpPageHeader header(nullptr);
    TrpPageFooter footer(nullptr);
    EXPECT_TRUE(header.PrintOnFirstPage());
    EXPECT_TRUE(footer.PrintOnFirstPage());
    EXPECT_TRUE(footer.PrintOnLastPage());
    EXPECT_TRUE(header.Visible());
    EXPECT_TRUE(header.ParentFont());
}

TEST(BandsTest, ASubreportIsAFramedGreyViewThatStaysOffPreparedPages) {
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    auto* inner = new TrpReportPage(&report);
    auto* subreport = new TrpSubreport(page);
    // This style bit must be clear for a subreport, whatever other style bits are set.
    EXPECT_EQ(subreport->ObjectStyleFlags() & kStyleToPreparedPages, 0);
    EXPECT_EQ(subreport->Color(), 0xC0C0C0);
    EXPECT_EQ(subreport->Frame()->Typ().Mask(), 0xFu);
    EXPECT_EQ(subreport->Font()->Name(), "Tahoma");
    EXPECT_EQ(subreport->Font()->Size(), 8);
    subreport->SetSubreportPage(inner);
    // The lookup goes from a page to the subreport that shows it. The page on which the subreport
    // merely stands gives null.
    EXPECT_EQ(SubreportOfPage(*inner), subreport);
    EXPECT_EQ(SubreportOfPage(*page), nullptr);
    // Freeing the subreport must also break the link seen from the inner page, although that page
    // lives on.
    delete subreport;
    EXPECT_EQ(SubreportOfPage(*inner), nullptr);
}

// Saves a template, loads it into a second report and checks single properties and references
// there. It then saves the second report and compares the two texts.
TEST(BandsTest, BandsWithTheirReferencesSurviveTheReportXmlForm) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    page->SetName("Page1");
    auto* group = new TrpGroupHeader(page);
    group->SetName("GroupHeader1");
    // The quotes in the condition also check that an attribute value holding quotes survives the
    // XML form.
    group->SetCondition("[Records.\"Stage\"]");
    group->KeepTogether = true;
    auto* master = new TrpMasterData(page);
    master->SetName("MasterData1");
    master->SetBounds(0, 80, 700, 20);
    master->SetColumns(2);
    master->SetRowCount(7);
    master->SetAllowSplit(true);
    auto* child = new TrpChild(page);
    child->SetName("Child1");
    master->SetChild(child);
    auto* memo = new TrpMemoView(master);
    memo->SetName("Memo1");
    auto* footer = new TrpPageFooter(page);
    footer->SetName("PageFooter1");
    footer->SetPrintOnLastPage(false);
    auto* inner = new TrpReportPage(&report);
    inner->SetName("Page2");
    auto* subreport = new TrpSubreport(master);
    subreport->SetName("Subreport1");
    subreport->SetSubreportPage(inner);
    // A loaded report always has its data page; the template gets it first
    // so both forms can be compared whole.
    report.EnsureDataPage();

    TMemoryStream stream;
    report.SaveToStream(stream);
    // A copy of the bytes, used both as the input of the load and as the text the second save must
    // match.
    const std::string saved(stream.Bytes());
    TrpReport loaded(nullptr);
    TStringStream in(saved);
    loaded.LoadFromStream(in);
    ASSERT_EQ(loaded.Errors().Count(), 0) << loaded.Errors().Text();

    // The cast gives null both when the object is missing and when it came back as another class.
    // The ASSERT below stops the test before such a pointer is used.
    auto* master2 = dynamic_cast<TrpMasterData*>(loaded.FindObject("MasterData1"));
    auto* group2 = dynamic_cast<TrpGroupHeader*>(loaded.FindObject("GroupHeader1"));
    auto* footer2 = dynamic_cast<TrpPageFooter*>(loaded.FindObject("PageFooter1"));
    auto* subreport2 = dynamic_cast<TrpSubreport*>(loaded.FindObject("Subreport1"));
    ASSERT_TRUE(master2 && group2 && footer2 && subreport2);
    // References must lead to the objects of the loaded report, so they are compared with what
    // that report finds by name.
    EXPECT_EQ(master2->Child(), loaded.FindObject("Child1"));
    EXPECT_EQ(master2->Columns(), 2);
    EXPECT_EQ(master2->RowCount(), 7);
    EXPECT_TRUE(master2->AllowSplit());
    EXPECT_DOUBLE_EQ(master2->Top(), 80);
    EXPECT_EQ(loaded.FindObject("Memo1")->Parent(), master2);
    EXPECT_EQ(group2->Condition(), "[Records.\"Stage\"]");
    EXPECT_TRUE(group2->KeepTogether);
    EXPECT_FALSE(footer2->PrintOnLastPage());
    EXPECT_EQ(subreport2->SubreportPage(), loaded.FindObject("Page2"));

    TMemoryStream again;
    loaded.SaveToStream(again);
    // Equal texts also cover the properties that have no check of their own above.
    EXPECT_EQ(std::string(again.Bytes()), saved);
}

// DifferenceText gives the attributes that differ from the reference band. The drill name is left
// out while DrillDown is false, even though it differs, and appears once the flag is set.
TEST(BandsTest, ADrillDownHeaderWritesItsDrillName) {
    TrpGroupHeader header(nullptr), reference(nullptr);
    header.DrillName = "MasterData1.3.GroupHeader1.2";
    EXPECT_EQ(header.DifferenceText(reference).find("DrillName"), std::string::npos);
    header.DrillDown = true;
    EXPECT_NE(header.DifferenceText(reference).find(" DrillName=\"MasterData1.3.GroupHeader1.2\""), std::string::npos);
}

// A drill name a script gave, holding what the prepared page escapes, reads back whole.
TEST(BandsTest, ADrillNameReadsBackFromThePreparedForm) {
    RegisterReportClasses();
    for (const std::string name : {"GroupHeader1.2", "Q&A", "a \"b\" <c>"}) {
        SCOPED_TRACE(name);
        TrpGroupHeader header(nullptr), reference(nullptr);
        // Without this flag the drill name would not be written and there would be nothing to read
        // back.
        header.DrillDown = true;
        header.DrillName = name;
        TrpXMLSerializer serializer(nullptr);
        // The attribute text brings its own leading space, so joining it straight to the class
        // name gives the component's text form. The unique_ptr frees the component after each
        // pass.
        std::unique_ptr<TrpComponent> read(
            serializer.ReadComponentStr(nullptr, "TrpGroupHeader" + header.DifferenceText(reference), true));
        auto* back = dynamic_cast<TrpGroupHeader*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->DrillName, name);
        EXPECT_EQ(serializer.Errors.Count(), 0);
    }
}

}  // namespace
