/*
 * Ties the class names used in templates and scripts to the functions that return their class
 * descriptions. The pairs sit in a constant table that is fixed at compile time, so it does not
 * depend on the order in which other static objects are set up. A single function walks the table
 * and passes the pairs to the class registry, which has to happen before a template naming these
 * classes is read.
 */
#include "report/objects/ReportClasses.h"

#include "report/bands/DataBand.h"
#include "report/bands/Subreport.h"
#include "report/data/UserDataSet.h"
#include "report/objects/DotMatrix.h"
#include "report/objects/Frame.h"
#include "report/objects/Highlight.h"
#include "report/objects/LineView.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/PictureView.h"
#include "report/objects/Report.h"
#include "report/objects/ShapeView.h"
#include "report/options/Styles.h"
#include "ui/core/TypeInfo.h"

#include <string_view>
#include <utility>

namespace {

// A class's property table is made when a template or script first names
// it: made here, the report classes' tables were a start's largest share of
// the property registry, with no report open.
constexpr std::pair<std::string_view, const TClassInfo& (*)()> kReportClasses[] = {
    {"TrpReport", &TrpReport::StaticClass},
    {"TrpReportPage", &TrpReportPage::StaticClass},
    {"TrpDataPage", &TrpDataPage::StaticClass},
    {"TrpDialogPage", &TrpDialogPage::StaticClass},
    {"TrpDMPPage", &TrpDMPPage::StaticClass},
    {"TrpMemoView", &TrpMemoView::StaticClass},
    {"TrpSysMemoView", &TrpSysMemoView::StaticClass},
    {"TrpCustomMemoView", &TrpCustomMemoView::StaticClass},
    {"TrpCustomLineView", &TrpCustomLineView::StaticClass},
    {"TrpFrame", &TrpFrame::StaticClass},
    {"TrpHighlight", &TrpHighlight::StaticClass},
    {"TrpStyleItem", &TrpStyleItem::StaticClass},
    {"TrpShapeView", &TrpShapeView::StaticClass},
    {"TrpLineView", &TrpLineView::StaticClass},
    {"TrpDMPMemoView", &TrpDMPMemoView::StaticClass},
    {"TrpDMPLineView", &TrpDMPLineView::StaticClass},
    {"TrpDMPCommand", &TrpDMPCommand::StaticClass},
    {"TrpPictureView", &TrpPictureView::StaticClass},
    {"TrpReportTitle", &TrpReportTitle::StaticClass},
    {"TrpReportSummary", &TrpReportSummary::StaticClass},
    {"TrpPageHeader", &TrpPageHeader::StaticClass},
    {"TrpPageFooter", &TrpPageFooter::StaticClass},
    {"TrpHeader", &TrpHeader::StaticClass},
    {"TrpFooter", &TrpFooter::StaticClass},
    {"TrpMasterData", &TrpMasterData::StaticClass},
    {"TrpDetailData", &TrpDetailData::StaticClass},
    {"TrpSubdetailData", &TrpSubdetailData::StaticClass},
    {"TrpDataBand4", &TrpDataBand4::StaticClass},
    {"TrpDataBand5", &TrpDataBand5::StaticClass},
    {"TrpDataBand6", &TrpDataBand6::StaticClass},
    {"TrpGroupHeader", &TrpGroupHeader::StaticClass},
    {"TrpGroupFooter", &TrpGroupFooter::StaticClass},
    {"TrpChild", &TrpChild::StaticClass},
    {"TrpColumnHeader", &TrpColumnHeader::StaticClass},
    {"TrpColumnFooter", &TrpColumnFooter::StaticClass},
    {"TrpOverlay", &TrpOverlay::StaticClass},
    {"TrpNullBand", &TrpNullBand::StaticClass},
    {"TrpSubreport", &TrpSubreport::StaticClass},
    {"TrpUserDataSet", &TrpUserDataSet::StaticClass}};

}  // namespace

// A new report class that templates must be able to name needs its own row in the table, since
// this function registers nothing else. The text in the row is the lookup key, so changing its
// spelling would leave templates that hold the old name without a match.
void RegisterReportClasses() {
    // `info` is handed over as a function pointer and is not called here; writing `info()` would
    // build the property tables during start-up. For the row "TrpMemoView", the registry receives
    // that name and the address of TrpMemoView::StaticClass. The names view string literals, so
    // they stay valid for the whole run.
    for (const auto& [name, info] : kReportClasses) RegisterClassByName(name, info);
}
