#pragma once
// The generation engine: turns the report's pages with their bands and
// objects into prepared pages. One run walks the report pages, opens and
// closes prepared pages, places bands (page and column breaks, keep-together
// blocks, page-level bands, the band of objects placed on the page itself),
// runs data bands record by record with their headers, footers and groups,
// stretches objects and shifts the ones below them, and splits a band that
// does not fit over as many pages as it needs.

#include "report/engine/Aggregates.h"
#include "report/engine/CustomEngine.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class TStringList;
class TrpComponent;
class TrpDataBand;
class TrpGroupHeader;
class TrpNullBand;
class TrpReportPage;
class TrpSubreport;

// Bands shown again at the top of every new page and column.
class TrpHeaderList {
public:
    struct Item {
        TrpBand* Band;
        double Left;
        bool InKeep;
    };
    void Add(TrpBand* band, double left, bool inKeep) { items_.push_back({band, left, inKeep}); }
    int Count() const { return static_cast<int>(items_.size()); }
    Item& operator[](int index) { return items_[static_cast<std::size_t>(index)]; }
    // Removes the first item of the band.
    void Remove(const TrpBand* band);
    void Clear() { items_.clear(); }

private:
    std::vector<Item> items_;
};

class TrpEngine : public TrpCustomEngine {
    DECLARE_CLASS_INFO
public:
    // Splitting gives up after this many pages without the band's end.
    static constexpr int kMaxSplitPasses = 1000;

    explicit TrpEngine(TrpReport* report);
    ~TrpEngine() override;

    double PageHeight() const override;
    void FinishPage() override;
    void CancelKeeping() override;
    void NewColumn() override;
    void NewPage() override;
    void ShowBand(TrpBand* band) override;
    void ShowBandOfKind(const TClassInfo& bandClass) override;
    double HeadersHeight() override;
    double FootersHeight() override;
    double FreeSpace() override;
    Variant AggregateValue(const std::string& function, const std::string& expression, TrpBand* band,
                           int flags) override;
    bool Run() override;

    TrpAggregateList& Totals() { return totals_; }
    // The band tree of one page's horizontal or vertical bands; the misplaced bands' messages go to `errors`.
    void BuildBandTree(TrpReportPage& page, TStringList& errors, bool vertical);
    // The data bands at the top of a page's band tree.
    const std::vector<TrpDataBand*>& TopLevelBands(const TrpReportPage& page, bool vertical = false) const;
    // The horizontal band a cell of a vertical band came from, or none.
    TrpBand* CellOrigin(const TrpComponent* cell) const;

private:
    // Run (EngineRun.cpp).
    bool InitializeRun();
    // Shows the report's dialog pages in order; false when one was cancelled.
    bool RunDialogs();
    void FinalizeRun();
    // Each report page once, or once per record of the report's data set.
    void RunReportPages();
    void RunAllPages();
    // One data set may be walked by one loop only: the report's, a page's or a top band's.
    void CheckSameDataSets();
    void RunPage(TrpReportPage& page);
    void RunPageInstance(TrpReportPage& page);
    // The paper an endless page used (millimetres): its printable part as far as
    // it was filled, and its margins; a side that is not endless keeps its paper.
    struct PaperUsed {
        double width, height;
    };
    PaperUsed UsedPaper(const TrpReportPage& page, double usedHeight) const;
    // An endless page's source page takes the size the page used.
    void RecordUsedPageSize(TrpReportPage& page);
    // The current prepared page, just finished, keeps the size an endless page used.
    void RecordUsedSizeOfLastPage(double usedHeight);
    // A prepared page another report page went on printing on: when it is
    // endless high, it grows to hold every band on it.
    void FitPageContinuedOn(int index);

    // Pages (EnginePages.cpp).
    void StartFirstPage();
    void StartPage();
    void ShowPageFooter(TrpBand* band);
    void ShowColumnFooter();
    void StartNextColumn();
    void StartKeeping(TrpBand* band, int index);
    void StopKeeping(TrpBand* band);
    void CutKept();
    // Answers how far the kept objects moved down. `pagesGoing` pages before
    // the current one are about to go (see MoveKeptColumns).
    double PasteKept(double x, int pagesGoing = 0);
    // The pages the keep block opened only for its columns.
    int PagesOpenedForKeptColumns() const;
    // The keep block's parts on the pages after its page (the crossed bands'
    // columns past the width) follow the block to the pages after the new one,
    // moved down as far; pages opened only for them go.
    void MoveKeptColumns(double dy);
    void AddBandOutline(TrpBand* band);
    void AddPageOutline();
    TrpBand* FindBand(const TClassInfo& bandClass) const;

    // Bands (EngineBands.cpp).
    void PlaceBand(TrpBand* band);
    void ShowNullBand();
    void PrepareBand(TrpBand* band);
    void UnprepareBand(TrpBand* band);
    void BuildShiftTree(TrpBand* band);
    void ShiftObjects(TrpComponent* parent, double amount);
    void ReprintSuppressed(TrpBand* band);
    void SplitBand(TrpBand* band);
    // The band's design objects, without the copies added to it during its printing.
    std::vector<TrpComponent*> OwnObjects(const TrpBand* band) const;
    void FreeAddedObjects(TrpBand* band);
    // A copy of an object as it prints now, added to `parent` at `left`; the band frees it when unprepared.
    TrpComponent& PrintedCopy(const TrpComponent& object, TrpComponent& parent, double left);
    void FireEvent(TrpComponent* object, const std::string& eventName);

