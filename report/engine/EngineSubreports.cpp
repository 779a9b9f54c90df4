/*
 * Prints subreports in two ways: as bands of their own beside the parent band, or collected into
 * the band so that they are printed as part of it. Both run the bands of the subreport's page
 * through RunSubreportPage, after moving the current position to where the subreport stands. For
 * the second way subreportSink_ is set, printed objects are copied into a temporary band, and they
 * are then handed to the real one. Position, column and active band are shared with the rest of
 * the engine, so each way sets them again when done.
 */
#include "report/engine/Engine.h"

#include "report/bands/Band.h"
#include "report/bands/Subreport.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/utils/Conversions.h"
#include "report/utils/ReportUnits.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/StringList.h"

namespace {

// The band's visible subreports that print on their own or into the band itself.
std::vector<TrpSubreport*> SubreportsOf(const TrpBand& band, bool onParent) {
    std::vector<TrpSubreport*> found;
    for (TrpComponent* object : band.Objects())
        if (auto* subreport = dynamic_cast<TrpSubreport*>(object);
            subreport && subreport->Visible() && subreport->PrintOnParent == onParent && subreport->SubreportPage())
            found.push_back(subreport);
    return found;
}

}  // namespace

void TrpEngine::RunSubreportPage(TrpReportPage& page) { RunDataBands(TopLevelBands(page)); }

void TrpEngine::ShowSubreports(TrpBand* band) {
    const std::vector<TrpSubreport*> subreports = SubreportsOf(*band, false);
    if (subreports.empty()) return;
    TrpCustomPreviewPages& pages = *PreviewPages();
    const int startPage = pages.CurrentPage(), startColumn = CurColumn();
    // The band is already printed and CurY is below it, so its top is found by going back by the
    // printed height. With CurY at 500 and a height of 120, a subreport with Top 20 starts at 400.
    const double startX = CurX(), startLeftX = pageLeftX_, bandTop = CurY() - band->PrintedHeight;
    // Starts from the band's own end, so subreports shorter than the band do not pull the position
    // back up.
    int endPage = startPage, endColumn = startColumn;
    double endY = CurY();
    // A band shown again at a page's top runs its subreports as bands of their own.
    const bool savedPageStart = inPageStart_, savedPageHeader = inPageHeader_;
    inPageStart_ = inPageHeader_ = false;
    ScopeExit restoreFlags([&] {
        inPageStart_ = savedPageStart;
        inPageHeader_ = savedPageHeader;
    });
    for (TrpSubreport* subreport : subreports) {
        // Side by side: each subreport starts where the band started.
        pages.SetCurrentPage(startPage);
        SetCurColumn(startColumn);
        SetCurX(startX + subreport->Left());
        pageLeftX_ = startLeftX + subreport->Left();
        SetCurY(bandTop + subreport->Top());
        RunSubreportPage(*subreport->SubreportPage());
        const int page = pages.CurrentPage();
        // Keeps the furthest end, comparing page first, then column, then height. An end on page 3
        // at 100 wins over one on page 2 at 900.
        if (page > endPage || (page == endPage && CurColumn() > endColumn) ||
            (page == endPage && CurColumn() == endColumn && CurY() > endY)) {
            endPage = page;
            endColumn = CurColumn();
            endY = CurY();
        }
    }
    pages.SetCurrentPage(endPage);
    SetCurColumn(endColumn);
    SetCurY(endY);
    TStrings& positions = *page_->ColumnPositions();
    const int column = endColumn - 1;
    const double columnX = column > 0 && column < positions.Count() ? rpTextToFloat(positions.Strings(column)) * fr01cm : 0;
    SetCurX(startX + columnX);
    pageLeftX_ = startLeftX;
}

void TrpEngine::RunInBandSubreports(TrpBand* band, const std::vector<TrpSubreport*>& subreports) {
    // A subreport printing into its band inside another such subreport prints nothing.
    if (subreportSink_ || subreports.empty()) return;
    // Marks where the band's own objects stop, before those of the subreports are added behind
    // them.
    band->OwnObjectCount = static_cast<int>(band->Objects().size());
    TrpNullBand sink(nullptr);
    const double savedLeftX = pageLeftX_, savedX = CurX(), savedY = CurY();
    {
        subreportSink_ = &sink;
        ScopeExit restore([&] {
            subreportSink_ = nullptr;
            pageLeftX_ = savedLeftX;
            SetCurX(savedX);
            SetCurY(savedY);
            activeBand_ = band;
        });
        for (TrpSubreport* subreport : subreports) {
            pageLeftX_ = savedLeftX + subreport->Left();
            // Inside the sink, positions count from the band's corner and not from the page's, so
            // the subreport's own Left and Top are the start.
            SetCurX(subreport->Left());
            SetCurY(subreport->Top());
            RunSubreportPage(*subreport->SubreportPage());
        }
    }
    // What the subreports printed becomes part of the band, fixed in size.
    while (!sink.Objects().empty()) {
        // The loop relies on SetParent taking the object out of the sink, or the front would not
        // change. The objects must leave before the sink, a local, is destroyed at the end of the
        // method.
        TrpComponent* object = sink.Objects().front();
        object->SetParent(band);
        if (auto* stretchable = dynamic_cast<TrpStretcheable*>(object))
            stretchable->SetStretchMode(TrpStretchMode::smDontStretch);
    }
}

// Used while subreportSink_ is set. The sink is one flat band, so the place of the printed band is
// added to that of each object: a band at Top 40 with an object at 5 gives 45. Hidden objects,
// subreports and objects that are not views are not copied.
void TrpEngine::CopyIntoSink(TrpBand* band) {
    for (TrpComponent* object : band->Objects()) {
        if (!object->Visible() || dynamic_cast<TrpSubreport*>(object) || !dynamic_cast<TrpView*>(object)) continue;
        TrpComponent& copy = PrintedCopy(*object, *subreportSink_, band->Left() + object->Left());
        // The copy is given another parent here, and once more when it is moved to the real band;
        // with the flag off its font does not depend on either.
        copy.SetParentFont(false);
        copy.SetTop(band->Top() + object->Top());
    }
}
