// A combo box whose owner-drawn rows vary in height: each row's height asked
// of the parent and answered by OnMeasureItem, and the dropped list that
// lays out, paints, hits and sizes its rows by them.

#include "ControlFixture.h"

#include "ui/controls/ComboBox.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/OwnerDraw.h"
#include "platform/window/Placement.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Below the common height, so a list of one row height would put the tests'
// points in other rows.
constexpr int kCommonHeight = 14;
constexpr int kEditAreaHeight = 18;

struct ComboBoxVariableRows : ControlFixture {
    // As form data builds one: parent, style and handlers first, the items
    // before the window exists.
    TComboBox* MakeCombo(TComboBoxStyle style, const std::vector<int>& heights) {
        auto* combo = new TComboBox(form.get());
        combo->SetParent(form.get());
        combo->SetBounds(10, 10, 150, combo->Height());
        combo->SetStyle(style);
        combo->SetItemHeight(kCommonHeight);
        rowHeights = heights;
        combo->OnMeasureItem = [this](TWinControl*, int index, int& height) {
            measured.push_back({index, height});
            if (index < 0) height = kEditAreaHeight;
            else if (index < static_cast<int>(rowHeights.size())) height = rowHeights[static_cast<std::size_t>(index)];
        };
        combo->OnDrawItem = [this](TWinControl*, int index, TRect r, TOwnerDrawState state) {
            if (!state.Contains(TOwnerDrawStateItem::odComboBoxEdit)) painted[index] = {r.Top, r.Bottom};
        };
        for (std::size_t i = 0; i < heights.size(); ++i) combo->AddItem("Ряд " + std::to_string(i));
        return combo;
    }
    void Drop(TComboBox* combo) {
        painted.clear();
        SendToControl(combo, platform::CB_SHOWDROPDOWN, 1);
        Pump();
        ASSERT_TRUE(combo->DroppedDown());
        ASSERT_NE(combo->ListWindow(), nullptr);
    }
    static int ListWindowHeight(TComboBox* combo) {
        platform::RECT r{};
        platform::GetWindowRect(combo->ListWindow()->Handle(), &r);
        return static_cast<int>(r.bottom - r.top);
    }

    std::vector<int> rowHeights;
    std::vector<std::pair<int, int>> measured;  // index, the height it started from
    std::map<int, std::pair<int, int>> painted;  // list row: top, bottom
};

TEST_F(ComboBoxVariableRows, RowsTakeTheirMeasuredHeightsInTheDroppedList) {
    auto* combo = MakeCombo(TComboBoxStyle::csOwnerDrawVariable, {10, 30, 20});
    EXPECT_TRUE(measured.empty()) << "no window yet: nobody to ask";
    ShowForm();
    EXPECT_EQ(measured, (std::vector<std::pair<int, int>>{
                            {0, kCommonHeight}, {1, kCommonHeight}, {2, kCommonHeight}, {-1, kCommonHeight}}))
        << "each row and the edit area asked once the window was made, from the common height";
    EXPECT_EQ(combo->Height(), kEditAreaHeight + 6) << "the combo's height follows its edit area";
    EXPECT_EQ(SendToControl(combo, platform::CB_GETITEMHEIGHT, 1), 30);
    EXPECT_EQ(SendToControl(combo, platform::CB_GETITEMHEIGHT, static_cast<platform::WPARAM>(-1)), kEditAreaHeight);

    ASSERT_NO_FATAL_FAILURE(Drop(combo));
    EXPECT_EQ(ListWindowHeight(combo), 10 + 30 + 20 + 2) << "three rows and the border";
    EXPECT_EQ(painted, (std::map<int, std::pair<int, int>>{{0, {0, 10}}, {1, {10, 40}}, {2, {40, 60}}}));
    EXPECT_EQ(combo->ListWindow()->RowAt(35), 1);
    EXPECT_EQ(combo->ListWindow()->RowAt(45), 2);
    EXPECT_EQ(combo->ListWindow()->RowAt(65), -1) << "below the last row";

    // A click inside the second row, well below the common height's second row, picks it.
    ClickAt(combo, 20, combo->Height() + 1 + 35);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 1);
}

TEST_F(ComboBoxVariableRows, ItemsAddedToAShownComboAreAskedAndTheListShowsDropDownCountRows) {
    auto* combo = MakeCombo(TComboBoxStyle::csOwnerDrawVariable, {10, 30, 20, 25});
    combo->Items().Delete(3);
    ShowForm();
    measured.clear();
    combo->AddItem("Ряд 3");
    EXPECT_EQ(measured, (std::vector<std::pair<int, int>>{{3, kCommonHeight}})) << "asked as it is added";
    EXPECT_EQ(SendToControl(combo, platform::CB_GETITEMHEIGHT, 3), 25);

    combo->DropDownCount = 2;
    combo->SetItemIndex(3);
    ASSERT_NO_FATAL_FAILURE(Drop(combo));
    EXPECT_EQ(ListWindowHeight(combo), 20 + 25 + 2) << "the last two rows, scrolled to the chosen one";
    EXPECT_EQ(painted, (std::map<int, std::pair<int, int>>{{2, {0, 20}}, {3, {20, 45}}}));
    EXPECT_EQ(combo->ListWindow()->RowAt(22), 3);
}

TEST_F(ComboBoxVariableRows, OtherOwnerDrawnStylesKeepOneRowHeight) {
    auto* combo = MakeCombo(TComboBoxStyle::csOwnerDrawFixed, {10, 30, 20});
    ShowForm();
    ASSERT_NO_FATAL_FAILURE(Drop(combo));
    EXPECT_TRUE(measured.empty());
    EXPECT_EQ(ListWindowHeight(combo), 3 * kCommonHeight + 2);
    EXPECT_EQ(painted, (std::map<int, std::pair<int, int>>{
                           {0, {0, kCommonHeight}}, {1, {kCommonHeight, 2 * kCommonHeight}},
                           {2, {2 * kCommonHeight, 3 * kCommonHeight}}}));
    EXPECT_EQ(SendToControl(combo, platform::CB_GETITEMHEIGHT, 1), kCommonHeight);
}

}  // namespace
