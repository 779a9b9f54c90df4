#include "report/objects/ReportClasses.h"
#include "report/objects/LineView.h"
#include "report/objects/Report.h"
#include "report/objects/ShapeView.h"

#include "ui/core/TypeInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every class a stored template may name, so that reading it can make each one.
TEST(ReportClasses, EveryClassATemplateMayNameIsMadeByName) {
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
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->Name(), name);
    }
}

TEST(ReportClasses, ShapesLinesAndTheReportDescribeThemselvesByTheirTableKey) {
    TrpShapeView shape(nullptr);
    TrpLineView line(nullptr);
    TrpReport report(nullptr);
    EXPECT_EQ(shape.DescriptionText(), "obShape");
    EXPECT_EQ(line.DescriptionText(), "obLine");
    EXPECT_EQ(report.DescriptionText(), "obReport");
}

}  // namespace
