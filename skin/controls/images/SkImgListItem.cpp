/*
 * Stores one picture's file bytes, copies them between items and streams them as the binary
 * property ImgData beside the published formats. The bytes are the source and ItemCache is only
 * derived from them, so both ways of replacing them here, Assign and reading from a stream, also
 * drop the cached bitmap.
 */
#include "skin/controls/images/SkImgListItem.h"

#include "skin/controls/images/SkAlphaImageList.h"

#include "ui/core/Filer.h"
#include "ui/core/PublishedProperties.h"

const TEnumInfo& SkImageFormatInfo() {
    // The names stand in the order of the enum's values, so ifICO at position 1 matches its value
    // 1; a new format must be added at the same place in both.
    static const TEnumInfo info("TSkImageFormat", {"ifPNG", "ifICO", "ifBMP32"});
    return info;
}

const TEnumInfo& PixelFormatInfo() {
    static const TEnumInfo info("TPixelFormat", {"pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit",
                                                 "pf24bit", "pf32bit", "pfCustom"});
    return info;
}

const TClassInfo& TSkImgListItem::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkImgListItem>("TSkImgListItem", TCollectionItem::StaticClass())
            .Enumeration("ImageFormat", SkImageFormatInfo(), &TSkImgListItem::ImageFormat,
                         &TSkImgListItem::ImageFormat)
            .Enumeration("PixelFormat", PixelFormatInfo(), &TSkImgListItem::PixelFormat, &TSkImgListItem::PixelFormat,
                         static_cast<std::int64_t>(TPixelFormat::pf32bit))
            .Build();
    return info;
}

// The cast leaves ownerItems_ null when the item is made without a collection or in one of another
// kind.
TSkImgListItem::TSkImgListItem(TCollection* collection)
    : TCollectionItem(collection), ownerItems_(dynamic_cast<TSkImgListItems*>(collection)) {}

TSkImgListItem::~TSkImgListItem() = default;

void TSkImgListItem::Assign(const TPersistent* source) {
    auto* other = dynamic_cast<const TSkImgListItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    // Without this return, Clear would empty the very bytes that are to be copied.
    if (other == this) return;
    ImageFormat = other->ImageFormat;
    PixelFormat = other->PixelFormat;
    DecodedWidth = other->DecodedWidth;
    DecodedHeight = other->DecodedHeight;
    // Clearing first matters when the new file is shorter: 100 bytes written over 300 would leave
    // 200 old ones behind them.
    imgData_.Clear();
    imgData_.WriteBuffer(other->imgData_.Memory(), static_cast<std::int64_t>(other->imgData_.Bytes().size()));
    imgData_.SetPosition(0);
    ItemCache.reset();
}

void TSkImgListItem::AssignTo(TPersistent* dest) const {
    if (auto* item = dynamic_cast<TSkImgListItem*>(dest)) item->Assign(this);
    else TCollectionItem::AssignTo(dest);
}

void TSkImgListItem::DefineProperties(TFiler& filer) {
    TCollectionItem::DefineProperties(filer);
    filer.DefineBinaryProperty(
        "ImgData",
        [this](TStream& s) {
            imgData_.Clear();
            imgData_.LoadFromStream(s);
            ItemCache.reset();
        },
        [this](TStream& s) { s.WriteBuffer(imgData_.Memory(), imgData_.Size()); }, true);
}

const TClassInfo& TSkImgListItems::StaticClass() {
    static const TClassInfo info = TPublished<TSkImgListItems>("TSkImgListItems", TCollection::StaticClass()).Build();
    return info;
}

// The class given here is what the collection makes its items from, which is what lets Item and
// AddItem cast without a check.
TSkImgListItems::TSkImgListItems(TSkAlphaImageList* owner) : TCollection(TSkImgListItem::StaticClass(), owner) {}
