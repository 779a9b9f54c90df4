/*
 * Keeps a report page's paper size, margins, orientation and columns in millimetres and derives
 * the page's size in report units from them. The paper and orientation setters finish in
 * UpdateSize, which multiplies by fr01cm and rounds. ArrangeChildren lays the bands out inside the
 * margins and then gives the page its full paper size again.
 */
#include "report/bands/Band.h"
#include "report/objects/Page.h"
#include "report/utils/ReportUnits.h"
#include "ui/core/NumberConversion.h"

#include "platform/print/PaperSizes.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double kDecimalScale = 1e8;  // paper sizes are kept to 8 decimal places
constexpr double kTenthsPerMm = 10;
constexpr double kDefaultMargin = 10;

// For example, 210.123456789 becomes 210.12345679.
double ToEightPlaces(double value) { return std::round(value * kDecimalScale) / kDecimalScale; }

// Bands printed across the whole page even when the page has columns.
bool SpansAllColumns(const TrpBand& band) {
    return dynamic_cast<const TrpNullBand*>(&band) || dynamic_cast<const TrpReportSummary*>(&band) ||
           dynamic_cast<const TrpPageHeader*>(&band) || dynamic_cast<const TrpPageFooter*>(&band) ||
           dynamic_cast<const TrpReportTitle*>(&band) || dynamic_cast<const TrpOverlay*>(&band);
}

}  // namespace

void TrpReportPage::SetPaperWidth(double value) {
    paperWidth_ = ToEightPlaces(value);
    // A dimension set by hand no longer follows a standard paper, so the size number becomes the
    // custom one.
    paperSize_ = kCustomPaper;
    UpdateSize();
}

void TrpReportPage::SetPaperHeight(double value) {
    paperHeight_ = ToEightPlaces(value);
    paperSize_ = kCustomPaper;
    UpdateSize();
}

// Takes both values unrounded and leaves the paper number alone, unlike the two setters above.
void TrpReportPage::StorePaperDimensions(double width, double height) {
    paperWidth_ = width;
    paperHeight_ = height;
    UpdateSize();
}

void TrpReportPage::SetPaperSize(int value) {
    paperSize_ = value;
    // Custom numbers have no table entry, and numbers too low for a short must not reach the cast.
    // The number itself is already stored; the dimensions stay as they were.
    if (value >= kCustomPaper || value < std::numeric_limits<short>::min()) return;
    const auto paper = platform::StandardPaperSize(static_cast<short>(value));
    if (!paper) return;
    paperWidth_ = paper->width / kTenthsPerMm;
    paperHeight_ = paper->height / kTenthsPerMm;
    // The table describes upright paper: A4 comes as 210 by 297 and is kept as 297 by 210 in
    // landscape.
    if (orientation_ == TPrinterOrientation::poLandscape) std::swap(paperWidth_, paperHeight_);
    UpdateSize();
}

void TrpReportPage::SetOrientation(TPrinterOrientation value) {
    if (value != orientation_) {
        std::swap(paperWidth_, paperHeight_);
        // All four margins are copied first, because the assignments below overwrite the ones
        // still to be read. Left 1, right 2, top 3, bottom 4 become 3, 4, 2, 1 in landscape, and
        // turning back restores 1, 2, 3, 4.
        const double left = LeftMargin, right = RightMargin, top = TopMargin, bottom = BottomMargin;
        if (value == TPrinterOrientation::poLandscape) {
            LeftMargin = top;
            RightMargin = bottom;
            TopMargin = right;
            BottomMargin = left;
        } else {
            LeftMargin = bottom;
            RightMargin = top;
            TopMargin = left;
            BottomMargin = right;
        }
        UpdateSize();
    }
    orientation_ = value;
}

void TrpReportPage::SetColumns(int value) {
    if (value > kMaxColumns) return;
    columns_ = value;
    columnPositions_.Clear();
    if (value <= 0) return;
    // Paper 210 wide with margins of 10 and two columns gives a width of 95 and the positions 0
    // and 95. Zero or fewer columns leave the list empty and the old width in place.
    ColumnWidth = (paperWidth_ - LeftMargin - RightMargin) / value;
    for (int i = 0; i < value; ++i) columnPositions_.Add(FloatToStr(i * ColumnWidth));
}

void TrpReportPage::SetDefaults() {
    LeftMargin = RightMargin = TopMargin = BottomMargin = kDefaultMargin;
    const platform::DEVMODEA& mode = Printer()->DeviceMode();
    // The orientation must be known before SetPaperSize, which swaps the sides by it.
    orientation_ = mode.dmOrientation == platform::DMORIENT_LANDSCAPE ? TPrinterOrientation::poLandscape
                                                                       : TPrinterOrientation::poPortrait;
    if (platform::StandardPaperSize(mode.dmPaperSize)) {
        SetPaperSize(mode.dmPaperSize);
    } else {
        paperWidth_ = mode.dmPaperWidth / kTenthsPerMm;
        paperHeight_ = mode.dmPaperLength / kTenthsPerMm;
        if (orientation_ == TPrinterOrientation::poLandscape) std::swap(paperWidth_, paperHeight_);
        paperSize_ = kCustomPaper;
    }
    UpdateSize();
}

void TrpReportPage::UpdateSize() {
    SetWidth(std::round(paperWidth_ * fr01cm));
    SetHeight(std::round(paperHeight_ * fr01cm));
}

double TrpReportPage::PrintableWidth() const { return (paperWidth_ - LeftMargin - RightMargin) * fr01cm; }

double TrpReportPage::PrintableHeight() const { return (paperHeight_ - TopMargin - BottomMargin) * fr01cm; }

void TrpReportPage::PlaceBand(TrpBand& band) const {
    // A vertical band reaches down to the bottom margin. Others take one column's width or, when
    // they span the page, what is left of the printable width: at 50 of 700 units a band becomes
    // 650 wide.
    if (band.Vertical()) band.SetHeight(PrintableHeight() - band.Top());
    else if (columns_ > 1 && !SpansAllColumns(band)) band.SetWidth(ColumnWidth * fr01cm);
    else band.SetWidth(PrintableWidth() - band.Left());
}

void TrpReportPage::ArrangeChildren() {
    // The page has the printable size only while its children are arranged; UpdateSize at the end
    // undoes this.
    SetWidth(PrintableWidth());
    SetHeight(PrintableHeight());
    TrpPage::ArrangeChildren();
    for (TrpComponent* object : Objects()) {
        auto* band = dynamic_cast<TrpBand*>(object);
        if (!band) continue;
        // The band needs its final size before its own children are arranged in it.
        PlaceBand(*band);
        band->ArrangeChildren();
    }
    UpdateSize();
}
