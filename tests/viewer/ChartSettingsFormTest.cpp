// The chart settings dialog driven through its controls: the user's changes
// saved at once and a reload asked for, changes made by code saving
// nothing, OK putting visibility, colours and axes on the chart, the
// smoothing controls greyed by the filter switch, and the keyboard.

#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/labels/SkLabel.h"
#include "tests/support/FileBytes.h"
#include "tests/viewer/MainWindowFixture.h"
#include "tests/viewer/SampleFlightLog.h"
#include "ui/controls/CustomEdit.h"
#include "ui/core/IniFiles.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Screen.h"


namespace {

// Showing the main window is left to each test, since most of them must write their settings
// first. User input goes through Focus and Press, while direct setter calls stand for changes made
// by code; the dialog has to tell the two apart.
class ChartSettingsFormTest : public MainWindowFixture {
protected:
    // "Настройка графиков" from the menu, as the active window.
    void OpenChartSettings() {
        // The dialog must be active as well as visible, because only changes made in the active
        // window count as the user's. A failed ASSERT in here leaves just this helper, not the
        // calling test.
        Form1->N15->Click();
        RunMessages();
        ASSERT_TRUE(Form2->Visible());
        ASSERT_TRUE(Form2->Active());
    }
    // The raw bytes, so a test can show that the file was not rewritten at all, even with equal
    // values.
    std::string SettingsText() const { return ReadFileBytes(SettingsFile()); }
    // Opens the file anew on each call and so sees what is really saved. The default of -1 tells a
    // missing key from a stored 0.
    int Saved(const char* section, const char* key) const { return TIniFile(SettingsFile()).ReadInteger(section, key, -1); }
    // A copy of the points, so the curve from before a reload can be compared with the one after
    // it.
    std::vector<double> Values(int series) const {
        std::vector<double> values;
        for (int i = 0; i < Series(series).Count(); ++i) values.push_back(Series(series).YValueAt(i));
        return values;
    }
    TChartAxis* CustomAxis(int index) const { return Form1->Chart1->CustomAxes().GetAxis(index); }
};

}  // namespace

TEST_F(ChartSettingsFormTest, AUsersSmoothingChoiceIsSavedAtOnceAndTheNextOpenReloadsTheSameLog) {
    // The filter has to be on, since the smoothing lists are greyed and can't take the focus while
    // it is off.
    WriteSettings("[Checked]\nchAltBaro=1\n[Filter]\nchAvtive=1\n");
    Show();
    OpenLog(kSampleLog);
    const std::vector<double> before = Values(kBaroAltitudeSeries);

    OpenChartSettings();
    Focus(Form2->SmoothingList(kBaroAltitudeSeries));
    Press(platform::VK_END);
    EXPECT_EQ(Form2->SmoothingList(kBaroAltitudeSeries)->Text(), "128");
    // What is saved is the position of the item in the list, 8, not its text "128".
    EXPECT_EQ(Saved("Filter", "chAltBaro"), 8);
    EXPECT_TRUE(Form1->ReloadSameLog);
    // A stream log read next skips its period dialog too.
    EXPECT_TRUE(Form1->ReloadSameStream);
    Press(platform::VK_ESCAPE);
    ASSERT_FALSE(Form2->Visible());

    // "Открыть файл" reads the same file again at once, with the new factor.
    {
        // Stands ready to catch a dialog. Its caption stays empty if none opens, and Escape keeps
        // the test from hanging if one does.
        const ModalAnswer unasked(Form1, {platform::VK_ESCAPE});  // would cancel a dialog
        Form1->N30->Click();
        RunMessages();
        EXPECT_EQ(unasked.caption, "") << "the open dialog came";
    }
    // The reload uses up the request, so the next use of the command asks for a file again.
    EXPECT_FALSE(Form1->ReloadSameLog);
    const std::vector<double> after = Values(kBaroAltitudeSeries);
    // Smoothing changes the values but not the number of points. Checking the size first shows
    // that the difference found next comes from the factor.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
    EXPECT_TRUE(boxes.empty());
    // With no setting changed since, the command asks again.
    EXPECT_NE(OpenLog(kSampleLog), "");
    EXPECT_EQ(Values(kBaroAltitudeSeries), after);

    // The same as a start that reads the saved choice.
    Restart();
    Show();
    OpenLog(kSampleLog);
    EXPECT_EQ(Values(kBaroAltitudeSeries), after);
}

