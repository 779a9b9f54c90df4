/*
 * Scales a bitmap as weighted sums of source pixels, with one list of weights per destination
 * column and one per destination row. ResampleBitmap settles the format, the size limits and the
 * same-size copy, then passes row pointers to ResampleInto, which exists for 3 and for 4 bytes per
 * pixel. That filters the rows into a buffer, or keeps pointing at the source, then resizes the
 * destination and filters down the columns. A weight of 1 is stored as 65536, so a channel's sum
 * is shifted down by 16 bits at the end.
 */
#include "skin/core/resample/SkinResample.h"

#include "ui/core/Exceptions.h"
#include "ui/core/Rounding.h"
#include "ui/graphics/Bitmap.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr double kFixedOne = 65536.0;
// 255 * 65536 is 0xFF0000, which still shifts down to 255; from the next value on the sum is
// clamped.
constexpr std::int64_t kSaturatedSum = 0xFF0001;

// Sums can fall below 0 or rise above 255 because the sinc and Mitchell filters have negative
// weights. Without the clamps the cast to a byte would wrap, turning a slightly too bright pixel
// dark. The shift drops the fraction and does not round.
std::uint8_t ChannelFromSum(std::int64_t sum) {
    if (sum < 0) return 0;
    if (sum < kSaturatedSum) return static_cast<std::uint8_t>(sum >> 16);
    return 255;
}

// The two ends mirror differently: -1 gives 1, so pixel 0 is not repeated, while with size 10
// index 10 gives 9, so the last pixel is. The result can still lie outside a tiny source: -3 with
// size 2 gives 3, which the caller has to check.
int MirroredIndex(int j, int size) {
    if (j < 0) return -j;
    if (j >= size) return 2 * size - 1 - j;
    return j;
}

// Sums each byte channel of the contributors; `at(i)` gives the source bytes
// of pixel i. All channels in one pass over the list: the sums are whole
// numbers, so their order does not change them.
// The channels are written out one by one so that their sums stay in registers.
template <int BytesPerPixel, typename SourceAt>
void ApplyContributors(std::uint8_t* dst, std::span<const TSkContributor> list, SourceAt at) {
    static_assert(BytesPerPixel == 3 || BytesPerPixel == 4);
    std::int64_t first = 0, second = 0, third = 0, fourth = 0;
    for (const TSkContributor& c : list) {
        const std::uint8_t* source = at(c.SourceIndex);
        const std::int64_t weight = c.Weight;
        first += weight * source[0];
        second += weight * source[1];
        third += weight * source[2];
        if constexpr (BytesPerPixel == 4) fourth += weight * source[3];
    }
    dst[0] = ChannelFromSum(first);
    dst[1] = ChannelFromSum(second);
    dst[2] = ChannelFromSum(third);
    if constexpr (BytesPerPixel == 4) dst[3] = ChannelFromSum(fourth);
}

// Each source row filtered across into `rows` (new width, old height),
// `rowBytes` apart.
template <int BytesPerPixel>
void ResampleRows(std::span<const std::uint8_t* const> sourceRows, std::uint8_t* rows, std::size_t rowBytes,
                  const TSkContributorList& across) {
    const std::size_t columns = across.size();
    for (std::size_t y = 0; y < sourceRows.size(); ++y) {
        const std::uint8_t* src = sourceRows[y];
        std::uint8_t* dst = rows + y * rowBytes;
        for (std::size_t x = 0; x < columns; ++x)
            ApplyContributors<BytesPerPixel>(dst + x * BytesPerPixel, across[x],
                                             [&](int i) { return src + i * BytesPerPixel; });
    }
}

// Each column of the rows filtered down into `destination`.
template <int BytesPerPixel>
void ResampleColumns(std::span<const std::uint8_t* const> rowStarts, TBitmap& destination,
                     const TSkContributorList& down) {
    const int width = destination.Width(), height = destination.Height();
    for (int y = 0; y < height; ++y) {
        auto* dst = static_cast<std::uint8_t*>(destination.ScanLine(y));
        const std::span<const TSkContributor> list = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x)
            ApplyContributors<BytesPerPixel>(dst + x * BytesPerPixel, list, [&](int i) {
                // Here the contributor index picks a row and x stays fixed, the reverse of the
                // rows pass.
                return rowStarts[static_cast<std::size_t>(i)] + x * BytesPerPixel;
            });
    }
}

