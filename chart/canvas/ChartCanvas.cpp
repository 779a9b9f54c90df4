/*
 * Copies the pens, fonts and brushes of chart elements into the canvas' own tools, and draws
 * bevels, arcs, polygon gradients and text with them. Selecting first takes over the element's
 * settings and then lays the caller's colour and canvas-wide settings such as monochrome over
 * them, so a tool is selected before the drawing that uses it. Transparency is a pair of calls:
 * the start stores the amount and hands out a blend, and the finish mixes that blend back with the
 * stored amount.
 */
#include "chart/canvas/ChartCanvas.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ChartFont.h"
#include "chart/effects/ChartBlend.h"
#include "chart/effects/ChartGradient.h"
#include "chart/geometry/ChartGeometry.h"
#include "chart/text/HtmlText.h"

#include "platform/system/Angles.h"
#include "platform/text/Utf8Text.h"
#include "ui/core/Rounding.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

void TChartCanvas::SelectPenColor(const TChartPen& pen, TColor color) {
    if (monochrome_) color = clBlack;
    // An invisible pen only turns the canvas pen clear; its width and colour stay as they were.
    if (!pen.Visible()) {
        pen_.SetStyle(TPenStyle::psClear);
        return;
    }
    pen_.Assign(pen);
    pen_.SetColor(color);
}

void TChartCanvas::SetDefaultTools() {
    const TChartPen plain;
    pen_.Assign(&plain);
    brush_.SetImage(nullptr);
    brush_.SetColor(clWhite);
    brush_.SetStyle(TBrushStyle::bsSolid);
    brush_.SetBackColor(clNone);
    font_.SetColor(clBlack);
    font_.SetStyle({});
    font_.SetCharset(1);
    font_.SetName(DefaultChartFont().Name);
    font_.SetSize(DefaultChartFont().Size);
    SetInterCharSize(0);
    blendTransparency_ = 0;
    chartFont_ = nullptr;
    AssignBackColor(clWhite);
    AssignBackMode(TRANSPARENT_MODE);
    SetTextAlign(TA_LEFT | TA_TOP);
}

void TChartCanvas::SelectChartFont(TChartFont& font) {
    font.PixelsPerInch = font_.PixelsPerInch;
    font_.Assign(static_cast<const TFont*>(&font));
    // Only the canvas' copy is scaled, the chart font keeps its size: 10 at a FontScale of 150 is
    // drawn at 15.
    if (FontScale != 100) font_.SetSize(static_cast<int>(Round(font_.Size() * FontScale * 0.01)));
    if (monochrome_) font_.SetColor(clBlack);
    SetInterCharSize(font.InterCharSize());
    // The address is kept, not a copy, so the font has to live until another one is selected or
    // SetDefaultTools clears the pointer.
    chartFont_ = &font;
    font.Canvas = this;
}

namespace {

std::string WideToUtf8(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) platform::AppendUtf8(out, static_cast<char32_t>(c));
    return out;
}

}  // namespace

int TChartCanvas::TextWidthW(const std::wstring& text) { return TextWidth(WideToUtf8(text)); }

int TChartCanvas::TextHeightW(const std::wstring& text) { return TextHeight(WideToUtf8(text)); }

void TChartCanvas::DarkenBrush(TColor color, int amount) {
    const TColor darker = DarkerColor(color, amount);
    // A solid brush shows its own colour, other styles show the background colour behind their
    // lines, so the darker shade goes where it will be seen.
    if (brush_.Style() == TBrushStyle::bsSolid)
        brush_.SetColor(darker);
    else
        AssignBackColor(darker);
}

std::unique_ptr<TChartBlend> TChartCanvas::StartTransparency(const TRect& rect, int transparency) {
    // The mask keeps the amount within 0 to 127: 50 stays 50, while 200 becomes 72.
    blendTransparency_ = transparency & 0x7F;
    return std::make_unique<TChartBlend>(*this, rect);
}

void TChartCanvas::FinishTransparency(std::unique_ptr<TChartBlend> blend) {
    if (blend) blend->MixBack(blendTransparency_);
}

