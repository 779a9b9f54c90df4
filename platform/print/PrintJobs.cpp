/*
 * Runs a print job on a printer DC from its start to its delivery. The job hangs on the DC:
 * StartDocA puts it there, StartPage and EndPage attach and detach the page's surface and sinks,
 * and EndDoc or AbortDoc removes it. A document without an output file goes to the printer's
 * queue, and the server's answer is kept per thread.
 */
#include "platform/print/PrintJobs.h"

#include "platform/print/detail/CupsJobs.h"
#include "platform/print/detail/PrinterDeviceContext.h"
#include "platform/system/LastError.h"

#include <atomic>

namespace platform {
namespace {

thread_local std::string lastServerMessage;
// Shared by all threads, hence atomic; the first job gets number 1.
std::atomic<int> jobNumbers{0};

int FailSpool(std::uint32_t error) {
    SetLastError(error);
    return SP_ERROR;
}

// The DC's job with an open page, or null with the last error set.
std::shared_ptr<PrinterDeviceContext> DcWithJob(HDC hdc) {
    auto dc = PrinterDcOrFail(hdc);
    if (dc && !dc->job) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return dc;
}

// Also run after a failed EndDoc, so that the DC can take a new StartDocA.
void EndJob(PrinterDeviceContext& dc) {
    dc.job.reset();
    dc.SetSurface(nullptr);
    dc.textSink.reset();
    dc.drawingSink.reset();
}

}  // namespace

int StartDocA(HDC hdc, const DOCINFOA* info) {
    auto dc = PrinterDcOrFail(hdc);
    if (!dc) return SP_ERROR;
    if (!info) return FailSpool(ERROR_INVALID_PARAMETER);
    if (dc->IsInformation()) return FailSpool(ERROR_INVALID_HANDLE);
    if (dc->job) return FailSpool(ERROR_BUSY);
    std::string output = info->lpszOutput ? info->lpszOutput : "";
    if (output.empty() && dc->Printer().empty()) return FailSpool(ERROR_INVALID_PRINTER_NAME);
    auto job = std::make_unique<PrintJob>();
    if (!job->Open(info->lpszDocName ? info->lpszDocName : "", output)) return SP_ERROR;
    // Attached only once it is open: a failed Open leaves the DC without a job.
    dc->job = std::move(job);
    return ++jobNumbers;
}

int StartPage(HDC hdc) {
    auto dc = DcWithJob(hdc);
    if (!dc) return SP_ERROR;
    if (dc->job->PageOpen()) return FailSpool(ERROR_INVALID_PARAMETER);
    auto raster = dc->job->BeginPage(dc->Layout());
    if (!raster) return SP_ERROR;
    dc->SetSurface(std::move(raster));
    dc->textSink = dc->job->Recording();
    dc->drawingSink = dc->job->Recording();
    return 1;
}

int EndPage(HDC hdc) {
    auto dc = DcWithJob(hdc);
    if (!dc) return SP_ERROR;
    if (!dc->job->PageOpen()) return FailSpool(ERROR_INVALID_PARAMETER);
    // Detached before the job closes the page, so the DC is off the page even when that fails. The
    // job itself then stays until EndDoc or AbortDoc.
    dc->SetSurface(nullptr);
    dc->textSink.reset();
    dc->drawingSink.reset();
    return dc->job->EndPage() ? 1 : SP_ERROR;
}

int EndDoc(HDC hdc) {
    auto dc = DcWithJob(hdc);
    if (!dc) return SP_ERROR;
    // A page left open is ended here; if that fails, the whole job is dropped.
    if (dc->job->PageOpen() && EndPage(hdc) == SP_ERROR) {
        EndJob(*dc);
        return SP_ERROR;
    }
    PrintJob& job = *dc->job;
    bool done = job.Finish();
    if (done && job.OutputFile().empty()) {
        lastServerMessage.clear();
        // A printer without a name cannot get here, since StartDocA demands an output file for it;
        // a named one has its capabilities from the DC's creation.
        done = SubmitToQueue(dc->Printer(), job.DocumentFile(), job.Title(), dc->Mode(), *dc->Capabilities(),
                             job.FirstPage(), lastServerMessage);
    }
    EndJob(*dc);
    return done ? 1 : SP_ERROR;
}

int AbortDoc(HDC hdc) {
    auto dc = DcWithJob(hdc);
    if (!dc) return SP_ERROR;
    EndJob(*dc);
    return 1;
}

std::string LastPrintServerMessage() { return lastServerMessage; }

}  // namespace platform
