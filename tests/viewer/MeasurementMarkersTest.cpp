// The measurement markers on the main window's chart, driven by the mouse
// and the keyboard through the window system with the sample flight
// loaded: placement by click, following the mouse, dragging, typed and
// stepped times, the difference, the captions and the delete buttons.

#include "tests/viewer/MainWindowFixture.h"

#include "settings/singlestage/SingleStageSettingsForm.h"
#include "tests/viewer/SampleFlightLog.h"
#include "tools/loggen/LogFileBuilder.h"

#include "common/FlightTime.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "platform/system/Clock.h"
#include "viewer/markers/MarkerBalloon.h"
#include "viewer/markers/MarkerLines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

namespace {

// Ends with a line break so that a test can append a further section to it, as the burnout test
// does with its colour.
constexpr const char* kAltitudeOnly = "[Checked]\nchAltBaro=1\n";

// The values double as indexes: into the arrays of MarkerValue and Box, into the form's
// MarkerArmed and MarkerGrabbed, into Series() and into the list of placed ends. The two time
// markers come first, then the two level markers, and a change of order has to be made in all of
// these together.
enum Marker { kStart, kEnd, kLevel1, kLevel2 };
constexpr int kMainButton = 0, kPanButton = 1;

// Each test starts with the window shown, the sample flight open and the chart painted. The
// settings are written before Show, so the form starts with the altitude alone checked. The
// helpers name points as fractions of the current axes, which keeps the tests independent of the
// window's size and of the flight's length, and mouse and keys go through the platform's test
// input rather than through direct calls of handlers.
class MeasurementMarkers : public MainWindowFixture {
protected:
    MeasurementMarkers() {
        WriteSettings(kAltitudeOnly);
        Show();
        OpenLog(kSampleLog);
        Paint();
    }
    // The balloon is reached through free functions and not through the form, so it is hidden here
    // lest the next test read one left standing.
    ~MeasurementMarkers() override { HideMarkerBalloon(); }

