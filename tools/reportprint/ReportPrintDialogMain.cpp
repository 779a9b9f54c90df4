// Shows the report's print dialog for a two-page report over a print
// server of its own (two queues printing into files in a temporary folder),
// or over the virtual printer when the server is not installed. Closing
// the dialog ends the program.

#include "tests/report/PrintedReport.h"
#include "tests/support/PrivatePrintServer.h"

#include "report/forms/PrintDialog.h"
#include "report/printers/Printers.h"

#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Application.h"

#include <cstdlib>
#include <memory>

int main() {
    Application->SetTitle("Велзар");
    Application->SetMessageBoxFunction(MessageBoxForm);
    std::unique_ptr<PrivatePrintServer> server;
    if (PrivatePrintServer::Installed()) server = std::make_unique<PrivatePrintServer>();
    TrpPrinters printers;
    TwoPageReport prepared(9);
    prepared.report.PrintOptions().Copies = 2;
    TrpPrintDialog dialog(nullptr, printers);
    dialog.Report = &prepared.report;
    dialog.Pages = &prepared.store;
    dialog.Execute();
    return EXIT_SUCCESS;
}
