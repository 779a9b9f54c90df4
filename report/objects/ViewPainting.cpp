/*
 * Paints a view on a canvas: first its device rectangle is worked out, then the fill and hatch go
 * down, then the shadow and the frame's sides. PrepareDrawing has to come first, because the other
 * steps read the canvas, scale, and rectangle it stores in the view. PaintFrame sets the canvas's
 * pen for a side and hands it to PaintSide, which draws with that pen or with a geometric pen of
 * its own, depending on the line's style. Wide dashed lines and shadows are built by DrawWideLine
 * from parallel thin ones.
 */
#include "report/objects/View.h"

#include "report/objects/detail/DeviceSelection.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LinesShapes.h"
#include "platform/gdi/PensBrushes.h"
#include "ui/graphics/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using report_detail::DeviceLine;
using report_detail::HatchOf;
using report_detail::IsHatch;
using report_detail::Rnd;
using report_detail::Selection;

// Styles without a dashed pen of their own, such as fsDouble and fsSquare, fall to psSolid;
// IsDashed relies on this to tell the two groups apart.
TPenStyle DashedPen(TrpFrameStyle style) {
    switch (style) {
        case TrpFrameStyle::fsDash: return TPenStyle::psDash;
        case TrpFrameStyle::fsDot: return TPenStyle::psDot;
        case TrpFrameStyle::fsDashDot: return TPenStyle::psDashDot;
        case TrpFrameStyle::fsDashDotDot: return TPenStyle::psDashDotDot;
        default: return TPenStyle::psSolid;
    }
}

bool IsDashed(TrpFrameStyle style) { return DashedPen(style) != TPenStyle::psSolid; }

// The caller owns the pen and must free it. Dash lengths are passed only with PS_USERSTYLE; a
// solid pen needs a count of 0 and a null pointer.
platform::HPEN GeometricPen(int width, TColor color, platform::DWORD cap, const std::vector<platform::DWORD>& dashes) {
    platform::LOGBRUSH brush;
    brush.lbStyle = platform::BS_SOLID;
    brush.lbColor = ColorToRGB(color);
    platform::DWORD style = platform::PS_GEOMETRIC | cap | (dashes.empty() ? platform::PS_SOLID : platform::PS_USERSTYLE);
    return platform::ExtCreatePen(style, static_cast<platform::DWORD>(width), &brush,
                                  static_cast<platform::DWORD>(dashes.size()), dashes.empty() ? nullptr : dashes.data());
}

}  // namespace

void TrpView::Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) {
    PrepareDrawing(canvas, scaleX, scaleY, offsetX, offsetY);
    PaintBackground();
    PaintFrame();
}

void TrpView::PrepareDrawing(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) {
    canvas_ = &canvas;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    DeviceRect& d = device_;
    // Both edges are rounded from absolute positions, not the size on its own, so views that share
    // an edge share its pixel. At scale 1.5 and offset 0, a view at 10 with width 5 ends at 22.5,
    // rounded to 22, and its neighbour at 15 starts at 22 too.
    d.X = Rnd(offsetX + scaleX * AbsLeft());
    d.Y = Rnd(offsetY + scaleY * AbsTop());
    d.X1 = Rnd(offsetX + scaleX * (AbsLeft() + Width()));
    d.Y1 = Rnd(offsetY + scaleY * (AbsTop() + Height()));
    // The shadow takes its room from the view's own size: at scale 1, a view 100 wide with a
    // shadow of 4 keeps 96 for its fill and frame.
    if (frame_.DropShadow()) {
        d.X1 -= Rnd(scaleX * frame_.ShadowWidth());
        d.Y1 -= Rnd(scaleY * frame_.ShadowWidth());
    }
    d.DX = d.X1 - d.X;
    d.DY = d.Y1 - d.Y;
    frameWidth_ = Rnd(scaleX * frame_.Width());
}

void TrpView::PaintBackground() {
    TCanvas& c = *canvas_;
    const DeviceRect& d = device_;
    if (color_ != clNone) {
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        c.Brush()->SetColor(color_);
        c.FillRect(TRect(d.X, d.Y, d.X1, d.Y1));
    }
    c.Brush()->SetStyle(brushStyle_);
    if (!IsHatch(brushStyle_)) return;
    // The hatch lies over the fill, or over what is under the view.
    platform::HDC dc = c.Handle();
    // Rectangle outlines with the pen selected in the context, so the canvas's pen is put there;
    // it stays the canvas's and is not freed. The hatch brush is made here and is freed once the
    // old brush is back.
    Selection outline(dc, c.Pen()->Handle(), false);
    Selection hatch(dc, platform::CreateHatchBrush(HatchOf(brushStyle_), ColorToRGB(frame_.Color())), true);
    // Transparent mode leaves the gaps between the hatch lines as they are; in opaque mode GDI
    // would fill them with the background colour.
    int oldMode = platform::SetBkMode(dc, platform::TRANSPARENT);
    // Rectangle leaves out its right and bottom edges, hence the 1 added to reach X1 and Y1.
    platform::Rectangle(dc, d.X, d.Y, d.X1 + 1, d.Y1 + 1);
    platform::SetBkMode(dc, oldMode);
}

