#pragma once
// The main window "ВЕЛЗАР": the chart of a flight log with its 39 series,
// the side panel (measurement markers, the event-marker legend, the text
// log), two floating panels over the chart, the menu from which every other
// window is opened, the device link and the skin manager.

#include "chart/panel/Chart.h"
#include "chart/series/LineSeries.h"
#include "device/link/DeviceLink.h"
#include "skin/controls/buttons/SkButton.h"
#include "skin/controls/buttons/SkSpeedButton.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/edits/SkEdit.h"
#include "skin/controls/edits/SkMemo.h"
#include "skin/controls/gauges/SkGauge.h"
#include "skin/controls/groups/SkGroupBox.h"
#include "skin/controls/labels/SkLabel.h"
#include "skin/controls/maskedit/SkMaskEdit.h"
#include "skin/controls/panels/SkPanel.h"
#include "skin/controls/spinedits/SkSpinEdit.h"
#include "skin/controls/updown/SkUpDown.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/controls/combos/SkComboBox.h"
#include "ui/controls/StatusBar.h"
#include "skin/controls/dialogs/SkFileDialogs.h"
#include "ui/dialogs/PrintDialog.h"
#include "ui/forms/Form.h"
#include "ui/graphics/ImageList.h"
#include "ui/menus/Menus.h"
#include "viewer/analysis/AccelerometerIntegration.h"
#include "viewer/analysis/ChartRecordSteps.h"
#include "viewer/analysis/ChartSeriesTable.h"
#include "viewer/analysis/DataExtents.h"
#include "viewer/log/FlightTables.h"
#include "viewer/markers/MarkerLines.h"
#include "viewer/navigation/ChartAxes.h"
#include "viewer/navigation/ZoomBounds.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

// Rows of each event-marker legend, and their pitch in pixels.
inline constexpr int kMarkerLegendRows = 10;
inline constexpr int kLegendRowPitch = 16;
// The side panel's width while it is shown.
inline constexpr int kSidePanelWidth = 290;

class TForm1 : public TForm {
    DECLARE_CLASS_INFO
public:
    explicit TForm1(TComponent* owner);
    ~TForm1() override;

    // ---- the chart ----
    TChart* Chart1;
    // Marker_1 ... Series35 by their index in the chart.
    std::array<TLineSeries*, kChartSeriesCount> ChartSeries{};
    // The progress panel "ЗАГРУЗКА ДАННЫХ" (hidden), the results panel and the
    // floating marker legend, over the chart.
    TSkPanel* Panel1;
    TSkGauge* skGauge1;
    TSkPanel* Panel3;
    TSkPanel* Panel8;  // title strip
    TSkPanel* Panel5;  // close box
    TSkPanel* Panel4;
    TSkPanel* Panel7;  // title strip
    TSkPanel* Panel6;  // close box
    std::array<TSkPanel*, kMarkerLegendRows + 1> PanMarkerColor{};  // 1..10
    std::array<TSkLabel*, kMarkerLegendRows + 1> PanMarkerText{};   // 1..10

    // ---- the side panel ----
    TSkPanel* Panel2;
    TSkGroupBox* GroupBox1;  // "Вертикальные маркеры"
    TSkGroupBox* GroupBox4;
    TSkCheckBox* chk1;
    TSkCheckBox* chk2;
    TSkMaskEdit* skMaskEdit1;
    TSkMaskEdit* skMaskEdit2;
    TSkUpDown* skUpDown1;
    TSkUpDown* skUpDown2;
    TSkLabel* Label5;  // the time between the markers
    TSkButton* btn3;
    TSkComboBox* ComboBox1;
    TSkGroupBox* GroupBox3;  // "Горизонтальные маркеры"
    TSkCheckBox* CheckBox1;
    TSkCheckBox* CheckBox2;
    TSkButton* Button5;
    TSkGroupBox* GroupBox2;  // "Маркеры"
    std::array<TSkPanel*, kMarkerLegendRows + 1> MarkerColor{};  // 1..10
    std::array<TSkLabel*, kMarkerLegendRows + 1> MarkerText{};   // 1..10
    TSkButton* Button15;  // "Рассчитать высоту"
    TSkMemo* skMemo1;     // the text log
    TSkSpeedButton* SpeedButton1;
    TSkLabel* Label6;
    TStatusBar* StatusBar1;

