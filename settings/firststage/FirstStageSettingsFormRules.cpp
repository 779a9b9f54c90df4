// The window's rules: the range scheme of its spin edits, the switches and
// what follows them, the "По умолчанию" switches, and the timer cross-check.

#include "device/forms/LogMemoLine.h"
#include "platform/system/Clock.h"
#include "settings/firststage/FirstStageLayout.h"
#include "settings/firststage/FirstStageSettingsForm.h"
#include "settings/firststage/FirstStageTimers.h"
#include "settings/ranges/RangeSteps.h"
#include "settings/ranges/SettingsBalloons.h"
#include "skin/controls/checks/SkCheckBox.h"
#include "skin/controls/labels/SkLabel.h"

namespace {

constexpr TColor kMarkedTimer = 0x0000FF;
constexpr TColor kPlainTimer = 0x000000;
constexpr TColor kAbnormalNote = 0x0000FF;
constexpr int kMarkPauseMs = 1;

}  // namespace

// One handler serves all the edits, so the edit comes from Sender. Without active balloons the
// step is not clamped.
void TForm18::SpinEditUp(TObject* Sender) {
    auto* edit = dynamic_cast<TSkDecimalSpinEdit*>(Sender);
    TSettingsBalloons* balloons = TSettingsBalloons::Active();
    if (edit && balloons) ClampStepUp(*edit, *balloons);
}

void TForm18::SpinEditDown(TObject* Sender) {
    auto* edit = dynamic_cast<TSkDecimalSpinEdit*>(Sender);
    TSettingsBalloons* balloons = TSettingsBalloons::Active();
    if (edit && balloons) ClampStepDown(*edit, *balloons);
}

// Runs on key-up, when the edit already holds the typed character; keys that TypedInto rejects
// cause no check.
void TForm18::SpinEditKeyUp(TObject* Sender, platform::WORD& key, TShiftState) {
    auto* edit = dynamic_cast<TSkDecimalSpinEdit*>(Sender);
    TSettingsBalloons* balloons = TSettingsBalloons::Active();
    if (edit && balloons && TypedInto(key)) CheckTypedInRange(*edit, *balloons);
}

// Works out each dependent row afresh from the switches, so it can be called at any time and
// repeatedly. It deals only with enabling; the read-only locks of the defaults switches are
// separate, and a row may be unlocked yet disabled.
void TForm18::ApplyEnablingRules() {
    const auto on = [this](const char* name) { return CheckBox(name)->Checked(); };
    const auto follow = [this](const char* name, bool enabled) {
        sheet_->SetRowEnabled(static_cast<TControl*>(FindComponent(name)), enabled);
    };
    const bool baro = on("skCheckBox5"), abnormal = on("skCheckBox14"), parachute = on("CheckBox2"),
               apogee = on("skCheckBox10");
    for (const char* name : {"skDecimalSpinEdit9", "skDecimalSpinEdit10", "skCheckBox4", "skCheckBox3"}) follow(name, baro);
    // Needs both switches: in a new file skCheckBox4 is on but skCheckBox5 is off, so this edit is
    // disabled.
    follow("skDecimalSpinEdit11", baro && on("skCheckBox4"));
    for (const char* name : {"skDecimalSpinEdit5", "skDecimalSpinEdit3", "skLabel15", "skCheckBox13"}) follow(name, abnormal);
    // Depends on a switch in another panel as well: turning CheckBox2 off disables this delay even
    // while skCheckBox14 is on.
    follow("skDecimalSpinEdit4", abnormal && parachute);
    for (const char* name : {"skDecimalSpinEdit8", "skDecimalSpinEdit7", "skCheckBox9"}) follow(name, apogee);
    for (const char* name : {"skDecimalSpinEdit20", "skDecimalSpinEdit2", "skLabelKey2", "skCheckBox15"}) follow(name, parachute);
    follow("skDecimalSpinEdit18", on("skCheckBox6"));
    follow("skDecimalSpinEdit19", on("skCheckBox7"));
}

