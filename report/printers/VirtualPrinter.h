#pragma once
// The printer that stands in when the system has none: 600 dots per inch,
// every standard paper, A4 portrait to start with, 5 mm it cannot print on
// at every edge. It prints only into a file (FileName, a PDF document),
// where nothing of the paper is out of reach.

#include "report/printers/ContextPrinter.h"

#include "platform/print/DeviceMode.h"

class TrpVirtualPrinter : public TrpContextPrinter {
public:
    static constexpr int Resolution = 600;
    static constexpr double Margin = 5;

    using TrpContextPrinter::TrpContextPrinter;
    ~TrpVirtualPrinter() override;

    void Initialize() override;
    void AbortJob() override;
    // False, saying so, without a file to print into.
    bool StartJob() override;
    bool EndJob() override;
    // Raw data is for a printer's own language: there is no printer to take it.
    bool StartRawJob() override;
    bool WriteRaw(const std::string& bytes) override;
    bool EndRawJob() override;
    void SetPageGeometry(int paper, TPrinterOrientation orientation, double height, double width) override;
    void SetJobParams(int paper, TPrinterOrientation orientation, int copies, TrpDuplexMode duplex, int bin,
                      double height, double width) override;
    bool ShowProperties() override { return false; }

private:
    // The paper in use as the file's mode record.
    platform::DEVMODEA FileMode() const;
    void EndPrinting();
};
