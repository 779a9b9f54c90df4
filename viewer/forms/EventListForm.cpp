/*
 * Builds the event list window and draws its grid cells itself. The constructor makes a
 * three-column grid with one fixed header row, connects the drawing and the close button, and
 * calls FormCreate last to write the header texts. The rows below the header are filled from
 * elsewhere through the public StringGrid1. Each cell the grid asks for goes through
 * StringGrid1DrawCell, which reads its text back from the grid.
 */
#include "viewer/forms/EventListForm.h"

#include "platform/text/DrawText.h"
#include "skin/controls/buttons/SkButton.h"
#include "ui/controls/ButtonGlyph.h"
#include "ui/core/PublishedProperties.h"

TForm8* Form8 = nullptr;

namespace {

// Together 562 of the grid's 582 pixels, which leaves 20 for the vertical scroll bar and the
// grid's edges.
constexpr int kColumnWidths[] = {35, 82, 445};
constexpr int kDescriptionColumn = 2;
constexpr int kTextRightMargin = 2;

}  // namespace

const TClassInfo& TForm8::StaticClass() {
    static const TClassInfo info = TPublished<TForm8>("TForm8", TForm::StaticClass()).Build();
    return info;
}

TForm8::TForm8(TComponent* owner) : TAppWindowForm(owner) {
    SetName("Form8");
    SetCaption("Просмотр событий");
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(590, 420);

    StringGrid1 = new TSkStringGrid(this);
    StringGrid1->SetParent(this);
    StringGrid1->SetBounds(4, 4, 582, 376);
    StringGrid1->SetColCount(3);
    StringGrid1->SetFixedCols(0);
    // Two rows, so that one remains under the fixed header while the list is empty.
    StringGrid1->SetRowCount(2);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetScrollBars(TScrollStyle::ssVertical);
    for (int col = 0; col < 3; ++col) StringGrid1->SetColWidths(col, kColumnWidths[col]);
    StringGrid1->OnDrawCell = [this](TObject* s, int col, int row, TRect rect, TGridDrawState state) {
        StringGrid1DrawCell(s, col, row, rect, state);
    };

    Button1 = new TSkButton(this);
    Button1->SetParent(this);
    Button1->SetBounds(496, 388, 90, 26);
    Button1->SetCaption("Закрыть");
    Button1->Cancel = true;  // Escape closes the list too
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    // Called directly once the grid exists, as it writes into the grid's cells.
    FormCreate(this);
}

void TForm8::FormCreate(TObject*) {
    StringGrid1->SetCells(0, 0, "№");
    StringGrid1->SetCells(1, 0, "Время");
    StringGrid1->SetCells(2, 0, "Описание события");
}

void TForm8::Button1Click(TObject*) { Close(); }

void TForm8::StringGrid1DrawCell(TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
    TCanvas& canvas = *StringGrid1->Canvas();
    // The whole cell is filled before the margin is taken off, so the strip right of the text gets
    // the background too.
    canvas.FillRect(Rect);
    TRect text = Rect;
    text.Right -= kTextRightMargin;
    // The header row is left out here, so "Описание события" is centred although the texts under
    // it start at the left.
    const bool description = ARow >= StringGrid1->FixedRows() && ACol == kDescriptionColumn;
    // DT_NOPREFIX shows an ampersand in a text as it is instead of underlining the next letter.
    const unsigned flags = platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_NOPREFIX |
                           (description ? platform::DT_LEFT : platform::DT_CENTER);
    DrawButtonCaption(canvas, text, StringGrid1->Cells(ACol, ARow), true, flags);
}
