/*
 * Drives a system printer through its mode record and a device context built from it. Initialize
 * fetches the default mode, and later methods need it. Outside a job the context serves only for
 * measuring; StartJob replaces it with one that can be drawn on, and EndJob or AbortJob goes back.
 * Settings are written to mode_ and put into effect by ApplyMode, after which resolution, paper
 * size and margins are read again from the device. Raw jobs go their own way through rawJob_ and
 * leave the context and printing_ alone.
 */
#include "report/printers/Printer.h"

#include "report/printers/PaperDimensions.h"
#include "report/utils/ErrorReporting.h"

#include "ui/core/OSError.h"
#include "ui/dialogs/PrinterPropertiesDialog.h"
#include "ui/printers/Printer.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/print/PrintJobs.h"
#include "platform/print/PrinterContexts.h"
#include "platform/print/Printers.h"
#include "platform/system/LastError.h"

#include <cmath>

namespace {

constexpr double PrinterMmPerInch = 25.4;
constexpr int DefaultPaperNumber = 9;

// Whole millimetres hide the driver's rounding to dots: 4958 dots at 600 dpi are 209.89 mm and
// become 210.
double PixelsToMm(int pixels, int dpi) { return std::round(pixels / static_cast<double>(dpi) * PrinterMmPerInch); }

short DeviceOrientation(TPrinterOrientation orientation) {
    return orientation == TPrinterOrientation::poLandscape ? platform::DMORIENT_LANDSCAPE : platform::DMORIENT_PORTRAIT;
}

}  // namespace

TrpPrinter::~TrpPrinter() {
    // A job still open is dropped while its context exists. EndPrinting is not used, as it would
    // make a new context.
    if (printing_) platform::AbortDoc(dc_);
    FreeContext();
}

// The print server's own message, when there is one, is preferred to the system's error text.
bool TrpPrinter::Fail(const std::string& what) {
    std::string server = platform::LastPrintServerMessage();
    lastError_ = what + ": " + (server.empty() ? SysErrorMessage(platform::GetLastError()) : server);
    return false;
}

void TrpPrinter::Initialize() {
    if (initialized_) return;
    platform::DEVMODEA mode;
    platform::PrinterCapabilities capabilities;
    if (!platform::GetPrinterDefaultMode(name_, mode) || !platform::GetPrinterCapabilities(name_, capabilities)) {
        Fail(PrinterNotValidText);
        return;
    }
    // MakeContext builds the context from mode_, so it must be set first; on failure it is emptied
    // again, and the methods that test it then refuse to work.
    mode_ = mode;
    if (!MakeContext(false)) {
        FreeContext();
        mode_.reset();
        return;
    }
    defaultPaper_ = mode.dmPaperSize;
    defaultBin_ = mode.dmDefaultSource;
    defaultDuplex_ = mode.dmDuplex;
    paper_ = defaultPaper_;
    // MakeContext has just measured the sheet in the default mode, so the current size is the
    // default one.
    defaultWidth_ = paperWidth_;
    defaultHeight_ = paperHeight_;
    defaultOrientation_ =
        mode.dmOrientation == platform::DMORIENT_PORTRAIT ? TPrinterOrientation::poPortrait : TPrinterOrientation::poLandscape;
    orientation_ = defaultOrientation_;
    // As many papers and trays as the server lists, however many that is.
    for (const platform::PrinterPaper& paper : capabilities.papers)
        if (paper.code != CustomPaper) papers_.Add(paper.name, paper.code);
    // The constructor has already listed the default tray and the custom size, so the driver's
    // entries with those numbers are left out.
    for (const platform::PrinterTray& tray : capabilities.trays)
        if (tray.code != DefaultBin) bins_.Add(tray.name, tray.code);
    chosenBin_ = chosenDuplex_ = NotChosen;
    initialized_ = true;
}

void TrpPrinter::FreeContext() {
    if (!dc_) return;
    // The canvas lets go of the context before it is deleted, so it does not keep a dead handle.
    canvas_.SetHandle(nullptr);
    platform::DeleteDC(dc_);
    dc_ = nullptr;
}

// The old context goes first, so after a failure to create one dc_ is null and the canvas has no
// handle. An information context can be measured but not drawn on.
bool TrpPrinter::MakeContext(bool printing) {
    FreeContext();
    dc_ = printing ? platform::CreateDCA(nullptr, name_.c_str(), nullptr, &*mode_)
                   : platform::CreateICA(nullptr, name_.c_str(), nullptr, &*mode_);
    if (!dc_) return Fail("Принтер «" + name_ + "» недоступен");
    canvas_.SetHandle(dc_);
    canvas_.Refresh();
    canvas_.MatchFontToPrinter();
    return ReadCapabilities();
}

