// What the event-marker window does: its buttons, the colour panels, the
// first show's notice, the wheel over the sheet.

#include "viewer/eventmarkers/EventMarkerForm.h"

#include "ui/forms/Application.h"
#include "ui/dialogs/MessageDialogs.h"
#include "viewer/mainform/MainForm.h"
#include "viewer/markers/MarkerBalloon.h"

namespace {

constexpr int kWheelStep = 15;
// A log file shorter than this was never loaded.
constexpr std::uint32_t kSmallestLogFile = 10;

constexpr const char* kApplyQuestion = "Применить изминения?";
constexpr const char* kApplyCaption = "Вопрос";
constexpr const char* kClearQuestion = "Вы уверены что хотите удалить маркеры?";
constexpr const char* kClearCaption = "Подтвердите действие";
constexpr const char* kNoLogNotice = "Для коректной настройки нужно открыть файл лога";

}  // namespace

void TForm4::FormShow(TObject*) {
    kinds_->MarkerWindowShown = true;
    kinds_->KeepKindsAsSaved();
    SetMarkerBalloonTime(kMarkerBalloonMilliseconds);
    const bool logLoaded = Form1 && Form1->LogFileSize >= kSmallestLogFile;
    if (!logLoaded) Timer1->SetEnabled(true);
}

void TForm4::Timer1Timer(TObject*) {
    Timer1->SetEnabled(false);
    Application->MessageBox(kNoLogNotice, Application->Title(), MB_OK | MB_ICONINFORMATION);
}

void TForm4::FormMouseWheel(TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
    TControlScrollBar& bar = *ScrollBox1->VertScrollBar();
    bar.SetPosition(bar.Position() + (WheelDelta < 0 ? kWheelStep : -kWheelStep));
    Handled = true;
}

void TForm4::ColorPanelClick(TObject* Sender) {
    const int code = CodeOf(Sender);
    if (!code || !skColorDialog1->Execute()) return;
    kinds_->SetColor(code, skColorDialog1->Color);
    // A new colour is a change to apply or undo, like a new choice.
    kinds_->KindsModified = true;
}

void TForm4::Button2Click(TObject*) { ApplyKinds(); }

void TForm4::Button1Click(TObject*) {
    if (kinds_->KindsModified) {
        kinds_->KindsModified = false;
        if (Application->MessageBox(kApplyQuestion, kApplyCaption, MB_YESNO | MB_ICONINFORMATION) == IDYES)
            ApplyKinds();
        else
            kinds_->RestoreSavedKinds();
    }
    Close();
}

void TForm4::Button3Click(TObject*) {
    if (Application->MessageBox(kClearQuestion, kClearCaption, MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
    kinds_->KindsModified = false;
    for (int code = 1; code <= kMarkerKindCount; ++code) kinds_->SetChecked(code, false);
    for (int series : EventMarkerSeries) Form1->ChartSeries[series]->Clear();
}

void TForm4::ApplyKinds() {
    kinds_->KindsModified = false;
    // A settings file that cannot be written ends the command here, told.
    kinds_->SaveMarkerSettings(Form1->SettingsFileToWrite());
    Form1->HideMarkerLegend();
    Form1->N39->SetChecked(true);
    Form1->PlaceEventMarkers();
    kinds_->KeepKindsAsSaved();
}
