#pragma once
// The user title buttons a skinned form shows left of its system buttons:
// a glyph on the skin's user-button image, a hint, and mouse events.

#include "skin/forms/provider/SkinProvider.h"

#include "ui/core/Collection.h"
#include "ui/forms/Control.h"
#include "ui/graphics/Bitmap.h"

#include "ui/forms/HintWindow.h"

#include <memory>
#include <string>

// The hit code of user title button k.
constexpr int kHitUserButton = 1000;

class TSkTitleButton : public TCollectionItem {
    DECLARE_CLASS_INFO
public:
    explicit TSkTitleButton(TCollection* collection);
    // Its glow goes with it: the glow's steps read the button.
    ~TSkTitleButton() override;

    // A disabled button is drawn half-blended and gives no hit code.
    bool Enabled = true;
    TBitmap* Glyph() const { return glyph_.get(); }
    // A new glyph frees the glow, which is made again with it.
    void SetGlyph(TBitmap* glyph) { glyph_->Assign(glyph); }
    std::string Hint;
    // The class name when empty at creation.
    std::string Name;
    // Without it the button has no skin image, only its glyph.
    bool UseSkinData = true;
    bool Visible() const { return visible_; }
    // Repaints the form's frame on a change.
    void SetVisible(bool value);
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TitleButtonData Data;

    // Its hint beside the cursor while it is hot; nothing without a hint.
    void ShowTitleButtonHint();
    void HideTitleButtonHint();

    std::string DisplayName() const override;
    void Assign(const TPersistent* source) override;

private:
    void FreeGlow();

    std::unique_ptr<TBitmap> glyph_ = std::make_unique<TBitmap>();
    bool visible_ = true;
    std::unique_ptr<THintWindow> hintWindow_;
};

// A user button's glyph centred in `area` of the image, a pixel right and
// down while pressed: a 32-bit glyph with its alpha, any other keyed by its
// bottom-left pixel.
void PaintButtonGlyph(TBitmap& image, TBitmap& glyph, const TRect& area, bool pressed);

class TSkTitleButtons : public TCollection {
    DECLARE_CLASS_INFO
public:
    explicit TSkTitleButtons(TSkinProvider* provider = nullptr);

    TSkTitleButton& Items(int index) const { return static_cast<TSkTitleButton&>(*TCollection::Items(index)); }
    TSkTitleButton& Add() { return static_cast<TSkTitleButton&>(*TCollection::Add()); }
    TSkinProvider* Provider() const { return provider_; }
    // The button whose data this is, none for a system button's.
    TSkTitleButton* ButtonOf(const TitleButtonData& data) const;

private:
    TSkinProvider* provider_;
};
