// What the window keeps that none of its events, menus or timers calls: the
// older file pair behind the hidden menu items "Сохранить настройки в файл"
// and "Загрузить настройки из файла" (no overwrite question; name, caption,
// log and changed flag stay as they are), Timer2's handler, a check of an
// edit against its own limits, the igniter and parachute checks, the create
// steps without their question, the second hint handler and two empty
// handlers. A caller that names them gets what they do.

#include "common/TextFormatting.h"
#include "settings/files/SettingsFileCommands.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "skin/controls/dialogs/SkFileDialogs.h"
#include "ui/core/Exceptions.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Timer.h"

#include <string>

namespace {

constexpr int kValueControlDx = -50;
constexpr int kValueControlDy = 20;
constexpr int kValueControlDecimals = 2;
// UpdateVosplamValue: the least gaps between the brake-parachute delay, the
// igniters' burn and the main-parachute lock-out and filter.
constexpr double kVosplamGap = 15;
constexpr double kVosplamSlack = 0.1;
constexpr TColor kVosplamMarked = 0x0000FF;
constexpr TColor kVosplamPlain = 0x000000;

}  // namespace

void TForm14::N2Click(TObject*) {
    if (!SaveDialog1->Execute()) return;
    try {
        WriteOlderEasySettingsFile(SaveDialog1->FileName, Settings());
    } catch (const EIniFileException&) {
        ShowSettingsWriteFailure(SaveDialog1->FileName);
    }
}

void TForm14::N3Click(TObject*) {
    if (!OpenDialog1->Execute()) return;
    const TEasyFileRead read = ReadOlderEasySettingsFile(OpenDialog1->FileName);
    if (!read.Ok()) {
        Application->MessageBox(read.Error, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    LoadSettings(read.Values);
    ShowSettingsReadWarnings(read.Warnings, TSettingsCheckBefore::ControllerWrite);
}

void TForm14::Timer2Timer(TObject*) { Timer2->SetEnabled(false); }

void TForm14::ValueControl(TSkDecimalSpinEdit* edit) {
    const std::string least = FloatToCommaText(kValueControlDecimals, edit->MinValue);
    const std::string most = FloatToCommaText(kValueControlDecimals, edit->MaxValue);
    std::string text;
    if (edit->Value() < edit->MinValue) {
        edit->SetValue(edit->MinValue);
        text = "Введено не допустимое значение\rДопустимый диапазон от " + least + " до " + most;
    } else if (edit->Value() > edit->MaxValue) {
        edit->SetValue(edit->MaxValue);
        text = "Введено не допустимое значение\rот " + least + "Допустимый диапазон до " + most;
    } else {
        return;
    }
    const TPoint corner = edit->Parent() ? edit->Parent()->ClientToScreen({edit->Left(), edit->Top()})
                                         : edit->ClientToScreen({0, 0});
    balloons_->ShowErrorBalloon(edit, corner.X + kValueControlDx, corner.Y + kValueControlDy, text);
}

void TForm14::UpdateVosplamValue() {
    TSkDecimalSpinEdit* lockOut = SpinEdit("skDecimalSpinEdit19");
    TSkDecimalSpinEdit* filter = SpinEdit("skDecimalSpinEdit20");
    const bool marked =
        lockOut->Value() <= SpinEdit("skDecimalSpinEdit18")->Value() + SpinEdit("skDecimalSpinEdit15")->Value() +
                                kVosplamSlack ||
        filter->Value() <= lockOut->Value() + kVosplamSlack;
    for (TSkDecimalSpinEdit* edit : {lockOut, filter}) {
        edit->Font()->SetColor(marked ? kVosplamMarked : kVosplamPlain);
        edit->Font()->SetStyle(marked ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
    }
}

void TForm14::ControlParashute() {
    if (CheckBox("skCheckBox3")->Checked() || CheckBox("skCheckBox2")->Checked()) return;
    // The answer changes nothing.
    Application->MessageBox("Внимание! Не выбран ни один парашют.\rПродолжить?", "Внимание!", MB_YESNO | MB_ICONWARNING);
}

void TForm14::N16Click(TObject*) { StartNewSettingsFile(); }

void TForm14::skAlphaHints2ShowHint(std::string&, bool&, THintInfo& HintInfo) { HintInfo.HintColor = BalloonTextColor; }

void TForm14::CheckBox4Click(TObject*) {}

void TForm14::Button2Click(TObject*) {}
