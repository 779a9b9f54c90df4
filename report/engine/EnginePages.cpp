/*
 * Lays out the pages a report prints on: page and column starts and ends, their headers and
 * footers, and the moving of kept blocks. NewPage and NewColumn follow the same course: CutKept
 * takes the block off, footers close the old place, headers open the new one, and PasteKept puts
 * the block back. StartFirstPage fills repeatHeaders_, the ordered list that later page and column
 * starts go through. CurX and CurY are the shared print position that these steps read and move,
 * so their order matters.
 */
#include "report/engine/Engine.h"

#include "report/bands/Band.h"
#include "report/engine/CustomOutline.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/utils/Conversions.h"
#include "report/utils/ReportUnits.h"
#include "ui/core/Rounding.h"
#include "ui/core/StringList.h"
#include "ui/core/ScopeGuards.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Millimetres: below it a page is as high as asked.
constexpr double kGrownHeightTolerance = 1e-6;

// The band and its child chain as far as it prints, in design heights.
double ChainHeight(const TrpBand* band) {
    double height = 0;
    for (const TrpBand* b = band; b; b = b->Child()) {
        // A hidden band adds no height, and ends the chain unless it lets its child print. Heights
        // of 20, a hidden 15 with that permission, and 10 give 30.
        if (b->Visible()) height += b->Height();
        if (!b->Visible() && !b->PrintChildIfInvisible()) break;
    }
    return height;
}

}  // namespace

// Takes the first match in the page's object order, derived classes included; callers cast the
// result on the strength of this test. Returns null if there is no current page or it has no such
// band.
TrpBand* TrpEngine::FindBand(const TClassInfo& bandClass) const {
    if (!page_) return nullptr;
    for (TrpComponent* object : page_->Objects())
        if (object->InheritsFrom(bandClass)) return static_cast<TrpBand*>(object);
    return nullptr;
}

void TrpEngine::ShowBandOfKind(const TClassInfo& bandClass) { ShowBand(FindBand(bandClass)); }

double TrpEngine::HeadersHeight() {
    return ChainHeight(FindBand(TrpColumnHeader::StaticClass())) + ChainHeight(FindBand(TrpPageHeader::StaticClass()));
}

double TrpEngine::FootersHeight() {
    double height = 0;
    if (TrpBand* band = FindBand(TrpColumnFooter::StaticClass())) height += band->Height();
    if (TrpBand* band = FindBand(TrpPageFooter::StaticClass())) height += band->Height();
    return height;
}

void TrpEngine::StartFirstPage() {
    repeatHeaders_.Clear();
    TrpBand* title = FindBand(TrpReportTitle::StaticClass());
    TrpBand* header = FindBand(TrpPageHeader::StaticClass());
    repeatHeaders_.Add(page_->TitleBeforeHeader ? title : header, 0, false);
    repeatHeaders_.Add(page_->TitleBeforeHeader ? header : title, 0, false);
    // The printable area of the page: what lies inside its margins.
    SetPageHeight((page_->PaperHeight() - page_->TopMargin - page_->BottomMargin) * fr01cm);
    SetPageWidth((page_->PaperWidth() - page_->LeftMargin - page_->RightMargin) * fr01cm);
    SetCurX(0);
    SetCurY(0);
    SetCurColumn(1);
    pageLeftX_ = 0;
    onFirstPage_ = true;
    onLastPage_ = false;
    PreviewPages()->Outline()->LevelRoot();
    if (page_->ResetPageNumbers) PreviewPages()->EndLogicalNumbering();
    TrpCustomPreviewPages& pages = *PreviewPages();
    continuedPage_ = -1;
    if (page_->PrintOnPreviousPage && pages.PageCount() > 0) {
        // Goes on below the last band of the page written last.
        continuedPage_ = pages.PageCount() - 1;
        pages.SetCurrentPage(continuedPage_);
        SetCurY(pages.BottomOfBands(0));
        // The title is shown directly, as no page is started here. It leaves the list first, so
        // that a page break while it is being shown does not print it again.
        repeatHeaders_.Remove(title);
        ShowBand(title);
    } else {
        StartPage();
    }
    if (firstPageOfRun_) PreviewPages()->SetRunFirstPage(PreviewPages()->CurrentPage());
    columnTopY_ = CurY();
    ShowBandOfKind(TrpColumnHeader::StaticClass());
    // Listed after it was shown and after StartPage ran; otherwise the first page would carry the
    // column header twice.
    repeatHeaders_.Add(FindBand(TrpColumnHeader::StaticClass()), 0, false);
    repeatHeaders_.Remove(FindBand(TrpReportTitle::StaticClass()));
    AddPageOutline();
}

