/*
 * Draws a caption into a 32-bit bitmap by way of a scratch bitmap that serves as a mask, so the
 * colour is applied by this code and not by the text call. The section overloads choose the
 * colours and call DrawTextOnAlpha once for each contour and once for the main colour; each call
 * builds its own scratch bitmap and mixes over what the earlier ones left. The target's canvas
 * lends its font, and its font colour where no section colour can be had.
 */
#include "skin/core/text/TextOnAlpha.h"

#include "skin/core/data/SkinLookups.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/pixels/BitmapCopies.h"
#include "skin/core/text/SectionTextColors.h"
#include "skin/core/text/TextRoutines.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"

#include "platform/gdi/DeviceContexts.h"

#include <algorithm>

namespace {

// White counts as untouched with a clear or a full alpha byte, so the mask test compares against
// both.
constexpr std::uint32_t kOnAlphaWhite = 0x00FFFFFF, kOpaqueWhite = 0xFFFFFFFF;
constexpr std::uint32_t kTextOpaque = 0xFF000000u;

// Channel of a colour value (red low) at the pixel's shift.
std::uint32_t ColorChannel(std::uint32_t color, int pixelShift) { return ChannelOf(ExchangeRedBlue(color), pixelShift); }

// Each channel is weighted by its own mask channel: 0 gives the text colour, 255 nearly the old
// pixel. With d 200, colour 40 and mask 128 the result is ((200 - 40) * 128 + 40 * 256) >> 8 =
// 120. The sum equals d * m + colour * (256 - m), so it stays within 0..255 even when d is below
// the colour.
std::uint32_t MixThroughText(std::uint32_t d, std::uint32_t m, std::uint32_t color) {
    std::uint32_t out = kTextOpaque;
    for (int shift : kColorShifts) {
        const int c = static_cast<int>(ColorChannel(color, shift));
        const int dc = static_cast<int>(ChannelOf(d, shift)), mc = static_cast<int>(ChannelOf(m, shift));
        out |= static_cast<std::uint32_t>((((dc - c) * mc + c * 256) >> 8) & 0xFF) << shift;
    }
    return out;
}

}  // namespace

void DrawTextOnAlpha(TBitmap& bitmap, const std::string& text, std::uint32_t color, unsigned format,
                     const TRect& rect) {
    const int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0 || !IsBitmap32(&bitmap)) return;
    auto scratch = NewBitmap32(w, h);
    FillRectWithAlpha(*scratch, TRect(0, 0, w, h), kOnAlphaWhite, 0);
    TCanvas& canvas = *scratch->Canvas();
    canvas.SetFont(bitmap.Canvas()->Font());
    // Black whatever the caption's colour, because the mix reads darkness as coverage; the real
    // colour enters only in MixThroughText.
    canvas.Font()->SetColor(TColor(0));
    platform::HDC dc = CanvasTextDC(canvas);
    platform::SetTextColor(dc, 0);
    platform::SetBkColor(dc, kOnAlphaWhite);
    platform::SetBkMode(dc, platform::TRANSPARENT);
    DrawTextStr(dc, text, TRect(0, 0, w, h), format);
    // The text is laid out in the full rectangle and only the copying is clipped, so a caption
    // partly off the bitmap keeps its layout. With Top -3, h 20 and a bitmap 10 high, scratch rows
    // 3..12 land on rows 0..9. A rectangle wholly outside gives an empty range.
    const int firstRow = std::max(0, -rect.Top), lastRow = std::min(h - 1, bitmap.Height() - rect.Top - 1);
    const int firstCol = std::max(0, -rect.Left), lastCol = std::min(w - 1, bitmap.Width() - rect.Left - 1);
    for (int y = firstRow; y <= lastRow; ++y) {
        const std::uint32_t* mask = PixelRow(*scratch, y);
        std::uint32_t* out = PixelRow(bitmap, rect.Top + y) + rect.Left;
        for (int x = firstCol; x <= lastCol; ++x)
            if (mask[x] != kOnAlphaWhite && mask[x] != kOpaqueWhite) out[x] = MixThroughText(out[x], mask[x], color);
    }
}

void DrawSectionTextAlpha(TBitmap& bitmap, const std::string& text, bool contours, TSkinManager* manager, bool hot,
                          int sectionIndex, unsigned format, const TRect& rect) {
    TSkinManager* m = manager ? manager : DefaultSkinManager;
    if (m) DrawSectionTextAlpha(bitmap, text, contours, m->Skin(), hot, sectionIndex, format, rect);
    else if (!text.empty() && !rect.IsEmpty())
        DrawTextOnAlpha(bitmap, text, ColorToRGB(bitmap.Canvas()->Font()->Color()), format, rect);
}

void DrawSectionTextAlpha(TBitmap& bitmap, const std::string& text, bool contours, const TSkinContent& skin, bool hot,
                          int sectionIndex, unsigned format, const TRect& rect) {
    if (text.empty() || rect.IsEmpty()) return;
    // Has to come before GeneralData is indexed.
    if (!skin.SectionIndexValid(sectionIndex)) {
        DrawTextOnAlpha(bitmap, text, ColorToRGB(bitmap.Canvas()->Font()->Color()), format, rect);
        return;
    }
    // Hot colours whenever the section has states; a one-state section's
    // hot record is the copy of its normal one the skin's reading makes.
    const TSkGeneralData& section = skin.GeneralData[static_cast<std::size_t>(sectionIndex)];
    const TSkTextColors colors =
        StateTextColors(section.StateProps[hot && section.StateCount > 0 ? HotState : NormalState]);
    if (contours)
        for (const TSkContour& contour : colors.Contours())
            DrawTextOnAlpha(bitmap, text, contour.Color, format, MovedRect(rect, contour.Offset));
    // Drawn last so that the main colour lies over the contours where they overlap.
    DrawTextOnAlpha(bitmap, text, colors.Main, format, rect);
}
