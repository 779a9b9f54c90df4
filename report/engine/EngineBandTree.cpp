/*
 * Links one page's bands into the tree that the engine walks. BuildBandTree sorts the bands by
 * place into a working list, pairs group bands, then headers and footers, with their partners and
 * takes them out, and hangs details below the masters. Bands left without a partner are reported
 * in `errors`. Before the horizontal tree is built, cells lying within vertical bands move into
 * these, and PutCellsBack undoes the moves from the record in movedCells_.
 */
#include "report/engine/Engine.h"

#include "report/bands/DataBand.h"
#include "report/data/UserDataSet.h"
#include "report/objects/Page.h"
#include "report/resources/Resources.h"
#include "ui/core/StringList.h"

#include <algorithm>
#include <cstdio>
#include <list>

namespace {

constexpr int kFirstTreeKind = static_cast<int>(TrpBandKind::Header);
constexpr int kLastTreeKind = static_cast<int>(TrpBandKind::GroupFooter);
constexpr int kMaster = static_cast<int>(TrpBandKind::MasterData);
constexpr int kLastDataKind = static_cast<int>(TrpBandKind::DataBand6);
// An object lies within a vertical band when it fits between its sides, to this much.
constexpr double kCellTolerance = 0.0001;

// Bands are ranked by their place across the page: the top, or the left of vertical bands.
std::string PlaceKey(const TrpBand* band) {
    // Blanks pad the number on the left, so text order is number order for places from 0 to
    // 999999.99: "     5.00" comes before "    12.50". Places equal to two decimals tie.
    char text[64];
    std::snprintf(text, sizeof text, "%9.2f", band->Vertical() ? band->Left() : band->Top());
    return text;
}

bool IsData(const TrpBand* band) { return dynamic_cast<const TrpDataBand*>(band) != nullptr; }

void AddError(TStringList& errors, const char* key, const TrpBand* band) {
    errors.Add(rpResourceManager().Get(key) + " " + band->Name());
}

// The data bands of the next kinds after `at` become the details of `parent`, recursively.
std::list<TrpBand*>::iterator CollectDetails(TrpDataBand* parent, std::list<TrpBand*>& bands,
                                             std::list<TrpBand*>::iterator at) {
    const int number = parent->BandNumber();
    while (at != bands.end()) {
        auto* band = dynamic_cast<TrpDataBand*>(*at);
        if (!band || band->BandNumber() <= number) break;
        // A detail is exactly one kind below its parent. With a parent of kind n, a band of kind n
        // + 2 ends the collection here and stays in the list; one of kind n or less belongs to a
        // caller further up.
        if (band->BandNumber() != number + 1 || number >= kLastDataKind) break;
        at = bands.erase(at);
        // A band without a data set is already out of the list, so it drops out of the tree
        // without a message.
        if (!band->DataSet()) continue;
        parent->DetailBands.push_back(band);
        at = CollectDetails(band, bands, at);
    }
    return at;
}

}  // namespace