void TrpEngine::StartPage() {
    reservedFooterHeight_ = 0;
    PreviewPages()->OpenPage(page_);
    SetCurY(0);
    if (auto* overlay = dynamic_cast<TrpOverlay*>(FindBand(TrpOverlay::StaticClass())); overlay && !overlay->PrintOnTop)
        ShowBand(overlay);
    SetCurY(0);
    const double savedX = CurX();
    columnTopY_ = 0;
    for (int i = 0; i < repeatHeaders_.Count(); ++i) {
        TrpHeaderList::Item& item = repeatHeaders_[i];
        SetCurX(item.Left);
        TrpBand* band = item.Band;
        if (!band || band == breakingBand_) continue;
        if (auto* header = dynamic_cast<TrpPageHeader*>(band); header && onFirstPage_ && !header->PrintOnFirstPage()) {
            if (!header->PrintChildIfInvisible()) continue;
            band = header->Child();
            if (!band) continue;
        }
        const bool isHeader = dynamic_cast<TrpHeader*>(band) != nullptr;
        // These headers lie in the kept block and arrive with the paste. A kept footer's block
        // begins at the last record, behind the headers, so there they have to be repeated.
        if (((isHeader && keepingHeader_) || item.InKeep) && !keepingFooter_) continue;
        if (isHeader && (suppressHeaders_ || band == bandThatBroke_)) continue;
        if (dynamic_cast<TrpGroupHeader*>(band) && suppressHeaders_) continue;

        const int savedLine = CurLine(), savedLineThrough = CurLineThrough();
        band->SetOverflow(true);
        inPageStart_ = true;
        inPageHeader_ = dynamic_cast<TrpPageHeader*>(band) != nullptr;
        ScopeExit restore([&] {
            band->SetOverflow(false);
            inPageStart_ = inPageHeader_ = false;
            SetCurLine(savedLine);
            SetCurLineThrough(savedLineThrough);
        });
        MakeLinesCurrent(band);
        const bool isTitle = dynamic_cast<TrpReportTitle*>(band) != nullptr;
        // Cleared before the title is shown: a page started meanwhile skips the empty entry, so
        // the title is not repeated.
        if (isTitle) item.Band = nullptr;
        ShowBand(band);
        if (inPageHeader_) columnTopY_ = band->PrintedHeight;
        if (isTitle) nothingPlacedYet_ = false;
    }
    SetCurX(savedX);
}

void TrpEngine::FinishPage() {
    if (!page_) return;
    if (!inPageEnd_) ShowColumnFooter();
    if (!onLastPage_) {
        SetCurX(pageLeftX_);
        SetCurColumn(1);
    }
    if (onLastPage_ && !inPageEnd_) {
        // The summary may itself run over the page and come back here through NewPage. The flag
        // keeps that inner call from showing the column footer and the summary again, and lets the
        // page footer print, since the page being closed is then not the last.
        inPageEnd_ = true;
        ScopeExit leave([&] { inPageEnd_ = false; });
        TrpBand* summary = FindBand(TrpReportSummary::StaticClass());
        ShowBand(summary);
        if (summary && page_->EndlessHeight) RecordUsedPageSize(*page_);
    }
    if (auto* footer = static_cast<TrpPageFooter*>(FindBand(TrpPageFooter::StaticClass()))) {
        SetCurY(PageHeight() - footer->Height());
        reservedFooterHeight_ =
            onLastPage_ && footer->PrintOnLastPage() && !inPageEnd_ ? footer->Height() : 0;
        ShowPageFooter(footer);
    }
    if (auto* overlay = dynamic_cast<TrpOverlay*>(FindBand(TrpOverlay::StaticClass())); overlay && overlay->PrintOnTop) {
        SetCurY(0);
        ShowPageFooter(overlay);
    }
    // Cleared at the end, since the footer tests above still depend on it.
    onFirstPage_ = false;
}

