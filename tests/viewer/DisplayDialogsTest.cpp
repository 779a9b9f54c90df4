// The line-width dialog, the view options, the about box and the skin menu,
// driven from the menu and the keyboard: what each changes on the chart and
// in settings.ini, and what closing without OK keeps; the chart settings
// dialog is framed and placed like them.

#include "tests/viewer/MainWindowFixture.h"
#include "ui/controls/Button.h"
#include "ui/core/IniFiles.h"
#include "viewer/forms/AboutForm.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "viewer/forms/EventListForm.h"

#include <filesystem>

namespace {

// Drives the small dialogs with menu clicks and key presses, then compares three places: the
// dialog's own controls, the chart or its panels, and settings.ini on disk. Most tests show the
// main window first, since a dialog is opened from its menu. Open then confirms that the dialog
// has become active, because the key presses that follow depend on it. HasSettings and Saved look
// at the file itself, so a test can tell an effect on the chart from a choice that was kept.
class DisplayDialogsTest : public MainWindowFixture {
protected:
    // The ASSERT checks need a function returning void, and a failed one leaves only this helper:
    // the calling test is marked failed but runs on.
    void Open(TMenuItem* item, TForm* dialog) {
        item->Click();
        RunMessages();
        ASSERT_TRUE(dialog->Visible());
        ASSERT_TRUE(dialog->Active());
    }
    bool HasSettings() const { return std::filesystem::exists(SettingsFile()); }
    // Opens the file afresh at each call, so it sees the latest write. -1 stands for a missing
    // key; the values the tests expect to be saved are 0 or more, so the two can't be confused.
    int Saved(const char* section, const char* key) const { return TIniFile(SettingsFile()).ReadInteger(section, key, -1); }
    int Width(int series) const { return Series(series).LinePen().Width(); }
};

}  // namespace

TEST_F(DisplayDialogsTest, TheSmallDialogsAreFramedOnTopAndCentred) {
    // Show is not called here: the properties are read from the forms as they were created.
    for (TForm* dialog : std::vector<TForm*>{Form9, Form19, Form13, Form2}) {
        EXPECT_EQ(dialog->BorderStyle(), TFormBorderStyle::bsDialog) << dialog->Caption();
        EXPECT_EQ(dialog->FormStyle(), TFormStyle::fsStayOnTop) << dialog->Caption();
        EXPECT_EQ(dialog->Position(), TPosition::poDesktopCenter) << dialog->Caption();
    }
    EXPECT_EQ(Form9->Caption(), "Настройка толщины линий графика");
    EXPECT_EQ(Form19->Caption(), "Настройки отображения");
}

TEST_F(DisplayDialogsTest, LineWidthsSteppedByKeyboardAreAppliedByGroupAndSavedAtOk) {
    Show();
    Open(Form1->N34, Form9);
    // From the defaults 2, 2, 1 to 3, 1, 2.
    Focus(Form9->skSpinEdit1);
    Press(platform::VK_UP);
    Press(platform::VK_TAB);
    // The focus is checked before the next arrow key, which would otherwise step another field and
    // make the widths below misleading.
    ASSERT_EQ(Form9->ActiveControl(), Form9->skSpinEdit2);
    Press(platform::VK_DOWN);
    Press(platform::VK_TAB);
    ASSERT_EQ(Form9->ActiveControl(), Form9->skSpinEdit3);
    Press(platform::VK_UP);
    EXPECT_EQ(Width(kStartMarkerSeries), 2) << "nothing changes before OK";
    EXPECT_FALSE(HasSettings());

    Press(platform::VK_RETURN);
    EXPECT_FALSE(Form9->Visible());
    // The first field sets the markers from kStartMarkerSeries to kLevelMarker2Series (2 to 3),
    // the second the event markers (2 to 1), and the third the channels together with the zero
    // line (1 to 2).
    for (int series = kStartMarkerSeries; series <= kLevelMarker2Series; ++series) EXPECT_EQ(Width(series), 3) << series;
    for (int series : EventMarkerSeries) EXPECT_EQ(Width(series), 1) << series;
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) EXPECT_EQ(Width(series), 2) << series;
    EXPECT_EQ(Width(kZeroLineSeries), 2);
    EXPECT_EQ(Saved("GraphSize", "Graph1"), 3);
    EXPECT_EQ(Saved("GraphSize", "Graph2"), 1);
    EXPECT_EQ(Saved("GraphSize", "Graph3"), 2);
}

