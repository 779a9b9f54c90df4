// The event markers: drawn after a load for the kinds chosen on the
// event-marker window, with their legend rows, and the window's commands
// (apply, exit with its question, clear, the colour dialog, the ten-kind
// limit, the notice without a log, the wheel).

#include "tests/viewer/MainWindowFixture.h"

#include "settings/singlestage/SingleStageSettingsForm.h"

#include "platform/system/Clock.h"
#include "tools/loggen/SampleFlight.h"
#include "ui/core/IniFiles.h"
#include "ui/dialogs/MessageDialogs.h"
#include "viewer/eventmarkers/EventMarkerKinds.h"
#include "viewer/log/EventNames.h"
#include "viewer/markers/MarkerBalloon.h"

#include <map>

namespace {

// A log of one-tick records, `records` long, with the given events at their
// ticks; the header page is the sample flight's, so every kind is enabled.
std::string EventLog(const std::map<int, std::uint8_t>& events, int records) {
    const SampleFlight sample = MakeSampleFlight();
    LogFileBuilder log;
    log.AddHeaderPage(sample.DeviceIdentity, sample.Settings);
    std::vector<SensorRecordRaw> page;
    for (int tick = 0; tick < records; ++tick) {
        SensorRecordRaw record;
        // Altitude climbs from 0 to 999 and starts over, so tick 1200 holds 200. This gives the
        // altitude chart a real range to scale to.
        record.BaroAltitude = static_cast<std::uint16_t>(tick % 1000);
        if (auto e = events.find(tick); e != events.end()) record.Event = e->second;
        page.push_back(record);
        // A page is written when it is full and also at the last record, so a short final page is
        // not lost. If both happen on the same record, the page is written once and no empty one
        // follows.
        if (page.size() == LogFileBuilder::kSensorRecordsPerPage || tick + 1 == records) {
            log.AddSensorPage(LogFileBuilder::kOneTickRate, page);
            page.clear();
        }
    }
    return log.Bytes();
}

// Runs the main window with the altitude channel on and works with the kinds directly, making the
// event-marker window only when a test calls Window. Markers are drawn by loading a log or by
// applying the choice, and the tests read them back from the chart series and legend rows. Message
// boxes are noted in boxes instead of waiting for a user.
class EventMarkers : public MainWindowFixture {
protected:
    // The window's notice without a log comes only when a test steps the clock.
    platform::testing::VirtualClockScope clock;

    // The settings are written before Show so that the main window starts with them.
    EventMarkers() {
        WriteSettings("[Checked]\nchAltBaro=1\n");
        Show();
    }
    // The answer function captures this fixture, so it must be removed before the fixture is gone.
    // The balloon is hidden so that it does not carry over into the next test.
    ~EventMarkers() override {
        HideMarkerBalloon();
        Application->SetMessageBoxFunction(nullptr);
    }
    static TEventMarkerKinds& Kinds() { return *TEventMarkerKinds::Active(); }
    // Made on first use as its menu item makes it, though not through the
    // application, which would take it for the main window here.
    static TForm4& Window() {
        if (!Form4) Form4 = new TForm4(nullptr);
        return *Form4;
    }
    // Adds to the current choice and unchecks nothing.
    void Choose(std::initializer_list<int> codes) {
        for (int code : codes) Kinds().SetChecked(code, true);
    }
    // An event at or past the record count is never written, so ticks must stay below 1500 unless
    // a test passes more records.
    void OpenEvents(const std::map<int, std::uint8_t>& events, int records = 1500) {
        OpenLog(folder.Write("events.log", EventLog(events, records)));
    }
    // The next questions are answered so, noted in `boxes`.
    void Answer(int answer) {
        // A second call replaces the answer but keeps the texts already noted, so the counts in
        // boxes add up over a test.
        Application->SetMessageBoxFunction([this, answer](const std::string& text, const std::string&, unsigned) {
            boxes.push_back(text);
            return answer;
        });
    }
    // A marker not in use is a series without points, so counting the filled ones gives the number
    // drawn.
    int DrawnMarkers() const {
        int drawn = 0;
        for (int series : EventMarkerSeries) drawn += Series(series).Count() > 0 ? 1 : 0;
        return drawn;
    }
};

}  // namespace

