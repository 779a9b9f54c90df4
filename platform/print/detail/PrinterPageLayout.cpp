/*
 * Works out the page for a device mode and converts it to device pixels or PDF points.
 * LayoutForMode chooses the resolution, then the portrait paper, and last turns paper and margins
 * for landscape. It builds the result in a local and assigns the caller's layout only after the
 * last check, so a refused mode leaves that untouched. Lengths stay in tenths of a millimetre
 * until Pixels, WidthPoints or HeightPoints converts them.
 */
#include "platform/print/detail/PrinterPageLayout.h"

#include "platform/gdi/Mapping.h"
#include "platform/system/LastError.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

constexpr int TenthsPerInch = 254;
constexpr double PaperPointsPerInch = 72.0;

// Ten inches are 2540 tenths: at 300 dpi, 2540 * 300 / 254 = 3000 pixels.
LONG ToPixels(LONG tenths, int dpi) { return MulDiv(tenths, dpi, TenthsPerInch); }

bool FailInvalidLayout() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

int ResolutionOf(const DEVMODEA& mode, const PrinterCapabilities* caps) {
    // Windows uses negative qualities as draft-to-high codes, not dots per inch, so they fall
    // through to the printer's default and then to FileOnlyResolution.
    if ((mode.dmFields & DM_PRINTQUALITY) && mode.dmPrintQuality > 0) return mode.dmPrintQuality;
    if (caps && caps->defaultResolution > 0) return caps->defaultResolution;
    return FileOnlyResolution;
}

// The paper, portrait, with its unprintable margins.
bool PaperOf(const DEVMODEA& mode, const PrinterCapabilities* caps, PrinterPageLayout& layout) {
    // A paper code counts only when its field flag is set; otherwise the printer's default paper
    // is taken, or A4 without a printer.
    short code = (mode.dmFields & DM_PAPERSIZE) ? mode.dmPaperSize : caps ? caps->defaultPaper : DMPAPER_A4;
    if (code == DMPAPER_USER) {
        if (!(mode.dmFields & DM_PAPERWIDTH) || !(mode.dmFields & DM_PAPERLENGTH)) return FailInvalidLayout();
        if (mode.dmPaperWidth <= 0 || mode.dmPaperLength <= 0 || mode.dmPaperWidth > MaxPaperSide ||
            mode.dmPaperLength > MaxPaperSide)
            return FailInvalidLayout();
        layout.paperWidth = mode.dmPaperWidth;
        layout.paperHeight = mode.dmPaperLength;
        return true;
    }
    // The printer's own entry goes before the standard list because only it brings margins and
    // media. Custom and standard sizes leave both as they were in the fresh layout LayoutForMode
    // passes in.
    if (caps) {
        auto found = std::find_if(caps->papers.begin(), caps->papers.end(),
                                  [code](const PrinterPaper& p) { return p.code == code; });
        if (found != caps->papers.end()) {
            layout.paperWidth = found->width;
            layout.paperHeight = found->height;
            layout.margins = found->margins;
            layout.media = found->media;
            return true;
        }
    }
    auto standard = StandardPaperSize(code);
    if (!standard) return FailInvalidLayout();
    layout.paperWidth = standard->width;
    layout.paperHeight = standard->height;
    return true;
}

}  // namespace

DeviceContext::PrinterPage PrinterPageLayout::Pixels() const {
    DeviceContext::PrinterPage page;
    page.physical = {ToPixels(paperWidth, dpi), ToPixels(paperHeight, dpi)};
    page.offset = {ToPixels(margins.left, dpi), ToPixels(margins.top, dpi)};
    // Both margins are taken off the physical size, and at least 1 pixel remains however wide they
    // are. With 3000 pixels across and margins of 127 tenths (150 pixels) on each side, 2700 are
    // printable.
    page.printable = {std::max<LONG>(page.physical.cx - page.offset.x - ToPixels(margins.right, dpi), 1),
                      std::max<LONG>(page.physical.cy - page.offset.y - ToPixels(margins.bottom, dpi), 1)};
    return page;
}

double PrinterPageLayout::WidthPoints() const { return paperWidth * PaperPointsPerInch / TenthsPerInch; }
double PrinterPageLayout::HeightPoints() const { return paperHeight * PaperPointsPerInch / TenthsPerInch; }

bool LayoutForMode(const DEVMODEA& mode, const PrinterCapabilities* capabilities, PrinterPageLayout& layout) {
    PrinterPageLayout result;
    result.dpi = ResolutionOf(mode, capabilities);
    if (result.dpi < MinResolution || result.dpi > MaxResolution) return FailInvalidLayout();
    if (!PaperOf(mode, capabilities, result)) return FailInvalidLayout();
    if ((mode.dmFields & DM_ORIENTATION) && mode.dmOrientation != DMORIENT_PORTRAIT &&
        mode.dmOrientation != DMORIENT_LANDSCAPE)
        return FailInvalidLayout();
    if ((mode.dmFields & DM_ORIENTATION) && mode.dmOrientation == DMORIENT_LANDSCAPE) {
        // The sheet turned a quarter anticlockwise: its left edge goes to the bottom.
        std::swap(result.paperWidth, result.paperHeight);
        // Copied first, as each side takes its value from another. Left 10, top 20, right 30,
        // bottom 40 become left 20, top 30, right 40, bottom 10.
        RECT m = result.margins;
        result.margins = {m.top, m.right, m.bottom, m.left};
    }
    layout = std::move(result);
    return true;
}

}  // namespace platform
