/*
 * Moves pictures between report objects and the picture cache. CachePicture stores a graphic and
 * leaves its number in the object; FetchPictures later uses that number to fill an object built
 * without one. Objects qualify by their published properties, not by class.
 */
#include "report/prepared/PreviewPages.h"

#include "report/objects/Page.h"
#include "report/objects/View.h"
#include "report/utils/ReportUnits.h"
#include "ui/core/TypeInfo.h"
#include "ui/graphics/Picture.h"

namespace {

constexpr const char* kPictureProperty = "Picture";
constexpr const char* kNumberProperty = "ImageIndex";

// The picture of an object publishing a picture and its cache number; none otherwise.
TPicture* CachedPictureOf(TObject& object) {
    if (!GetPropInfo(object, kPictureProperty) || !GetPropInfo(object, kNumberProperty)) return nullptr;
    return dynamic_cast<TPicture*>(GetObjectProp(object, kPictureProperty));
}

}  // namespace

void TrpPreviewPages::CachePicture(TrpView* picture) {
    TPicture* held = picture ? CachedPictureOf(*picture) : nullptr;
    if (!held) return;
    SetOrdProp(*picture, kNumberProperty, pictures_.Store(held->Graphic()));
}

void TrpPreviewPages::FetchPictures(TrpComponent& object) {
    TPicture* held = CachedPictureOf(object);
    // A graphic already present wins over the cache, so a second call changes nothing.
    if (!held || held->Graphic()) return;
    const auto number = static_cast<int>(GetOrdProp(object, kNumberProperty));
    // A number of 0 or less counts as no cached picture.
    if (number > 0) pictures_.Fetch(number, *held);
}

void TrpPreviewPages::DropSourcePicture(TrpComponent& copy) {
    // Source copies hold no picture: each written view keeps its own in the cache.
    if (TPicture* held = CachedPictureOf(copy)) held->SetGraphic(nullptr);
}

void TrpPreviewPages::SetSourcePageSize(TrpReportPage* templatePage, double height, double width) {
    // Changes the registered copy, not the template; a page without a copy is ignored.
    auto* source = dynamic_cast<TrpReportPage*>(SourceOf(templatePage));
    if (!source) return;
    source->SetPaperSize(TrpReportPage::kCustomPaper);
    // Object units become the millimetres in which paper sizes are kept.
    source->SetPaperWidth(width / fr01cm);
    source->SetPaperHeight(height / fr01cm);
}
