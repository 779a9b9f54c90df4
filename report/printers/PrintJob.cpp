/*
 * Runs a whole print job: it takes the chosen pages in order, repeats them for the copies and
 * hands them to the joined, split or one-per-sheet printing. Those methods give the printer its
 * settings first and open the job afterwards, through StartOnce. The last... fields remember what
 * the previous page used, so settings are given again only when something differs. A stop by the
 * user counts as success with cancelled_ set, while a printer failure goes through Failed.
 */
#include "report/printers/detail/PrintJob.h"

#include "report/objects/Report.h"
#include "report/prepared/PreviewPages.h"
#include "report/printers/CustomPrinter.h"
#include "report/utils/ErrorReporting.h"

#include "ui/core/Rounding.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"

#include <algorithm>
#include <memory>

namespace {

constexpr double ScreenPixelsPerInch = 96;
constexpr double MillimetresPerInch = 25.4;

}  // namespace

// The sheet size is copied from the printer here, so its geometry must be set beforehand.
TrpPrintJob::TrpPrintJob(TrpPreviewPages& pages, const TrpPrintOptions& options, TrpCustomPrinter& printer)
    : pages_(pages), options_(options), printer_(printer), report_(pages.Report()),
      sheetWidth_(printer.PaperWidth()), sheetHeight_(printer.PaperHeight()) {}

bool TrpPrintJob::Run() {
    if (report_) {
        // Clears a stop left from earlier work; otherwise Cancelled would end this run at its
        // first page.
        report_->SetTerminated(false);
        report_->DoProgressStart(TrpReport::TrpProgressType::ptPrinting);
        printer_.Title = !report_->ReportOptions().Name.empty() ? report_->ReportOptions().Name : report_->FileName();
    }
    ScopeExit stopProgress([this] {
        if (report_) report_->DoProgressStop(TrpReport::TrpProgressType::ptPrinting);
    });
    std::vector<int> order = PagesToPrint(pages_.PageCount(), options_);
    int copies = std::max(1, options_.Copies);
    if (options_.PrintMode == TrpPrintMode::pmJoin) {
        // Each copy has a cell of its own on the sheets: the copies are made there.
        if (!PrintJoined(order)) return Failed();
    } else {
        bool collate = options_.Collate;
        // Into a file no queue makes the uncollated copies: each page's sheets repeat here.
        const bool intoFile = !printer_.FileName.empty();
        // Three uncollated copies to the queue give repeats 1 and driverCopies 3; into a file,
        // repeats 3 and driverCopies 1. Collated, both are 1 and the outer loop runs three times.
        const int repeats = !collate && intoFile ? copies : 1;
        const int driverCopies = collate || intoFile ? 1 : copies;
        for (int copy = 1; copy <= (collate ? copies : 1) && !cancelled_; ++copy) {
            for (int index : order) {
                for (int repeat = 0; repeat < repeats && !cancelled_; ++repeat) {
                    bool split = options_.PrintMode == TrpPrintMode::pmSplit;
                    bool done = split ? PrintSplit(index, collate ? copy : 1, driverCopies)
                                      : PrintOnePerSheet(index, collate ? copy : 1, driverCopies);
                    if (!done && !cancelled_) return Failed();
                }
                if (cancelled_) break;
            }
            // The next copy starts on a sheet of its own.
            if (backSide_ && !cancelled_) {
                // With one page a sheet, three duplex pages leave the back of the second sheet
                // free, and this empty side fills it.
                if (!printer_.StartSheet() || !printer_.EndSheet()) return Failed();
                backSide_ = false;
            }
        }
    }
    // Cancelled has already aborted the job, so it must not be ended again, and no error is shown.
    if (cancelled_) return true;
    // When no page could be held, no job was started and there is none to end.
    if (started_ && !printer_.EndJob()) return Failed();
    return true;
}

// Has a side effect, so call it once per page: backSide_ flips with each two-sided page, going
// true, false, true over three of them. A change of mode clears it first, so the page counts as a
// front. The options' mode wins over the page's own unless it is dmNone.
TrpDuplexMode TrpPrintJob::DuplexOf(const TrpReportPage& page) {
    TrpDuplexMode duplex = options_.Duplex != TrpDuplexMode::dmNone ? options_.Duplex : page.Duplex;
    if (duplex != lastDuplex_) backSide_ = false;
    if (duplex == TrpDuplexMode::dmVertical || duplex == TrpDuplexMode::dmHorizontal) backSide_ = !backSide_;
    return duplex;
}

// The index is the page's place in the report, not in the run: a run starting at the second page
// takes BinOtherPages.
int TrpPrintJob::BinOf(int index, const TrpReportPage& page) const { return index == 0 ? page.Bin : page.BinOtherPages; }

