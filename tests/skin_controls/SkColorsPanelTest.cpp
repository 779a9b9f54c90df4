// The colour grid: cells from the Colors lines, picking by click and by
// index, and its cells and selection frames on a skinned form; the drag
// bar handing a press to the dragged control's move loop.

#include "SkinnedControlFixture.h"

#include "skin/controls/panels/SkColorsPanel.h"
#include "skin/controls/panels/SkDragBar.h"

#include "skin/core/manager/SkinCommands.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/CustomControl.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Bitmap.h"

#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/WindowMessages.h"

#include <string>
#include <vector>

namespace {

// Packs a client point the way mouse messages carry it, y in the high word and x in the low one:
// (7, 5) becomes 0x50007. Both must be non-negative, since the sign bits of a negative x would
// overwrite y.
platform::LPARAM SkColorsPanelAt(int x, int y) { return static_cast<platform::LPARAM>((y << 16) | x); }

// Lets FillColor turn the colour into a bitmap pixel, so expected values go through the library's
// own conversion. The mask drops the top byte, leaving the 24 colour bits to compare.
std::uint32_t PixelOf(TColor color) {
    TBitmap one(1, 1, TPixelFormat::pf32bit);
    FillColor(one, TRect(0, 0, 1, 1), static_cast<std::uint32_t>(color));
    return static_cast<std::uint32_t*>(one.ScanLine(0))[0] & 0xFFFFFFu;
}

// SendMessage returns after the control has handled the message, so a caller can check the
// selection and the events straight away.
void Press(TWinControl& c, int x, int y) {
    platform::SendMessage(c.Handle(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, SkColorsPanelAt(x, y));
    platform::SendMessage(c.Handle(), platform::WM_LBUTTONUP, 0, SkColorsPanelAt(x, y));
}

// A control that notes the system commands it is sent instead of running them.
class TCommandSink : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<platform::WPARAM> Commands;
    void WndProc(TMessage& m) override {
        // Returning before the inherited handler keeps the command from starting a move loop,
        // which would hold the test until the mouse button is released.
        if (m.Msg == platform::WM_SYSCOMMAND) {
            Commands.push_back(m.WParam);
            return;
        }
        TCustomControl::WndProc(m);
    }
};

}  // namespace

class SkColorsPanelTest : public SkinnedControlTest {};

TEST_F(SkColorsPanelTest, CellsComeFromTheColourLinesAndMissingOnesAreAddedWhite) {
    TSkColorsPanel grid(nullptr);
    TStringList lines;
    // A line is read up to its first character that is no hex digit, and at most six digits count.
    // "12 34" thus gives the number 0x12, which is blue 0x12 and so 0x120000 as a TColor, where
    // blue sits highest. "xyz" and the empty line have no digits and give black.
    for (const char* line : {"FF0000", "00FF00 зелёный", "0000FFH", "xyz", "12 34", "", "808080\r\n"}) lines.Add(line);
    grid.SetColors(&lines);
    struct Case {
        int index;
        TColor color;
    };
    const Case cases[] = {{0, clRed},  {1, clLime},  {2, clBlue}, {3, clBlack},
                          {4, static_cast<TColor>(0x120000)}, {5, clBlack}, {6, static_cast<TColor>(0x808080)},
                          {7, clWhite}, {9, clWhite}};
    ASSERT_EQ(grid.ColorItems().size(), 10u);
    for (const Case& c : cases) EXPECT_EQ(grid.ColorItems()[c.index].Color, c.color) << c.index;
    // The three missing lines are written back into the grid's own list as well, so the seven
    // given lines become ten, one for each cell of the default five by two grid.
    EXPECT_EQ(grid.Colors()->Count(), 10);
    EXPECT_EQ(grid.Colors()->Strings(9), "FFFFFF");

    // Sixteen lines on an 8 x 6 grid: 32 white ones appended, cells in row order.
    TStringList sixteen;
    for (int i = 0; i < 16; ++i) sixteen.Add("00000" + std::to_string(i % 10));
    // The grid still has ten cells when the sixteen lines arrive. Strings(15) reading "000005" at
    // the end (15 % 10 = 5) shows that the surplus lines are kept for a later, larger grid.
    grid.SetColors(&sixteen);
    grid.SetColCount(8);
    grid.SetRowCount(6);
    EXPECT_EQ(grid.Colors()->Count(), 48);
    EXPECT_EQ(grid.Colors()->Strings(16), "FFFFFF");
    EXPECT_EQ(grid.Colors()->Strings(15), "000005");
    const TSkColorItem& cell = grid.ColorItems().at(1);
    // Cells are 21 pixels wide with a gap of 6, so they repeat every 27 pixels from a margin of 6:
    // cell 1 starts at 6 + 27 = 33. With eight columns cell 9 is row 1, column 1, hence 33 both
    // ways.
    EXPECT_EQ(cell.Rect, TRect(33, 6, 54, 27));
    EXPECT_EQ(grid.ColorItems().at(9).Rect, TRect(33, 33, 54, 54));
    EXPECT_EQ(grid.ColorItems().at(47).Index, 47);
}

