/*
 * Decides which image list, index and frame size a combo edit's button shows, and passes blend,
 * greying and hint through to that button. The queries all rest on OwnImagesValid: when the normal
 * index names no image of the chosen list, list and index both switch to the default glyphs
 * together. A changed list or index is stored first, then UpdateButton tells the button its frame
 * count and invalidates the edit.
 */
#include "skin/controls/comboedit/SkGlyphMode.h"

#include "skin/controls/comboedit/EditGlyphArt.h"
#include "skin/controls/comboedit/SkCustomComboEdit.h"
#include "skin/controls/comboedit/SkEditButton.h"

#include "skin/controls/images/SkAlphaImageList.h"

#include "ui/core/PublishedProperties.h"
#include "ui/graphics/ImageList.h"

const TClassInfo& TSkGlyphMode::StaticClass() {
    using G = TSkGlyphMode;
    static const TClassInfo info =
        TPublished<G>("TSkGlyphMode", TPersistent::StaticClass())
            .Object("Images", &TCustomImageList::StaticClass, &G::Images, &G::SetImages)
            .Integer("ImageIndex", &G::ImageIndex, &G::SetImageIndex, -1)
            .Integer("ImageIndexHot", &G::ImageIndexHot, &G::SetImageIndexHot, -1)
            .Integer("ImageIndexPressed", &G::ImageIndexPressed, &G::SetImageIndexPressed, -1)
            .Integer("Blend", &G::Blend, &G::SetBlend, 0)
            .Boolean("Grayed", &G::Grayed, &G::SetGrayed, false)
            .String("Hint", &G::Hint, &G::SetHint)
            .Stored([](const G& g) { return !g.Hint().empty(); })
            .Build();
    return info;
}

TSkGlyphMode::TSkGlyphMode(TSkCustomComboEdit& owner) : owner_(owner) {}

TSkEditButton* TSkGlyphMode::GlyphButton() const { return owner_.EditButton(); }

// False before the button exists, while it loads and while it is being destroyed. Blend and Grayed
// then read as 0 and false, and their setters do nothing.
bool TSkGlyphMode::ButtonReady() const {
    const TSkEditButton* button = GlyphButton();
    return button && !button->ComponentState().Contains(TComponentStateItem::csLoading) &&
           !button->ComponentState().Contains(TComponentStateItem::csDestroying);
}

void TSkGlyphMode::SetImages(TCustomImageList* value) {
    // Setting the same list again stops here, so the free notification is registered once per
    // list.
    if (value == images_) return;
    // The edit hears of the list's freeing and lets it go through here.
    if (images_) images_->RemoveFreeNotification(&owner_);
    images_ = value;
    if (images_) images_->FreeNotification(&owner_);
    UpdateButton();
}

void TSkGlyphMode::SetIndex(int& field, int value) {
    if (value == field) return;
    field = value;
    UpdateButton();
}

void TSkGlyphMode::SetImageIndex(int value) { SetIndex(imageIndex_, value); }
void TSkGlyphMode::SetImageIndexHot(int value) { SetIndex(imageIndexHot_, value); }
void TSkGlyphMode::SetImageIndexPressed(int value) { SetIndex(imageIndexPressed_, value); }

int TSkGlyphMode::Blend() const { return ButtonReady() ? GlyphButton()->Blend() : 0; }
void TSkGlyphMode::SetBlend(int value) {
    if (ButtonReady()) GlyphButton()->SetBlend(value);
}
bool TSkGlyphMode::Grayed() const { return ButtonReady() && GlyphButton()->Grayed(); }
void TSkGlyphMode::SetGrayed(bool value) {
    if (ButtonReady()) GlyphButton()->SetGrayed(value);
}

// Without a button the edit's own hint is returned, while SetHint stores nothing.
std::string TSkGlyphMode::Hint() const { return GlyphButton() ? GlyphButton()->Hint() : owner_.Hint(); }
void TSkGlyphMode::SetHint(const std::string& value) {
    if (GlyphButton()) GlyphButton()->SetHint(value);
}

bool TSkGlyphMode::OwnImagesValid() const { return images_ && imageIndex_ >= 0 && imageIndex_ < images_->Count(); }

TCustomImageList* TSkGlyphMode::ImagesInUse() const {
    return OwnImagesValid() ? images_ : static_cast<TCustomImageList*>(&DefaultEditGlyphs());
}

// A hot or pressed index outside the list falls back to the normal one. With 5 images, normal 2
// and hot -1, state 1 gives 2.
int TSkGlyphMode::IndexForState(int state) const {
    if (!OwnImagesValid()) return owner_.DefaultGlyphIndex;
    const int wanted = state == 2 ? imageIndexPressed_ : state == 1 ? imageIndexHot_ : imageIndex_;
    return wanted >= 0 && wanted < images_->Count() ? wanted : imageIndex_;
}

int TSkGlyphMode::FrameCount() const {
    const TCustomImageList* list = ImagesInUse();
    const int w = list->Width(), h = list->Height();
    // A 48 by 16 image counts as 3 frames, a 40 by 16 one as 1. The height test comes first
    // because the remainder by 0 is undefined.
    return h > 0 && w % h == 0 ? w / h : 1;
}

int TSkGlyphMode::GlyphWidth() const {
    if (!owner_.ButtonHasGlyph()) return 0;
    // The width of one frame, not of the whole strip: 48 / 3 = 16.
    return ImagesInUse()->Width() / FrameCount();
}

int TSkGlyphMode::GlyphHeight() const { return ImagesInUse()->Height(); }

void TSkGlyphMode::UpdateButton() {
    TSkEditButton* button = GlyphButton();
    if (!button) return;
    button->SetNumGlyphs(FrameCount());
    owner_.Invalidate();
}
