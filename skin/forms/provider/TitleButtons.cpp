/*
 * Keeps the user's own title buttons as a published collection and draws their glyphs. A button
 * finds its form through the collection that holds it and that collection's provider; either may
 * be absent, and then a change touches the button alone. Changing the glyph drops the glow, while
 * hiding a button also clears its state, its hint and the provider's hot element before the frame
 * is repainted. The glyph painter stands apart from both classes and chooses its way of drawing by
 * the glyph's pixel format.
 */
#include "skin/forms/provider/TitleButtons.h"

#include "skin/forms/animations/TitleButtonGlow.h"
#include "skin/forms/hints/TitleHint.h"
#include "skin/forms/states/MaximizedPlacement.h"

#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/pixels/ImageBlend.h"

#include "ui/core/PublishedProperties.h"
#include "ui/graphics/Canvas.h"

const TClassInfo& TSkTitleButton::StaticClass() {
    // Built once, at the first call. Glyph and Visible are written through their setters, so
    // setting them as published properties has the same side effects as setting them in code; the
    // others go straight to the fields.
    static const TClassInfo info =
        TPublished<TSkTitleButton>("TSkTitleButton", TCollectionItem::StaticClass())
            .Boolean("Enabled", &TSkTitleButton::Enabled, &TSkTitleButton::Enabled, true)
            .Object("Glyph", &TBitmap::StaticClass, &TSkTitleButton::Glyph, &TSkTitleButton::SetGlyph)
            .String("Hint", &TSkTitleButton::Hint, &TSkTitleButton::Hint)
            .String("Name", &TSkTitleButton::Name, &TSkTitleButton::Name)
            .Boolean("UseSkinData", &TSkTitleButton::UseSkinData, &TSkTitleButton::UseSkinData, true)
            .Boolean("Visible", &TSkTitleButton::Visible, &TSkTitleButton::SetVisible, true)
            .Event("OnMouseDown", &TSkTitleButton::OnMouseDown, &TSkTitleButton::OnMouseDown)
            .Event("OnMouseUp", &TSkTitleButton::OnMouseUp, &TSkTitleButton::OnMouseUp)
            .Build();
    return info;
}

TSkTitleButton::TSkTitleButton(TCollection* collection) : TCollectionItem(collection), Name("TSkTitleButton") {
    glyph_->OnChange = [this](TObject*) { FreeGlow(); };
}

TSkTitleButton::~TSkTitleButton() {
    // The handler holds a bare pointer to this button, and glyph_ is destroyed only after this
    // body ends. Unhooked first, the bitmap cannot call back into a button that is partly gone.
    glyph_->OnChange = nullptr;
    FreeGlow();
}

void TSkTitleButton::FreeGlow() { delete Data.Animation; }

void TSkTitleButton::SetVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    auto* buttons = static_cast<TSkTitleButtons*>(Collection());
    TSkinProvider* provider = buttons ? buttons->Provider() : nullptr;
    if (!value) {
        // Hidden under the mouse it leaves no hot look, hint or glow behind;
        // the mouse finds no button there any more.
        Data.State = kStateNormal;
        HideTitleButtonHint();
        FreeGlow();
        // Hit codes count from kHitUserButton by place in the collection: the third button has
        // index 2 and so code 1002. The field is set directly, as the repaint below covers the
        // change.
        if (provider && provider->HotElement == kHitUserButton + Index()) provider->HotElement = 0;
    }
    if (provider) RepaintFormFrame(*provider);
}

void TSkTitleButton::ShowTitleButtonHint() {
    auto* buttons = static_cast<TSkTitleButtons*>(Collection());
    TSkinProvider* provider = buttons ? buttons->Provider() : nullptr;
    // A hint already on show is kept, so a changed Hint text appears only after the old window has
    // been hidden.
    if (hintWindow_ || Hint.empty() || !provider) return;
    hintWindow_ = ShowTitleHint(Hint, MonitorRect(provider->Form()));
}

void TSkTitleButton::HideTitleButtonHint() { hintWindow_.reset(); }

std::string TSkTitleButton::DisplayName() const { return Name.empty() ? TCollectionItem::DisplayName() : Name; }

// Visibility stays the button's own.
void TSkTitleButton::Assign(const TPersistent* source) {
    // A null source or one of another class is left to the base class.
    const auto* other = dynamic_cast<const TSkTitleButton*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    Enabled = other->Enabled;
    // This fires the glyph's OnChange, so the target's own glow is freed. Data and the hint window
    // are not copied either.
    glyph_->Assign(other->glyph_.get());
    Hint = other->Hint;
    Name = other->Name;
    UseSkinData = other->UseSkinData;
    OnMouseDown = other->OnMouseDown;
    OnMouseUp = other->OnMouseUp;
}

const TClassInfo& TSkTitleButtons::StaticClass() {
    static const TClassInfo info = TPublished<TSkTitleButtons>("TSkTitleButtons", TCollection::StaticClass()).Build();
    return info;
}

TSkTitleButtons::TSkTitleButtons(TSkinProvider* provider)
    : TCollection(TSkTitleButton::StaticClass(), provider), provider_(provider) {}

// Compares addresses, not contents: a copy of a button's data finds nothing.
TSkTitleButton* TSkTitleButtons::ButtonOf(const TitleButtonData& data) const {
    for (int i = 0; i < Count(); ++i)
        if (&Items(i).Data == &data) return &Items(i);
    return nullptr;
}

void PaintButtonGlyph(TBitmap& image, TBitmap& glyph, const TRect& area, bool pressed) {
    if (glyph.Empty() || area.IsEmpty()) return;
    const int shift = pressed ? 1 : 0;
    // A 16-pixel glyph in a 20-pixel area starting at 100 lands at 102, or 103 while pressed. A
    // 24-pixel one starts at 98 and juts out on both sides, as nothing here trims it to the area.
    const int x = area.Left + (area.Width() - glyph.Width()) / 2 + shift;
    const int y = area.Top + (area.Height() - glyph.Height()) / 2 + shift;
    if (glyph.PixelFormat() == TPixelFormat::pf32bit) {
        OverlayAlphaImage(TRect(x, y, x + glyph.Width(), y + glyph.Height()), TRect(0, 0, glyph.Width(), glyph.Height()),
                          image, false, DefaultParentCache, glyph);
        return;
    }
    const auto key = static_cast<std::uint32_t>(glyph.Canvas()->Pixels(0, glyph.Height() - 1));
    PutBitmapKeyed(image, glyph, x, key, y);
}
