#pragma once
// The printer that stands in when the system has none: 600 dots per inch,
// every standard paper, A4 portrait to start with, 5 mm it cannot print on
// at every edge. It prints nothing.

#include "report/printers/CustomPrinter.h"

class TrpVirtualPrinter : public TrpCustomPrinter {
public:
    static constexpr int Resolution = 600;
    static constexpr double Margin = 5;

    using TrpCustomPrinter::TrpCustomPrinter;

    void Initialize() override;
    void AbortJob() override {}
    bool StartJob() override;
    bool StartSheet() override { return false; }
    bool EndJob() override { return false; }
    bool EndSheet() override { return false; }
    void SetPageGeometry(int paper, TPrinterOrientation orientation, double height, double width) override;
    void SetJobParams(int paper, TPrinterOrientation orientation, int copies, TrpDuplexMode duplex, int bin,
                      double height, double width) override;
    bool ShowProperties() override { return false; }
};
