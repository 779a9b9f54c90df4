// Text on the chart canvas: the canvas font realised on the device context,
// turned or zoomed copies of it, and the chart font's shadow, outline,
// gradient and picture fill.

#include "chart/canvas/ChartCanvas3D.h"

#include "chart/effects/BlurFilter.h"
#include "chart/effects/ChartBlend.h"
#include "chart/effects/ChartPicture.h"

#include "ui/core/Rounding.h"
#include "ui/graphics/Picture.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Mapping.h"
#include "platform/gdi/Paths.h"
#include "platform/gdi/Regions.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextMetrics.h"
#include "platform/text/TextOut.h"

#include <algorithm>
#include <cstdlib>

using namespace platform;

// Selects the canvas font itself, or a turned or resized copy when textEscapement_ or textHeight_
// is set. Callers set those two just for the duration of one output, with zero meaning unchanged.
void TChartCanvas3D::RealizeFont(HDC dc) {
    const HFONT source = Font().Handle();
    if (GetTextCharacterExtra(dc) != interCharSize_) SetTextCharacterExtra(dc, interCharSize_);
    if (textEscapement_ == 0 && textHeight_ == 0) {
        SelectObject(dc, source);
        return;
    }
    // One copy is cached, keyed by source font, angle and height. Repeated labels at the same
    // angle reuse it; any difference replaces it.
    if (!font_ || fontSource_ != source || fontEscapement_ != textEscapement_ || fontHeight_ != textHeight_) {
        LOGFONTA lf{};
        GetObject(source, sizeof lf, &lf);
        // Both angles are in tenths of a degree and are kept equal, as GDI expects in its
        // compatible graphics mode.
        lf.lfEscapement = lf.lfOrientation = textEscapement_;
        if (textEscapement_ != 0) {
            // Raster fonts cannot be turned, so rotated text asks for a TrueType face.
            lf.lfOutPrecision = 7;  // OUT_TT_ONLY_PRECIS
            lf.lfQuality = 4;       // antialiased
        }
        if (textHeight_ != 0) lf.lfHeight = textHeight_;
        const HFONT made = CreateFontIndirectA(&lf);
        // The new copy is selected before the old one is deleted, since the old one may still be
        // in this DC.
        SelectObject(dc, made);
        if (font_) DeleteObject(font_);
        font_ = made;
        fontSource_ = source;
        fontEscapement_ = textEscapement_;
        fontHeight_ = textHeight_;
        return;
    }
    SelectObject(dc, font_);
}

void TChartCanvas3D::SetInterCharSize(int size) { interCharSize_ = size; }

void TChartCanvas3D::SelectChartFont(TChartFont& font) {
    // the canvas font's handle goes when it changes: out of the contexts first
    if (dc_) SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    if (measure_) SelectObject(measure_->Handle(), GetStockObject(SYSTEM_FONT));
    TChartCanvas::SelectChartFont(font);
}

void TChartCanvas3D::SetDefaultTools() {
    // The default tools may replace the font too, so both contexts let go of its handle first, as
    // in SelectChartFont.
    if (dc_) SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    if (measure_) SelectObject(measure_->Handle(), GetStockObject(SYSTEM_FONT));
    TChartCanvas::SetDefaultTools();
}

unsigned TChartCanvas3D::QueryTextAlign() { return GetTextAlign(Handle()); }

SIZE TChartCanvas3D::TextExtent(const std::string& text) {
    const HDC dc = MeasureHandle();
    RealizeFont(dc);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TChartFont* f = ChartFont();
    // A visible shadow enlarges the extent by its offset whichever way it falls: a horizontal size
    // of -3 adds 3 to the width.
    if (f && f->HasShadow() && f->Shadow().Visible()) {
        TChartShadow& shadow = f->Shadow();
        size.cx += std::abs(shadow.HorizSize());
        size.cy += std::abs(shadow.VertSize());
    }
    return size;
}

// Tells how many device units a vertical logical unit covers per horizontal one. The long probe
// keeps integer rounding small, and taking the difference of two corners removes the origin. If
// 4096 units map to 4096 across and 8192 down, the result is 2; a collapsed axis gives 1.
double TChartCanvas3D::TextStretch() {
    constexpr int probe = 1 << 12;
    POINT corners[2] = {{0, 0}, {probe, probe}};
    LPtoDP(MeasureHandle(), corners, 2);
    const double across = std::abs(corners[1].x - corners[0].x), down = std::abs(corners[1].y - corners[0].y);
    return across > 0 && down > 0 ? down / across : 1;
}