TEST_F(EventMarkers, ChosenKindsGetAMarkerAtTheirTicksAndALegendRow) {
    Kinds().SetColor(5, clRed);
    Kinds().SetColor(7, clTeal);
    Choose({5, 7});
    // Events 3 and 22 are not chosen and take up no place: events 5 and 7 fill the first two
    // series and legend rows.
    OpenEvents({{300, 3}, {1200, 5}, {1300, 22}, {1450, 7}});
    ASSERT_TRUE(Kinds().KindOfCode(5).Checked);
    ASSERT_TRUE(Kinds().KindOfCode(7).Checked);
    EXPECT_EQ(Form4, nullptr) << "the markers need no event-marker window";

    const struct {
        int tick;
        int code;
        TColor color;
    } expected[] = {{1200, 5, clRed}, {1450, 7, clTeal}};
    TChartAxis& left = *Form1->Chart1->LeftAxis();
    for (std::size_t n = 0; n < std::size(expected); ++n) {
        SCOPED_TRACE(n);
        TLineSeries& marker = Series(EventMarkerSeries[n]);
        ASSERT_EQ(marker.Count(), 2);
        EXPECT_EQ(marker.XValueAt(0), expected[n].tick);
        EXPECT_EQ(marker.XValueAt(1), expected[n].tick);
        // The line reaches beyond the axis at the time of drawing: a maximum of 1000 would put its
        // top at 1500.
        EXPECT_DOUBLE_EQ(marker.YValueAt(0), left.Minimum() * 1.5);
        EXPECT_DOUBLE_EQ(marker.YValueAt(1), left.Maximum() * 1.5);
        EXPECT_EQ(marker.SeriesColor(), expected[n].color);
        // One space is put before the name, and the names start with spaces of their own, so the
        // text begins with at least three.
        const std::string text = " " + std::string(EventNames[static_cast<std::size_t>(expected[n].code)]);
        const int row = static_cast<int>(n) + 1;
        EXPECT_EQ(text.rfind("   ", 0), 0u);
        EXPECT_EQ(Form1->MarkerText[row]->Caption(), text);
        EXPECT_EQ(Form1->PanMarkerText[row]->Caption(), text);
        EXPECT_EQ(Form1->MarkerColor[row]->Color(), expected[n].color);
        EXPECT_EQ(Form1->PanMarkerColor[row]->Color(), expected[n].color);
        EXPECT_TRUE(Form1->MarkerText[row]->Visible());
        EXPECT_TRUE(Form1->PanMarkerColor[row]->Visible());
    }
    EXPECT_EQ(DrawnMarkers(), 2);
    EXPECT_EQ(Form1->LegendRowCount, 2);
    EXPECT_FALSE(Form1->MarkerText[3]->Visible());
    // The first row takes 35 pixels and each further one 16, so two rows make 51 and ten make 179.
    EXPECT_EQ(Form1->Panel4->Height(), 1 * 16 + 35);
}

// A pan down past half the altitude axis leaves the line with the ends it
// was placed with, short of the plot's top.
TEST_F(EventMarkers, ALineKeepsItsPlacedEndsAfterAPan) {
    Choose({5});
    OpenEvents({{700, 5}});
    TChart& chart = *Form1->Chart1;
    const TRect plot = chart.PlotRect();
    // The drag runs from a tenth below the plot's top to a tenth above its bottom, about 80
    // percent of the height. That is more than the half an axis starting near zero needs to pass
    // 1.5 times its old maximum.
    const TPoint from = chart.ClientToScreen({plot.Left + plot.Width() / 2, plot.Top + plot.Height() / 10});
    const TPoint to = chart.ClientToScreen({plot.Left + plot.Width() / 2, plot.Bottom - plot.Height() / 10});
    const double topBefore = chart.LeftAxis()->Maximum();
    chart.Repaint();
    RunMessages();
    TLineSeries& line = Series(EventMarkerSeries[0]);
    ASSERT_EQ(line.Count(), 2);
    const double placedBottom = line.YValueAt(0), placedTop = line.YValueAt(1);
    platform::testing::MoveMouse(from.X, from.Y);
    platform::testing::PressMouse(1);
    RunMessages();
    platform::testing::MoveMouse(to.X, to.Y);
    RunMessages();
    platform::testing::ReleaseMouse(1);
    RunMessages();
    chart.Repaint();
    RunMessages();
    const TChartAxis& left = *chart.LeftAxis();
    // Makes sure the pan went far enough; after a shorter one the line could still reach past the
    // top and the last check would say nothing.
    ASSERT_GT(left.Maximum(), topBefore * 1.5) << "panned past the line's top as placed";
    ASSERT_EQ(line.Count(), 2);
    EXPECT_EQ(line.XValueAt(0), 700);
    EXPECT_EQ(line.YValueAt(0), placedBottom);
    EXPECT_EQ(line.YValueAt(1), placedTop);
    EXPECT_LT(line.YValueAt(1), left.Maximum());
}

