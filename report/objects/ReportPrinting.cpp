#include "report/objects/Report.h"

#include "report/engine/CustomPreview.h"

#include "ui/forms/Control.h"

void TrpReport::DoPrintReport() {
    FireEvent(OnPrintReport, this);
    // Printing comes after the run: the procedure is called without an engine running.
    DoNotifyEvent(this, onReportPrint_, true);
    // What the handlers changed shows in the preview.
    if (auto* control = dynamic_cast<TControl*>(preview_)) control->Invalidate();
}

void TrpReport::DoAfterPrintReport() { FireEvent(OnAfterPrintReport, this); }

void TrpReport::DoPrintPage(TrpReportPage& page, int copyNo) {
    if (OnPrintPage) OnPrintPage(page, copyNo);
}
