/*
 * Exercises four tables that controls draw from, without a window: status bar panels, list view
 * items, grid cells and equally sized images. They are addressed by index, and the cases look
 * mostly at the edges: positions past the end, sizes that shrink and grow again, and what is
 * selected afterwards. The virtual rows of the grid take most care, since they shift the rows that
 * are really stored.
 */
#include "ui/controls/GridCells.h"
#include "ui/controls/ListViewItems.h"
#include "ui/controls/StatusPanels.h"
#include "ui/graphics/ImageStore.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusPanelsTest, LastPanelTakesTheRestAndChangesAreTold) {
    TStatusPanels panels;
    int changes = 0;
    panels.OnChange = [&](TObject*) { ++changes; };
    panels.Add()->SetWidth(100);
    panels.Add()->SetWidth(80);
    panels.Add()->SetText("Подключено");
    EXPECT_GT(changes, 0);
    // The last panel starts at 100 + 80 = 180 and reaches the bar's width of 400, whatever width
    // it has itself.
    platform::RECT last = panels.PanelRect(2, 400, 20);
    EXPECT_EQ(last.left, 180);
    EXPECT_EQ(last.right, 400);
    // Panels include their left edge and exclude their right one: 99 is still in the first, 100 in
    // the second, and 400 lies past the bar.
    EXPECT_EQ(panels.PanelAt(99, 400), 0);
    EXPECT_EQ(panels.PanelAt(100, 400), 1);
    EXPECT_EQ(panels.PanelAt(399, 400), 2);
    EXPECT_EQ(panels.PanelAt(400, 400), -1);
    // A bar narrower than the fixed panels leaves the last one empty, not inverted.
    platform::RECT squeezed = panels.PanelRect(2, 150, 20);
    EXPECT_EQ(squeezed.right, squeezed.left);
}

TEST(ListViewItemsTest, ColumnsTextsAndSingleSelection) {
    TListItems items;
    std::vector<std::pair<std::string, bool>> told;
    // Takes down the caption at the moment of each event, so the order of events can be compared
    // below.
    items.OnSelectItem = [&](TListItem* i, bool s) { told.emplace_back(i->Caption(), s); };
    for (const char* name : {"flight1.log", "flight2.log", "flight3.log"}) {
        TListItem* item = items.Add();
        item->SetCaption(name);
        item->SubItems().Add("12 КБ");
    }
    EXPECT_EQ(items.Item(1)->ColumnText(0), "flight2.log");
    EXPECT_EQ(items.Item(1)->ColumnText(1), "12 КБ");
    // A column without a text gives an empty string and no error.
    EXPECT_EQ(items.Item(1)->ColumnText(5), "");

    items.Item(0)->SetSelected(true);
    items.Item(2)->SetSelected(true);  // single select: the first goes
    EXPECT_EQ(items.SelCount(), 1);
    EXPECT_EQ(items.Selected(), items.Item(2));
    // The item losing the selection is told before the one gaining it.
    EXPECT_EQ(told, (std::vector<std::pair<std::string, bool>>{
                        {"flight1.log", true}, {"flight1.log", false}, {"flight3.log", true}}));
}

TEST(ListViewItemsTest, MultiSelectReadsEverySelectedItem) {
    TListItems items;
    items.SetMultiSelect(true);
    for (int i = 0; i < 5; ++i) items.Add()->SetCaption(std::to_string(i));
    items.Item(1)->SetSelected(true);
    items.Item(3)->SetSelected(true);
    std::vector<std::string> selected;
    // NextSelected goes on from the given item and returns null after the last selected one, which
    // ends the loop.
    for (TListItem* i = items.Selected(); i; i = items.NextSelected(i)) selected.push_back(i->Caption());
    EXPECT_EQ(selected, (std::vector<std::string>{"1", "3"}));
    // A deleted item leaves the selection too, so "3" is now the first selected.
    items.Item(1)->Delete();
    EXPECT_EQ(items.Selected()->Caption(), "3");
    items.SetMultiSelect(false);
    // "3" was still selected; in single selection the new item takes its place and the count stays
    // at one.
    items.Add()->SetSelected(true);
    EXPECT_EQ(items.SelCount(), 1);
    items.Clear();
    EXPECT_EQ(items.Selected(), nullptr);
}

