/*
 * Draws a bevel from one-pixel lines in two colours, shadow and highlight. The style decides which
 * colour comes first, the shape which lines are drawn, and Paint works both out afresh from the
 * current size. The setters only store a changed value and ask for a repaint.
 */
#include "ui/controls/Bevel.h"

#include "ui/core/PublishedProperties.h"

namespace {

// The names follow the order of the enum, so position 0 is bsBox, the default published below.
const TEnumInfo& BevelShapeInfo() {
    static const TEnumInfo info("TBevelShape", {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine",
                                                "bsRightLine", "bsSpacer"});
    return info;
}

const TEnumInfo& BevelStyleInfo() {
    static const TEnumInfo info("TBevelStyle", {"bsLowered", "bsRaised"});
    return info;
}

// LineTo leaves out its end point, so callers pass an end one pixel beyond the last one they want
// drawn.
void BevelLine(TCanvas& c, TColor color, int x1, int y1, int x2, int y2) {
    c.Pen()->SetColor(color);
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// The top and left edges in one colour, the bottom and right in the other.
void Box(TCanvas& c, const TRect& r, TColor topLeft, TColor bottomRight) {
    // For a 50 by 50 box the left edge runs up from (0, 49) and stops short of (0, 0), where the
    // top edge starts. The bottom edge ends at x = -1 so that x = 0 is still drawn; it comes last,
    // so the bottom-left corner takes the second colour.
    BevelLine(c, topLeft, r.Left, r.Bottom - 1, r.Left, r.Top);
    BevelLine(c, topLeft, r.Left, r.Top, r.Right - 1, r.Top);
    BevelLine(c, bottomRight, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
    BevelLine(c, bottomRight, r.Right - 1, r.Bottom - 1, r.Left - 1, r.Bottom - 1);
}

}  // namespace

const TClassInfo& TBevel::StaticClass() {
    static const TClassInfo info =
        TPublished<TBevel>("TBevel", TGraphicControl::StaticClass())
            .Enumeration("Shape", BevelShapeInfo(), &TBevel::Shape, &TBevel::SetShape, 0)
            .Enumeration("Style", BevelStyleInfo(), &TBevel::Style, &TBevel::SetStyle, 0)
            .Build();
    return info;
}

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) { SetBounds(Left(), Top(), 50, 50); }

void TBevel::SetShape(TBevelShape value) {
    if (value == shape_) return;
    shape_ = value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
    if (value == style_) return;
    style_ = value;
    Invalidate();
}

void TBevel::Paint() {
    TCanvas& c = *Canvas();
    bool lowered = style_ == TBevelStyle::bsLowered;
    TColor first = lowered ? clBtnShadow : clBtnHighlight;
    TColor second = lowered ? clBtnHighlight : clBtnShadow;
    int w = Width(), h = Height();
    switch (shape_) {
        case TBevelShape::bsBox: Box(c, {0, 0, w, h}, first, second); break;
        case TBevelShape::bsFrame:
            // Two boxes, one pixel apart, give the etched look.
            Box(c, {0, 0, w - 1, h - 1}, first, first);
            // At 50 by 50 the first box covers 0 to 48 and this one 1 to 49. It is drawn second,
            // so it wins where the two cross.
            Box(c, {1, 1, w, h}, second, second);
            break;
        case TBevelShape::bsTopLine:
            BevelLine(c, first, 0, 0, w, 0);
            BevelLine(c, second, 0, 1, w, 1);
            break;
        case TBevelShape::bsBottomLine:
            // The pair fills the last two rows: with a height of 50, rows 48 and 49.
            BevelLine(c, first, 0, h - 2, w, h - 2);
            BevelLine(c, second, 0, h - 1, w, h - 1);
            break;
        case TBevelShape::bsLeftLine:
            BevelLine(c, first, 0, 0, 0, h);
            BevelLine(c, second, 1, 0, 1, h);
            break;
        case TBevelShape::bsRightLine:
            BevelLine(c, first, w - 2, 0, w - 2, h);
            BevelLine(c, second, w - 1, 0, w - 1, h);
            break;
        case TBevelShape::bsSpacer: break;
    }
}
