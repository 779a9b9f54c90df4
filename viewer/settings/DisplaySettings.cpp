/*
 * Moves the viewer's settings between its forms and an INI file. Tables pair key names with series
 * numbers or list positions, and the reader and the writer loop over the same tables, so a key
 * added there is both loaded and saved. The single switches and numbers are spelled out in both
 * functions and have to be kept in step by hand. Line widths, view options and the skin choice
 * have writers of their own, so saving one group leaves the others' keys alone.
 */
#include "viewer/settings/DisplaySettings.h"

#include "ui/core/IniFiles.h"
#include "ui/forms/Screen.h"
#include "viewer/forms/ChartSettingsForm.h"
#include "viewer/forms/LineWidthForm.h"
#include "viewer/forms/ViewOptionsForm.h"
#include "viewer/mainform/MainForm.h"

#include <algorithm>
#include <array>

namespace {

// The channel series by the name their keys share, in the order of the file.
struct SeriesKey {
    // Joined to a prefix to make the key: "cl" for the colour, "ch" for both visibility and
    // smoothing, which the sections [Checked] and [Filter] keep apart. Renaming an entry loses the
    // values saved under the old name.
    const char* Name;
    // The number by which the chart form finds the series' colour panel, show box and smoothing
    // list.
    int Series;
};
constexpr SeriesKey kSeriesKeys[] = {
    {"Kren", 15}, {"Tangaz", 16}, {"Kyrs", 17}, {"AltBaro", 10}, {"TemperBaro", 11}, {"AltGPS", 13},
    {"SpeedGPS", 14}, {"TemperSens", 12}, {"AccX", 4}, {"AccY", 5}, {"AccZ", 6}, {"GyroX", 7},
    {"GyroY", 8}, {"GyroZ", 9}, {"VoltMK", 18}, {"VoltPov", 19}, {"Servo1", 20}, {"Servo2", 21},
    {"Servo3", 22}, {"Servo4", 23}, {"Acc100g", 24}, {"AccAlt", 25}, {"AccSpeed", 26},
};

// A key of [CustomAxisAlt] and the position in the chart form's ComboBox array of the list it
// fills.
struct ListKey {
    const char* Name;
    int ComboBox;
};
constexpr ListKey kAxisKeys[] = {
    {"caAlt", 24}, {"caSpeed", 25}, {"caPower", 26}, {"caTemper", 27}, {"caAngel", 29},
    {"caAccr", 30}, {"caGiro", 31}, {"caServo", 28}, {"caTypeView", 32}, {"caAcc100g", 33},
};

constexpr const char* kForm = "Form";
constexpr const char* kColor = "Color";
constexpr const char* kChecked = "Checked";
constexpr const char* kFilter = "Filter";
constexpr const char* kOther = "Other";
constexpr const char* kCustomAxisAlt = "CustomAxisAlt";
constexpr const char* kGraphSize = "GraphSize";

constexpr int kDefaultTop = 10, kDefaultLeft = 10, kDefaultHeight = 700;
// The window is made this wide at every start, whatever the file says.
constexpr int kStartWidth = 1200;
constexpr int kDefaultStepLimit = 3;
// Defaults for Graph1, Graph2 and Graph3, in the order WidthEdits returns the edits.
constexpr std::array<int, 3> kDefaultLineWidths{2, 2, 1};

std::string Key(const char* prefix, const SeriesKey& key) { return std::string(prefix) + key.Name; }

// An index the list does not have leaves it without a selection.
void SelectItem(TSkComboBox& list, int index) {
    list.SetItemIndex(index >= 0 && index < list.Items().Count() ? index : -1);
}

// The position sets the key: edit i goes with "Graph" followed by i + 1, so reordering these swaps
// the saved widths.
std::array<TSkSpinEdit*, 3> WidthEdits(TForm9& widths) {
    return {widths.skSpinEdit1, widths.skSpinEdit2, widths.skSpinEdit3};
}

// The start bounds from the saved corner and height: on the work area,
// and within the least height and the area's own size.
TRect OnWorkArea(int left, int top, int height, const TRect& area) {
    const int width = std::min(kStartWidth, area.Right - area.Left);
    // The area's height is applied last, so on an area lower than 300 it wins over the least
    // height.
    height = std::min(std::max(height, kMainWindowLeastHeight), area.Bottom - area.Top);
    // Width and height are already cut to the area, so both corners can be met. On an area of 1920
    // by 1040 from 0,0, a saved left 1500, top 900 and height 200 give height 300, left 720 and
    // top 740.
    left = std::max(std::min(left, area.Right - width), area.Left);
    top = std::max(std::min(top, area.Bottom - height), area.Top);
    return TRect(left, top, left + width, top + height);
}

}  // namespace

