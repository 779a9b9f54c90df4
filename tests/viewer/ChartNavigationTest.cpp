// Chart navigation in the main window, driven with the mouse through the
// window system: drag zoom with its bounds, the wheel, panning with the
// right button, and the time labels of the period window's start.

#include "tests/viewer/MainWindowFixture.h"
#include "tests/viewer/SampleFlightLog.h"
#include "platform/display/DisplayTesting.h"
#include "platform/window/Placement.h"
#include "tools/loggen/LogFileBuilder.h"
#include "ui/controls/CustomEdit.h"
#include "ui/core/Rounding.h"
#include "viewer/forms/PeriodForm.h"
#include "viewer/navigation/WheelZoom.h"

#include <vector>

namespace {

namespace input = platform::testing;

// Barometric altitude on the left axis, acceleration on custom axis 0,
// accelerometer speed on custom axis 1.
constexpr const char* kThreeAxes =
    "[Checked]\nchAltBaro=1\nchAccZ=1\nchAccSpeed=1\n[CustomAxisAlt]\ncaAlt=0\ncaAccr=1\ncaSpeed=2\n";
// Button codes for PressMouse and ReleaseMouse, through Drag or directly. The left button draws
// the zoom rectangle and the right one pans.
constexpr int kLeftButton = 0, kRightButton = 1;
// One wheel notch. A positive delta zooms in by a factor of 0.95 and a negative one zooms out by
// 1.05, which are the factors the tests pass to ZoomedAbout.
constexpr int kWheelStep = 120;

// Axis limits held by value, so a snapshot taken before an action stays as it was while the axis
// moves.
struct Range {
    double Minimum, Maximum;
};

// The accessors fetch the chart and its axes from Form1 on each call instead of caching them, so
// they follow whatever the main window holds at that moment.
class ChartNavigationTest : public MainWindowFixture {
protected:
    TChart& Chart() const { return *Form1->Chart1; }
    TChartAxis& Bottom() const { return *Chart().BottomAxis(); }
    TChartAxis& Left() const { return *Chart().LeftAxis(); }
    TChartAxis& AccelerationAxis() const { return *Chart().CustomAxes().GetAxis(0); }
    TChartAxis& SpeedAxis() const { return *Chart().CustomAxes().GetAxis(1); }
    static Range RangeOf(const TChartAxis& axis) { return {axis.Minimum(), axis.Maximum()}; }

