#include "report/printers/PagePrinting.h"

#include "report/objects/Page.h"
#include "report/options/PrintOptions.h"
#include "report/prepared/PreviewPages.h"
#include "report/printers/Printers.h"
#include "report/resources/Resources.h"
#include "report/utils/Conversions.h"
#include "report/utils/ErrorReporting.h"

#include "ui/core/ScopeGuards.h"
#include "ui/core/StringList.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double ScreenDpi = 96;
constexpr double MmPerInch = 25.4;

// The page indexes to print, in printing order.
std::vector<int> PagesToPrint(TrpPreviewPages& pages, const TrpPrintOptions& options) {
    int count = pages.PageCount();
    std::vector<int> order;
    if (options.PageNumbers.empty()) {
        for (int i = 0; i < count; ++i) order.push_back(i);
    } else {
        TStringList list;
        rpParsePageList(options.PageNumbers, list, count);
        for (int i = 0; i < list.Count(); ++i) {
            int index = std::atoi(list.Strings(i).c_str()) - 1;
            if (index >= 0 && index < count) order.push_back(index);
        }
    }
    std::erase_if(order, [&](int index) {
        bool odd = (index + 1) % 2 == 1;
        return (options.PrintPages == TrpPrintPages::ppOdd && !odd) ||
               (options.PrintPages == TrpPrintPages::ppEven && odd);
    });
    if (options.Reverse) std::reverse(order.begin(), order.end());
    return order;
}

class Job {
public:
    Job(TrpPreviewPages& pages, const TrpPrintOptions& options, TrpCustomPrinter& printer)
        : pages_(pages), options_(options), printer_(printer), sheetWidth_(printer.PaperWidth()),
          sheetHeight_(printer.PaperHeight()) {}

    bool Run() {
        std::vector<int> order = PagesToPrint(pages_, options_);
        int copies = std::max(1, options_.Copies);
        bool collate = options_.Collate;
        for (int copy = 1; copy <= (collate ? copies : 1); ++copy)
            for (int index : order)
                if (!PrintPage(index, collate ? copy : 1, collate ? 1 : copies)) return Failed();
        if (started_ && !printer_.EndJob()) return Failed();
        return true;
    }

private:
    bool PrintPage(int index, int copyNo, int driverCopies) {
        TrpReportPage* page = pages_.PageAt(index);
        if (!page) return true;
        bool scale = options_.PrintMode == TrpPrintMode::pmScale;
        int bin = index == 0 ? page->Bin : page->BinOtherPages;
        if (!started_ || Changed(*page, bin)) {
            if (scale)
                printer_.SetJobParams(options_.PrintOnSheet, page->Orientation(), driverCopies, page->Duplex, bin,
                                      sheetHeight_, sheetWidth_);
            else
                printer_.SetJobParams(page->PaperSize(), page->Orientation(), driverCopies, page->Duplex, bin,
                                      page->PaperHeight(), page->PaperWidth());
            if (scale) {
                sheetWidth_ = printer_.PaperWidth();
                sheetHeight_ = printer_.PaperHeight();
            }
        }
        if (!started_ && !printer_.StartJob()) return false;
        started_ = true;
        if (!printer_.StartSheet()) return false;
        double s = 1;
        if (scale) s = std::min(sheetWidth_ / page->PaperWidth(), sheetHeight_ / page->PaperHeight());
        pages_.CopyNo = copyNo;
        pages_.PrintScale = s;
        double dpiX = printer_.DPIX(), dpiY = printer_.DPIY();
        pages_.PaintPage(index, printer_.Canvas(), s * dpiX / ScreenDpi, s * dpiY / ScreenDpi,
                         -printer_.LeftMargin() * dpiX / MmPerInch, -printer_.TopMargin() * dpiY / MmPerInch);
        if (!printer_.EndSheet()) return false;
        Remember(*page, bin);
        pages_.EmptyPageCache();
        return true;
    }

    bool Changed(const TrpReportPage& page, int bin) const {
        return page.PaperSize() != lastPaper_ || std::lround(page.PaperWidth()) != lastWidth_ ||
               std::lround(page.PaperHeight()) != lastHeight_ || bin != lastBin_ ||
               page.Orientation() != lastOrientation_ || page.Duplex != lastDuplex_;
    }

    void Remember(const TrpReportPage& page, int bin) {
        lastPaper_ = page.PaperSize();
        lastWidth_ = std::lround(page.PaperWidth());
        lastHeight_ = std::lround(page.PaperHeight());
        lastBin_ = bin;
        lastOrientation_ = page.Orientation();
        lastDuplex_ = page.Duplex;
    }

    // Nothing of a failed job stays queued; the user hears why.
    bool Failed() {
        std::string reason = printer_.LastError();
        if (printer_.Printing()) printer_.AbortJob();
        rpShowError(reason.empty() ? PrinterNotValidText : reason);
        return false;
    }

    TrpPreviewPages& pages_;
    const TrpPrintOptions& options_;
    TrpCustomPrinter& printer_;
    double sheetWidth_, sheetHeight_;
    bool started_ = false;
    int lastPaper_ = 0, lastBin_ = 0;
    long lastWidth_ = 0, lastHeight_ = 0;
    TPrinterOrientation lastOrientation_ = TPrinterOrientation::poPortrait;
    TrpDuplexMode lastDuplex_ = TrpDuplexMode::dmNone;
};

}  // namespace

bool PrintPreparedPages(TrpPreviewPages& pages, const TrpPrintOptions& options, TrpPrinters& printers) {
    if (!printers.HasPhysicalPrinters()) {
        rpShowError(rpResourceManager().Get("clNoPrinters"));
        return false;
    }
    if (options.PrintMode == TrpPrintMode::pmSplit || options.PrintMode == TrpPrintMode::pmJoin) {
        rpShowError("Печать частями на нескольких листах и нескольких страниц на листе не поддерживается.");
        return false;
    }
    int named = printers.IndexOf(options.Printer);
    if (named >= 0) printers.SetPrinterIndex(named);
    TrpCustomPrinter* printer = printers.Printer();
    if (!printer || !printer->Initialized()) {
        rpShowError(PrinterNotValidText);
        return false;
    }
    ScopeExit resetCopy([&] {
        pages.CopyNo = 0;
        pages.PrintScale = 1;
    });
    if (options.PrintMode != TrpPrintMode::pmDefault) {
        printer->SetPageGeometry(options.PrintOnSheet, TPrinterOrientation::poPortrait, printer->PaperHeight(),
                                 printer->PaperWidth());
    }
    pages.EmptyPageCache();
    return Job(pages, options, *printer).Run();
}
