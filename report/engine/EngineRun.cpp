/*
 * Drives a report run from start to finish and settles the paper size of endless pages. Run
 * prepares the state, starts the data sets, asks the dialogs, then makes one or two passes over
 * the pages; each pass goes down from the report's records to the pages and on to the instances of
 * each page. The page being filled is held in page_, which the height and free space calculations
 * read together with CurY. Band lists must be built before data sets are checked or bands run, and
 * the closing steps run however Run ends, early returns and exceptions included.
 */
#include "report/engine/Engine.h"

#include "common/TextFormatting.h"
#include "report/bands/DataBand.h"
#include "report/bands/Subreport.h"
#include "report/data/DataSet.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/utils/ReportUnits.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Form.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

// FreeSpace returns this on an endless page or with no page open, so a band of ordinary height
// counts as fitting.
constexpr double kEndlessFreeSpace = 1000000;
constexpr double kSecondsPerDay = 86400;
// Day 0 of the date-time value, 1899-12-30, in Unix days.
constexpr double kUnixDayOfDateZero = -25569;

// Local now as a date-time value: whole days since 1899-12-30 and the fraction of the day.
double LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The time is in UTC seconds, so the local offset is added before dividing; subtracting the
    // negative day constant moves the start back to 1899. Second 43200 with a zero offset gives
    // 0.5 + 25569 = 25569.5, noon on 1970-01-01.
    return (static_cast<double>(now) + static_cast<double>(local.tm_gmtoff)) / kSecondsPerDay - kUnixDayOfDateZero;
}

std::vector<TrpReportPage*> ReportPages(const TrpReport& report) {
    std::vector<TrpReportPage*> pages;
    for (TrpComponent* object : report.Objects())
        if (auto* page = dynamic_cast<TrpReportPage*>(object)) pages.push_back(page);
    return pages;
}

// Lists each data set once: first those among the report's own objects, then those that only a
// data band or the report itself points to. The searches before adding keep BeginUse and EndUse
// from reaching one set twice through this list.
std::vector<TrpDataSet*> DataSetsOf(const TrpReport& report) {
    std::vector<TrpDataSet*> sets;
    for (TrpComponent* object : report.AllObjects())
        if (auto* set = dynamic_cast<TrpDataSet*>(object)) sets.push_back(set);
    for (TrpComponent* object : report.AllObjects())
        if (auto* band = dynamic_cast<TrpDataBand*>(object); band && band->DataSet() &&
                                                               std::find(sets.begin(), sets.end(), band->DataSet()) ==
                                                                   sets.end())
            sets.push_back(band->DataSet());
    if (TrpDataSet* set = report.DataSet(); set && std::find(sets.begin(), sets.end(), set) == sets.end())
        sets.push_back(set);
    return sets;
}

}  // namespace

// Takes out the first entry for the band and does nothing when there is none.
void TrpHeaderList::Remove(const TrpBand* band) {
    auto it = std::find_if(items_.begin(), items_.end(), [band](const Item& item) { return item.Band == band; });
    if (it != items_.end()) items_.erase(it);
}

const TClassInfo& TrpEngine::StaticClass() {
    static const TClassInfo info("TrpEngine", &TrpCustomEngine::StaticClass());
    return info;
}

TrpEngine::TrpEngine(TrpReport* report) : TrpCustomEngine(report), totals_(report) {
    // The callback holds this engine's address, so the engine must stay where it was built for as
    // long as totals_ is used.
    totals_.CellOrigin = [this](const TrpComponent* cell) { return CellOrigin(cell); };
}

TrpEngine::~TrpEngine() = default;

double TrpEngine::PageHeight() const {
    // An endless page is as high as what is on it plus its footers, so the result grows with CurY.
    // The cast is there because FootersHeight is not const.
    if (page_ && page_->EndlessHeight) return const_cast<TrpEngine*>(this)->FootersHeight() + CurY();
    return TrpCustomEngine::PageHeight();
}

double TrpEngine::FreeSpace() {
    if (!page_ || page_->EndlessHeight) return kEndlessFreeSpace;
    // Zero means that no footer height has been reserved, and it is measured now. With a height of
    // 1000, footers of 50 and CurY at 700, 250 is left.
    const double reserved = reservedFooterHeight_ != 0 ? reservedFooterHeight_ : FootersHeight();
    return PageHeight() - reserved - CurY();
}

Variant TrpEngine::AggregateValue(const std::string& function, const std::string& expression, TrpBand* band,
                                  int flags) {
    return totals_.GetValue(activeBand_, CurVColumn(), flags, band, expression, function);
}

