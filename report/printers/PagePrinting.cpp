/*
 * Decides which prepared pages a run prints and surrounds the run with its checks, report events
 * and clean-up. A named printer is made current first, then the current printer is checked and set
 * to the options' sheet, and TrpPrintJob does the printing. Page choice is kept apart because both
 * the check here and the job itself need the same list.
 */
#include "report/printers/PagePrinting.h"

#include "report/objects/Report.h"
#include "report/options/PrintOptions.h"
#include "report/prepared/PreviewPages.h"
#include "report/printers/Printers.h"
#include "report/printers/detail/PrintJob.h"
#include "report/utils/Conversions.h"
#include "report/utils/ErrorReporting.h"

#include "ui/core/ScopeGuards.h"
#include "ui/core/StringList.h"

#include <algorithm>
#include <cstdlib>

std::vector<int> PagesToPrint(int count, const TrpPrintOptions& options) {
    std::vector<int> order;
    if (options.PageNumbers.empty()) {
        for (int i = 0; i < count; ++i) order.push_back(i);
    } else {
        TStringList list;
        rpParsePageList(options.PageNumbers, list, count);
        for (int i = 0; i < list.Count(); ++i) {
            // Page "1" becomes index 0; text that is no number gives 0 and then -1, which the
            // range test drops.
            int index = std::atoi(list.Strings(i).c_str()) - 1;
            if (index >= 0 && index < count) order.push_back(index);
        }
    }
    std::erase_if(order, [&](int index) {
        bool odd = (index + 1) % 2 == 1;
        return (options.PrintPages == TrpPrintPages::ppOdd && !odd) ||
               (options.PrintPages == TrpPrintPages::ppEven && odd);
    });
    // Joined pages keep their order, since they fill cells from the top left.
    if (options.Reverse && options.PrintMode != TrpPrintMode::pmJoin) std::reverse(order.begin(), order.end());
    return order;
}

bool PrintPreparedPages(TrpPreviewPages& pages, const TrpPrintOptions& options, TrpPrinters& printers) {
    int named = printers.IndexOf(options.Printer);
    if (named >= 0) printers.SetPrinterIndex(named);
    return PrintOnCurrentPrinter(pages, options, printers);
}

bool PrintOnCurrentPrinter(TrpPreviewPages& pages, const TrpPrintOptions& options, TrpPrinters& printers) {
    // A run that would print no sheet is refused rather than reported as printed.
    if (PagesToPrint(pages.PageCount(), options).empty()) {
        rpShowError(NothingToPrintText);
        return false;
    }
    // Guards run in reverse order, so the report's closing event still sees the last copy number
    // and scale before they are reset.
    ScopeExit resetCopy([&] {
        pages.CopyNo = 0;
        pages.PrintScale = 1;
    });
    TrpCustomPrinter* printer = printers.Printer();
    bool usable = printer && printer->Initialized();
    // Must precede the building of TrpPrintJob, which copies the printer's paper size as its sheet
    // size.
    if (usable && options.PrintMode != TrpPrintMode::pmDefault) {
        printer->SetPageGeometry(options.PrintOnSheet, TPrinterOrientation::poPortrait, printer->PaperHeight(),
                                 printer->PaperWidth());
    }
    // The report hears of the run before its first sheet and after its last,
    // however the run ends.
    TrpReport* report = pages.Report();
    if (report) report->DoPrintReport();
    ScopeExit after([report] {
        if (report) report->DoAfterPrintReport();
    });
    if (!usable) {
        rpShowError(PrinterNotValidText);
        return false;
    }
    pages.EmptyPageCache();
    return TrpPrintJob(pages, options, *printer).Run();
}