// Callers change mode_ before this call. On failure they must decide what becomes of mode_, which
// is not restored here.
bool TrpPrinter::ApplyMode() {
    // Between sheets the job's context takes the new mode; outside a job it is made again.
    if (!printing_) return MakeContext(false);
    if (!platform::ResetDCA(dc_, &*mode_)) return Fail("Принтер не может печатать так");
    canvas_.Refresh();
    return ReadCapabilities();
}

bool TrpPrinter::ReadCapabilities() {
    int dpiX = platform::GetDeviceCaps(dc_, platform::LOGPIXELSX);
    int dpiY = platform::GetDeviceCaps(dc_, platform::LOGPIXELSY);
    // Checked before any field is changed: a zero resolution would be a divisor in PixelsToMm.
    if (dpiX == 0 || dpiY == 0) {
        lastError_ = PrinterNotValidText;
        rpShowError(PrinterNotValidText);
        return false;
    }
    dpiX_ = dpiX;
    dpiY_ = dpiY;
    paperHeight_ = PixelsToMm(platform::GetDeviceCaps(dc_, platform::PHYSICALHEIGHT), dpiY);
    paperWidth_ = PixelsToMm(platform::GetDeviceCaps(dc_, platform::PHYSICALWIDTH), dpiX);
    double left = PixelsToMm(platform::GetDeviceCaps(dc_, platform::PHYSICALOFFSETX), dpiX);
    double top = PixelsToMm(platform::GetDeviceCaps(dc_, platform::PHYSICALOFFSETY), dpiY);
    // The far margins are what remains: a 210 mm sheet with 200 mm printable and 5 mm on the left
    // leaves 5 mm on the right.
    double right = paperWidth_ - PixelsToMm(platform::GetDeviceCaps(dc_, platform::HORZRES), dpiX) - left;
    double bottom = paperHeight_ - PixelsToMm(platform::GetDeviceCaps(dc_, platform::VERTRES), dpiY) - top;
    SetMargins(left, top, right, bottom);
    canvas_.MatchFontToPrinter();
    return true;
}

void TrpPrinter::SetPageGeometry(int paper, TPrinterOrientation orientation, double height, double width) {
    if (!mode_) return;
    if (paper == CustomPaper) {
        // The driver is not told the custom size: it prints on A4.
        SetPageGeometry(DefaultPaperNumber, orientation, 0, 0);
        // The call above stored the standard sheet's number and size, so the custom ones must be
        // written after it.
        paper_ = CustomPaper;
        paperHeight_ = height;
        paperWidth_ = width;
        return;
    }
    // Kept to undo a mode the driver refuses. Outside a job the old context is already gone by
    // then, so the old mode has to be applied again to get one back.
    platform::DEVMODEA before = *mode_;
    mode_->dmFields |= platform::DM_ORIENTATION | platform::DM_PAPERSIZE;
    mode_->dmOrientation = DeviceOrientation(orientation);
    mode_->dmPaperSize = static_cast<short>(paper);
    if (!ApplyMode()) {
        *mode_ = before;
        ApplyMode();
        return;
    }
    paper_ = paper;
    orientation_ = orientation;
}

void TrpPrinter::SetJobParams(int paper, TPrinterOrientation orientation, int copies, TrpDuplexMode duplex, int bin,
                              double height, double width) {
    if (!mode_) return;
    platform::DEVMODEA& mode = *mode_;
    mode.dmFields |= platform::DM_ORIENTATION | platform::DM_PAPERSIZE | platform::DM_COPIES |
                     platform::DM_DEFAULTSOURCE | platform::DM_DUPLEX;
    if (paper == CustomPaper) {
        mode.dmFields |= platform::DM_PAPERLENGTH | platform::DM_PAPERWIDTH;
        bool landscape = orientation == TPrinterOrientation::poLandscape;
        // The mode record describes the sheet upright and the orientation turns it: a landscape
        // sheet 300 mm wide and 200 mm high is stored as width 2000, length 3000.
        mode.dmPaperWidth = MmToTenths(landscape ? height : width);
        mode.dmPaperLength = MmToTenths(landscape ? width : height);
    } else {
        // Clears the size an earlier custom page left in the mode.
        mode.dmPaperWidth = mode.dmPaperLength = 0;
    }
    mode.dmPaperSize = static_cast<short>(paper);
    mode.dmOrientation = DeviceOrientation(orientation);
    mode.dmCopies = static_cast<short>(copies);
    // A tray the user chose wins over the page's, and DefaultBin from either stands for the
    // driver's own default tray.
    int source = chosenBin_ != NotChosen ? chosenBin_ : bin;
    mode.dmDefaultSource = static_cast<short>(source == DefaultBin ? defaultBin_ : source);
    // No mode of its own means the driver's default; two-sided modes are stored one above their
    // enum value.
    if (duplex == TrpDuplexMode::dmNone)
        mode.dmDuplex = static_cast<short>(defaultDuplex_);
    else if (duplex == TrpDuplexMode::dmSimplex)
        mode.dmDuplex = platform::DMDUP_SIMPLEX;
    else
        mode.dmDuplex = static_cast<short>(static_cast<int>(duplex) + 1);
    // Comes last so that the user's choice overrides both the page and the options.
    if (chosenDuplex_ != NotChosen) mode.dmDuplex = static_cast<short>(chosenDuplex_);
    if (!ApplyMode()) return;
    paper_ = paper;
    orientation_ = orientation;
    // ApplyMode has just overwritten the size with the device's rounded one, so the exact custom
    // size is put back.
    if (paper == CustomPaper) {
        paperHeight_ = height;
        paperWidth_ = width;
    }
}