    // The settings must be on disk before Show, because the start-up read decides which series are
    // shown and on which axis each one lies.
    ChartNavigationTest() {
        WriteSettings(kThreeAxes);
        Show();
    }
    // The messages are run after the load so that the chart has settled before a test converts
    // pixels to axis values.
    void OpenSample() {
        OpenLog(kSampleLog);
        RunMessages();
    }
    // A log of `ticks` one-tick records, the barometric altitude rising a decimetre a tick.
    void OpenGenerated(int ticks) {
        LogFileBuilder log;
        log.AddHeaderPage(1, {});
        std::vector<SensorRecordRaw> records(static_cast<std::size_t>(ticks));
        // The altitude equals the record's index: 300 ticks give 0 to 299. The field has 16 bits,
        // so a log of more than 65536 ticks would wrap back to 0.
        for (int i = 0; i < ticks; ++i) records[static_cast<std::size_t>(i)].BaroAltitude = static_cast<std::uint16_t>(i);
        for (std::size_t at = 0; at < records.size(); at += LogFileBuilder::kSensorRecordsPerPage)
            log.AddSensorPage(LogFileBuilder::kOneTickRate, std::span(records).subspan(at, LogFileBuilder::kSensorRecordsPerPage));
        // The tick count is part of the name, so a test that loads 300 and then 3000 ticks writes
        // two separate files.
        const std::string file = (folder.Path() / ("generated-" + std::to_string(ticks) + ".log")).string();
        log.WriteTo(file);
        OpenLog(file);
        RunMessages();
    }
    // A point of the plot, as fractions of its width and height from its top left.
    TPoint PlotPoint(double across, double down) const {
        const TRect r = Chart().PlotRect();
        // The fractions are cut down to whole pixels: 0.25 of a plot 801 pixels wide is 200.25,
        // which gives 200. Tests therefore take expected values from the returned pixel, not from
        // the fraction.
        return {r.Left + static_cast<int>(r.Width() * across), r.Top + static_cast<int>(r.Height() * down)};
    }
    TPoint OnScreen(TPoint chartPixel) const { return Chart().ClientToScreen(chartPixel); }
    // Takes chart pixels and converts them, since the simulated mouse works in screen coordinates.
    // The pointer stays there, and later presses and wheel turns act at that place.
    void MoveTo(TPoint chartPixel) const {
        const TPoint p = OnScreen(chartPixel);
        input::MoveMouse(p.X, p.Y);
        RunMessages();
    }
    // Runs the messages after every step so the chart handles press, moves and release one after
    // another. The stop halfway gives it a move with the button held before the final one, as a
    // real drag would.
    void Drag(int button, TPoint from, TPoint to) const {
        MoveTo(from);
        input::PressMouse(button);
        RunMessages();
        MoveTo({(from.X + to.X) / 2, (from.Y + to.Y) / 2});
        MoveTo(to);
        input::ReleaseMouse(button);
        RunMessages();
    }
    // Turns the wheel wherever the pointer now is, so a test has to call MoveTo first to choose
    // the centre of the zoom.
    void Wheel(int delta) const {
        input::TurnWheel(delta);
        RunMessages();
    }
};

// The tolerance is absolute. It suits ranges of ordinary width, but would hide errors on an axis
// zoomed in to a tiny span; the last test uses its own bounds for that reason.
void ExpectRange(const TChartAxis& axis, Range expected, const char* what) {
    EXPECT_NEAR(axis.Minimum(), expected.Minimum, 1e-6) << what;
    EXPECT_NEAR(axis.Maximum(), expected.Maximum, 1e-6) << what;
}

// Scales both distances from the centre, so the value under the cursor keeps its pixel. For 0 to
// 100 about 30 with factor 0.95 the result is 30 - 28.5 = 1.5 and 30 + 66.5 = 96.5.
Range ZoomedAbout(Range range, double centre, double factor) {
    return {centre - (centre - range.Minimum) * factor, centre + (range.Maximum - centre) * factor};
}

}  // namespace