void TrpView::DrawWideLine(int x, int y, int x1, int y1, int width) {
    if (width == 0) width = 1;
    // An even width has its extra line on the low side: 4 gives offsets -2 to 1, while 5 gives -2
    // to 2.
    int from = -(width / 2), to = width % 2 == 0 ? width / 2 - 1 : width / 2;
    // Mostly horizontal lines are stacked downwards, others sideways; equal extents count as not
    // flat.
    bool flat = std::abs(x1 - x) > std::abs(y1 - y);
    // A line per unit of width: those wholly off the canvas's clip (with the
    // pen's reach) draw nothing, so a width of millions costs what shows.
    platform::RECT clip{};
    platform::GetClipBox(canvas_->Handle(), &clip);
    const std::int64_t reach = canvas_->Pen()->Width() + 1;
    const std::int64_t low = flat ? std::min(y, y1) : std::min(x, x1), high = flat ? std::max(y, y1) : std::max(x, x1);
    // The offsets at which the line still touches the clip, summed in 64 bits so that extreme
    // coordinates do not wrap. For a flat line at y 50, a clip from 0 to 100 and a pen of width 1,
    // reach is 2 and the range is -52 to 52, however wide the line. A line wholly outside ends up
    // with begin above end, and the loop does not run.
    const std::int64_t first = (flat ? clip.top : clip.left) - reach - high;
    const std::int64_t last = (flat ? clip.bottom : clip.right) + reach - low;
    const int begin = static_cast<int>(std::max<std::int64_t>(from, first));
    const int end = static_cast<int>(std::min<std::int64_t>(to, last));
    for (int d = begin; d <= end; ++d) {
        if (flat) {
            canvas_->MoveTo(x, y + d);
            canvas_->LineTo(x1, y1 + d);
        } else {
            canvas_->MoveTo(x + d, y);
            canvas_->LineTo(x1 + d, y1);
        }
    }
}

void TrpView::PaintFrame() {
    TCanvas& c = *canvas_;
    const DeviceRect& d = device_;
    const TrpFrame& frame = frame_;
    // Comes before the early return below, so a view without frame sides still gets its shadow.
    if (frame.DropShadow()) {
        c.Pen()->SetStyle(TPenStyle::psSolid);
        c.Pen()->SetWidth(1);
        c.Pen()->SetColor(frame.ShadowColor());
        int s = Rnd(frame.ShadowWidth() * scaleX_);
        // Adding s / 2 puts the strip's first column on X1: with s = 4 the offsets -2 to 1 around
        // X1 + 2 cover X1 to X1 + 3. The start at Y + s leaves the top corner free, which makes
        // the shadow look displaced.
        DrawWideLine(d.X1 + s / 2, d.Y + s, d.X1 + s / 2, d.Y1, s);
        int t = Rnd(frame.ShadowWidth() * scaleY_);
        DrawWideLine(d.X + t, d.Y1 + t / 2, d.X1 + t, d.Y1 + t / 2, t);
    }
    TrpFrameTypes typ = frame.Typ();
    if (typ.Empty() || frame.Color() == clNone || frame.Width() == 0) return;
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    if (frame.Style() != TrpFrameStyle::fsSolid) {
        // The gaps of dashed lines show the fill.
        if (color_ == clNone) c.Brush()->SetStyle(TBrushStyle::bsClear);
        else c.Brush()->SetColor(color_);
    }
    // Sets the canvas's pen up for one side and returns its width. Only solid and double lines get
    // their real width here: GDI's dashed styles need a pen one unit wide, so PaintSide builds
    // their width from several lines.
    auto penFor = [&](const TrpFrameLine& line) {
        c.Pen()->SetColor(line.Color());
        TrpFrameStyle style = line.Style();
        bool wide = style == TrpFrameStyle::fsSolid || style == TrpFrameStyle::fsDouble;
        c.Pen()->SetStyle(IsDashed(style) ? DashedPen(style) : TPenStyle::psSolid);
        c.Pen()->SetWidth(wide ? Rnd(line.Width() * scaleX_) : 1);
        return c.Pen()->Width();
    };
    bool left = typ.Contains(TrpFrameType::ftLeft), right = typ.Contains(TrpFrameType::ftRight),
         top = typ.Contains(TrpFrameType::ftTop), bottom = typ.Contains(TrpFrameType::ftBottom);
    bool styled = frame.Style() != TrpFrameStyle::fsSolid;
    if (left) {
        // The frame's style decides `styled`, but the line's own style decides the pen width. A
        // double line of width 2 at scale 1 thus starts one pixel higher.
        int a = penFor(*frame.LeftLine()) == 2 && styled ? 1 : 0;
        PaintSide(d.X, d.Y - a, d.X, d.Y1, *frame.LeftLine(), TrpFrameType::ftLeft, top, bottom);
    }
    if (right) {
        penFor(*frame.RightLine());
        PaintSide(d.X1, d.Y, d.X1, d.Y1, *frame.RightLine(), TrpFrameType::ftRight, top, bottom);
    }
    if (top) {
        penFor(*frame.TopLine());
        PaintSide(d.X, d.Y, d.X1, d.Y, *frame.TopLine(), TrpFrameType::ftTop, left, right);
    }
    if (bottom) {
        // LineTo stops short of its end point, so a thin styled line goes one pixel further to
        // take in the corner at X1.
        int b = penFor(*frame.BottomLine()) == 1 && styled ? 1 : 0;
        PaintSide(d.X, d.Y1, d.X1 + b, d.Y1, *frame.BottomLine(), TrpFrameType::ftBottom, left, right);
    }
}

