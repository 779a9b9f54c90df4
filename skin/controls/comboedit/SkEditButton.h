#pragma once
// The glyph button inside a combo edit's right edge: the skin's small
// speed button, whose picture is the edit's own look behind its glyph; its
// looks cross-fade as a speed button's do, and it clicks the combo edit's
// button action.

#include "skin/controls/buttons/SkSpeedButton.h"

class TBitmap;
class TSkCustomComboEdit;

class TSkEditButton : public TSkSpeedButton {
    DECLARE_CLASS_INFO
public:
    // Until the glyph sets it.
    static constexpr int InitialWidth = 22;

    explicit TSkEditButton(TSkCustomComboEdit& edit);

    // The button's image into `dc` at `at`.
    void PaintTo(platform::HDC dc, TPoint at);

    // The glyph as the edit's GlyphMode gives it, centred: the default
    // glyphs' three frames, or one image of the mode's list per state.
    TSkGlyphButtonProps GlyphProps() const override;

protected:
    void Paint() override;
    // The edit's look behind the button with the glyph over it; only a
    // disabled button or a read-only edit looks disabled.
    bool RebuildCache() override;

    TSkCustomComboEdit& edit_;
};