TEST(GridCellsTest, ResizingKeepsWhatFitsAndFixedCellsStayOutOfReach) {
    // Columns come first, then rows, and SetCell and Cell take their indexes in the same order.
    TGridCells grid(3, 2);
    grid.SetCell(0, 0, "Параметр");
    grid.SetCell(2, 1, "42");
    grid.SetRowCount(10);
    EXPECT_EQ(grid.Cell(2, 1), "42");
    EXPECT_EQ(grid.Cell(0, 0), "Параметр");
    grid.SetColCount(2);
    EXPECT_EQ(grid.Cell(2, 1), "");  // outside now
    // Cells cut off by a smaller size are dropped for good, so growing again gives empty ones.
    grid.SetColCount(3);
    EXPECT_EQ(grid.Cell(2, 1), "");  // and not brought back
    // A write outside the grid changes nothing and does not enlarge it.
    grid.SetCell(7, 7, "ignored");
    EXPECT_EQ(grid.Row(0), (std::vector<std::string>{"Параметр", "", ""}));

    EXPECT_FALSE(grid.Select(0, 3));  // a fixed column
    EXPECT_TRUE(grid.Select(1, 3));
    // The current cell is in column 1, and a step left would enter the fixed column.
    EXPECT_FALSE(grid.Move(TGridMove::Left));
    // Stops at row 1, below the fixed row.
    EXPECT_TRUE(grid.Move(TGridMove::Top));
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_TRUE(grid.Move(TGridMove::Bottom));
    EXPECT_EQ(grid.CurrentRow(), 9);
    grid.SetRowCount(4);  // the current row follows the shrinking grid
    EXPECT_EQ(grid.CurrentRow(), 3);
    grid.SetRowCount(1);  // one row cannot stay fixed
    EXPECT_EQ(grid.FixedRows(), 0);
}

TEST(GridCellsTest, VirtualRowsAreAskedForAndMoveTheKeptRowsDown) {
    TGridCells grid(2, 3);
    grid.SetCell(0, 1, "первая");
    grid.SetCell(1, 2, "последняя");
    int asked = 0;
    // Inserts 1000 rows at row 2. The stored row 2 moves to 2 + 1000 = 1002 and the total becomes
    // 1003.
    grid.SetVirtualRows(2, 1000, [&asked](int col, int row) {
        ++asked;
        return std::to_string(col) + ":" + std::to_string(row);
    });
    EXPECT_EQ(grid.RowCount(), 1003);
    EXPECT_EQ(asked, 0);  // nothing is made before it is read
    EXPECT_EQ(grid.Cell(0, 1), "первая");
    EXPECT_EQ(grid.Cell(1, 2), "1:2");
    EXPECT_EQ(grid.Cell(0, 1001), "0:1001");
    EXPECT_EQ(grid.Cell(1, 1002), "последняя");
    // Two of the four reads were of virtual cells; the stored rows do not go through the callback.
    EXPECT_EQ(asked, 2);
    // Virtual cells cannot be written: the callback's text still comes back.
    grid.SetCell(1, 500, "ignored");
    EXPECT_EQ(grid.Cell(1, 500), "1:500");
    // Row 1002 is a stored row and takes the text, under its shifted index.
    grid.SetCell(0, 1002, "после");
    EXPECT_EQ(grid.Row(1002), (std::vector<std::string>{"после", "последняя"}));

    // More columns keep the kept rows where they are.
    grid.SetColCount(3);
    // The callback serves the added column too, without being set again.
    EXPECT_EQ(grid.Cell(2, 7), "2:7");
    EXPECT_EQ(grid.Cell(1, 1002), "последняя");
    EXPECT_EQ(grid.Cell(0, 1), "первая");

    // Growing adds kept rows after them; cutting into them cuts the virtual rows too.
    grid.SetRowCount(1005);
    grid.SetCell(0, 1004, "новая");
    EXPECT_EQ(grid.Cell(0, 1004), "новая");
    // Removes the stored rows at the end and virtual rows 600 to 1001, leaving 2 to 599 virtual.
    grid.SetRowCount(600);
    EXPECT_EQ(grid.Cell(0, 599), "0:599");
    // The row added back is a stored, empty one; the cut virtual rows do not return.
    grid.SetRowCount(601);
    EXPECT_EQ(grid.Cell(0, 600), "");
    // Cuts all the virtual rows away, so rows 2 and 3 come back empty while row 1 keeps its text.
    grid.SetRowCount(2);
    grid.SetRowCount(4);
    EXPECT_EQ(grid.Cell(0, 1), "первая");
    EXPECT_EQ(grid.Cell(0, 2), "");
    EXPECT_EQ(grid.Cell(0, 3), "");
}