TEST_F(ChartSettingsFormTest, OpenFileAsksForTheFileAfterASettingChangedBeforeAnyLog) {
    WriteSettings("[Checked]\nchAltBaro=1\n[Filter]\nchAvtive=1\n");
    Show();
    OpenChartSettings();
    Focus(Form2->SmoothingList(kBaroAltitudeSeries));
    Press(platform::VK_END);
    // The request is set even though no log has been loaded, which is the very state this test
    // needs before it uses the command.
    ASSERT_TRUE(Form1->ReloadSameLog);
    Press(platform::VK_ESCAPE);

    ModalAnswer answer(Form1, {platform::VK_ESCAPE});
    Form1->N30->Click();
    RunMessages();
    // With no earlier file to read again, the command must fall back to the dialog. Escape then
    // cancels it, and the series stays empty without any message.
    EXPECT_NE(answer.caption, "") << "the open dialog came";
    EXPECT_TRUE(boxes.empty()) << "no message about a file never chosen";
    EXPECT_EQ(Series(kBaroAltitudeSeries).Count(), 0);
}

// Beside the quantity groups, at the dialog's top right, an empty group box
// "Резерв" is shown.
TEST_F(ChartSettingsFormTest, AnEmptyReserveGroupStandsAtTheTopRight) {
    Show();
    OpenChartSettings();
    std::vector<TSkGroupBox*> groups;
    TSkGroupBox* reserve = nullptr;
    for (int i = 0; i < Form2->ControlCount(); ++i)
        if (auto* group = dynamic_cast<TSkGroupBox*>(Form2->Controls(i)); group && group->Visible()) {
            // Hidden groups are left out, because a second group with the caption "Резерв" exists
            // but is not shown.
            groups.push_back(group);
            if (group->Caption() == "Резерв") reserve = group;
        }
    ASSERT_NE(reserve, nullptr);
    EXPECT_EQ(reserve->ControlCount(), 0);
    for (const TSkGroupBox* group : groups) {
        // No visible group may start higher or reach further right than the reserve group;
        // together the two checks place it in the top right corner.
        EXPECT_GE(group->Top(), reserve->Top()) << group->Caption();
        EXPECT_LE(group->Left() + group->Width(), reserve->Left() + reserve->Width()) << group->Caption();
        if (group == reserve) continue;
        const TRect a = group->BoundsRect(), b = reserve->BoundsRect();
        // Two rectangles overlap only if they do so both across and down. The comparisons are
        // strict, so groups that merely touch pass: with a ending at 100 and b starting at 100,
        // 100 < 100 is false.
        EXPECT_FALSE(a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom) << group->Caption();
    }
    EXPECT_LE(reserve->Left() + reserve->Width(), Form2->ClientWidth());
}