void TForm18::SwitchClick(TSkCheckBox* box) {
    FirstStageModified = true;
    ApplyEnablingRules();
    const std::string name = box->Name();
    if (name == "skCheckBox14" && box->Checked())
        static_cast<TSkLabel*>(FindComponent("skLabel15"))->Font()->SetColor(kAbnormalNote);
    // The timer check takes the state of these two switches as input, so its marks may change with
    // them.
    if (name == "skCheckBox6" || name == "skCheckBox7") CheckFirstStageTimers();
}

// Does nothing for a name that has no entry in the defaults table. Besides DefaultsClick,
// LoadSettings calls it, because loading holds the click handlers back.
void TForm18::SetLocks(const char* defaultsSwitch, bool locked) {
    for (const TFirstStageDefaults& defaults : FirstStageDefaults()) {
        // Compared as std::string, since two plain char pointers would compare addresses instead
        // of text.
        if (std::string(defaults.Switch) != defaultsSwitch) continue;
        for (const auto& [control, value] : defaults.Values) {
            if (TSkCheckBox* box = CheckBox(control))
                box->ReadOnly = locked;
            else
                SpinEdit(control)->SetReadOnly(locked);
        }
    }
}

// Switching on sets the values and then locks their controls; switching off only unlocks them and
// leaves the values as they are. With skCheckBox3 on, skDecimalSpinEdit9 goes to 5,
// skDecimalSpinEdit10 to 0.5 and skDecimalSpinEdit11 to 3, skCheckBox4 is checked, and all four
// become read-only.
void TForm18::DefaultsClick(TSkCheckBox* box) {
    FirstStageModified = true;
    const bool on = box->Checked();
    if (on) {
        for (const TFirstStageDefaults& defaults : FirstStageDefaults()) {
            if (defaults.Switch != box->Name()) continue;
            for (const auto& [control, value] : defaults.Values) {
                if (TSkCheckBox* option = CheckBox(control))
                    option->SetChecked(value != 0);
                else
                    SpinEdit(control)->SetValue(value);
            }
        }
    }
    SetLocks(box->Name().c_str(), on);
}

// Sets colour and style in both directions, so an unmarked timer loses its bold as well as its
// colour.
void TForm18::MarkTimer(TSkDecimalSpinEdit* edit, bool marked) {
    edit->Font()->SetColor(marked ? kMarkedTimer : kPlainTimer);
    edit->Font()->SetStyle(marked ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
}

void TForm18::skDecimalSpinEdit18Change(TObject*) { CheckFirstStageTimers(); }
void TForm18::skDecimalSpinEdit19Change(TObject*) { CheckFirstStageTimers(); }
void TForm18::skDecimalSpinEdit22Change(TObject*) { CheckFirstStageTimers(); }

void TForm18::CheckFirstStageTimers() {
    TSkDecimalSpinEdit* apogee = SpinEdit("skDecimalSpinEdit18");
    TSkDecimalSpinEdit* descent = SpinEdit("skDecimalSpinEdit22");
    // All three timers go into the check, but only the apogee and descent edits can be marked;
    // skDecimalSpinEdit19 is just an input.
    const TTimerCheck check = CheckTimers(CheckBox("skCheckBox6")->Checked(), CheckBox("skCheckBox7")->Checked(),
                                          apogee->Value(), SpinEdit("skDecimalSpinEdit19")->Value(), descent->Value());
    for (const auto& [edit, mark] : {std::pair{apogee, check.Apogee}, std::pair{descent, check.Descent}}) {
        // Leave keeps the mark from an earlier check, whereas a result that is neither Leave nor
        // Mark puts the plain font back.
        if (mark == TTimerMark::Leave) continue;
        MarkTimer(edit, mark == TTimerMark::Mark);
        if (mark == TTimerMark::Mark && edit == apogee) {
            platform::Sleep(kMarkPauseMs);
            edit->Repaint();
        }
    }
    // The memo is not cleared here, so each check appends its lines below those of earlier ones.
    for (const std::string& line : check.Log) AddLogLine(*Memo1, line);
}