TEST_F(SkColorsPanelTest, ClicksPickTheCellWithinItsReachAndTheLowerIndexBetweenCells) {
    // Five columns end at 6 + 4 * 27 + 21 = 135, so a width of 200 leaves room inside the control
    // for a press beyond the cells.
    auto* grid = Add<TSkColorsPanel>(10, 10, 200, 80);
    int changes = 0;
    grid->OnChange = [&changes](TObject*) { ++changes; };
    ShowForm();
    struct Case {
        int x, y, index;
    };
    // The order matters, as the expected change count and PreviousIndex follow from the row
    // before. Each row picks another index than its predecessor, so each press raises OnChange
    // once, the one that clears the selection included. At x = 30 the point lies three pixels from
    // both cell 0, which ends at 27, and cell 1, which starts at 33.
    const Case cases[] = {
        {40, 10, 1},   // inside cell 1
        {30, 10, 0},   // the gap between cells 0 and 1: the lower index
        {16, 40, 5},   // second row
        {195, 5, -1},  // past every cell's reach
        {3, 3, 0},     // the margin before the first cell
    };
    int expectedChanges = 0, previous = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(grid->ItemAtPoint({c.x, c.y}), c.index);
        Press(*grid, c.x, c.y);
        if (c.index != previous) ++expectedChanges;
        EXPECT_EQ(grid->ItemIndex(), c.index);
        EXPECT_EQ(changes, expectedChanges);
        if (c.index != previous) {
            EXPECT_EQ(grid->PreviousIndex(), previous);
        }
        // With an index of -1 this asks that no cell carries the flag.
        for (const TSkColorItem& item : grid->ColorItems()) EXPECT_EQ(item.Selected, item.Index == c.index);
        previous = c.index;
    }
}

TEST_F(SkColorsPanelTest, AnIndexPastTheLastCellClearsTheSelectionAndTheColourIsWhite) {
    // No parent and no window here: selecting and rebuilding must work on the cell list alone.
    TSkColorsPanel grid(nullptr);
    TStringList lines;
    lines.Add("00FF00");
    grid.SetColors(&lines);
    grid.SetItemIndex(0);
    EXPECT_EQ(grid.SelectedColor(), clLime);
    // The single line was filled up to ten cells, indexes 0 to 9, so 10 is the first index past
    // the end.
    grid.SetItemIndex(10);
    EXPECT_EQ(grid.ItemIndex(), -1);
    EXPECT_EQ(grid.SelectedColor(), clWhite);
    grid.SetItemIndex(3);
    // Four columns by two rows still make eight cells, so index 3 exists after the rebuild and its
    // new item must be flagged again.
    grid.SetColCount(4);  // a rebuild keeps the selection
    EXPECT_EQ(grid.ItemIndex(), 3);
    EXPECT_TRUE(grid.ColorItems().at(3).Selected);
}

