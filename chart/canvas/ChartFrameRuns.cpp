#include "chart/canvas/ChartFrameRuns.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>

namespace {

// Rows moved between the device context and the copy at a time: few blits,
// and a band small enough to cost no buffer of the frame's size.
constexpr int kBandRows = 32;
// Pixels compared or stored in one step.
constexpr int kLanePixels = 4;

std::uint32_t* BandRow(TBitmap& band, int row) { return static_cast<std::uint32_t*>(band.ScanLine(row)); }

// Where the run of `pixel` going on at `x` ends.
int RunEnd(const std::uint32_t* pixels, int x, int width, std::uint32_t pixel) {
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(pixel));
    for (; x + kLanePixels <= width; x += kLanePixels) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
        const auto alike = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi32(four, wanted)));
        if (alike != 0xFFFFu) return x + std::countr_one(alike) / 4;
    }
    while (x < width && pixels[x] == pixel) ++x;
    return x;
}

// `count` pixels of `pixel` from `to`, in a row ending at `rowEnd`; the
// run's end. Runs are filled left to right, so four pixels stored past a
// short run's end are stored again by the runs after it.
std::uint32_t* Fill(std::uint32_t* to, std::uint32_t count, std::uint32_t pixel, const std::uint32_t* rowEnd) {
    std::uint32_t* const end = to + count;
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    if (count < kLanePixels) {
        if (rowEnd - to >= kLanePixels) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), four);
            return end;
        }
        while (to != end) *to++ = pixel;
        return end;
    }
    for (; end - to > kLanePixels; to += kLanePixels) _mm_storeu_si128(reinterpret_cast<__m128i*>(to), four);
    // The last four end the run, over pixels of it already stored.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(end - kLanePixels), four);
    return end;
}

}  // namespace

void TChartFrameRuns::Clear() {
    runs_.clear();
    runs_.shrink_to_fit();
    rows_.clear();
    rows_.shrink_to_fit();
    left_ = top_ = width_ = height_ = 0;
}

std::size_t TChartFrameRuns::Bytes() const {
    return runs_.capacity() * sizeof(Run) + rows_.capacity() * sizeof(RowRuns);
}

void TChartFrameRuns::AddRow(const std::uint32_t* pixels) {
    const auto first = static_cast<std::uint32_t>(runs_.size());
    for (int x = 0; x < width_;) {
        const std::uint32_t pixel = pixels[x];
        const int end = RunEnd(pixels, x + 1, width_, pixel);
        runs_.push_back(Run{static_cast<std::uint32_t>(end - x), pixel});
        x = end;
    }
    rows_.push_back(RowRuns{first, static_cast<std::uint32_t>(runs_.size()) - first});
}

bool TChartFrameRuns::SameRuns(const RowRuns& a, const RowRuns& b) const {
    return a.count == b.count && std::equal(runs_.begin() + a.first, runs_.begin() + a.first + a.count,
                                            runs_.begin() + b.first);
}

void TChartFrameRuns::Take(platform::HDC dc, const TRect& rect) {
    Clear();
    const int width = rect.Width(), height = rect.Height();
    if (width <= 0 || height <= 0) return;
    left_ = rect.Left;
    top_ = rect.Top;
    width_ = width;
    height_ = height;
    rows_.reserve(static_cast<std::size_t>(height));
    // Most rows are the row above again (a flat background, vertical grid
    // lines); a grid's rows come back further down: each kind of row is kept
    // once, found by its runs, which are far fewer than its pixels.
    std::unordered_map<std::size_t, std::uint32_t> rowsByHash;
    TBitmap band(width, std::min(height, kBandRows), TPixelFormat::pf32bit);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    std::vector<std::uint32_t> rowAboveBand(static_cast<std::size_t>(width));
    for (int top = 0; top < height; top += kBandRows) {
        const int rows = std::min(kBandRows, height - top);
        platform::BitBlt(band.Canvas()->Handle(), 0, 0, width, rows, dc, left_, top_ + top, platform::SRCCOPY);
        for (int row = 0; row < rows; ++row) {
            const std::uint32_t* pixels = BandRow(band, row);
            const std::uint32_t* above = row > 0 ? BandRow(band, row - 1) : top > 0 ? rowAboveBand.data() : nullptr;
            if (above && std::memcmp(pixels, above, rowBytes) == 0) {
                rows_.push_back(rows_.back());
                continue;
            }
            AddRow(pixels);
            RowRuns& added = rows_.back();
            const std::size_t hash = std::hash<std::string_view>{}(std::string_view(
                reinterpret_cast<const char*>(runs_.data() + added.first), added.count * sizeof(Run)));
            const auto [seen, isNew] = rowsByHash.try_emplace(hash, static_cast<std::uint32_t>(rows_.size() - 1));
            if (!isNew && SameRuns(rows_[seen->second], added)) {
                runs_.resize(added.first);
                added = rows_[seen->second];
            }
        }
        std::memcpy(rowAboveBand.data(), BandRow(band, rows - 1), rowBytes);
    }
    runs_.shrink_to_fit();
}

void TChartFrameRuns::PutBack(platform::HDC dc) const {
    if (Empty()) return;
    TBitmap band(width_, std::min(height_, kBandRows), TPixelFormat::pf32bit);
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * sizeof(std::uint32_t);
    // Rows alike share their runs, so a row is known alike by where they are.
    auto alike = [](const RowRuns& a, const RowRuns& b) { return a.first == b.first && a.count == b.count; };
    for (int top = 0; top < height_; top += kBandRows) {
        const int rows = std::min(kBandRows, height_ - top);
        for (int row = 0; row < rows; ++row) {
            const auto index = static_cast<std::size_t>(top + row);
            const RowRuns& runs = rows_[index];
            // The band still holds the row a band above: alike, it stays.
            if (top > 0 && alike(runs, rows_[index - kBandRows])) continue;
            std::uint32_t* pixels = BandRow(band, row);
            if (row > 0 && alike(runs, rows_[index - 1])) {
                std::memcpy(pixels, BandRow(band, row - 1), rowBytes);
                continue;
            }
            const std::uint32_t* const rowEnd = pixels + width_;
            for (const Run& run : std::span(runs_).subspan(runs.first, runs.count))
                pixels = Fill(pixels, run.length, run.pixel, rowEnd);
        }
        platform::BitBlt(dc, left_, top_ + top, width_, rows, band.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    }
}