void TrpEngine::ShowPageFooter(TrpBand* band) {
    bool withheld = false;
    {
        ScopeExit unprepare([&] { UnprepareBand(band); });
        PrepareBand(band);
        if (band->Visible()) {
            band->SetLeft(0);
            band->SetTop(CurY());
            auto* footer = dynamic_cast<TrpPageFooter*>(band);
            withheld = footer && ((onFirstPage_ && !footer->PrintOnFirstPage()) ||
                                  (onLastPage_ && !footer->PrintOnLastPage() && !inPageEnd_));
            if (!withheld) {
                if (!PreviewPages()->PageHasBand(band)) PreviewPages()->PutOnPage(band);
                SetCurY(CurY() + band->Height());
            }
        }
    }
    // A footer withheld on this page keeps its totals, which run on to the next page; a band that
    // is merely invisible still has them reset.
    if (!withheld) totals_.ResetFor(band);
}

void TrpEngine::ShowColumnFooter() {
    TrpBand* band = FindBand(TrpColumnFooter::StaticClass());
    if (!band) return;
    {
        ScopeExit unprepare([&] { UnprepareBand(band); });
        PrepareBand(band);
        if (band->Visible()) {
            band->SetLeft(CurX() - pageLeftX_);
            band->SetTop(CurY());
            PreviewPages()->PutOnPage(band);
            SetCurY(CurY() + band->Height());
        }
    }
    totals_.ResetFor(band);
}

void TrpEngine::CutKept() {
    if (!keepActive_) return;
    // The block moves on, so the footers about to close this place must not count the owner's
    // values; PasteKept adds them again.
    if (keepingFooter_) totals_.RestoreValuesOf(keepOwner_);
    PreviewPages()->CutFrom(keepObjectIndex_);
    SetCurY(PreviewPages()->BottomOfBands(0));
}

double TrpEngine::PasteKept(double x, int pagesGoing) {
    if (!keepActive_) return 0;
    totals_.EndKeep();
    const double dy = PreviewPages()->PasteCut(CurY(), x);
    // The block's anchors go to the page it lands on: its own across a
    // column break, the new one across a page break.
    const int pagesOn = PreviewPages()->CurrentPage() - pagesGoing - keepPage_;
    PreviewPages()->MoveAnchorsFrom(keepAnchorIndex_, static_cast<double>(Round(CurY())), pagesOn);
    SetCurY(PreviewPages()->BottomOfBands(x));
    if (keepingFooter_) totals_.AddValue(keepOwner_, 0);
    return dy;
}

// Parts of the block on the pages after keepPage_ follow it, each to the page equally far behind
// the new one and shifted by the same dy as the first part. This relies on the page number and
// object counts of the old block, so no new block may start before it has run.
void TrpEngine::MoveKeptColumns(double dy) {
    TrpCustomPreviewPages& pages = *PreviewPages();
    const int newPage = pages.CurrentPage();
    const double savedX = CurX(), savedY = CurY();
    for (std::size_t k = 1; k <= keepLaterStarts_.size(); ++k) {
        pages.SetCurrentPage(keepPage_ + static_cast<int>(k));
        pages.CutFrom(keepLaterStarts_[k - 1]);
        const int target = newPage + static_cast<int>(k);
        if (target < pages.PageCount()) {
            pages.SetCurrentPage(target);
            pages.PasteCutBy(0, dy);
            continue;
        }
        pages.SetCurrentPage(pages.PageCount() - 1);
        pages.SetAppendPages(true);
        OpenContinuationPage([&] {
            pages.PasteCutBy(0, dy);
            return pages.BottomOfBands(0);
        });
    }
    const int removed = PagesOpenedForKeptColumns();
    // The pages opened since the block began have given up their parts. Going from the last down
    // leaves the numbers of those still to be removed unchanged. With keepPage_ 4 and three later
    // pages, one of them older than the block, pages 7 and 6 go, and a new page 8 becomes 6.
    for (std::size_t k = keepLaterStarts_.size(); k > keepPagesBefore_; --k) {
        pages.RemovePage(keepPage_ + static_cast<int>(k));
        pages.Outline()->ForgetPage(keepPage_ + static_cast<int>(k));
    }
    pages.SetCurrentPage(newPage - removed);
    pages.SetAppendPages(true);
    SetCurX(savedX);
    SetCurY(savedY);
}

