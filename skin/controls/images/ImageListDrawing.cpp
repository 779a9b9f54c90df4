/*
 * Draws single images of an image list, or hands them out as 32-bit bitmaps, with separate paths
 * for alpha lists and plain ones. An alpha list supplies a picture that is blended onto the
 * target, while a plain list draws itself over a copy of the target's pixels. Drawing to a device
 * context goes through a scratch bitmap and the same bitmap routine, so both ways of drawing
 * follow the same rules for frames.
 */
#include "skin/controls/images/ImageListDrawing.h"

#include "skin/controls/images/ImageDecoding.h"
#include "skin/controls/images/SkAlphaImageList.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/pixels/ImageBlend.h"

#include "ui/graphics/ImageList.h"

#include "platform/gdi/Blits.h"

#include <algorithm>

namespace {

// Room under an image for its mirror: half its height.
constexpr int kMirrorShare = 2;

void CopyRect(TBitmap& to, int toX, int toY, TBitmap& from, const TRect& fromRect) {
    platform::BitBlt(to.Canvas()->Handle(), toX, toY, fromRect.Width(), fromRect.Height(), from.Canvas()->Handle(),
                     fromRect.Left, fromRect.Top, platform::SRCCOPY);
}

}  // namespace

// Gives back an empty size when the list, bitmap or index rules out drawing, and otherwise the
// size of one frame, even if an alpha list produced no picture. For a plain list, blend, keyColor
// and reflected have no effect.
TSkFrameSize DrawImageListItem(TCustomImageList* list, TBitmap& bitmap, int x, int y, int index, int blend,
                               std::uint32_t keyColor, int frame, int frames, bool reflected) {
    if (!list || bitmap.Width() == 0 || index < 0 || index >= list->Count()) return {};
    // The frames lie side by side in one image. With a list width of 64 and 4 frames, each is 16
    // wide and frame 2 covers columns 32 to 48; frame 9 is clamped to 3 and starts at 48.
    frames = std::max(frames, 1);
    const int frameWidth = list->Width() / frames;
    const int height = list->Height();
    const TRect dest{x, y, x + frameWidth, y + height};
    const int sourceLeft = frameWidth * std::clamp(frame, 0, frames - 1);
    const TRect source{sourceLeft, 0, sourceLeft + frameWidth, height};
    if (auto* alpha = dynamic_cast<TSkAlphaImageList*>(list)) {
        std::unique_ptr<TBitmap> picture = alpha->CreateItemBitmap(index, list->Width(), height);
        if (picture) {
            // The blend needs 32-bit pixels, so the caller's bitmap is converted if necessary and
            // stays in that format.
            if (!IsBitmap32(&bitmap)) bitmap.SetPixelFormat(TPixelFormat::pf32bit);
            BlendImage32(dest, source, bitmap, reflected, blend, keyColor, false, DefaultParentCache, *picture);
        }
    } else {
        // The list can only draw its whole image, so the target's pixels are first put under the
        // wanted frame, and after drawing only that frame is copied back. Neighbouring frames
        // never reach the target.
        auto scratch = NewBitmap32(list->Width(), height);
        CopyRect(*scratch, source.Left, source.Top, bitmap, dest);
        list->Draw(scratch->Canvas(), 0, 0, index, true);
        CopyRect(bitmap, dest.Left, dest.Top, *scratch, source);
    }
    return {frameWidth, height};
}

void DrawImageListItemToDC(TCustomImageList* list, platform::HDC dc, int x, int y, int index, int blend,
                           std::uint32_t keyColor, int frame, int frames, bool reflected) {
    if (!list || !dc || list->Width() <= 0 || list->Height() <= 0) return;
    const int width = list->Width();
    // A mirrored image of height 32 needs 32 + 16 = 48 rows.
    const int height = list->Height() + (reflected ? list->Height() / kMirrorShare : 0);
    auto scratch = NewBitmap32(width, height);
    // The DC's present pixels are fetched first, so the image is blended with what is really
    // behind it and untouched parts go back unchanged.
    platform::BitBlt(scratch->Canvas()->Handle(), 0, 0, width, height, dc, x, y, platform::SRCCOPY);
    DrawImageListItem(list, *scratch, 0, 0, index, blend, keyColor, frame, frames, reflected);
    platform::BitBlt(dc, x, y, width, height, scratch->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}

// An empty bitmap takes the list's size, any other keeps its own. An alpha list's stored image
// data comes first; the list's own image is used only when there is no such data.
bool GetImageBitmap32(TCustomImageList* list, int index, TBitmap* bitmap) {
    if (!list || !bitmap || index < 0 || index >= list->Count()) return false;
    if (bitmap->Empty()) bitmap->SetSize(list->Width(), list->Height());
    const int width = bitmap->Width(), height = bitmap->Height();
    // The item count is checked separately, because index has so far been compared only with the
    // list's Count().
    if (auto* alpha = dynamic_cast<TSkAlphaImageList*>(list); alpha && index < alpha->Items()->Count()) {
        TSkImgListItem& item = *alpha->Items()->Item(index);
        if (item.ImgData().Size() > 0) {
            // Icon data ends the call with false instead of falling back to the list's own image.
            if (item.ImageFormat == TSkImageFormat::ifICO) return false;
            const bool listSize = width == list->Width() && height == list->Height();
            std::unique_ptr<TBitmap> picture = alpha->CreateItemBitmap(index, width, height, listSize);
            if (!picture) return false;
            bitmap->Assign(picture.get());
            return true;
        }
    }
    // The list's own image, at the top left of a bitmap of the caller's size.
    TBitmap image;
    if (!list->GetBitmap(index, &image)) return false;
    auto sized = NewBitmap32(width, height);
    // The image is not scaled: a larger one is cropped at the right and bottom, and one of 16 x 16
    // fills only the top left quarter of a 32 x 32 bitmap.
    CopyRect(*sized, 0, 0, image, TRect{0, 0, std::min(width, image.Width()), std::min(height, image.Height())});
    bitmap->Assign(sized.get());
    MakeAlphaFromCorner(*bitmap);
    return true;
}
