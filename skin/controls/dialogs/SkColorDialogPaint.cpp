// The colour window's pictures: the hue and saturation field, the
// brightness strip and the strip's marker.

#include "skin/controls/dialogs/SkColorDialogForm.h"

#include "skin/controls/panels/SkPanel.h"

#include "skin/forms/provider/SkinProvider.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"

#include "skin/core/colors/ColorOps.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"
#include "platform/window/Painting.h"

namespace {

// The ring's box runs this far to each side of SpectrumMarker, so near an edge of the field part
// of the ring is cut off.
constexpr int kSpectrumMarkerRadius = 5;
// The marker triangle: its point on the strip's right edge, this many columns wide.
constexpr int kStripMarkerWidth = 5;
// The band right of the strip the marker lies in, and its reach above and below.
constexpr int kMarkerBandWidth = 20, kMarkerBandReach = 5;
// The background kept for repainting the marker.
constexpr int kMarkerBackgroundWidth = 10;

// 0x00BBGGRR as a 32-bit pixel 0xFFRRGGBB.
std::uint32_t ColorDialogPixel(std::uint32_t color) {
    // Swaps red and blue and sets the alpha byte to full: 0x000000FF, pure red, becomes
    // 0xFFFF0000.
    return 0xFF000000u | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

}  // namespace

// Paints hue from left to right and saturation from 1 at the top towards 0 at the bottom, the same
// scales SetFromSpectrum uses to read a click.
void TSkColorDialogForm::CreateExtBmp() {
    const int width = ColorPanel->Width(), height = ColorPanel->Height();
    spectrumBitmap_ = NewBitmap32(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint32_t*>(spectrumBitmap_->ScanLine(y));
        const double saturation = 1 - static_cast<double>(y) / height;
        // Darkens the picture towards two thirds at the bottom: halfway down, value is 1 - 1/6 =
        // 0.83. This affects the picture alone, as SetFromSpectrum builds its base colour at full
        // brightness.
        const double value = 1 - static_cast<double>(y) / (3.0 * height);
        for (int x = 0; x < width; ++x)
            row[x] = ColorDialogPixel(HsvToColor(x * 360.0 / width, saturation, value));
    }
}

// The blit restores the whole field and so removes the ring of the last paint. During a drag no
// new ring is drawn.
void TSkColorDialogForm::ColorPanelPaint(TCanvas& canvas) {
    platform::BitBlt(canvas.Handle(), 0, 0, spectrumBitmap_->Width(), spectrumBitmap_->Height(),
                     spectrumBitmap_->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    if (SpectrumDragging) return;
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    canvas.Pen()->SetColor(clBlack);
    canvas.Ellipse(SpectrumMarker.X - kSpectrumMarkerRadius, SpectrumMarker.Y - kSpectrumMarkerRadius,
                   SpectrumMarker.X + kSpectrumMarkerRadius, SpectrumMarker.Y + kSpectrumMarkerRadius);
}

// Each row takes its colour from StripColor, which SetFromStrip also uses, so a click yields
// exactly the colour painted there. The picture is put together off screen and copied in one go.
void TSkColorDialogForm::GradPanelPaint(TCanvas& canvas) {
    const int width = GradPanel->Width(), height = GradPanel->Height();
    auto strip = NewBitmap32(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t pixel = ColorDialogPixel(StripColor(y));
        auto* row = static_cast<std::uint32_t*>(strip->ScanLine(y));
        for (int x = 0; x < width; ++x) row[x] = pixel;
    }
    platform::BitBlt(canvas.Handle(), 0, 0, width, height, strip->Canvas()->Handle(), 0, 0,
                     platform::SRCCOPY);
}

// Draws a triangle whose point is at (right, row) and which widens to the right: its columns hold
// 1, 3, 5, 7 and 9 pixels. It reaches 4 rows up and down, within kMarkerBandReach. Without an
// active skin the ink is black.
void TSkColorDialogForm::DrawStripMarker(TCanvas& canvas, int right, int row) {
    TSkinManager* manager = DefaultSkinManager;
    const bool skinned = manager && manager->SkinData().IsActive;
    const auto ink = static_cast<TColor>(skinned ? GlobalFontColor(manager->Skin()) : 0);
    for (int column = 0; column < kStripMarkerWidth; ++column)
        for (int dy = -column; dy <= column; ++dy) canvas.SetPixel(right + column, row + dy, ink);
}

// The tests run from the provider down to the bitmap, each guarding the one after it.
// PaintStripMarker relies on a true result, as it uses the provider and the cache without testing
// them again.
bool TSkColorDialogForm::MarkerFromSkinCache() const {
    const TSkCommonData* skin = skSkinProvider1 ? &skSkinProvider1->SkinData() : nullptr;
    return skin && skin->SkinManager() && skin->SkinManager()->SkinData().IsActive && skin->CacheBitmap &&
           !skin->CacheBitmap->Empty();
}

void TSkColorDialogForm::FormPaint(TObject*) {
    if (MarkerFromSkinCache()) {
        PaintStripMarker(Canvas()->Handle());
        return;
    }
    // Without a skin cache the triangle goes straight onto the form, whose background was erased
    // by the invalidation in InvalidateMarkerBand.
    DrawStripMarker(*Canvas(), GradPanel->Left() + GradPanel->Width(), GradPanel->Top() + StripRow);
}

void TSkColorDialogForm::PaintStripMarker(platform::HDC dc) {
    TSkCommonData& skin = skSkinProvider1->SkinData();
    // A dirty cache must not be copied: markerBackground_ is kept until the next FormShow, so an
    // outdated picture would stay for the whole showing.
    if (skin.BgDirty) return;
    const int right = GradPanel->Left() + GradPanel->Width();
    const int top = GradPanel->Top() - kMarkerBandReach;
    const int height = GradPanel->Height() + 2 * kMarkerBandReach;
    TBitmap& cache = *skin.CacheBitmap;
    if (!markerBackground_) {
        markerBackground_ = NewBitmap32(kMarkerBackgroundWidth, height);
        // The cache is addressed from the window's corner and the band from the client area's,
        // hence the two offsets.
        platform::BitBlt(markerBackground_->Canvas()->Handle(), 0, 0, kMarkerBackgroundWidth, height,
                         cache.Canvas()->Handle(), right + skSkinProvider1->ClientOffsetX(),
                         top + skSkinProvider1->ClientOffsetY(), platform::SRCCOPY);
    }
    // A copy, so that the old marker goes with the background under it.
    auto band = NewBitmap32(kMarkerBackgroundWidth, height);
    platform::BitBlt(band->Canvas()->Handle(), 0, 0, kMarkerBackgroundWidth, height,
                     markerBackground_->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
    // The copy starts 5 rows above the strip, so strip row 0 is its row 5. The last row, 259,
    // lands on 264 and its triangle ends at 268, inside the 270 rows. While an animation runs, the
    // band is painted without the marker.
    if (!AnimationRunning) DrawStripMarker(*band->Canvas(), 0, StripRow + kMarkerBandReach);
    platform::BitBlt(dc, right, top, kMarkerBackgroundWidth, height, band->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}

void TSkColorDialogForm::InvalidateMarkerBand() {
    // Asking for Handle could create the window too early; with no window there is nothing to
    // repaint.
    if (!HandleAllocated()) return;
    // Erased by the form (its skin or colour), then painted with the marker.
    const int right = GradPanel->Left() + GradPanel->Width();
    // The rectangle covers the full height and the reach beyond it, so the marker's old and new
    // places are both repainted. Its width may pass the client area, where Windows clips it.
    const platform::RECT band{right, GradPanel->Top() - kMarkerBandReach, right + kMarkerBandWidth,
                              GradPanel->Top() + GradPanel->Height() + kMarkerBandReach};
    platform::InvalidateRect(Handle(), &band, true);
}
