/*
 * Runs one print of a report: selects the printer the options name, lets the dialog change the
 * choices, then prints on whichever printer is current. A name not in the list keeps the current
 * printer.
 */
#include "report/printers/ReportPrinting.h"

#include "report/forms/PrintDialog.h"
#include "report/objects/Report.h"
#include "report/prepared/PreviewPages.h"
#include "report/printers/PagePrinting.h"
#include "report/printers/Printers.h"

#include "ui/core/ScopeGuards.h"

bool PrintReport(TrpReport& report, TrpPreviewPages& pages, TrpPrinters& printers) {
    pages.PrintScale = 1;
    TrpPrintOptions& options = report.PrintOptions();
    TrpPrintOptions held;
    held.Assign(&options);
    const TrpDuplexMode heldDuplex = options.Duplex;
    // Runs on every way out, a cancelled dialog included. The printer selected meanwhile is not
    // put back.
    ScopeExit restore([&] {
        pages.CopyNo = 0;
        options.Assign(&held);
        options.Duplex = heldDuplex;
    });
    int named = printers.IndexOf(options.Printer);
    if (named >= 0) printers.SetPrinterIndex(named);
    if (options.ShowDialog) {
        TrpPrintDialog dialog(nullptr, printers);
        dialog.Report = &report;
        dialog.Pages = &pages;
        dialog.Duplex = static_cast<int>(options.Duplex);
        if (!dialog.Execute()) return false;
        options.Duplex = static_cast<TrpDuplexMode>(dialog.Duplex);
    }
    return PrintOnCurrentPrinter(pages, options, printers);
}