    // Runs the messages after the repaint, so the pixel counts that follow look at a finished
    // picture.
    void Paint() {
        Form1->Chart1->Repaint();
        RunMessages();
    }
    TChartAxis& Time() const { return *Form1->Chart1->BottomAxis(); }
    TChartAxis& Left() const { return *Form1->Chart1->LeftAxis(); }
    // A point of the plot by its fractions of the time and vertical axes.
    double TickAt(double fraction) const { return Time().Minimum() + fraction * (Time().Maximum() - Time().Minimum()); }
    // Fraction 0 is the bottom of the axis and 1 its top, also below zero: on an axis from -200 to
    // -20, 0.5 gives -110.
    double ValueAt(double fraction) const { return Left().Minimum() + fraction * (Left().Maximum() - Left().Minimum()); }
    // Reads the axes at the moment of the call, so after a zoom or a pan the same fractions name
    // another tick and value. Points of a drag are worked out before its button goes down.
    TPoint ScreenAt(double tickFraction, double valueFraction) const {
        return Form1->Chart1->ClientToScreen(
            {Time().ValueToScreen(TickAt(tickFraction)), Left().ValueToScreen(ValueAt(valueFraction))});
    }
    // The messages are run at once, so that what the form does on a mouse move has happened before
    // the test reads its state or presses a button.
    static void MoveTo(TPoint p) {
        platform::testing::MoveMouse(p.X, p.Y);
        RunMessages();
    }
    // The move comes before the press: an armed marker follows the mouse to the point first, and
    // the click then fixes it there.
    static void ClickAt(TPoint p) {
        MoveTo(p);
        platform::testing::PressMouse(0);
        platform::testing::ReleaseMouse(0);
        RunMessages();
    }
    // A drag with a mouse button from one point of the plot to another.
    static void Drag(int button, TPoint from, TPoint to) {
        // The hover is handled before the press, because it decides whether the button grabs a
        // marker or draws a zoom band.
        MoveTo(from);
        platform::testing::PressMouse(button);
        RunMessages();
        // A stop halfway gives the drag a position between its ends while the button is held.
        MoveTo({(from.X + to.X) / 2, (from.Y + to.Y) / 2});
        MoveTo(to);
        platform::testing::ReleaseMouse(button);
        RunMessages();
    }
    // A rubber band from the upper left over the middle of the plot.
    void ZoomIn() const { Drag(kMainButton, ScreenAt(0.15, 0.95), ScreenAt(0.85, 0.45)); }
    // The tolerance for a marker placed by mouse: a screen point is a whole pixel, so the tick
    // read back from it may differ from the one aimed at. With 3000 ticks over 600 pixels that is
    // 5 ticks.
    double TicksPerPixel() const { return (Time().Maximum() - Time().Minimum()) / Time().PixelLength(); }
    double ValuePerPixel() const { return (Left().Maximum() - Left().Minimum()) / Left().PixelLength(); }
    // The whole ticks of the time markers are widened to double so that all four markers can be
    // compared alike. The index must be 0 to 3; nothing checks it.
    double MarkerValue(int marker) const {
        const double values[] = {static_cast<double>(Form1->TimeMarkerStart), static_cast<double>(Form1->TimeMarkerEnd),
                                 Form1->LevelMarker1, Form1->LevelMarker2};
        return values[marker];
    }
    // Same order as the Marker values, so box and marker value go by one index.
    TCheckBox* Box(int marker) const {
        TCheckBox* boxes[] = {Form1->chk1, Form1->chk2, Form1->CheckBox1, Form1->CheckBox2};
        return boxes[marker];
    }
    // Digit keys pressed and let go in a time edit from its first position.
    static void TypeInto(TMaskEdit* edit, const char* digits) {
        // Focus first, then the caret at the start with nothing selected, so each digit overwrites
        // one position of the mask. The separators are not typed: "002000" over "00:00,00" makes
        // "00:20,00".
        edit->SetFocus();
        edit->SetSelStart(0);
        edit->SetSelLength(0);
        for (const char* d = digits; *d; ++d) {
            // As a keyboard sends it: the key down, its character, the key up.
            const char typed[] = {*d, 0};
            // The key code of a digit equals its character code, '0' to '9', which is why the cast
            // is enough. It does not hold for characters in general, so the text must be digits
            // only.
            platform::testing::PressKey(static_cast<platform::UINT>(*d));
            platform::testing::TypeText(typed);
            platform::testing::ReleaseKey(static_cast<platform::UINT>(*d));
            platform::testing::PumpMessages();
        }
    }
    // For keys that enter no digit, such as backspace: no character is sent along, unlike in
    // TypeInto.
    static void PressKey(platform::UINT key) {
        platform::testing::PressKey(key);
        platform::testing::ReleaseKey(key);
        platform::testing::PumpMessages();
    }
    // Black pixels where a time marker's caption would stand.
    int CaptionInk(double tick) const {
        // The place looked at starts 3 pixels right of the line, which keeps the line itself out
        // of the count, and covers 42 columns by 13 rows, 546 pixels where nothing is cut off.
        const int x = Time().ValueToScreen(tick);
        // One picture of the chart for the whole count: composing it is the slow part.
        const auto pixels = platform::testing::WindowPixels(Form1->Chart1->Handle());
        // Without a picture there is no ink, so a test that waits for a caption fails instead of
        // reading through an empty result.
        if (!pixels) return 0;
        int ink = 0;
        // Cut to the picture's edges, since a marker near the right end has its caption place
        // partly outside. The mask below drops the top byte, so only the colour decides what is
        // black.
        for (int px = std::max(x + 3, 0); px < std::min(x + 45, static_cast<int>(pixels->Width())); ++px)
            for (int py = 3; py < std::min(16, static_cast<int>(pixels->Height())); ++py)
                ink += (pixels->Get(px, py) & 0x00FFFFFF) == 0 ? 1 : 0;
        return ink;
    }
    // The pixels of the chart where a time marker's caption would stand.
    std::vector<std::uint32_t> CaptionArea(double tick) const {
        const int x = Time().ValueToScreen(tick);
        const auto pixels = platform::testing::WindowPixels(Form1->Chart1->Handle());
        std::vector<std::uint32_t> area;
        // An empty result means no picture or a place wholly outside it; the caller asserts
        // against it before comparing shares.
        if (!pixels) return area;
        // The same rectangle as in CaptionInk, and the two have to change together. Pixels are
        // gathered column by column, which does not matter to a caller that only counts them.
        for (int px = std::max(x + 3, 0); px < std::min(x + 45, static_cast<int>(pixels->Width())); ++px)
            for (int py = 3; py < std::min(16, static_cast<int>(pixels->Height())); ++py)
                area.push_back(pixels->Get(px, py) & 0x00FFFFFF);
        return area;
    }
};

}  // namespace

// A rubber-band zoom over the upper part of the flight leaves the altitude
// axis wholly above 0; the start line placed then still runs the whole
// height of the plot, as the end line does.
TEST_F(MeasurementMarkers, TheStartLineRunsTheWholeHeightOfAChartZoomedAboveZero) {
    // The band runs from left to right and downwards, which zooms in; it spans the heights from
    // 0.9 down to 0.5 and so cuts off the lower half of the axis.
    MoveTo(ScreenAt(0.2, 0.9));
    platform::testing::PressMouse(0);
    RunMessages();
    MoveTo(ScreenAt(0.5, 0.7));
    MoveTo(ScreenAt(0.8, 0.5));
    platform::testing::ReleaseMouse(0);
    RunMessages();
    // The premise of the test: on an axis that still holds 0, multiplying both ends by 1.5 would
    // reach far enough and the case would go untested.
    ASSERT_GT(Left().Minimum(), 0) << "the zoom keeps the axis above 0";
    for (const Marker marker : {kStart, kEnd}) {
        SCOPED_TRACE(marker);
        Box(marker)->SetChecked(true);
        ClickAt(ScreenAt(marker == kStart ? 0.3 : 0.6, 0.5));
        TLineSeries& line = Series(marker);
        ASSERT_EQ(line.Count(), 2);
        // Point 0 is the lower end and point 1 the upper. Equality is allowed because a line may
        // end exactly at the axis limits.
        EXPECT_LE(line.YValueAt(0), Left().Minimum());
        EXPECT_GE(line.YValueAt(1), Left().Maximum());
    }
}