int TChartCanvas3D::TextWidth(const std::string& text) { return TextExtent(text).cx; }

int TChartCanvas3D::TextHeight(const std::string& text) { return TextExtent(text).cy; }

TRect TChartCanvas3D::TextRect(int x, int y, const std::string& text) {
    const int w = TextWidth(text);
    const int h = TextHeight(text);
    unsigned align = TextAlign();
    // Bottom alignment adds 8 to the horizontal setting; taking it off lets the comparisons below
    // see the horizontal part alone, so 14 becomes 6, which is TA_CENTER.
    if (align >= 8) align -= 8;
    if (align == ::TA_RIGHT) return TRect{x - w, y, x, y + h};
    if (align == ::TA_CENTER) return TRect{x - w / 2, y, x + w / 2, y + h};
    return TRect{x, y, x + w, y + h};
}

// Leaves the text colour alone, so the caller must set it first. TextOut uses this for both the
// shadow and the text itself.
void TChartCanvas3D::PlainTextOut(int x, int y, const std::string& text) {
    const HDC dc = Handle();
    RealizeFont(dc);
    platform::SetTextAlign(dc, TextAlign());
    TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

void TChartCanvas3D::TextOut(int x, int y, const std::string& text) {
    const HDC dc = Handle();
    TChartFont* f = ChartFont();
    if (f && f->HasShadow()) {
        TChartShadow& shadow = f->Shadow();
        const int h = shadow.HorizSize(), v = shadow.VertSize();
        if (shadow.Visible() && (h != 0 || v != 0)) {
            // a shadow cast left or up moves the text the other way
            int sx = x, sy = y;
            // With h = -3 the shadow stays at x and the text moves to x + 3, so together they
            // still begin at x. This matches the widened size TextExtent reports.
            if (h < 0) x -= h; else sx += h;
            if (v < 0) y -= v; else sy += v;
            std::unique_ptr<TChartBlend> blend;
            // Blending begins before the shadow is drawn and finishes after it is blurred, so only
            // the shadow becomes transparent and not the text that follows.
            if (shadow.Transparency() != 0) blend = StartTransparency(TextRect(sx, sy, text), shadow.Transparency());
            SetTextColor(dc, ColorToRGB(shadow.Color()));
            PlainTextOut(sx, sy, text);
            if (shadow.Smooth() && shadow.SmoothBlur() > 0) BlurTextShadow(sx, sy, text, shadow.SmoothBlur());
            if (blend) FinishTransparency(std::move(blend));
        }
    }
    // The shadow pass left its own colour in the DC, so the text colour is set again here.
    SetTextColor(Handle(), ColorToRGB(Monochrome() ? clBlack : Font().Color()));
    if (!TextOutWithEffects(x, y, text)) PlainTextOut(x, y, text);
}

void TChartCanvas3D::BlurTextShadow(int sx, int sy, const std::string& text, int steps) {
    TBitmap* buffer = EffectBuffer();
    // Blurring needs the pixels of the effect buffer; when drawing goes elsewhere the shadow
    // simply stays sharp.
    if (!buffer || target_ != buffer->Canvas()) return;
    SIZE size{};
    // Measured directly because TextExtent would add the shadow's offset. It relies on
    // PlainTextOut having just left the right font in the DC.
    GetTextExtentPoint32A(Handle(), text.c_str(), static_cast<int>(text.size()), &size);
    unsigned align = TextAlign();
    if (align >= 8) align -= 8;
    if (align == ::TA_RIGHT) sx -= size.cx;
    else if (align == ::TA_CENTER) sx -= size.cx / 2;
    TBlurFilter blur;
    blur.SetSteps(steps);
    // The blurred area is held inside the bitmap, since text may start or end beyond its edges.
    blur.Apply(*buffer, TRect{std::max(0, sx - 1), std::max(0, sy), std::min(buffer->Width() - 1, sx + size.cx),
                              std::min(buffer->Height() - 1, sy + size.cy - 1)});
    SetBkMode(Handle(), TRANSPARENT);
}

// Returns false when no effect applies, which tells TextOut to draw plain text. Otherwise the
// letters become a path that is filled with a gradient or picture through clipping, stroked, or
// both.
bool TChartCanvas3D::TextOutWithEffects(int x, int y, const std::string& text) {
    TChartFont* f = ChartFont();
    if (!f) return false;
    const bool outline = f->HasOutLine() && f->OutLine().Visible();
    const bool gradient = f->HasGradient() && f->Gradient().Visible();
    const bool picture = f->HasPicture();
    if (!outline && !gradient && !picture) return false;
    if (outline)
        SelectPen(f->OutLine());
    else
        Pen().SetStyle(TPenStyle::psClear);
    Brush().SetImage(nullptr);
    Brush().SetStyle(TBrushStyle::bsSolid);
    Brush().SetColor(Font().Color());
    const HDC dc = Handle();
    // In opaque mode the path would take in the character cells' background as well as the
    // letters.
    SetBkMode(dc, TRANSPARENT);
    auto textPath = [&] {
        RealizeFont(dc);
        platform::SetTextAlign(dc, TextAlign());
        BeginPath(dc);
        TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
        EndPath(dc);
    };
    textPath();
    // The path as the clip region, over what was clipped before.
    auto clipToPath = [&] {
        HRGN none = CreateRectRgn(0, 0, 0, 0);
        // Adding an empty region takes nothing away from the current clip; the call is made so
        // that RemoveClip can later return to it.
        SaveClipAndCombine(none, RGN_OR);
        SelectClipPath(dc, RGN_AND);
    };
    if (gradient) {
        TChartFontGradient& g = f->Gradient();
        // WidenPath turns the path into the area the current pen would cover, so the pen must be
        // realised first. The gradient then colours the strokes of the letters rather than their
        // insides, and no further outline is needed.
        if (g.Outline()) {
            RealizePen();
            WidenPath(dc);
        }
        clipToPath();
        g.Draw(*this, TextRect(x, y, text), 0);
        RemoveClip();
        if (g.Outline()) return true;
        if (outline) {
            // Turning the path into a clip region used it up, so it is built again for the
            // outline. The clear brush keeps the final fill from covering the gradient.
            textPath();
            Brush().SetStyle(TBrushStyle::bsClear);
        }
    } else if (picture) {
        clipToPath();
        StretchDraw(TextRect(x, y, text), f->Picture().FilteredGraphic());
        RemoveClip();
        if (outline) {
            textPath();
            Brush().SetStyle(TBrushStyle::bsClear);
        }
    }
    if (!outline) return true;
    // A font colour of clNone leaves the letters hollow, with just their outline.
    if (f->Color() == clNone)
        WithTools([](HDC d) { StrokePath(d); });
    else
        WithTools([](HDC d) { StrokeAndFillPath(d); });
    return true;
}

// Zero means the font keeps its own height, also when rounding leaves the size unchanged. Size 10
// zoomed by 1.5 becomes 15 points, which at 96 pixels per inch is -20; the negative sign asks GDI
// for character height without internal leading.
int TChartCanvas3D::ZoomedFontHeight() {
    if (!zoomText_ || zoomFactor_ == 1) return 0;
    const int size = Font().Size();
    const int n = std::max(1, static_cast<int>(Round(size * zoomFactor_)));
    if (n == size) return 0;
    return -MulDiv(n, Font().PixelsPerInch, 72);
}

void TChartCanvas3D::TextOutAtDepth(int x, int y, int z, const std::string& text) {
    const TPoint p = ChartToScreen(x, y, z);
    textHeight_ = ZoomedFontHeight();
    TextOut(p.X, p.Y, text);
    // Cleared at once, or later measuring and drawing would still use the zoomed copy.
    textHeight_ = 0;
}

void TChartCanvas3D::TextOutRotated(int x, int y, const std::string& text, int angle) {
    while (angle > 360) angle -= 360;
    Brush().SetStyle(TBrushStyle::bsClear);
    // Degrees become tenths: 405 is first reduced to 45 and then stored as 450.
    textEscapement_ = static_cast<int>(Round(angle * 10.0));
    textHeight_ = ZoomedFontHeight();
    TextOut(x, y, text);
    textEscapement_ = 0;
    textHeight_ = 0;
}