TEST_F(DisplayDialogsTest, AWidthTypedBeyondItsLimitsIsBroughtWithinThemAtOk) {
    Show();
    Open(Form1->N34, Form9);
    Focus(Form9->skSpinEdit1);
    // Emptied first, so that the typed 9 stands alone in the field.
    Form9->skSpinEdit1->SetText("");
    platform::testing::TypeText("9");
    RunMessages();
    Form9->skSpinEdit2->SetText("");  // an emptied field
    Press(platform::VK_RETURN);
    EXPECT_FALSE(Form9->Visible());
    // The limits are 1 and 3: the 9 comes down to 3 and the empty field becomes 1. The corrected
    // number must appear in the field, on the pens and in the file alike.
    EXPECT_EQ(Form9->skSpinEdit1->Text(), "3");
    EXPECT_EQ(Form9->skSpinEdit2->Text(), "1");
    EXPECT_EQ(Width(kStartMarkerSeries), 3);
    EXPECT_EQ(Width(EventMarkerSeries[0]), 1);
    EXPECT_EQ(Saved("GraphSize", "Graph1"), 3);
    EXPECT_EQ(Saved("GraphSize", "Graph2"), 1);
}

TEST_F(DisplayDialogsTest, EscapeClosesTheLineWidthsWithoutApplyingOrSaving) {
    Show();
    Open(Form1->N34, Form9);
    Focus(Form9->skSpinEdit3);
    Press(platform::VK_UP);
    Press(platform::VK_ESCAPE);
    EXPECT_FALSE(Form9->Visible());
    // The field had been stepped from 1 to 2, but the pen keeps the default 1.
    EXPECT_EQ(Width(kAccelerationXSeries), 1);
    EXPECT_FALSE(HasSettings());
}

TEST_F(DisplayDialogsTest, EscapeClosesTheEventListFromTheGridAsFromItsButton) {
    Show();
    for (TWinControl* focused : std::vector<TWinControl*>{Form8->StringGrid1, Form8->Button1}) {
        // Opened anew in each round, since Escape closed it in the round before.
        Open(Form1->N23, Form8);
        Focus(focused);
        Press(platform::VK_ESCAPE);
        EXPECT_FALSE(Form8->Visible()) << focused->Name();
    }
}

TEST_F(DisplayDialogsTest, TheStartUpReadOfTheViewOptionsActsOnTheChartAndWritesNothing) {
    const std::string settings = "[Checked]\nchViewMarker=0\nchViewWndResult=1\n";
    WriteSettings(settings);
    Show();
    EXPECT_FALSE(Form19->skCheckBox1->Checked());
    for (int series : EventMarkerSeries) EXPECT_FALSE(Series(series).Active()) << series;
    EXPECT_TRUE(Form1->Panel3->Visible());
    // With Panel4 hidden, Panel3 takes the upper place, 2 below the chart's top.
    EXPECT_EQ(Form1->Panel3->Top(), Form1->Chart1->Top() + 2);
    EXPECT_FALSE(Form1->Panel4->Visible());
    // The key was left out of the file above, so -1 shows that start-up did not write its default
    // back.
    EXPECT_EQ(Saved("Checked", "chViewListMarker"), -1);
}

