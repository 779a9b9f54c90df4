#pragma once
// The printers the report engine can print on: one object per print-server
// queue, or the virtual printer alone when there is none (which prints
// into a PDF file only).

#include "report/printers/CustomPrinter.h"

#include <memory>
#include <string>
#include <vector>

class TrpPrinters {
public:
    TrpPrinters();
    ~TrpPrinters();

    // Reads the queues again; the current printer becomes the default one.
    void FillPrinters();
    // None while the list is empty.
    TrpCustomPrinter* Printer() const { return PrinterAt(index_); }
    // None for an index outside the list.
    TrpCustomPrinter* PrinterAt(int index) const;
    // Without regard to case; -1 when absent.
    int IndexOf(const std::string& name) const;
    const std::vector<std::string>& Names() const { return names_; }
    int Count() const { return static_cast<int>(printers_.size()); }
    bool HasPhysicalPrinters() const { return hasPhysical_; }
    int PrinterIndex() const { return index_; }
    // -1: the system's default printer. The printer chosen is initialized.
    void SetPrinterIndex(int index);
    static std::string DefaultPrinterName();

private:
    std::vector<std::unique_ptr<TrpCustomPrinter>> printers_;
    std::vector<std::string> names_;
    bool hasPhysical_ = false;
    int index_ = -1;
};

// The process's printer list, filled on first use.
TrpPrinters& GlobalPrinters();