// Each "Прирост:" field stands in its own quantity group beside its caption;
// the second "Резерв" group, the common axis caption and its list are kept
// hidden.
TEST_F(ChartSettingsFormTest, EachStepFieldStandsInItsGroupAndTheSpareControlsAreHidden) {
    Show();
    OpenChartSettings();
    // Each control with the caption of the group it must stand in. The parent is checked, not the
    // position, so a field lying over the right group but owned by another would fail.
    const std::pair<TWinControl*, const char*> placed[] = {
        {Form2->SpinEdit1, "Высота"},
        {Form2->SpinEdit2, "Датчик ускорения ±100g"},
        {Form2->SpinEdit3, "Датчик ускорения ±16g"},
        {Form2->ComboBox[34], "Выбор датчика ускорения"},
    };
    for (const auto& [control, groupCaption] : placed) {
        auto* group = dynamic_cast<TSkGroupBox*>(control->Parent());
        ASSERT_NE(group, nullptr) << control->Name();
        EXPECT_EQ(group->Caption(), groupCaption) << control->Name();
        EXPECT_TRUE(control->Visible()) << control->Name();
        // This one is a list, not a step field, so it has no "Прирост:" caption to count.
        if (control == Form2->ComboBox[34]) continue;
        int captions = 0;
        for (int i = 0; i < group->ControlCount(); ++i)
            if (auto* label = dynamic_cast<TSkLabel*>(group->Controls(i)); label && label->Caption() == "Прирост:")
                ++captions;
        EXPECT_EQ(captions, 1) << groupCaption;
    }

    int reserves = 0, shownReserves = 0;
    for (int i = 0; i < Form2->ControlCount(); ++i)
        if (auto* group = dynamic_cast<TSkGroupBox*>(Form2->Controls(i)); group && group->Caption() == "Резерв") {
            ++reserves;
            shownReserves += group->Visible() ? 1 : 0;
        }
    // Both groups share one caption, so they are counted instead of looked up, and exactly one of
    // them may be visible.
    EXPECT_EQ(reserves, 2);
    EXPECT_EQ(shownReserves, 1);
    auto* commonAxis = dynamic_cast<TControl*>(Form2->FindComponent("skComboBox1"));
    ASSERT_NE(commonAxis, nullptr);
    EXPECT_FALSE(commonAxis->Visible());
    bool hiddenCaption = false;
    // The label is found by its exact text, including the line break, and it is enough that one
    // hidden label carries it.
    for (int i = 0; i < Form2->ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TSkLabel*>(Form2->Components(i)))
            hiddenCaption |= label->Caption() == "Отображать все\r\nграфики на оси №:" && !label->Visible();
    EXPECT_TRUE(hiddenCaption);
}

TEST_F(ChartSettingsFormTest, ChangesMadeByCodeWriteNoSettingsAndAskNoReload) {
    const std::string settings = "[Filter]\nchAvtive=1\nchComp1G=1\nchAll=2\n[Checked]\nchAccX=1\n[CustomAxisAlt]\ncaAlt=2\n";
    WriteSettings(settings);
    Show();  // the start-up read sets every control from code
    // Shows that the settings did reach the controls, so the unchanged file below is not just the
    // result of nothing having been read.
    EXPECT_TRUE(Form2->CheckBox1->Checked());
    EXPECT_EQ(SettingsText(), settings);
    EXPECT_FALSE(Form1->ReloadSameLog);

    // The check boxes are flipped and the step is raised from their present values, so the second
    // call makes real changes too.
    auto changeEverything = [] {
        Form2->CheckBox1->SetChecked(!Form2->CheckBox1->Checked());
        Form2->skCheckBox[23]->SetChecked(!Form2->skCheckBox[23]->Checked());
        Form2->ShowBox(kBaroAltitudeSeries)->SetChecked(!Form2->ShowBox(kBaroAltitudeSeries)->Checked());
        Form2->SpinEdit2->SetValue(Form2->SpinEdit2->Value() + 1);
        Form2->ColorPanel(kBaroAltitudeSeries)->SetColor(clRed);
        RunMessages();
    };
    changeEverything();
    EXPECT_EQ(SettingsText(), settings);
    EXPECT_FALSE(Form1->ReloadSameLog);

    // Shown but behind the main window: still code, not the user.
    OpenChartSettings();
    // Takes the focus away from the dialog while leaving it open. That separates "visible" from
    // "active", the condition under test here.
    Form1->SetFocus();
    RunMessages();
    ASSERT_FALSE(Form2->Active());
    changeEverything();
    EXPECT_EQ(SettingsText(), settings);
    EXPECT_FALSE(Form1->ReloadSameLog);
}

