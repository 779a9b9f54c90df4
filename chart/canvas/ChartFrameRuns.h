#pragma once
// A chart frame kept in runs of like pixels, in place of a buffer of the
// chart's size: a chart drawn straight onto its window's surface is shown
// again from it when the window repaints without a change. A chart's flat
// background, grid and curves make a few runs a row, and a row met before
// costs nothing again, so the copy is a small part of the frame's pixels.

#include "ui/core/Types.h"

#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TChartFrameRuns {
public:
    // The pixels of `rect` on `dc`.
    void Take(platform::HDC dc, const TRect& rect);
    // The pixels taken, back onto `dc` where they were, through its clipping.
    void PutBack(platform::HDC dc) const;
    void Clear();
    bool Empty() const { return rows_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The memory the copy holds.
    std::size_t Bytes() const;

private:
    struct Run {
        std::uint32_t length;
        std::uint32_t pixel;
        bool operator==(const Run&) const = default;
    };
    // A row's runs; rows alike share them.
    struct RowRuns {
        std::uint32_t first;
        std::uint32_t count;
    };
    void AddRow(const std::uint32_t* pixels);
    // Whether two rows' runs make the same pixels.
    bool SameRuns(const RowRuns& a, const RowRuns& b) const;

    std::vector<Run> runs_;
    std::vector<RowRuns> rows_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};