    // Subreports (EngineSubreports.cpp).
    void RunSubreportPage(TrpReportPage& page);
    // Runs the band's own subreports from the band's top, side by side; the engine goes on below the longest.
    void ShowSubreports(TrpBand* band);
    // Runs the subreports that print into the band and makes what they printed part of it.
    void RunInBandSubreports(TrpBand* band, const std::vector<TrpSubreport*>& subreports);
    void CopyIntoSink(TrpBand* band);

    // Vertical bands (EngineVertical.cpp, EngineBandTree.cpp).
    // Objects of horizontal bands lying within a vertical band become its cells for the run.
    void MoveCellsIntoVerticalBands(TrpReportPage& page);
    void PutCellsBack();
    void RunVerticalBands(TrpBand* band);
    void RunVerticalDataBand(TrpDataBand* band);
    void PlaceVerticalBand(TrpBand* band);
    // Writes the crossed band, its cells beyond the page's width on the pages after it.
    void OutputVerticalPages(TrpBand* band);
    // A page opened for the crossed band's cells past the page's width gets
    // its headers, that segment and its footers; the page being filled keeps its state.
    void PutOnContinuationPage(TrpBand* band);
    // Opens such a page at the end; `put` writes on it and answers the bottom of what it wrote.
    void OpenContinuationPage(const std::function<double()>& put);

    // Data bands (EngineDataBands.cpp).
    void RunDataBands(const std::vector<TrpDataBand*>& bands);
    // Every object of the notify list is told of the data band shown.
    void NotifyBand(TrpBand* band);
    bool HasPrintableData(const std::vector<TrpDataBand*>& bands, bool isPage, bool printIfEmpty);
    void StartGroups(TrpDataBand* band, TrpGroupHeader* group, bool first, std::size_t level);
    void FinishGroups(TrpGroupHeader* group, std::size_t level, TrpDataBand* band);
    void CheckGroupChange(TrpDataBand* band, TrpGroupHeader* group, double rowTop, int rowStart);
    // Shows or hides the details of the chain's drill-down headers by the report's drill-down state.
    void ApplyDrillDown(TrpDataBand* band, TrpGroupHeader* group);
    // Moves a multi-column band to its next cell; a full row that ran off the page moves to the next column.
    void AdvanceColumn(TrpDataBand* band, int rowStart, double rowTop);
    // Ends a partly filled row: what follows starts below its lowest cell.
    void CloseRow(TrpDataBand* band, int rowStart, double rowTop);
    void MakeLinesCurrent(const TrpBand* band);

    TrpHeaderList repeatHeaders_;
    TrpAggregateList totals_;
    std::vector<std::pair<std::string, int>> groupPath_;
    std::unordered_map<const TrpReportPage*, std::vector<TrpDataBand*>> topLevel_, topLevelVertical_;
    struct MovedCell {
        TrpComponent* cell;
        TrpBand* band;
        double left;
        int index;
    };
    std::vector<MovedCell> movedCells_;
    std::unordered_map<const TrpComponent*, TrpBand*> cellOrigins_;
    std::unordered_set<const TrpBand*> crossedBands_;
    std::vector<TrpBand*> repeatVHeaders_;
    // Where the crossed band's cells go on to the next page: object indexes.
    std::vector<int> verticalBreaks_;
    // Shift dependents of bands and objects, built once per run; copies of
    // one object standing together share their list.
    std::unordered_map<const TrpComponent*, std::shared_ptr<const std::vector<TrpComponent*>>> shiftDependents_;
    std::unordered_map<const TrpComponent*, double> growBy_;
    // Memos fill their text with values while they print; their design text comes back afterwards.
    std::unordered_map<TrpComponent*, std::u16string> designTexts_;

    TrpReportPage* page_ = nullptr;
    // The prepared page the page instance began on when it printed on the previous page, else -1.
    int continuedPage_ = -1;
    bool keepActive_ = false;
    TrpBand* keepOwner_ = nullptr;
    double keepStartY_ = 0;
    int keepObjectIndex_ = 0;
    int keepAnchorIndex_ = -1;
    // The outline item before the block's own, or none.
    void* keepOutlineItem_ = nullptr;
    // The outline item the block's items go below, when none came before them there.
    void* keepOutlineParent_ = nullptr;
    int keepPage_ = -1;
    // For each page after the keep block's page: where the block's objects begin on it.
    std::vector<int> keepLaterStarts_;
    // How many of those pages were there before the block began.
    std::size_t keepPagesBefore_ = 0;
    bool keepingHeader_ = false, keepingFooter_ = false;
    bool inPageStart_ = false, inPageHeader_ = false, inPageEnd_ = false;
    bool onFirstPage_ = false, onLastPage_ = false, nothingPlacedYet_ = true, firstPageOfRun_ = false,
         suppressHeaders_ = false;
    double columnTopY_ = 0, pageLeftX_ = 0, reservedFooterHeight_ = 0;
    TrpBand* activeBand_ = nullptr;
    TrpBand* bandThatBroke_ = nullptr;
    TrpBand* breakingBand_ = nullptr;
    // The horizontal band that vertical bands are crossing.
    TrpBand* crossMaster_ = nullptr;
    // Collects what subreports print into their parent band.
    TrpNullBand* subreportSink_ = nullptr;
};