// A selection the grid shrank away from is no selection: the colour reads
// white, no cell is framed, and the next pick is the only selected cell.
TEST_F(SkColorsPanelTest, ASelectionBeyondAShrunkGridIsDroppedBeforeTheNextPick) {
    auto* grid = Add<TSkColorsPanel>(10, 10, 140, 60);
    TStringList lines;
    for (const char* line : {"FF0000", "00FF00", "0000FF", "FFFF00", "00FFFF", "800000", "008000", "000080", "808000",
                             "008080"})
        lines.Add(line);
    grid->SetColors(&lines);
    ShowForm();
    grid->SetItemIndex(9);
    ASSERT_EQ(grid->SelectedColor(), static_cast<TColor>(0x808000));  // 008080 with red and blue exchanged
    // Two by two leaves indexes 0 to 3, so the selected 9 now points past the end of the cell
    // list.
    grid->SetColCount(2);
    grid->SetRowCount(2);
    Settle();
    ASSERT_EQ(grid->ColorItems().size(), 4u);
    EXPECT_EQ(grid->SelectedColor(), clWhite);
    {
        const Shot shot(grid->Handle());
        // Two pixels left of a cell is where the black line of a selection frame runs, and five
        // pixels down keeps clear of its corners.
        for (const TSkColorItem& item : grid->ColorItems())
            EXPECT_NE(shot(item.Rect.Left - 2, item.Rect.Top + 5), PixelOf(clBlack)) << "cell " << item.Index;
    }
    // Hooked up after the shrinking, so the count covers the pick alone.
    int changes = 0;
    grid->OnChange = [&](TObject*) { ++changes; };
    grid->SetItemIndex(2);
    EXPECT_EQ(changes, 1);
    // The selection beyond the grid was dropped first: no earlier cell.
    EXPECT_EQ(grid->PreviousIndex(), -1);
    EXPECT_EQ(grid->SelectedColor(), clBlue);
    // Counting the flags catches a second selected cell, which a look at cell 2 alone would miss.
    int selected = 0;
    for (const TSkColorItem& item : grid->ColorItems()) selected += item.Selected ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(grid->ColorItems()[2].Selected);
}

TEST_F(SkColorsPanelTest, TheSkinnedGridShowsItsCellsAndFramesTheSelectedOne) {
    auto* grid = Add<TSkColorsPanel>(10, 10, 140, 60);
    TStringList lines;
    for (const char* line : {"FF0000", "00FF00", "0000FF"}) lines.Add(line);
    grid->SetColors(&lines);
    ShowForm();
    ASSERT_TRUE(grid->SkinData()->HasSkin());
    grid->SetItemIndex(1);
    Settle();
    const Shot shot(grid->Handle());
    // The points fall in cells 0, 1, 2 and 9. Cell 9 spans 114 to 135 across and 33 to 54 down and
    // had no line of its own, so it shows the white that was filled in.
    EXPECT_EQ(shot(10, 10), PixelOf(clRed));
    EXPECT_EQ(shot(40, 20), PixelOf(clLime));
    EXPECT_EQ(shot(70, 10), PixelOf(clBlue));
    EXPECT_EQ(shot(120, 40), PixelOf(clWhite));
    // The frame is a white line against the cell and a black one outside it. For cell 1, from 33
    // to 54, white is at 32 and black at 31; Right is exclusive, so on that side white is at 54
    // and black at 55.
    const TRect cell = grid->ColorItems()[1].Rect;
    EXPECT_EQ(shot(cell.Left - 1, cell.Top + 5), PixelOf(clWhite));
    EXPECT_EQ(shot(cell.Left - 2, cell.Top + 5), PixelOf(clBlack));
    EXPECT_EQ(shot(cell.Right, cell.Top + 5), PixelOf(clWhite));
    EXPECT_EQ(shot(cell.Right + 1, cell.Top + 5), PixelOf(clBlack));
    // Cell 0 is not framed: next to it lies the section.
    const TRect first = grid->ColorItems()[0].Rect;
    EXPECT_NE(shot(first.Left - 2, first.Top + 5), PixelOf(clBlack));
}

