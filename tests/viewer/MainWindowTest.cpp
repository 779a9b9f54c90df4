// The main window: its first show without settings, the open-log command on
// the sample flight through the open dialog, a file that cannot be read,
// the menu and the side-panel button.

#include "tests/viewer/MainWindowFixture.h"
#include "tests/viewer/SampleFlightLog.h"
#include "common/TextFormatting.h"
#include "device/link/DeviceWorkers.h"
#include "ui/dialogs/MessageDialogs.h"
#include "tools/loggen/SampleFlight.h"
#include "viewer/analysis/EventRows.h"
#include "platform/display/DisplayTesting.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/controls/updown/SkUpDown.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

namespace {

// Barometric altitude and accelerometer altitude on axis 1 (the left axis),
// accelerometer speed on axis 3, everything else hidden.
constexpr const char* kAltitudeAndSpeed =
    "[Checked]\nchAltBaro=1\nchAccAlt=1\nchAccSpeed=1\n[CustomAxisAlt]\ncaAlt=0\ncaSpeed=2\n";

// Each test runs on a fixture object of its own, whose constructor has already made the windows
// over an empty temporary folder. A test that needs settings therefore writes them after
// construction and before Show().
class MainWindowTest : public MainWindowFixture {};

// A device worker that runs until it is told to stop.
class RunsUntilStopped : public TThread {
protected:
    // Ends only once termination is requested, and notices the request within about one sleep. The
    // worker is thus still running when a test asks about it, yet can be joined quickly.
    void Execute() override {
        while (!Terminated()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

}  // namespace

// No settings.ini is written here, so the values come from the program's own defaults. Changing a
// default means changing the number here too.
TEST_F(MainWindowTest, WithoutSettingsEverySeriesIsHiddenAndBlackAndTheWindowAtItsDefaults) {
    Show();
    EXPECT_EQ(Form1->Left(), 10);
    EXPECT_EQ(Form1->Top(), 10);
    EXPECT_EQ(Form1->Width(), 1200);
    EXPECT_EQ(Form1->Height(), 700);
    // The series number is streamed into each expectation, because a failure inside the loop would
    // otherwise not tell which channel it concerns.
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) {
        EXPECT_FALSE(Series(series).Active()) << series;
        EXPECT_EQ(Series(series).SeriesColor(), clBlack) << series;
        EXPECT_EQ(Form2->SmoothingList(series)->ItemIndex(), 0) << series;
    }
    EXPECT_FALSE(Form2->CheckBox1->Checked());
    EXPECT_EQ(Form2->ComboBox[32]->Text(), "С общим нулем");
    EXPECT_EQ(Form2->ComboBox[24]->Text(), "1");
    EXPECT_EQ(Form9->skSpinEdit1->Value(), 2);
    EXPECT_EQ(Form9->skSpinEdit2->Value(), 2);
    EXPECT_EQ(Form9->skSpinEdit3->Value(), 1);
    EXPECT_EQ(Series(kStartMarkerSeries).LinePen().Width(), 2);
    EXPECT_EQ(Series(kAccelerationXSeries).LinePen().Width(), 1);
    EXPECT_EQ(Series(kZeroLineSeries).LinePen().Width(), 2);
    EXPECT_TRUE(Form19->skCheckBox1->Checked());
    EXPECT_FALSE(Form19->skCheckBox3->Checked());
}

// The chart as the window makes it, before the first show lays its axes
// out: what the navigation, the markers and the printing build on.
TEST_F(MainWindowTest, TheChartStartsWithItsDesignSettingsAndABorder) {
    // Show() is held back until the pixel checks at the end, since showing lays the axes out and
    // would replace some of the design values read here.
    TChart& chart = *Form1->Chart1;
    EXPECT_FALSE(chart.Legend().Visible());
    EXPECT_FALSE(chart.Title().Visible());
    EXPECT_FALSE(chart.View3D());
    EXPECT_EQ(chart.MarginUnits(), muPixels);
    // The outer parentheses keep the commas inside the braces from being taken by the preprocessor
    // as separators between macro arguments.
    EXPECT_EQ((std::array{chart.MarginLeft(), chart.MarginTop(), chart.MarginRight(), chart.MarginBottom()}),
              (std::array{5, 0, 10, 10}));
    EXPECT_EQ(chart.Zoom().Pen().Style(), TPenStyle::psDash);
    EXPECT_EQ(chart.Zoom().Pen().Width(), 2);
    EXPECT_TRUE(chart.Border().Visible());
    EXPECT_TRUE(chart.BackWall().Transparent());
    EXPECT_EQ(chart.PrintMargins, (TRect{5, 10, 5, 10}));
    EXPECT_FALSE(chart.PrintProportional);

    TChartAxis& bottom = *chart.BottomAxis();
    EXPECT_FALSE(bottom.Automatic() || bottom.AutomaticMinimum() || bottom.AutomaticMaximum());
    EXPECT_EQ(bottom.Maximum(), 24);
    EXPECT_EQ(bottom.AxisValuesFormat(), "0");
    EXPECT_EQ(bottom.LabelStyle(), talValue);
    EXPECT_EQ(bottom.LabelsAngle(), 90);
    EXPECT_EQ(bottom.LabelsSize(), 50);
    EXPECT_EQ(bottom.Title().Caption(), "мин : сек , сотые сек");
    EXPECT_TRUE(bottom.Title().Font().Style().Contains(TFontStyle::fsBold));
    TChartAxis& left = *chart.LeftAxis();
    EXPECT_FALSE(left.Automatic() || left.AutomaticMinimum() || left.AutomaticMaximum());
    EXPECT_EQ(left.Increment(), 0.05);
    EXPECT_EQ(left.Title().Caption(), "Высота, м");
    EXPECT_TRUE(left.Title().Font().Style().Contains(TFontStyle::fsUnderline));
    EXPECT_EQ(left.Title().Font().Color(), clBlack);
    EXPECT_TRUE(left.Grid().Visible());
    const char* const customTitles[] = {"Ускорение, g", "Высота по барометру, м", "Температура барометра, град",
                                        "Температура гироскопа, мс"};
    // Asserted rather than expected, because the loop below fetches axes 0 to 3 and uses them
    // without a further check.
    ASSERT_EQ(chart.CustomAxes().Count(), 4);
    for (int i = 0; i < 4; ++i) {
        TChartAxis& axis = *chart.CustomAxes().GetAxis(i);
        EXPECT_FALSE(axis.Automatic() || axis.AutomaticMinimum() || axis.AutomaticMaximum()) << i;
        EXPECT_EQ(axis.PositionUnits(), muPixels) << i;
        EXPECT_EQ(axis.Title().Caption(), customTitles[i]) << i;
        EXPECT_EQ(axis.Title().Angle(), 90) << i;
        // Of the four custom axes, the first alone draws a grid.
        EXPECT_EQ(axis.Grid().Visible(), i == 0) << i;
    }
    EXPECT_EQ(chart.CustomAxes().GetAxis(0)->PositionPercent(), 13);

    // The series table: names by index, the design colours, none but the spare in the legend.
    const char* const names[kChartSeriesCount] = {
        "Marker_1", "Marker_2", "Marker_3", "Marker_4", "Series1",  "Series2",  "Series3",  "Series4",
        "Series5",  "Series6",  "Series7",  "Series8",  "Series9",  "Series10", "Series11", "Series12",
        "Series13", "Series14", "Series15", "Series16", "Series17", "Series18", "Series19", "Series20",
        "Series28", "Series22", "Series21", "Series23", "Series24", "Series25", "Series26", "Series27",
        "Series29", "Series30", "Series31", "Series32", "Series33", "Series34", "Series35"};
    // The names don't run in step with the index: index 4 is Series1, but index 24 is Series28, 25
    // is Series22 and 26 is Series21. Code that reaches a series by index depends on this order,
    // so a reordered table fails here.
    for (int index = 0; index < kChartSeriesCount; ++index) {
        EXPECT_EQ(Series(index).Name(), names[index]) << index;
        EXPECT_EQ(Series(index).ShowInLegend(), index == kSpareSeries) << index;
        EXPECT_FALSE(Series(index).Marks().Visible()) << index;
        EXPECT_FALSE(Series(index).Pointer().Visible()) << index;
    }
    // A TColor holds blue, green and red from high byte to low, so 33023 is 0x0080FF, an orange.
    // 4276545 is 0x414141 and 5066061 is 0x4D4D4D, two dark greys.
    EXPECT_EQ(Series(kStartMarkerSeries).SeriesColor(), TColor(33023));
    EXPECT_EQ(Series(kLevelMarker1Series).SeriesColor(), TColor(4276545));
    EXPECT_EQ(Series(kLevelMarker2Series).SeriesColor(), clBlue);
    EXPECT_EQ(Series(kZeroLineSeries).SeriesColor(), TColor(5066061));

    // The border is drawn round the chart, in black, outside its bevel.
    Show();
    const platform::HWND handle = chart.Handle();
    // One pixel halfway down the left edge and one halfway along the top edge stand for the whole
    // border. The mask drops the top byte, so just the three colour channels are compared with
    // black.
    EXPECT_EQ(platform::testing::WindowPixel(handle, 0, chart.Height() / 2) & 0xFFFFFF, 0u);
    EXPECT_EQ(platform::testing::WindowPixel(handle, chart.Width() / 2, 0) & 0xFFFFFF, 0u);
}

// The results panel: hidden, its title strip with the close box, and its
// labels with their design texts, which nothing rewrites, also after a load.
TEST_F(MainWindowTest, TheResultsPanelKeepsItsDesignLabels) {
    WriteSettings(kAltitudeAndSpeed);
    Show();
    // OpenLog returns the caption noted while the dialog was answered, so this also proves that
    // the open dialog was the window that took the typed name.
    EXPECT_EQ(OpenLog(kSampleLog), "Открыть");
    EXPECT_FALSE(Form1->Panel3->Visible());
    EXPECT_EQ(Form1->Panel8->Parent(), Form1->Panel3);
    EXPECT_EQ(Form1->Panel5->Parent(), Form1->Panel8);
    EXPECT_EQ(Form1->Panel5->Caption(), "X");
    // Gathers direct children of the panel in their control order. The cast passes over children
    // that aren't labels, such as the title strip, so the comparison covers both the texts and
    // their order.
    std::vector<std::string> labels;
    for (int i = 0; i < Form1->Panel3->ControlCount(); ++i)
        if (auto* label = dynamic_cast<TSkLabel*>(Form1->Panel3->Controls(i))) labels.push_back(label->Caption());
    EXPECT_EQ(labels, (std::vector<std::string>{"Запуск номер: - - - ", "Дата запуска: ", "Макс. высота: 000 m",
                                                "Время полета: 0.0 sec", "Макс. ускорение: 0.00 sec"}));
}

// Log time comes in whole ticks, and the labels name whole ticks: labels
// stepped by less than one would name the same time twice.
TEST_F(MainWindowTest, TheEmptyChartsTimeLabelsStandWholeTicksApart) {
    Show();
    TChartAxis& time = *Form1->Chart1->BottomAxis();
    // Two widths are tried because a wider chart has room for more labels, which is what could
    // push the step below one tick.
    for (const int width : {1200, 1900}) {
        Form1->SetWidth(width);
        Form1->Chart1->Repaint();
        RunMessages();
        const double step = time.IncrementInUse();
        EXPECT_GE(step, 1) << "window " << width << " wide";
        // Truncation leaves a whole number unchanged, so a step of 2 passes while 2.5 would be
        // compared with 2 and fail.
        EXPECT_EQ(step, std::trunc(step)) << "window " << width << " wide";
        // Guards against meeting the step rule with hardly any labels: a huge step would also be
        // whole, but would leave too few ticks on the axis.
        EXPECT_GT(time.TickPositions().size(), 5u) << "window " << width << " wide";
    }
}

TEST_F(MainWindowTest, TheTimeStepButtonsHaveTheirSizeAndTheTextLogTakesTyping) {
    Show();
    for (TSkUpDown* upDown : {Form1->skUpDown1, Form1->skUpDown2}) {
        EXPECT_EQ(upDown->Width(), 16) << upDown->Name();
        EXPECT_EQ(upDown->Height(), 24) << upDown->Name();
    }
    // The first button must end at or above the second one's top edge, so the two can touch but
    // not overlap.
    EXPECT_LE(Form1->skUpDown1->Top() + Form1->skUpDown1->Height(), Form1->skUpDown2->Top());
    EXPECT_FALSE(Form1->skMemo1->ReadOnly());
    EXPECT_FALSE(Form1->skMemo1->WantReturns);
    EXPECT_FALSE(Form1->skMemo1->TabStop());
}

TEST_F(MainWindowTest, OpeningTheSampleLogFillsTheSeriesAndFitsTheAxes) {
    // The expected counts, events and burnout are taken from the generated flight, so they follow
    // the generator when it changes. The sample file has to hold that same flight, or the
    // comparisons fail.
    const SampleFlight flight = MakeSampleFlight();
    WriteSettings(kAltitudeAndSpeed);
    Show();
    EXPECT_EQ(OpenLog(kSampleLog), "Открыть");

    // One point a tick in every shown series (and those read while hidden);
    // a hidden one gets them when shown. None in the GPS series.
    const std::int32_t ticks = flight.Samples.back().TicksAfter;
    ASSERT_EQ(Form1->FlightData.LogTime, ticks);
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) {
        const bool gps = series == kGpsAltitudeSeries || series == kGpsSpeedSeries;
        const bool fed = Series(series).Active() || std::count(kChannelsReadWhenHidden.begin(), kChannelsReadWhenHidden.end(), series);
        // The conditional binds more loosely than the or, so this reads as (gps || !fed) ? 0 :
        // ticks. A GPS series is expected empty even when it is shown.
        EXPECT_EQ(Series(series).Count(), gps || !fed ? 0 : ticks) << "series " << series;
        if (fed) continue;
        // Showing a hidden channel must fill it at once from the loaded flight. It is hidden again
        // straight away, so that the axis checks below still see just the channels chosen in the
        // settings.
        Form1->ShowChannel(series, true);
        EXPECT_EQ(Series(series).Count(), gps ? 0 : ticks) << "series " << series;
        Form1->ShowChannel(series, false);
    }
    // The time axis: the shown data with a fiftieth of its span either side.
    const double lastTick = ticks - 1;
    // With 1001 ticks the last one is 1000 and the margin 1000 / 50 = 20, so the axis would run
    // from -20 to 1020.
    EXPECT_DOUBLE_EQ(Form1->Chart1->BottomAxis()->Minimum(), -lastTick / 50);
    EXPECT_DOUBLE_EQ(Form1->Chart1->BottomAxis()->Maximum(), lastTick + lastTick / 50);
    // All shown data at or above zero: each axis from -5 % to 105 % of its maximum.
    const double altitudeMax = std::max(Series(kBaroAltitudeSeries).HighestY(), Series(kAccelAltitudeSeries).HighestY());
    // A floor on the measured altitude, so that the proportional checks below can't pass on a flat
    // curve. An apogee value of 3000 becomes 300, and the curve would have to rise above 270.
    EXPECT_GT(altitudeMax, flight.ApogeeAltitude / 10.0 * 0.9);
    // The lower margin is 5 % of the already enlarged top, and 0.05 * 1.05 = 0.0525. A highest
    // value of 200 gives an axis from -10.5 to 210.
    EXPECT_NEAR(Form1->Chart1->LeftAxis()->Minimum(), -0.0525 * altitudeMax, 1e-9);
    EXPECT_NEAR(Form1->Chart1->LeftAxis()->Maximum(), 1.05 * altitudeMax, 1e-9);
    TChartAxis& speedAxis = *Form1->Chart1->CustomAxes().GetAxis(1);
    const double speedMax = Series(kAccelSpeedSeries).HighestY();
    EXPECT_GT(speedMax, 0);
    EXPECT_NEAR(speedAxis.Maximum(), 1.05 * speedMax, 1e-9);
    EXPECT_EQ(Series(kAccelSpeedSeries).CustomVertAxis(), &speedAxis);
    // A null custom axis means the series is drawn against the chart's left axis.
    EXPECT_EQ(Series(kBaroAltitudeSeries).CustomVertAxis(), nullptr);
    EXPECT_EQ(Form1->Chart1->LeftAxis()->Title().Caption(), "Высота, м  ");
    EXPECT_EQ(speedAxis.Title().Caption(), "Скорость, м/с  ");
    // Speed on custom axis 1 only: 60 pixels left of the plot.
    EXPECT_EQ(Form1->Chart1->MarginLeft(), 66);
    // Index 0 is the left axis and custom axis i stands at i + 1. Speed on custom axis 1 therefore
    // sets index 2, the same number that caSpeed=2 gives in the settings.
    EXPECT_EQ(Form1->AxisInUse, (std::array<bool, kVerticalAxisCount>{true, false, true, false, false}));

