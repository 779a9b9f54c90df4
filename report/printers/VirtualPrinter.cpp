#include "report/printers/VirtualPrinter.h"

#include "report/printers/PaperDimensions.h"

#include "platform/print/PaperSizes.h"

#include <utility>

void TrpVirtualPrinter::Initialize() {
    if (initialized_) return;
    dpiX_ = dpiY_ = Resolution;
    canvas_.MatchFontToPrinter();
    for (const platform::PaperSize& paper : platform::StandardPaperSizes()) papers_.Add(std::string(), paper.code);
    defaultPaper_ = platform::DMPAPER_A4;
    defaultOrientation_ = TPrinterOrientation::poPortrait;
    SetPageGeometry(defaultPaper_, defaultOrientation_, 0, 0);
    defaultWidth_ = paperWidth_;
    defaultHeight_ = paperHeight_;
    chosenBin_ = chosenDuplex_ = NotChosen;
    initialized_ = true;
}

bool TrpVirtualPrinter::StartJob() {
    lastError_ = "Нет принтера, на котором можно печатать";
    return false;
}

void TrpVirtualPrinter::SetPageGeometry(int paper, TPrinterOrientation orientation, double height, double width) {
    TrpPaperDimensions size;
    if (paper != CustomPaper && PaperDimensions(paper, size)) {
        paper_ = paper;
        paperWidth_ = size.Width;
        paperHeight_ = size.Height;
        if (orientation == TPrinterOrientation::poLandscape) std::swap(paperWidth_, paperHeight_);
    } else {
        paper_ = CustomPaper;
        paperWidth_ = width;
        paperHeight_ = height;
    }
    orientation_ = orientation;
    SetMargins(Margin, Margin, Margin, Margin);
}

void TrpVirtualPrinter::SetJobParams(int paper, TPrinterOrientation orientation, int /*copies*/, TrpDuplexMode /*duplex*/,
                                     int bin, double height, double width) {
    SetPageGeometry(paper, orientation, height, width);
    chosenBin_ = bin;
}