TEST_F(EventMarkers, TheSampleFlightsEventsAreMarkedAtTheirRecordsFirstTick) {
    const SampleFlight flight = MakeSampleFlight();
    ASSERT_GE(flight.Events.size(), 3u);
    for (const FlightEventMark& e : flight.Events) Kinds().SetChecked(e.Code, true);
    OpenLog(std::filesystem::path(VELZAR_SAMPLES_DIR) / "sample-flight.log");
    // Stops the test here if the counts differ, since the loop reads one series and row per event.
    // It also needs the sample to have no more than ten events.
    ASSERT_EQ(Form1->LegendRowCount, static_cast<int>(flight.Events.size()));
    for (std::size_t n = 0; n < flight.Events.size(); ++n) {
        // A one-tick record's event stands on the tick the record begins.
        EXPECT_EQ(Series(EventMarkerSeries[n]).XValueAt(0), flight.Events[n].LogTime - 1) << n;
        EXPECT_EQ(Form1->MarkerText[static_cast<int>(n) + 1]->Caption(),
                  " " + std::string(EventNames[flight.Events[n].Code]));
    }
}

TEST_F(EventMarkers, TenMarkersAtMostAndNoneWithoutQualifyingEvents) {
    Choose({1});
    std::map<int, std::uint8_t> many;
    // Twelve events at 100, 150 and so on up to 650. The first ten are kept, so the last marker
    // stands at 550.
    for (int i = 0; i < 12; ++i) many[100 + 50 * i] = 1;
    OpenEvents(many);
    EXPECT_EQ(DrawnMarkers(), 10);
    EXPECT_EQ(Series(EventMarkerSeries[9]).XValueAt(0), 100 + 50 * 9);
    EXPECT_EQ(Form1->LegendRowCount, 10);
    EXPECT_EQ(Form1->Panel4->Height(), 179);

    // Neither event qualifies: kind 2 is not chosen and kinds start at 1. The ten markers from the
    // previous load must go too.
    OpenEvents({{200, 2}, {400, 0}});
    EXPECT_EQ(DrawnMarkers(), 0);
    EXPECT_EQ(Form1->LegendRowCount, 0);
    EXPECT_FALSE(Form1->MarkerText[1]->Visible());
    // With no rows the panel has a fixed height of 20; the row formula would give 19.
    EXPECT_EQ(Form1->Panel4->Height(), 20);
}

TEST_F(EventMarkers, ApplyDrawsTheChoiceSavesItAndChecksTheViewItem) {
    OpenEvents({{200, 1}, {900, 10}});
    ASSERT_EQ(DrawnMarkers(), 0);
    Window().Show();
    RunMessages();
    // Choosing a kind only marks the choice as modified. Nothing is drawn until Button2 applies
    // it.
    Choose({10});
    EXPECT_TRUE(Kinds().KindsModified);
    ClickOn(Form4->Button2);
    EXPECT_FALSE(Kinds().KindsModified);
    EXPECT_TRUE(Form1->N39->Checked());
    ASSERT_EQ(DrawnMarkers(), 1);
    EXPECT_EQ(Series(EventMarkerSeries[0]).XValueAt(0), 900);
    EXPECT_EQ(Form1->LegendRowCount, 1);
    TIniFile ini(Form1->SettingsFileToRead());
    // Each fallback is the opposite of the expected value, so a missing key fails the check too.
    // The keys go by control number, hence the conversion from event codes.
    EXPECT_TRUE(ini.ReadBool("EasyMarker", "SelectMarker" + std::to_string(MarkerControlOfCode(10)), false));
    EXPECT_FALSE(ini.ReadBool("EasyMarker", "SelectMarker" + std::to_string(MarkerControlOfCode(1)), true));
}

