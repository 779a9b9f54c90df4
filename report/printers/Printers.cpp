/*
 * Keeps the printer objects and the index of the current one. A fill makes one object per queue,
 * or a lone virtual printer, then selects through SetPrinterIndex, which also initializes the
 * choice. The two lists are filled in step, so one index serves both.
 */
#include "report/printers/Printers.h"

#include "report/printers/Printer.h"
#include "report/printers/VirtualPrinter.h"
#include "report/resources/Resources.h"

#include "platform/print/Printers.h"
#include "ui/core/TextCase.h"

TrpPrinters::TrpPrinters() { FillPrinters(); }

TrpPrinters::~TrpPrinters() = default;

void TrpPrinters::FillPrinters() {
    // Destroys the old printer objects, so pointers got from Printer() or PrinterAt() must not be
    // kept across a refill.
    printers_.clear();
    names_.clear();
    index_ = -1;
    for (const platform::PrinterInfo& info : platform::EnumPrinters()) {
        printers_.push_back(std::make_unique<TrpPrinter>(info.name, std::string()));
        names_.push_back(info.name);
    }
    hasPhysical_ = !printers_.empty();
    if (hasPhysical_) {
        SetPrinterIndex(-1);
        return;
    }
    std::string name = rpResourceManager().Get("prVirtual");
    printers_.push_back(std::make_unique<TrpVirtualPrinter>(name, std::string()));
    names_.push_back(name);
    SetPrinterIndex(0);
}

TrpCustomPrinter* TrpPrinters::PrinterAt(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return printers_[static_cast<std::size_t>(index)].get();
}

int TrpPrinters::IndexOf(const std::string& name) const {
    for (int i = 0; i < Count(); ++i)
        if (AnsiSameText(names_[static_cast<std::size_t>(i)], name)) return i;
    return -1;
}

void TrpPrinters::SetPrinterIndex(int index) {
    if (index == -1) {
        index = IndexOf(DefaultPrinterName());
        // A default printer that is not listed gives way to the first entry.
        if (index < 0) index = Count() > 0 ? 0 : -1;
    }
    // An index outside the list leaves the current printer unchanged.
    if (!PrinterAt(index)) return;
    index_ = index;
    printers_[static_cast<std::size_t>(index)]->Initialize();
}

std::string TrpPrinters::DefaultPrinterName() { return platform::GetDefaultPrinterName(); }

TrpPrinters& GlobalPrinters() {
    static TrpPrinters printers;
    return printers;
}
