/*
 * Prints documents on a chosen printer, or on the system's default one while the index is -1. The
 * printer list, capabilities and device mode are read when first needed and dropped when the
 * choice changes. Between jobs, measuring uses a cached information context; BeginDoc opens a job
 * context, which Handle returns until EndDoc or Abort frees it. The printer and its mode can be
 * changed only between jobs, and CheckPrinting enforces this by throwing.
 */
#include "ui/printers/Printer.h"

#include "ui/core/OSError.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/print/PrintJobs.h"
#include "platform/print/PrinterContexts.h"
#include "platform/system/LastError.h"

#include <algorithm>

const char* const NoPrinterMessage =
    "Принтер не установлен: в системе нет ни одной очереди печати. Напечатать можно только в файл.";

namespace {

constexpr platform::DWORD JobFields = platform::DM_COPIES | platform::DM_ORIENTATION | platform::DM_COLLATE;

std::unique_ptr<TPrinter>& ProgramPrinter() {
    static std::unique_ptr<TPrinter> printer;
    return printer;
}

}  // namespace

TPrinter::TPrinter() { mode_.dmFields = JobFields; }

TPrinter::~TPrinter() {
    // A document still open is abandoned before its context goes.
    if (printing_) platform::AbortDoc(job_);
    FreeJob();
    FreeInformation();
}

TStrings* TPrinter::Printers() {
    if (!listed_) Refresh();
    return &names_;
}

void TPrinter::Refresh() {
    CheckPrinting(false);
    // The choice is remembered by name, because a queue's position may differ in the new list: one
    // that moves from 2 to 3 stays chosen.
    std::string chosen = index_ >= 0 ? names_.Strings(index_) : std::string();
    names_.Clear();
    for (const platform::PrinterInfo& p : platform::EnumPrinters()) names_.Add(p.name);
    listed_ = true;
    index_ = chosen.empty() ? -1 : names_.IndexOf(chosen);
    capabilitiesRead_ = modeRead_ = false;
    FreeInformation();
}

void TPrinter::SetPrinterIndex(int index) {
    CheckPrinting(false);
    // With three printers, -1 to 2 are accepted. Asking through Printers() makes sure the list has
    // been read before it is counted.
    if (index < -1 || index >= Printers()->Count()) throw EPrinter("Номер принтера вне списка принтеров.");
    if (index == index_) return;
    index_ = index;
    capabilitiesRead_ = modeRead_ = false;
    FreeInformation();
}

std::string TPrinter::PrinterName() const {
    if (index_ >= 0) return names_.Strings(index_);
    return platform::GetDefaultPrinterName();
}

const platform::PrinterCapabilities* TPrinter::Capabilities() {
    if (!capabilitiesRead_) {
        capabilities_.reset();
        platform::PrinterCapabilities caps;
        std::string name = PrinterName();
        if (!name.empty() && platform::GetPrinterCapabilities(name, caps)) capabilities_ = std::move(caps);
        // Set after a failure too, so a printer that gives no capabilities is not asked again
        // until Refresh or a new choice clears the flag.
        capabilitiesRead_ = true;
    }
    return capabilities_ ? &*capabilities_ : nullptr;
}

void TPrinter::SetCopies(int copies) {
    // A copy is changed, not mode_ itself, so a refused mode leaves the present one as it was.
    platform::DEVMODEA mode = DeviceMode();
    mode.dmCopies = static_cast<short>(std::clamp(copies, 1, kMaxPrintCopies));
    ChangeMode(mode);
}

TPrinterOrientation TPrinter::Orientation() {
    return DeviceMode().dmOrientation == platform::DMORIENT_LANDSCAPE ? TPrinterOrientation::poLandscape
                                                                : TPrinterOrientation::poPortrait;
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
    platform::DEVMODEA mode = DeviceMode();
    mode.dmOrientation =
        orientation == TPrinterOrientation::poLandscape ? platform::DMORIENT_LANDSCAPE : platform::DMORIENT_PORTRAIT;
    ChangeMode(mode);
}

const platform::DEVMODEA& TPrinter::DeviceMode() {
    ReadMode();
    return mode_;
}

void TPrinter::SetDeviceMode(const platform::DEVMODEA& mode) { ChangeMode(mode); }

void TPrinter::ReadMode() {
    if (modeRead_) return;
    // The printer's own defaults, with what this object sets on top.
    platform::DEVMODEA defaults;
    std::string name = PrinterName();
    if (!name.empty()) platform::GetPrinterDefaultMode(name, defaults);
    defaults.dmFields |= JobFields;
    // Copies, orientation and collation come from the old mode_, so they survive a change of
    // printer; the other settings come from the new printer's defaults.
    defaults.dmCopies = mode_.dmCopies;
    defaults.dmOrientation = mode_.dmOrientation;
    defaults.dmCollate = mode_.dmCollate;
    mode_ = defaults;
    modeRead_ = true;
    // A context made with the earlier mode would measure the wrong page.
    FreeInformation();
}

void TPrinter::ChangeMode(const platform::DEVMODEA& mode) {
    CheckPrinting(false);
    // Copied first, since the caller may pass the reference DeviceMode returned, which is mode_
    // itself.
    platform::DEVMODEA wanted = mode;
    wanted.dmFields |= JobFields;
    // The mode is tried on an information context first, so a mode the
    // printer cannot print is refused here rather than when printing.
    std::string name = PrinterName();
    platform::HDC probe = platform::CreateICA(nullptr, name.c_str(), nullptr, &wanted);
    if (!probe) throw EPrinter("Принтер не может печатать так: " + SysErrorMessage(platform::GetLastError()));
    // Reached only once the probe has succeeded; until then the old context and mode stay in
    // force. The probe then becomes the measuring context, which saves creating another.
    FreeInformation();
    information_ = probe;
    mode_ = wanted;
    modeRead_ = true;
}