// Apply saves the kinds first: a settings file that cannot be written ends
// it there, told, with nothing drawn and the view item left as it was.
TEST_F(EventMarkers, ApplyThatCannotSaveDrawsNothing) {
    OpenEvents({{200, 1}, {900, 10}});
    Window().Show();
    RunMessages();
    Choose({10});
    // Something in the file's way that no write gets through.
    const std::filesystem::path file = Form1->SettingsFileToWrite();
    std::filesystem::remove(file);
    // A folder now stands under the file's own name, so opening it for writing fails.
    std::filesystem::create_directory(file);
    boxes.clear();
    ClickOn(Form4->Button2);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(Kinds().KindsModified);
    EXPECT_FALSE(Form1->N39->Checked());
    EXPECT_EQ(DrawnMarkers(), 0);
    EXPECT_EQ(Form1->LegendRowCount, 0);
}

TEST_F(EventMarkers, ExitAsksAboutChangesAndNoPutsTheAppliedKindsBack) {
    Choose({5});
    Kinds().SetColor(5, clGreen);
    // The state at this show, kind 5 checked in green and kind 7 unchecked, is what answering no
    // brings back. The edits below go through both the kinds and the window's box, and both are
    // undone.
    Window().Show();
    RunMessages();
    Choose({7});
    Form4->KindOfCode(5).CheckBox->SetChecked(false);
    Kinds().SetColor(5, clFuchsia);
    Answer(IDNO);
    ClickOn(Form4->Button1);
    ASSERT_EQ(boxes, std::vector<std::string>{"Применить изминения?"});
    EXPECT_FALSE(Form4->Visible());
    EXPECT_TRUE(Form4->KindOfCode(5).CheckBox->Checked());
    EXPECT_FALSE(Form4->KindOfCode(7).CheckBox->Checked());
    EXPECT_EQ(Form4->KindOfCode(5).ColorPanel->Color(), clGreen);
    EXPECT_FALSE(Kinds().KindsModified);

    // Nothing changed since: no question.
    Window().Show();
    RunMessages();
    ClickOn(Form4->Button1);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(Form4->Visible());
}

TEST_F(EventMarkers, ExitWithYesApplies) {
    // Kind 8 is not yet chosen when the log loads, so the marker seen later can only come from
    // answering yes.
    OpenEvents({{600, 8}});
    Window().Show();
    RunMessages();
    Choose({8});
    Answer(IDYES);
    ClickOn(Form4->Button1);
    EXPECT_EQ(DrawnMarkers(), 1);
    EXPECT_FALSE(Form4->Visible());
}