// Whether every index takes only its own source pixel at full weight: the
// filter then copies along that axis.
bool CopiesAcross(const TSkContributorList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto run = list[i];
        if (run.size() != 1 || run[0].SourceIndex != static_cast<int>(i) || run[0].Weight != static_cast<int>(kFixedOne)) return false;
    }
    return true;
}

// `sourceRows` (oldWidth pixels each) scaled into `destination`, which is
// given its format and size only once the source rows are read: it may be
// the source. The rows pass goes through plain memory, not a bitmap, and an
// axis the filter only copies along is copied.
template <int BytesPerPixel>
void ResampleInto(std::vector<const std::uint8_t*> sourceRows, int oldWidth, TBitmap& destination,
                  bool destinationIsSource, int newWidth, int newHeight, TSkResampleFilter filter) {
    const auto oldHeight = static_cast<int>(sourceRows.size());
    const TSkContributorList across = BuildContributors(newWidth, oldWidth, filter);
    std::unique_ptr<std::uint8_t[]> filtered;
    // In place, the rows are moved to the buffer even if the filter only copies, because resizing
    // the destination would pull the source's scan lines from under the pointers.
    if (destinationIsSource || !CopiesAcross(across)) {
        const std::size_t rowBytes = static_cast<std::size_t>(newWidth) * BytesPerPixel;
        filtered = std::make_unique_for_overwrite<std::uint8_t[]>(rowBytes * sourceRows.size());
        ResampleRows<BytesPerPixel>(sourceRows, filtered.get(), rowBytes, across);
        // From here on the later steps read through sourceRows without knowing whether it points
        // at the buffer or the source. The buffer is declared outside this block so that it
        // outlives them.
        for (std::size_t y = 0; y < sourceRows.size(); ++y) sourceRows[y] = filtered.get() + y * rowBytes;
    }
    destination.SetPixelFormat(BytesPerPixel == 4 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit);
    destination.SetSize(newWidth, newHeight);
    const TSkContributorList down = BuildContributors(newHeight, oldHeight, filter);
    // A copying list takes source row y for destination row y, so the row pointers can be indexed
    // by y directly.
    if (CopiesAcross(down)) {
        for (int y = 0; y < newHeight; ++y)
            std::memcpy(destination.ScanLine(y), sourceRows[static_cast<std::size_t>(y)],
                        static_cast<std::size_t>(newWidth) * BytesPerPixel);
        return;
    }
    ResampleColumns<BytesPerPixel>(sourceRows, destination, down);
}

// The pointers hold only while the bitmap keeps its format and size, so any conversion has to come
// before this call.
std::vector<const std::uint8_t*> RowStarts(TBitmap& bitmap) {
    std::vector<const std::uint8_t*> rows;
    rows.reserve(static_cast<std::size_t>(bitmap.Height()));
    for (int y = 0; y < bitmap.Height(); ++y) rows.push_back(static_cast<const std::uint8_t*>(bitmap.ScanLine(y)));
    return rows;
}

}  // namespace

double FilterRadius(TSkResampleFilter filter) {
    switch (filter) {
    case rfBox: return 0.51;
    case rfTriangle:
    case rfHermite: return 1;
    case rfBell: return 1.5;
    case rfBSpline:
    case rfMitchell: return 2;
    case rfSinc: return 3;
    }
    return 1;
}

