#pragma once
// What a skinned button's picture is painted with: its settings as its
// kind takes them, and the grey look, tint and target they give.

#include "skin/forms/glyphs/GlyphButton.h"

#include <cstdint>
#include <optional>

class TCanvas;
class TControl;

struct TSkButtonGlyphLook {
    TSkGlyphButtonProps Props;
    bool Enabled = true;
    bool HasSkin = false;
    bool GreyLook = false;
    std::uint32_t Tint = 0;
    TCanvas* Target = nullptr;
    // The target is the cache bitmap's own canvas.
    bool ToCache = false;
    TBitmap* Cache = nullptr;
    int Width = 0, Height = 0;
};

// A push button takes no glyph, no blend and no grey, one frame, is down
// while pressed and disabled blended.
TSkGlyphButtonProps ButtonKindProps(TSkGlyphButtonProps props);
// None when there is nothing to paint on.
std::optional<TSkButtonGlyphLook> ButtonGlyphLook(TControl& control, const TSkGlyphButtonProps& props,
                                                  TCanvas* canvas);
// The image path: the image list's picture at the glyph rectangle.
void DrawButtonImage(const TSkButtonGlyphLook& look);