TEST_F(EventMarkers, PuttingBackTenKindsInPlaceOfTenOthersKeepsThemAll) {
    Choose({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Window().Show();
    RunMessages();
    for (int code = 1; code <= 10; ++code) Form4->KindOfCode(code).CheckBox->SetChecked(false);
    Choose({11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    Answer(IDNO);
    // Restoring has to uncheck kinds 11 to 20 before it checks 1 to 10. The other way round, kind
    // 1 would be an eleventh choice and the limit would refuse it.
    ClickOn(Form4->Button1);
    for (int code = 1; code <= kMarkerKindCount; ++code)
        EXPECT_EQ(Form4->KindOfCode(code).CheckBox->Checked(), code <= 10) << code;
}

TEST_F(EventMarkers, AnEleventhKindIsRefusedOnceTheWindowWasShown) {
    Choose({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    EXPECT_EQ(Kinds().CheckedKindCount(), 11);  // settings may choose more before the first show
    Kinds().SetChecked(11, false);
    Window().Show();
    RunMessages();
    TCheckBox& eleventh = *Form4->KindOfCode(12).CheckBox;
    // Kinds 1 to 10 are checked, so this one is over the limit. The click handler takes the check
    // back at once and shows the balloon.
    eleventh.SetChecked(true);
    EXPECT_FALSE(eleventh.Checked());
    EXPECT_EQ(Kinds().CheckedKindCount(), 10);
    EXPECT_EQ(MarkerBalloonText(), "*Можно выбрать не больше 10 маркеров");
    EXPECT_EQ(Form14, nullptr) << "the balloon needs no settings window";
}

TEST_F(EventMarkers, ClearAsksThenUnchecksEveryKindAndRemovesTheMarkers) {
    Choose({3, 9});
    OpenEvents({{100, 3}, {800, 9}});
    ASSERT_EQ(DrawnMarkers(), 2);
    Window().Show();
    RunMessages();
    // Answering no must leave the markers alone; the same button is then pressed again with yes.
    Answer(IDNO);
    ClickOn(Form4->Button3);
    EXPECT_EQ(boxes, std::vector<std::string>{"Вы уверены что хотите удалить маркеры?"});
    EXPECT_EQ(DrawnMarkers(), 2);
    Answer(IDYES);
    ClickOn(Form4->Button3);
    EXPECT_EQ(Kinds().CheckedKindCount(), 0);
    EXPECT_EQ(DrawnMarkers(), 0);
    EXPECT_EQ(Form1->LegendRowCount, 2);  // the rows stay until the next apply or load
}

TEST_F(EventMarkers, AColourPanelTakesTheColourOnlyWhenTheDialogIsConfirmed) {
    Window().Show();
    RunMessages();
    TPanel& panel = *Form4->KindOfCode(4).ColorPanel;
    Kinds().SetColor(4, clNavy);
    // Preset so that confirming without touching the dialog returns olive, a colour that differs
    // from the panel's navy.
    Form4->skColorDialog1->Color = clOlive;
    {
        // Set up before the click, because the click does not return until the dialog is closed by
        // this key.
        ModalAnswer cancel(Form4, {platform::VK_ESCAPE});
        Form4->ColorPanelClick(&panel);
        // Shows that a dialog really opened; otherwise the unchanged colour would prove nothing.
        EXPECT_FALSE(cancel.caption.empty());
    }
    EXPECT_EQ(panel.Color(), clNavy);
    // Setting a colour through the kinds does not raise the flag, unlike checking a kind. A
    // confirmed dialog does raise it.
    EXPECT_FALSE(Kinds().KindsModified);
    {
        ModalAnswer confirm(Form4, {platform::VK_RETURN});
        Form4->ColorPanelClick(&panel);
    }
    EXPECT_EQ(panel.Color(), clOlive);
    EXPECT_EQ(Kinds().KindOfCode(4).Color, clOlive);
    EXPECT_TRUE(Kinds().KindsModified);
}

TEST_F(EventMarkers, ShownWithoutALogTheWindowSaysSoOnce) {
    Window().Show();
    RunMessages();
    EXPECT_TRUE(boxes.empty());
    platform::testing::AdvanceClock(150);
    RunMessages();
    // The second step leaves time for a repeat; the timer has to switch itself off after one
    // notice.
    platform::testing::AdvanceClock(150);
    RunMessages();
    EXPECT_EQ(boxes, std::vector<std::string>{"Для коректной настройки нужно открыть файл лога"});
    EXPECT_FALSE(Form4->Timer1->Enabled());
}

TEST_F(EventMarkers, ShownWithALogTheWindowSaysNothing) {
    OpenEvents({});
    Window().Show();
    RunMessages();
    // As long as the two steps of the previous test together, so the notice would have come by
    // now.
    platform::testing::AdvanceClock(300);
    RunMessages();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EventMarkers, TheWheelScrollsTheSheetFifteenPixelsAStep) {
    Window().Show();
    RunMessages();
    TControlScrollBar& bar = *Form4->ScrollBox1->VertScrollBar();
    // Leaves more room than the 30 pixels used below, so the bottom end cannot cut a step short.
    ASSERT_GT(bar.Range() - Form4->ScrollBox1->ClientHeight(), 60);
    const TPoint over = Form4->ScrollBox1->ClientToScreen({100, 100});
    platform::testing::MoveMouse(over.X, over.Y);
    // One wheel notch is 120, and a negative delta scrolls down. The position goes 15, 30, 15, 0
    // and then stays at 0, since it cannot go above the top.
    const struct {
        int delta;
        int position;
    } steps[] = {{-120, 15}, {-120, 30}, {120, 15}, {120, 0}, {120, 0}};
    for (const auto& s : steps) {
        platform::testing::TurnWheel(s.delta);
        RunMessages();
        EXPECT_EQ(bar.Position(), s.position) << s.delta;
    }
}