bool TrpPrinter::StartJob() {
    if (!mode_) return Fail(PrinterNotValidText);
    // This replaces the context, so a handle taken from the canvas earlier is no longer valid.
    if (!MakeContext(true)) return false;
    platform::DOCINFOA info;
    info.lpszDocName = JobName();
    // A null output sends the job to the printer itself.
    info.lpszOutput = FileName.empty() ? nullptr : FileName.c_str();
    if (platform::StartDocA(dc_, &info) <= 0) {
        // Fail reads the system's last error, so it runs before MakeContext, whose calls could
        // change it.
        Fail("Печать не началась");
        MakeContext(false);
        return false;
    }
    printing_ = true;
    return true;
}

bool TrpPrinter::EndJob() {
    if (!printing_) return false;
    bool done = platform::EndDoc(dc_) > 0;
    // The reason is also taken before EndPrinting, for the same cause.
    if (!done) Fail(FileName.empty() ? "Документ не напечатан" : "Документ не записан в файл «" + FileName + "»");
    EndPrinting();
    return done;
}

// Call only after the document is ended or aborted, as it deletes the job's context. Tray and
// duplex choices hold for one job, so both the choices and the mode return to the defaults.
void TrpPrinter::EndPrinting() {
    printing_ = false;
    chosenBin_ = chosenDuplex_ = NotChosen;
    mode_->dmFields |= platform::DM_DEFAULTSOURCE | platform::DM_DUPLEX;
    mode_->dmDefaultSource = static_cast<short>(defaultBin_);
    mode_->dmDuplex = static_cast<short>(defaultDuplex_);
    MakeContext(false);
}

bool TrpPrinter::StartRawJob() {
    if (!mode_) return Fail(PrinterNotValidText);
    if (!rawJob_.Start(name_, JobName())) return Fail("Печать не началась");
    return true;
}

bool TrpPrinter::WriteRaw(const std::string& bytes) {
    // Fail returns false, so the expression both records the reason and reports the failure.
    return rawJob_.Write(bytes) || Fail("Данные для принтера не записаны");
}

bool TrpPrinter::EndRawJob() {
    std::string message;
    // Finish may supply a message of its own; the system's error text is used only when that is
    // empty.
    if (rawJob_.Finish(message)) return true;
    lastError_ = "Документ не напечатан: " + (message.empty() ? SysErrorMessage(platform::GetLastError()) : message);
    return false;
}

void TrpPrinter::AbortJob() {
    if (!printing_) return;
    // Nothing of an aborted job reaches the queue or the file.
    platform::AbortDoc(dc_);
    EndPrinting();
}

bool TrpPrinter::ShowProperties() {
    if (!mode_) return false;
    TPrinter editor;
    int index = editor.Printers()->IndexOf(name_);
    if (index < 0) return false;
    editor.SetPrinterIndex(index);
    editor.SetDeviceMode(*mode_);
    // The dialog works on a separate printer object, so cancelling leaves mode_ and the choices
    // untouched.
    if (!EditPrinterProperties(editor)) return false;
    platform::DEVMODEA edited = editor.DeviceMode();
    chosenBin_ = edited.dmDefaultSource;
    // Duplex counts as chosen only when it was changed, so otherwise pages keep their own mode;
    // the tray is always taken as chosen.
    if (edited.dmDuplex != mode_->dmDuplex) chosenDuplex_ = edited.dmDuplex;
    mode_ = edited;
    ApplyMode();
    return true;
}