TEST(GridCellsTest, NewVirtualRowsReplaceTheEarlierOnes) {
    TGridCells grid(1, 3);
    grid.SetCell(0, 2, "конец");
    // Five rows at row 1 move the stored row 2 to 2 + 5 = 7.
    grid.SetVirtualRows(1, 5, [](int, int row) { return "a" + std::to_string(row); });
    EXPECT_EQ(grid.Cell(0, 7), "конец");
    // The earlier five go first, so the total is 3 + 2 = 5 and the stored row 2 is now at 4. The
    // callback gets the row of the grid, not the offset within the virtual rows, hence "b2".
    grid.SetVirtualRows(1, 2, [](int, int row) { return "b" + std::to_string(row); });
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cell(0, 2), "b2");
    EXPECT_EQ(grid.Cell(0, 4), "конец");
    // A count of zero takes the virtual rows out, with no callback needed, and the stored rows
    // return to their own indexes.
    grid.SetVirtualRows(1, 0, nullptr);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(0, 1), "");
    EXPECT_EQ(grid.Cell(0, 2), "конец");
    EXPECT_TRUE(grid.Select(0, 2));
}

TEST(ImageStoreTest, ImagesOfOneSizeByIndex) {
    TImageStore store(2, 2);
    std::vector<std::uint32_t> red(4, 0xFFFF0000), green(4, 0xFF00FF00);
    EXPECT_EQ(store.Add(red), 0);
    // An image here needs 2 * 2 = 4 pixels. Three are refused with -1 and use up no index, as the
    // strip below begins at 1.
    EXPECT_EQ(store.Add(std::vector<std::uint32_t>(3)), -1);
    // A strip of two images, rows of 4 pixels.
    std::vector<std::uint32_t> strip{1, 2, 3, 4, 5, 6, 7, 8};
    // Returns the index of the first image added; a width of 4 gives two images of width 2.
    EXPECT_EQ(store.AddStrip(strip, 4), 1);
    // Each image takes its two columns from both rows of the strip, so its pixels do not lie
    // together there.
    EXPECT_EQ(store.Pixels(1), (std::vector<std::uint32_t>{1, 2, 5, 6}));
    EXPECT_EQ(store.Pixels(2), (std::vector<std::uint32_t>{3, 4, 7, 8}));
    // A width of 3 cannot be divided into images of width 2.
    EXPECT_EQ(store.AddStrip(strip, 3), -1);
    // The red image goes to the end and the two from the strip move down by one.
    store.Move(0, 2);
    EXPECT_EQ(store.Pixels(2), red);
    EXPECT_TRUE(store.Replace(0, green));
    store.Delete(1);
    EXPECT_EQ(store.Count(), 2);
    EXPECT_TRUE(store.Pixels(9).empty());
    // Alpha 0x80 is 128 of 255: red 255 becomes 128 (0x80), green 128 becomes 64 (0x40), blue
    // stays 0, and alpha itself is kept.
    EXPECT_EQ(TImageStore::Premultiply(0x80FF8000u), 0x80804000u);
    EXPECT_EQ(TImageStore::Premultiply(0x00FFFFFFu), 0u);
}

}  // namespace