TEST_F(ChartSettingsFormTest, AVisibilityChosenByTheUserIsSavedAndReachesTheChartAtOkInTheColourOfTheSettings) {
    // The three colour bytes all differ, so a swapped red and blue would be noticed. The settings
    // hold the value as a decimal number, 5649426.
    const TColor kept = 0x563412;
    WriteSettings("[Color]\nclAltBaro=" + std::to_string(static_cast<int>(kept)) + "\n");
    Restart();
    Show();
    OpenChartSettings();
    Focus(Form2->ShowBox(kBaroAltitudeSeries));
    Press(platform::VK_SPACE);
    EXPECT_EQ(Saved("Checked", "chAltBaro"), 1);
    // The choice is already in the settings at this point but not yet on the chart; the two happen
    // at different moments.
    EXPECT_FALSE(Series(kBaroAltitudeSeries).Active()) << "only OK shows it";

    // The colour panel only shows the colour the settings keep: a click
    // opens no dialog and changes nothing.
    TPanel* panel = Form2->ColorPanel(kBaroAltitudeSeries);
    EXPECT_EQ(panel->Color(), kept);
    std::string dialogCaption;
    // The panel's own handler is kept and called from the wrapper below, so the test sees what a
    // real click does and can still close a dialog that it opens.
    const TNotifyEvent ownClick = panel->OnClick;
    panel->OnClick = [&](TObject* sender) {
        // A panel without a handler is fine as well: the caption then stays empty, as expected.
        if (!ownClick) return;
        ModalAnswer answer(Form2, {platform::VK_ESCAPE});
        ownClick(sender);
        dialogCaption = answer.caption;
    };
    ClickOn(panel);
    EXPECT_EQ(dialogCaption, "") << "a dialog came";
    EXPECT_EQ(panel->Color(), kept);
    EXPECT_EQ(Saved("Color", "clAltBaro"), static_cast<int>(kept));

    // Return goes to the active window, so the dialog must still be in front after the click on
    // the panel.
    ASSERT_TRUE(Form2->Active());
    Press(platform::VK_RETURN);  // OK
    EXPECT_FALSE(Form2->Visible());
    EXPECT_TRUE(Series(kBaroAltitudeSeries).Active());
    EXPECT_EQ(Series(kBaroAltitudeSeries).SeriesColor(), kept);
    EXPECT_EQ(Form1->Chart1->LeftAxis()->Title().Caption(), "Высота, м  ");
    EXPECT_EQ(Form1->Chart1->LeftAxis()->LabelsFont().Color(), kept);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ChartSettingsFormTest, OkPutsEachShownGroupOnTheAxisOfItsNumberCountedFromTheLowestInUse) {
    // Marks the left axis in the table; 0 and above are indexes of custom axes.
    constexpr int kLeft = -1;
    // List item i means axis number i + 1. The lowest number in use goes to the left axis, and the
    // others keep their distance from it. With 3 and 5 in use, 3 is the left axis and 5 becomes
    // custom axis 5 - 3 - 1 = 1, so axis 4 leaves custom axis 0 empty.
    const struct {
        const char* name;
        std::vector<int> shown;
        std::vector<std::pair<int, int>> axisLists;  // ComboBox number, item index
        std::vector<std::pair<int, int>> placed;     // series, kLeft or custom axis
        // Entry 0 is the left axis and entry k + 1 is custom axis k; inUse follows the same order.
        std::array<const char*, kVerticalAxisCount> titles;
        std::array<bool, kVerticalAxisCount> inUse;
    } cases[] = {
        {"accelerations on 2, altitude on 1",
         {kAccelerationXSeries, kAccelerationYSeries, kAccelerationZSeries, kBaroAltitudeSeries},
         {{30, 1}, {24, 0}},
         {{kBaroAltitudeSeries, kLeft}, {kAccelerationXSeries, 0}, {kAccelerationYSeries, 0}, {kAccelerationZSeries, 0}},
         {"Высота, м  ", "Ускорение, g  ", "", "", ""},
         {true, true, false, false, false}},
        {"only 3 and 5 in use",
         {kBaroAltitudeSeries, kAngularRateXSeries},
         {{24, 2}, {31, 4}},
         {{kBaroAltitudeSeries, kLeft}, {kAngularRateXSeries, 1}},
         {"Высота, м  ", "", "Угловая скорость, град/сек  ", "", ""},
         {true, false, true, false, false}},
        {"speed by accelerometer alone", {kAccelSpeedSeries}, {{25, 3}}, {{kAccelSpeedSeries, kLeft}},
         {"Скорость, м/с  ", "", "", "", ""}, {true, false, false, false, false}},
        {"both speeds: the first one's text", {kGpsSpeedSeries, kAccelSpeedSeries}, {{25, 0}},
         {{kGpsSpeedSeries, kLeft}, {kAccelSpeedSeries, kLeft}}, {"Скорость, км/ч  ", "", "", "", ""},
         {true, false, false, false, false}},
        {"two groups on one axis", {kBaroAltitudeSeries, kBaroTemperatureSeries, kAcceleration100gSeries},
         {{24, 1}, {27, 1}, {33, 4}},
         {{kBaroAltitudeSeries, kLeft}, {kBaroTemperatureSeries, kLeft}, {kAcceleration100gSeries, 2}},
         {"Высота, м  Температура, °С  ", "", "", "Ускорение, g  ", ""},
         {true, false, false, true, false}},
    };
    Show();
    for (const auto& c : cases) {
        // Every channel is set, not only the shown ones, so nothing remains from the case before.
        for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), series) != c.shown.end();
            Form2->ShowBox(series)->SetChecked(shown);
            // Puts the series number into all three colour bytes, 5 becoming 0x050505, so each
            // series has its own colour and an axis colour tells which series it came from.
            Form2->ColorPanel(series)->SetColor(static_cast<TColor>(series * 0x10101));
        }
        // All groups go back to axis 1 first; otherwise a choice made by an earlier case would
        // still count in this one.
        for (const AxisGroup& group : AxisGroups()) Form2->ComboBox[group.AxisList]->SetItemIndex(0);
        for (const auto& [list, index] : c.axisLists) Form2->ComboBox[list]->SetItemIndex(index);
        // Opened only after the controls are set, so this also shows that opening the dialog does
        // not put them back.
        OpenChartSettings();
        Form2->skButton1->Click();

        // A series on the left axis has no custom axis, so a null pointer is the expected result
        // for kLeft.
        for (const auto& [series, axis] : c.placed)
            EXPECT_EQ(Series(series).CustomVertAxis(), axis == kLeft ? nullptr : CustomAxis(axis)) << c.name << ": " << series;
        EXPECT_EQ(Form1->Chart1->LeftAxis()->Title().Caption(), c.titles[0]) << c.name;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(CustomAxis(k)->Title().Caption(), c.titles[k + 1]) << c.name << ": " << k;
        EXPECT_EQ(Form1->AxisInUse, c.inUse) << c.name;
        EXPECT_FALSE(Form2->Visible());
    }
    // Each axis in the colour of its first shown series: the 100 g series is alone on its axis.
    EXPECT_EQ(CustomAxis(2)->Axis().Color(), static_cast<TColor>(kAcceleration100gSeries * 0x10101));
    EXPECT_EQ(CustomAxis(2)->Title().Font().Color(), static_cast<TColor>(kAcceleration100gSeries * 0x10101));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ChartSettingsFormTest, WithNoSeriesShownALoadSaysSoOnceAndLeavesNoAxisTitles) {
    WriteSettings("[CustomAxisAlt]\ncaAlt=3\ncaAccr=1\n");
    Show();
    // Titles that are not empty to begin with, so the blank ones at the end show that the load
    // cleared them.
    Form1->Chart1->LeftAxis()->Title().SetCaption("old");
    CustomAxis(1)->Title().SetCaption("old");
    // The message box is answered once its loop waits for input.
    std::string told;
    // The load doesn't return until its message box is closed, so the answer has to come from
    // inside the box's own message loop. The handler does nothing while no active form has a
    // "Message" component, then notes the text and presses Return.
    Application->OnIdle = [&told](TObject*, bool&) {
        TCustomForm* dialog = Screen->ActiveForm();
        auto* message = dialog ? dynamic_cast<TControl*>(dialog->FindComponent("Message")) : nullptr;
        if (!message) return;
        told = message->Caption();
        platform::testing::PressKey(platform::VK_RETURN);
        platform::testing::ReleaseKey(platform::VK_RETURN);
    };
    // The handler refers to the local string told. As the guard is declared after it, it is
    // destroyed first, and the handler is gone before the string is, even if the test ends early.
    ScopeExit noIdle([] { Application->OnIdle = nullptr; });
    OpenLog(kSampleLog);
    EXPECT_EQ(told, "Не выбран не один график!!!");
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(boxes.empty()) << "nothing else is told: " << boxes.front();
    // The warning does not stop the load: the data is read although nothing is shown.
    EXPECT_GT(Series(kBaroAltitudeSeries).Count(), 0);
    EXPECT_EQ(Form1->Chart1->LeftAxis()->Title().Caption(), "");
    EXPECT_EQ(CustomAxis(1)->Title().Caption(), "");
    EXPECT_EQ(Form1->AxisInUse, (std::array<bool, kVerticalAxisCount>{}));
}

