// The main window's first show, its layout on resize, the side-panel button,
// the floating panels and the event-marker legend rows.

#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/panels/SkPanel.h"
#include "viewer/mainform/MainForm.h"

#include "ui/forms/Application.h"
#include "viewer/eventmarkers/EventMarkerKinds.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "viewer/forms/LineWidthForm.h"
#include "viewer/forms/ViewOptionsForm.h"
#include "viewer/settings/DisplaySettings.h"
#include "viewer/settings/SettingsLocation.h"
#include "common/MessageBoxText.h"

#include <optional>

namespace {

constexpr int kResizeBottom = 65;
constexpr int kStatusBarBottom = 60;
constexpr int kSpeedButtonGap = 20;
constexpr int kSidePanelGap = 22;
constexpr int kChartGap = 28;
constexpr int kStatusBarGap = 20;
constexpr int kMemoBottom = 70;
constexpr int kFloatingPanelInset = 12;
constexpr int kFloatingPanelTop = 2;
constexpr int kFloatingPanelGap = 7;
constexpr int kHiddenLegendHeight = 20;
constexpr int kLegendExtra = 35;
// One hundredth of a second in the time axis' own unit, the log tick: a
// finer label step would name one time twice.
constexpr double kTimeAxisLeastStep = 1;

void SetLineWidth(TLineSeries* series, int width) { series->LinePen().SetWidth(width); }

}  // namespace

void TForm1::FormShow(TObject*) {
    // The setup below runs once for the life of the window; a second show must not read the
    // settings file over what the user has changed since.
    if (shown_) return;
    shown_ = true;
    AxisInUse.fill(false);
    ReloadSameLog = false;
    Chart1->BottomAxis()->SetDateTimeFormat("mm:ss:zz");
    Chart1->BottomAxis()->SetIncrement(kTimeAxisLeastStep);
    std::string settings = SettingsFileToRead();
    // A file no real settings file comes near is not read: its size alone could end the start.
    const std::optional<std::string> refusal = SettingsFileRefusal(settings);
    if (refusal) settings.clear();
    // This has to come before the channel loop, which takes the visibility and colour of each
    // series from the controls of Form2 and not from the file. After a refusal the path is empty,
    // but the same steps still run.
    ReadDisplaySettings(*this, *Form2, *Form19, settings);
    ApplyStoredSkin(settings);
    FormResize(this);
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) {
        ShowChannel(series, Form2->ShowBox(series)->Checked());
        ChartSeries[series]->SetSeriesColor(Form2->ColorPanel(series)->Color());
    }
    TEventMarkerKinds::Shared(Application).LoadMarkerSettings(settings);
    // The widths go into the spin edits of Form9 first, because ApplyLineWidths reads them from
    // there.
    ReadLineWidthSettings(*Form9, settings);
    ApplyLineWidths();
    UpdateDataExtents();
    HideMarkerLegend();
    if (chk1->CanFocus()) chk1->SetFocus();
    // Reported last, so the layout, channels, line widths and legend are already set when the box
    // appears.
    if (refusal) ShowMessageBox(*refusal);
}

void TForm1::FormResize(TObject*) {
    // All places are worked out from the form's outer size, so the gaps are subtracted from the
    // full width. With a width of 1000, a button of 15 and a panel of 200, the button starts at
    // 965, the panel at 763 (ending at 963) and the chart is 757 wide. With the panel folded to 0
    // the chart gets 957.
    const int width = Width(), height = Height(), status = StatusBar1->Height();
    const int rowHeight = height - status - kResizeBottom;
    SpeedButton1->SetBounds(width - SpeedButton1->Width() - kSpeedButtonGap, SpeedButton1->Top(), SpeedButton1->Width(),
                            rowHeight);
    Panel2->SetBounds(width - SpeedButton1->Width() - Panel2->Width() - kSidePanelGap, Panel2->Top(), Panel2->Width(),
                      rowHeight);
    Chart1->SetBounds(Chart1->Left(), Chart1->Top(), width - SpeedButton1->Width() - Panel2->Width() - kChartGap,
                      rowHeight);
    StatusBar1->SetBounds(StatusBar1->Left(), height - status - kStatusBarBottom, width - kStatusBarGap, status);
    skMemo1->SetHeight(height - skMemo1->Top() - status - kMemoBottom);
}