TEST_F(DisplayDialogsTest, ViewOptionsActAtOnceAndOnlyOkKeepsThem) {
    Show();
    for (int series : EventMarkerSeries) ASSERT_TRUE(Series(series).Active()) << series;
    // Gives the legend a row, so there is something to stay visible when the event markers are
    // hidden.
    Form1->AddMarkerLegendRow("Старт", clRed);
    Open(Form1->N39, Form19);

    Focus(Form19->skCheckBox1);
    Press(platform::VK_SPACE);
    for (int series : EventMarkerSeries) EXPECT_FALSE(Series(series).Active()) << series;
    EXPECT_TRUE(Form1->MarkerText[1]->Visible()) << "the legend rows stay";
    Press(platform::VK_TAB);
    Press(platform::VK_SPACE);
    EXPECT_TRUE(Form1->Panel3->Visible());
    Press(platform::VK_TAB);
    Press(platform::VK_SPACE);
    EXPECT_TRUE(Form1->Panel4->Visible());
    // Both shown: the legend at the chart's top, the results below it.
    const int top = Form1->Chart1->Top() + 2;
    EXPECT_EQ(Form1->Panel4->Top(), top);
    // Panel3 moves down by Panel4's height and a gap of 7: with the chart's top at 0 and a Panel4
    // 100 high, the tops are 2 and 109.
    EXPECT_EQ(Form1->Panel3->Top(), top + Form1->Panel4->Height() + 7);

    // Closed without OK: the effects stay, settings.ini is not written.
    Press(platform::VK_ESCAPE);
    EXPECT_FALSE(Form19->Visible());
    EXPECT_TRUE(Form1->Panel3->Visible());
    EXPECT_FALSE(HasSettings());

    // Nothing is changed this time: Enter saves the states left by the first opening, 0, 1 and 1,
    // so Escape had not put the boxes back.
    Open(Form1->N39, Form19);
    Press(platform::VK_RETURN);
    EXPECT_FALSE(Form19->Visible());
    EXPECT_EQ(Saved("Checked", "chViewMarker"), 0);
    EXPECT_EQ(Saved("Checked", "chViewWndResult"), 1);
    EXPECT_EQ(Saved("Checked", "chViewListMarker"), 1);
}

TEST_F(DisplayDialogsTest, TheAboutBoxShowsTheVersionAndEnterOrEscapeClosesIt) {
    Show();
    for (platform::UINT key : {platform::VK_RETURN, platform::VK_ESCAPE}) {
        Open(Form1->N8, Form13);
        EXPECT_EQ(Form13->Caption(), "О программе");
        EXPECT_EQ(Form13->Label1->Caption(), "Версия: 1.1");
        EXPECT_EQ(Form13->Button1->Caption(), "OK");
        Press(key);
        EXPECT_FALSE(Form13->Visible()) << key;
    }
}

TEST_F(DisplayDialogsTest, EachSkinItemChecksItselfAloneSetsTheSkinAndWritesItsNumber) {
    Show();
    // The names only label failures. Item 4 comes last because the checks after the loop rely on
    // its saved number and on an active skin.
    const struct {
        int item;
        const char* skin;
        bool active;
    } cases[] = {{3, "Amber", true}, {1, "Graphite", true}, {0, "  ", false}, {5, "Silver", true}, {2, "Snow", true},
                 {4, "Meadow", true}};
    for (const auto& c : cases) {
        Form1->SkinItems[static_cast<std::size_t>(c.item)]->Click();
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Form1->SkinItems[static_cast<std::size_t>(i)]->Checked(), i == c.item) << c.skin;
        // No such skin beside the program: the manager falls back on its internal one.
        EXPECT_EQ(Form1->skSkinManager1->SkinName(), "Classic (внутренний)") << c.skin;
        EXPECT_EQ(Form1->skSkinManager1->Active(), c.active) << c.skin;
        // The file counts items from 1: item 3 is saved as 4, and item 0, which turns the skin
        // off, as 1.
        EXPECT_EQ(Saved("Form", "SetSkin"), c.item + 1) << c.skin;
    }
    // The hidden Button14 only checks "Нет": the skin and the file stay.
    auto* button14 = dynamic_cast<TButton*>(Form1->FindComponent("Button14"));
    ASSERT_NE(button14, nullptr);
    EXPECT_FALSE(button14->Visible());
    button14->Click();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Form1->SkinItems[static_cast<std::size_t>(i)]->Checked(), i == 0) << i;
    // A click on item 0 itself would have made the manager inactive and saved 1; after the button
    // the state left by item 4 still holds.
    EXPECT_TRUE(Form1->skSkinManager1->Active());
    EXPECT_EQ(Saved("Form", "SetSkin"), 5);
    // The next start checks the item kept; with no "Meadow" the internal skin stays.
    Restart();
    Show();
    EXPECT_EQ(Form1->skSkinManager1->SkinName(), "Classic (внутренний)");
    // The saved 5 is read back as item 4.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Form1->SkinItems[static_cast<std::size_t>(i)]->Checked(), i == 4) << i;
}
