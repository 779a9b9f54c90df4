#pragma once
// One print run of prepared pages on one printer: the copies, the pages in
// their order, and the loop of the print mode (a page a sheet as it is or
// scaled, a page split over sheets, pages joined on a sheet).

#include "report/objects/Page.h"
#include "report/options/PrintOptions.h"

#include <cstdint>
#include <vector>

class TrpCustomPrinter;
class TrpPreviewPages;
class TrpReport;

class TrpPrintJob {
public:
    TrpPrintJob(TrpPreviewPages& pages, const TrpPrintOptions& options, TrpCustomPrinter& printer);
    // False, with the reason shown, when the job failed; a failed job is
    // aborted. A run cancelled through the report is aborted too and true.
    bool Run();

private:
    bool PrintOnePerSheet(int index, int copyNo, int driverCopies);
    bool PrintSplit(int index, int copyNo, int driverCopies);
    bool PrintJoined(const std::vector<int>& order);

    // The page about to go to a sheet as the given copy; the report's handler sees it.
    void PageBuilt(TrpReportPage& page, int copyNo);
    // The page's duplex mode (the dialog's when chosen); keeps the side flag.
    TrpDuplexMode DuplexOf(const TrpReportPage& page);
    int BinOf(int index, const TrpReportPage& page) const;
    bool StartOnce();
    // True (after aborting) when the report was told to stop.
    bool Cancelled();
    // After each sheet: progress, pending messages, the page cache emptied.
    void SheetDone(int index);
    bool Failed();

    TrpPreviewPages& pages_;
    const TrpPrintOptions& options_;
    TrpCustomPrinter& printer_;
    TrpReport* report_;
    double sheetWidth_, sheetHeight_;
    bool started_ = false;
    bool cancelled_ = false;
    // A two-sided run has a back side pending.
    bool backSide_ = false;
    bool anyPrinted_ = false;
    int lastPaper_ = 0, lastBin_ = 0;
    std::int64_t lastWidth_ = 0, lastHeight_ = 0;
    bool lastTurned_ = false;
    TPrinterOrientation lastOrientation_ = TPrinterOrientation::poPortrait;
    TrpDuplexMode lastDuplex_ = TrpDuplexMode::dmNone;
};

// The page indexes to print, in printing order (joined pages are never reversed).
std::vector<int> PagesToPrint(int pageCount, const TrpPrintOptions& options);
