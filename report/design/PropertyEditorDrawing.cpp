#include "report/design/PropertyEditor.h"

#include "ui/controls/ListBox.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/ColorNames.h"
#include "ui/graphics/Colors.h"

namespace {

// Where the text starts after the row's picture space (RowHeight wide).
constexpr int kChoiceTextGap = 4;
constexpr int kChoiceTextDown = 1;
constexpr int kValueTextGap = -2;
// A row's swatch sits this far in from its top-left corner and leaves as much below.
constexpr int kChoiceSwatchInset = 2;
// The value's swatch starts a pixel down and is this much shorter than the cell.
constexpr int kValueSwatchDown = 1;
constexpr int kValueSwatchShrink = 5;

// A square of the colour in a black outline, `side` pixels from (left, top).
// The brush is given back, so the list's next row is filled as this one was.
void DrawSwatch(TCanvas& canvas, int left, int top, int side, TColor color) {
    if (side <= 0) return;
    TBrush brush;
    brush.Assign(canvas.Brush());
    ScopeExit giveBack([&] { canvas.SetBrush(&brush); });
    canvas.Pen()->SetColor(clBlack);
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.Rectangle(left, top, left + side, top + side);
}

}  // namespace

void TrpPropertyEditor::DrawChoice(TCustomListBox& list, int index, const TRect& rect) {
    TCanvas& canvas = *list.Canvas();
    canvas.FillRect(rect);
    canvas.TextOut(rect.Left + RowHeight + kChoiceTextGap, rect.Top + kChoiceTextDown, list.Items().Item(index));
    canvas.Pen()->SetColor(clGray);
}

void TrpPropertyEditor::DrawValue(TCanvas& canvas, const TRect& rect) {
    canvas.TextOut(rect.Left + RowHeight + kValueTextGap, rect.Top, ValueText());
    canvas.Pen()->SetColor(clGray);
}

void TrpColorProperty::DrawChoice(TCustomListBox& list, int index, const TRect& rect) {
    TrpIntegerProperty::DrawChoice(list, index, rect);
    TColor color = clNone;
    if (!IdentToColor(list.Items().Item(index), color)) return;
    TCanvas& canvas = *list.Canvas();
    DrawSwatch(canvas, rect.Left + kChoiceSwatchInset, rect.Top + kChoiceSwatchInset,
               rect.Height() - 2 * kChoiceSwatchInset, color);
    canvas.Pen()->SetColor(clGray);
}

void TrpColorProperty::DrawValue(TCanvas& canvas, const TRect& rect) {
    TrpIntegerProperty::DrawValue(canvas, rect);
    DrawSwatch(canvas, rect.Left, rect.Top + kValueSwatchDown, rect.Height() - kValueSwatchShrink,
               static_cast<TColor>(OrdinalValue()));
    canvas.Pen()->SetColor(clGray);
}
