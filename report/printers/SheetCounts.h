#pragma once
// How many sheets a page spreads over when it is split, and how many pages
// one sheet holds when they are joined; sizes in millimetres.

struct TrpSheetGrid {
    int Across = 1;
    int Down = 1;
    // The sheet is used turned (landscape).
    bool Turned = false;
    int Count() const { return Across * Down; }
};

// Sheets to cover `page` along one side: a remainder of less than the
// tolerance is left off (the sheet's margin takes it), never less than one.
int SheetsToCover(double page, double sheet);
// Whole pages that fit on `sheet` along one side, never less than one.
int PagesOnSheet(double sheet, double page);

// The grid for a page split over sheets, turned when that takes fewer.
// Where more than one sheet is needed along a side, each sheet covers that
// much less of the page: `cutAcross` of an upright sheet's width (its side
// margins and the overlap), `cutDown` of its height; a turned sheet swaps them.
TrpSheetGrid SplitGrid(double pageWidth, double pageHeight, double sheetWidth, double sheetHeight, double cutAcross,
                       double cutDown);
// The grid of pages joined on one sheet, turned when that holds more.
TrpSheetGrid JoinGrid(double pageWidth, double pageHeight, double sheetWidth, double sheetHeight);
