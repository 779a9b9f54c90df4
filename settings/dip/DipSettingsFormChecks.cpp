// The DIP window's checks: which controls each switch enables, output keys
// that serve two enabled functions, and parachute steps that leave no room
// for the igniter burn of the step before. They only colour controls; they
// never stop a write or a save.

#include "settings/dip/DipSettingsForm.h"

#include "ui/core/NumberConversion.h"
#include "ui/core/Rounding.h"

namespace {

// Sums are rounded at this scale so that they meet typed values exactly: 2.5 and 0.1 give about
// 260, which rounds to 260 and comes back as 2.6f. Without it, a tie in the >= tests would hang on
// the last bit of a sum.
constexpr float kHundredths = 100.0f;
// The main parachute's time must come after its lock-out by at least this much.
constexpr float kAfterLockOut = 0.1f;

// Sums of the timing check are taken to 0,01, as single-precision values.
float SumToHundredths(float a, float b) { return float(Round(double(a + b) * kHundredths) / kHundredths); }

// Clears as well as sets: with marked false the font returns to the plain colour and to no style
// at all, so callers pass each result without knowing the state before.
void Mark(TControl& control, TFont& font, bool marked) {
    font.SetColor(marked ? kDipMarkColor : kDipPlainColor);
    font.SetStyle(marked ? TFontStyles{TFontStyle::fsBold} : TFontStyles{});
    control.Invalidate();
}

}  // namespace

void TForm12::UpdateDipControls() {
    const auto on = [this](const char* name) { return CheckBox(name)->Checked(); };
    const auto enable = [this](std::initializer_list<const char*> names, bool enabled) {
        for (const char* name : names) SetEnabledWithCompanions(dynamic_cast<TControl*>(FindComponent(name)), enabled);
    };
    enable({"skDecimalSpinEdit14"}, on("skCheckBox1"));
    enable({"skDecimalSpinEdit5", "skDecimalSpinEdit10", "skDecimalSpinEdit2"}, on("CheckBox7"));
    const bool tilt = on("CheckBox5");
    enable({"skDecimalSpinEdit4", "skDecimalSpinEdit6", "skCheckBox2"}, tilt);
    // The nested switch may keep its tick while it is disabled, so tilt has to be tested again
    // here.
    enable({"skDecimalSpinEdit29"}, tilt && on("skCheckBox2"));

    const bool stage2 = on("CheckBox1");
    enable({"ComboBox2", "skDecimalSpinEdit16", "skDecimalSpinEdit40", "skDecimalSpinEdit34", "skDecimalSpinEdit35",
            "skDecimalSpinEdit36", "skDecimalSpinEdit37", "skDecimalSpinEdit38"},
           stage2);
    for (const char* group : {"GroupBox10", "GroupBox11", "GroupBox12"}) {
        GroupBox(group)->Font()->SetColor(stage2 ? kDipPlainColor : kDipGreyCaption);
        GroupBox(group)->Invalidate();
    }
    // The opposite rule to the edits above: this one is enabled only while CheckBox1 is off.
    enable({"skDecimalSpinEdit9"}, !stage2);

    enable({"ComboBox1", "skDecimalSpinEdit17"}, on("CheckBox2"));
    enable({"ComboBox3", "skDecimalSpinEdit18"}, on("CheckBox4"));
    enable({"ComboBox4", "skDecimalSpinEdit19", "skDecimalSpinEdit20", "skDecimalSpinEdit21"}, on("CheckBox3"));
    enable({"skDecimalSpinEdit23"}, on("CheckBox6"));

    // Three outputs cannot serve four functions.
    const bool allFour = stage2 && on("CheckBox2") && on("CheckBox4") && on("CheckBox3");
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox4", "CheckBox3"}) Mark(*CheckBox(name), *CheckBox(name)->Font(), allFour);

    // Must follow the enabling above, because the key check leaves out combo boxes that are
    // disabled.
    CheckOutputKeyConflicts();
    CheckDescentTiming();
}

void TForm12::CheckOutputKeyConflicts() {
    TSkComboBox* const choices[] = {ComboBox("ComboBox2"), ComboBox("ComboBox1"), ComboBox("ComboBox3"), ComboBox("ComboBox4")};
    // The range test also keeps the index inside users: a combo box without a choice has ItemIndex
    // -1.
    const auto counted = [](const TSkComboBox* choice) {
        return choice->Enabled() && choice->ItemIndex() >= 0 && choice->ItemIndex() < kDipOutputKeyCount;
    };
    int users[kDipOutputKeyCount] = {};
    // Indexes 0, 0, 1 and 2 give users {2, 1, 1}, so only the two boxes on key 0 are coloured.
    for (const TSkComboBox* choice : choices)
        if (counted(choice)) ++users[choice->ItemIndex()];
    for (TSkComboBox* choice : choices) {
        choice->Font()->SetColor(counted(choice) && users[choice->ItemIndex()] >= 2 ? kDipMarkColor : kDipPlainColor);
        choice->Invalidate();
    }
    if (skButton1->CanFocus()) skButton1->SetFocus();
}

void TForm12::CheckDescentTiming() {
    // Narrowed to float like the sums: 2.6f lies slightly below the double 2.6, so a mixed
    // comparison would miss a tie.
    const auto value = [this](const char* name) { return float(SpinEdit(name)->Value()); };
    const auto mark = [this](const char* name, bool marked) { Mark(*SpinEdit(name), *SpinEdit(name)->Font(), marked); };
    const float igniter = value("skDecimalSpinEdit15");
    // Holds the end of the burn of the latest enabled step. With 1.0 in skDecimalSpinEdit17 and a
    // burn of 0.5 it becomes 1.5, so 1.5 in skDecimalSpinEdit18 is marked and 1.6 is not. With
    // CheckBox4 off, the same 1.5 is held against skDecimalSpinEdit19 instead.
    float t = 0;
    if (CheckBox("CheckBox2")->Checked()) t = SumToHundredths(value("skDecimalSpinEdit17"), igniter);
    if (CheckBox("CheckBox4")->Checked()) {
        mark("skDecimalSpinEdit18", t >= value("skDecimalSpinEdit18"));
        // Replaced rather than added up: the step that follows is compared with this one alone.
        t = SumToHundredths(value("skDecimalSpinEdit18"), igniter);
    }
    if (CheckBox("CheckBox3")->Checked()) {
        mark("skDecimalSpinEdit19", t >= value("skDecimalSpinEdit19"));
        const float u = SumToHundredths(value("skDecimalSpinEdit19"), kAfterLockOut);
        mark("skDecimalSpinEdit20", u >= value("skDecimalSpinEdit20"));
    }
}

void TForm12::skDecimalSpinEdit12KeyUp(TObject*, platform::WORD&, TShiftState) {
    TSkDecimalSpinEdit* edit = SpinEdit("skDecimalSpinEdit12");
    const float typed = float(StrToFloat(edit->Text()));
    if (typed < edit->MinValue)
        edit->SetValue(edit->MinValue);
    else if (typed > edit->MaxValue)
        edit->SetValue(edit->MaxValue);
    AddLogLine("Key up = " + FloatToStr(typed));
}
