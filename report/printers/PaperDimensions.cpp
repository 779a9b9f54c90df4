/*
 * Converts between millimetres and the system's tenths of a millimetre.
 */
#include "report/printers/PaperDimensions.h"

#include "platform/print/PaperSizes.h"

#include <cmath>

namespace {
constexpr double TenthsPerMm = 10;
}

bool PaperDimensions(int paper, TrpPaperDimensions& size) {
    auto standard = platform::StandardPaperSize(static_cast<short>(paper));
    // The cast wraps big numbers: 65545 becomes 9, so the code is compared with the number asked
    // for.
    if (!standard || standard->code != paper) return false;
    size.Width = standard->width / TenthsPerMm;
    size.Height = standard->height / TenthsPerMm;
    return true;
}

// Rounds to the nearest tenth: 215.9 gives 2159.
short MmToTenths(double mm) { return static_cast<short>(std::lround(mm * TenthsPerMm)); }
