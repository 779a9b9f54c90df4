#pragma once
// Printing a report's prepared pages on a report printer: one page a sheet
// as it is or scaled to the options' sheet, a big page split over sheets,
// small pages joined on one sheet.

class TrpPreviewPages;
class TrpPrintOptions;
class TrpPrinters;

// On the printer the options name (else the current one). False, with the
// reason shown to the user, when the options leave no page to print, the
// printer cannot be used (the virtual printer without a file), or the job
// did not reach its queue or file; a failed job is aborted so nothing of it
// stays queued.
bool PrintPreparedPages(TrpPreviewPages& pages, const TrpPrintOptions& options, TrpPrinters& printers);
// The same on the current printer, whatever the options name.
bool PrintOnCurrentPrinter(TrpPreviewPages& pages, const TrpPrintOptions& options, TrpPrinters& printers);