// `startMeets` and `endMeets` tell whether a side is drawn at that end: top and bottom for a
// vertical side, left and right for a horizontal one. The canvas's pen must already be set for
// `line`, as several styles draw with it.
void TrpView::PaintSide(int x, int y, int x1, int y1, const TrpFrameLine& line, TrpFrameType side, bool startMeets,
                        bool endMeets) {
    TCanvas& c = *canvas_;
    int w = Rnd(line.Width() * scaleX_);
    bool vertical = side == TrpFrameType::ftLeft || side == TrpFrameType::ftRight;
    TrpFrameStyle style = line.Style();
    if (style == TrpFrameStyle::fsSolid || style == TrpFrameStyle::fsDouble) {
        // Ends with no neighbouring side are pulled in by half the width.
        int& start = vertical ? y : x;
        int& end = vertical ? y1 : x1;
        start += (w * (startMeets ? 0 : 1)) / 2;
        end -= (w * (endMeets ? 0 : 1)) / 2;
    }
    platform::HDC dc = c.Handle();
    auto straight = [&](int ax, int ay, int bx, int by) {
        c.MoveTo(ax, ay);
        c.LineTo(bx, by);
    };
    switch (style) {
        case TrpFrameStyle::fsSolid: {
            // Square caps run half a width past both ends. They fill the corner where sides meet,
            // and make up for the pulled-in ends where none does.
            Selection pen(dc, GeometricPen(w, line.Color(), platform::PS_ENDCAP_SQUARE, {}), true);
            if (pen) DeviceLine(dc, x, y, x1, y1);
            else straight(x, y, x1, y1);
            break;
        }
        case TrpFrameStyle::fsDouble: {
            // Where sides meet, the longer line grows by w and the shorter shrinks by w, so the
            // corners close. With w = 3, a left side between top and bottom has its outer line at
            // x - 3 from y - 3 to y1 + 3, and its inner one at x + 3 from y + 3 to y1 - 3.
            int d1 = startMeets ? w : 0, d2 = endMeets ? w : 0;
            // Left and top: the outer line (-w) is the longer one; right and bottom the inner (+w).
            bool outerLonger = side == TrpFrameType::ftLeft || side == TrpFrameType::ftTop;
            auto offsetLine = [&](int offset, bool longer) {
                int s = longer ? -d1 : d1, e = longer ? d2 : -d2;
                if (vertical) straight(x + offset, y + s, x1 + offset, y1 + e);
                else straight(x + s, y + offset, x1 + e, y1 + offset);
            };
            offsetLine(-w, outerLonger);
            // The gap between the two lines takes the fill colour; the line's colour must be back
            // before the second line is drawn.
            if (color_ != clNone) {
                c.Pen()->SetColor(color_);
                straight(x, y, x1, y1);
                c.Pen()->SetColor(line.Color());
            }
            offsetLine(w, !outerLonger);
            break;
        }
        case TrpFrameStyle::fsAltDot:
        case TrpFrameStyle::fsSquare: {
            // Lays a solid band of the fill colour under the marks, so that it shows in their
            // gaps; with no fill, what lies beneath shows instead.
            if (color_ != clNone) {
                TColor penColor = c.Pen()->Color();
                c.Pen()->SetStyle(TPenStyle::psSolid);
                c.Pen()->SetColor(color_);
                DrawWideLine(x, y, x1, y1, w);
                c.Pen()->SetColor(penColor);
            }
            auto wd = static_cast<platform::DWORD>(w);
            std::vector<platform::DWORD> dashes = {1, 1};
            platform::DWORD cap = platform::PS_ENDCAP_FLAT;
            if (w > 1 && style == TrpFrameStyle::fsSquare) dashes = {wd, wd};
            else if (w > 1) {
                // A dash of no length with round caps shows as a dot as wide as the pen. With w =
                // 4 the dots are 4 across and 8 from centre to centre, leaving gaps of 4.
                dashes = {0, 2 * wd};
                cap = platform::PS_ENDCAP_ROUND;
            }
            Selection pen(dc, GeometricPen(w, line.Color(), cap, dashes), true);
            if (pen) DeviceLine(dc, x, y, x1, y1);
            // Only a negative width makes no pen, and no dots either.
            else DrawWideLine(x, y, x1, y1, w);
            break;
        }
        // The dashed styles come here: w parallel lines with the one-pixel dashed pen make up the
        // width.
        default: DrawWideLine(x, y, x1, y1, w); break;
    }
}
