/*
 * Prints a page at full size over a grid of sheets by painting the whole page for every tile, each
 * time shifted further left and up and clipped to the page. The grid and its turn are worked out
 * first, then the printer's settings are given and the job opened. Steps and offsets are measured
 * only after that, because turning the sheet or starting the job can change the sizes, margins and
 * context.
 */
#include "report/printers/detail/PrintJob.h"

#include "report/prepared/PreviewPages.h"
#include "report/printers/CustomPrinter.h"
#include "report/printers/SheetCounts.h"
#include "report/utils/ReportUnits.h"

#include "ui/core/ScopeGuards.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"

#include <cmath>
#include <memory>

namespace {

constexpr double SplitScreenDpi = 96;
constexpr double SplitMmPerInch = 25.4;

int Pixels(double mm, int dpi) { return static_cast<int>(std::lround(mm * dpi / SplitMmPerInch)); }

}  // namespace

// A page bigger than the sheet is printed in tiles, row by row; neighbouring
// tiles share the splice overlap so the sheets can be glued edge to edge.
bool TrpPrintJob::PrintSplit(int index, int copyNo, int driverCopies) {
    // Held: the page handler may let other pages be read.
    const std::shared_ptr<TrpReportPage> page = pages_.HoldPage(index);
    if (!page) return true;
    if (Cancelled()) return true;
    PageBuilt(*page, copyNo);
    int bin = BinOf(index, *page);
    TrpDuplexMode duplex = DuplexOf(*page);
    double pageWidth = page->PaperWidth(), pageHeight = page->PaperHeight();
    double overlap = options_.SpliceOverlap;

    // What a sheet loses in each direction: with margins of 5 mm and an overlap of 10 mm, a 210 mm
    // sheet moves on by only 190 mm.
    double cutAcross = printer_.LeftMargin() + printer_.RightMargin() + overlap;
    double cutDown = printer_.TopMargin() + printer_.BottomMargin() + overlap;
    TrpSheetGrid grid = SplitGrid(pageWidth, pageHeight, sheetWidth_, sheetHeight_, cutAcross, cutDown);

    // The sheet is the same for every page, so only its turn, the tray and the duplex mode can
    // call for new settings.
    if (!anyPrinted_ || grid.Turned != lastTurned_ || bin != lastBin_ || duplex != lastDuplex_)
        printer_.SetJobParams(options_.PrintOnSheet,
                              grid.Turned ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait,
                              driverCopies, duplex, bin, sheetHeight_, sheetWidth_);
    if (!StartOnce()) return false;

    // The printer now speaks of the sheet as it lies.
    int dpiX = printer_.DPIX(), dpiY = printer_.DPIY();
    int left = Pixels(printer_.LeftMargin(), dpiX), top = Pixels(printer_.TopMargin(), dpiY);
    int stepX = Pixels(printer_.PaperWidth() - printer_.LeftMargin() - printer_.RightMargin() - overlap, dpiX);
    int stepY = Pixels(printer_.PaperHeight() - printer_.TopMargin() - printer_.BottomMargin() - overlap, dpiY);
    // Uses the same dpi / 96 factor as the painting, so the clip ends where the drawn paper does.
    int pageRight = static_cast<int>(std::lround(pageWidth * fr01cm * dpiX / SplitScreenDpi));
    int pageBottom = static_cast<int>(std::lround(pageHeight * fr01cm * dpiY / SplitScreenDpi));
    pages_.PrintScale = 1;
    // Taken after StartOnce, since a printer may replace its context when the job starts.
    platform::HDC dc = printer_.Canvas()->Handle();
    for (int row = 0; row < grid.Down; ++row) {
        for (int column = 0; column < grid.Across; ++column) {
            // In the 210 mm example at 600 dpi the step is 4488 dots and the margin 118, so column
            // 1 is painted at -4606. Column 0 shows 5 to 205 mm of the page and column 1 shows 195
            // to 395, sharing 10 mm.
            int offsetX = -left - column * stepX, offsetY = -top - row * stepY;
            if (!printer_.StartSheet()) return false;
            {
                // Nothing beyond the page's own paper reaches the sheet.
                int saved = platform::SaveDC(dc);
                // A clip can only shrink by intersection, so it is dropped after each tile;
                // otherwise the next row's first tile would keep the narrow clip of the last
                // column.
                ScopeExit restore([&] { platform::RestoreDC(dc, saved); });
                platform::IntersectClipRect(dc, 0, 0, pageRight + offsetX, pageBottom + offsetY);
                pages_.PaintBuiltPage(*page, index, printer_.Canvas(), dpiX / SplitScreenDpi, dpiY / SplitScreenDpi,
                                      offsetX, offsetY);
            }
            if (!printer_.EndSheet()) return false;
        }
    }
    lastTurned_ = grid.Turned;
    lastBin_ = bin;
    lastDuplex_ = duplex;
    // Progress is counted by page, after its last tile.
    SheetDone(index);
    return true;
}
