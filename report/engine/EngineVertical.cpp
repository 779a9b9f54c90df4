/*
 * Builds a crossing table by running vertical bands across a horizontal one, and spreads the
 * result over as many pages as its width needs. RunVerticalBands makes the horizontal band the
 * cross master and walks the vertical data bands; PlaceVerticalBand copies the cells where the two
 * meet into the cross master and moves CurX to the right. When the page's width runs out, the
 * current number of objects is noted in verticalBreaks_. OutputVerticalPages later prints one
 * range between breaks per page, so it depends on the breaks and the object order left by the run
 * before it.
 */
#include "report/engine/Engine.h"

#include "report/bands/DataBand.h"
#include "report/data/DataSet.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"

#include <algorithm>

void TrpEngine::RunVerticalBands(TrpBand* band) {
    crossMaster_ = band;
    band->OwnObjectCount = static_cast<int>(band->Objects().size());
    // Its cells are laid across pages by the vertical bands: the band itself is never split.
    band->SetAllowSplit(false);
    repeatVHeaders_.clear();
    // The first range starts at object 0, so the band's own objects go on the first page together
    // with the first cells.
    verticalBreaks_.assign(1, 0);
    SetCurVColumn(0);
    const double savedX = CurX();
    ScopeExit restore([&] { SetCurX(savedX); });
    for (TrpDataBand* vertical : TopLevelBands(*page_, true)) {
        if (Report()->Terminated()) break;
        if (vertical->DataSet()) RunVerticalDataBand(vertical);
    }
}

void TrpEngine::RunVerticalDataBand(TrpDataBand* band) {
    TrpReport& report = *Report();
    TrpDataSet* set = band->DataSet();
    set->First();
    band->LineNo = band->RunningLineNo = 1;
    bool first = true;
    // RowCount limits the printed records, as LineNo grows only when one is placed. With a
    // RowCount of 3 the loop ends when LineNo reaches 4; zero means no limit.
    while (!set->Eof() && !report.Terminated() && !(band->RowCount() > 0 && band->LineNo > band->RowCount())) {
        if (!HasPrintableData(band->DetailBands, false, band->PrintIfDetailEmpty)) {
            set->Next();
            continue;
        }
        // The header waits for the first record that has something to print, so a set whose
        // records are all skipped gets neither header nor footer.
        if (first && band->HeaderBand) {
            if (auto* header = dynamic_cast<TrpHeader*>(band->HeaderBand); header && header->ReprintOnNewPage())
                repeatVHeaders_.push_back(header);
            PlaceVerticalBand(band->HeaderBand);
        }
        if (band->GroupBand) {
            if (first) StartGroups(band, band->GroupBand, true, 0);
            else CheckGroupChange(band, band->GroupBand, CurY(), 0);
        }
        MakeLinesCurrent(band);
        PlaceVerticalBand(band);
        // Details run with this record's name and number on the path, so the number is stored
        // before it is raised below. The entry must come off again before the next record is
        // placed.
        groupPath_.emplace_back(band->Name(), band->RunningLineNo);
        ++band->LineNo;
        ++band->RunningLineNo;
        for (TrpDataBand* detail : band->DetailBands)
            if (detail->DataSet()) RunVerticalDataBand(detail);
        groupPath_.pop_back();
        if (band->FooterAfterEach && band->FooterBand) PlaceVerticalBand(band->FooterBand);
        first = false;
        set->Next();
    }
    if (!first) {
        // Groups are closed before the band's footer, which puts their footers to the left of it.
        if (band->GroupBand) FinishGroups(band->GroupBand, 0, band);
        if (!band->FooterAfterEach && band->FooterBand) PlaceVerticalBand(band->FooterBand);
    }
    // A header is repeated only while its own band is running; bands placed later must not bring
    // it back on a new page.
    std::erase(repeatVHeaders_, band->HeaderBand);
}