int TrpEngine::PagesOpenedForKeptColumns() const {
    return static_cast<int>(keepLaterStarts_.size() - keepPagesBefore_);
}

void TrpEngine::NewPage() {
    // Outside a run (a script's call before or after it) there is no page to break.
    if (!page_) return;
    // With a page of 1000, footers of 50, a start at 200 and CurY at 900, an owner 300 high would
    // need 1000 where 950 are free.
    if (keepOwner_ && CurY() - keepStartY_ + keepOwner_->Height() > PageHeight() - FootersHeight()) {
        // The block cannot fit on any page: it stays where it started.
        keepActive_ = false;
        totals_.EndKeep();
    }
    const bool moving = keepActive_;
    CutKept();
    // StartPage passes over this band if it is a repeated data header, because the band is about
    // to be printed on the new page itself.
    bandThatBroke_ = activeBand_;
    // Measured before the footers move the position to the page's end.
    const double usedHeight = FootersHeight() + CurY();
    FinishPage();
    RecordUsedSizeOfLastPage(usedHeight);
    StartPage();
    bandThatBroke_ = nullptr;
    // The block's outline items go with it, to where it is pasted.
    if (moving) {
        TrpCustomOutline& outline = *PreviewPages()->Outline();
        const int top = static_cast<int>(Round(CurY()));
        if (keepOutlineItem_) outline.OffsetFollowingItems(keepOutlineItem_, top);
        else outline.OffsetFirstItem(keepOutlineParent_, top);
    }
    const double dy = PasteKept(0, moving ? PagesOpenedForKeptColumns() : 0);
    keepActive_ = keepingHeader_ = false;
    keepStartY_ = 0;
    AddPageOutline();
    if (moving) MoveKeptColumns(dy);
}

void TrpEngine::RecordUsedSizeOfLastPage(double usedHeight) {
    if (!page_->EndlessHeight && !page_->EndlessWidth) return;
    TrpCustomPreviewPages& pages = *PreviewPages();
    const int index = pages.CurrentPage();
    const PaperUsed paper = UsedPaper(*page_, usedHeight);
    // Not written back whole: a later page printed on this one adds its bands.
    pages.SetPageSize(index, paper.width, paper.height);
}

// Lets an endless page grow to hold bands printed on it later; it is never made smaller. Band
// bottoms are converted to millimetres first: margins of 10 and 10 around 50 give 70.
void TrpEngine::FitPageContinuedOn(int index) {
    const std::shared_ptr<TrpReportPage> page = PreviewPages()->HoldPage(index);
    if (!page || !page->EndlessHeight) return;
    double bottom = 0;
    for (TrpComponent* object : page->Objects()) {
        if (!dynamic_cast<TrpBand*>(object)) continue;
        // The null band spans the page it carries objects for: its objects tell the room they use.
        if (dynamic_cast<TrpNullBand*>(object)) {
            for (TrpComponent* loose : object->Objects())
                bottom = std::max(bottom, object->Top() + loose->Top() + loose->Height());
        } else {
            bottom = std::max(bottom, object->Top() + object->Height());
        }
    }
    const double height = page->TopMargin + bottom / fr01cm + page->BottomMargin;
    if (height > page->PaperHeight() + kGrownHeightTolerance) PreviewPages()->SetPageSize(index, page->PaperWidth(), height);
}

void TrpEngine::NewColumn() {
    if (!page_) return;
    if (CurColumn() >= page_->Columns()) {
        NewPage();
        return;
    }
    CutKept();
    bandThatBroke_ = activeBand_;
    ShowColumnFooter();
    StartNextColumn();
    bandThatBroke_ = nullptr;
    PasteKept(CurX());
    keepActive_ = keepingHeader_ = false;
}