    // The zero line runs from 0 to the end of the time axis.
    ASSERT_EQ(Series(kZeroLineSeries).Count(), 2);
    EXPECT_EQ(Series(kZeroLineSeries).XValueAt(1), Form1->Chart1->BottomAxis()->Maximum());
    EXPECT_EQ(Series(kZeroLineSeries).YValueAt(1), 0);

    // The event list: the start of the log, then each event of the flight.
    TStringGrid& events = *Form8->StringGrid1;
    // The flight's events begin at row 2, and one more row follows the last of them. Six events
    // would make nine rows, with the events in rows 2 to 7.
    ASSERT_EQ(events.RowCount(), 2 + static_cast<int>(flight.Events.size()) + 1);
    for (std::size_t i = 0; i < flight.Events.size(); ++i)
        EXPECT_EQ(events.Cells(1, 2 + static_cast<int>(i)), EventRowTimeText(flight.Events[i].LogTime)) << i;
    EXPECT_EQ(Form1->FlightData.BurnoutTick, flight.BurnoutTick);

    const auto lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    // Searching backwards from position 0 can match just at the start of the line, so a result of
    // 0 means that the line begins with this prefix.
    EXPECT_EQ(lines.front().rfind("ID = ", 0), 0u);
    EXPECT_EQ(lines.back(), "=================================");
    EXPECT_TRUE(boxes.empty());
}

// The log is loaded twice: first with all channels shown, to record the points a load gives them,
// then with one shown. The rest are turned on afterwards and compared with the record point by
// point.
TEST_F(MainWindowTest, AChannelShownAfterTheLoadHasThePointsItWouldHaveHadShownBefore) {
    WriteSettings(kAltitudeAndSpeed);
    Show();
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) Form1->ShowChannel(series, true);
    OpenLog(kSampleLog);
    // Holds one list of values per channel, in series order from the first channel on, so a series
    // is found at its number less kFirstChannelSeries.
    std::vector<std::vector<double>> loadedShown;
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) {
        std::vector<double> points;
        for (int i = 0; i < Series(series).Count(); ++i) points.push_back(Series(series).YValueAt(i));
        loadedShown.push_back(points);
    }

    // One channel stays shown: a load with none asks for one.
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series)
        Form1->ShowChannel(series, series == kPowerVoltageSeries);
    OpenLog(kSampleLog);
    // Proves that the second load left a hidden channel empty. Were the points of the first load
    // still there, the comparison below would succeed without testing the late filling.
    EXPECT_EQ(Series(kRollSeries).Count(), 0);
    // The chart settings dialog's OK shows them, as the user would.
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) Form2->ShowBox(series)->SetChecked(true);
    // The handler is called directly with no sender, after the boxes are ticked, so it applies all
    // the changes in one go as the button would.
    Form2->skButton1Click(nullptr);
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) {
        const std::vector<double>& expected = loadedShown[static_cast<std::size_t>(series - kFirstChannelSeries)];
        ASSERT_EQ(Series(series).Count(), static_cast<int>(expected.size())) << "series " << series;
        EXPECT_TRUE(Series(series).Active()) << "series " << series;
        // The sizes were asserted equal above, so indexing the record stays in range. The
        // assertions inside stop at the first wrong point instead of reporting thousands. X must
        // equal the index, as points stand one tick apart.
        for (int i = 0; i < Series(series).Count(); ++i) {
            ASSERT_EQ(Series(series).XValueAt(i), i) << "series " << series;
            ASSERT_EQ(Series(series).YValueAt(i), expected[static_cast<std::size_t>(i)]) << "series " << series << " point " << i;
        }
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, AFileThatCannotBeReadIsToldAndTheFlightShownStays) {
    WriteSettings(kAltitudeAndSpeed);
    Show();
    OpenLog(kSampleLog);
    // Points, event rows and the axis end are noted before the failed load, so that a partial
    // clearing of the chart, the event list or the time axis shows up as a difference.
    const int points = Series(kBaroAltitudeSeries).Count();
    const int rows = Form8->StringGrid1->RowCount();
    const double bottomMax = Form1->Chart1->BottomAxis()->Maximum();

    const std::string empty = folder.Write("empty.log", "");
    OpenLog(empty);
    // The fixture's message box function stores the text and returns at once. Exactly one message
    // is required before its text is read, and the fragment looked for is the stem of the Russian
    // word for "empty".
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("пуст"), std::string::npos) << boxes[0];
    EXPECT_EQ(Series(kBaroAltitudeSeries).Count(), points);
    EXPECT_EQ(Form8->StringGrid1->RowCount(), rows);
    EXPECT_EQ(Form1->Chart1->BottomAxis()->Maximum(), bottomMax);
}

