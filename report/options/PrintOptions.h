#pragma once
// How the report prints: copies, pages, printer, sheets and their splicing.

#include "report/objects/Page.h"
#include "ui/core/Persistent.h"

#include <string>

enum class TrpPrintMode { pmDefault, pmSplit, pmJoin, pmScale };
enum class TrpPrintPages { ppAll, ppOdd, ppEven };

class TrpPrintOptions : public TPersistent {
    DECLARE_CLASS_INFO
public:
    static constexpr int kDefaultSpliceOverlap = 3;  // mm

    TrpPrintOptions();

    int Copies = 1;
    bool Collate = true;
    std::string PageNumbers;
    int SheetPageCount = 0;
    std::string Printer;
    TrpPrintMode PrintMode = TrpPrintMode::pmDefault;
    // A paper code; 256 is a custom size.
    int PrintOnSheet = 0;
    TrpPrintPages PrintPages = TrpPrintPages::ppAll;
    bool Reverse = false;
    bool ShowDialog = true;
    bool SwapPageSize = false;
    // The print dialog's choice; every preparation resets it.
    TrpDuplexMode Duplex = TrpDuplexMode::dmNone;
    int SpliceOverlap = kDefaultSpliceOverlap;

    void Clear();
    void Assign(const TPersistent* source) override;
};
