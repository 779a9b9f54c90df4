/*
 * Gives glyph painting tests targets whose every pixel is known beforehand, and records of what
 * was requested. A test paints for the fake button, whose properties lead to its own skin data and
 * blue cache bitmap, then reads the cache back pixel by pixel. The fake image list paints nothing
 * and stores the arguments of each call, so a test can check both the request and that the cache
 * stayed as it was.
 */
#pragma once
// Pixel bitmaps, an image list that draws its own 32-bit images (noting
// each call) and a skinned button, for the glyph painting tests.

#include "skin/forms/glyphs/GlyphButton.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/pixels/AlphaPixels.h"

#include "ui/forms/CustomControl.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/ImageList.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace glyphtest {

// Pixel order 0xAARRGGBB.
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                        kBlack = 0xFF000000, kMagenta = 0xFFFF00FF;

// The caller owns the bitmap. The pixel is written as given, alpha included, with no blending.
inline std::unique_ptr<TBitmap> Filled(int width, int height, std::uint32_t pixel) {
    auto bitmap = std::make_unique<TBitmap>(width, height, TPixelFormat::pf32bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) PixelRow(*bitmap, y)[x] = pixel;
    return bitmap;
}

inline std::uint32_t At(TBitmap& bitmap, int x, int y) { return PixelRow(bitmap, y)[x]; }
inline int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }
// Compares blue, green and red one by one and ignores alpha. With a tolerance of 2, 0xFF102030 and
// 0x00122030 are near, as their reds differ by exactly 2.
inline bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}

// Frames side by side, each `frameWidth` wide, one colour each.
inline std::unique_ptr<TBitmap> Frames(int frameWidth, int height, const std::vector<std::uint32_t>& colours) {
    // The width is the frame width times the number of colours, so x / frameWidth is a valid index
    // throughout. With three frames of 8 pixels, x = 17 falls in frame 2.
    auto bitmap = Filled(frameWidth * static_cast<int>(colours.size()), height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < bitmap->Width(); ++x) PixelRow(*bitmap, y)[x] = colours[static_cast<std::size_t>(x / frameWidth)];
    return bitmap;
}

class TFakeAlphaList : public TCustomImageList, public TSkAlphaImages {
public:
    // Either Bitmap or Dc is set, depending on which of the two methods was called; the other
    // stays null. Both are borrowed, so use them only while the target lives.
    struct Call {
        TBitmap* Bitmap = nullptr;
        platform::HDC Dc = nullptr;
        int X = 0, Y = 0;
        bool Reflected = false;
        int FrameCount = 0, FrameIndex = 0;
        std::uint32_t Tint = 0;
        int Transparency = 0, ImageIndex = 0;
    };
    explicit TFakeAlphaList(int images) : TCustomImageList(nullptr) {
        SetSize(8, 8);
        // Each image has 64 pixels to match the 8 by 8 size set just before.
        for (int i = 0; i < images; ++i) AddPixels(TPixels(64, kRed));
    }
    void DrawImageListItem(TBitmap& bitmap, int x, int y, bool reflected, int frameCount, int frameIndex,
                           std::uint32_t tint, int transparency, int imageIndex) override {
        // The values are matched to the fields of Call by position, here and in the DC variant, so
        // a change in the order of the fields must be made in both.
        Calls.push_back({&bitmap, nullptr, x, y, reflected, frameCount, frameIndex, tint, transparency, imageIndex});
    }
    void DrawImageListItemToDC(platform::HDC dc, int x, int y, bool reflected, int frameCount, int frameIndex,
                               std::uint32_t tint, int transparency, int imageIndex) override {
        Calls.push_back({nullptr, dc, x, y, reflected, frameCount, frameIndex, tint, transparency, imageIndex});
    }
    std::vector<Call> Calls;
};

class TFakeGlyphButton : public TGraphicControl, public TSkGlyphButton {
public:
    static constexpr int kWidth = 40, kHeight = 30;
    static constexpr std::uint32_t kCacheBack = kBlue;

    explicit TFakeGlyphButton(const std::string& section) : TGraphicControl(nullptr) {
        SetBounds(0, 0, kWidth, kHeight);
        Data.SetSkinSection(section);
        Data.CacheBitmap = Filled(kWidth, kHeight, kCacheBack);
        // An 8 by 8 area, the size of the images in the fake list, set in from the edges so that
        // painting outside it can be noticed.
        Props.GlyphRect = TRect(10, 8, 18, 16);
    }
    // Returns a copy with SkinData always pointing at this button's own data, so a test may change
    // Props freely but a SkinData set there is overwritten. The cast is needed because the method
    // is const.
    TSkGlyphButtonProps GlyphProps() const override {
        TSkGlyphButtonProps props = Props;
        props.SkinData = const_cast<TSkCtrlSkinData*>(&Data);
        return props;
    }
    TBitmap& Cache() { return *Data.CacheBitmap; }
    // The cache has its background colour everywhere.
    bool CacheUntouched() {
        // Compares all 32 bits, so a change in alpha alone counts as a touch, unlike with Near.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(Cache(), x, y) != kCacheBack) return false;
        return true;
    }

    TSkCtrlSkinData Data{this, false};
    TSkGlyphButtonProps Props;
};

}  // namespace glyphtest
