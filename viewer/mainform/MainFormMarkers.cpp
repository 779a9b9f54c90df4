// The measurement markers on the main window's chart: two time markers and
// two level markers, placed by a click after checking their box, dragged
// with the split cursors, typed as "mm:ss,hh" and stepped a tick at a time;
// their captions and the burnout mark after every paint.

#include "skin/controls/checks/SkCheckBox.h"
#include "viewer/mainform/MainForm.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ChartBrush.h"
#include "chart/canvas/ChartPen.h"
#include "common/FlightTime.h"
#include "ui/forms/Screen.h"
#include "viewer/mainform/BurnoutMark.h"
#include "viewer/markers/MarkerBalloon.h"
#include "viewer/markers/MarkerCursor.h"
#include "viewer/markers/MarkerLines.h"
#include "viewer/markers/MarkerTimeEntry.h"
#include "viewer/markers/MarkerTolerances.h"

namespace {

// A marker's number is also its series' chart index, and the same number picks its check box and
// its MarkerArmed and MarkerGrabbed flags. The four must therefore stay within 0 to
// kMeasurementMarkerCount - 1, the range the loops below run over.
constexpr int kStart = kStartMarkerSeries;
constexpr int kEnd = kEndMarkerSeries;
constexpr int kLevel1 = kLevelMarker1Series;
constexpr int kLevel2 = kLevelMarker2Series;

// Time markers hold a tick and have an edit; the other two hold a value on the vertical axis and
// have none.
bool IsTimeMarker(int marker) { return marker == kStart || marker == kEnd; }

// The marker captions stand on a near-white brush that is not the chart's white.
constexpr TColor kCaptionBrushColor = static_cast<TColor>(0xFFFFFE);
// Pixels to the right of the marker's line, so that the caption does not start on the line itself.
constexpr int kCaptionOffsetX = 2;
constexpr int kCaptionTop = 3;
constexpr const char* kZeroTimeText = "00:00,00";

}  // namespace

// Needs the chart, the check boxes, the edits and the up-down controls to exist already, as each
// is dereferenced here. The handlers capture the marker number by value, so one method serves
// several controls.
void TForm1::HookMarkerEvents() {
    Chart1->OnMouseMove = [this](TObject* s, TShiftState shift, int x, int y) { Chart1MouseMove(s, shift, x, y); };
    Chart1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState shift, int x, int y) {
        Chart1MouseDown(s, b, shift, x, y);
    };
    Chart1->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState shift, int x, int y) {
        Chart1MouseUp(s, b, shift, x, y);
    };
    Chart1->OnClick = [this](TObject* s) { Chart1Click(s); };
    for (int marker = 0; marker < kMeasurementMarkerCount; ++marker)
        MarkerBox(marker)->OnClick = [this, marker](TObject*) { MarkerBoxClick(marker); };
    btn3->OnClick = [this](TObject* s) { btn3Click(s); };
    Button5->OnClick = [this](TObject* s) { Button5Click(s); };
    for (int marker : {kStart, kEnd}) {
        // The key goes on by reference, so MarkerEditKeyPress can change what the edit receives.
        // It runs before the character is entered; MarkerEditKeyUp sees the text afterwards.
        MarkerEdit(marker)->OnKeyPress = [this, marker](TObject*, char32_t& key) { MarkerEditKeyPress(marker, key); };
        MarkerEdit(marker)->OnKeyUp = [this, marker](TObject*, platform::WORD&, TShiftState) {
            MarkerEditKeyUp(marker);
        };
    }
    // Only the direction is used: the step starts from the time in the edit, not from the up-down
    // control's own position.
    skUpDown1->OnChangingEx = [this](TObject*, bool&, short, TUpDownDirection direction) {
        MarkerUpDownChangingEx(kStart, direction);
    };
    skUpDown2->OnChangingEx = [this](TObject*, bool&, short, TUpDownDirection direction) {
        MarkerUpDownChangingEx(kEnd, direction);
    };
}

// ---- the markers and their controls ----