TEST_F(ChartSettingsFormTest, TheFilterSwitchAndTheCommonFactorGreyTheSmoothingControls) {
    Show();
    OpenChartSettings();
    // Asserted before the list is indexed. Its order is ComboBox 1 to 23, with number n at index n
    // - 1, followed by skComboBox2.
    ASSERT_EQ(Form2->FilterControls.size(), 24u);
    EXPECT_EQ(Form2->FilterControls.front(), Form2->ComboBox[1]);
    EXPECT_EQ(Form2->FilterControls[22], Form2->ComboBox[23]);
    EXPECT_EQ(Form2->FilterControls.back(), Form2->skComboBox2);
    // Greying means two things that must change together: the control is disabled and its text
    // turns silver.
    auto expectGreyed = [](TWinControl* control, bool greyed, const std::string& when) {
        EXPECT_EQ(control->Enabled(), !greyed) << control->Name() << " " << when;
        EXPECT_EQ(control->Font()->Color(), greyed ? clSilver : clBlack) << control->Name() << " " << when;
    };
    for (TSkComboBox* list : Form2->FilterControls) expectGreyed(list, true, "filter off");
    expectGreyed(Form2->SpinEdit1, true, "filter off");

    Focus(Form2->CheckBox1);
    Press(platform::VK_SPACE);
    EXPECT_EQ(Saved("Filter", "chAvtive"), 1);
    EXPECT_TRUE(Form1->ReloadSameLog);
    for (TSkComboBox* list : Form2->FilterControls) expectGreyed(list, false, "filter on, own factors");
    expectGreyed(Form2->SpinEdit1, false, "filter on, own factors");

    Form1->ReloadSameLog = false;
    Focus(Form2->ComboBox[23]);
    Press(platform::VK_DOWN);
    EXPECT_EQ(Form2->ComboBox[23]->Text(), "2");
    EXPECT_EQ(Saved("Filter", "chAll"), 1);
    // The common factor overrules the separate ones, so all the other lists are greyed. Its own
    // list must stay enabled, or the user could not switch it off again.
    for (TSkComboBox* list : Form2->FilterControls) expectGreyed(list, list != Form2->ComboBox[23], "common factor");
    expectGreyed(Form2->SpinEdit1, true, "common factor");
    Press(platform::VK_UP);  // back to "Выкл"
    for (TSkComboBox* list : Form2->FilterControls) expectGreyed(list, false, "common factor off");

    Focus(Form2->skCheckBox[23]);
    Press(platform::VK_SPACE);
    EXPECT_EQ(Saved("Filter", "chComp1G"), 1);
    EXPECT_TRUE(Form1->ReloadSameLog);
}

