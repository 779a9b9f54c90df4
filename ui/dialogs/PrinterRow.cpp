/*
 * Fills a drop-down list with the printer names in the order of the printer object, so that an
 * item's index is also the printer's index. The properties button works on that object directly,
 * and therefore has to select the listed printer first and put the old one back on cancel.
 */
#include "ui/dialogs/PrinterRow.h"

#include "ui/controls/Button.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Label.h"
#include "ui/dialogs/PlaceControl.h"
#include "ui/dialogs/PrinterPropertiesDialog.h"
#include "ui/printers/Printer.h"

#include <algorithm>

namespace {

constexpr int RowMargin = 8;

}  // namespace

PrinterRow::PrinterRow(TForm* f) {
    auto* label = PlaceControl<TLabel>(f, "PrinterLabel", RowMargin, RowMargin + 3);
    label->SetCaption("&Принтер:");
    list_ = PlaceControl<TComboBox>(f, "Printers", 70, RowMargin, 200);
    list_->SetStyle(TComboBoxStyle::csDropDownList);
    label->FocusControl = list_;
    TPrinter* printer = Printer();
    TStrings* names = printer->Printers();
    for (int i = 0; i < names->Count(); ++i) list_->Items().Add(names->Strings(i));
    // A negative index means looking the printer up by name. If the name is missing too, -1 is
    // raised to 0 and the first printer is selected; an empty list gets -1 and is disabled.
    int chosen = printer->PrinterIndex() >= 0 ? printer->PrinterIndex() : names->IndexOf(printer->PrinterName());
    list_->SetItemIndex(names->Count() > 0 ? std::max(chosen, 0) : -1);
    list_->SetEnabled(names->Count() > 0);
    auto* properties = PlaceControl<TButton>(f, "Properties", 278, RowMargin - 1, 94, 25);
    properties->SetCaption("Сво&йства...");
    // Captures `this`, so the row must live as long as its button can be clicked.
    properties->OnClick = [this](TObject*) { ShowProperties(); };
}

bool PrinterRow::Empty() const { return list_->Items().Count() == 0; }

void PrinterRow::ShowProperties() {
    TPrinter* printer = Printer();
    int before = printer->PrinterIndex();
    // With no printers there is nothing to select, and the properties of the current mode are
    // edited.
    if (!Empty()) printer->SetPrinterIndex(list_->ItemIndex());
    if (!EditPrinterProperties(*printer)) {
        printer->SetPrinterIndex(before);
        return;
    }
    // The callback is optional; calling an empty std::function would throw.
    if (OnPropertiesConfirmed) OnPropertiesConfirmed();
}
