/*
 * Replaces a bitmap with a copy resampled to the set width and height. Apply does nothing until
 * both are positive, caps them at the shared limit, and assigns the resampled copy back.
 */
#include "chart/filters/ResizeFilter.h"

#include "chart/core/ChartConst.h"
#include "chart/effects/BitmapResampling.h"
#include "chart/filters/detail/PictureLimits.h"

#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Bitmap.h"

#include <algorithm>

const TClassInfo& TResizeFilter::StaticClass() {
    static const TClassInfo info = TPublished<TResizeFilter>("TResizeFilter", TChartFilter::StaticClass())
                                       .Integer("Width", &TResizeFilter::Width, &TResizeFilter::SetWidth, 0)
                                       .Integer("Height", &TResizeFilter::Height, &TResizeFilter::SetHeight, 0)
                                       .Build();
    return info;
}

// Caps only the upper end: 20000 becomes 10000, while zero and negative sizes pass through and are
// turned away in Apply.
int TResizeFilter::LimitedWidth() const { return std::min(width_, kLargestPictureSide); }
int TResizeFilter::LimitedHeight() const { return std::min(height_, kLargestPictureSide); }

void TResizeFilter::Apply(TBitmap& bitmap, const TRect& rect) {
    TChartFilter::Apply(bitmap, rect);
    // Both sizes start at 0, so a new filter leaves the picture alone.
    if (lines_.empty() || width_ <= 0 || height_ <= 0) return;
    const auto copy = ResampledCopy(bitmap, LimitedWidth(), LimitedHeight());
    bitmap.Assign(copy.get());
    // The rows listed here were those of the bitmap before the assignment.
    lines_.clear();
}

void TResizeFilter::AddEditorControls(TFilterEditorCreator& creator, TNotifyEvent changed) {
    TChartFilter::AddEditorControls(creator, std::move(changed));
    // The fields accept 0, which switches resizing off.
    creator.AddIntegerField(ChartConst::CaptionWidth, 0, kLargestPictureSide, [this] { return width_; },
                            [this](int v) { width_ = v; });
    creator.AddIntegerField(ChartConst::CaptionHeight, 0, kLargestPictureSide, [this] { return height_; },
                            [this](int v) { height_ = v; });
}

std::string TResizeFilter::DisplayName() const { return ChartConst::FilterResize; }
