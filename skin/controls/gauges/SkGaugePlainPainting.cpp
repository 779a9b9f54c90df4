/*
 * Paints the gauge without a skin, in plain colours and off screen. PaintPlain draws the kind on
 * one black layer and the text on another, combines each with a black image by exclusive-or, and
 * copies the result to the canvas in one step. The shape and the value come from the same Percent,
 * FillLength and ValueText that the skinned painting uses.
 */
#include "skin/controls/gauges/SkGauge.h"

#include "skin/core/pixels/BitmapCopies.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Blits.h"

#include <cmath>
#include <numbers>

namespace {

int PlainGaugeNearest(double x) { return static_cast<int>(std::lrint(x)); }

// A layer that starts black, after a clWindowFrame fill, as the overlay rule has it.
std::unique_ptr<TBitmap> BlackLayer(int width, int height) {
    std::unique_ptr<TBitmap> layer = NewBitmap32(width, height);
    TCanvas& c = *layer->Canvas();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(clWindowFrame);
    c.FillRect(TRect(0, 0, width, height));
    c.Brush()->SetColor(clBlack);
    c.FillRect(TRect(0, 0, width, height));
    return layer;
}

// Black pixels of the layer leave the image as it is, which is why each layer has to start black.
void XorInto(TBitmap& image, TBitmap& layer) {
    platform::BitBlt(image.Canvas()->Handle(), 0, 0, image.Width(), image.Height(), layer.Canvas()->Handle(), 0, 0,
                     platform::SRCINVERT);
}

}  // namespace

// Black image, the kind drawn on an overlay and exclusive-ored in, then the
// text likewise, so the text shows inverted over the filled part.
void TSkGauge::PaintPlain() {
    const int width = Width(), height = Height();
    std::unique_ptr<TBitmap> image = BlackLayer(width, height);
    TRect r(0, 0, width, height);
    const bool single = borderStyle_ == TBorderStyle::bsSingle;
    // Leaves one pixel free on each side; the layers stay black there, and that is the border.
    if (single) r = TRect(1, 1, width - 1, height - 1);

    std::unique_ptr<TBitmap> overlay = BlackLayer(width, height);
    TCanvas& c = *overlay->Canvas();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Pen()->SetStyle(TPenStyle::psSolid);
    c.Pen()->SetWidth(1);
    switch (kind_) {
        case TSkGaugeKind::gkText:
            c.Brush()->SetColor(backColor_);
            c.FillRect(r);
            break;
        case TSkGaugeKind::gkHorizontalBar:
        case TSkGaugeKind::gkVerticalBar: {
            // With a border, 120 by 30 gives 119 and 29, which are also r.Right and r.Bottom, so a
            // full bar ends at the border.
            const int w = r.Right - r.Left + 1, h = r.Bottom - r.Top + 1;
            c.Brush()->SetColor(backColor_);
            c.FillRect(r);
            c.Brush()->SetColor(foreColor_);
            if (kind_ == TSkGaugeKind::gkHorizontalBar) {
                const int f = FillLength(w);
                if (f > 0) c.FillRect(TRect(r.Left, r.Top, f, h));
            } else {
                int f = FillLength(h);
                // Keeps a full bar off the top border: 29 becomes 28, and the fill starts at row
                // 1.
                if (f >= h) f = h - 1;
                c.FillRect(TRect(r.Left, h - f, w, h));
            }
            break;
        }
        case TSkGaugeKind::gkPie:
        case TSkGaugeKind::gkNeedle: {
            // Makes w and h equal r.Right and r.Bottom in both cases: 119 - 1 + 1 with a border,
            // 120 - 0 without.
            const int extra = single ? 1 : 0;
            const int w = r.Right - r.Left + extra, h = r.Bottom - r.Top + extra;
            c.Brush()->SetColor(Color());
            c.FillRect(r);
            c.Brush()->SetColor(backColor_);
            c.Pen()->SetColor(foreColor_);
            if (kind_ == TSkGaugeKind::gkPie) {
                c.Ellipse(r.Left, r.Top, w, h);
                // At 0 both radial points would coincide at the top, and Pie would fill the whole
                // ellipse.
                if (Percent() > 0) {
                    const int mx = w / 2, my = h / 2;
                    const double a = std::numbers::pi * (Percent() / 50.0 + 0.5);
                    c.Brush()->SetColor(foreColor_);
                    c.Pie(r.Left, r.Top, w, h, PlainGaugeNearest(mx * (1 - std::cos(a))),
                          PlainGaugeNearest(my * (1 - std::sin(a))), mx, 0);
                }
                break;
            }
            c.Pie(r.Left, r.Top, w, 2 * h - 1, r.Left + w, r.Bottom - 1, r.Left, r.Bottom - 1);
            c.MoveTo(r.Left, r.Bottom);
            c.LineTo(r.Left + w, r.Bottom);
            if (Percent() > 0) {
                const int mx = width / 2;
                // Half a turn from left to right: 50 percent points straight up from the middle of
                // the base line.
                const double a = std::numbers::pi * Percent() / 100.0;
                c.MoveTo(mx, r.Bottom - 1);
                c.LineTo(PlainGaugeNearest(mx * (1 - std::cos(a))),
                         PlainGaugeNearest((r.Bottom - 1) * (1 - std::sin(a))));
            }
            break;
        }
    }
    // The image is still black, so this first pass takes over the overlay's colours unchanged.
    XorInto(*image, *overlay);

    if (showText_) {
        std::unique_ptr<TBitmap> textLayer = BlackLayer(width, height);
        TCanvas& t = *textLayer->Canvas();
        t.Font()->Assign(Font());
        // White flips each colour bit beneath it, so the text turns white over a black fill and
        // black over a white background.
        t.Font()->SetColor(clWhite);
        t.Brush()->SetStyle(TBrushStyle::bsClear);
        const std::string text = ValueText();
        const int x = (r.Right - r.Left + 1 - t.TextWidth(text)) / 2;
        const int y = (r.Bottom - r.Top + 1 - t.TextHeight(text)) / 2;
        // Clipped to r, so that a long text cannot invert the border.
        t.TextRect(r, x, y, text);
        XorInto(*image, *textLayer);
    }
    platform::BitBlt(Canvas()->Handle(), 0, 0, width, height, image->Canvas()->Handle(), 0, 0, platform::SRCCOPY);
}
