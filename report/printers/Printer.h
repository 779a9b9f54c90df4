#pragma once
// A printer of the print server: its papers and trays read from what the
// server says of it, its mode record changed for each run of sheets, and
// jobs drawn on a printer device context.

#include "report/printers/ContextPrinter.h"

#include "platform/print/DeviceMode.h"
#include "platform/print/RawPrintJob.h"

#include <optional>

class TrpPrinter : public TrpContextPrinter {
public:
    using TrpContextPrinter::TrpContextPrinter;
    ~TrpPrinter() override;

    void Initialize() override;
    void AbortJob() override;
    bool StartJob() override;
    bool EndJob() override;
    bool StartRawJob() override;
    bool WriteRaw(const std::string& bytes) override;
    bool EndRawJob() override;
    void SetPageGeometry(int paper, TPrinterOrientation orientation, double height, double width) override;
    void SetJobParams(int paper, TPrinterOrientation orientation, int copies, TrpDuplexMode duplex, int bin,
                      double height, double width) override;
    bool ShowProperties() override;

    // The mode the next sheets are printed with; none before Initialize.
    const std::optional<platform::DEVMODEA>& DeviceMode() const { return mode_; }

private:
    // The capabilities of the context in use; false (with the error box) when
    // the driver gives no resolution.
    bool ReadCapabilities();
    // A printing context while a job runs, else an information context.
    bool MakeContext(bool printing);
    // After a job, ended or aborted: the information context again, and the
    // bin and duplex back to the driver's defaults.
    void EndPrinting();
    void FreeContext();
    // The mode record put into effect; false when the printer refuses it.
    bool ApplyMode();
    // The print server's own message, when it gave one, says why.
    bool Fail(const std::string& what) override;

    std::optional<platform::DEVMODEA> mode_;
    platform::RawPrintJob rawJob_;
};