TEST_F(MainWindowTest, ALogWithoutBurnoutLeavesNoBurnoutTickOfTheLogBefore) {
    WriteSettings(kAltitudeAndSpeed);
    Show();
    OpenLog(kSampleLog);
    // The first log must have a burnout, or finding none after the second load would prove
    // nothing.
    ASSERT_GT(Form1->FlightData.BurnoutTick, 0);
    // The short black mark across the altitude at the burnout.
    Form1->Chart1->Repaint();
    RunMessages();
    TChartSeries& altitude = Series(kBaroAltitudeSeries);
    // The tick serves directly as a point index, because a loaded series has one point per tick,
    // starting at 0.
    const int x = altitude.PointScreenX(Form1->FlightData.BurnoutTick);
    const int y = altitude.PointScreenY(Form1->FlightData.BurnoutTick);
    // The mark is sampled 7 pixels to either side of the point, since the pixel at the point
    // itself could belong to the altitude curve.
    for (int dx : {-7, 7}) EXPECT_EQ(platform::testing::WindowPixel(Form1->Chart1->Handle(), x + dx, y), 0u) << dx;
    // A log with a header page and five zeroed sensor records at one tick each. It gives five
    // points and no burnout, so a tick left from the earlier log would be noticed.
    LogFileBuilder quiet;
    quiet.AddHeaderPage(7, {});
    quiet.AddSensorPage(LogFileBuilder::kOneTickRate, std::vector<SensorRecordRaw>(5));
    OpenLog(folder.Write("quiet.log", quiet.Bytes()));
    EXPECT_EQ(Form1->FlightData.BurnoutTick, 0);
    EXPECT_EQ(Series(kBaroAltitudeSeries).Count(), 5);
    // No mark at the first point either.
    Form1->Chart1->Repaint();
    RunMessages();
    // A tick of 0 is also a valid point index, so the drawing has to treat it as "no burnout".
    // Otherwise a mark would appear at the first point of the curve.
    const int x0 = altitude.PointScreenX(0), y0 = altitude.PointScreenY(0);
    EXPECT_NE(platform::testing::WindowPixel(Form1->Chart1->Handle(), x0 + 7, y0), 0u);
}

