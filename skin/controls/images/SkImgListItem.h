#pragma once
// One picture of an alpha image list, kept as the bytes of its image file
// (PNG, ICO or BMP) so that it goes into the form data whole, with the
// 32-bit bitmap last handed out for it.

#include "ui/core/Collection.h"
#include "ui/core/MemoryStream.h"
#include "ui/graphics/Bitmap.h"

#include <cstdint>
#include <memory>

class TEnumInfo;
class TSkAlphaImageList;

enum class TSkImageFormat : std::uint8_t { ifPNG = 0, ifICO = 1, ifBMP32 = 2 };

const TEnumInfo& SkImageFormatInfo();
const TEnumInfo& PixelFormatInfo();

class TSkImgListItems;

class TSkImgListItem : public TCollectionItem {
    DECLARE_CLASS_INFO
public:
    explicit TSkImgListItem(TCollection* collection);
    ~TSkImgListItem() override;

    TSkImageFormat ImageFormat = TSkImageFormat::ifPNG;
    // Stored and copied; the drawing goes by the file itself.
    TPixelFormat PixelFormat = TPixelFormat::pf32bit;
    TSkImgListItems* OwnerItems() const { return ownerItems_; }
    // The size the file had when the list's own images were made from it.
    int DecodedWidth = 0;
    int DecodedHeight = 0;
    TMemoryStream& ImgData() { return imgData_; }
    const TMemoryStream& ImgData() const { return imgData_; }
    // The last bitmap handed out, while the list caches.
    std::unique_ptr<TBitmap> ItemCache;

    void Assign(const TPersistent* source) override;
    void DefineProperties(TFiler& filer) override;

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    TSkImgListItems* ownerItems_;
    TMemoryStream imgData_;
};

class TSkImgListItems : public TCollection {
    DECLARE_CLASS_INFO
public:
    explicit TSkImgListItems(TSkAlphaImageList* owner);
    TSkImgListItem* Item(int index) const { return static_cast<TSkImgListItem*>(Items(index)); }
    TSkImgListItem* AddItem() { return static_cast<TSkImgListItem*>(Add()); }
};
