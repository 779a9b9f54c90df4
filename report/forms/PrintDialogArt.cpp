/*
 * Draws the print dialog's small pictures straight onto a canvas, with no stored image data.
 * Everything is built from one primitive, a white rectangle with a black outline, to which the
 * callers add page numbers or text lines. The copies picture goes onto a canvas the caller
 * supplies, while the print mode pictures are drawn on temporary bitmaps and added to an image
 * list with their background masked out.
 */
#include "report/forms/PrintDialogArt.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"
#include "ui/graphics/ImageList.h"

#include <string>

namespace {

constexpr int SheetWidth = 16, SheetHeight = 22, SheetShift = 4;

void Sheet(TCanvas& canvas, int left, int top, int width, int height) {
    canvas.Brush()->SetColor(clWhite);
    canvas.Pen()->SetColor(clBlack);
    canvas.Rectangle(left, top, left + width, top + height);
}

// Three sheets of one group, the front one numbered.
void SheetStack(TCanvas& canvas, int left, int top, const std::string& front, const std::string& middle,
                const std::string& back) {
    // Painted back to front so that each sheet covers part of the one behind it. The back sheet
    // stands at left, top + 8 and the front one at left + 8, top, so a stack takes 24 x 30 pixels.
    const std::string numbers[] = {back, middle, front};
    for (int i = 0; i < 3; ++i) {
        int x = left + i * SheetShift, y = top + (2 - i) * SheetShift;
        Sheet(canvas, x, y, SheetWidth, SheetHeight);
        canvas.TextOut(x + 4, y + 4, numbers[i]);
    }
}

void Lines(TCanvas& canvas, int left, int top, int width, int rows) {
    for (int i = 0; i < rows; ++i) {
        canvas.MoveTo(left, top + i * 3);
        canvas.LineTo(left + width, top + i * 3);
    }
}

void DefaultMode(TCanvas& c) {
    Sheet(c, 24, 2, 20, 28);
    Lines(c, 28, 7, 12, 6);
}

void SplitMode(TCanvas& c) {
    Sheet(c, 2, 2, 24, 28);
    c.MoveTo(14, 2);
    c.LineTo(14, 30);
    c.MoveTo(2, 16);
    c.LineTo(26, 16);
    // Two columns and two rows: sheet 3, for instance, lands at 34 + 14 = 48 across and 2 + 15 =
    // 17 down.
    for (int i = 0; i < 4; ++i) Sheet(c, 34 + (i % 2) * 14, 2 + (i / 2) * 15, 12, 13);
}

void JoinMode(TCanvas& c) {
    for (int i = 0; i < 2; ++i) Sheet(c, 2 + i * 12, 2 + i * 4, 10, 14);
    Sheet(c, 34, 2, 28, 28);
    Sheet(c, 36, 6, 11, 20);
    Sheet(c, 49, 6, 11, 20);
}

void ScaleMode(TCanvas& c) {
    Sheet(c, 4, 12, 12, 16);
    // Outlined and filled as the sheets are, so it reads on any list colour.
    c.Polygon({{18, 18}, {25, 18}, {25, 15}, {31, 20}, {25, 25}, {25, 22}, {18, 22}});
    Sheet(c, 36, 2, 22, 28);
    Lines(c, 40, 7, 14, 6);
}

}  // namespace

void DrawCopiesPicture(TCanvas& canvas, bool collate) {
    canvas.Font()->SetSize(7);
    if (collate) {
        SheetStack(canvas, 4, 8, "1", "2", "3");
        SheetStack(canvas, 60, 8, "1", "2", "3");
    } else {
        // The run 1 1 2 2 3 3 is cut after its third sheet, so the second stack begins with the
        // second 2.
        SheetStack(canvas, 4, 8, "1", "1", "2");
        SheetStack(canvas, 60, 8, "2", "3", "3");
    }
}

void AddPrintModePictures(TCustomImageList& list) {
    using Drawing = void (*)(TCanvas&);
    // The order must match the values of the print modes, because the dialog draws the picture
    // whose index equals the item's index.
    const Drawing modes[] = {DefaultMode, SplitMode, JoinMode, ScaleMode};
    // Only the sheets are drawn: the list's own colour shows round them,
    // whatever colour a skin gives it. No sheet is drawn in this colour.
    constexpr TColor kClear = clFuchsia;
    list.SetSize(PrintModePictureWidth, PrintModePictureHeight);
    for (Drawing draw : modes) {
        TBitmap picture(PrintModePictureWidth, PrintModePictureHeight);
        TCanvas& canvas = *picture.Canvas();
        canvas.Brush()->SetColor(kClear);
        canvas.FillRect({0, 0, PrintModePictureWidth, PrintModePictureHeight});
        draw(canvas);
        list.AddMasked(&picture, kClear);
    }
}