TEST_F(MainWindowTest, ClearAllLeavesTheSeriesFrom30On) {
    Show();
    // All series get a point first, so that a cleared series, with 0 points, can be told from one
    // left alone, with 1. The boundary lies between indices 29 and 30.
    for (int series = 0; series < kChartSeriesCount; ++series) Series(series).AddPointXY(1, 2);
    Form1->N35->Click();
    for (int series = 0; series < kChartSeriesCount; ++series)
        EXPECT_EQ(Series(series).Count(), series <= 29 ? 0 : 1) << series;
}

TEST_F(MainWindowTest, TheMenuHasEveryItemAndHidesTheHiddenOnes) {
    Show();
    const struct {
        TMenuItem* item;
        const char* caption;
        bool visible;
    } items[] = {
        {Form1->N1, "   Файл   ", true}, {Form1->N30, "Открыть файл", true}, {Form1->N4, "Настройки", false},
        {Form1->N47, "Скин", false}, {Form1->N26, "Масштаб 125%", false}, {Form1->N24, "Использовать скин", false},
        {Form1->N6, "Выход", true}, {Form1->N37, "Настройки \"большого\" контроллера", true},
        {Form1->G1, "Настройки контроллера \"Мини\"", true}, {Form1->N34, "? Настройка внешнего вида графиков ?", true},
        {Form1->N7, "   Настройка   ", false}, {Form1->N28, "Системные настройки", false},
        {Form1->Y1, "Настройка модема", false}, {Form1->N29, "График в реальном времени", false},
        {Form1->N8, "   О программе   ", true},
    };
    for (const auto& i : items) {
        EXPECT_EQ(i.item->Caption(), i.caption);
        EXPECT_EQ(i.item->Visible(), i.visible) << i.caption;
    }
    EXPECT_EQ(Form1->N1->Count(), 15);  // the items and their separators
    EXPECT_GE(Form1->N30->ImageIndex(), 0);
    EXPECT_GE(Form1->N31->ImageIndex(), 0);
    EXPECT_GE(Form1->N6->ImageIndex(), 0);
    // An image index of -1 means that the item has no picture.
    EXPECT_EQ(Form1->N35->ImageIndex(), -1);
    for (TMenuItem* submenu : {Form1->N2, Form1->U1, Form1->N7, Form1->N20, Form1->N8}) EXPECT_EQ(submenu->GroupIndex, 1);
}