TEST_F(ChartNavigationTest, DraggingARectangleZoomsTheTimeAndEveryShownAxisAndLogsTheTimeLimits) {
    OpenSample();
    const TPoint from = PlotPoint(0.25, 0.1), to = PlotPoint(0.6, 0.8);
    // The expected limits must be worked out before the drag, because the same pixels mean other
    // values once the axes are zoomed.
    const Range time{Bottom().ScreenToValue(from.X), Bottom().ScreenToValue(to.X)};
    // Pixels grow downwards while values grow upwards, so the lower corner, to.Y, gives the
    // minimum and from.Y the maximum.
    const Range altitude{Left().ScreenToValue(to.Y), Left().ScreenToValue(from.Y)};
    const Range acceleration{AccelerationAxis().ScreenToValue(to.Y), AccelerationAxis().ScreenToValue(from.Y)};
    const Range speed = RangeOf(SpeedAxis());
    Drag(kLeftButton, from, to);

    ExpectRange(Bottom(), time, "time");
    ExpectRange(Left(), altitude, "altitude");
    ExpectRange(AccelerationAxis(), acceleration, "acceleration");
    // The accelerometer's altitude, speed and 100 g series keep their axes' ranges.
    ExpectRange(SpeedAxis(), speed, "speed");
    // The zoom writes its time limits to the log as whole numbers, so the expected text rounds the
    // same values that were read before the drag.
    EXPECT_EQ(LogLines().back(),
              "Min/max =" + std::to_string(Round(time.Minimum)) + "  " + std::to_string(Round(time.Maximum)));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ChartNavigationTest, TheZoomRectangleInvertsWhatItCoversWithFlatDashEnds) {
    OpenSample();
    const TPenEndStyle ends = Chart().Zoom().Pen().EndStyle();
    EXPECT_EQ(ends, esFlat);
    const TPoint from = PlotPoint(0.2, 0.3), to = PlotPoint(0.7, 0.8);
    const platform::HWND chart = Chart().Handle();
    platform::RECT frame{};
    platform::GetWindowRect(chart, &frame);
    const TPoint origin = OnScreen({0, 0});
    // Offset from the window's outer corner to the chart's client origin. WindowPixel is given
    // window coordinates, while the plot points are client ones.
    const int dx = origin.X - frame.left, dy = origin.Y - frame.top;
    // The rectangle's top edge, away from its corners.
    auto edgeRow = [&] {
        std::vector<platform::Pixel> row;
        // Ten pixels are left out at each end so the vertical edges don't mix into the sample. The
        // mask keeps the three colour bytes and drops the top one.
        for (int x = from.X + 10; x < to.X - 10; ++x)
            row.push_back(input::WindowPixel(chart, x + dx, from.Y + dy) & 0xFFFFFF);
        return row;
    };
    // Taken before the button goes down, as the reference for the inversion check.
    const std::vector<platform::Pixel> before = edgeRow();
    MoveTo(from);
    input::PressMouse(kLeftButton);
    RunMessages();
    MoveTo({(from.X + to.X) / 2, (from.Y + to.Y) / 2});
    MoveTo(to);
    // Sampled while the button is still held, since the rectangle is only there during the drag.
    const std::vector<platform::Pixel> during = edgeRow();
    input::ReleaseMouse(kLeftButton);
    RunMessages();

    int drawn = 0, notInverted = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (during[i] == before[i]) continue;  // between two dashes
        ++drawn;
        // An inverted pixel can never equal its old value, so each unchanged pixel is a gap and
        // each changed one must be the exact complement: 0xFFFFFF turns into 0x000000.
        if (during[i] != (~before[i] & 0xFFFFFF)) ++notInverted;
    }
    // Both limits are loose on purpose, as the dash pattern may start anywhere on the edge. Of 300
    // sampled pixels more than 100 must be drawn and more than 50 left alone.
    EXPECT_GT(drawn, static_cast<int>(before.size()) / 3) << "the dashes of the top edge";
    // Flat ends leave a quarter of the edge between the dashes; round ones close the gaps.
    EXPECT_GT(static_cast<int>(before.size()) - drawn, static_cast<int>(before.size()) / 6) << "the gaps between the dashes";
    EXPECT_EQ(notInverted, 0) << "of " << drawn << " pixels drawn";
}

