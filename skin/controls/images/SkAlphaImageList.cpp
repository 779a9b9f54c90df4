/*
 * Keeps each picture in two forms: the image file's bytes in the items, and the list's own images
 * at the list's size. GenerateStdList makes the second from the first, one image per item in the
 * same order, so an index below the item count means the same picture in both. Drawing decodes PNG
 * and BMP items through CreateItemBitmap, while icons and images without an item come from the
 * list's own pixels. Change reacts to edits of the list, but stays silent until systemListBuilt_
 * is set and while selfChanging_ is set.
 */
#include "skin/controls/images/SkAlphaImageList.h"

#include "skin/controls/images/ImageDecoding.h"
#include "skin/controls/images/ImageListDrawing.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/pixels/ImageBlend.h"
#include "skin/core/png/PngIcons.h"

#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Icon.h"
#include "ui/graphics/DrawingStylePixels.h"
#include "ui/graphics/ImagePixels.h"

#include "platform/gdi/Blits.h"
#include "platform/window/Icons.h"

#include <algorithm>

const TClassInfo& TSkAlphaImageList::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkAlphaImageList>("TSkAlphaImageList", TImageList::StaticClass())
            .Object("Items", &TSkImgListItems::StaticClass, &TSkAlphaImageList::Items, &TSkAlphaImageList::SetItems)
            .Boolean("UseCache", &TSkAlphaImageList::UseCache, &TSkAlphaImageList::SetUseCache, true)
            .Build();
    return info;
}

// The list changes its own images: change notices wait until it is done.
class TSkSelfChange {
public:
    // The earlier value is kept so that guards can nest: Assign holds one while GenerateStdList
    // makes another, and the inner one must leave the flag set when it ends.
    explicit TSkSelfChange(TSkAlphaImageList& list) : list_(list), was_(list.selfChanging_) {
        list_.selfChanging_ = true;
    }
    ~TSkSelfChange() { list_.selfChanging_ = was_; }
    TSkSelfChange(const TSkSelfChange&) = delete;
    TSkSelfChange& operator=(const TSkSelfChange&) = delete;

private:
    TSkAlphaImageList& list_;
    bool was_;
};

namespace {

// A picture as a system icon of the list's size, straight alpha.
platform::IconImage ListSizedPicture(TIcon& icon, int width, int height) {
    // CopyImage makes a new icon that belongs to this function, so it is destroyed once its pixels
    // are read; the TIcon keeps its own handle.
    platform::HICON sized = static_cast<platform::HICON>(
        platform::CopyImage(icon.Handle(), platform::IMAGE_ICON, width, height, 0));
    platform::IconImage image = platform::IconImageOf(sized);
    platform::DestroyIcon(sized);
    return image;
}

// Icon files are loaded as they are, after rewinding the stream; the other formats are decoded to
// a bitmap first. Exceptions from a damaged file pass to the caller.
std::unique_ptr<TIcon> ItemIcon(TSkImgListItem& item) {
    if (item.ImageFormat == TSkImageFormat::ifICO) {
        item.ImgData().SetPosition(0);
        auto icon = std::make_unique<TIcon>();
        icon->LoadFromStream(item.ImgData());
        return icon;
    }
    std::unique_ptr<TBitmap> picture = ReadImageFile(item.ImageFormat, item.ImgData());
    return GraphicToIcon(*picture);
}

// The colour an image put straight into the list marks its see-through pixels with.
constexpr std::uint32_t kDirectImageKey = 0xFF00FF;
// The top byte is masked off, so 0xFFFF00FF counts as the key just as 0x00FF00FF does.
bool HasKeyPixels(const TPixels& pixels) {
    return std::any_of(pixels.begin(), pixels.end(),
                       [](std::uint32_t p) { return (p & 0xFFFFFFu) == kDirectImageKey; });
}

}  // namespace

TSkAlphaImageList::TSkAlphaImageList(TComponent* owner)
    : TImageList(owner), items_(std::make_unique<TSkImgListItems>(this)) {}

TSkAlphaImageList::~TSkAlphaImageList() = default;

void TSkAlphaImageList::SetUseCache(bool value) {
    useCache_ = value;
    for (int i = 0; i < items_->Count(); ++i) items_->Item(i)->ItemCache.reset();
}

// The build waits for loading to end because the items get their file bytes from the form data.
// The flag is set here even for a list without items, so that Change starts to answer.
void TSkAlphaImageList::Loaded() {
    TImageList::Loaded();
    if (!systemListBuilt_) GenerateStdList();
    systemListBuilt_ = true;
}