TEST_F(MainWindowTest, TheControllerItemsShowTheDeviceWindows) {
    Show();
    // The window is fetched through a function because the global form pointer may still be null
    // when this table is built and be set by the click. A pointer stored here would keep its old
    // value.
    const struct {
        TMenuItem* item;
        TForm* (*window)();
    } cases[] = {{Form1->N32, []() -> TForm* { return Form5; }},  {Form1->N11, []() -> TForm* { return Form11; }},
                 {Form1->N110, []() -> TForm* { return Form14; }}, {Form1->N15, []() -> TForm* { return Form2; }},
                 {Form1->N23, []() -> TForm* { return Form8; }},   {Form1->N22, []() -> TForm* { return Form4; }}};
    for (const auto& c : cases) {
        TForm* before = c.window();
        // Before the first click a window may be either not made yet or made and hidden, and both
        // are accepted.
        EXPECT_TRUE(!before || !before->Visible()) << c.item->Caption();
        c.item->Click();
        RunMessages();
        TForm* shown = c.window();
        ASSERT_NE(shown, nullptr) << c.item->Caption();
        EXPECT_TRUE(shown->Visible()) << c.item->Caption();
        // Hiding and clicking again must bring back the same object. A second window would show as
        // a different pointer.
        shown->Hide();
        c.item->Click();
        RunMessages();
        EXPECT_EQ(c.window(), shown) << c.item->Caption() << ": shown again, not made again";
        shown->Hide();
    }
}

