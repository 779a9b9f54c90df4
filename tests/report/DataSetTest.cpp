/*
 * Checks how data sets are walked, give values, take names and are found by name. A walk starts
 * with First and goes on with Next until Eof, with a counted range, no limit or an event deciding
 * the end. Living data sets stand in one global list, and a lookup made for a report picks from
 * them by user name, by owning report and by what the report is offered. The tests therefore let
 * their data sets go before they end, by scope or through an owner.
 */
#include "report/data/DataSetList.h"
#include "report/data/GlobalDataSetList.h"
#include "report/data/UserDataSet.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/resources/Resources.h"
#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Limits the data set to the given number of records and returns the same object, not a copy.
TrpUserDataSet& Counted(TrpUserDataSet& dataSet, int count) {
    dataSet.SetRangeEnd(TrpRangeEnd::reCount);
    dataSet.SetRangeEndCount(count);
    return dataSet;
}

TEST(DataSetTest, CountedRangeEndsAfterItsRecordsWithTheLastRecordCurrent) {
    TrpUserDataSet dataSet(nullptr);
    Counted(dataSet, 3);
    int nextEvents = 0;
    dataSet.OnNext = [&](TObject*) { ++nextEvents; };
    dataSet.First();
    EXPECT_FALSE(dataSet.Eof());
    dataSet.Next();
    dataSet.Next();
    EXPECT_FALSE(dataSet.Eof());
    EXPECT_EQ(dataSet.RecNo(), 2);
    // With three records the numbers run 0, 1, 2. The third Next sets the end flag but leaves
    // record 2 current, so its values can still be read after the walk.
    dataSet.Next();
    EXPECT_TRUE(dataSet.Eof());
    EXPECT_EQ(dataSet.RecNo(), 2);
    EXPECT_EQ(nextEvents, 2) << "stepping past the end fires no event";
    EXPECT_EQ(dataSet.RecordCount(), 3);
    dataSet.First();
    EXPECT_FALSE(dataSet.Eof()) << "First clears the end flag";
}

// The count of 4 is set in all three cases, but it counts only when the range starts at the first
// record and ends by count. Otherwise the result is 0, which here means unknown, not empty.
TEST(DataSetTest, RecordCountIsKnownOnlyForACountedRangeFromTheFirstRecord) {
    struct Case {
        TrpRangeBegin begin;
        TrpRangeEnd end;
        int expected;
    };
    for (const Case& c : {Case{TrpRangeBegin::rbFirst, TrpRangeEnd::reCount, 4},
                          Case{TrpRangeBegin::rbCurrent, TrpRangeEnd::reCount, 0},
                          Case{TrpRangeBegin::rbFirst, TrpRangeEnd::reLast, 0}}) {
        TrpUserDataSet dataSet(nullptr);
        dataSet.SetRangeBegin(c.begin);
        dataSet.SetRangeEnd(c.end);
        dataSet.SetRangeEndCount(4);
        EXPECT_EQ(dataSet.RecordCount(), c.expected);
    }
}

TEST(DataSetTest, AnOpenEndedRangeLeavesTheEndToTheHost) {
    TrpUserDataSet dataSet(nullptr);
    dataSet.First();
    // Without a counted end or a handler, no number of steps reaches the end.
    for (int i = 0; i < 100; ++i) dataSet.Next();
    EXPECT_FALSE(dataSet.Eof());
    // The handler is asked by Eof itself, so the answer changes at once without another Next: the
    // record number is already past 5. First brings it back below that limit.
    dataSet.OnCheckEOF = [&](TObject*, bool& eof) { eof = dataSet.RecNo() >= 5; };
    EXPECT_TRUE(dataSet.Eof());
    dataSet.First();
    EXPECT_FALSE(dataSet.Eof());
}

TEST(DataSetTest, ValuesComeFromBothEventsInOrder) {
    TrpUserDataSet dataSet(nullptr);
    EXPECT_TRUE(dataSet.Value("Any").IsNull());
    // The handler sets a value for Sum alone; for other names the value stays Null.
    dataSet.OnGetValue = [](const std::string& name, Variant& value) {
        if (name == "Sum") value = 5;
    };
    // The first handler alone gives 5. Once the second is set, it receives that 5 and doubles it
    // to 10.
    EXPECT_EQ(dataSet.Value("Sum"), Variant(5));
    dataSet.OnNewGetValue = [](TObject*, const std::string&, Variant& value) {
        value = value.IsNull() ? Variant("none") : value * Variant(2);
    };
    EXPECT_EQ(dataSet.Value("Sum"), Variant(10)) << "the second event sees the first's result";
    EXPECT_EQ(dataSet.DisplayText("Sum"), u"none") << "each event starts from Null for the text";
}

TEST(DataSetTest, HasFieldIgnoresLetterCase) {
    TrpUserDataSet dataSet(nullptr);
    dataSet.Fields()->Add("Altitude");
    dataSet.Fields()->Add("Speed");
    EXPECT_EQ(dataSet.FieldsCount(), 2);
    EXPECT_TRUE(dataSet.HasField("ALTITUDE"));
    EXPECT_TRUE(dataSet.HasField("speed"));
    EXPECT_FALSE(dataSet.HasField("Time"));
    // The base data set class has no field list to search, so the answer is false rather than an
    // error.
    TrpDataSet plain(nullptr);
    EXPECT_FALSE(plain.HasField("Altitude"));
}

