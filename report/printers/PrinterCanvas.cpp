/*
 * Hooks the canvas's change event so its font follows the printer's resolution.
 */
#include "report/printers/PrinterCanvas.h"

#include "report/printers/CustomPrinter.h"

TrpPrinterCanvas::TrpPrinterCanvas(TrpCustomPrinter* printer) : printer_(printer) {
    OnChanging = [this](TObject*) { MatchFontToPrinter(); };
}

void TrpPrinterCanvas::MatchFontToPrinter() {
    int resolution = printer_->DPIY();
    TFont* font = Font();
    if (resolution <= 0 || font->PixelsPerInch == resolution) return;
    // Read before the resolution changes and set again after, so the points stay.
    int points = font->Size();
    font->PixelsPerInch = resolution;
    font->SetSize(points);
}
