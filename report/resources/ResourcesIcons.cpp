/*
 * Fills two picture lists on demand, the preview's from a strip drawn in code and the designer's
 * from a bitmap resource. Both go through the same steps: make the list, cut the strip, append the
 * pictures. An empty list is the sign that filling is still due.
 */
#include "report/resources/PreviewButtonArt.h"
#include "report/resources/Resources.h"
#include "report/utils/PictureDrawing.h"
#include "ui/core/ResourceStream.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/ImageList.h"

namespace {

constexpr std::string_view kObjectButtonsResource = "ObjectButtons";
constexpr std::string_view kBitmapResourceType = "BITMAP";

// The size is set once, at creation, and has to match the size the strips are cut to.
TCustomImageList& IconList(std::unique_ptr<TCustomImageList>& list) {
    if (!list) {
        list = std::make_unique<TImageList>(nullptr);
        list->SetSize(kPreviewButtonSize, kPreviewButtonSize);
    }
    return *list;
}

}  // namespace

TCustomImageList& TrpResources::PreviewList() { return IconList(previewIcons_); }

TCustomImageList& TrpResources::ObjectList() { return IconList(objectIcons_); }

TCustomImageList& TrpResources::PreviewIcons() {
    // Pictures loaded beforehand by LoadPreviewIcons stay in use, and the drawn ones are not added
    // to them.
    if (PreviewList().Count() == 0) {
        TBitmap strip;
        DrawPreviewButtons(strip);
        LoadPreviewIcons(strip, false);
    }
    return PreviewList();
}

void TrpResources::LoadPreviewIcons(TBitmap& bitmap, bool clearFirst) {
    if (clearFirst) PreviewList().Clear();
    rpBitmapToImageList(bitmap, kPreviewButtonSize, kPreviewButtonSize, nullptr, PreviewList());
}

TCustomImageList& TrpResources::ObjectIcons() {
    if (ObjectList().Count() == 0) {
        // Raises before anything is added, so the list stays empty and the next request tries
        // again.
        TResourceStream stream(kObjectButtonsResource, kBitmapResourceType);
        TBitmap strip;
        strip.LoadFromStream(stream);
        LoadObjectIcons(strip, false);
    }
    return ObjectList();
}

void TrpResources::LoadObjectIcons(TBitmap& bitmap, bool clearFirst) {
    if (clearFirst) ObjectList().Clear();
    rpBitmapToImageList(bitmap, kPreviewButtonSize, kPreviewButtonSize, nullptr, ObjectList());
}

void TrpResources::DrawObjectIcon(TCanvas& canvas, int x, int y, int index) {
    TCustomImageList* icons = nullptr;
    try {
        icons = &ObjectIcons();
    } catch (const EResNotFound&) {
        return;
    }
    // With 10 pictures, 0 to 9 draw; -1 and 10 are passed over.
    if (index >= 0 && index < icons->Count()) icons->Draw(&canvas, x, y, index, true);
}
