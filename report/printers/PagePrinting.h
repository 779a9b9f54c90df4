#pragma once
// Printing a report's prepared pages on the current report printer, one
// page per sheet: as they are, or scaled to the options' sheet.

class TrpPreviewPages;
class TrpPrintOptions;
class TrpPrinters;

// False, with the reason shown to the user, when there is no printer, the
// printer cannot be used, or the job did not reach its queue or file; a
// failed job is aborted so nothing of it stays queued.
bool PrintPreparedPages(TrpPreviewPages& pages, const TrpPrintOptions& options, TrpPrinters& printers);