// In device pixels of the printable area, measured on the job while printing and on the
// information context otherwise.
int TPrinter::PageWidth() { return platform::GetDeviceCaps(Handle(), platform::HORZRES); }

int TPrinter::PageHeight() { return platform::GetDeviceCaps(Handle(), platform::VERTRES); }

platform::HDC TPrinter::Handle() {
    // The printer keeps ownership of either context; callers must not delete it, and it goes stale
    // when the job ends or the mode changes.
    if (printing_) return job_;
    ReadMode();
    if (!information_) {
        std::string name = PrinterName();
        information_ = platform::CreateICA(nullptr, name.c_str(), nullptr, &mode_);
        // The printer went away since it was listed: measure as the file-only printer does.
        if (!information_) information_ = platform::CreateICA(nullptr, platform::FILE_ONLY_PRINTER, nullptr, &mode_);
        if (!information_) throw EPrinter("Принтер недоступен: " + SysErrorMessage(platform::GetLastError()));
    }
    return information_;
}

void TPrinter::BeginDoc() {
    CheckPrinting(false);
    std::string name = PrinterName();
    // Without any printer, a job can still start when OutputFile names a file.
    if (name.empty() && OutputFile.empty()) throw EPrinter(NoPrinterMessage);
    ReadMode();
    job_ = platform::CreateDCA(nullptr, name.c_str(), nullptr, &mode_);
    if (!job_) RaiseJobError("Принтер «" + name + "» недоступен");
    platform::DOCINFOA info;
    info.lpszDocName = Title.c_str();
    info.lpszOutput = OutputFile.empty() ? nullptr : OutputFile.c_str();
    if (platform::StartDocA(job_, &info) <= 0 || platform::StartPage(job_) <= 0) {
        // The error code is saved because deleting the context may overwrite it, and RaiseJobError
        // reads it again for its message.
        std::uint32_t error = platform::GetLastError();
        FreeJob();
        platform::SetLastError(error);
        RaiseJobError("Печать не началась");
    }
    // Set only once the document and its first page have started, so a failed start leaves the
    // object ready for another BeginDoc.
    printing_ = true;
    aborted_ = false;
    pageNumber_ = 1;
    canvas_.SetHandle(job_);
    // Text keeps its size in points on paper.
    TFont* font = canvas_.Font();
    // The size is read before the resolution changes and set again after it: 10 points are about
    // 13 pixels at 96 per inch but about 83 at 600.
    int points = font->Size();
    font->PixelsPerInch = platform::GetDeviceCaps(job_, platform::LOGPIXELSY);
    font->SetSize(points);
}

void TPrinter::NewPage() {
    CheckPrinting(true);
    // A failure leaves the job open with its page number unchanged, so the caller can still end it
    // with Abort.
    if (platform::EndPage(job_) <= 0 || platform::StartPage(job_) <= 0) RaiseJobError("Страница не напечатана");
    canvas_.Refresh();
    ++pageNumber_;
}

void TPrinter::EndDoc() {
    CheckPrinting(true);
    bool done = platform::EndPage(job_) > 0;
    // EndDoc stands before the && so that it runs even when the last page failed; the document
    // must be closed either way.
    done = platform::EndDoc(job_) > 0 && done;
    std::uint32_t error = platform::GetLastError();
    // The job is released before any error is raised, so printing is over even when EndDoc throws.
    FreeJob();
    if (!done) {
        platform::SetLastError(error);
        RaiseJobError(OutputFile.empty() ? "Документ не напечатан" : "Документ не записан в файл «" + OutputFile + "»");
    }
}

void TPrinter::Abort() {
    CheckPrinting(true);
    platform::AbortDoc(job_);
    FreeJob();
    // Stays set after the job is freed, until the next BeginDoc clears it.
    aborted_ = true;
}

void TPrinter::FreeInformation() {
    if (information_) platform::DeleteDC(information_);
    information_ = nullptr;
}

void TPrinter::FreeJob() {
    // The canvas lets go of the context before it is deleted. Also called when a start fails, with
    // printing_ still false.
    canvas_.SetHandle(nullptr);
    if (job_) platform::DeleteDC(job_);
    job_ = nullptr;
    printing_ = false;
    pageNumber_ = 0;
}

void TPrinter::CheckPrinting(bool wanted) const {
    if (printing_ == wanted) return;
    throw EPrinter(wanted ? "Печать не начата." : "Идёт печать: дождитесь её конца.");
}

// Takes the reason from the last error, so callers that clean up first must put the code back. The
// print server's own words are added only for ERROR_NOT_READY, and only when there are some.
void TPrinter::RaiseJobError(const std::string& what) const {
    std::string message = what + ": " + SysErrorMessage(platform::GetLastError());
    std::string server = platform::LastPrintServerMessage();
    if (platform::GetLastError() == platform::ERROR_NOT_READY && !server.empty())
        message += " Ответ сервера печати: " + server + ".";
    throw EPrinter(message);
}

TPrinter* Printer() {
    auto& printer = ProgramPrinter();
    // Made on first use, and again after SetPrinter has been given nullptr.
    if (!printer) printer = std::make_unique<TPrinter>();
    return printer.get();
}

std::unique_ptr<TPrinter> SetPrinter(std::unique_ptr<TPrinter> printer) {
    // The caller receives the previous printer and owns it; dropping the result destroys it, along
    // with any job it has open, and pointers Printer() returned earlier then dangle.
    std::swap(ProgramPrinter(), printer);
    return printer;
}