// Clears the images and adds one for each item. The guard keeps these steps from coming back
// through Change, which would start another rebuild while the counts still differ.
void TSkAlphaImageList::GenerateStdList() {
    TSkSelfChange guard(*this);
    Clear();
    const platform::IconImage blank{Width(), Height(),
                                    std::vector<std::uint32_t>(static_cast<std::size_t>(Width()) * Height(), 0)};
    for (int i = 0; i < items_->Count(); ++i) {
        TSkImgListItem& item = *items_->Item(i);
        platform::IconImage picture = blank;
        try {
            std::unique_ptr<TIcon> icon = ItemIcon(item);
            item.DecodedWidth = icon ? icon->Width() : 0;
            item.DecodedHeight = icon ? icon->Height() : 0;
            if (icon && !icon->Empty()) picture = ListSizedPicture(*icon, Width(), Height());
        } catch (const Exception&) {
            // A damaged file keeps its index, so the items after it stay in place.
            item.DecodedWidth = item.DecodedHeight = 0;
        }
        // AddPixels must get exactly Width x Height pixels, 256 for a 16 x 16 list. A conversion
        // that gives another count is replaced by the blank, so the item still takes up its index.
        if (picture.pixels.size() != blank.pixels.size()) picture = blank;
        AddPixels(picture.pixels);
    }
    if (items_->Count() > 0) systemListBuilt_ = true;
}

// An item caches a single size. Asking for 16 x 16 and then 32 x 32 drops the first bitmap, so
// alternating sizes decode the file every time. The caller owns the bitmap object it gets; the
// cached one stays with the item.
std::unique_ptr<TBitmap> TSkAlphaImageList::CachedCopy(TSkImgListItem& item, int width, int height) {
    if (!useCache_ || !item.ItemCache) return nullptr;
    if (item.ItemCache->Width() != width || item.ItemCache->Height() != height) {
        item.ItemCache.reset();
        return nullptr;
    }
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(item.ItemCache.get());
    return copy;
}

std::unique_ptr<TBitmap> TSkAlphaImageList::DecodeItem(TSkImgListItem& item, int width, int height) {
    std::unique_ptr<TBitmap> picture;
    try {
        picture = ReadImageFile(item.ImageFormat, item.ImgData());
    } catch (const Exception&) {
        return nullptr;  // painting reports nothing: a damaged picture is not drawn
    }
    if (picture->Empty()) return nullptr;
    if (picture->Width() != width || picture->Height() != height) picture = ResizeImage(*picture, width, height);
    // Pixels without an alpha byte are widened to 32 bits before MakeAlphaFromCorner runs, as it
    // needs somewhere to put the alpha.
    if (picture->PixelFormat() != TPixelFormat::pf32bit) picture->SetPixelFormat(TPixelFormat::pf32bit);
    MakeAlphaFromCorner(*picture);
    return picture;
}

std::unique_ptr<TBitmap> TSkAlphaImageList::CreateItemBitmap(int index, int width, int height, bool mayCache) {
    // The index must be valid for both the images and the items: with three items and four images,
    // index 3 is an image put straight into the list and gives null.
    if (index < 0 || index >= Count() || index >= items_->Count() || width <= 0 || height <= 0) return nullptr;
    TSkImgListItem& item = *items_->Item(index);
    if (item.ImgData().Size() == 0) return nullptr;
    if (item.ImageFormat == TSkImageFormat::ifICO) {
        // Icons are read back from the list's own images, at the list's size.
        auto bitmap = std::make_unique<TBitmap>();
        if (!GetBitmap(index, bitmap.get())) return nullptr;
        return bitmap;
    }
    if (std::unique_ptr<TBitmap> cached = CachedCopy(item, width, height)) return cached;
    std::unique_ptr<TBitmap> picture = DecodeItem(item, width, height);
    // Only a successful decode is stored, so a file that could not be read is tried again on the
    // next call.
    if (picture && useCache_ && mayCache) {
        item.ItemCache = std::make_unique<TBitmap>();
        item.ItemCache->Assign(picture.get());
    }
    return picture;
}

void TSkAlphaImageList::CopyImages(const TSkAlphaImageList& source) {
    items_->Assign(source.items_.get());
    GenerateStdList();
}

void TSkAlphaImageList::Assign(const TPersistent* source) {
    if (!source) {
        {
            // The guard ends with this block, before the listeners are told. They are told through
            // the base class, since the override would stay silent with systemListBuilt_ false.
            // The items keep their files.
            TSkSelfChange guard(*this);
            Clear();
            systemListBuilt_ = false;
        }
        TImageList::Change();
        return;
    }
    auto* other = dynamic_cast<const TSkAlphaImageList*>(source);
    if (!other) {
        TImageList::Assign(source);
        return;
    }
    if (other == this) return;
    TSkSelfChange guard(*this);
    Clear();
    Masked = other->Masked;
    ImageType = other->ImageType;
    DrawingStyle = other->DrawingStyle;
    ShareImages = other->ShareImages;
    // The size must be set before CopyImages, because GenerateStdList makes the images at the
    // current Width and Height.
    SetSize(other->Width(), other->Height());
    SetBkColor(other->BkColor());
    BlendColor = other->BlendColor;
    CopyImages(*other);
}