const std::vector<TrpDataBand*>& TrpEngine::TopLevelBands(const TrpReportPage& page, bool vertical) const {
    // The result is a reference, so a page without an entry needs an empty list that outlives the
    // call.
    static const std::vector<TrpDataBand*> none;
    const auto& lists = vertical ? topLevelVertical_ : topLevel_;
    auto it = lists.find(&page);
    return it == lists.end() ? none : it->second;
}

TrpBand* TrpEngine::CellOrigin(const TrpComponent* cell) const {
    auto it = cellOrigins_.find(cell);
    return it == cellOrigins_.end() ? nullptr : it->second;
}

bool TrpEngine::Run() {
    TrpReport& report = *Report();
    // Keeps the stop event from firing when InitializeRun fails. Once it is set, the event fires
    // even if a dialog is cancelled.
    bool initialized = false;
    // Declared first, so it runs last: the stop procedure may raise.
    ScopeExit finalize([this] { FinalizeRun(); });
    ScopeExit stopEvent([&] {
        if (initialized) report.DoNotifyEvent(&report, report.OnStopReport());
    });
    if (!InitializeRun()) return false;
    initialized = true;
    for (TrpDataSet* set : DataSetsOf(report)) set->BeginUse();
    report.DoNotifyEvent(&report, report.OnStartReport());
    if (!RunDialogs()) return false;

    TrpCustomPreviewPages& pages = *PreviewPages();
    for (TrpReportPage* page : ReportPages(report)) {
        pages.RegisterSourcePage(page);
        totals_.CollectPage(*page);
    }
    // With a single pass the first one is already final. With two, this pass runs with a total of
    // zero, since the number of pages is not known yet.
    SetFinalPass(!DoublePass());
    SetTotalPages(0);
    pages.NotePassStart();
    RunReportPages();
    if (DoublePass()) {
        // The count has to be read before the first pass's pages are dropped. Totals are cleared
        // too, or the second pass would add the same records on top of the first.
        SetTotalPages(pages.PageCount());
        pages.SetCurrentPage(pages.PageCount() - 1);
        pages.DropPassPages();
        totals_.ClearValues();
        SetFinalPass(true);
        RunReportPages();
    }
    return true;
}

bool TrpEngine::InitializeRun() {
    TrpReport& report = *Report();
    reservedFooterHeight_ = 0;
    PreviewPages()->StartPreparing();
    PreviewPages()->SetAppendPages(true);
    const double now = LocalNow();
    // The whole part is the date and the fraction is the time: 45000.75 is split into day 45000
    // and 0.75, which is 18:00.
    SetStartDate(std::floor(now));
    SetStartTime(now - std::floor(now));
    SetRunning(true);
    // From here on, whatever an earlier run left in the engine is emptied, so that lists and
    // pointers to its bands are not used again.
    keepActive_ = false;
    keepOwner_ = nullptr;
    SetCurVColumn(0);
    totals_.Clear();
    groupPath_.clear();
    shiftDependents_.clear();
    growBy_.clear();
    topLevel_.clear();
    topLevelVertical_.clear();
    subreportSink_ = nullptr;
    crossMaster_ = nullptr;
    for (TrpReportPage* page : ReportPages(report)) {
        BuildBandTree(*page, report.Errors(), false);
        BuildBandTree(*page, report.Errors(), true);
    }
    // Reads the top-level lists, so it comes after the band trees are built. An error it adds
    // makes the count below nonzero and stops the run.
    CheckSameDataSets();
    return report.Errors().Count() == 0;
}

void TrpEngine::CheckSameDataSets() {
    TrpReport& report = *Report();
    // One data set walked by two loops at once would skip records in both.
    for (TrpReportPage* page : ReportPages(report)) {
        if (report.DataSet() && report.DataSet() == page->DataSet()) {
            report.Errors().Add("Cannot use the same dataset for Report.DataSet and Page.DataSet");
            // A clash between report and page ends the whole check, while a clash on a band only
            // leaves that page's loop, so later pages can still add errors of their own.
            return;
        }
        for (TrpDataBand* band : TopLevelBands(*page)) {
            if (!band->DataSet()) continue;
            if (band->DataSet() == report.DataSet()) {
                report.Errors().Add("Cannot use the same dataset for Report.DataSet and Band.DataSet");
                break;
            }
            if (band->DataSet() == page->DataSet()) {
                report.Errors().Add("Cannot use the same dataset for Page.DataSet and Band.DataSet");
                break;
            }
        }
    }
}