TSkCheckBox* TForm1::MarkerBox(int marker) const {
    // Listed by marker number: start, end, level 1, level 2. at() throws for a number outside the
    // array instead of reading past it.
    const std::array<TSkCheckBox*, kMeasurementMarkerCount> boxes = {chk1, chk2, CheckBox1, CheckBox2};
    return boxes.at(static_cast<std::size_t>(marker));
}

// Meant for the time markers only, as any number other than kStart gives the end marker's edit.
TSkMaskEdit* TForm1::MarkerEdit(int marker) const { return marker == kStart ? skMaskEdit1 : skMaskEdit2; }

// Positions are read through the series the chart always has on the time
// axis and on the vertical axis of the chosen quantity.
TChartAxis& TForm1::MarkerTimeAxis() const {
    // A series without an axis of its own falls back to the chart's bottom axis.
    TChartAxis* axis = ChartSeries[kGpsSpeedSeries]->GetHorizAxis();
    return axis ? *axis : *Chart1->BottomAxis();
}

TChartAxis& TForm1::MarkerValueAxis() const {
    TChartAxis* axis = ChartSeries[kGpsSpeedSeries]->GetVertAxis();
    return axis ? *axis : *Chart1->LeftAxis();
}

// Changes only the line on the chart; the caller stores the position separately with SetMarker.
void TForm1::DrawMarker(int marker, TMarkerLineSpan span, double position) {
    DrawMarkerLine(*ChartSeries[marker], span, position, *Chart1->LeftAxis(), *Chart1->BottomAxis());
}

// Presence is read from the marker's series, not from its stored position, since 0 is a valid
// position as well as the value after a reset. Clearing the series is what removes a marker.
bool TForm1::MarkerPresent(int marker) const {
    TLineSeries& line = *ChartSeries[marker];
    return IsTimeMarker(marker) ? TimeMarkerPresent(line) : LevelMarkerPresent(line);
}

// Compares with CursorTick and CursorValue, so the answer is as fresh as the last Chart1MouseMove.
bool TForm1::NearMarker(int marker) const {
    const TChartAxis& bottom = *Chart1->BottomAxis();
    const TChartAxis& left = *Chart1->LeftAxis();
    // Worked out from the axis ranges now on view, so the tolerance is taken anew after every zoom
    // or pan.
    const MarkerTolerances tolerance =
        MarkerTolerancesOf(bottom.Minimum(), bottom.Maximum(), left.Minimum(), left.Maximum());
    // Without this, a cleared marker, whose position is 0, could still be grabbed near zero.
    if (!MarkerPresent(marker)) return false;
    switch (marker) {
        case kStart: return IsNearMarker(TimeMarkerStart, CursorTick, tolerance.Time);
        case kEnd: return IsNearMarker(TimeMarkerEnd, CursorTick, tolerance.Time);
        case kLevel1: return IsNearMarker(LevelMarker1, CursorValue, tolerance.Level);
        default: return IsNearMarker(LevelMarker2, CursorValue, tolerance.Level);
    }
}

// Stores the position without touching the line or the edit. The cast for time markers drops the
// fraction, so 120.9 becomes tick 120.
void TForm1::SetMarker(int marker, double position) {
    switch (marker) {
        case kStart: TimeMarkerStart = static_cast<std::int32_t>(position); break;
        case kEnd: TimeMarkerEnd = static_cast<std::int32_t>(position); break;
        case kLevel1: LevelMarker1 = static_cast<float>(position); break;
        default: LevelMarker2 = static_cast<float>(position); break;
    }
}

// Ticks are hundredths of a second: 6512 is 65.12 s and shows as "01:05,12".
void TForm1::ShowMarkerTime(int marker) {
    MarkerEdit(marker)->SetText(HundredthsToTimeText(marker == kStart ? TimeMarkerStart : TimeMarkerEnd));
}

