/*
 * Holds the skinned bit button's properties and condenses them into the record its painting works
 * from. Most setters ignore an unchanged value, store a new one and call Changed. The picture
 * comes either from an image list or from the button's own glyph, and the list wins: Loaded drops
 * the glyph and GlyphProps passes the list whenever HasImage() holds. GlyphProps takes its
 * rectangle from GlyphRect, so pressing and reflection are already included.
 */
#include "skin/controls/buttons/SkBitBtn.h"

#include "skin/controls/buttons/GlyphButtonProperties.h"

#include "skin/forms/glyphs/ButtonGlyph.h"

#include "ui/actions/ActionList.h"
#include "ui/actions/CustomAction.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Bitmap.h"

#include <algorithm>

namespace {

constexpr int kFullBlend = 100;

}  // namespace

const TClassInfo& TSkBitBtn::StaticClass() {
    static const TClassInfo info =
        PublishGlyphButtonParts(TPublished<TSkBitBtn>("TSkBitBtn", TBitBtn::StaticClass()))
            .Boolean("Down", &TSkBitBtn::Down, &TSkBitBtn::SetDown, false)
            .Integer("FocusMargin", &TSkBitBtn::FocusMargin, &TSkBitBtn::SetFocusMargin, 1)
            .Boolean("ShowFocus", &TSkBitBtn::ShowFocus, &TSkBitBtn::SetShowFocus, true)
            .Boolean("WordWrap", &TSkBitBtn::WordWrap, &TSkBitBtn::SetWordWrap, true)
            // read in place from form data; Loaded drops it when an image of the list wins
            .Object("Glyph", &TBitmap::StaticClass, [](TSkBitBtn& b) { return b.Glyph(); }, nullptr)
            .Stored(&TSkBitBtn::HasGlyph)
            .Build();
    return info;
}

TSkBitBtn::TSkBitBtn(TComponent* owner) : TSkPushButton<TBitBtn>(owner, Kind) {
    // Without csOpaque the control does not claim to fill its whole rectangle, so what lies behind
    // it is painted too.
    ControlStyle.Exclude(TControlStyleItem::csOpaque);
    SkinData()->SetSkinSection("BUTTON");
    SkinData()->AfterOwnerLoaded();
}

void TSkBitBtn::Loaded() {
    TBitBtn::Loaded();
    // Called again after the constructor's call, since the stored skin properties have been read
    // by now.
    SkinData()->AfterOwnerLoaded();
    // An image of the list wins over a glyph stored with the form.
    if (HasImage()) SetGlyph(nullptr);
}

void TSkBitBtn::ActionChange(TObject* sender, bool checkDefaults) {
    TSkPushButton::ActionChange(sender, checkDefaults);
    // While the form is loading, the stored Images and ImageIndex may not have been read yet, and
    // the action's values must not take their place.
    if (IsLoading()) return;
    if (auto* action = dynamic_cast<TCustomAction*>(sender)) {
        // The action only fills gaps: its list is taken when the button has none, its index when
        // the button's is still -1, the published default.
        if (action->ActionList() && !Images()) SetImages(action->ActionList()->Images());
        if (ImageIndex() == -1) SetImageIndex(action->ImageIndex());
    }
    if (!IsDestroying()) Changed();
}

void TSkBitBtn::SetBlend(int value) {
    // Clamped before the comparison, so setting 150 on a button already at 100 changes nothing.
    value = std::clamp(value, 0, kFullBlend);
    if (blend_ == value) return;
    blend_ = value;
    Changed();
}

void TSkBitBtn::SetGrayed(bool value) {
    if (grayed_ == value) return;
    grayed_ = value;
    Changed();
}

void TSkBitBtn::SetImageIndex(int value) {
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    Changed();
}

void TSkBitBtn::SetShowCaption(bool value) {
    if (showCaption_ == value) return;
    showCaption_ = value;
    Changed();
}

void TSkBitBtn::SetAlignment(TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    Changed();
}

void TSkBitBtn::SetTextAlignment(TAlignment value) {
    if (textAlignment_ == value) return;
    textAlignment_ = value;
    Changed();
}

void TSkBitBtn::SetWordWrap(bool value) {
    if (wordWrap_ == value) return;
    wordWrap_ = value;
    Changed();
}

void TSkBitBtn::SetDisabledGlyphKind(int value) {
    if (disabledGlyphKind_ == value) return;
    disabledGlyphKind_ = value;
    Changed();
}

void TSkBitBtn::SetDrawOverBorder(bool value) {
    if (drawOverBorder_ == value) return;
    drawOverBorder_ = value;
    Changed();
}

void TSkBitBtn::SetTextOffset(int value) {
    if (textOffset_ == value) return;
    textOffset_ = value;
    Changed();
}

void TSkBitBtn::SetGlyph(const TBitmap* glyph) {
    TBitBtn::SetGlyph(glyph);
    // There is no test for an equal glyph: each call counts as a change, clearing with null
    // included, because the bitmap's content may differ behind the same pointer.
    ++glyphChanges_;
    Changed();
}

TRect TSkBitBtn::GlyphRect() const {
    const TPoint size = GlyphSize();
    TRect r(glyphOrigin_.X, glyphOrigin_.Y, glyphOrigin_.X + size.X, glyphOrigin_.Y + size.Y);
    // The image moves by one pixel right and down while pressed, like the shift in
    // TSkButtonLayout.
    if (CurrentState() == lkPressed) r = TRect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
    if (reflected_) {
        // Room for the reflection is made by raising the image by a sixth of its width, rounded
        // down: a width of 32 gives 5. The size stays the same.
        const int lift = r.Width() / 6;
        r = TRect(r.Left, r.Top - lift, r.Right, r.Bottom - lift);
    }
    return r;
}

TSkGlyphButtonProps TSkBitBtn::GlyphProps() const {
    TSkGlyphButtonProps p;
    p.Kind = TSkGlyphButtonKind::BitBtn;
    // The list is passed only when it really supplies an image; otherwise the null leaves Glyph as
    // the picture source.
    p.Images = HasImage() ? images_ : nullptr;
    // Glyph() is not const, so the cast is needed to reach it from this const method.
    p.Glyph = const_cast<TSkBitBtn*>(this)->Glyph();
    p.ImageIndex = imageIndex_;
    p.SkinData = SkinData();
    p.GlyphRect = GlyphRect();
    p.NumGlyphs = NumGlyphs();
    p.Blend = blend_;
    p.Down = Down();
    p.Grayed = grayed_;
    // States above lkPressed are lowered to lkPressed. The braces make an int of the constant so
    // that both arguments of std::min have one type.
    p.State = std::min(CurrentState(), int{lkPressed});
    p.DisabledGlyphKind = disabledGlyphKind_;
    p.Reflected = reflected_;
    return p;
}