TEST_F(MainWindowTest, TheSidePanelButtonGivesTheChartThePanelsRoom) {
    Show();
    const int width = Form1->Chart1->Width();
    Form1->SpeedButton1->Click();
    EXPECT_EQ(Form1->Panel2->Width(), 0);
    EXPECT_EQ(Form1->SpeedButton1->Caption(), "<");
    EXPECT_EQ(Form1->SpeedButton1->Hint(), "Показать панель");
    // The chart gains exactly 290 pixels, and the second click must give them back, so the panel
    // has to return at its former width.
    EXPECT_EQ(Form1->Chart1->Width(), width + 290);
    Form1->SpeedButton1->Click();
    EXPECT_EQ(Form1->Chart1->Width(), width);
    EXPECT_EQ(Form1->SpeedButton1->Caption(), ">");
}

TEST_F(MainWindowTest, LegendRowsShowInBothLegendsUpToTen) {
    Show();
    // Twelve rows are offered and ten are kept, so the last two are dropped. The colours differ
    // per row, which exposes a text paired with the wrong colour.
    for (int i = 0; i < 12; ++i) Form1->AddMarkerLegendRow(" event " + std::to_string(i), static_cast<TColor>(0x100 * i));
    EXPECT_EQ(Form1->LegendRowCount, 10);
    // The row arrays count from 1 while the events count from 0: row 1 shows " event 0" and row 10
    // shows " event 9" with colour 0x900.
    for (int row = 1; row <= kMarkerLegendRows; ++row) {
        EXPECT_TRUE(Form1->MarkerText[row]->Visible()) << row;
        EXPECT_EQ(Form1->PanMarkerText[row]->Caption(), " event " + std::to_string(row - 1));
        EXPECT_EQ(Form1->MarkerColor[row]->Color(), static_cast<TColor>(0x100 * (row - 1)));
    }
    // Each row after the first adds 16 pixels to a base of 35, so ten rows give 9 * 16 + 35 = 179.
    EXPECT_EQ(Form1->Panel4->Height(), 9 * 16 + 35);
    Form1->HideMarkerLegend();
    EXPECT_EQ(Form1->LegendRowCount, 0);
    EXPECT_FALSE(Form1->MarkerText[1]->Visible());
    EXPECT_FALSE(Form1->PanMarkerColor[10]->Visible());
    EXPECT_EQ(Form1->Panel4->Height(), 20);
}

