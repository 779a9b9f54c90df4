/*
 * Prints a tree of data bands record by record. RunDataBands walks a band's data set, shows the
 * header ahead of the first record that has something to print, then the band, and calls itself
 * for the detail bands. Groups hang on the same walk: StartGroups opens levels from the outside
 * in, CheckGroupChange compares later records with the stored condition values, and FinishGroups
 * closes levels from the inside out. Keeping, repeated headers and the outline level are engine
 * state shared by these steps, so starts and stops must pair up.
 */
#include "report/engine/Engine.h"

#include "report/bands/DataBand.h"
#include "report/data/DataSet.h"
#include "report/engine/CustomOutline.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/objects/MemoView.h"
#include "report/objects/Report.h"
#include "ui/forms/Application.h"

#include <algorithm>

namespace {

void ResetSuppressValues(TrpBand* band) {
    for (TrpComponent* object : band->Objects())
        if (auto* memo = dynamic_cast<TrpCustomMemoView*>(object)) memo->ResetLastValue();
}

}  // namespace

// A band without details counts as printable, a page without bands does not. The search within a
// band stops at its first printable record, but the remaining bands are still gone through, so
// their events fire too. The data sets are left wherever the search ended.
bool TrpEngine::HasPrintableData(const std::vector<TrpDataBand*>& bands, bool isPage, bool printIfEmpty) {
    if (printIfEmpty) return true;
    if (bands.empty()) return !isPage;
    bool any = false;
    for (TrpDataBand* band : bands) {
        TrpDataSet* set = band->DataSet();
        if (!set) continue;
        FireEvent(band, band->OnMasterDetail);
        for (set->First(); !set->Eof(); set->Next())
            if (HasPrintableData(band->DetailBands, false, band->PrintIfDetailEmpty)) {
                any = true;
                break;
            }
    }
    return any;
}

void TrpEngine::RunDataBands(const std::vector<TrpDataBand*>& bands) {
    TrpReport& report = *Report();
    if (Application) Application->ProcessMessages();
    if (report.Terminated()) return;
    for (TrpDataBand* band : bands) {
        TrpDataSet* set = band->DataSet();
        if (!set) continue;
        set->First();
        band->LineNo = band->RunningLineNo = 1;
        if (band->Columns() > 1) band->SetColumnIndex(1);
        ResetSuppressValues(band);
        bool first = true, printed = false;
        int keptFooterAt = 0, rowStart = 0;
        double rowTop = CurY();
        while (!set->Eof() && !report.Terminated() && !(band->RowCount() > 0 && band->LineNo > band->RowCount())) {
            if (HasPrintableData(band->DetailBands, false, band->PrintIfDetailEmpty)) {
                printed = true;
                if (first) {
                    if (band->KeepHeader && band->HeaderBand && !nothingPlacedYet_) {
                        // Page starts leave data headers out while this is set, since the header
                        // lies in the kept block that is pasted onto the new page and would
                        // otherwise stand there twice.
                        keepingHeader_ = true;
                        StartKeeping(band, 0);
                    }
                    if (auto* header = dynamic_cast<TrpHeader*>(band->HeaderBand); header && header->ReprintOnNewPage())
                        repeatHeaders_.Add(header, pageLeftX_, false);
                    ShowBand(band->HeaderBand);
                    if (band->KeepTogether) StartKeeping(band, 0);
                } else if (!band->GroupBand && band->KeepTogether) {
                    StartKeeping(band, 0);
                }
                if (band->GroupBand) {
                    if (first) StartGroups(band, band->GroupBand, true, 0);
                    else CheckGroupChange(band, band->GroupBand, rowTop, rowStart);
                }
                // After the loop this is the position before the last printed record. The kept
                // footer starts its block there, so that a page break takes that record along with
                // the footer.
                if (band->KeepFooter) keptFooterAt = PreviewPages()->ObjectPosition();
                if (band->Columns() > 1 && band->ColumnIndex() == 1) rowStart = PreviewPages()->ObjectPosition();
                rowTop = CurY();
                MakeLinesCurrent(band);
                ShowBand(band);
                NotifyBand(band);
                if (first && band->KeepHeader && band->HeaderBand) StopKeeping(band);
                groupPath_.emplace_back(band->Name(), band->RunningLineNo);
                ++band->LineNo;
                ++band->RunningLineNo;
                AdvanceColumn(band, rowStart, rowTop);
                AddBandOutline(band);
                RunDataBands(band->DetailBands);
                groupPath_.pop_back();
                if (!band->OutlineText().empty()) PreviewPages()->Outline()->LevelUp();
                nothingPlacedYet_ = false;
                if (band->FooterAfterEach) ShowBand(band->FooterBand);
                first = false;
            }
            // Without groups, a record and its details form a kept block of their own; with
            // groups, the block opened at the first record is meant to last until the groups are
            // finished.
            if (!band->GroupBand && band->KeepTogether) StopKeeping(band);
            set->Next();
        }
        CloseRow(band, rowStart, rowTop);
        if (printed) {
            if (band->GroupBand) FinishGroups(band->GroupBand, 0, band);
            if (!band->FooterAfterEach) {
                if (band->KeepFooter) StartKeeping(band, keptFooterAt);
                // While this is set, a page break takes the owner's totals back with the cut block
                // and adds them again after the paste.
                keepingFooter_ = true;
                ShowBand(band->FooterBand);
                if (band->KeepFooter) StopKeeping(band);
                keepingFooter_ = false;
            }
            repeatHeaders_.Remove(band->HeaderBand);
            if (band->GroupBand && band->KeepTogether) StopKeeping(band);
        }
        nothingPlacedYet_ = false;
        if (report.Terminated()) break;
    }
}

