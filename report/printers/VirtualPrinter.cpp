/*
 * Prints into a file through a device context that exists only from StartJob until EndPrinting.
 * FileMode turns the stored paper and orientation into the mode record that creates the context,
 * and SetPageGeometry uses it again to reset the context during a job. EndJob, AbortJob and the
 * destructor all release through EndPrinting, which also restores the margins that StartJob set to
 * zero.
 */
#include "report/printers/VirtualPrinter.h"

#include "report/printers/PaperDimensions.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintJobs.h"
#include "platform/print/PrinterContexts.h"

#include <utility>

TrpVirtualPrinter::~TrpVirtualPrinter() { EndPrinting(); }

void TrpVirtualPrinter::Initialize() {
    // SetPrinterIndex calls this at each selection; without the check the standard papers would be
    // added to the list again.
    if (initialized_) return;
    dpiX_ = dpiY_ = Resolution;
    canvas_.MatchFontToPrinter();
    for (const platform::PaperSize& paper : platform::StandardPaperSizes())
        papers_.Add(platform::StandardPaperName(paper.code), paper.code);
    defaultPaper_ = platform::DMPAPER_A4;
    defaultOrientation_ = TPrinterOrientation::poPortrait;
    SetPageGeometry(defaultPaper_, defaultOrientation_, 0, 0);
    // Taken after SetPageGeometry, which works out the width and height of the default paper.
    defaultWidth_ = paperWidth_;
    defaultHeight_ = paperHeight_;
    chosenBin_ = chosenDuplex_ = NotChosen;
    initialized_ = true;
}

platform::DEVMODEA TrpVirtualPrinter::FileMode() const {
    platform::DEVMODEA mode;
    mode.dmFields = platform::DM_PAPERSIZE | platform::DM_ORIENTATION | platform::DM_PRINTQUALITY;
    mode.dmPrintQuality = Resolution;
    bool landscape = orientation_ == TPrinterOrientation::poLandscape;
    mode.dmOrientation = landscape ? platform::DMORIENT_LANDSCAPE : platform::DMORIENT_PORTRAIT;
    mode.dmPaperSize = static_cast<short>(paper_);
    if (paper_ == CustomPaper) {
        // The custom size is given as the paper lies before it is turned.
        mode.dmFields |= platform::DM_PAPERWIDTH | platform::DM_PAPERLENGTH;
        // Landscape paper 300 mm wide and 200 mm high is recorded as 200 wide and 300 long; the
        // orientation field turns it.
        mode.dmPaperWidth = MmToTenths(landscape ? paperHeight_ : paperWidth_);
        mode.dmPaperLength = MmToTenths(landscape ? paperWidth_ : paperHeight_);
    }
    return mode;
}

bool TrpVirtualPrinter::StartJob() {
    if (FileName.empty()) {
        lastError_ = NoPrinterFileOnlyText;
        return false;
    }
    platform::DEVMODEA mode = FileMode();
    dc_ = platform::CreateDCA(nullptr, platform::FILE_ONLY_PRINTER, nullptr, &mode);
    if (!dc_) return Fail("Печать не началась");
    platform::DOCINFOA info;
    info.lpszDocName = JobName();
    info.lpszOutput = FileName.c_str();
    if (platform::StartDocA(dc_, &info) <= 0) {
        Fail("Печать не началась");
        // The context exists but printing_ is still false, so only the context has to be released,
        // with no document to end.
        EndPrinting();
        return false;
    }
    canvas_.SetHandle(dc_);
    canvas_.Refresh();
    canvas_.MatchFontToPrinter();
    // Set only once the document has started, since EndJob and AbortJob use it to decide whether
    // there is one to finish.
    printing_ = true;
    // A file has no edge it cannot print on: the pages are placed from the paper's corner.
    SetMargins(0, 0, 0, 0);
    return true;
}

bool TrpVirtualPrinter::EndJob() {
    if (!printing_) return false;
    bool done = platform::EndDoc(dc_) > 0;
    if (!done) Fail("Документ не записан в файл «" + FileName + "»");
    EndPrinting();
    return done;
}

void TrpVirtualPrinter::AbortJob() {
    // Nothing of an aborted job reaches the file.
    if (printing_) platform::AbortDoc(dc_);
    EndPrinting();
}

void TrpVirtualPrinter::EndPrinting() {
    printing_ = false;
    // Makes repeated calls harmless: with no context left, the margins and the canvas stay as they
    // are.
    if (!dc_) return;
    // The canvas lets go of the context before it is deleted, so it never holds a dead handle.
    canvas_.SetHandle(nullptr);
    platform::DeleteDC(dc_);
    dc_ = nullptr;
    SetMargins(Margin, Margin, Margin, Margin);
}

void TrpVirtualPrinter::SetPageGeometry(int paper, TPrinterOrientation orientation, double height, double width) {
    TrpPaperDimensions size;
    if (paper != CustomPaper && PaperDimensions(paper, size)) {
        paper_ = paper;
        paperWidth_ = size.Width;
        paperHeight_ = size.Height;
        // Only looked-up sizes are swapped; a custom width and height are taken as already turned,
        // which FileMode relies on when it swaps them back.
        if (orientation == TPrinterOrientation::poLandscape) std::swap(paperWidth_, paperHeight_);
    } else {
        paper_ = CustomPaper;
        paperWidth_ = width;
        paperHeight_ = height;
    }
    orientation_ = orientation;
    // A running job skips this and keeps its zero margins.
    if (!printing_) {
        SetMargins(Margin, Margin, Margin, Margin);
        return;
    }
    // Between sheets the file's next pages take the new paper.
    platform::DEVMODEA mode = FileMode();
    if (!platform::ResetDCA(dc_, &mode)) Fail("Лист не начат");
    canvas_.Refresh();
}

void TrpVirtualPrinter::SetJobParams(int paper, TPrinterOrientation orientation, int /*copies*/, TrpDuplexMode /*duplex*/,
                                     int bin, double height, double width) {
    SetPageGeometry(paper, orientation, height, width);
    // The bin is only remembered; copies and duplex have no effect here.
    chosenBin_ = bin;
}

bool TrpVirtualPrinter::StartRawJob() {
    lastError_ = NoPrinterForRawDataText;
    return false;
}

bool TrpVirtualPrinter::WriteRaw(const std::string&) {
    lastError_ = NoPrinterForRawDataText;
    return false;
}

bool TrpVirtualPrinter::EndRawJob() {
    lastError_ = NoPrinterForRawDataText;
    return false;
}
