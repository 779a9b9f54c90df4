#pragma once
// What the skinned buttons of the class library (push, bit and speed
// buttons) show their picture with, and the image lists with 32-bit alpha
// images that draw themselves. The buttons and that list implement these.

#include "platform/gdi/GdiTypes.h"
#include "ui/core/Types.h"

#include <cstdint>

class TBitmap;
class TCustomImageList;
class TSkCtrlSkinData;

enum class TSkGlyphButtonKind { Button, BitBtn, SpeedButton };

// Disabled glyph kind bits (set of dgBlended, dgGrayed).
constexpr int dgBlended = 1, dgGrayed = 2;

// A button's picture settings as the button holds them.
struct TSkGlyphButtonProps {
    TSkGlyphButtonKind Kind = TSkGlyphButtonKind::Button;
    TCustomImageList* Images = nullptr;
    TBitmap* Glyph = nullptr;  // a push button has none
    int ImageIndex = -1;       // a push button's: the one its state chose
    TSkCtrlSkinData* SkinData = nullptr;
    TRect GlyphRect;
    int NumGlyphs = 1;
    int Blend = 0;  // transparency percent of the picture
    bool Down = false;
    bool Grayed = false;
    int State = 0;  // 0 normal, 1 hot, 2 pressed
    int DisabledGlyphKind = dgBlended;
    bool Reflected = false;
};

class TSkGlyphButton {
public:
    virtual ~TSkGlyphButton() = default;
    virtual TSkGlyphButtonProps GlyphProps() const = 0;
};

// An image list of 32-bit images with alpha, drawing a frame of an image
// whose width holds `frameCount` frames.
class TSkAlphaImages {
public:
    virtual ~TSkAlphaImages() = default;
    virtual void DrawImageListItem(TBitmap& bitmap, int x, int y, bool reflected, int frameCount, int frameIndex,
                                   std::uint32_t tint, int transparency, int imageIndex) = 0;
    virtual void DrawImageListItemToDC(platform::HDC dc, int x, int y, bool reflected, int frameCount,
                                       int frameIndex, std::uint32_t tint, int transparency, int imageIndex) = 0;
};