// Works from the two edits rather than from the stored markers, so the edits must be brought up to
// date first. "00:10,00" and "00:12,50" are 1000 and 1250 ticks, which gives 250 and the caption
// "00:02,50".
void TForm1::ShowTimeDifference() {
    const auto start = TypedTimeTicks(skMaskEdit1->Text());
    const auto end = TypedTimeTicks(skMaskEdit2->Text());
    // A half-typed edit leaves the difference as it was.
    if (start && end) Label5->SetCaption(HundredthsToTimeText(static_cast<std::int64_t>(*end) - *start));
}

// Empty when the text gives no time, and the balloon has then already been shown, so callers
// simply return. A time past the end of the axis is still returned; MarkerEditKeyUp handles that
// case itself.
std::optional<std::int32_t> TForm1::ReadMarkerEdit(int marker) {
    TMaskEdit& edit = *MarkerEdit(marker);
    const auto ticks = TypedTimeTicks(edit.Text());
    if (!ticks) {
        const TPoint at = MarkerBalloonPoint(edit);
        ShowMarkerBalloon(edit, at.X, at.Y, TimeRangeBalloonText(LastMarkerTick(MarkerTimeAxis().Maximum())),
                          kWideMarkerBalloonWidth);
    }
    return ticks;
}

// Arms the checked marker, so that it follows the cursor until Chart1Click puts it down. A click
// that unchecks the box changes nothing here.
void TForm1::MarkerBoxClick(int marker) {
    if (!MarkerBox(marker)->Checked()) return;
    for (int other = 0; other < kMeasurementMarkerCount; ++other) {
        // Writes every flag, so at most one marker is armed after this loop, whichever was armed
        // before.
        MarkerArmed[static_cast<std::size_t>(other)] = other == marker;
        if (other != marker && MarkerBox(other)->Checked()) MarkerBox(other)->SetChecked(false);
    }
}

void TForm1::btn3Click(TObject*) {
    chk1->SetChecked(false);
    chk2->SetChecked(false);
    TimeMarkerStart = TimeMarkerEnd = 0;
    skMaskEdit1->SetText(kZeroTimeText);
    skMaskEdit2->SetText(kZeroTimeText);
    // MarkerPresent looks at the series, so without the clearing both markers would still be
    // drawn, captioned and open to grabbing, although their ticks are reset.
    ChartSeries[kStart]->Clear();
    ChartSeries[kEnd]->Clear();
    Chart1->Refresh();
}

void TForm1::Button5Click(TObject*) {
    CheckBox1->SetChecked(false);
    CheckBox2->SetChecked(false);
    // Level markers have no edits, so the stored values, boxes and lines are all there is to
    // reset.
    LevelMarker1 = LevelMarker2 = 0;
    ChartSeries[kLevel1]->Clear();
    ChartSeries[kLevel2]->Clear();
    Chart1->Refresh();
}

// ---- the chart's mouse ----

void TForm1::Chart1MouseMove(TObject*, TShiftState, int X, int Y) {
    // Comes first because NearMarker reads both fields below. Chart1MouseDown and Chart1Click also
    // rely on them instead of converting coordinates themselves.
    CursorTick = CursorTickAt(MarkerTimeAxis(), X);
    CursorValue = CursorValueAt(MarkerValueAxis(), Y);

    TCursor cursor = crDefault;
    // Time markers are tested first, so where a time line crosses a level line the sideways cursor
    // wins.
    if (NearMarker(kStart) || NearMarker(kEnd))
        cursor = crHSplit;
    else if (NearMarker(kLevel1) || NearMarker(kLevel2))
        cursor = crVSplit;
    Chart1->SetCursor(cursor);
    // The screen's cursor overrides those of all controls, so it has to return to crDefault once
    // the mouse leaves the marker.
    Screen->SetCursor(cursor);
    // A press on a marker grabs it rather than starting a zoom rectangle.
    Chart1->Zoom().Allow = cursor == crDefault;

    // Markers held by the mouse button. More than one can be held, as Chart1MouseDown flags each
    // marker near the press, and they then move together.
    for (int marker = 0; marker < kMeasurementMarkerCount; ++marker) {
        if (!MarkerGrabbed[static_cast<std::size_t>(marker)]) continue;
        if (IsTimeMarker(marker)) {
            DrawMarker(marker, TMarkerLineSpan::Tall, CursorTick);
            SetMarker(marker, CursorTick);
            ShowMarkerTime(marker);
        } else {
            DrawMarker(marker, TMarkerLineSpan::FromZero, CursorValue);
            SetMarker(marker, CursorValue);
        }
    }
    // An armed marker follows the cursor with no button pressed. The box alone is not enough to
    // tell, because it stays checked after the marker has been put down.
    for (int marker = 0; marker < kMeasurementMarkerCount; ++marker) {
        if (!MarkerBox(marker)->Checked() || !MarkerArmed[static_cast<std::size_t>(marker)]) continue;
        if (IsTimeMarker(marker)) {
            DrawMarker(marker, TMarkerLineSpan::Tall, CursorTick);
            SetMarker(marker, CursorTick);
            ShowMarkerTime(marker);
            // After ShowMarkerTime, because the difference is computed from the edits' text.
            ShowTimeDifference();
        } else {
            DrawMarker(marker, TMarkerLineSpan::Across, CursorValue);
            SetMarker(marker, CursorValue);
        }
    }
}