TEST_F(ChartSettingsFormTest, AxisScalingAndSensorListsAskForAReloadAndTheStepFieldsBehave) {
    // Each list starts at its first item, so one press of Down selects item 1, and that is the
    // value expected under its key.
    const struct {
        int list;
        const char* section;
        const char* key;
    } lists[] = {{32, "CustomAxisAlt", "caTypeView"}, {34, "Other", "setSensorAcc"}, {26, "CustomAxisAlt", "caPower"}};
    Show();
    OpenChartSettings();
    for (const auto& l : lists) {
        // Cleared for every list, so each one has to raise the request itself.
        Form1->ReloadSameLog = false;
        Focus(Form2->ComboBox[l.list]);
        Press(platform::VK_DOWN);
        EXPECT_EQ(Saved(l.section, l.key), 1) << l.key;
        EXPECT_TRUE(Form1->ReloadSameLog) << l.key;
    }
    // A typed step limit asks for a reload; an emptied altitude field gets 3 when left.
    Form1->ReloadSameLog = false;
    Focus(Form2->SpinEdit2);
    platform::testing::TypeText("7");
    RunMessages();
    EXPECT_TRUE(Form1->ReloadSameLog);
    Form2->CheckBox1->SetChecked(true);
    // Setting the check box from code is followed by an explicit update here, because SpinEdit1
    // must be enabled before it can take the focus.
    Form2->UpdateFilterControls();
    Focus(Form2->SpinEdit1);
    // The field may be empty while it is being edited; the default of 3 is put in only when Tab
    // moves the focus away.
    Form2->SpinEdit1->SetText("");
    Press(platform::VK_TAB);
    EXPECT_NE(Form2->ActiveControl(), Form2->SpinEdit1);
    EXPECT_EQ(Form2->SpinEdit1->Text(), "3");
}

