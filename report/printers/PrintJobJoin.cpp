/*
 * Fills sheets with a grid of unscaled pages, walking the cells row by row and taking the next
 * page when the current one has had all its copies. Settings are given once, from the first page,
 * so its tray, duplex mode and size hold for the whole job. Copies are made in the cells, so the
 * driver is asked for one.
 */
#include "report/printers/detail/PrintJob.h"

#include "report/prepared/PreviewPages.h"
#include "report/printers/CustomPrinter.h"
#include "report/printers/SheetCounts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

namespace {

constexpr double JoinScreenDpi = 96;
constexpr double JoinMmPerInch = 25.4;

}  // namespace

// Small pages side by side on one sheet, in cells the size of the first
// page; each copy of a page takes a cell of its own, next to the page.
bool TrpPrintJob::PrintJoined(const std::vector<int>& order) {
    if (order.empty()) return true;
    TrpReportPage* first = pages_.PageAt(order.front());
    if (!first) return true;
    double pageWidth = first->PaperWidth(), pageHeight = first->PaperHeight();
    TrpSheetGrid grid = JoinGrid(pageWidth, pageHeight, sheetWidth_, sheetHeight_);
    TrpDuplexMode duplex = DuplexOf(*first);
    printer_.SetJobParams(options_.PrintOnSheet,
                          grid.Turned ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait, 1, duplex,
                          first->Bin, sheetHeight_, sheetWidth_);
    if (!StartOnce()) return false;

    double dpiX = printer_.DPIX(), dpiY = printer_.DPIY();
    double cellWidth = pageWidth * dpiX / JoinMmPerInch, cellHeight = pageHeight * dpiY / JoinMmPerInch;
    // Negative offsets undo the margins, as drawing starts at the printable corner, not the
    // paper's edge.
    double left = -printer_.LeftMargin() * dpiX / JoinMmPerInch, top = -printer_.TopMargin() * dpiY / JoinMmPerInch;
    int copies = std::max(1, options_.Copies);
    std::size_t next = 0;
    // Starting as if a page were finished makes the first cell fetch one. With two copies, pages 0
    // and 1 fill four cells as 0, 0, 1, 1.
    int copy = copies;
    int index = -1;
    // Copies may run over a sheet's end: three copies on two cells put the third on the next
    // sheet.
    while (next < order.size() || copy < copies) {
        if (Cancelled()) return true;
        if (!printer_.StartSheet()) return false;
        for (int row = 0; row < grid.Down; ++row) {
            for (int column = 0; column < grid.Across; ++column) {
                if (copy == copies) {
                    // Leaves this row only; later rows stop here too, and the rest of the sheet
                    // stays blank.
                    if (next == order.size()) break;
                    index = order[next++];
                    copy = 0;
                }
                ++copy;
                // Held: the page handler may let other pages be read.
                const std::shared_ptr<TrpReportPage> cell = pages_.HoldPage(index);
                // The copy is already counted, so a page that cannot be held leaves its cells
                // empty.
                if (!cell) continue;
                PageBuilt(*cell, copy);
                pages_.PaintBuiltPage(*cell, index, printer_.Canvas(), dpiX / JoinScreenDpi, dpiY / JoinScreenDpi,
                                      left + column * cellWidth, top + row * cellHeight);
            }
        }
        if (!printer_.EndSheet()) return false;
        SheetDone(index);
    }
    return true;
}