bool TrpEngine::RunDialogs() {
    TrpReport& report = *Report();
    // The script may ask in its own way: its answer decides whether the run goes on.
    if (const std::string function = TrimText(report.OnRunDialogs()); !function.empty()) {
        // The answer travels in a one-element array that starts as True and is read back after the
        // call, so a function that leaves it alone lets the run go on.
        Variant params = VarArrayOf({Variant(true)});
        report.DoParamEvent(function, params);
        return params.GetElement({0}).AsBoolean();
    }
    for (TrpComponent* object : report.Objects()) {
        auto* dialog = dynamic_cast<TrpDialogPage*>(object);
        if (!dialog || !dialog->Visible() || dialog->Objects().empty()) continue;
        // A handler, when set, takes the place of the modal window. Only mrCancel stops the run;
        // another result moves on to the next dialog.
        const int result = OnRunDialog ? OnRunDialog(*dialog) : dialog->ShowModal();
        if (result == mrCancel) return false;
    }
    return true;
}

void TrpEngine::FinalizeRun() {
    if (Running())
        for (TrpDataSet* set : DataSetsOf(*Report())) set->EndUse();
    PutCellsBack();
    PreviewPages()->FinishPreparing();
    SetRunning(false);
    page_ = nullptr;
}

void TrpEngine::RunReportPages() {
    TrpReport& report = *Report();
    firstPageOfRun_ = true;
    // With a report data set, the whole sequence of pages is printed once for each record, and for
    // no records nothing is printed. Without one it is printed once.
    if (TrpDataSet* set = report.DataSet())
        for (set->First(); !set->Eof() && !report.Terminated(); set->Next()) RunAllPages();
    else
        RunAllPages();
}

void TrpEngine::RunAllPages() {
    for (TrpReportPage* page : ReportPages(*Report())) {
        if (Report()->Terminated()) break;
        // A page that belongs to a subreport is skipped here, because it is printed from the band
        // that holds the subreport.
        if (page->Visible() && !SubreportOfPage(*page)) RunPage(*page);
        firstPageOfRun_ = false;
    }
}

void TrpEngine::RunPage(TrpReportPage& page) {
    TrpReport& report = *Report();
    nothingPlacedYet_ = true;
    FireEvent(&page, page.OnBeforePrint);
    // Records decide the number of instances when the page has a data set; PageCount is used only
    // without one. The before and after events fire once around all the instances, not for each.
    if (TrpDataSet* set = page.DataSet())
        for (set->First(); !set->Eof() && !report.Terminated(); set->Next()) RunPageInstance(page);
    else
        for (int i = 0; i < page.PageCount() && !report.Terminated(); ++i) RunPageInstance(page);
    FireEvent(&page, page.OnAfterPrint);
}

void TrpEngine::RunPageInstance(TrpReportPage& page) {
    page_ = &page;
    // Leaves before a page is started, so an instance with nothing to print adds no blank page
    // unless PrintIfEmpty allows it.
    if (!HasPrintableData(TopLevelBands(page), true, Report()->EngineOptions().PrintIfEmpty)) return;
    StartFirstPage();
    ShowNullBand();
    // The first builder found does the work alone: the program's callback, then the page's script,
    // and only then the page's own bands.
    if (Report()->OnManualBuild)
        Report()->OnManualBuild(page);
    else if (!TrimText(page.OnManualBuild).empty())
        FireEvent(&page, page.OnManualBuild);
    else
        RunDataBands(TopLevelBands(page));
    // Set only while the last page is closed, so that what runs inside FinishPage can tell it from
    // the earlier ones.
    onLastPage_ = true;
    RecordUsedPageSize(page);
    FinishPage();
    onLastPage_ = false;
    // The source page holds the last instance's size only: the others keep their own.
    if (page.DataSet() || page.PageCount() > 1) RecordUsedSizeOfLastPage(TrpCustomEngine::PageHeight());
    if (continuedPage_ >= 0) FitPageContinuedOn(continuedPage_);
}

TrpEngine::PaperUsed TrpEngine::UsedPaper(const TrpReportPage& page, double usedHeight) const {
    // Page sizes are divided by fr01cm to reach the unit of the margins, which are then added.
    // Each direction is settled separately, so a page endless only in height keeps its set paper
    // width.
    return {page.EndlessWidth ? PageWidth() / fr01cm + page.LeftMargin + page.RightMargin : page.PaperWidth(),
            page.EndlessHeight ? usedHeight / fr01cm + page.TopMargin + page.BottomMargin : page.PaperHeight()};
}

void TrpEngine::RecordUsedPageSize(TrpReportPage& page) {
    if (!page.EndlessHeight && !page.EndlessWidth) return;
    // Taken before FinishPage, while CurY is still the end of the bands, so the footers' height is
    // added by hand.
    const double usedHeight = FootersHeight() + CurY();
    if (page.EndlessHeight) SetPageHeight(usedHeight);
    const PaperUsed paper = UsedPaper(page, usedHeight);
    PreviewPages()->SetSourcePageSize(&page, paper.height * fr01cm, paper.width * fr01cm);
}
