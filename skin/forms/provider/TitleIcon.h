#pragma once
// A skinned form's own title icon: a glyph in place of the form's icon, the
// icon's size (0: the system's small icon size) and whether it shows.

#include "ui/core/Persistent.h"
#include "ui/graphics/Bitmap.h"

#include <memory>

class TSkinProvider;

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