// A vertical range wholly below 0 (zoomed under the ground's level): both
// time markers placed there stand, with their captions, and can be grabbed.
TEST_F(MeasurementMarkers, TimeMarkersOnAVerticalRangeWhollyBelowZeroStandWithTheirCaptions) {
    // Automatic scaling goes off first, so the axis keeps the limits set here instead of fitting
    // them to the flight. The minimum is set before the maximum, so that -20 already lies above
    // it.
    Left().SetAutomatic(false);
    Left().SetMinimum(-200);
    Left().SetMaximum(-20);
    Paint();
    const double startTick = TickAt(0.3), endTick = TickAt(0.6);
    // Whatever black the chart itself has at both places. Each caption is then compared with the
    // sum of the two, which is stricter than comparing it with its own place alone.
    const int inkBefore = CaptionInk(startTick) + CaptionInk(endTick);
    for (const Marker marker : {kStart, kEnd}) {
        Box(marker)->SetChecked(true);
        ClickAt(ScreenAt(marker == kStart ? 0.3 : 0.6, 0.5));
    }
    Paint();
    EXPECT_GT(CaptionInk(startTick), inkBefore + 20);
    EXPECT_GT(CaptionInk(endTick), inkBefore + 20);
    EXPECT_TRUE(TimeMarkerPresent(Series(kStart)));
    EXPECT_TRUE(TimeMarkerPresent(Series(kEnd)));
}

// A caption is written straight on the chart: its letters are black, and
// no box of any colour (black included) fills the place behind them.
TEST_F(MeasurementMarkers, TheCaptionsStandOnTheChartWithoutABox) {
    Box(kStart)->SetChecked(true);
    ClickAt(ScreenAt(0.3, 0.5));
    Paint();
    // Taken at the tick the marker really got, which may lie up to a pixel's worth of ticks from
    // the fraction clicked.
    const std::vector<std::uint32_t> area = CaptionArea(Form1->TimeMarkerStart);
    ASSERT_FALSE(area.empty());
    const auto ink = std::count(area.begin(), area.end(), 0u);
    // One step away from pure white, so plain white pixels of the chart are not counted as a box.
    const auto boxColour = std::count(area.begin(), area.end(), ColorToRGB(static_cast<TColor>(0xFFFFFE)));
    // Letters lie between two bounds: over 20 black pixels, so there is a caption, but under a
    // third of the area, so it is not a filled black box. For the full 546 pixels the limit is
    // 182.
    EXPECT_GT(ink, 20);
    EXPECT_LT(ink, static_cast<long>(area.size() / 3)) << "of " << area.size() << " pixels";
    EXPECT_LT(boxColour, static_cast<long>(area.size() / 3)) << "of " << area.size() << " pixels";
}

