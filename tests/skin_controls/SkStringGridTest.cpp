// The skinned string grid: the grid wrapper on it while the skin is there,
// cells in the skin section's colours and fixed cells in the skin's, and
// the grid's own colours back when the skin goes.

#include "SkinnedControlFixture.h"

#include "skin/controls/grids/SkStringGrid.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/data/SkinLookups.h"

#include "platform/display/DisplayTesting.h"

namespace {

class SkStringGridTest : public SkinnedControlTest {
protected:
    // As the program makes it: never loaded from a stream.
    TSkStringGrid* AddGrid() {
        auto* grid = Add<TSkStringGrid>(10, 10, 240, 150);
        grid->SetColCount(3);
        grid->SetRowCount(6);
        grid->SetCells(1, 1, "Полёт");
        return grid;
    }
    const TSkGeneralData& EditSection() const {
        return manager.Skin().GeneralData.at(static_cast<std::size_t>(manager.FindSectionIndex("EDIT")));
    }
    static std::uint32_t Pixels(TColor color) {
        const std::uint32_t v = ColorToRGB(color);
        return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    }
};

}  // namespace

TEST_F(SkStringGridTest, TheSkinnedGridIsWrappedAndTakesTheSkinsColours) {
    TSkStringGrid* grid = AddGrid();
    ShowForm();
    ASSERT_NE(grid->GridWrapper(), nullptr);
    EXPECT_EQ(grid->SkinData()->SkinSection(), "EDIT");
    EXPECT_EQ(grid->Color(), static_cast<TColor>(EditSection().Color));
    EXPECT_EQ(grid->Font()->Color(), static_cast<TColor>(EditSection().FontColor[0]));
    EXPECT_EQ(static_cast<std::uint32_t>(ColorToRGB(grid->FixedColor())), GlobalBackColor(manager.Skin()));
    // An ordinary cell's corner, away from its text, shows the section's colour.
    const TRect cell = grid->CellRect(2, 3);
    EXPECT_EQ(platform::testing::WindowPixels(grid->Handle())->Get(cell.Left + 3, cell.Top + 3) & 0xFFFFFFu,
              Pixels(grid->Color()));
}

TEST_F(SkStringGridTest, RemovingTheSkinGivesTheGridItsOwnColoursBack) {
    TSkStringGrid* grid = AddGrid();
    const TColor fixed = grid->FixedColor();
    ShowForm();
    ASSERT_NE(grid->GridWrapper(), nullptr);
    ASSERT_NE(grid->FixedColor(), fixed);
    manager.SetActive(false);
    Settle();
    EXPECT_EQ(grid->GridWrapper(), nullptr);
    EXPECT_EQ(grid->Color(), clWindow);
    EXPECT_EQ(grid->Font()->Color(), clWindowText);
    EXPECT_EQ(grid->FixedColor(), fixed);
    manager.SetActive(true);
    Settle();
    EXPECT_NE(grid->GridWrapper(), nullptr) << "a skin coming back wraps the grid again";
    EXPECT_EQ(grid->Color(), static_cast<TColor>(EditSection().Color));
}
