/*
 * Holds the state common to printers and seeds both lists with an entry that does not depend on
 * the driver.
 */
#include "report/printers/CustomPrinter.h"

#include "report/resources/Resources.h"

TrpCustomPrinter::TrpCustomPrinter(std::string name, std::string port)
    : name_(std::move(name)), port_(std::move(port)), canvas_(this) {
    bins_.Add(rpResourceManager().Get("prDefault"), DefaultBin);
    // Added before the papers a printer lists, so entry 0 is what PaperNameToNumber falls back on.
    papers_.Add(rpResourceManager().Get("prCustom"), CustomPaper);
}

TrpCustomPrinter::~TrpCustomPrinter() = default;

int TrpCustomPrinter::PaperNameToNumber(const std::string& name) const {
    int index = papers_.IndexOfName(name);
    return index < 0 ? papers_.Number(0) : papers_.Number(index);
}

void TrpCustomPrinter::SetMargins(double left, double top, double right, double bottom) {
    leftMargin_ = left;
    topMargin_ = top;
    rightMargin_ = right;
    bottomMargin_ = bottom;
}
