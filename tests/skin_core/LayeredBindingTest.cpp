/*
 * Checks how the layered-window functions are bound, counted and replaced, and how their absence
 * switches glowing off. The bound functions sit in one table shared by the whole program, which
 * the tests swap for tables with null entries. The fixture keeps the table it found and puts it
 * back, so a test may leave its replacement in place.
 */
#include "skin/core/layered/LayeredBinding.h"

#include "skin/core/manager/SkinManager.h"

#include "platform/window/SystemMetrics.h"

#include <gtest/gtest.h>

namespace {

// Puts the real binding back whatever a test replaced.
class LayeredBinding : public ::testing::Test {
protected:
    // The replace call returns the table that was in force, so installing the current table over
    // itself changes nothing and yields the copy to restore later.
    LayeredBinding() : saved_(skin_testing::ReplaceLayeredEntryPoints(LayeredEntryPoints())) {}
    ~LayeredBinding() override { skin_testing::ReplaceLayeredEntryPoints(saved_); }
    TSkLayeredEntryPoints saved_;
};

TEST_F(LayeredBinding, BindsTheWindowSystemsFunctions) {
    EXPECT_TRUE(LayeredWindowsAvailable());
    EXPECT_EQ(LayeredEntryPoints().UpdateLayeredWindow, &platform::UpdateLayeredWindow);
    EXPECT_EQ(LayeredEntryPoints().SetLayeredWindowAttributes, &platform::SetLayeredWindowAttributes);
    EXPECT_EQ(SmallCheckSize().Width, platform::GetSystemMetrics(platform::SM_CXMENUCHECK));
    EXPECT_GT(SmallCheckSize().Height, 0);
}

TEST_F(LayeredBinding, StartingAgainKeepsTheFirstBindingAndOnlyTheLastStopLetsGo) {
    const int before = DrawingUnitStarts();
    // The null entry serves as a marker: a second binding would fill it in again. The count is
    // compared with its earlier value because the drawing unit has already been started by then,
    // which is also why the stop below is not the last one.
    skin_testing::ReplaceLayeredEntryPoints({nullptr, &platform::SetLayeredWindowAttributes});
    StartDrawingUnit();
    EXPECT_EQ(DrawingUnitStarts(), before + 1);
    EXPECT_EQ(LayeredEntryPoints().UpdateLayeredWindow, nullptr) << "bound a second time";
    StopDrawingUnit();
    EXPECT_EQ(DrawingUnitStarts(), before);
    EXPECT_EQ(LayeredEntryPoints().SetLayeredWindowAttributes, &platform::SetLayeredWindowAttributes);
}

TEST_F(LayeredBinding, WithoutUpdateLayeredWindowGlowingIsNotAllowedEvenWhenSwitchedOn) {
    TSkinManager manager(nullptr);
    manager.Effects().Manager = &manager;
    manager.Effects().SetAllowGlowing(true);
    ASSERT_TRUE(manager.Effects().AllowGlowing());
    skin_testing::ReplaceLayeredEntryPoints({nullptr, nullptr});
    EXPECT_FALSE(LayeredWindowsAvailable());
    EXPECT_FALSE(manager.Effects().AllowGlowing());
    // The switch is turned off while the functions are missing. It must still read false once they
    // are back, which shows that the new value was stored.
    manager.Effects().SetAllowGlowing(false);
    skin_testing::ReplaceLayeredEntryPoints(saved_);
    EXPECT_FALSE(manager.Effects().AllowGlowing());
}

// A manager being designed may glow without layered windows; a stored "no" always wins.
TEST_F(LayeredBinding, GlowingFollowsTheStoredSwitchTheBindingAndDesigning) {
    // The rows follow stored && (layered || designing): without layered windows a designed manager
    // gives true and a running one false.
    struct Row {
        bool layered, designing, stored, expected;
    };
    for (const Row& row : {Row{true, false, true, true}, Row{false, false, true, false}, Row{false, true, true, true},
                           Row{true, true, false, false}}) {
        TSkinManager manager(nullptr);
        manager.SetComponentStateItem(TComponentStateItem::csDesigning, row.designing);
        manager.Effects().SetAllowGlowing(row.stored);
        skin_testing::ReplaceLayeredEntryPoints(row.layered ? saved_ : TSkLayeredEntryPoints{nullptr, nullptr});
        EXPECT_EQ(manager.Effects().AllowGlowing(), row.expected)
            << row.layered << row.designing << row.stored;
        // Restored within the loop so that the next row's manager is created with the real
        // functions bound.
        skin_testing::ReplaceLayeredEntryPoints(saved_);
    }
}

}  // namespace
