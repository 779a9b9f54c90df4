/*
 * Drives a combo box with simulated keys, text and clicks, and checks the chosen item, the shown
 * text and the order of its events. MakeCombo builds a drop-down list of four items whose handlers
 * append a word to the shared events vector, and the first three tests compare that log with the
 * full sequence they expect. The last test builds its own editable combo and counts changes
 * instead. The form is shown before input is sent, and a combo needs the focus before keys reach
 * it.
 */
#include "ControlFixture.h"

#include "ui/controls/ComboBox.h"

namespace {

struct ComboBoxControl : ControlFixture {
    TComboBox* MakeCombo() {
        auto* combo = Add<TComboBox>(10, 10, 150);
        combo->SetStyle(TComboBoxStyle::csDropDownList);
        for (const char* s : {"Высота", "Скорость", "Ускорение", "Температура"}) combo->AddItem(s);
        // Text() is read at the moment the event fires, so the log also proves that the new item
        // is already in place when OnChange runs.
        combo->OnChange = [this, combo](TObject*) { events.push_back("change " + combo->Text()); };
        combo->OnSelect = [this](TObject*) { events.push_back("select"); };
        combo->OnDropDown = [this](TObject*) { events.push_back("drop"); };
        combo->OnCloseUp = [this](TObject*) { events.push_back("close"); };
        return combo;
    }
    std::vector<std::string> events;
};

TEST_F(ComboBoxControl, KeysPickItemsAndCodeWritesStayQuiet) {
    auto* combo = MakeCombo();
    combo->SetItemIndex(0);
    EXPECT_TRUE(events.empty());
    ShowForm();
    Focus(combo);
    Key(platform::VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 1);
    Key(platform::VK_UP);
    Key(platform::VK_UP);  // at the top: nothing more
    EXPECT_EQ(events, (std::vector<std::string>{"change Скорость", "select", "change Высота", "select"}));
    events.clear();
    Type("т");  // type-ahead
    EXPECT_EQ(combo->Text(), "Температура");
    // On a drop-down list SetText picks the item with that text, index 1 here. The log compared
    // below has no entry for it.
    combo->SetText("Скорость");
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->SetText("нет такого");  // not in the list: nothing changes
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"change Температура", "select"}));
}

TEST_F(ComboBoxControl, DroppedListTakesArrowsEnterAndEscape) {
    auto* combo = MakeCombo();
    combo->SetItemIndex(0);
    ShowForm();
    Focus(combo);
    Key(platform::VK_F4);
    EXPECT_TRUE(combo->DroppedDown());
    Key(platform::VK_DOWN);
    Key(platform::VK_DOWN);
    Key(platform::VK_ESCAPE);  // back to what it was
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 0);
    KeyWith(platform::VK_MENU, platform::VK_DOWN);
    EXPECT_TRUE(combo->DroppedDown());
    Key(platform::VK_DOWN);
    Key(platform::VK_RETURN);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "Скорость");
    EXPECT_TRUE(combo->Focused());
    // The two arrows go from item 0 to 1 and 2. Escape tells its return to item 0 as a change
    // without a select, and before the close.
    EXPECT_EQ(events, (std::vector<std::string>{"drop", "change Скорость", "select", "change Ускорение", "select",
                                                "change Высота", "close", "drop", "change Скорость", "select",
                                                "close"}));
}

TEST_F(ComboBoxControl, AClickDropsTheListAndAClickInItPicks) {
    auto* combo = MakeCombo();
    ShowForm();
    ClickAt(combo, 20, 10);
    ASSERT_TRUE(combo->DroppedDown());
    // The list lies below the box, one row per item.
    int row = combo->ItemHeight();
    // The height skips the box, two rows skip items 0 and 1, and half a row lands in the middle of
    // item 2.
    ClickAt(combo, 20, combo->Height() + 2 * row + row / 2);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), "Ускорение");
    EXPECT_EQ(events, (std::vector<std::string>{"drop", "change Ускорение", "select", "close"}));
}

TEST_F(ComboBoxControl, AnEditableComboTakesTypingAndFindsTheItem) {
    auto* combo = Add<TComboBox>(10, 10);
    for (const char* s : {"1200", "2400", "9600"}) combo->AddItem(s);
    combo->AutoComplete = false;  // only a whole item's text picks it
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    ShowForm();
    Focus(combo);
    Type("240");
    EXPECT_EQ(combo->ItemIndex(), -1);
    Type("0");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "2400");
    // One change for each of the four characters: finding item 1 at the last one adds no change of
    // its own.
    EXPECT_EQ(changes, 4);
}

}  // namespace
