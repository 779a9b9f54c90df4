#pragma once
// A skinned form's own title icon: a glyph in place of the form's icon, the
// icon's size (0: as the title's height allows) and whether it shows.

#include "ui/core/Persistent.h"
#include "ui/graphics/Bitmap.h"

#include <memory>

class TSkinProvider;

// The icon size a title of `height` pixels takes: a small icon, half of one
// in a low title, a single pixel where not even that fits.
int DefaultIconSize(int height);

class TSkTitleIcon : public TPersistent {
    DECLARE_CLASS_INFO
public:
    explicit TSkTitleIcon(TSkinProvider* provider = nullptr);

    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(TBitmap* glyph) { glyph_->Assign(glyph); }
    int Width = 0;
    int Height = 0;
    bool Visible() const { return visible_; }
    // Repaints the form's frame on a change.
    void SetVisible(bool value);

    void Assign(const TPersistent* source) override;

private:
    TSkinProvider* provider_;
    std::unique_ptr<TBitmap> glyph_ = std::make_unique<TBitmap>();
    bool visible_ = true;
};
