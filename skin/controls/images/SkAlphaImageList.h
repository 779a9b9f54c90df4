#pragma once
// An image list for pictures with per-pixel alpha. Every picture is kept
// as the bytes of its image file (PNG, ICO or 32-bit BMP) in Items, which
// go into the form data; the list's own images, which the class library's
// image-list operations use, are made from them after loading. Skinned
// painting asks for each picture as a 32-bit bitmap with alpha, resized and
// cached per item (ImageListDrawing.h draws it).

#include "skin/controls/images/SkImgListItem.h"
#include "skin/forms/glyphs/GlyphButton.h"

#include "ui/graphics/ImageList.h"

#include <memory>

// The skinned buttons' glyph painter draws its pictures through TSkAlphaImages.
class TSkAlphaImageList : public TImageList, public TSkAlphaImages {
    DECLARE_CLASS_INFO
public:
    explicit TSkAlphaImageList(TComponent* owner);
    ~TSkAlphaImageList() override;

    TSkImgListItems* Items() const { return items_.get(); }
    void SetItems(TSkImgListItems* items) { items_->Assign(items); }
    bool SystemListBuilt() const { return systemListBuilt_; }
    bool UseCache() const { return useCache_; }
    // Switching frees every item's cached bitmap.
    void SetUseCache(bool value);

    // The list's images made again from the items, in order; an item whose
    // file cannot be read takes its place as an empty picture.
    void GenerateStdList();
    // Item `index` as a new 32-bit width x height bitmap with alpha (an icon
    // item's at the list's size); null when there is no such item or its
    // file holds nothing readable. With `mayCache` (and UseCache) the
    // item keeps a copy for the next call of that size.
    std::unique_ptr<TBitmap> CreateItemBitmap(int index, int width, int height, bool mayCache = true);

    // Another alpha image list is copied with its items; null empties the
    // list's images.
    void Assign(const TPersistent* source) override;
    void Loaded() override;

    void DrawImageListItem(TBitmap& bitmap, int x, int y, bool reflected, int frameCount, int frameIndex,
                           std::uint32_t tint, int transparency, int imageIndex) override;
    void DrawImageListItemToDC(platform::HDC dc, int x, int y, bool reflected, int frameCount, int frameIndex,
                               std::uint32_t tint, int transparency, int imageIndex) override;

protected:
    void AssignTo(TPersistent* dest) const override;
    void Change() override;
    void DoDraw(int index, TCanvas* canvas, int x, int y, TDrawingStyle style, bool enabled) override;

private:
    friend class TSkSelfChange;
    void CopyImages(const TSkAlphaImageList& source);
    // The item's picture decoded and brought to width x height.
    std::unique_ptr<TBitmap> DecodeItem(TSkImgListItem& item, int width, int height);
    std::unique_ptr<TBitmap> CachedCopy(TSkImgListItem& item, int width, int height);
    // Images without alpha put straight into the list: 0xFF00FF becomes see-through.
    void KeyOutDirectImages();

    std::unique_ptr<TSkImgListItems> items_;
    bool systemListBuilt_ = false;
    bool selfChanging_ = false;
    bool useCache_ = true;
};