    // ---- dialogs and components ----
    TSkOpenDialog* skOpenDialog1;
    TSkSaveDialog* skSaveDialog1;
    TSkSaveDialog* SavePictureDialog1;
    TPrintDialog* PrintDialog1;
    TSkinManager* skSkinManager1;
    TImageList* MenuImages;

    // ---- the menu ----
    TMainMenu* MainMenu1;
    TMenuItem *N1, *N30, *N35, *N18, *N3, *N4, *N47, *N26, *N24, *N31, *N6;
    TMenuItem *N2, *N32, *N38, *N110, *N50, *N40, *N37, *N42, *N46, *G1, *N43, *N44, *N11;
    TMenuItem *U1, *N15, *N34, *N22, *N39, *N16, *N17, *N19;
    TMenuItem *N7, *N28, *Y1, *N20, *N21, *N23, *N29, *N8;
    // The skin choices under "Скин": "Нет", "Graphite", "Snow", "Amber", "Meadow", "Silver".
    std::array<TMenuItem*, 6> SkinItems{};

    // ---- what the viewer keeps ----
    // Where settings.ini is kept when the folder takes files: the program's.
    std::string SettingsFolder;
    // Raises Exception (in Russian) over a settings.ini a save must leave alone.
    std::string SettingsFileToWrite() const;
    std::string SettingsFileToRead() const;
    FlightTables FlightData;
    // The next stream-log load reads the file last chosen without asking.
    bool ReloadSameLog = false;
    // The period dialog was closed with OK: the stream-log load goes on.
    bool ReloadSameStream = false;
    AxisFlags AxisInUse{};
    DataExtents Extents;
    std::int32_t TimeMarkerStart = 0, TimeMarkerEnd = 0;  // ticks
    double LevelMarker1 = 0, LevelMarker2 = 0;

    // ---- operations ----
    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    // While a device worker runs, closing asks first: a firmware update cut
    // short can leave the controller without a program.
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    // Stops the device workers, waits for them, and releases the device link
    // with the thread reading the device: on closing, and when the program
    // ends without its window closing.
    void EndDeviceWork();
    void SpeedButton1Click(TObject* Sender);
    void Chart1Resize(TObject* Sender);
    void PlaceFloatingPanels();
    // The event-marker legend rows of the side panel and the floating panel.
    void HideMarkerLegend();
    void AddMarkerLegendRow(const std::string& text, TColor color);
    int LegendRowCount = 0;
    // "Открыть файл": clears the markers, reads the smoothing and loads a log.
    void N30Click(TObject* Sender);
    // "Очистить все": series 0 to 29 lose their points.
    void N35Click(TObject* Sender);
    // "Сохранить настройки": the display settings into settings.ini.
    void N3Click(TObject* Sender);
    // "Сохранить GPS трек": the track of the loaded records as a KML file.
    void N18Click(TObject* Sender);
    // The stream-log load: the open and period dialogs (unless the same file
    // is read again), then the packets onto the chart. No command starts it.
    void N2Click(TObject* Sender);
    // "Только график" and "Окно полностью": a picture of the chart (its
    // floating panels included) or of the whole window, in the PNG or JPEG
    // file chosen in SavePictureDialog1.
    void N17Click(TObject* Sender);
    void N19Click(TObject* Sender);
    // "Печать": the chart on white on the printer chosen in PrintDialog1; a
    // failure is shown and the chart keeps its colour.
    void N31Click(TObject* Sender);
    void ReadSmoothingFactors();
    // The load of a paged log through the open dialog (or the file last chosen).
    void LoadPagedLog();
    void UpdateDataExtents();
    void AssignSeriesToAxes();
    // Shows or hides a channel series, filling it first when it waits for the loaded log's points.
    void ShowChannel(int series, bool shown);
    // The time axis to the data with a margin, then the vertical axes.
    void Chart1UndoZoom(TObject* Sender);
    void ApplyLineWidths();