bool TrpPrintJob::StartOnce() {
    if (started_) return true;
    if (!printer_.StartJob()) return false;
    started_ = true;
    return true;
}

// Callers return true after this, and Run tells the stop from a finished page by cancelled_.
bool TrpPrintJob::Cancelled() {
    if (!report_ || !report_->Terminated()) return false;
    printer_.AbortJob();
    cancelled_ = true;
    return true;
}

// Without a report to show progress, pending messages are handled here so the program still
// responds. Emptying the cache keeps memory from growing with the page count; a page its caller
// holds stays alive.
void TrpPrintJob::SheetDone(int index) {
    if (report_) report_->DoProgress(TrpReport::TrpProgressType::ptPrinting, index + 1);
    else Application->ProcessMessages();
    anyPrinted_ = true;
    pages_.EmptyPageCache();
}

void TrpPrintJob::PageBuilt(TrpReportPage& page, int copyNo) {
    // Set before the page handler runs, so the handler and the painting see the same copy number.
    pages_.CopyNo = copyNo;
    if (report_) report_->DoPrintPage(page, copyNo);
}

bool TrpPrintJob::PrintOnePerSheet(int index, int copyNo, int driverCopies) {
    // Held: the page handler and an error box of the printer may let other pages be read.
    const std::shared_ptr<TrpReportPage> page = pages_.HoldPage(index);
    // A page that cannot be held is skipped, not treated as a failure.
    if (!page) return true;
    if (Cancelled()) return true;
    PageBuilt(*page, copyNo);
    bool scale = options_.PrintMode == TrpPrintMode::pmScale;
    int bin = BinOf(index, *page);
    TrpDuplexMode duplex = DuplexOf(*page);
    // Sizes are compared in whole millimetres, so 210.0 after 210.2 asks for no new settings.
    bool changed = Round(page->PaperWidth()) != lastWidth_ || Round(page->PaperHeight()) != lastHeight_ ||
                   page->PaperSize() != lastPaper_;
    // When scaling, a page of another size still goes on the same sheet, so a size change alone is
    // ignored.
    if (!anyPrinted_ || bin != lastBin_ || page->Orientation() != lastOrientation_ || duplex != lastDuplex_ ||
        (!scale && changed)) {
        if (scale) {
            printer_.SetJobParams(options_.PrintOnSheet, page->Orientation(), driverCopies, duplex, bin, sheetHeight_,
                                  sheetWidth_);
            // Read back because the orientation may have swapped the sides, and the ratios below
            // need the sheet as it lies.
            sheetWidth_ = printer_.PaperWidth();
            sheetHeight_ = printer_.PaperHeight();
        } else {
            printer_.SetJobParams(page->PaperSize(), page->Orientation(), driverCopies, duplex, bin,
                                  page->PaperHeight(), page->PaperWidth());
        }
    }
    if (!StartOnce() || !printer_.StartSheet()) return false;
    // Each direction by its own ratio, so the page fills a sheet of another shape.
    const double sx = scale ? sheetWidth_ / page->PaperWidth() : 1;
    const double sy = scale ? sheetHeight_ / page->PaperHeight() : 1;
    // Only one scale can be told to the pages: a 210 x 297 page on a 148 x 210 sheet has ratios of
    // about 0.705 and 0.707, and 0.705 is kept.
    pages_.PrintScale = std::min(sx, sy);
    double dpiX = printer_.DPIX(), dpiY = printer_.DPIY();
    // At 600 dpi an unscaled page pixel covers 600 / 96 = 6.25 dots. The device's origin is the
    // corner of the printable area, so the page is moved back by the margins: 4 mm is about 94.5
    // dots.
    pages_.PaintBuiltPage(*page, index, printer_.Canvas(), sx * dpiX / ScreenPixelsPerInch,
                          sy * dpiY / ScreenPixelsPerInch, -printer_.LeftMargin() * dpiX / MillimetresPerInch,
                          -printer_.TopMargin() * dpiY / MillimetresPerInch);
    if (!printer_.EndSheet()) return false;
    lastPaper_ = page->PaperSize();
    lastWidth_ = Round(page->PaperWidth());
    lastHeight_ = Round(page->PaperHeight());
    lastBin_ = bin;
    lastOrientation_ = page->Orientation();
    lastDuplex_ = duplex;
    SheetDone(index);
    return true;
}

// Nothing of a failed job stays queued; the user hears why.
bool TrpPrintJob::Failed() {
    // Copied before the abort, because making the context again may put another message in its
    // place.
    std::string reason = printer_.LastError();
    if (printer_.Printing()) printer_.AbortJob();
    rpShowError(reason.empty() ? PrinterNotValidText : reason);
    return false;
}