// The four cases run one after another in the same window, so each also shows that arming a marker
// unchecks the box of the one before.
TEST_F(MeasurementMarkers, AClickPlacesTheArmedMarkerWhereTheMousePoints) {
    const struct {
        Marker marker;
        double tickFraction, valueFraction;
        double lineBottomFactor;  // time markers: the line's ends against the vertical axis
    } cases[] = {
        {kStart, 0.25, 0.5, 1.5},
        {kEnd, 0.6, 0.4, 1.0},
        {kLevel1, 0.5, 0.3, 0},
        {kLevel2, 0.4, 0.7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        Box(c.marker)->SetChecked(true);
        // Checking the box arms the marker and the click disarms it, while the box stays checked.
        // Whether a marker still follows the mouse is therefore told by MarkerArmed and not by its
        // box.
        EXPECT_TRUE(Form1->MarkerArmed[c.marker]);
        ClickAt(ScreenAt(c.tickFraction, c.valueFraction));
        EXPECT_FALSE(Form1->MarkerArmed[c.marker]);
        TLineSeries& line = Series(c.marker);
        ASSERT_EQ(line.Count(), 2);
        const double position = MarkerValue(c.marker);
        if (c.marker == kStart || c.marker == kEnd) {
            EXPECT_NEAR(position, TickAt(c.tickFraction), TicksPerPixel());
            EXPECT_EQ(position, std::round(position));
            EXPECT_EQ(line.XValueAt(0), position);
            EXPECT_EQ(line.XValueAt(1), position);
            // The start line goes half as far again as each axis limit, the end line exactly to
            // them: on an axis from -50 to 200 that is -75 to 300 against -50 to 200.
            EXPECT_DOUBLE_EQ(line.YValueAt(0), Left().Minimum() * c.lineBottomFactor);
            EXPECT_DOUBLE_EQ(line.YValueAt(1), Left().Maximum() * c.lineBottomFactor);
        } else {
            EXPECT_NEAR(position, ValueAt(c.valueFraction), ValuePerPixel());
            EXPECT_EQ(line.YValueAt(0), position);
            EXPECT_EQ(line.YValueAt(1), position);
            // A level line placed by a click spans just the visible time axis; dragging it later
            // moves its left end to tick 0.
            EXPECT_EQ(line.XValueAt(0), Time().Minimum());
            EXPECT_EQ(line.XValueAt(1), Time().Maximum());
        }
        for (int other = 0; other < 4; ++other) EXPECT_EQ(Box(other)->Checked(), other == c.marker) << other;
    }
    // Checked after all four cases, so placing the other markers must have left the start's time
    // in its edit.
    EXPECT_EQ(Form1->skMaskEdit1->Text(), HundredthsToTimeText(Form1->TimeMarkerStart));
}

TEST_F(MeasurementMarkers, TheArmedStartFollowsTheMouseWithTheDifferenceUntilTheClick) {
    // The end of the difference, 2000 ticks or 00:20,00. The label shows end minus start, so a
    // start at tick 600 would leave 00:14,00.
    Form1->skMaskEdit2->SetText(HundredthsToTimeText(2000));
    Form1->chk1->SetChecked(true);
    // Moves without a click: line, edit and difference must all follow at each of them, not just
    // when the marker is fixed.
    for (double fraction : {0.2, 0.3}) {
        MoveTo(ScreenAt(fraction, 0.5));
        EXPECT_NEAR(Form1->TimeMarkerStart, TickAt(fraction), TicksPerPixel()) << fraction;
        EXPECT_EQ(Series(kStart).XValueAt(0), Form1->TimeMarkerStart);
        EXPECT_EQ(Form1->skMaskEdit1->Text(), HundredthsToTimeText(Form1->TimeMarkerStart));
        EXPECT_EQ(Form1->Label5->Caption(), HundredthsToTimeText(2000 - Form1->TimeMarkerStart));
    }
    ClickAt(ScreenAt(0.35, 0.5));
    // Kept to show that a later move changes nothing, even though the box is still checked.
    const std::int32_t fixed = Form1->TimeMarkerStart;
    MoveTo(ScreenAt(0.6, 0.5));
    EXPECT_TRUE(Form1->chk1->Checked());
    EXPECT_EQ(Form1->TimeMarkerStart, fixed);
    EXPECT_EQ(Series(kStart).XValueAt(0), fixed);
}

TEST_F(MeasurementMarkers, PressingNearATimeMarkerDragsItWithoutZooming) {
    Form1->chk1->SetChecked(true);
    ClickAt(ScreenAt(0.3, 0.5));
    // A level marker fixed away from the press, its box left checked.
    Form1->CheckBox2->SetChecked(true);
    ClickAt(ScreenAt(0.7, 0.8));
    ASSERT_TRUE(Form1->CheckBox2->Checked());
    // Compared at the end, to show that the drag did not turn into a zoom.
    const double timeMin = Time().Minimum(), timeMax = Time().Maximum();

    // Far from the marker at 0.3: the usual cursor, and a press here may start a zoom.
    MoveTo(ScreenAt(0.1, 0.5));
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_TRUE(Form1->Chart1->Zoom().Allow);
    MoveTo(ScreenAt(0.3, 0.5));
    EXPECT_EQ(Screen->Cursor(), crHSplit);
    // Zooming is switched off while the mouse merely hovers, before any button is down; otherwise
    // the press would begin a rubber band together with the drag.
    EXPECT_FALSE(Form1->Chart1->Zoom().Allow);

    platform::testing::PressMouse(0);
    RunMessages();
    EXPECT_TRUE(Form1->MarkerGrabbed[kStart]);
    EXPECT_TRUE(Form1->chk1->Checked());
    // Grabbing one marker unchecks the box of another, as arming does.
    EXPECT_FALSE(Form1->CheckBox2->Checked());
    MoveTo(ScreenAt(0.5, 0.5));
    EXPECT_NEAR(Form1->TimeMarkerStart, TickAt(0.5), TicksPerPixel());
    EXPECT_EQ(Form1->skMaskEdit1->Text(), HundredthsToTimeText(Form1->TimeMarkerStart));
    platform::testing::ReleaseMouse(0);
    RunMessages();
    EXPECT_FALSE(Form1->MarkerGrabbed[kStart]);

    // After the release the marker must stay where it was dropped, so the next move, to 0.8, may
    // not carry it along.
    const std::int32_t dropped = Form1->TimeMarkerStart;
    MoveTo(ScreenAt(0.8, 0.5));
    EXPECT_EQ(Form1->TimeMarkerStart, dropped);
    EXPECT_EQ(Time().Minimum(), timeMin);
    EXPECT_EQ(Time().Maximum(), timeMax);
}

TEST_F(MeasurementMarkers, ADraggedLevelMarkerRunsFromTickZero) {
    // Fixed by its click, the marker keeps its box checked but follows no more.
    Form1->CheckBox1->SetChecked(true);
    ClickAt(ScreenAt(0.5, 0.3));
    EXPECT_EQ(Series(kLevel1).XValueAt(0), Time().Minimum());

    // Away from the line at 0.3, to show that the cursor changes because of the marker and not
    // because of the plot.
    MoveTo(ScreenAt(0.5, 0.1));
    EXPECT_EQ(Screen->Cursor(), crDefault);
    MoveTo(ScreenAt(0.5, 0.3));
    EXPECT_EQ(Screen->Cursor(), crVSplit);
    EXPECT_FALSE(Form1->Chart1->Zoom().Allow);
    platform::testing::PressMouse(0);
    RunMessages();
    EXPECT_TRUE(Form1->MarkerGrabbed[kLevel1]);
    MoveTo(ScreenAt(0.5, 0.6));
    platform::testing::ReleaseMouse(0);
    RunMessages();
    EXPECT_NEAR(Form1->LevelMarker1, ValueAt(0.6), ValuePerPixel());
    EXPECT_EQ(Series(kLevel1).YValueAt(0), Form1->LevelMarker1);
    // The drag redraws the line from tick 0, whereas the click had drawn it from the left limit of
    // the time axis; the right end is the axis maximum in both.
    EXPECT_EQ(Series(kLevel1).XValueAt(0), 0);
    EXPECT_EQ(Series(kLevel1).XValueAt(1), Time().Maximum());
}

TEST_F(MeasurementMarkers, TypedTimesMoveTheMarkersAndTooLateOnesStopAtTheAxisEnd) {
    // Rounds halves to the even tick under the default rounding mode, so 3060.5 gives 3060.
    const std::int32_t last = static_cast<std::int32_t>(std::nearbyint(Time().Maximum()));
    ASSERT_GT(last, 2000);
    ASSERT_LT(last, 5000);  // so that 50 seconds lie beyond the axis
    // Each typed over "00:00,00".
    const struct {
        TMaskEdit* edit;
        // Digits only, the mask's separators being skipped: "000510" becomes 00:05,10, which is
        // 510 ticks. The lone "9" makes 90:00,00 and is beyond the axis at its first key.
        const char* keys;
        // The tick expected once the last key is handled, not an index of the Marker kind.
        std::int32_t marker;
        bool balloon;
    } cases[] = {
        {Form1->skMaskEdit2, "002000", 2000, false},
        {Form1->skMaskEdit1, "000510", 510, false},
        // 9 at the seconds' tens enters 5: 00:50,00, beyond the axis.
        {Form1->skMaskEdit1, "0090", last, true},
        {Form1->skMaskEdit1, "9", last, true},
        {Form1->skMaskEdit1, "001234", 1234, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Hidden before each case, so that a balloon found afterwards comes from this case's keys.
        HideMarkerBalloon();
        c.edit->SetText("00:00,00");
        TypeInto(c.edit, c.keys);
        const int marker = c.edit == Form1->skMaskEdit1 ? kStart : kEnd;
        EXPECT_EQ(MarkerValue(marker), c.marker);
        EXPECT_EQ(c.edit->Text(), HundredthsToTimeText(c.marker));
        ASSERT_EQ(Series(marker).Count(), 2);
        EXPECT_EQ(Series(marker).XValueAt(0), c.marker);
        EXPECT_EQ(MarkerBalloonText(),
                  c.balloon ? "*Введено не допустимое значение времени\rдопутимое значение от 00:00,00 до " +
                                  HundredthsToTimeText(last)
                            : "");
        // Worked out from the two texts, end minus start. It goes negative when the start stops at
        // the axis end while the end stands at 2000, as the assertion above puts the axis end past
        // 2000.
        EXPECT_EQ(Form1->Label5->Caption(),
                  HundredthsToTimeText(TimeTextToHundredths(Form1->skMaskEdit2->Text()) -
                                       TimeTextToHundredths(Form1->skMaskEdit1->Text())));
    }
    EXPECT_EQ(Form14, nullptr) << "the balloon needs no settings window";
}

TEST_F(MeasurementMarkers, AHalfTypedTimeShowsTheBalloonAndKeepsTheMarker) {
    TypeInto(Form1->skMaskEdit1, "001000");
    ASSERT_EQ(Form1->TimeMarkerStart, 1000);
    const std::string difference = Form1->Label5->Caption();
    // Clears the way, so that the balloon checked below can only come from the blanked digit.
    HideMarkerBalloon();
    // Position 8 is behind the last of the eight characters of "00:10,00", so backspace blanks the
    // final digit and leaves the mask's length as it is.
    Form1->skMaskEdit1->SetSelStart(8);
    PressKey(platform::VK_BACK);  // the last hundredth is blank now
    EXPECT_EQ(Form1->skMaskEdit1->Text(), "00:10,0 ");
    EXPECT_EQ(Form1->TimeMarkerStart, 1000);
    EXPECT_EQ(Form1->Label5->Caption(), difference);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text and leaves out the range, which depends on the flight.
    EXPECT_EQ(MarkerBalloonText().rfind("*Введено не допустимое значение времени", 0), 0u);
    EXPECT_TRUE(boxes.empty());

    // A step of the up-down reads the same half-typed text.
    HideMarkerBalloon();
    ClickOn(Form1->skUpDown1);
    EXPECT_EQ(Form1->TimeMarkerStart, 1000);
    EXPECT_FALSE(MarkerBalloonText().empty());
}

TEST_F(MeasurementMarkers, TheBalloonGoesAfterTwoSeconds) {
    // Set up before the balloon appears, so that its time is measured on the clock the test moves
    // and not on real time.
    platform::testing::VirtualClockScope clock;
    SetMarkerBalloonTime(kMarkerBalloonMilliseconds);
    // Switched on beforehand, so that both its going off under the balloon and its return
    // afterwards can be seen.
    Form1->skMaskEdit1->SetShowHint(true);
    TypeInto(Form1->skMaskEdit1, "995999");
    ASSERT_FALSE(MarkerBalloonText().empty());
    EXPECT_FALSE(Form1->skMaskEdit1->ShowHint());
    // Stops 100 ms short of the balloon's time, and the next step of 200 ms ends 100 ms past it,
    // so the two checks stand on either side of the limit.
    platform::testing::AdvanceClock(kMarkerBalloonMilliseconds - 100);
    RunMessages();
    EXPECT_FALSE(MarkerBalloonText().empty());
    platform::testing::AdvanceClock(200);
    RunMessages();
    EXPECT_TRUE(MarkerBalloonText().empty());
    EXPECT_TRUE(Form1->skMaskEdit1->ShowHint());
}

TEST_F(MeasurementMarkers, TheEndEditRefusesToStayBeyondTheAxisWhileTyping) {
    const std::int32_t last = static_cast<std::int32_t>(std::nearbyint(Time().Maximum()));
    // 90 minutes are 540000 ticks, set as text in one go rather than key by key.
    Form1->skMaskEdit2->SetText("90:00,00");
    TypeInto(Form1->skMaskEdit2, "0");
    EXPECT_FALSE(MarkerBalloonText().empty());
    // An upper bound and not an exact tick: whatever time the edit settles on, marker and text
    // must both lie within the axis.
    EXPECT_LE(Form1->TimeMarkerEnd, last);
    EXPECT_LE(TimeTextToHundredths(Form1->skMaskEdit2->Text()), last);
}

TEST_F(MeasurementMarkers, UpDownsStepATickWithinTheAxis) {
    const std::int32_t last = static_cast<std::int32_t>(std::nearbyint(Time().Maximum()));
    ASSERT_LT(last, Time().Maximum() + 1);
    const struct {
        TSkUpDown* upDown;
        TMaskEdit* edit;
        // Written into the edit before the click, since a step starts from the time in the text.
        // The expected result equals it where the step would leave the axis: down from 0, or up
        // from the last tick.
        std::int32_t from;
        bool up;
        std::int32_t to;
    } cases[] = {
        {Form1->skUpDown1, Form1->skMaskEdit1, 100, true, 101},
        {Form1->skUpDown1, Form1->skMaskEdit1, 100, false, 99},
        {Form1->skUpDown1, Form1->skMaskEdit1, 0, false, 0},
        {Form1->skUpDown2, Form1->skMaskEdit2, 700, true, 701},
        {Form1->skUpDown2, Form1->skMaskEdit2, 0, false, 0},
        {Form1->skUpDown2, Form1->skMaskEdit2, last, true, last},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << (c.up ? " up" : " down"));
        c.edit->SetText(HundredthsToTimeText(c.from));
        const int marker = c.edit == Form1->skMaskEdit1 ? kStart : kEnd;
        // Just inside the upper or lower edge, at mid width, so the click falls clearly into the
        // half that steps up or down.
        const TPoint half = c.upDown->ClientToScreen({c.upDown->Width() / 2, c.up ? 2 : c.upDown->Height() - 3});
        platform::testing::Click(half.X, half.Y);
        RunMessages();
        EXPECT_EQ(c.edit->Text(), HundredthsToTimeText(c.to));
        // At a limit the time does not change, so the marker's own value is left out there; that
        // line and marker agree is checked in each case.
        if (c.to != c.from) {
            EXPECT_EQ(MarkerValue(marker), c.to);
        }
        EXPECT_EQ(Series(marker).XValueAt(0), MarkerValue(marker));
    }
    // Only the start's up-down writes the difference.
    Form1->Label5->SetCaption("x");
    Form1->skMaskEdit2->SetText(HundredthsToTimeText(500));
    ClickOn(Form1->skUpDown2);
    EXPECT_EQ(Form1->Label5->Caption(), "x");
    ClickOn(Form1->skUpDown1);
    EXPECT_NE(Form1->Label5->Caption(), "x");
}

TEST_F(MeasurementMarkers, CaptionsShowWhileTheTimeMarkersStandAndDeleteTakesThemAway) {
    const double startTick = TickAt(0.3), endTick = TickAt(0.6);
    const int inkBefore = CaptionInk(startTick) + CaptionInk(endTick);
    Form1->chk1->SetChecked(true);
    ClickAt(ScreenAt(0.3, 0.5));
    Form1->chk2->SetChecked(true);
    ClickAt(ScreenAt(0.6, 0.5));
    // A level marker is placed too, to show that the first delete button takes away the time
    // markers alone and the other button removes this one.
    Form1->CheckBox1->SetChecked(true);
    ClickAt(ScreenAt(0.5, 0.4));
    Paint();
    EXPECT_GT(CaptionInk(startTick), inkBefore + 20);
    EXPECT_GT(CaptionInk(endTick), inkBefore + 20);

    ClickOn(Form1->btn3);
    Paint();
    // Exactly the ink from before the markers, not just less: nothing of a caption may remain.
    EXPECT_EQ(CaptionInk(startTick) + CaptionInk(endTick), inkBefore);
    EXPECT_EQ(Form1->skMaskEdit1->Text(), "00:00,00");
    EXPECT_EQ(Form1->skMaskEdit2->Text(), "00:00,00");
    EXPECT_EQ(Form1->TimeMarkerStart, 0);
    EXPECT_EQ(Form1->TimeMarkerEnd, 0);
    EXPECT_EQ(Series(kStart).Count(), 0);
    EXPECT_EQ(Series(kEnd).Count(), 0);
    EXPECT_FALSE(Form1->chk1->Checked());
    EXPECT_FALSE(Form1->chk2->Checked());
    EXPECT_EQ(Series(kLevel1).Count(), 2);

    ClickOn(Form1->Button5);
    EXPECT_EQ(Series(kLevel1).Count(), 0);
    EXPECT_EQ(Form1->LevelMarker1, 0);
    EXPECT_FALSE(Form1->CheckBox1->Checked());
}

TEST_F(MeasurementMarkers, OpeningALogClearsEveryMarker) {
    Form1->chk1->SetChecked(true);
    ClickAt(ScreenAt(0.3, 0.5));
    Form1->CheckBox2->SetChecked(true);
    ClickAt(ScreenAt(0.3, 0.5));
    // The same file again, so the clearing must come from opening a log and not from a difference
    // between two flights.
    OpenLog(kSampleLog);
    for (int marker = 0; marker < 4; ++marker) {
        EXPECT_EQ(Series(marker).Count(), 0) << marker;
        EXPECT_EQ(MarkerValue(marker), 0) << marker;
        // The level box was still checked when the log was opened, so opening must uncheck it.
        EXPECT_FALSE(Box(marker)->Checked()) << marker;
    }
}

// However the view changes after the markers were placed, each line keeps
// the ends it was placed with: a pan, an unzoom, OK in the chart settings
// or a view wholly left of tick 0 draws no marker again.
TEST_F(MeasurementMarkers, EveryLineKeepsItsPlacedEndsWhenTheViewChanges) {
    // Zoomed before placing, so the lines get their ends from a narrow view, and ends worked out
    // anew after a change would differ from them.
    ZoomIn();
    ASSERT_GT(Left().Minimum(), 0) << "the zoom keeps the altitude axis above 0";
    for (const auto& [marker, tick, value] : {std::tuple{kStart, 0.3, 0.5}, std::tuple{kEnd, 0.6, 0.5},
                                              std::tuple{kLevel1, 0.5, 0.3}, std::tuple{kLevel2, 0.5, 0.8}}) {
        Box(marker)->SetChecked(true);
        ClickAt(ScreenAt(tick, value));
    }
    // Level 2 dragged a little: it runs from tick 0 now.
    MoveTo(ScreenAt(0.45, 0.8));
    // Pressed at 0.45 of the time axis, between the time markers at 0.3 and 0.6, so that the level
    // line is the one grabbed.
    platform::testing::PressMouse(kMainButton);
    RunMessages();
    MoveTo(ScreenAt(0.45, 0.75));
    platform::testing::ReleaseMouse(kMainButton);
    RunMessages();
    ASSERT_EQ(Series(kLevel2).XValueAt(0), 0);
    Paint();
    // Both ends of each line as time, value, time, value, stored in the order of the Marker values
    // because the comparison below looks them up by marker.
    std::vector<std::array<double, 4>> placed;
    for (const Marker marker : {kStart, kEnd, kLevel1, kLevel2}) {
        TLineSeries& line = Series(marker);
        ASSERT_EQ(line.Count(), 2);
        placed.push_back({line.XValueAt(0), line.YValueAt(0), line.XValueAt(1), line.YValueAt(1)});
    }

    const auto nothing = [] {};
    const struct {
        const char* change;
        // The first step sets up the view and runs before its limits are noted; the second makes
        // the change under test. The settings case needs the first: after the unzoom the whole
        // flight is already shown, so it zooms in again to give OK something to change.
        std::function<void()> prepare, make;
    } changes[] = {
        // Up and to the left: the view moves down under the lines' lower ends and past their right ends.
        {"pan", nothing, [&] { Drag(kPanButton, ScreenAt(0.7, 0.2), ScreenAt(0.4, 0.9)); }},
        // A band from the lower right to the upper left shows the whole flight again.
        {"unzoom", nothing, [&] { Drag(kMainButton, ScreenAt(0.9, 0.1), ScreenAt(0.2, 0.7)); }},
        {"settings OK", [&] { ZoomIn(); },
         [&] {
             Form1->N15->Click();
             RunMessages();
             // A failed assertion here leaves only this lambda; the loop goes on to the check that
             // the view changed.
             ASSERT_TRUE(Form2->Visible());
             Form2->skButton1->Click();
             RunMessages();
         }},
        {"a view left of tick 0", nothing, [&] { Time().SetLimits(-200, -100); }},
    };
    // The changes build on one another in one window, and no marker is placed again in between.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        c.prepare();
        Paint();
        const double timeBefore = Time().Maximum(), bottomBefore = Left().Minimum();
        c.make();
        Paint();
        // One changed limit is enough, since the last change moves the time axis alone. Without
        // this check, unchanged ends would prove nothing.
        ASSERT_TRUE(Time().Maximum() != timeBefore || Left().Minimum() != bottomBefore) << "the view changed";
        for (const Marker marker : {kStart, kEnd, kLevel1, kLevel2}) {
            SCOPED_TRACE(marker);
            TLineSeries& line = Series(marker);
            ASSERT_EQ(line.Count(), 2);
            const std::array<double, 4> ends{line.XValueAt(0), line.YValueAt(0), line.XValueAt(1), line.YValueAt(1)};
            // Compared exactly, with no tolerance: the points must be the very ones stored when
            // the markers were placed.
            EXPECT_EQ(ends, placed[static_cast<std::size_t>(marker)]);
        }
        EXPECT_TRUE(TimeMarkerPresent(Series(kStart)) && LevelMarkerPresent(Series(kLevel1)));
        EXPECT_TRUE(boxes.empty());
    }
}