void TSkAlphaImageList::AssignTo(TPersistent* dest) const {
    if (auto* list = dynamic_cast<TSkAlphaImageList*>(dest)) list->Assign(this);
    else TImageList::AssignTo(dest);
}

// Compares the counts to find out what happened. With 5 items and 3 images the images are rebuilt
// from the items; with 5 and 5 only the listeners are told; with 5 items and 6 images, one was put
// in directly and its key colour is handled. At design time the notice is just passed on.
void TSkAlphaImageList::Change() {
    if (selfChanging_ || IsLoading() || !systemListBuilt_) return;
    const bool designing = ComponentState().Contains(TComponentStateItem::csDesigning);
    if (designing) {
        TImageList::Change();
        return;
    }
    if (items_->Count() >= Count()) {
        if (items_->Count() > Count()) GenerateStdList();
        TImageList::Change();
        return;
    }
    // Images were put straight into the list: the listeners hear first, then
    // those without alpha lose their key colour.
    TImageList::Change();
    KeyOutDirectImages();
}

void TSkAlphaImageList::KeyOutDirectImages() {
    // Replace changes the list, and without the guard its notice could lead through Change back
    // into this loop.
    TSkSelfChange guard(*this);
    for (int i = 0; i < Count(); ++i) {
        TPixels pixels = Pixels(i);
        if (!CameWithoutAlpha(i) || !HasKeyPixels(pixels)) continue;
        KeyOut(pixels, static_cast<TColor>(kDirectImageKey));
        const std::unique_ptr<TBitmap> image = NewBitmap32(Width(), Height());
        WritePixels(*image, Width(), Height(), pixels);
        Replace(i, image.get(), nullptr);
    }
}

void TSkAlphaImageList::DoDraw(int index, TCanvas* canvas, int x, int y, TDrawingStyle style, bool) {
    if (!canvas || index < 0 || index >= Count()) return;
    const bool fromFile =
        index < items_->Count() && items_->Item(index)->ImageFormat != TSkImageFormat::ifICO;
    std::unique_ptr<TBitmap> picture = fromFile ? CreateItemBitmap(index, Width(), Height()) : nullptr;
    // A PNG or BMP item whose picture cannot be made also ends here and shows its list image,
    // which is blank if the file was damaged when the images were built.
    if (!picture) {
        // Icons, and images put straight into the list, blend from the list's own pixels.
        BlendPixels(*canvas, x, y, Width(), Height(), StyledPixels(Pixels(index), style, BlendColor));
        return;
    }
    const TRect whole{0, 0, Width(), Height()};
    if (MixesBlendColor(style)) {
        // The file's picture carries straight alpha; the style mixes premultiplied pixels.
        TPixels pixels = ReadPixels(*picture, whole);
        // For example, a red of 255 at alpha 128 becomes about 128 for the mixing and returns to
        // about 255 before the blend below.
        std::transform(pixels.begin(), pixels.end(), pixels.begin(), PremultiplyPixel);
        pixels = StyledPixels(pixels, style, BlendColor);
        std::transform(pixels.begin(), pixels.end(), pixels.begin(), UnpremultiplyPixel);
        WritePixels(*picture, Width(), Height(), pixels);
    }
    // The target's pixels are fetched first and the picture is blended over them in memory. The
    // final BitBlt copies the whole rectangle without regard to alpha, so the background must
    // already be in it.
    auto under = NewBitmap32(Width(), Height());
    platform::BitBlt(under->Canvas()->Handle(), 0, 0, Width(), Height(), canvas->Handle(), x, y, platform::SRCCOPY);
    BlendImage32(whole, whole, *under, false, 0, kNoTint, false, MakeParentCache(under.get(), 0, 0), *picture);
    platform::BitBlt(canvas->Handle(), x, y, Width(), Height(), under->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}

// The leading :: is needed to reach the free function, as the plain name would find this method.
// The frame arguments swap places: count before index here, index before count there.
void TSkAlphaImageList::DrawImageListItem(TBitmap& bitmap, int x, int y, bool reflected, int frameCount,
                                          int frameIndex, std::uint32_t tint, int transparency, int imageIndex) {
    ::DrawImageListItem(this, bitmap, x, y, imageIndex, transparency, tint, frameIndex, frameCount, reflected);
}

void TSkAlphaImageList::DrawImageListItemToDC(platform::HDC dc, int x, int y, bool reflected, int frameCount,
                                              int frameIndex, std::uint32_t tint, int transparency, int imageIndex) {
    ::DrawImageListItemToDC(this, dc, x, y, imageIndex, transparency, tint, frameIndex, frameCount, reflected);
}
