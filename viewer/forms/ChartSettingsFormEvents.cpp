// What the chart settings dialog does when its controls change: the user's
// changes saved at once (and a reload asked for where decoding changes),
// the smoothing controls greyed as the filter switch says, and OK.

#include "skin/controls/panels/SkPanel.h"
#include "viewer/forms/ChartSettingsForm.h"

#include "viewer/analysis/ChartSeriesTable.h"
#include "viewer/forms/ViewerDialog.h"
#include "viewer/mainform/MainForm.h"

namespace {

// ComboBox1 ... ComboBox22 are the series' own lists, ComboBox23 the common one.
constexpr int kCommonSmoothingList = 23;

// Enabling and colouring go together, so the font shows the state as well: silver for a disabled
// control, black for an enabled one.
void SetGreyed(TWinControl& control, bool greyed) {
    control.SetEnabled(!greyed);
    control.Font()->SetColor(greyed ? clSilver : clBlack);
}

}  // namespace

// The numbered ComboBox entries share ListChange, except the common list 23, which has its own
// handler because it also changes what is greyed. CheckBox1 and skCheckBox[23] share SwitchClick.
void TForm2::ConnectHandlers() {
    OnShow = [this](TObject* s) { FormShow(s); };
    skButton1->OnClick = [this](TObject* s) { skButton1Click(s); };
    auto listChange = [this](TObject* s) { ListChange(s); };
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) {
        SmoothingList(series)->OnChange = listChange;
        ShowBox(series)->OnClick = [this](TObject* s) { ShowBoxClick(s); };
    }
    for (const AxisGroup& group : AxisGroups()) ComboBox[group.AxisList]->OnChange = listChange;
    ComboBox[32]->OnChange = listChange;
    ComboBox[34]->OnChange = listChange;
    ComboBox[23]->OnChange = [this](TObject* s) { ComboBox23Change(s); };
    CheckBox1->OnClick = [this](TObject* s) { SwitchClick(s); };
    skCheckBox[23]->OnClick = [this](TObject* s) { SwitchClick(s); };
    for (TSkSpinEdit* spin : {SpinEdit1, SpinEdit2, SpinEdit3}) spin->OnChange = [this](TObject* s) { SpinEditChange(s); };
    SpinEdit1->OnExit = [this](TObject* s) { SpinEdit1Exit(s); };
}

void TForm2::SaveSettings() { Form1->N3Click(this); }

// Only raises the two flags on the main window; no log is read here.
void TForm2::ReloadOnNextOpen() {
    Form1->ReloadSameLog = true;
    Form1->ReloadSameStream = true;
}

// With the filter off everything here is greyed. With it on and the common list at index 0 or -1,
// everything is enabled; at index 3, say, only the common list stays enabled, so that the user can
// still go back to separate factors.
void TForm2::UpdateFilterControls() {
    const bool filterOn = CheckBox1->Checked();
    // "Выкл" (or no choice) in the common list: each series its own factor.
    const bool ownFactors = ComboBox[kCommonSmoothingList]->ItemIndex() <= 0;
    for (TSkComboBox* list : FilterControls)
        SetGreyed(*list, !filterOn || (list != ComboBox[kCommonSmoothingList] && !ownFactors));
    SetGreyed(*SpinEdit1, !filterOn || !ownFactors);
}

void TForm2::FormShow(TObject*) {
    // Cleared first, because the form can be shown more than once and would otherwise collect the
    // same controls again. The list must be filled before UpdateFilterControls walks it.
    FilterControls.clear();
    for (int number = 1; number <= kCommonSmoothingList; ++number) FilterControls.push_back(ComboBox[number]);
    FilterControls.push_back(skComboBox2);
    UpdateFilterControls();
}

// Every channel gets its visibility and colour before the axes are assigned and the extents
// updated, so those steps meet the finished choice.
void TForm2::skButton1Click(TObject*) {
    for (int series = kFirstChannelSeries; series <= kLastChannelSeries; ++series) {
        Form1->ShowChannel(series, ShowBox(series)->Checked());
        Form1->ChartSeries[series]->SetSeriesColor(ColorPanel(series)->Color());
    }
    Form1->AssignSeriesToAxes();
    Form1->UpdateDataExtents();
    Form1->Chart1UndoZoom(this);
    Close();
}

void TForm2::ListChange(TObject*) {
    // A change that comes while the dialog is not the active window neither saves nor asks for a
    // reload.
    if (!Active()) return;
    ReloadOnNextOpen();
    SaveSettings();
}

// Unlike the other handlers, this one does not test Active(), so the greying follows the common
// list even when its choice changes with the dialog inactive.
void TForm2::ComboBox23Change(TObject*) {
    UpdateFilterControls();
    SaveSettings();
}

void TForm2::SwitchClick(TObject*) {
    if (!Active()) return;
    UpdateFilterControls();
    SaveSettings();
    ReloadOnNextOpen();
}

void TForm2::ShowBoxClick(TObject*) {
    if (Active()) SaveSettings();
}

void TForm2::SpinEditChange(TObject*) {
    if (Active()) ReloadOnNextOpen();
}

void TForm2::SpinEdit1Exit(TObject*) {
    // A field left empty gets the design value back, so that it does not stay without a number.
    if (SpinEdit1->Text().empty()) SpinEdit1->SetValue(kDesignStepLimit);
}

void TForm2::Dispatch(TMessage& message) {
    // The base class goes first, so that a control can answer Escape before the form closes on it.
    TAppWindowForm::Dispatch(message);
    CloseOnUnansweredEscape(*this, message);
}
