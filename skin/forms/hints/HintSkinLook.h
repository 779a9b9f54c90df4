#pragma once
// Hints in the skin's own look: when the hint component asks for the
// skin's data and the default manager's skin has its section, a hint is that
// section with its own border mask and its texture, the text in
// the section's colours, and the window cut to the painted shape.

#include "ui/core/Types.h"

#include "platform/gdi/GdiTypes.h"

#include <memory>
#include <optional>
#include <string>

class TBitmap;
class TSkAlphaHints;
class TSkinManager;

struct TxHintSkinLook {
    TSkinManager* Manager = nullptr;
    std::string SectionName;
    int Section = -1;
    int BorderMask = -1;
    int Texture = -1;
    int BorderLeft = 0, BorderTop = 0, BorderRight = 0, BorderBottom = 0;
    int Transparency = 0;  // the section's, 0..100
    unsigned TextReading = 0;  // the text's reading-order flags (DT_RTLREADING)
    // A fully transparent section with a border mask shows the mask's own picture.
    bool SeeThrough() const { return Transparency == 100 && BorderMask >= 0; }
};

// The pixels each side of the text keeps clear inside the mask's border.
constexpr int kHintSkinTextGap = 4;

// The skin's look the component asks for, or none when its hints are drawn
// from their templates.
std::optional<TxHintSkinLook> HintSkinLook(const TSkAlphaHints* hints);

// The text's rectangle grown by the mask's borders and the gap.
TRect GrowForHintSkin(const TRect& text, const TxHintSkinLook& look);

// The alpha a hint fades in to: the section's opacity, full for template hints
// and fully transparent sections.
int HintFadeTarget(const std::optional<TxHintSkinLook>& look);

// The hint's picture, premultiplied, with the text in the section's colours
// (or rendered as the skin's small HTML); `region` gets the shape the window
// is cut to, none for the mask's own picture.
std::unique_ptr<TBitmap> PaintHintSkinPicture(const TxHintSkinLook& look, int width, int height,
                                              const std::string& text, bool html, platform::HRGN* region);