// The first name also becomes the user name because none was given yet. Later renames touch the
// component name alone.
TEST(DataSetTest, NamingGivesTheUserNameAndBlankUserNamesAreRefused) {
    TrpUserDataSet dataSet(nullptr);
    dataSet.SetName("Flights");
    EXPECT_EQ(dataSet.UserName(), "Flights");
    dataSet.SetName("Flights2");
    EXPECT_EQ(dataSet.UserName(), "Flights") << "a user name once given stays through renames";
    dataSet.SetUserName("Полёты");
    dataSet.SetName("Flights3");
    EXPECT_EQ(dataSet.UserName(), "Полёты") << "a user name of its own stays";
    // Control characters count as blank as well as spaces, tabs and line ends.
    for (const char* blank : {"  ", "\t\r\n", "\x01\x1F ", "\x0B\x0C"}) {
        try {
            dataSet.SetUserName(blank);
            // ADD_FAILURE lets the loop go on to the remaining blank texts, where FAIL would leave
            // the test.
            ADD_FAILURE() << "a blank user name was taken";
        } catch (const Exception& e) {
            // The expected text comes from the resources, so the check does not depend on its
            // wording.
            EXPECT_EQ(std::string(e.what()), rpResourceManager().Get("prInvProp"));
        }
        EXPECT_EQ(dataSet.UserName(), "Полёты");
    }
}

// Made with new so that the test decides when it dies and can look at the list before and after.
TEST(DataSetTest, TheGlobalListHoldsEveryLivingDataSet) {
    auto* dataSet = new TrpUserDataSet(nullptr);
    auto contains = [](TrpDataSet* d) { return rpGlobalDataSetList().IndexOf(d) >= 0; };
    EXPECT_TRUE(contains(dataSet));
    delete dataSet;
    EXPECT_FALSE(contains(dataSet));
}

TEST(DataSetTest, ReportsFindTheirOwnDataSetOfASharedName) {
    TrpReport reportA(nullptr), reportB(nullptr);
    auto* a = new TrpUserDataSet(&reportA);
    auto* b = new TrpUserDataSet(&reportB);
    a->SetUserName("Log");
    b->SetUserName("Log");
    auto* onlyB = new TrpUserDataSet(&reportB);
    onlyB->SetUserName("OnlyB");
    auto* pageA = new TrpReportPage(&reportA);
    // Stands for the data set a caller already has. With sharing on, it is the answer when the
    // name finds nothing.
    TrpUserDataSet passed(nullptr);

    // The lookup starts from a page and reaches the report that owns it, so two reports can each
    // use the name Log for a data set of their own.
    EXPECT_EQ(LookUpDataSet(*pageA, nullptr, "log"), a);
    EXPECT_EQ(LookUpDataSet(reportB, nullptr, "LOG"), b);
    EXPECT_EQ(LookUpDataSet(*pageA, &passed, "OnlyB"), &passed) << "another report's data set is not taken";
    // An empty name means no data set, so the passed one is not kept.
    EXPECT_EQ(LookUpDataSet(*pageA, &passed, ""), nullptr);
    // With no report given, data sets owned by a report do not match, although two of them are
    // called Log.
    EXPECT_EQ(LookUpGlobalDataSet(&passed, "Log", nullptr), &passed);

    TrpUserDataSet free(nullptr);
    free.SetUserName("Shared");
    EXPECT_EQ(LookUpDataSet(*pageA, nullptr, "shared"), &free) << "a data set of no report serves every report";

    // Without sharing, only what the report is offered counts, its own data sets included.
    reportA.EngineOptions().UseSharedDataSets = false;
    // With sharing off, a name that finds nothing gives null instead of the passed data set. Even
    // the report's own Log has to be offered first.
    EXPECT_EQ(LookUpDataSet(*pageA, &passed, "Log"), nullptr) << "not offered";
    EXPECT_EQ(LookUpDataSet(*pageA, &passed, "shared"), nullptr);
    reportA.OfferedDataSets().Add()->SetDataSet(&free);
    reportA.OfferedDataSets().Add()->SetDataSet(a);
    EXPECT_EQ(LookUpDataSet(*pageA, &passed, "SHARED"), &free);
    EXPECT_EQ(LookUpDataSet(*pageA, &passed, "Log"), a);
    EXPECT_EQ(LookUpDataSet(*pageA, &passed, "OnlyB"), nullptr);
    // A disabled data set no longer counts, although its item is still in the offered list.
    a->SetEnabled(false);
    EXPECT_EQ(LookUpDataSet(*pageA, &passed, "Log"), nullptr);
    // A data item of the template finds its data set the same way.
    TrpDataSetItem* item = reportA.Datasets().Add();
    item->SetDataSetName("Shared");
    EXPECT_EQ(item->DataSet(), &free);
}

// A data set freed takes its item of the template's list with it: the next
// preparation does not look for it.
TEST(DataSetTest, AFreedDataSetLeavesNoItemBehind) {
    TrpReport report(nullptr);
    auto* gone = new TrpUserDataSet(&report);
    gone->SetUserName("Gone");
    // Declared after the report, so it is destroyed first and leaves its owner before the report
    // frees what it owns.
    TrpUserDataSet kept(&report);
    kept.SetUserName("Kept");
    report.Datasets().Add()->SetDataSet(gone);
    report.Datasets().Add()->SetDataSet(&kept);
    report.OfferedDataSets().Add()->SetDataSet(gone);
    delete gone;
    ASSERT_EQ(report.Datasets().Count(), 1);
    EXPECT_EQ(report.Datasets().Items(0)->DataSet(), &kept);
    // The offered list behaves differently from the template's list: the item stays and only its
    // data set becomes null.
    ASSERT_EQ(report.OfferedDataSets().Count(), 1);
    EXPECT_EQ(report.OfferedDataSets().Items(0)->DataSet(), nullptr);
}

}  // namespace