void TrpEngine::StartGroups(TrpDataBand* band, TrpGroupHeader* group, bool first, std::size_t level) {
    std::vector<TrpGroupHeader*>& chain = group->GroupChain;
    for (std::size_t i = level; i < chain.size(); ++i) {
        TrpGroupHeader* header = chain[i];
        // LineNo counts within the enclosing group, RunningLineNo through the whole run. When the
        // outer of two levels changes, its LineNo goes from 2 to 3, say, while the inner LineNo
        // restarts at 1 and the inner RunningLineNo goes on from 7 to 8.
        if (first) {
            header->LineNo = header->RunningLineNo = 1;
            ResetSuppressValues(header);
        } else if (i == level) {
            ++header->LineNo;
            ++header->RunningLineNo;
        } else {
            header->LineNo = 1;
            ++header->RunningLineNo;
        }
    }
    // Needs the numbers set above, since RunningLineNo is part of the drill name, and must come
    // before the headers are shown, since it decides which of them are visible.
    ApplyDrillDown(band, group);
    for (std::size_t i = level; i < chain.size(); ++i) {
        TrpGroupHeader* header = chain[i];
        MakeLinesCurrent(header);
        Report()->CurrentObjectName = header->Name();
        header->ConditionValue = Report()->Calc(header->Condition());
        if (header->Vertical()) {
            // Columns across a crossed band: no keeping, no outline.
            ShowBand(header);
            if (header->ReprintOnNewPage) repeatVHeaders_.push_back(header);
            continue;
        }
        if (header->KeepTogether) StartKeeping(header, 0);
        ShowBand(header);
        AddBandOutline(header);
        if (header->ReprintOnNewPage) repeatHeaders_.Add(header, pageLeftX_, keepActive_);
    }
}

// After a column that is not the last, CurY returns to the top of the row; after the last it goes
// below the tallest column. With a row top of 80 and columns ending at 100, 140 and 120, printing
// goes on at 140.
void TrpEngine::AdvanceColumn(TrpDataBand* band, int rowStart, double rowTop) {
    if (band->Columns() <= 1) return;
    band->RowBottom = std::max(band->RowBottom, CurY());
    if (band->ColumnIndex() < band->Columns()) {
        SetCurY(rowTop);
    } else if (band->RowBottom <= PageHeight() - FootersHeight() || page_->EndlessHeight) {
        SetCurY(band->RowBottom);
    } else if (keepActive_) {
        NewColumn();
    } else {
        // The row that ran off the page moves whole to the next column.
        PreviewPages()->CutFrom(rowStart);
        NewColumn();
        PreviewPages()->PasteCut(CurY(), CurX());
        SetCurY(CurY() + band->RowBottom - rowTop);
    }
    if (band->Visible()) band->SetColumnIndex(band->ColumnIndex() + 1);
}

