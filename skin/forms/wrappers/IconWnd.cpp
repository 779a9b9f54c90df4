// Icon and bitmap statics: the picture the static holds over the skinned
// background, a bitmap with its own alpha blended, a larger one cut to the
// window.

#include "skin/forms/wrappers/StaticWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/ImageBlend.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Icons.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

// Only the two lowest style bits are compared: SS_ICON is 3 and gives 3, while SS_BITMAP is 0x0E
// and gives 2, so a bitmap static never passes for an icon one.
constexpr platform::LONG_PTR kStaticTypeBits = 0x3;
constexpr int kAlphaBits = 32;

// A copy of a bitmap the static owns, with its alpha when it has one.
std::unique_ptr<TBitmap> CopyPicture(platform::HBITMAP picture) {
    platform::BITMAP info{};
    // A missing handle, a failed query or a size without pixels gives an empty bitmap instead of
    // null, so the caller can test Empty() without a null check.
    if (!picture || !platform::GetObject(picture, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return std::make_unique<TBitmap>();
    auto copy = std::make_unique<TBitmap>(info.bmWidth, info.bmHeight,
                                          info.bmBitsPixel == kAlphaBits ? TPixelFormat::pf32bit : TPixelFormat::pfDevice);
    platform::HDC source = platform::CreateCompatibleDC(nullptr);
    platform::HGDIOBJ old = platform::SelectObject(source, picture);
    // A straight copy between two 32 bit bitmaps carries the alpha byte along with the colours,
    // which the blend in DrawContent needs.
    platform::BitBlt(copy->Canvas()->Handle(), 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, platform::SRCCOPY);
    // The static's bitmap must leave the DC before the DC is deleted; the handle stays the
    // static's and is not freed here.
    platform::SelectObject(source, old);
    platform::DeleteDC(source);
    return copy;
}

}  // namespace

TxIconWnd::TxIconWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                     TSkCommonData* skinData)
    : TxStaticWnd(handle, sectionName, manager, skinData),
      ShowsBitmap((platform::GetWindowLongPtr(handle, platform::GWL_STYLE) & kStaticTypeBits) != platform::SS_ICON) {}

// Draws over what the cache already holds and returns false when the static has no picture, so
// nothing was added.
bool TxIconWnd::DrawContent() {
    TBitmap& cache = *SkinData->CacheBitmap;
    if (!ShowsBitmap) {
        auto icon = reinterpret_cast<platform::HICON>(platform::SendMessage(WindowHandle, platform::STM_GETICON, 0, 0));
        if (!icon) return false;
        // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size. The icon
        // belongs to the static and is not destroyed.
        platform::DrawIconEx(cache.Canvas()->Handle(), 0, 0, icon, 0, 0, 0, nullptr, platform::DI_NORMAL);
        return true;
    }
    // The picture is fetched once and kept. An empty copy counts as fetched too, so it is not
    // asked for again while BitmapImage is set.
    if (!BitmapImage)
        BitmapImage = CopyPicture(reinterpret_cast<platform::HBITMAP>(
            platform::SendMessage(WindowHandle, platform::STM_GETIMAGE, platform::IMAGE_BITMAP, 0)));
    if (BitmapImage->Empty()) return false;
    // The smaller size wins on each axis and nothing is scaled: a 48x20 picture in a 32x32 cache
    // draws its left 32x20 part.
    const int width = std::min(cache.Width(), BitmapImage->Width());
    const int height = std::min(cache.Height(), BitmapImage->Height());
    if (BitmapImage->PixelFormat() == TPixelFormat::pf32bit) {
        BlendImage32(TRect(0, 0, width, height), TRect(0, 0, width, height), cache, false, 0, kNoTint, false,
                     DefaultParentCache, *BitmapImage);
    } else {
        platform::BitBlt(cache.Canvas()->Handle(), 0, 0, width, height, BitmapImage->Canvas()->Handle(), 0, 0,
                         platform::SRCCOPY);
    }
    return true;
}