TEST_F(MainWindowTest, TheFloatingPanelsStackAtTheChartsRightEdge) {
    Show();
    Form1->Panel3->Show();
    Form1->Panel4->Show();
    Form1->PlaceFloatingPanels();
    const int top = Form1->Chart1->Top() + 2;
    EXPECT_EQ(Form1->Panel4->Top(), top);
    // The results panel hangs below the legend with a gap of 7 pixels, so its place depends on the
    // legend's height and visibility.
    EXPECT_EQ(Form1->Panel3->Top(), top + Form1->Panel4->Height() + 7);
    EXPECT_EQ(Form1->Panel3->Left(), Form1->Chart1->Width() - Form1->Panel3->Width() - 12);
    // The legend's close box hides it, and the results panel moves up.
    Form19->skCheckBox3->SetChecked(true);
    Form1->Panel6->Click();
    EXPECT_FALSE(Form1->Panel4->Visible());
    EXPECT_FALSE(Form19->skCheckBox3->Checked());
    EXPECT_EQ(Form1->Panel3->Top(), top);
}

TEST_F(MainWindowTest, TheMarkerKindsComeFromSettingsAndALoadShowsItsHeaderSettings) {
    WriteSettings(std::string(kAltitudeAndSpeed) + "[EasyMarker]\nColorMarker3=4660\nSelectMarker3=1\n");
    Show();
    // Held as a reference, so that the checks after the load read the values the load has put into
    // the same object.
    const TEventMarkerKinds& kinds = *TEventMarkerKinds::Active();
    EXPECT_EQ(kinds.KindOfCode(MarkerCodeOfControl(3)).Color, 4660);
    EXPECT_TRUE(kinds.KindOfCode(MarkerCodeOfControl(3)).Checked);
    EXPECT_EQ(kinds.KindOfCode(MarkerCodeOfControl(1)).Color, 128) << "a missing key keeps its default";

    // The launch acceleration of the sample's header page: (value / 512 - 1) g.
    std::ifstream log(kSampleLog, std::ios::binary);
    std::array<unsigned char, 13> head{};
    log.read(reinterpret_cast<char*>(head.data()), head.size());
    // Bytes 11 and 12 form a 16-bit number with the high byte first. Bytes 6 and 0 would give
    // 1536, and 1536 / 512 - 1 = 2 g.
    const double launchG = ((head[11] << 8) | head[12]) / 512.0 - 1;
    OpenLog(kSampleLog);
    EXPECT_EQ(kinds.ValueOfLabel(6).Text, FloatToCommaText(1, launchG));

    // The window made afterwards shows all of it.
    ASSERT_EQ(Form4, nullptr);
    Form1->N22->Click();
    RunMessages();
    ASSERT_NE(Form4, nullptr);
    EXPECT_EQ(Form4->ColorPanel(3)->Color(), 4660);
    EXPECT_TRUE(Form4->MarkerText(3)->Checked());
    EXPECT_EQ(Form4->ValueLabel(6)->Caption(), FloatToCommaText(1, launchG));
}