void TrpEngine::PlaceVerticalBand(TrpBand* band) {
    TrpReport& report = *Report();
    const bool isData = dynamic_cast<TrpDataBand*>(band) != nullptr;
    const bool isFooter = dynamic_cast<TrpFooter*>(band) || dynamic_cast<TrpGroupFooter*>(band);
    // Only data bands open a new column number. Headers and footers use the number of the last
    // record placed.
    if (isData) SetCurVColumn(CurVColumn() + 1);
    activeBand_ = isFooter ? band : crossMaster_;
    report.CurrentObjectName = band->Name();
    band->PrintStart();
    {
        ScopeExit endBand([&] { band->PrintEnd(); });
        report.DoBeforePrint(band, band->OnBeforePrint);
        if (band->Visible()) {
            // Tested before the cells are copied, so the cells of one vertical band stay together
            // on one page.
            if (CurX() + band->Width() > PageWidth()) {
                if (page_->EndlessWidth) {
                    SetPageWidth(CurX() + band->Width());
                } else {
                    // The cells go on at the left of the next page, after the repeated headers.
                    SetCurX(0);
                    // Noted before the repeated headers are placed, so that their copies belong to
                    // the new page's range.
                    verticalBreaks_.push_back(static_cast<int>(crossMaster_->Objects().size()));
                    for (TrpBand* header : std::vector<TrpBand*>(repeatVHeaders_))
                        if (header != band) PlaceVerticalBand(header);
                    // Placing the headers has changed the active band, so it is set again for this
                    // one.
                    activeBand_ = isFooter ? band : crossMaster_;
                }
            }
            for (TrpComponent* cell : std::vector<TrpComponent*>(band->Objects())) {
                auto* view = dynamic_cast<TrpView*>(cell);
                // A vertical band holds cells for several horizontal bands; only those that came
                // from the cross master belong to the row being printed.
                if (!view || CellOrigin(cell) != crossMaster_) continue;
                report.CurrentObjectName = view->Name();
                view->PrintStart();
                ScopeExit endCell([view] { view->PrintEnd(); });
                report.DoBeforePrint(view, view->OnBeforePrint);
                // Checked after the event, which may have hidden the cell. PrintEnd still runs,
                // through the scope guard.
                if (!view->Visible()) continue;
                view->FetchData();
                FireEvent(view, view->OnAfterData);
                PrintedCopy(*view, *crossMaster_, CurX() + view->Left());
            }
            // The width is used up even when no cell was copied, which keeps the columns of
            // different rows in line.
            SetCurX(CurX() + band->Width());
        }
        report.CurrentObjectName = band->Name();
        report.DoAfterPrint(band, band->OnAfterPrint);
    }
    // Only a record's row counts: headers and footers crossing the columns would count it once more.
    if (isData && dynamic_cast<TrpDataBand*>(crossMaster_)) totals_.AddValue(band, CurVColumn());
    // Done after the footer's cells are printed, since they still need the totals that are reset
    // here.
    if (isFooter) totals_.ResetFor(band);
}

void TrpEngine::OutputVerticalPages(TrpBand* band) {
    TrpCustomPreviewPages& pages = *PreviewPages();
    std::vector<int> breaks = verticalBreaks_;
    // The end of the objects closes the last range. Breaks of 0 and 20 with 32 objects make 0, 20,
    // 32: objects 0 to 19 go on the first page and 20 to 31 on the second.
    breaks.push_back(static_cast<int>(band->Objects().size()));
    if (breaks.size() <= 2) {
        pages.PutOnPage(band);
        return;
    }
    const std::vector<TrpComponent*> all = band->Objects();
    std::vector<bool> wasVisible;
    for (TrpComponent* object : all) wasVisible.push_back(object->Visible());
    const int startPage = pages.CurrentPage();
    const double savedX = CurX(), savedY = CurY();
    ScopeExit restore([&] {
        for (std::size_t i = 0; i < all.size(); ++i) all[i]->SetVisible(wasVisible[i]);
        suppressHeaders_ = false;
        pages.SetCurrentPage(startPage);
        SetCurX(savedX);
        SetCurY(savedY);
        // The next page of the report comes after the pages the cells went on.
        pages.SetAppendPages(true);
    });
    for (std::size_t segment = 0; segment + 1 < breaks.size(); ++segment) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            const int index = static_cast<int>(i);
            all[i]->SetVisible(wasVisible[i] && index >= breaks[segment] && index < breaks[segment + 1]);
        }
        const int target = startPage + static_cast<int>(segment);
        // A page that already exists at this distance is used again, which places the continuation
        // of this row below or beside that of earlier rows. Starting on page 4, three ranges go to
        // pages 4, 5 and 6.
        if (target < pages.PageCount()) {
            pages.SetCurrentPage(target);
            pages.PutOnPage(band);
        } else {
            // A new page is added at the end, so the last page has to be current first.
            pages.SetCurrentPage(pages.PageCount() - 1);
            pages.SetAppendPages(true);
            PutOnContinuationPage(band);
        }
    }
}

void TrpEngine::PutOnContinuationPage(TrpBand* band) {
    OpenContinuationPage([&] {
        PreviewPages()->PutOnPage(band);
        return band->Top() + band->Height();
    });
}

// Opens an extra page, lets the callback put its content there and closes the page again. The
// callback returns the bottom of what it put, from which the page is finished. CurX, CurY and the
// current page are not put back here; OutputVerticalPages does that for its own calls.
void TrpEngine::OpenContinuationPage(const std::function<double()>& put) {
    const bool wasFirstPage = onFirstPage_;
    const int column = CurColumn();
    const double columnTop = columnTopY_, reserved = reservedFooterHeight_;
    TrpBand* const active = activeBand_;
    // The footers here count nothing away from the page being filled.
    const std::vector<TrpAggregateItem> totals = totals_.SavedValues();
    ScopeExit restore([&] {
        suppressHeaders_ = false;
        onFirstPage_ = wasFirstPage;
        SetCurColumn(column);
        columnTopY_ = columnTop;
        reservedFooterHeight_ = reserved;
        activeBand_ = active;
        totals_.RestoreValues(totals);
    });
    onFirstPage_ = false;
    // Holds only while the page is started and its outline is added; it is lifted before the
    // callback runs.
    suppressHeaders_ = true;
    SetCurX(0);
    StartPage();
    AddPageOutline();
    suppressHeaders_ = false;
    TrpCustomPreviewPages& pages = *PreviewPages();
    // A keep block's later parts begin here, after the page's own headers.
    if (keepActive_ && pages.CurrentPage() == keepPage_ + static_cast<int>(keepLaterStarts_.size()) + 1)
        keepLaterStarts_.push_back(pages.ObjectPosition());
    SetCurY(put());
    FinishPage();
}