// The burnout gets a short black dash on the barometric altitude after
// every paint; a log without a burnout gets none, neither at the tick an
// earlier log left nor at its first point.
TEST_F(MeasurementMarkers, TheBurnoutIsMarkedOnTheAltitudeOnlyInALogThatHasOne) {
    // 255 is pure red in the VCL's colour order, so the altitude curve itself adds no black to the
    // count of the dash. The window had already started with the old settings, hence the restart.
    WriteSettings(std::string(kAltitudeOnly) + "[Color]\nclAltBaro=255\n");
    Restart();
    Show();
    OpenLog(kSampleLog);
    Paint();
    // Black pixels of the dash's two rows about a point of the altitude.
    auto dashInk = [](int point) {
        // Two rows of 17 columns about the point make 34 pixels at most. At least 30 count as a
        // dash and fewer than 4 as none, which leaves room for a few pixels of something else.
        TLineSeries& altitude = *Form1->ChartSeries[kBaroAltitudeSeries];
        const int x = altitude.PointScreenX(point), y = altitude.PointScreenY(point);
        const auto pixels = platform::testing::WindowPixels(Form1->Chart1->Handle());
        int ink = 0;
        // Without a picture the loop does not run and the ink stays 0.
        for (int row = y; pixels && row <= y + 1; ++row)
            for (int px = x - 8; px <= x + 8; ++px)
                ink += (pixels->Get(px, row) & 0x00FFFFFF) == 0 ? 1 : 0;
        return ink;
    };
    const std::int32_t burnout = Form1->FlightData.BurnoutTick;
    ASSERT_GT(burnout, 0);
    // The tick serves as an index into the altitude's points, so it has to lie within them before
    // the pixels are looked up.
    ASSERT_LT(burnout, Form1->ChartSeries[kBaroAltitudeSeries]->Count());
    EXPECT_GE(dashInk(burnout), 30);

    LogFileBuilder log;
    log.AddHeaderPage(1, {});
    // One and the same record fills the whole log, so nothing in it changes that could count as a
    // burnout.
    SensorRecordRaw still;
    still.AccelerationZ = 2048;
    still.BaroAltitude = 100;
    // Enough pages for about twice the burnout tick in records, so that the new log too has a
    // point there. With a burnout at 300 and 20 records a page it would be 600 / 20 = 30 pages.
    const std::size_t pages = 2 * static_cast<std::size_t>(burnout) / LogFileBuilder::kSensorRecordsPerPage;
    for (std::size_t page = 0; page < pages; ++page)
        log.AddSensorPage(LogFileBuilder::kOneTickRate,
                          std::vector<SensorRecordRaw>(LogFileBuilder::kSensorRecordsPerPage, still));
    const std::string file = (folder.Path() / "no-burnout.log").string();
    log.WriteTo(file);
    // Opened in the window that has just shown a burnout, so a tick kept from the earlier log
    // would draw its dash here.
    OpenLog(file);
    Paint();
    // Makes sure the second point looked at below exists in this log.
    ASSERT_GT(Form1->ChartSeries[kBaroAltitudeSeries]->Count(), burnout);
    for (const int point : {0, static_cast<int>(burnout)}) EXPECT_LT(dashInk(point), 4) << point;
}