TEST_F(ChartSettingsFormTest, TabVisitsTheShownControlsInOrderAndEscapeClosesWithoutApplying) {
    Show();
    OpenChartSettings();
    Focus(Form2->skCheckBox[1]);
    std::vector<TWinControl*> visited{Form2->ActiveControl()};
    // Ends when Tab comes back to the first control. The limit of 200 stops the test if the order
    // runs in a circle that misses it.
    for (;;) {
        Press(platform::VK_TAB);
        if (Form2->ActiveControl() == visited.front() || visited.size() > 200) break;
        visited.push_back(Form2->ActiveControl());
    }
    // With the filter off the smoothing lists are greyed and skipped.
    const std::vector<TWinControl*> start{Form2->skCheckBox[1], Form2->skCheckBox[2], Form2->skCheckBox[3],
                                          Form2->ComboBox[29], Form2->skCheckBox[7], Form2->skCheckBox[8]};
    // Makes sure there are enough entries before the first six are copied out through iterators.
    ASSERT_GE(visited.size(), start.size());
    EXPECT_EQ(std::vector<TWinControl*>(visited.begin(), visited.begin() + static_cast<long>(start.size())), start);
    // The walk began at the first check box, so the OK button has to be the last stop before it
    // starts over.
    EXPECT_EQ(visited.back(), Form2->skButton1);
    for (TWinControl* control : visited) {
        EXPECT_TRUE(control->IsShowing() && control->Enabled()) << control->Name();
        EXPECT_EQ(std::count(visited.begin(), visited.end(), control), 1) << control->Name();
    }
    // The check box of this series must not be reachable with Tab, while the sensor list must be.
    EXPECT_EQ(std::count(visited.begin(), visited.end(), Form2->ShowBox(kPowerVoltageSeries)), 0);
    EXPECT_NE(std::find(visited.begin(), visited.end(), Form2->ComboBox[34]), visited.end());

    Focus(Form2->ShowBox(kAccelerationXSeries));
    Press(platform::VK_SPACE);
    // Space ticks the box as a user would, and Escape then closes the dialog without OK, so the
    // series must stay hidden on the chart.
    Press(platform::VK_ESCAPE);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_FALSE(Series(kAccelerationXSeries).Active());
}