void TrpEngine::CloseRow(TrpDataBand* band, int rowStart, double rowTop) {
    if (band->Columns() <= 1 || band->Vertical()) return;
    // Posing as the last column makes AdvanceColumn take its end-of-row path, even if just two of
    // three columns were filled.
    band->SetColumnIndex(band->Columns());
    AdvanceColumn(band, rowStart, rowTop);
}

void TrpEngine::CheckGroupChange(TrpDataBand* band, TrpGroupHeader* group, double rowTop, int rowStart) {
    ApplyDrillDown(band, group);
    std::vector<TrpGroupHeader*>& chain = group->GroupChain;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        TrpGroupHeader* header = chain[i];
        Report()->CurrentObjectName = header->Name();
        if (Report()->Calc(header->Condition()) == header->ConditionValue) continue;
        CloseRow(band, rowStart, rowTop);
        // The footers show the group's last record, not the one that changed it.
        TrpDataSet* set = band->DataSet();
        const int before = set->RecNo();
        set->Prior();
        // On the first record there may be nothing to step back to; going forward afterwards would
        // then skip a record.
        const bool steppedBack = set->RecNo() != before;
        FinishGroups(group, i, band);
        if (steppedBack) set->Next();
        StartGroups(band, group, false, i);
        band->LineNo = 1;
        ResetSuppressValues(band);
        return;
    }
}

void TrpEngine::FinishGroups(TrpGroupHeader* group, std::size_t level, TrpDataBand* band) {
    std::vector<TrpGroupHeader*>& chain = group->GroupChain;
    for (std::size_t i = chain.size(); i-- > level;) {
        TrpGroupHeader* header = chain[i];
        auto* footer = dynamic_cast<TrpGroupFooter*>(header->FooterBand);
        // LineNo is already one past the last record: a group of one leaves 2, a group of two
        // leaves 3. The totals are reset here because the footer is not shown.
        if (footer && footer->HideIfSingleDataRecord && band->LineNo < 3) totals_.ResetFor(footer);
        else ShowBand(footer);
        if (header->Vertical()) {
            std::erase(repeatVHeaders_, header);
            continue;
        }
        if (!header->OutlineText().empty()) PreviewPages()->Outline()->LevelUp();
        repeatHeaders_.Remove(header);
        if (header->KeepTogether) StopKeeping(header);
    }
}

void TrpEngine::ApplyDrillDown(TrpDataBand* band, TrpGroupHeader* group) {
    const std::vector<TrpGroupHeader*>& chain = group->GroupChain;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        TrpGroupHeader* header = chain[i];
        if (!header->DrillDown) continue;
        // Unique in the report: the records the group lies in, then its own number.
        std::string name;
        for (const auto& [pathBand, line] : groupPath_) name += pathBand + "." + std::to_string(line) + ".";
        header->DrillName = name + header->Name() + "." + std::to_string(header->RunningLineNo);
        // The stored state holds the exceptions to the default: a listed name is open when
        // ExpandDrillDown is off and closed when it is on.
        const bool expanded = (Report()->DrillState().IndexOf(header->DrillName) >= 0) != header->ExpandDrillDown;
        if (header->Child() && !group->ShowChildIfDrillDown) header->Child()->SetVisible(expanded);
        for (std::size_t deeper = i + 1; deeper < chain.size(); ++deeper) {
            chain[deeper]->SetVisible(expanded);
            if (chain[deeper]->FooterBand) chain[deeper]->FooterBand->SetVisible(expanded);
        }
        band->SetVisible(expanded);
        if (header->FooterBand && !header->ShowFooterIfDrillDown) header->FooterBand->SetVisible(expanded);
        // A closed level has hidden the levels below it; going on could make the data band visible
        // again.
        if (!expanded) return;
    }
}

void TrpEngine::NotifyBand(TrpBand* band) {
    for (int i = 0; i < NotifyList().Count(); ++i) static_cast<TrpComponent*>(NotifyList().Items(i))->BandNotice(band);
}