void TChartCanvas::ArcAngles(int left, int top, int right, int bottom, double startAngle, double endAngle) {
    const int rx = (right - left) / 2;
    const int ry = (bottom - top) / 2;
    const int cx = left + rx;
    const int cy = top + ry;
    auto at = [&](double angle) {
        const double a = platform::DegreesToRadians(angle);
        // The sine is subtracted because y grows downwards, so angles run anticlockwise from the
        // right: in a box from 0 to 100, 90 degrees gives (50,0).
        return TPoint{cx + static_cast<int>(Round(std::cos(a) * rx)), cy - static_cast<int>(Round(std::sin(a) * ry))};
    };
    const TPoint p0 = at(startAngle), p1 = at(endAngle);
    Arc(left, top, right, bottom, p0.X, p0.Y, p1.X, p1.Y);
}

void TChartCanvas::FillPolygonGradient(const TPoint* points, int count, TCustomChartGradient& gradient) {
    auto* canvas3D = dynamic_cast<TCanvas3D*>(this);
    // The gradient needs a 3D canvas to draw on; any other canvas leaves here with nothing drawn,
    // not even the outline.
    if (!canvas3D || count <= 0) return;
    ClipToPolygon(points, count, false);
    gradient.Draw(*canvas3D, PolygonRect(points, count), 0);
    // The clip must go before the outline is drawn, or it would cut off the outer half of a wide
    // pen.
    RemoveClip();
    if (pen_.Style() == TPenStyle::psClear) return;
    const TBrushStyle style = brush_.Style();
    // A filled polygon would cover the gradient just drawn.
    brush_.SetStyle(TBrushStyle::bsClear);
    Polygon(points, count);
    brush_.SetStyle(style);
}

void TChartCanvas::SelectBrushColor(const TChartBrush& brush, TColor color, TColor backColor) {
    if (monochrome_) color = clWhite;
    // the class library's part first, so the canvas brush shares the brush's bitmap
    brush_.TBrush::Assign(&brush);
    brush_.SetImage(brush.HasImage() ? brush.Image() : nullptr);
    brush_.SetColor(color);
    brush_.SetStyle(brush.Style());
    brush_.SetBackColor(backColor);
    // a picture or bitmap pattern sets its own background when it is realized
    if (brush_.HasImage() || brush_.Bitmap()) return;
    // With clNone, what lies beneath stays visible between hatch lines; another colour is painted
    // there.
    if (backColor == clNone) {
        AssignBackMode(TRANSPARENT_MODE);
    } else {
        AssignBackMode(OPAQUE_MODE);
        AssignBackColor(backColor);
    }
}

void TChartCanvas::BevelFrame(TRect& r, TColor topColor, TColor bottomColor, int width) {
    pen_.SetWidth(1);
    pen_.SetStyle(TPenStyle::psSolid);
    const TRect outer = r;
    // Right and Bottom lie just outside the rectangle, so the last pixels drawn are one less.
    --r.Right;
    --r.Bottom;
    // Rings past the middle would be drawn turned inside out, outside the
    // rectangle, and a huge width would draw for minutes.
    for (int i = 0; i < width && r.Left <= r.Right && r.Top <= r.Bottom; ++i) {
        pen_.SetColor(topColor);
        Polyline({{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}});
        pen_.SetColor(bottomColor);
        Polyline({{r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left - 1, r.Bottom}});
        r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    // Worked out in 64 bits and clamped, so a huge width can't overflow. The full width counts
    // even where the rings stopped early: 0 to 10 with width 20 returns Left 20 and Right -10. A
    // negative width counts as 0 and leaves r as it came.
    const auto inset = [width = std::max(width, 0)](int side, int direction) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t(side) + std::int64_t(direction) * width, INT_MIN,
                                                         INT_MAX));
    };
    r = TRect{inset(outer.Left, 1), inset(outer.Top, 1), inset(outer.Right, -1), inset(outer.Bottom, -1)};
}

void TChartCanvas::TextOut(int x, int y, const std::string& text, bool allowHtml) {
    // With allowHtml the markup is interpreted; without it the text is drawn as it stands, tags
    // included.
    if (allowHtml)
        DrawHtmlText(*this, x, y, text);
    else
        TextOut(x, y, text);
}