// Without the skin a grid with its own painting shows only that painting:
// no cells and no selection frames over it.
TEST_F(SkColorsPanelTest, WithoutTheSkinTheGridsOwnPaintingIsNotCoveredByTheCells) {
    auto* grid = Add<TSkColorsPanel>(10, 10, 140, 60);
    TStringList lines;
    for (const char* line : {"FF0000", "00FF00", "0000FF"}) lines.Add(line);
    grid->SetColors(&lines);
    grid->OnPaint = [](TObject* sender, TCanvas* canvas) {
        auto* panel = static_cast<TSkColorsPanel*>(sender);
        canvas->Brush()->SetStyle(TBrushStyle::bsSolid);
        canvas->Brush()->SetColor(clYellow);
        canvas->FillRect(TRect(0, 0, panel->Width(), panel->Height()));
    };
    // Selected on purpose: without a selection the check for a missing frame would prove nothing.
    grid->SetItemIndex(1);
    // Switched off before the form is shown, so no skinned paint comes first.
    manager.SetActive(false);
    ShowForm();
    ASSERT_FALSE(grid->SkinData()->HasSkin());
    const Shot shot(grid->Handle());
    for (const TSkColorItem& item : grid->ColorItems()) {
        SCOPED_TRACE(item.Index);
        EXPECT_EQ(shot(item.Rect.Left + 5, item.Rect.Top + 5), PixelOf(clYellow));
        EXPECT_EQ(shot(item.Rect.Left - 2, item.Rect.Top + 5), PixelOf(clYellow));
    }
}