void TForm1::SpeedButton1Click(TObject*) {
    // The panel's width is itself the open or folded state; there is no separate flag. FormResize
    // reads that width, so it has to run after the change to hand the room to the chart or take it
    // back.
    if (Panel2->Width() > 0) {
        Panel2->SetWidth(0);
        SpeedButton1->SetCaption("<");
        SpeedButton1->SetHint("Показать панель");
    } else {
        Panel2->SetWidth(kSidePanelWidth);
        SpeedButton1->SetCaption(">");
        SpeedButton1->SetHint("Скрыть панель");
    }
    FormResize(this);
    if (CanFocus()) SetFocus();
}

// Keeps the right edges of both panels 12 pixels short of the chart's width: on a chart 800 wide,
// a panel of 150 gets a left of 638.
void TForm1::Chart1Resize(TObject*) {
    for (TSkPanel* panel : {Panel3, Panel4})
        panel->SetLeft(Chart1->Width() - panel->Width() - kFloatingPanelInset);
}

// Panel4 stands above Panel3, and a hidden panel leaves no gap. Panel3's top depends on Panel4's
// height, which HideMarkerLegend and AddMarkerLegendRow change without calling this, so it has to
// run again after them.
void TForm1::PlaceFloatingPanels() {
    Chart1Resize(this);
    const int top = Chart1->Top() + kFloatingPanelTop;
    if (Panel3->Visible() && Panel4->Visible()) {
        Panel4->SetTop(top);
        Panel3->SetTop(top + Panel4->Height() + kFloatingPanelGap);
    } else if (Panel3->Visible()) {
        Panel3->SetTop(top);
    } else if (Panel4->Visible()) {
        Panel4->SetTop(top);
    }
}

void TForm1::HideMarkerLegend() {
    LegendRowCount = 0;
    // Legend rows count from 1. Each row has two copies of its controls, the Marker and the
    // PanMarker ones, and both are changed together here and in AddMarkerLegendRow.
    for (int row = 1; row <= kMarkerLegendRows; ++row)
        for (TControl* control : {static_cast<TControl*>(MarkerColor[row]), static_cast<TControl*>(MarkerText[row]),
                                  static_cast<TControl*>(PanMarkerColor[row]), static_cast<TControl*>(PanMarkerText[row])})
            control->Hide();
    Panel4->SetHeight(kHiddenLegendHeight);
}

void TForm1::AddMarkerLegendRow(const std::string& text, TColor color) {
    // Once all rows are taken, a further marker is left out of the legend without a message.
    if (LegendRowCount >= kMarkerLegendRows) return;
    const int row = LegendRowCount + 1;
    for (TSkPanel* strip : {MarkerColor[row], PanMarkerColor[row]}) {
        strip->SetColor(color);
        strip->Show();
    }
    for (TSkLabel* label : {MarkerText[row], PanMarkerText[row]}) {
        label->SetCaption(text);
        label->Show();
    }
    // The height uses the count before this row is added: the first row gives 35, the second one
    // row pitch plus 35. Moving the increment above this line would make the panel one row too
    // tall.
    Panel4->SetHeight(LegendRowCount * kLegendRowPitch + kLegendExtra);
    ++LegendRowCount;
}

// Form9 has one width for each of three groups: the measurement markers, the event markers and the
// channels. The first and last groups are ranges of series numbers, so a series added inside a
// range takes that range's width.
void TForm1::ApplyLineWidths() {
    for (int series = kStartMarkerSeries; series <= kLevelMarker2Series; ++series)
        SetLineWidth(ChartSeries[series], Form9->skSpinEdit1->Value());
    for (int series : EventMarkerSeries) SetLineWidth(ChartSeries[series], Form9->skSpinEdit2->Value());
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series)
        SetLineWidth(ChartSeries[series], Form9->skSpinEdit3->Value());
}

// Extents is a stored result and does not follow the chart by itself, so it has to be computed
// again whenever points change, as N2Click does after a load.
void TForm1::UpdateDataExtents() { Extents = ComputeDataExtents(*Chart1); }