    // ---- chart navigation and analysis commands ----
    // Zoom, pan and wheel handlers, the hidden zoom buttons, the time labels
    // and the analysis buttons.
    void ConnectNavigationAndAnalysis();
    // After the chart zoomed the bottom and left axes to the rectangle.
    void Chart1Zoom(TObject* Sender);
    void Chart1Scroll(TObject* Sender);
    // The one wheel action over the chart: zoom (the chart's own wheel
    // scrolling is switched off).
    void FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled);
    // A press (any button but the right one) at `X` chart pixels: the axis of
    // that column in the axis strip shows its grid.
    void SelectGridAxisAt(int X);
    // "Рассчитать высоту" and the hidden "Speed".
    void Button15Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    ZoomBounds ChartZoomBounds;
    TSkEdit* skEdit1 = nullptr;  // the 1 g reference, in 1/512 g
    TSkButton* Button3 = nullptr;

private:
    void BuildChart();
    void BuildFloatingPanels();
    void BuildSidePanel();
    void BuildHiddenControls();
    void BuildDialogs();
    void BuildSkinManager();
    void BuildMainMenu();
    TMenuItem* AddItem(TMenuItem* parent, const std::string& name, const std::string& caption,
                       TNotifyEvent onClick = nullptr);
    void ShowWindow(TForm* form);
    // A skin item: the skin manager's skin, then the choice into settings.ini.
    void SkinItemClick(int choice);
    void ApplySkinItem(int choice);
    // The skin item kept in settings.ini, at the first show.
    void ApplyStoredSkin(const std::string& settings);
    void ClearMeasurementMarkers();
    void PrepareChartForLoad();
    void Chart1AfterDraw(TObject* Sender);
    void SaveWindowPicture(TWinControl& area);

    bool shown_ = false;

public:
    // ---- measurement and event markers ----
    // Start, end, level 1, level 2: also their series' chart indexes.
    static constexpr int kMeasurementMarkerCount = 4;
    // The marker follows the mouse until the next click on the chart.
    std::array<bool, kMeasurementMarkerCount> MarkerArmed{};
    // The marker is dragged from a press near it to the release.
    std::array<bool, kMeasurementMarkerCount> MarkerGrabbed{};
    // The right button was pressed on the chart and is held: the wheel then zooms the values only.
    bool PanningActive = false;
    // What the mouse last pointed at: a whole tick, a value of three decimals.
    float CursorTick = 0, CursorValue = 0;
    // The size of the log file last loaded; 0 while none was.
    std::uint32_t LogFileSize = 0;
    // The loaded flight's vertical acceleration already has 1 g taken off.
    bool SeriesCompensated1G = false;
    // The chosen event kinds' markers on the chart, with their legend rows.
    void PlaceEventMarkers();
    void Chart1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Chart1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Chart1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Chart1Click(TObject* Sender);
    // Checking a marker's box arms that marker and unchecks the other boxes.
    void MarkerBoxClick(int marker);
    // "Удалить маркеры": the time markers, the level markers.
    void btn3Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void MarkerEditKeyPress(int marker, char32_t& Key);
    void MarkerEditKeyUp(int marker);
    void MarkerUpDownChangingEx(int marker, TUpDownDirection Direction);

private:
    void HookMarkerEvents();
    TSkCheckBox* MarkerBox(int marker) const;
    TSkMaskEdit* MarkerEdit(int marker) const;
    TChartAxis& MarkerTimeAxis() const;
    TChartAxis& MarkerValueAxis() const;
    bool MarkerPresent(int marker) const;
    bool NearMarker(int marker) const;
    void SetMarker(int marker, double position);
    // The marker's time into its edit.
    void ShowMarkerTime(int marker);
    // Label5: the end edit's time less the start edit's.
    void ShowTimeDifference();
    // The edit's time, or nothing after a balloon when it is half typed.
    std::optional<std::int32_t> ReadMarkerEdit(int marker);
    void DrawMarkerCaptions();
    // The marker's line at `position` over the axes as they are now; it
    // keeps these ends until it is drawn again.
    void DrawMarker(int marker, TMarkerLineSpan span, double position);
    // ---- end of the markers' block ----

    std::unique_ptr<TDeviceLink> HID;
    std::unique_ptr<ChartRecordSteps> chartSteps_;
    AccelerometerIntegration integration_;
};

extern TForm1* Form1;