TEST_F(SkColorsPanelTest, ADragBarHandsALeftPressToTheDraggedControlsMoveLoop) {
    auto* sink = Add<TCommandSink>(0, 0, 300, 200);
    // The form owns the bar while the sink is its parent, so it is laid out along the sink's top
    // edge and drags the sink.
    auto* bar = new TSkDragBar(form.get());
    bar->SetParent(sink);
    bar->SetDraggedControl(sink);
    std::vector<std::string> events;
    bar->OnClick = [&events](TObject*) { events.push_back("click"); };
    bar->OnMouseUp = [&events](TObject*, TMouseButton, TShiftState, int x, int y) {
        events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    ShowForm();
    EXPECT_EQ(bar->Align(), TAlign::alTop);
    EXPECT_EQ(bar->Height(), TSkDragBar::DefaultHeight);
    EXPECT_EQ(bar->Width(), sink->ClientWidth());
    EXPECT_EQ(bar->Caption(), " ");
    EXPECT_EQ(bar->Cursor(), crHandPoint);
    EXPECT_EQ(bar->SkinData()->SkinSection(), "DRAGBAR");

    platform::SendMessage(bar->Handle(), platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, SkColorsPanelAt(7, 5));
    ASSERT_EQ(sink->Commands.size(), 1u);
    EXPECT_EQ(sink->Commands[0], platform::SC_DRAGMOVE);
    // No button release is sent, so both events come from the press itself, click first, and the
    // mouse-up carries the coordinates of the press.
    EXPECT_EQ(events, (std::vector<std::string>{"click", "up 7,5"}));

    events.clear();
    platform::SendMessage(bar->Handle(), platform::WM_RBUTTONDOWN, platform::MK_RBUTTON, SkColorsPanelAt(7, 5));
    // The count stays at the one command of the left press: a right press starts no drag and
    // raises neither event.
    EXPECT_EQ(sink->Commands.size(), 1u);
    EXPECT_TRUE(events.empty());
}

TEST_F(SkColorsPanelTest, ADragBarTakesThePlainCaptionColoursBackWhenTheSkinGoes) {
    auto* bar = Add<TSkDragBar>(0, 0, 300, 20);
    ShowForm();
    // Both values differ from what the removal must leave behind, so the checks below can't pass
    // on untouched settings.
    bar->SetColor(clRed);
    bar->SetParentBackground(true);
    platform::SendMessage(bar->Handle(), SkinCommandMsg, MakeSkinWParam(ScRemoveSkin),
                          reinterpret_cast<platform::LPARAM>(&manager));
    EXPECT_EQ(bar->Color(), clActiveCaption);
    EXPECT_FALSE(bar->ParentBackground());
}

TEST_F(SkColorsPanelTest, ADragBarsPlainCaptionStaysReadableAsTheProgramIsActivatedAndDeactivated) {
    auto* bar = Add<TSkDragBar>(0, 0, 300, 20);
    bar->SetCaption("Калькулятор");
    ShowForm();
    platform::SendMessage(bar->Handle(), SkinCommandMsg, MakeSkinWParam(ScRemoveSkin),
                          reinterpret_cast<platform::LPARAM>(&manager));
    struct Case {
        platform::WPARAM active;
        // Deactivation comes first, so the second row has to bring the active colour back.
        TColor text;
    } cases[] = {{0, TSkDragBar::InactiveTextColor}, {1, TSkDragBar::ActiveTextColor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        platform::SendMessage(bar->Handle(), platform::WM_ACTIVATEAPP, c.active, 0);
        bar->Repaint();
        Settle();
        EXPECT_EQ(bar->Font()->Color(), c.text);
        // Were the two colours alike, the count below would take the background for text.
        EXPECT_NE(PixelOf(c.text), PixelOf(bar->Color()));
        const Shot shot(bar->Handle());
        int written = 0;
        for (int y = 0; y < bar->Height(); ++y)
            for (int x = 0; x < bar->Width(); ++x)
                if (shot(x, y) == PixelOf(c.text)) ++written;
        EXPECT_GT(written, 10);
    }
}

// An urgent paint keeps the cache as it is but still runs the grid's own
// painting over it; without the skin each paint also repaints the frame
// (a WM_NCPAINT to itself).
TEST_F(SkColorsPanelTest, TheGridsOwnPaintingRunsOnAnUrgentPaintAndAPlainPaintRepaintsTheFrame) {
    auto* grid = Add<TSkColorsPanel>(10, 10, 140, 60);
    int ownPaints = 0, framePaints = 0;
    grid->OnPaint = [&ownPaints](TObject*, TCanvas*) { ++ownPaints; };
    auto inner = grid->WindowProc;
    grid->WindowProc = [&framePaints, inner](TMessage& m) {
        if (m.Msg == platform::WM_NCPAINT) ++framePaints;
        inner(m);
    };
    // The hook refers to locals of this test while the form outlives them, so the handler is put
    // back on every way out, a failed ASSERT included.
    ScopeExit restore([&] { grid->WindowProc = inner; });
    ShowForm();
    ASSERT_TRUE(grid->SkinData()->HasSkin());
    grid->SkinData()->UrgentPaint = true;
    ownPaints = 0;
    grid->Repaint();
    // The queued messages are run while UrgentPaint is still set; clearing it earlier could let
    // the paint arrive as an ordinary one.
    Settle();
    grid->SkinData()->UrgentPaint = false;
    EXPECT_GE(ownPaints, 1) << "urgent";
    manager.SetActive(false);
    Settle();
    // Reset after settling, so frame paints caused by switching the skin off are not counted.
    framePaints = 0;
    grid->Repaint();
    Settle();
    EXPECT_GE(framePaints, 1) << "plain";
}

