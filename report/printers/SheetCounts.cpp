/*
 * Counts sheets or pages along each side, then compares an upright grid with a turned one. A tie
 * keeps the sheet upright.
 */
#include "report/printers/SheetCounts.h"

#include <algorithm>
#include <cmath>

namespace {

// A page this much longer than whole sheets needs one more sheet (mm).
constexpr double SplitTolerance = 11;
// Rounding of millimetre sizes read from the printer.
constexpr double JoinTolerance = 0.5;

}  // namespace

int SheetsToCover(double page, double sheet) {
    if (sheet <= 0) return 1;
    double quotient = page / sheet;
    int whole = static_cast<int>(std::floor(quotient));
    // With 210 mm sheets, a 430 mm page leaves 10 mm over and takes 2 sheets; at 431 mm the
    // remainder reaches 11 and it takes 3.
    int count = std::abs(whole * sheet - page) >= SplitTolerance ? whole + 1 : static_cast<int>(std::lround(quotient));
    return std::max(count, 1);
}

int PagesOnSheet(double sheet, double page) {
    if (page <= 0) return 1;
    return std::max(static_cast<int>(std::floor((sheet + JoinTolerance) / page)), 1);
}

TrpSheetGrid SplitGrid(double pageWidth, double pageHeight, double sheetWidth, double sheetHeight, double cutAcross,
                       double cutDown) {
    auto grid = [&](double width, double height, double cutWidth, double cutHeight, bool turned) {
        int across = SheetsToCover(pageWidth, width), down = SheetsToCover(pageHeight, height);
        // The cut counts only once a side needs several sheets: 420 mm on 210 mm sheets gives 2,
        // but a 10 mm cut leaves 200 mm each, so 3.
        if (across > 1) across = SheetsToCover(pageWidth, width - cutWidth);
        if (down > 1) down = SheetsToCover(pageHeight, height - cutHeight);
        return TrpSheetGrid{across, down, turned};
    };
    TrpSheetGrid upright = grid(sheetWidth, sheetHeight, cutAcross, cutDown, false);
    TrpSheetGrid turned = grid(sheetHeight, sheetWidth, cutDown, cutAcross, true);
    return turned.Count() < upright.Count() ? turned : upright;
}

TrpSheetGrid JoinGrid(double pageWidth, double pageHeight, double sheetWidth, double sheetHeight) {
    TrpSheetGrid upright{PagesOnSheet(sheetWidth, pageWidth), PagesOnSheet(sheetHeight, pageHeight), false};
    // A 210 x 297 page on a 297 x 420 sheet fits once upright, but 2 across and 1 down when
    // turned.
    TrpSheetGrid turned{PagesOnSheet(sheetHeight, pageWidth), PagesOnSheet(sheetWidth, pageHeight), true};
    return turned.Count() > upright.Count() ? turned : upright;
}
