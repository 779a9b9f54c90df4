/*
 * Checks how report classes are found and described by name. Classes are registered before they
 * are looked up, descriptions come from a text table keyed by short names, and pages join a report
 * by being constructed with it as their owner. The published event is set and read through the
 * property functions and then called directly, to show that both ways reach the same handler.
 */
#include "report/objects/ReportClasses.h"
#include "report/objects/LineView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ShapeView.h"
#include "report/resources/Resources.h"

#include "ui/core/TypeInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Every class a stored template may name, so that reading it can make each one.
TEST(ReportClasses, EveryClassATemplateMayNameIsMadeByName) {
    // GetClass finds only what has been registered, so this has to come before the lookups.
    RegisterReportClasses();
    const char* names[] = {"TrpChild", "TrpColumnFooter", "TrpColumnHeader", "TrpCustomMemoView", "TrpMasterData",
                           "TrpDetailData", "TrpSubdetailData", "TrpDataBand4", "TrpDataBand5", "TrpDataBand6",
                           "TrpDialogPage", "TrpFooter", "TrpFrame", "TrpGroupFooter", "TrpGroupHeader", "TrpHeader",
                           "TrpHighlight", "TrpLineView", "TrpMemoView", "TrpOverlay", "TrpPageFooter",
                           "TrpPageHeader", "TrpPictureView", "TrpReport", "TrpReportPage", "TrpReportSummary",
                           "TrpReportTitle", "TrpShapeView", "TrpSubreport", "TrpSysMemoView", "TrpStyleItem",
                           "TrpNullBand", "TrpCustomLineView", "TrpDataPage", "TrpDMPPage", "TrpDMPMemoView",
                           "TrpDMPLineView", "TrpDMPCommand", "TrpUserDataSet"};
    for (const char* name : names) {
        const TClassInfo* info = GetClass(name);
        // Fatal, because the next line dereferences info. The loop therefore stops at the first
        // name that is not registered.
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->Name(), name);
    }
}

// The built-in table has no texts for these keys, so the key itself shows;
// a table that has them (a language file) gives its text.
TEST(ReportClasses, ShapesLinesAndTheReportDescribeThemselvesByTheirTableText) {
    TrpShapeView shape(nullptr);
    TrpLineView line(nullptr);
    TrpReport report(nullptr);
    EXPECT_EQ(shape.DescriptionText(), "obShape");
    EXPECT_EQ(line.DescriptionText(), "obLine");
    EXPECT_EQ(report.DescriptionText(), "obReport");

    // The table is process-wide and keeps what is added, so the texts are
    // added in a child process.
    EXPECT_EXIT(
        {
            rpResourceManager().Add("obShape", u"Фигура");
            rpResourceManager().Add("obLine", u"Линия");
            rpResourceManager().Add("obReport", u"Отчёт");
            const bool named = shape.DescriptionText() == "Фигура" && line.DescriptionText() == "Линия" &&
                               report.DescriptionText() == "Отчёт";
            std::fprintf(stderr, "%s|%s|%s\n", shape.DescriptionText().c_str(), line.DescriptionText().c_str(),
                         report.DescriptionText().c_str());
            std::exit(named ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "Фигура\\|Линия\\|Отчёт");
}

// No call adds a page: passing the report to the constructor is enough, and PagesCount rises to 3.
// Dialog and data pages count just as report pages do.
TEST(ReportClasses, TheReportsPagesAreItsChildrenInTheirOrder) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    EXPECT_EQ(report.PagesCount(), 0);
    auto* first = new TrpReportPage(&report);
    first->SetName("Page1");
    auto* dialog = new TrpDialogPage(&report);
    dialog->SetName("Dialog1");
    auto* data = new TrpDataPage(&report);
    data->SetName("Data");
    ASSERT_EQ(report.PagesCount(), 3);
    EXPECT_EQ(report.Pages(0), first);
    EXPECT_EQ(report.Pages(1), dialog);
    EXPECT_EQ(report.Pages(2), data);
    // Moves the last page to the front, so the order becomes Data, Page1, Dialog1. Pages follows
    // the children's order, so an index kept from before the move may now name another page.
    data->SetIndexInParent(0);
    EXPECT_EQ(report.Pages(0), data) << "the order is the children's";
    // An index outside the range answers null and does not throw. With three pages the valid ones
    // are 0 to 2, and both ends are tried.
    EXPECT_EQ(report.Pages(3), nullptr);
    EXPECT_EQ(report.Pages(-1), nullptr);
    // Deleting a page directly also takes it out of its report, so the count drops from 3 to 2 and
    // no dead pointer stays in the list.
    delete dialog;
    EXPECT_EQ(report.PagesCount(), 2);
}

// The host's handler for scripts' host functions is a published event: set
// and read by its name, it is the report's own.
TEST(ReportClasses, TheUserFunctionHandlerIsPublishedByName) {
    TrpReport report(nullptr);
    const TPropInfo* info = GetPropInfo(report, "OnUserFunction");
    ASSERT_NE(info, nullptr);
    // An event is published with the kind tkMethod, which is why it is read and written with
    // GetMethodProp and SetMethodProp.
    EXPECT_EQ(info->Kind, TTypeKind::tkMethod);
    EXPECT_FALSE(GetMethodProp(report, "OnUserFunction").Assigned());
    std::string asked;
    // The handler captures asked by reference, so it may be called only while this test's locals
    // are alive. It takes params by reference too, which lets it hand a changed value back to the
    // caller.
    SetMethodProp(report, "OnUserFunction", TrpUserFunctionEvent([&](const std::string& name, Variant& params) {
                      asked = name;
                      params = Variant(7);
                      return Variant(42);
                  }));
    // The event was set by name and is now read as the plain member, so both have to be the same
    // storage.
    ASSERT_TRUE(report.OnUserFunction);
    Variant params;
    EXPECT_EQ(report.OnUserFunction("Answer", params), Variant(42));
    EXPECT_EQ(asked, "Answer");
    EXPECT_EQ(params, Variant(7)) << "the parameters come back";
    TrpReport other(nullptr);
    // What GetMethodProp returns can be given straight to SetMethodProp on another report. The
    // copy still writes to the same asked, so the call on other shows up there as "Again".
    SetMethodProp(other, "OnUserFunction", GetMethodProp(report, "OnUserFunction"));
    EXPECT_EQ(other.OnUserFunction("Again", params), Variant(42));
    EXPECT_EQ(asked, "Again");
}

}  // namespace
