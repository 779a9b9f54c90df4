#include "png/image/PngRowFilters.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The first pixel has no left neighbours: they count as zero, so Average adds
// half the byte above and Paeth the byte above. The rest run without tests
// of the position.
void UndoAverage(std::uint8_t* r, const std::uint8_t* p, std::size_t n, std::size_t s) {
    const std::size_t first = std::min(s, n);
    for (std::size_t i = 0; i < first; ++i) r[i] = std::uint8_t(r[i] + (p[i] >> 1));
    for (std::size_t i = first; i < n; ++i) r[i] = std::uint8_t(r[i] + ((p[i] + r[i - s]) >> 1));
}

// The predictor's three distances written from the neighbours themselves and
// its choice made without branches: noisy rows defeat branch prediction.
void UndoPaeth(std::uint8_t* r, const std::uint8_t* p, std::size_t n, std::size_t s) {
    const std::size_t first = std::min(s, n);
    for (std::size_t i = 0; i < first; ++i) r[i] = std::uint8_t(r[i] + p[i]);
    for (std::size_t i = first; i < n; ++i) {
        const int left = r[i - s], up = p[i], upperLeft = p[i - s];
        const int toLeft = std::abs(up - upperLeft);
        const int toUp = std::abs(left - upperLeft);
        const int toUpperLeft = std::abs(left + up - 2 * upperLeft);
        const int upOrCorner = toUp <= toUpperLeft ? up : upperLeft;
        const bool leftIsNearest = (toLeft <= toUp) & (toLeft <= toUpperLeft);
        const int predicted = leftIsNearest ? left : upOrCorner;
        r[i] = std::uint8_t(r[i] + predicted);
    }
}

}  // namespace

void UndoRowFilter(std::uint8_t filterType, std::uint8_t* r, const std::uint8_t* p, std::size_t n,
                   std::size_t s) {
    switch (filterType) {
        case pfSub:
            for (std::size_t i = s; i < n; ++i) r[i] = std::uint8_t(r[i] + r[i - s]);
            break;
        case pfUp:
            for (std::size_t i = 0; i < n; ++i) r[i] = std::uint8_t(r[i] + p[i]);
            break;
        case pfAverage: UndoAverage(r, p, n, s); break;
        case pfPaeth: UndoPaeth(r, p, n, s); break;
        default: break;
    }
}

void ApplyRowFilter(TPngFilter filter, const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
                    std::size_t n, std::size_t s) {
    for (std::size_t i = 0; i < n; ++i) {
        int left = i >= s ? r[i - s] : 0;
        int upperLeft = i >= s ? p[i - s] : 0;
        int predicted = 0;
        switch (filter) {
            case pfSub: predicted = left; break;
            case pfUp: predicted = p[i]; break;
            case pfAverage: predicted = (p[i] + left) >> 1; break;
            case pfPaeth: predicted = PaethPredictor(left, p[i], upperLeft); break;
            default: break;
        }
        out[i] = std::uint8_t(r[i] - predicted);
    }
}