TEST_F(ChartNavigationTest, AZoomTooFineComesBackToTheLastAcceptedOneOrToThisLogsFit) {
    OpenGenerated(300);
    // The view that a refused zoom has to restore as long as no drag zoom has been accepted for
    // this log.
    const Range firstFit = RangeOf(Bottom());
    // A tenth of the plot holds some 30 ticks: labels a tick apart or finer.
    Drag(kLeftButton, PlotPoint(0.4, 0.05), PlotPoint(0.43, 0.95));
    ExpectRange(Bottom(), firstFit, "too fine a zoom right after the load");

    // Six tenths of the width is coarse enough to be accepted. The new range is then about 0.6 of
    // the fit, which stays below the 0.7 checked next.
    Drag(kLeftButton, PlotPoint(0.2, 0.05), PlotPoint(0.8, 0.95));
    const Range accepted = RangeOf(Bottom());
    EXPECT_LT(accepted.Maximum - accepted.Minimum, (firstFit.Maximum - firstFit.Minimum) * 0.7);
    // The same narrow drag now has to return to the accepted zoom, not to the fit, so the fallback
    // has moved on with the accepted drag.
    Drag(kLeftButton, PlotPoint(0.4, 0.05), PlotPoint(0.43, 0.95));
    ExpectRange(Bottom(), accepted, "too fine a zoom after an accepted one");

    // The next log: its own fit, not the older log's zoom.
    OpenGenerated(3000);
    const Range secondFit = RangeOf(Bottom());
    // The fit ends a fiftieth of the last tick beyond it: 2999 + 59.98 = 3058.98.
    EXPECT_NEAR(secondFit.Maximum, 2999 + 2999 / 50.0, 1e-3);
    MoveTo(PlotPoint(0.5, 0.5));
    for (int turn = 0; turn < 60; ++turn) Wheel(kWheelStep);  // in towards the finest labels the wheel allows
    // Wheel zooms don't count as accepted ones. The refused drag that follows must go back to the
    // fit and not to this range; the later EXPECT_NE makes sure the two really differ.
    const Range wheeled = RangeOf(Bottom());
    Drag(kLeftButton, PlotPoint(0.4, 0.05), PlotPoint(0.43, 0.95));
    ExpectRange(Bottom(), secondFit, "too fine a zoom after the next load");
    EXPECT_NE(wheeled.Maximum, secondFit.Maximum);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ChartNavigationTest, TheWheelZoomsTheTimeAxisAloneWithCtrlAlsoTheValuesWithTheRightButtonOnlyTheValues) {
    OpenSample();
    const TPoint at = PlotPoint(0.3, 0.4);
    MoveTo(at);
    // The centres are read before the first notch. Zooming about a point leaves its value under
    // the cursor, so timeAtCursor still holds for the second notch.
    const double timeAtCursor = Bottom().ScreenToValue(at.X);
    const double altitudeAtCursor = Left().ScreenToValue(at.Y);
    const double speedAtCursor = SpeedAxis().ScreenToValue(at.Y);

    Range time = RangeOf(Bottom());
    const Range altitude = RangeOf(Left()), speed = RangeOf(SpeedAxis());
    Wheel(kWheelStep);
    // The expected range is carried forward by calculation rather than read back, so an error in
    // the first notch can't hide in the second.
    time = ZoomedAbout(time, timeAtCursor, 0.95);
    ExpectRange(Bottom(), time, "time, no keys");
    ExpectRange(Left(), altitude, "altitude, no keys");
    ExpectRange(SpeedAxis(), speed, "speed, no keys");

    // The key has to be down while the wheel message is handled, so it is released only after
    // Wheel has run the messages.
    input::PressKey(platform::VK_CONTROL);
    Wheel(kWheelStep);
    input::ReleaseKey(platform::VK_CONTROL);
    RunMessages();
    ExpectRange(Bottom(), ZoomedAbout(time, timeAtCursor, 0.95), "time, Ctrl");
    ExpectRange(Left(), ZoomedAbout(altitude, altitudeAtCursor, 0.95), "altitude, Ctrl");
    ExpectRange(SpeedAxis(), ZoomedAbout(speed, speedAtCursor, 0.95), "speed, Ctrl");

    // The cursor's values are read again as the axes are drawn now.
    RunMessages();
    time = RangeOf(Bottom());
    const Range altitude2 = RangeOf(Left()), speed2 = RangeOf(SpeedAxis());
    const double altitude2AtCursor = Left().ScreenToValue(at.Y), speed2AtCursor = SpeedAxis().ScreenToValue(at.Y);
    input::PressMouse(kRightButton);
    RunMessages();
    // Zooming out uses 1.05, which does not exactly undo 0.95: one notch in and one out leave
    // 0.9975 of the width.
    Wheel(-kWheelStep);
    input::ReleaseMouse(kRightButton);
    RunMessages();
    ExpectRange(Bottom(), time, "time, right button");
    ExpectRange(Left(), ZoomedAbout(altitude2, altitude2AtCursor, 1.05), "altitude, right button");
    ExpectRange(SpeedAxis(), ZoomedAbout(speed2, speed2AtCursor, 1.05), "speed, right button");
    EXPECT_TRUE(boxes.empty());
}

