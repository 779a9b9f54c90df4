#pragma once
// What the printers whose jobs are drawn on a printer device context share:
// the context, the sheets started and ended on it, the job's name and the
// failure that says what went wrong.

#include "report/printers/CustomPrinter.h"

#include "platform/gdi/GdiObjects.h"

class TrpContextPrinter : public TrpCustomPrinter {
public:
    using TrpCustomPrinter::TrpCustomPrinter;

    bool StartSheet() override;
    bool EndSheet() override;

protected:
    // False, with LastError() saying `what` and why.
    virtual bool Fail(const std::string& what);
    // Title, or a default name without one.
    const char* JobName() const;

    platform::HDC dc_ = nullptr;
};