void TrpEngine::StartNextColumn() {
    SetCurColumn(CurColumn() + 1);
    TStrings& positions = *page_->ColumnPositions();
    const int index = CurColumn() - 1;
    // Column 2 reads entry 1. A column without an entry starts at offset 0.
    const double x = index < positions.Count() ? rpTextToFloat(positions.Strings(index)) * fr01cm : 0;
    SetCurY(columnTopY_);
    for (int i = 0; i < repeatHeaders_.Count(); ++i) {
        const TrpHeaderList::Item& item = repeatHeaders_[i];
        SetCurX(item.Left + x);
        // Page headers stand once above the columns, and kept headers arrive with the pasted
        // block.
        if (!item.Band || dynamic_cast<TrpPageHeader*>(item.Band) || item.Band == bandThatBroke_ || item.InKeep ||
            keepingHeader_)
            continue;
        for (TrpBand* band = item.Band; band; band = band->Child()) {
            band->SetOverflow(true);
            ScopeExit overflowEnds([band] { band->SetOverflow(false); });
            {
                ScopeExit unprepare([&] { UnprepareBand(band); });
                PrepareBand(band);
                if (band->Visible()) {
                    band->SetLeft(CurX());
                    band->SetTop(CurY());
                    PreviewPages()->PutOnPage(band);
                    SetCurY(CurY() + band->Height());
                }
            }
            if (!band->Visible() && !band->PrintChildIfInvisible()) break;
        }
    }
    SetCurX(pageLeftX_ + x);
}

void TrpEngine::StartKeeping(TrpBand* band, int index) {
    // Blocks do not nest: while one is active, an inner request is dropped, and the StopKeeping
    // that goes with it does nothing if the owner is another band. Before anything has been
    // placed, moving a block would gain no room.
    if (keepActive_ || nothingPlacedYet_) return;
    keepStartY_ = CurY();
    keepActive_ = true;
    keepOwner_ = band;
    // A kept footer passes an earlier index to take the last record along; 0 means from here on.
    keepObjectIndex_ = index != 0 ? index : PreviewPages()->ObjectPosition();
    keepAnchorIndex_ = PreviewPages()->LastAnchorIndex();
    keepOutlineItem_ = PreviewPages()->Outline()->LastItemHere();
    keepOutlineParent_ = PreviewPages()->Outline()->CurrentItem();
    TrpCustomPreviewPages& pages = *PreviewPages();
    keepPage_ = pages.CurrentPage();
    keepLaterStarts_.clear();
    // Objects past these counts belong to the block; MoveKeptColumns cuts the later pages there.
    for (int later = keepPage_ + 1; later < pages.PageCount(); ++later)
        keepLaterStarts_.push_back(pages.ObjectCountAt(later));
    keepPagesBefore_ = keepLaterStarts_.size();
    totals_.StartKeep();
}

void TrpEngine::StopKeeping(TrpBand* band) {
    if (band != keepOwner_) return;
    CancelKeeping();
}

void TrpEngine::CancelKeeping() {
    // After a page break the block is no longer active but its owner is still set, and has to be
    // cleared too.
    if (!keepActive_ && !keepOwner_) return;
    keepStartY_ = 0;
    keepActive_ = false;
    keepOwner_ = nullptr;
    totals_.EndKeep();
    keepingHeader_ = false;
}

void TrpEngine::AddBandOutline(TrpBand* band) {
    if (band->OutlineText().empty() || !band->Visible()) return;
    Report()->CurrentObjectName = band->Name();
    // A stretched band's design height is not the height it took up. With CurY at 340 and 40
    // printed, the item points at 300.
    const double height = band->Stretched() ? band->PrintedHeight : band->Height();
    PreviewPages()->Outline()->AddItem(Report()->Calc(band->OutlineText()).AsString(),
                                       static_cast<int>(Round(CurY() - height)));
}

void TrpEngine::AddPageOutline() {
    // Page items stand at the top level, so a level left open by a band is closed first.
    PreviewPages()->Outline()->LevelRoot();
    if (!page_->OutlineText.empty()) PreviewPages()->Outline()->AddItem(Report()->Calc(page_->OutlineText).AsString(), 0);
}
