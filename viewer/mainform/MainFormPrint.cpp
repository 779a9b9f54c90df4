// "Печать": the chart on the printer chosen in the print dialog, on a white
// background (shown white on the screen first), with the chart's print margins.

#include "viewer/mainform/MainForm.h"

#include "common/MessageBoxText.h"
#include "platform/system/Clock.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"

namespace {

// The white chart is shown before the printer gets it.
constexpr platform::DWORD kPrintSettleMs = 50;

}  // namespace

void TForm1::N31Click(TObject*) {
    if (!PrintDialog1->Execute()) return;
    const TColor screenColor = Chart1->Color();
    Chart1->SetColor(clWhite);
    // The screen's colour comes back whatever the printing did.
    ScopeExit restoreColor([this, screenColor] { Chart1->SetColor(screenColor); });
    Application->ProcessMessages();
    platform::Sleep(kPrintSettleMs);
    try {
        Chart1->Print();
    } catch (const Exception& e) {
        ShowMessageBox("График не напечатан: " + e.Message());
    }
}