TEST_F(MainWindowTest, ClosingWhileADeviceWorkerRunsAsksThenStopsIt) {
    const struct {
        TDeviceWorkerKind kind;
        const char* questionNames;
    } cases[] = {{TDeviceWorkerKind::FirmwareUpdate, "прошивки"}, {TDeviceWorkerKind::LogFiles, "контроллером"}};
    for (const auto& c : cases) {
        Show();
        ASSERT_TRUE(StartDeviceWorker(std::make_unique<RunsUntilStopped>(), c.kind));
        // The message function captures this variable by reference, so changing it to IDYES
        // further down changes the reply to the next question without installing another function.
        int answer = IDNO;
        std::vector<std::string> questions;
        Application->SetMessageBoxFunction([&](const std::string& text, const std::string&, unsigned) {
            questions.push_back(text);
            return answer;
        });
        // "Файл → Выход" closes the window through the same question.
        Form1->N6->Click();
        RunMessages();
        // Exactly one question is required before its text is read. A second one here would mean
        // that the menu command and the closing window both ask.
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_NE(questions[0].find(c.questionNames), std::string::npos) << questions[0];
        EXPECT_TRUE(Form1->Visible()) << "answered no: the window stays";
        EXPECT_TRUE(DeviceWorkerRunning());

        answer = IDYES;
        Form1->N6->Click();
        RunMessages();
        EXPECT_EQ(questions.size(), 2u);
        EXPECT_FALSE(Form1->Visible());
        EXPECT_FALSE(DeviceWorkerRunning()) << "the worker is stopped and joined before the window goes";
        // Closing has used up this main window, so the windows are made anew for the next kind of
        // worker. This happens while the captured variables are still alive.
        Restart();
    }
}

TEST_F(MainWindowTest, ClosingWithNoDeviceWorkerAsksNothing) {
    Show();
    Form1->N6->Click();
    RunMessages();
    EXPECT_FALSE(Form1->Visible());
    // The fixture's message function is still in place in this test, so a question asked on
    // closing would have been added to this list.
    EXPECT_TRUE(boxes.empty());
}

// The floating panels are dragged by a press on the panel, its title strip
// or a label on it; a press released where it began leaves the panel put.
TEST_F(MainWindowTest, AFloatingPanelFollowsThePointerDraggedFromItsTitleOrALabel) {
    namespace input = platform::testing;
    Show();
    Form1->Panel3->Show();
    Form1->Panel4->Show();
    Form1->PlaceFloatingPanels();
    RunMessages();
    struct Row {
        const char* what;
        TSkPanel* panel;
        TControl* grip;
        TPoint by;
    };
    const Row rows[] = {
        {"pressed and released in place", Form1->Panel4, Form1->Panel7, {0, 0}},
        {"legend by its title strip", Form1->Panel4, Form1->Panel7, {-60, 40}},
        {"results by the panel", Form1->Panel3, Form1->Panel3, {-30, 25}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Read afresh for each row, because an earlier row may already have moved the same panel.
        const TPoint before{row.panel->Left(), row.panel->Top()};
        const TPoint from = row.grip->ClientToScreen({4, 4});
        // The drag's own loop reads the pointer as the user moves it: the
        // moves and the release are given as it starts.
        bool dragged = false;
        // The original handler is kept by value, so the wrapper can pass messages on to it and it
        // can be put back after the drag.
        const auto inner = row.panel->WindowProc;
        row.panel->WindowProc = [&, inner](TMessage& m) {
            // The pointer moves and the release are queued before the message is passed on, so
            // they are waiting when the drag's loop starts. For {-60, 40} the pointer goes by
            // (-30, 20) first and then to the full distance.
            if (m.Msg == platform::WM_ENTERSIZEMOVE) {
                dragged = true;
                input::MoveMouse(from.X + row.by.X / 2, from.Y + row.by.Y / 2);
                input::MoveMouse(from.X + row.by.X, from.Y + row.by.Y);
                input::ReleaseMouse(0);
            }
            inner(m);
        };
        input::MoveMouse(from.X, from.Y);
        RunMessages();
        input::PressMouse(0);
        RunMessages();
        // If no drag began, the wrapper didn't release the button. It is released here so that the
        // next row doesn't start with it still held.
        if (!dragged) {
            input::ReleaseMouse(0);
            RunMessages();
        }
        // Put back before the row ends, because the wrapper refers to local variables of this loop
        // pass and must not be called after they are gone.
        row.panel->WindowProc = inner;
        EXPECT_TRUE(dragged);
        EXPECT_EQ(row.panel->Left(), before.X + row.by.X);
        EXPECT_EQ(row.panel->Top(), before.Y + row.by.Y);
    }
}