void ReadDisplaySettings(TForm1& main, TForm2& chart, TForm19& view, const std::string& file) {
    // read once: a profile read per key would open the file about a hundred times
    TMemIniFile ini(file);
    // One move, not four: the window is showing, and each size change repaints it
    // whole. The saved frmWidth is not used.
    const TRect bounds = OnWorkArea(ini.ReadInteger(kForm, "frmLeft", kDefaultLeft), ini.ReadInteger(kForm, "frmTop", kDefaultTop),
                                    ini.ReadInteger(kForm, "frmHeight", kDefaultHeight), Screen->WorkAreaRect());
    main.SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);

    // Without a saved key a colour reads as 0 and, below, a show box as off, so an empty file
    // shows no channel series.
    for (const SeriesKey& key : kSeriesKeys)
        chart.ColorPanel(key.Series)->SetColor(static_cast<TColor>(ini.ReadInteger(kColor, Key("cl", key), 0)));
    for (const SeriesKey& key : kSeriesKeys)
        chart.ShowBox(key.Series)->SetChecked(ini.ReadBool(kChecked, Key("ch", key), false));
    main.N24->SetChecked(ini.ReadBool(kChecked, "AvtiveSkin", false));
    main.N26->SetChecked(ini.ReadBool(kChecked, "WndSize", false));
    // These three are saved by WriteViewSettings, not by WriteDisplaySettings; the first is the
    // one switch here that defaults to on.
    view.skCheckBox1->SetChecked(ini.ReadBool(kChecked, "chViewMarker", true));
    view.skCheckBox2->SetChecked(ini.ReadBool(kChecked, "chViewWndResult", false));
    view.skCheckBox3->SetChecked(ini.ReadBool(kChecked, "chViewListMarker", false));

    chart.CheckBox1->SetChecked(ini.ReadBool(kFilter, "chAvtive", false));
    chart.skCheckBox[23]->SetChecked(ini.ReadBool(kFilter, "chComp1G", false));
    // "chAll" lies among the series' own "ch" keys in [Filter], so no series in the table may be
    // named "All".
    SelectItem(*chart.ComboBox[23], ini.ReadInteger(kFilter, "chAll", 0));
    for (const SeriesKey& key : kSeriesKeys)
        SelectItem(*chart.SmoothingList(key.Series), ini.ReadInteger(kFilter, Key("ch", key), 0));
    // The same number is the fallback for a missing key and for text that is not a number.
    chart.SpinEdit1->SetValue(ini.ReadInteger(kFilter, "maxPrir", kDefaultStepLimit));

    SelectItem(*chart.ComboBox[34], ini.ReadInteger(kOther, "setSensorAcc", 0));
    for (const ListKey& key : kAxisKeys) SelectItem(*chart.ComboBox[key.ComboBox], ini.ReadInteger(kCustomAxisAlt, key.Name, 0));
}

// The key spellings, "AvtiveSkin" and "chAvtive" included, must stay equal to those in
// ReadDisplaySettings; a key changed on one side silently reads as its default.
void WriteDisplaySettings(TForm1& main, TForm2& chart, const std::string& file) {
    TIniFile ini(file);
    ini.WriteInteger(kForm, "frmTop", main.Top());
    ini.WriteInteger(kForm, "frmLeft", main.Left());
    ini.WriteInteger(kForm, "frmWidth", main.Width());
    ini.WriteInteger(kForm, "frmHeight", main.Height());

    // The colour is stored as a signed 32-bit number, which the reader casts back to TColor.
    for (const SeriesKey& key : kSeriesKeys)
        ini.WriteInteger(kColor, Key("cl", key), static_cast<std::int32_t>(chart.ColorPanel(key.Series)->Color()));
    for (const SeriesKey& key : kSeriesKeys) ini.WriteBool(kChecked, Key("ch", key), chart.ShowBox(key.Series)->Checked());
    ini.WriteBool(kChecked, "AvtiveSkin", main.N24->Checked());
    ini.WriteBool(kChecked, "WndSize", main.N26->Checked());

    ini.WriteBool(kFilter, "chAvtive", chart.CheckBox1->Checked());
    ini.WriteBool(kFilter, "chComp1G", chart.skCheckBox[23]->Checked());
    // A list without a selection saves -1, and SelectItem turns that back into no selection at the
    // next read.
    ini.WriteInteger(kFilter, "chAll", chart.ComboBox[23]->ItemIndex());
    for (const SeriesKey& key : kSeriesKeys)
        ini.WriteInteger(kFilter, Key("ch", key), chart.SmoothingList(key.Series)->ItemIndex());
    ini.WriteInteger(kFilter, "maxPrir", chart.SpinEdit1->Value());

    ini.WriteInteger(kOther, "setSensorAcc", chart.ComboBox[34]->ItemIndex());
    for (const ListKey& key : kAxisKeys) ini.WriteInteger(kCustomAxisAlt, key.Name, chart.ComboBox[key.ComboBox]->ItemIndex());
}

void ReadLineWidthSettings(TForm9& widths, const std::string& file) {
    TMemIniFile ini(file);
    const auto edits = WidthEdits(widths);
    // The loop index ties three things together: i = 2 reads "Graph3", falls back to width 1 and
    // fills the third edit.
    for (std::size_t i = 0; i < edits.size(); ++i)
        edits[i]->SetValue(ini.ReadInteger(kGraphSize, "Graph" + std::to_string(i + 1), kDefaultLineWidths[i]));
}

void WriteLineWidthSettings(TForm9& widths, const std::string& file) {
    TIniFile ini(file);
    const auto edits = WidthEdits(widths);
    for (std::size_t i = 0; i < edits.size(); ++i) ini.WriteInteger(kGraphSize, "Graph" + std::to_string(i + 1), edits[i]->Value());
}

// Shares the section [Checked] with the series' show boxes but writes just the view keys, so
// pressing OK there does not save the rest.
void WriteViewSettings(TForm19& view, const std::string& file) {
    TIniFile ini(file);
    ini.WriteBool(kChecked, "chViewMarker", view.skCheckBox1->Checked());
    ini.WriteBool(kChecked, "chViewWndResult", view.skCheckBox2->Checked());
    ini.WriteBool(kChecked, "chViewListMarker", view.skCheckBox3->Checked());
}

void WriteSkinChoice(int choice, const std::string& file) {
    TIniFile ini(file);
    ini.WriteInteger(kForm, "SetSkin", choice);
}

// The number is returned as the file has it: 0 stands for no saved choice, and a value beyond the
// menu's 1 to 6 also reaches the caller.
int ReadSkinChoice(const std::string& file) {
    TIniFile ini(file);
    return ini.ReadInteger(kForm, "SetSkin", 0);
}