double FilterWeight(TSkResampleFilter filter, double signedX) {
    const double x = std::abs(signedX);
    switch (filter) {
    // Taking only one side of a tie keeps two pixels from both counting in full: doubling 4 pixels
    // to 8 puts index 3 at centre 1.5, where pixel 1 (+0.5) gets 1 and pixel 2 (-0.5) gets 0.
    case rfBox: return (x <= 0.5 && signedX != -0.5) ? 1 : 0;
    case rfTriangle: return x < 1 ? 1 - x : 0;
    case rfHermite: return x < 1 ? x * x * (2 * x - 3) + 1 : 0;
    case rfBell:
        if (x < 0.5) return 0.75 - x * x;
        if (x < 1.5) return 0.5 * (x - 1.5) * (x - 1.5);
        return 0;
    case rfBSpline:
        if (x < 1) return x * x * (x / 2 - 1) + 2.0 / 3;
        if (x < 2) return (2 - x) * (2 - x) * (2 - x) / 6;
        return 0;
    case rfSinc:
        // The formula below would divide 0 by 0 here.
        if (x == 0) return 1;
        if (x < 3) return std::sin(std::numbers::pi * x) * std::sin(x) / (std::numbers::pi * x * x);
        return 0;
    case rfMitchell:
        if (x < 1) return x * x * (7.0 / 6 * x - 2) + 8.0 / 9;
        // This outer part dips below 0, to about -0.035 at x = 1.5, which sharpens edges.
        if (x < 2) return x * x * (-7.0 / 18 * x + 2) - 10.0 / 3 * x + 16.0 / 9;
        return 0;
    }
    return 0;
}

void TSkContributorList::Reserve(std::size_t indexes, std::size_t perIndex) {
    contributors_.reserve(indexes * perIndex);
    // One more than the indexes, as the list starts with a 0 that opens the first run.
    starts_.reserve(indexes + 1);
}

// Shrinking stretches the filter over more source pixels and scales the weights down to match.
// From 100 to 50 with the triangle, scale is 0.5 and support 2; index 10 has centre 20, and pixels
// 19, 20 and 21 get 16384, 32768 and 16384, together 65536. Pixels 18 and 22 lie at distance 1 and
// are skipped.
TSkContributorList BuildContributors(int newSize, int oldSize, TSkResampleFilter filter) {
    const double scale = newSize < oldSize ? static_cast<double>(newSize) / oldSize : 1.0;
    const double radius = FilterRadius(filter);
    const double support = radius / scale;
    TSkContributorList list;
    list.Reserve(static_cast<std::size_t>(newSize), static_cast<std::size_t>(2 * std::ceil(support) + 1));
    for (int i = 0; i < newSize; ++i) {
        // Multiplied as a double first, so that 3 * 1 / 2 gives 1.5 and not 1.
        const double centre = static_cast<double>(oldSize) * i / newSize;
        const int first = static_cast<int>(std::floor(centre - support));
        const int last = static_cast<int>(std::ceil(centre + support));
        for (int j = first; j <= last; ++j) {
            const double signedX = (centre - j) * scale;
            if (std::abs(signedX) >= radius) continue;
            const double w = FilterWeight(filter, signedX);
            if (w == 0) continue;
            const int index = MirroredIndex(j, oldSize);
            // Far-reaching filters on tiny sources mirror past the other end; those pixels do not exist.
            if (index < 0 || index >= oldSize) continue;
            // A mirrored pixel may already be in this run; it is added again, and the two weights
            // simply sum up.
            list.Add({index, static_cast<int>(Round(w * scale * kFixedOne))});
        }
        // Needed even when nothing was added, or the runs of all later indexes would move up by
        // one.
        list.EndIndex();
    }
    return list;
}

void ResampleBitmap(TBitmap& source, TBitmap& destination, int newWidth, TSkResampleFilter filter, int newHeight) {
    // Comes before the conversion and the size check, so a height of 0 neither changes the source
    // nor throws. Negative sizes are turned away only after both.
    if (newHeight == 0) return;
    const bool wide = source.PixelFormat() == TPixelFormat::pf32bit;
    if (!wide) source.SetPixelFormat(TPixelFormat::pf24bit);
    const int oldWidth = source.Width(), oldHeight = source.Height();
    if (oldWidth < 2 || oldHeight < 2) throw Exception("Source bitmap is too small");
    if (newWidth <= 0 || newHeight < 0) return;
    // An unchanged size is copied whatever the filter, so the bell, which gives its own pixel only
    // 0.75, does not blur here.
    if (newWidth == oldWidth && newHeight == oldHeight) {
        if (&source != &destination) destination.Assign(&source);
        return;
    }
    auto rows = RowStarts(source);
    const bool inPlace = &source == &destination;
    if (wide) ResampleInto<4>(std::move(rows), oldWidth, destination, inPlace, newWidth, newHeight, filter);
    else ResampleInto<3>(std::move(rows), oldWidth, destination, inPlace, newWidth, newHeight, filter);
}