void TrpEngine::BuildBandTree(TrpReportPage& page, TStringList& errors, bool vertical) {
    page.ArrangeChildren();
    std::vector<TrpDataBand*>& topLevel = vertical ? topLevelVertical_[&page] : topLevel_[&page];
    topLevel.clear();
    // The cells move first because the move fills crossedBands_, which the loop below reads.
    if (!vertical) MoveCellsIntoVerticalBands(page);
    std::vector<TrpBand*> sorted;
    for (TrpComponent* object : page.Objects()) {
        auto* band = dynamic_cast<TrpBand*>(object);
        if (!band || band->Vertical() != vertical) continue;
        // Links from an earlier build go, so the same page can be built again.
        band->DetailBands.clear();
        band->HeaderBand = band->FooterBand = nullptr;
        band->GroupBand = nullptr;
        if (!vertical) band->CrossedByVertical = crossedBands_.count(band) > 0;
        if (auto* data = dynamic_cast<TrpDataBand*>(band); data && !data->DataSet() && data->RowCount() > 0)
            data->SetDataSet(&data->BuiltInDataSet());
        const int number = band->BandNumber();
        if (number >= kFirstTreeKind && number <= kLastTreeKind) sorted.push_back(band);
    }
    // The stable sort keeps bands with equal keys in their order on the page.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TrpBand* a, const TrpBand* b) { return PlaceKey(a) < PlaceKey(b); });
    std::list<TrpBand*> bands(sorted.begin(), sorted.end());

    // Groups: a run of group headers belongs to the next data band; footers to the nearest open header.
    for (auto it = bands.begin(); it != bands.end(); ++it) {
        auto* header = dynamic_cast<TrpGroupHeader*>(*it);
        // Only the first header of a run gets the chain. For G1, G2, Data, the chain {G1, G2} is
        // stored in G1, the data band's GroupBand is G1, and G2 is skipped.
        if (!header || (it != bands.begin() && dynamic_cast<TrpGroupHeader*>(*std::prev(it)))) continue;
        header->GroupChain.clear();
        auto next = it;
        while (next != bands.end() && dynamic_cast<TrpGroupHeader*>(*next))
            header->GroupChain.push_back(static_cast<TrpGroupHeader*>(*next++));
        auto data = std::find_if(next, bands.end(), IsData);
        if (data == bands.end()) AddError(errors, "enUnconnGroup", header);
        else static_cast<TrpDataBand*>(*data)->GroupBand = header;
    }
    for (auto it = bands.begin(); it != bands.end(); ++it) {
        if (!dynamic_cast<TrpGroupFooter*>(*it)) continue;
        // Footers close headers from the inside out. In G1, G2, Data, F1, F2, F1 goes back to G2,
        // and F2 finds G2 taken and gets G1.
        for (auto back = std::make_reverse_iterator(it); back != bands.rend(); ++back)
            if (auto* header = dynamic_cast<TrpGroupHeader*>(*back); header && !header->FooterBand) {
                header->FooterBand = *it;
                (*it)->HeaderBand = header;
                break;
            }
    }
    // The group bands must go before headers are matched, since that step looks only at direct
    // neighbours: Header, Group, Data becomes Header, Data.
    for (auto it = bands.begin(); it != bands.end();) {
        if (dynamic_cast<TrpGroupHeader*>(*it)) {
            it = bands.erase(it);
        } else if (dynamic_cast<TrpGroupFooter*>(*it)) {
            if (!(*it)->HeaderBand) AddError(errors, "enUnconnGFooter", *it);
            it = bands.erase(it);
        } else {
            ++it;
        }
    }

    // Headers and footers next to their data band.
    for (auto it = bands.begin(); it != bands.end(); ++it) {
        auto* data = dynamic_cast<TrpDataBand*>(*it);
        if (!data) continue;
        // Erasing a neighbour from a std::list leaves `it` valid, so the loop can go on from the
        // data band.
        if (it != bands.begin() && dynamic_cast<TrpHeader*>(*std::prev(it))) {
            data->HeaderBand = *std::prev(it);
            bands.erase(std::prev(it));
        }
        if (auto next = std::next(it); next != bands.end() && dynamic_cast<TrpFooter*>(*next)) {
            data->FooterBand = *next;
            bands.erase(next);
        }
    }
    for (auto it = bands.begin(); it != bands.end();) {
        if (dynamic_cast<TrpHeader*>(*it) || dynamic_cast<TrpFooter*>(*it)) {
            AddError(errors, "enUnconnHeader", *it);
            it = bands.erase(it);
        } else {
            ++it;
        }
    }

    // Masters with their details.
    for (auto it = bands.begin(); it != bands.end();) {
        if ((*it)->BandNumber() != kMaster) {
            ++it;
            continue;
        }
        auto* master = static_cast<TrpDataBand*>(*it);
        it = bands.erase(it);
        // A master without data is left out, and its details stay in the list to be reported
        // below.
        if (!master->DataSet()) continue;
        topLevel.push_back(master);
        it = CollectDetails(master, bands, it);
    }
    for (TrpBand* band : bands) AddError(errors, "enBandPos", band);
}

void TrpEngine::MoveCellsIntoVerticalBands(TrpReportPage& page) {
    std::vector<TrpBand*> verticals;
    for (TrpComponent* object : page.Objects())
        if (auto* band = dynamic_cast<TrpBand*>(object); band && band->Vertical()) verticals.push_back(band);
    if (verticals.empty()) return;
    for (TrpComponent* object : std::vector<TrpComponent*>(page.Objects())) {
        auto* band = dynamic_cast<TrpBand*>(object);
        // A page header is never crossed: its objects stay in it and print with it.
        if (!band || band->Vertical() || dynamic_cast<TrpOverlay*>(band) || dynamic_cast<TrpPageHeader*>(band))
            continue;
        for (TrpComponent* cell : std::vector<TrpComponent*>(band->Objects()))
            for (TrpBand* column : verticals) {
                const double left = cell->Left() + band->Left();
                // Both sides must fit, compared in page coordinates. For a column at 100 that is
                // 50 wide, a cell at 120 may be 30 wide but not 31. The first column that fits
                // takes the cell.
                if (left < column->Left() - kCellTolerance ||
                    column->Left() + column->Width() + kCellTolerance < left + cell->Width())
                    continue;
                const auto& siblings = band->Objects();
                // The place among the siblings has to be read before SetParent takes the cell out
                // of the list.
                const auto index = std::find(siblings.begin(), siblings.end(), cell) - siblings.begin();
                movedCells_.push_back({cell, band, cell->Left(), static_cast<int>(index)});
                cell->SetParent(column);
                cell->SetLeft(left - column->Left());
                cellOrigins_[cell] = band;
                crossedBands_.insert(band);
                break;
            }
    }
}

void TrpEngine::PutCellsBack() {
    // The template gets its cells back in their places, last moved first.
    for (auto it = movedCells_.rbegin(); it != movedCells_.rend(); ++it) {
        // Each index was noted after the earlier cells had left. With A, B, C, moving A and then B
        // records 0 twice; putting back B, then A, restores A, B, C, while the other order would
        // give B, A, C.
        it->cell->SetParent(it->band);
        it->cell->SetLeft(it->left);
        it->cell->SetIndexInParent(it->index);
    }
    movedCells_.clear();
    cellOrigins_.clear();
    crossedBands_.clear();
}
