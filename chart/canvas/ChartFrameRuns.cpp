#include "chart/canvas/ChartFrameRuns.h"

#include "ui/graphics/Bitmap.h"

#include "platform/gdi/Blits.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace {

// Rows moved between the device context and the copy at a time: few blits,
// and a band small enough to cost no buffer of the frame's size.
constexpr int kBandRows = 32;

std::uint32_t* BandRow(TBitmap& band, int row) { return static_cast<std::uint32_t*>(band.ScanLine(row)); }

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
        int end = x + 1;
        while (end < width_ && pixels[end] == pixel) ++end;
        runs_.push_back(Run{static_cast<std::uint32_t>(end - x), pixel});
        x = end;
    }
    rows_.push_back(RowRuns{first, static_cast<std::uint32_t>(runs_.size()) - first});
}

bool TChartFrameRuns::RowHolds(const RowRuns& row, const std::uint32_t* pixels) const {
    for (std::uint32_t i = row.first; i < row.first + row.count; ++i) {
        const Run& run = runs_[i];
        if (std::find_if(pixels, pixels + run.length, [&](std::uint32_t pixel) { return pixel != run.pixel; }) !=
            pixels + run.length)
            return false;
        pixels += run.length;
    }
    return true;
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
    // A grid's rows come back again and again: each kind of row is kept once.
    std::unordered_map<std::size_t, std::uint32_t> rowsByHash;
    TBitmap band(width, std::min(height, kBandRows), TPixelFormat::pf32bit);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    for (int top = 0; top < height; top += kBandRows) {
        const int rows = std::min(kBandRows, height - top);
        platform::BitBlt(band.Canvas()->Handle(), 0, 0, width, rows, dc, left_, top_ + top, platform::SRCCOPY);
        for (int row = 0; row < rows; ++row) {
            const std::uint32_t* pixels = BandRow(band, row);
            const std::size_t hash = std::hash<std::string_view>{}(
                std::string_view(reinterpret_cast<const char*>(pixels), rowBytes));
            const auto [seen, isNew] = rowsByHash.try_emplace(hash, static_cast<std::uint32_t>(rows_.size()));
            if (!isNew && RowHolds(rows_[seen->second], pixels)) {
                rows_.push_back(rows_[seen->second]);
                continue;
            }
            AddRow(pixels);
        }
    }
    runs_.shrink_to_fit();
}

void TChartFrameRuns::PutBack(platform::HDC dc) const {
    if (Empty()) return;
    TBitmap band(width_, std::min(height_, kBandRows), TPixelFormat::pf32bit);
    for (int top = 0; top < height_; top += kBandRows) {
        const int rows = std::min(kBandRows, height_ - top);
        for (int row = 0; row < rows; ++row) {
            std::uint32_t* pixels = BandRow(band, row);
            const RowRuns& runs = rows_[static_cast<std::size_t>(top + row)];
            for (std::uint32_t i = runs.first; i < runs.first + runs.count; ++i) {
                pixels = std::fill_n(pixels, runs_[i].length, runs_[i].pixel);
            }
        }
        platform::BitBlt(dc, left_, top_ + top, width_, rows, band.Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    }
}
