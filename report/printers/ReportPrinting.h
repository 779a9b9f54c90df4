#pragma once
// A report's prepared pages printed as its print options say: on the
// printer they name, after the report's print dialog when they ask for it.
// The options come back as they were afterwards; the dialog's choices
// last for this run only.

class TrpPreviewPages;
class TrpPrinters;
class TrpReport;

// False when there is no printer, the dialog was cancelled, or the job
// failed (the user is told why).
bool PrintReport(TrpReport& report, TrpPreviewPages& pages, TrpPrinters& printers);