// The right button counts for the wheel while it pans the chart: held
// after a press on the chart, not after a press that began elsewhere.
TEST_F(ChartNavigationTest, TheRightButtonZoomsOnlyTheValuesWhenItWasPressedOnTheChart) {
    OpenSample();
    const TPoint at = PlotPoint(0.3, 0.4);
    // A point three pixels inside the panel's lower right corner, so the press begins outside the
    // chart.
    const TPoint sidePanel = Form1->Panel2->ClientToScreen({Form1->Panel2->Width() - 3, Form1->Panel2->Height() - 3});
    for (const bool pressedOnChart : {true, false}) {
        SCOPED_TRACE(pressedOnChart);
        if (pressedOnChart) {
            MoveTo(at);
        } else {
            input::MoveMouse(sidePanel.X, sidePanel.Y);
            RunMessages();
        }
        input::PressMouse(kRightButton);
        RunMessages();
        // In the second pass this carries the held button from the panel onto the chart, so the
        // wheel turns over the same point in both passes and only the place of the press differs.
        MoveTo(at);
        // Read after the move, so that a shift caused by moving with the button down is not taken
        // for a zoom.
        const Range time = RangeOf(Bottom()), altitude = RangeOf(Left());
        Wheel(kWheelStep);
        const bool timeZoomed = RangeOf(Bottom()).Maximum != time.Maximum;
        const bool altitudeZoomed = RangeOf(Left()).Maximum != altitude.Maximum;
        MoveTo(at);
        input::ReleaseMouse(kRightButton);
        RunMessages();
        EXPECT_EQ(timeZoomed, !pressedOnChart);
        EXPECT_EQ(altitudeZoomed, pressedOnChart);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ChartNavigationTest, TheWheelOverAnotherControlLeavesTheChartAlone) {
    OpenSample();
    const Range time = RangeOf(Bottom()), altitude = RangeOf(Left());
    const TPoint memo = Form1->skMemo1->ClientToScreen({5, 5});
    input::MoveMouse(memo.X, memo.Y);
    RunMessages();
    // One notch each way would still show up if the chart reacted, because the two factors
    // multiply to 0.9975 and not to 1.
    Wheel(kWheelStep);
    Wheel(-kWheelStep);
    ExpectRange(Bottom(), time, "time");
    ExpectRange(Left(), altitude, "altitude");
}

TEST_F(ChartNavigationTest, ZoomingOutWithTheWheelStopsATwentiethPastTheData) {
    OpenSample();
    const DataExtents data = Form1->Extents;
    // One operand is converted first, so the subtraction is done in floating point.
    const double span = double(data.MaxX) - data.MinX;
    // Near the right end the left end grows fastest and passes its margin first.
    MoveTo(PlotPoint(0.9, 0.5));
    // Far more notches than needed: without a stop, 60 of them would widen the range about 18.7
    // times.
    for (int turn = 0; turn < 60; ++turn) Wheel(-kWheelStep);
    const Range stopped = RangeOf(Bottom());
    // The right end is not cut back to its margin. It ends somewhat past a twentieth of the span,
    // while the left end sits on its own margin.
    EXPECT_GT(stopped.Maximum, data.MaxX + span / 20);
    EXPECT_NEAR(stopped.Minimum, data.MinX - span / 20, 1e-3);
    Wheel(-kWheelStep);
    ExpectRange(Bottom(), stopped, "after the stop");
}

TEST_F(ChartNavigationTest, PanningMovesTheAxesAndSnapsBackPastTheStartOfTheData) {
    OpenSample();
    MoveTo(PlotPoint(0.5, 0.5));
    // Ten notches leave about 0.6 of the range (0.95 to the tenth power), which gives the view
    // room to move before it meets a bound.
    for (int turn = 0; turn < 10; ++turn) Wheel(kWheelStep);
    RunMessages();

    // Within the bounds: the time axis follows the mouse.
    const TPoint from = PlotPoint(0.5, 0.5), to = PlotPoint(0.4, 0.5);
    const Range before = RangeOf(Bottom());
    // The drag goes left, so the shift is positive, about a tenth of the visible time, and later
    // times come into view.
    const double shift = Bottom().ScreenToValue(from.X) - Bottom().ScreenToValue(to.X);
    Drag(kRightButton, from, to);
    ExpectRange(Bottom(), {before.Minimum + shift, before.Maximum + shift}, "panned");
    EXPECT_EQ(Chart().AllowPanning, pmBoth);

    // Far to the right drags the view past the start of the data: it snaps back.
    const DataExtents data = Form1->Extents;
    const double span = double(data.MaxX) - data.MinX;
    const double shown = Bottom().Maximum() - Bottom().Minimum();
    // Each pass drags nine tenths of the visible width to the right, so four of them pass the
    // start of the data for certain.
    for (int pass = 0; pass < 4; ++pass) Drag(kRightButton, PlotPoint(0.05, 0.5), PlotPoint(0.95, 0.5));
    // The view snaps to a little inside the bound of a twentieth. With a span of 2001 it stops 100
    // before the data, where the bound lies at 100.05.
    EXPECT_NEAR(Bottom().Minimum(), data.MinX - span / 20.01, 1e-6);
    // Snapping back moves both ends together; it must not change the zoom.
    EXPECT_NEAR(Bottom().Maximum() - Bottom().Minimum(), shown, 1e-6);
    EXPECT_EQ(Chart().AllowPanning, pmVertical);
    EXPECT_TRUE(boxes.empty());
}

// After a bound left only vertical panning, the next right-button press
// lets a level drag move the time axis again.
TEST_F(ChartNavigationTest, ARightButtonPressPansTheTimeAxisAgainAfterABound) {
    OpenSample();
    MoveTo(PlotPoint(0.5, 0.5));
    for (int turn = 0; turn < 10; ++turn) Wheel(kWheelStep);
    RunMessages();
    for (int pass = 0; pass < 4; ++pass) Drag(kRightButton, PlotPoint(0.05, 0.5), PlotPoint(0.95, 0.5));
    // Without this state the rest of the test would prove nothing, so it stops here if the bound
    // was not reached.
    ASSERT_EQ(Chart().AllowPanning, pmVertical);

    // Leftwards, away from the bound just hit, so the fifth of a width it covers is not stopped by
    // that bound again.
    const TPoint from = PlotPoint(0.6, 0.5), to = PlotPoint(0.4, 0.5);
    const Range before = RangeOf(Bottom());
    const double shift = Bottom().ScreenToValue(from.X) - Bottom().ScreenToValue(to.X);
    Drag(kRightButton, from, to);
    ExpectRange(Bottom(), {before.Minimum + shift, before.Maximum + shift}, "panned along the time axis");
    EXPECT_EQ(Chart().AllowPanning, pmBoth);
}

TEST_F(ChartNavigationTest, TimeLabelsStartAtThePeriodWindowsStartSecond) {
    OpenSample();
    std::string label = "0";
    // The handler is called directly, with no series and no point index. The string goes in as the
    // axis value and comes back as the text to draw.
    Chart().OnGetAxisLabel(&Bottom(), nullptr, -1, label);
    EXPECT_EQ(label, "00:00,00");
    label = "12";
    // Labels of other axes must pass through unchanged.
    Chart().OnGetAxisLabel(Chart().LeftAxis(), nullptr, -1, label);
    EXPECT_EQ(label, "12");

    Form7 = new TForm7(nullptr);
    Form7->Edit1->SetText("75");
    label = "150";
    Chart().OnGetAxisLabel(&Bottom(), nullptr, -1, label);
    // 150 hundredths of a second are 1.5 s; added to the start at 75 s they make 76.5 s, shown as
    // 01:16,50.
    EXPECT_EQ(label, "01:16,50");
    delete Form7;
    // Form7 is a global, so it is cleared after the delete to leave no pointer to a freed window.
    Form7 = nullptr;
}

TEST_F(ChartNavigationTest, TheHiddenZoomButtonsStepTheTimeAndTheLeftAxis) {
    OpenSample();
    const auto* group = dynamic_cast<TWinControl*>(Form1->FindComponent("skGroupBox1"));
    ASSERT_NE(group, nullptr);
    // ASSERT macros can't be used in a lambda that returns a value, so a missing button is
    // reported by ADD_FAILURE and a null result. The cast keeps both return types the same.
    const auto button = [group](const std::string& caption) {
        for (int i = 0; i < group->ControlCount(); ++i)
            if (auto* b = dynamic_cast<TButton*>(group->Controls(i)); b && b->Caption() == caption) return b;
        ADD_FAILURE() << "no button " << caption;
        return static_cast<TButton*>(nullptr);
    };
    Bottom().SetLimits(0, 1000);
    Left().SetLimits(-50, 150);
    struct Step {
        const char* caption;
        Range time, altitude;
    };
    // Every click moves both ends by a tenth of the current width, rounded, plus one. After "X+"
    // the time is 798 wide, so "+" moves each end by 80 + 1 = 81 and gives 182 to 818. Each row
    // starts from the result of the one before, so their order matters.
    const Step steps[] = {
        {"X+", {101, 899}, {-50, 150}},   // a tenth of 1000, and one
        {"Y-", {101, 899}, {-71, 171}},   // a tenth of 200, and one
        {"+", {182, 818}, {-46, 146}},    // 81 and 25
        {"-", {117, 883}, {-66, 166}},    // 65 and 20
        {"X-", {39, 961}, {-66, 166}},    // 78
        {"Y+", {39, 961}, {-42, 142}},    // 24
    };
    for (const Step& step : steps) {
        TButton* b = button(step.caption);
        ASSERT_NE(b, nullptr);
        b->Click();
        ExpectRange(Bottom(), step.time, step.caption);
        ExpectRange(Left(), step.altitude, step.caption);
    }
}

TEST_F(ChartNavigationTest, APressInTheAxisStripShowsTheGridOfTheAxisInThatColumn) {
    OpenSample();
    ASSERT_EQ(Form1->AxisInUse, (AxisFlags{true, true, true, false, false}));
    // Pixel columns left of the plot, each paired with the axis drawn there. The speed axis stands
    // outermost and the left axis nearest the plot.
    const std::pair<int, TChartAxis*> presses[] = {{10, &SpeedAxis()}, {70, &AccelerationAxis()}, {130, &Left()}};
    const int middle = PlotPoint(0, 0.5).Y;
    for (const auto& [x, axis] : presses) {
        MoveTo({x, middle});
        input::PressMouse(kLeftButton);
        RunMessages();
        input::ReleaseMouse(kLeftButton);
        RunMessages();
        // All three axes are checked after each press, so the previously chosen one must lose its
        // grid and underline as the new one gains them.
        for (TChartAxis* other : {&Left(), &AccelerationAxis(), &SpeedAxis()}) {
            EXPECT_EQ(other->Grid().Visible(), other == axis) << x;
            EXPECT_EQ(other->Title().Font().Style().Contains(TFontStyle::fsUnderline), other == axis) << x;
        }
    }
    // The last press left the left axis chosen; asking for column 200 must not take its grid away.
    Form1->SelectGridAxisAt(200);
    EXPECT_TRUE(Left().Grid().Visible());
}

// With the time axis at its finest, Ctrl and the wheel go on zooming the
// custom axes in: some 700 steps narrowed them to the last digits of their
// values, where no zoom out widened them again.
TEST_F(ChartNavigationTest, TheValueAxesZoomedInWithCtrlAtTheFinestTimeStillZoomOut) {
    OpenSample();
    Bottom().SetLimits(100, 110);
    RunMessages();
    const TPoint at = PlotPoint(0.3, 0.4);
    // The second pass goes on from the state the first one left. Without a limit, 1500 notches
    // would shrink the range to about 4e-34 of its width, far below what a double can resolve.
    for (const int turns : {1, 1500}) {
        SCOPED_TRACE(turns);
        for (int turn = 0; turn < turns; ++turn) {
            // Calls the zoom directly instead of through the window system. The first flag stands
            // for Ctrl, the second for the right button.
            ZoomByWheel(Chart(), Form1->Extents, {kWheelStep, true, false, at});
            // Running the messages on every hundredth turn is enough to keep the window going
            // during the long pass.
            if (turn % 100 == 0) RunMessages();
        }
        RunMessages();
        ExpectRange(Bottom(), {100, 110}, "time");
        const Range speed = RangeOf(SpeedAxis());
        const double speedAtCursor = SpeedAxis().ScreenToValue(at.Y);
        ZoomByWheel(Chart(), Form1->Extents, {-kWheelStep, false, true, at});
        const Range widened = RangeOf(SpeedAxis());
        EXPECT_GT(widened.Maximum - widened.Minimum, speed.Maximum - speed.Minimum);
        const Range expected = ZoomedAbout(speed, speedAtCursor, 1.05);
        // The tolerance scales with the width of the range, because the fixed 1e-6 of ExpectRange
        // could be wider than the whole range here. The added 1e-12 allows for rounding in the
        // values themselves.
        EXPECT_NEAR(widened.Minimum, expected.Minimum, 1e-9 * (speed.Maximum - speed.Minimum) + 1e-12);
        EXPECT_NEAR(widened.Maximum, expected.Maximum, 1e-9 * (speed.Maximum - speed.Minimum) + 1e-12);
    }
}
