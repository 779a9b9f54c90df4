/*
 * Publishes a title icon's glyph, size and visibility as properties, picks an icon size for a
 * title height, and copies one icon's settings into another, repainting the form's frame when the
 * visibility changes.
 */
#include "skin/forms/provider/TitleIcon.h"

#include "skin/forms/provider/SkinProvider.h"

#include "ui/core/PublishedProperties.h"

const TClassInfo& TSkTitleIcon::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkTitleIcon>("TSkTitleIcon", TPersistent::StaticClass())
            .Object("Glyph", &TBitmap::StaticClass, &TSkTitleIcon::Glyph, &TSkTitleIcon::SetGlyph)
            .Integer("Height", &TSkTitleIcon::Height, &TSkTitleIcon::Height, 0)
            .Integer("Width", &TSkTitleIcon::Width, &TSkTitleIcon::Width, 0)
            .Boolean("Visible", &TSkTitleIcon::Visible, &TSkTitleIcon::SetVisible, true)
            .Build();
    return info;
}

namespace {

constexpr int kSmallIcon = 16, kHalfIcon = 8, kPixelIcon = 1, kLowestTitle = -100;

}  // namespace

// The result steps with the height: 8 gives 1, 9 to 16 give 8, and 17 or more gives 16.
int DefaultIconSize(int height) {
    if (height >= kLowestTitle && height <= kHalfIcon) return kPixelIcon;
    if (height > kHalfIcon && height <= kSmallIcon) return kHalfIcon;
    return kSmallIcon;
}

TSkTitleIcon::TSkTitleIcon(TSkinProvider* provider) : provider_(provider) {}

void TSkTitleIcon::SetVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    if (provider_ && !provider_->ComponentState().Contains(TComponentStateItem::csLoading)) RepaintFormFrame(*provider_);
}

void TSkTitleIcon::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TSkTitleIcon*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    glyph_->Assign(other->glyph_.get());
    Width = other->Width;
    Height = other->Height;
    // Comes last and through the setter, so a repaint caused by a changed visibility already finds
    // the new glyph and size.
    SetVisible(other->visible_);
}