void TForm1::Chart1MouseDown(TObject*, TMouseButton Button, TShiftState, int X, int) {
    // The right button pans the chart, along both axes again even after a
    // bound left only vertical panning; markers and the axis strip take only the other buttons.
    PanningActive = Button == TMouseButton::mbRight;
    if (PanningActive) {
        Chart1->AllowPanning = pmBoth;
        return;
    }
    // Nearness is judged at the last mouse move, as NearMarker does not take this event's
    // coordinates.
    for (int marker = 0; marker < kMeasurementMarkerCount; ++marker) {
        if (!NearMarker(marker)) continue;
        MarkerBox(marker)->SetChecked(true);
        for (int other = 0; other < kMeasurementMarkerCount; ++other)
            if (other != marker) MarkerBox(other)->SetChecked(false);
        MarkerGrabbed[static_cast<std::size_t>(marker)] = true;
    }
    SelectGridAxisAt(X);
}

// Releasing any button ends both the pan and every drag.
void TForm1::Chart1MouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    PanningActive = false;
    MarkerGrabbed.fill(false);
}

// The click event carries no coordinates, so the marker is put down at the tick or value of the
// last mouse move.
void TForm1::Chart1Click(TObject*) {
    for (int marker = 0; marker < kMeasurementMarkerCount; ++marker) {
        if (!MarkerBox(marker)->Checked() || !MarkerArmed[static_cast<std::size_t>(marker)]) continue;
        // Disarmed here, so later moves leave the marker where it was clicked.
        MarkerArmed[static_cast<std::size_t>(marker)] = false;
        switch (marker) {
            case kStart:
                DrawMarker(marker, TMarkerLineSpan::Tall, CursorTick);
                SetMarker(marker, CursorTick);
                ShowMarkerTime(marker);
                ShowTimeDifference();
                break;
            case kEnd:
                // The end edit and the difference keep what the last move wrote.
                DrawMarker(marker, TMarkerLineSpan::Plain, CursorTick);
                SetMarker(marker, CursorTick);
                break;
            default:
                DrawMarker(marker, TMarkerLineSpan::Across, CursorValue);
                SetMarker(marker, CursorValue);
                break;
        }
    }
}

// ---- typing and stepping the times ----

void TForm1::MarkerEditKeyPress(int marker, char32_t& Key) {
    TMaskEdit& edit = *MarkerEdit(marker);
    // The caret position tells which digit is being typed, and the result goes back through the
    // reference to the edit.
    Key = LimitSecondsTens(edit.SelStart(), Key);
    // The start edit is checked against the end of the axis only on key up.
    if (marker != kEnd) return;
    const double maximum = MarkerTimeAxis().Maximum();
    const auto ticks = TypedTimeTicks(edit.Text());
    // The text does not yet hold the key being pressed, so this catches a time that was already
    // too late. With a maximum of 3000, "00:45,00" is 4500 ticks and is replaced by the last
    // marker tick.
    if (!ticks || *ticks <= maximum) return;
    const TPoint at = MarkerBalloonPoint(edit);
    ShowMarkerBalloon(edit, at.X, at.Y, kBadTimeText, kMarkerBalloonWidth);
    edit.SetText(HundredthsToTimeText(LastMarkerTick(maximum)));
}

