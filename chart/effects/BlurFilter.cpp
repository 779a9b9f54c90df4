#include "chart/effects/BlurFilter.h"

#include "chart/core/ChartConst.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <vector>

const TClassInfo& TBlurFilter::StaticClass() {
    static const TClassInfo info = TPublished<TBlurFilter>("TBlurFilter", TConvolveFilter::StaticClass())
                                       .Integer("Amount", &TBlurFilter::Amount, &TBlurFilter::SetAmount, 1)
                                       .Integer("Steps", &TBlurFilter::Steps, &TBlurFilter::SetSteps, 1)
                                       .Build();
    return info;
}

TBlurFilter::TBlurFilter(TCollection* collection) : TConvolveFilter(collection) {}

namespace {

// The pixels of `rect` (limited to the rows) in row order, to compare passes.
std::vector<std::uint8_t> BlurredPixels(const std::vector<TRGBArray>& lines, int width, const TRect& rect) {
    std::vector<std::uint8_t> pixels;
    const int left = std::max(0, rect.Left), right = std::min(width - 1, rect.Right);
    const int top = std::max(0, rect.Top), bottom = std::min(static_cast<int>(lines.size()) - 1, rect.Bottom);
    if (left > right) return pixels;
    for (int y = top; y <= bottom; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(lines[static_cast<std::size_t>(y)] + left);
        pixels.insert(pixels.end(), row, row + 3 * (right - left + 1));
    }
    return pixels;
}

}  // namespace

void TBlurFilter::Apply(TBitmap& bitmap, const TRect& rect) {
    for (auto& row : weights_)
        for (float& w : row) w = 1;
    weights_[1][1] = static_cast<float>(amount_);
    BuildRowTable(bitmap);
    reuseLines_ = true;
    ScopeExit stopReusing([this] { reuseLines_ = false; });
    // The passes settle on one picture, or on two in turn (a centre weight
    // of 0 or less); once a picture comes back, the rest of the passes
    // would only repeat, so their outcome is known without running them.
    std::vector<std::uint8_t> twoBack, oneBack;
    for (int i = 0; i < steps_; ++i) {
        std::vector<std::uint8_t> now = BlurredPixels(lines_, bitmap.Width(), rect);
        if (i >= 2 && now == twoBack) {
            if ((steps_ - i) % 2 == 1) TConvolveFilter::Apply(bitmap, rect);
            return;
        }
        TConvolveFilter::Apply(bitmap, rect);
        twoBack = std::move(oneBack);
        oneBack = std::move(now);
    }
}

void TBlurFilter::AddEditorControls(TFilterEditorCreator& creator, TNotifyEvent changed) {
    TConvolveFilter::AddEditorControls(creator, std::move(changed));
    creator.AddScrollBar("Steps", 1, 20, [this] { return steps_; }, [this](int v) { steps_ = v; });
    creator.AddScrollBar("Amount", 0, 50, [this] { return amount_; }, [this](int v) { amount_ = v; });
}

std::string TBlurFilter::DisplayName() const { return ChartConst::FilterBlur; }
