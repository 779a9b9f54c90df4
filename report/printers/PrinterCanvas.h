#pragma once
// The canvas of a report printer: a font set on it keeps its point size at
// the printer's vertical resolution, whatever resolution it was made for.

#include "ui/graphics/Canvas.h"

class TrpCustomPrinter;

class TrpPrinterCanvas : public TCanvas {
public:
    explicit TrpPrinterCanvas(TrpCustomPrinter* printer);
    TrpCustomPrinter* Printer() const { return printer_; }
    // Gives the font the printer's resolution (done before every drawing).
    void MatchFontToPrinter();

private:
    TrpCustomPrinter* printer_;
};