// Takes the typed time into the marker: read, limit to the axis, store, then refresh the
// difference and the line.
void TForm1::MarkerEditKeyUp(int marker) {
    const auto ticks = ReadMarkerEdit(marker);
    if (!ticks) return;
    const double maximum = MarkerTimeAxis().Maximum();
    if (*ticks > maximum) {
        TMaskEdit& edit = *MarkerEdit(marker);
        // The balloon, the edit and the stored marker all use this one value, so they cannot
        // disagree.
        const std::int32_t last = LastMarkerTick(maximum);
        const TPoint at = MarkerBalloonPoint(edit);
        ShowMarkerBalloon(edit, at.X, at.Y, TimeRangeBalloonText(last), kWideMarkerBalloonWidth);
        edit.SetText(HundredthsToTimeText(last));
        SetMarker(marker, last);
    } else {
        SetMarker(marker, *ticks);
    }
    // Must follow any correction of the edit above, since it reads the text back.
    ShowTimeDifference();
    DrawMarker(marker, TMarkerLineSpan::Tall, marker == kStart ? TimeMarkerStart : TimeMarkerEnd);
}

// Moves the time in the edit by one tick, a hundredth of a second: "00:01,00" is 100, and a step
// up gives 101, shown as "00:01,01". Stepping down stops at 0.
void TForm1::MarkerUpDownChangingEx(int marker, TUpDownDirection Direction) {
    const auto ticks = ReadMarkerEdit(marker);
    if (!ticks) return;
    if (Direction == TUpDownDirection::updUp && *ticks < MarkerTimeAxis().Maximum()) {
        SetMarker(marker, *ticks + 1);
        ShowMarkerTime(marker);
    } else if (Direction == TUpDownDirection::updDown && *ticks > 0) {
        SetMarker(marker, *ticks - 1);
        ShowMarkerTime(marker);
    }
    if (marker == kStart) ShowTimeDifference();
    // Drawn from the stored tick, and also when a limit has prevented the step.
    DrawMarker(marker, TMarkerLineSpan::Tall, marker == kStart ? TimeMarkerStart : TimeMarkerEnd);
}

// ---- after every paint ----

void TForm1::Chart1AfterDraw(TObject*) {
    DrawMarkerCaptions();
    DrawBurnoutMark(*Chart1, *ChartSeries[kBaroAltitudeSeries], FlightData.BurnoutTick);
}

void TForm1::DrawMarkerCaptions() {
    // With no canvas there is nothing to draw the captions on.
    if (!Chart1->Canvas()) return;
    TCanvas3D& canvas = *Chart1->Canvas();
    const std::pair<int, const char*> captions[] = {{kStart, "Начало"}, {kEnd, "Конец"}};
    for (const auto& [marker, caption] : captions) {
        // The caption is placed by the series' first point, so a marker without a line has to be
        // skipped.
        if (!MarkerPresent(marker)) continue;
        TChartPen pen;
        pen.SetColor(clBlack);
        canvas.SelectPen(pen);
        canvas.Font().SetColor(clBlack);
        // no back colour: the caption stands on the chart without a box
        TChartBrush brush;
        brush.SetColor(clNone);
        canvas.SelectBrush(brush, kCaptionBrushColor);
        canvas.Font().SetStyle({TFontStyle::fsBold});
        // With the line at screen x 300, the text starts at 302, three pixels below the top.
        canvas.TextOut(ChartSeries[marker]->PointScreenX(0) + kCaptionOffsetX, kCaptionTop, caption);
        // The canvas font is shared, so bold would otherwise carry over into whatever is drawn
        // next.
        canvas.Font().SetStyle({});
    }
}
