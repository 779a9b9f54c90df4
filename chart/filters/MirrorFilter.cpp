/*
 * Replaces a bitmap with one twice as high or wide, holding the picture and its reflection. Apply
 * reads the old rows through lines_, fills a separate bitmap according to the direction, and
 * assigns it back at the end. The direction names the side on which the reflection appears.
 */
#include "chart/filters/MirrorFilter.h"

#include "chart/core/ChartConst.h"
#include "chart/filters/detail/PictureLimits.h"

#include "ui/core/PublishedProperties.h"
#include "ui/core/TypeInfo.h"
#include "ui/graphics/Bitmap.h"

#include <algorithm>

namespace {

const TEnumInfo& MirrorDirectionInfo() {
    static const TEnumInfo info("TMirrorDirection", {"mdDown", "mdUp", "mdRight", "mdLeft"});
    return info;
}

}  // namespace

const TClassInfo& TMirrorFilter::StaticClass() {
    static const TClassInfo info =
        TPublished<TMirrorFilter>("TMirrorFilter", TChartFilter::StaticClass())
            .Enumeration("Direction", MirrorDirectionInfo(), &TMirrorFilter::Direction, &TMirrorFilter::SetDirection, 0)
            .Build();
    return info;
}

// The result changes the size of the whole bitmap, so it cannot be confined to a region.
TMirrorFilter::TMirrorFilter(TCollection* collection) : TChartFilter(collection) { allowRegion_ = false; }

void TMirrorFilter::Apply(TBitmap& bitmap, const TRect& rect) {
    TChartFilter::Apply(bitmap, rect);
    if (lines_.empty()) return;
    const int w = bitmap.Width(), h = bitmap.Height();
    const bool vertical = direction_ == TMirrorDirection::mdDown || direction_ == TMirrorDirection::mdUp;
    // Only the side that doubles is checked: 5000 may grow to 10000, while 5001 leaves the picture
    // as it is.
    if ((vertical ? h : w) > kLargestPictureSide / 2) return;
    TBitmap doubled(vertical ? w : 2 * w, vertical ? 2 * h : h, TPixelFormat::pf24bit);
    auto row = [&doubled](int y) { return static_cast<TRGBTriple*>(doubled.ScanLine(y)); };
    for (int y = 0; y < h; ++y) {
        const TRGBTriple* source = lines_[static_cast<std::size_t>(y)];
        switch (direction_) {
            case TMirrorDirection::mdDown:
                std::copy_n(source, w, row(y));
                // With h = 3, source row 0 goes to rows 0 and 5 and row 2 to rows 2 and 3, so the
                // two halves meet at the same row.
                std::copy_n(source, w, row(2 * h - 1 - y));
                break;
            case TMirrorDirection::mdUp:
                // The original moves to the lower half here: with h = 3, row 0 goes to row 3 and
                // its reflection to row 2.
                std::copy_n(source, w, row(h + y));
                std::copy_n(source, w, row(h - 1 - y));
                break;
            case TMirrorDirection::mdRight:
                std::copy_n(source, w, row(y));
                // Source pixel x lands at column 2 * w - 1 - x.
                std::reverse_copy(source, source + w, row(y) + w);
                break;
            case TMirrorDirection::mdLeft:
                std::reverse_copy(source, source + w, row(y));
                std::copy_n(source, w, row(y) + w);
                break;
        }
    }
    // Must wait until the loop ends, because the source rows belong to this bitmap.
    bitmap.Assign(&doubled);
    // The row pointers described the bitmap before it was replaced, so they must not be used
    // again.
    lines_.clear();
}

void TMirrorFilter::AddEditorControls(TFilterEditorCreator& creator, TNotifyEvent changed) {
    TChartFilter::AddEditorControls(creator, std::move(changed));
    // The index becomes the enum value, so the captions follow the enumerators' order.
    creator.AddChoice("Direction", {"Down", "Up", "Right", "Left"}, [this] { return static_cast<int>(direction_); },
                      [this](int v) { direction_ = static_cast<TMirrorDirection>(std::clamp(v, 0, 3)); });
}

std::string TMirrorFilter::DisplayName() const { return ChartConst::FilterMirror; }
