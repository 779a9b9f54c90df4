/*
 * Describes the print settings to the property system, resets them and copies them between
 * objects. The constructor goes through Clear, so a new object and a cleared one agree on what
 * Clear sets. Defaults stand both in the published table and in Clear, and the two must be changed
 * together.
 */
#include "report/options/PrintOptions.h"

#include "report/resources/Resources.h"
#include "ui/core/PublishedProperties.h"

namespace {

const TEnumInfo& PrintModeInfo() {
    // The names follow the order of the enumerators, so that position 0 is pmDefault, the default
    // given in the table below.
    static const TEnumInfo info("TrpPrintMode", {"pmDefault", "pmSplit", "pmJoin", "pmScale"});
    return info;
}

const TEnumInfo& PrintPagesInfo() {
    static const TEnumInfo info("TrpPrintPages", {"ppAll", "ppOdd", "ppEven"});
    return info;
}

}  // namespace

const TClassInfo& TrpPrintOptions::StaticClass() {
    using O = TrpPrintOptions;
    // Built once, at the first call, and shared by every object. The Stored condition that follows
    // SwapPageSize answers false whatever the object holds.
    static const TClassInfo info =
        TPublished<O>("TrpPrintOptions", TPersistent::StaticClass())
            .Integer("Copies", &O::Copies, &O::Copies, 1)
            .Boolean("Collate", &O::Collate, &O::Collate, true)
            .String("PageNumbers", &O::PageNumbers, &O::PageNumbers)
            .String("Printer", &O::Printer, &O::Printer)
            .Enumeration("PrintMode", PrintModeInfo(), &O::PrintMode, &O::PrintMode, 0)
            .Integer("PrintOnSheet", &O::PrintOnSheet, &O::PrintOnSheet)
            .Enumeration("PrintPages", PrintPagesInfo(), &O::PrintPages, &O::PrintPages, 0)
            .Boolean("Reverse", &O::Reverse, &O::Reverse, false)
            .Boolean("ShowDialog", &O::ShowDialog, &O::ShowDialog, true)
            .Boolean("SwapPageSize", &O::SwapPageSize, &O::SwapPageSize)
            .Stored([](const O&) { return false; })
            .Build();
    return info;
}

// The field initialisers alone would leave Printer empty; Clear fills it from the resources.
TrpPrintOptions::TrpPrintOptions() { Clear(); }

void TrpPrintOptions::Clear() {
    Copies = 1;
    Collate = true;
    PageNumbers.clear();
    SheetPageCount = 0;
    Printer = rpResourceManager().Get("prDefault");
    PrintMode = TrpPrintMode::pmDefault;
    PrintOnSheet = 0;
    PrintPages = TrpPrintPages::ppAll;
    Reverse = false;
    ShowDialog = true;
    SpliceOverlap = kDefaultSpliceOverlap;
}

void TrpPrintOptions::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TrpPrintOptions*>(source);
    // The cast gives null for a null source as well as for another class, and the settings then
    // stay as they were.
    if (!other) return;
    Copies = other->Copies;
    Collate = other->Collate;
    PageNumbers = other->PageNumbers;
    Printer = other->Printer;
    PrintMode = other->PrintMode;
    PrintOnSheet = other->PrintOnSheet;
    PrintPages = other->PrintPages;
    Reverse = other->Reverse;
    ShowDialog = other->ShowDialog;
    SpliceOverlap = other->SpliceOverlap;
}
