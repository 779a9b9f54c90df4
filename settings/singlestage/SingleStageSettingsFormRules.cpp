// The window's part of the rules: arrows, typed values and hover hints with
// the dependent minima, the option boxes and what follows them, the defaults
// boxes, the dependency marks and the full check.

#include "settings/ranges/MinMaxHint.h"
#include "settings/ranges/RangeSteps.h"
#include "settings/singlestage/EasyFormLayout.h"
#include "settings/singlestage/SingleStageSettingsForm.h"
#include "skin/core/animation/CoverWindows.h"

#include <string>

namespace {

// Floor for edit 17 while the brake box is ticked. OptionClick applies it only when that box is
// clicked on.
constexpr double kBrakeOnMinimum = 3.0;
constexpr int kArrowPauseMs = 10;

// A defaults value into its check box or edit; edit 17's follows the brake parachute.
void SetDefaultValue(TForm14& form, const char* control, double value) {
    // Check boxes and edits share one table of doubles, so any value other than 0 ticks a box.
    if (auto* option = form.CheckBox(control)) {
        option->SetChecked(value != 0);
        return;
    }
    // kBrakeDependent is a marker, not a value to show. It is resolved from the state skCheckBox3
    // has at this moment, so a list that also sets that box must name it before the edit that uses
    // the marker.
    if (value == kBrakeDependent)
        value = form.CheckBox("skCheckBox3")->Checked() ? kMainAfterAbnormalWithBrake : kMainAfterAbnormalWithoutBrake;
    form.SpinEdit(control)->SetValue(value);
}

}  // namespace

// Matches by pointer, not by name. An edit without a dependent rule gives Other, and so does the
// null pointer the hover handler passes when the hint belongs to another kind of control.
TEasyRuleEdit TForm14::RuleEditOf(const TSkDecimalSpinEdit* edit) const {
    const std::pair<const TSkDecimalSpinEdit*, TEasyRuleEdit> edits[] = {
        {t5_, TEasyRuleEdit::T5},   {t14_, TEasyRuleEdit::T14}, {t22_, TEasyRuleEdit::T22}, {e15_, TEasyRuleEdit::E15},
        {e16_, TEasyRuleEdit::E16}, {e17_, TEasyRuleEdit::E17}, {e18_, TEasyRuleEdit::E18}, {e19_, TEasyRuleEdit::E19},
    };
    for (const auto& [known, rule] : edits)
        if (known == edit) return rule;
    return TEasyRuleEdit::Other;
}

// Reads the controls afresh on each call, so the moment of the call matters: a handler that asks
// after stepping an edit judges the new value, one that asks before judges the old.
TEasyRuleState TForm14::RuleState() const {
    TEasyRuleState s;
    s.T5 = t5_->Value(), s.T14 = t14_->Value(), s.T22 = t22_->Value();
    s.E15 = e15_->Value(), s.E16 = e16_->Value(), s.E17 = e17_->Value(), s.E18 = e18_->Value(), s.E19 = e19_->Value();
    s.EngineTimer = CheckBox("skCheckBox6")->Checked();
    s.ApogeeTimer = CheckBox("skCheckBox1")->Checked();
    s.Brake = CheckBox("skCheckBox3")->Checked();
    s.Main = CheckBox("skCheckBox2")->Checked();
    return s;
}

void TForm14::ApplyMark(TSkDecimalSpinEdit* edit, TEasyMark mark) {
    switch (mark) {
        case TEasyMark::Range: SetEditMark(*edit, RangeMarkColor); break;
        case TEasyMark::Conflict: SetEditMark(*edit, ConflictMarkColor); break;
        case TEasyMark::ClearConflict:
            // Takes back only a conflict colour. An edit marked for its range keeps that mark even
            // though its dependency is now satisfied.
            if (edit->Color() == ConflictMarkColor) SetEditMark(*edit, NormalEditColor);
            break;
        case TEasyMark::Leave: break;
    }
}

// All four marks come from one snapshot taken before the first is applied. The values stay as they
// are; an edit in conflict is coloured, not corrected.
void TForm14::CheckParameterDependencies() {
    const TEasyMarks marks = DependencyMarks(RuleState());
    ApplyMark(e17_, marks.E17);
    ApplyMark(e19_, marks.E19);
    ApplyMark(t14_, marks.T14);
    ApplyMark(t22_, marks.T22);
}

void TForm14::SpinEditUp(TObject* Sender) {
    auto* edit = dynamic_cast<TSkDecimalSpinEdit*>(Sender);
    if (!edit) return;
    // Pending messages are handled before and after the short pause, so other handlers can run in
    // the middle of this one. The hint and the values are therefore read only afterwards.
    Application->ProcessMessages();
    AnimationPause(kArrowPauseMs);
    Application->ProcessMessages();
    if (!ParseMinMaxHint(edit->Hint()).Ok) return;
    StepUpInRange(*edit, *balloons_);
    // RuleState is read after the step, so the rule sees the stepped value. If it returns a
    // number, that replaces the step's result; the marks are worked out last, from the final
    // value.
    if (const std::optional<double> raised = RaisedAfterUp(RuleEditOf(edit), RuleState())) edit->SetValue(*raised);
    CheckParameterDependencies();
}

void TForm14::SpinEditDown(TObject* Sender) {
    auto* edit = dynamic_cast<TSkDecimalSpinEdit*>(Sender);
    if (!edit || !ParseMinMaxHint(edit->Hint()).Ok) return;
    // Unlike the up arrow, the rule is asked before the step, on the current value. When it holds
    // the edit, the value is not stepped and the edit only gets its range mark.
    if (HoldsDownStep(RuleEditOf(edit), RuleState()))
        MarkRange(*edit, *balloons_);
    else
        StepDownInRange(*edit, *balloons_);
    CheckParameterDependencies();
}

void TForm14::SpinEditKeyUp(TObject* Sender, platform::WORD& key, TShiftState) {
    auto* edit = dynamic_cast<TSkDecimalSpinEdit*>(Sender);
    if (!edit || !TypedInto(key)) return;
    const TMinMax range = ParseMinMaxHint(edit->Hint());
    if (!range.Ok) return;
    // The minimum that depends on other edits is tested before the fixed range of the hint, so the
    // balloon names the dependent minimum together with the hint's own maximum.
    if (const std::optional<std::string> minimum = BrokenTypedMinimum(RuleEditOf(edit), RuleState())) {
        SetEditMark(*edit, RangeMarkColor);
        // Left and Top are relative to the parent, so the parent has to convert them to screen
        // coordinates.
        const TPoint corner = edit->Parent()->ClientToScreen({edit->Left(), edit->Top()});
        balloons_->ShowErrorBalloon(edit, corner.X + kEditBalloonDx, corner.Y + kEditBalloonDy,
                                    OutOfRangeText(*minimum, range.MaxText));
        // Leaving here skips the dependency pass, which could otherwise paint a conflict colour
        // over the range mark just set.
        return;
    }
    CheckTypedInRange(*edit, *balloons_);
    CheckParameterDependencies();
}

void TForm14::skAlphaHints1ShowHint(std::string& HintStr, bool& CanShow, THintInfo& HintInfo) {
    // RangeHoverHint may rewrite HintStr, while the range below has to be parsed from the original
    // text.
    const std::string hint = HintStr;
    RangeHoverHint(HintStr, CanShow, HintInfo);
    if (!CanShow || hint.empty() || hint.front() == kBalloonMark) return;
    const auto* edit = dynamic_cast<const TSkDecimalSpinEdit*>(HintInfo.HintControl);
    const TMinMax range = ParseMinMaxHint(hint);
    // Without a dependent minimum the text left by RangeHoverHint stands. Otherwise it is replaced
    // by one with the raised lower bound and the unchanged upper bound.
    if (const std::optional<std::string> minimum = HoverMinimumText(RuleEditOf(edit), RuleState(), range))
        HintStr = "Допустимое значение от " + *minimum + " до " + range.MaxText;
}

// Works out each row from the current ticks, so it can be called at any time and in any state.
// With skCheckBox14 ticked, skCheckBox3 clear and skCheckBox2 ticked, edits 6, 10 and 17 are
// enabled while 16, 18 and 19 are not.
void TForm14::ApplyEnablingRules() {
    const bool brake = CheckBox("skCheckBox3")->Checked();
    const bool main = CheckBox("skCheckBox2")->Checked();
    const bool abnormal = CheckBox("skCheckBox14")->Checked();
    const bool baroStart = CheckBox("skCheckBox5")->Checked();
    // None of the boxes that decide is itself a row here, so the order of the rows does not
    // matter. "CheckBox3" and "skCheckBox3" are two different controls: the first is a row, the
    // second a condition.
    const std::pair<const char*, bool> rules[] = {
        {"skDecimalSpinEdit14", CheckBox("skCheckBox1")->Checked()},
        {"skDecimalSpinEdit5", CheckBox("skCheckBox6")->Checked()},
        {"skDecimalSpinEdit1", baroStart},
        {"skDecimalSpinEdit2", baroStart},
        {"skDecimalSpinEdit4", baroStart},
        {"CheckBox3", baroStart},
        {"skCheckBox4", baroStart},
        {"skDecimalSpinEdit6", abnormal},
        {"skDecimalSpinEdit10", abnormal},
        {"skDecimalSpinEdit16", abnormal && brake},
        {"skDecimalSpinEdit17", abnormal && main},
        {"skCheckBox13", abnormal},
        {"skDecimalSpinEdit18", brake},
        {"skCheckBox7", brake},
        {"skDecimalSpinEdit19", brake && main},
        {"skDecimalSpinEdit31", main},
        {"skDecimalSpinEdit21", main},
        {"skDecimalSpinEdit20", main},
        {"CheckBox7", main},
    };
    for (const auto& [name, enabled] : rules) EnableRow(name, enabled);
}

void TForm14::EnableRow(const char* name, bool enabled) {
    TComponent* component = FindComponent(name);
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetEnabled(enabled);
    // The labels that belong to a control are greyed and restored with it. A control without an
    // entry in followers_ is switched alone.
    if (const auto row = followers_.find(component); row != followers_.end())
        for (TControl* label : row->second) label->SetEnabled(enabled);
}

void TForm14::OptionClick(TSkCheckBox* box) {
    SettingsModified = true;
    ApplyEnablingRules();
    const std::string name = box->Name();
    // Clearing the brake box overwrites edit 17 with the no-brake default. Ticking it only lifts
    // the edit to the floor: 2.5 becomes 3, while 4 stays 4.
    if (name == "skCheckBox3") {
        if (!box->Checked())
            e17_->SetValue(kMainAfterAbnormalWithoutBrake);
        else if (e17_->Value() < kBrakeOnMinimum)
            e17_->SetValue(kBrakeOnMinimum);
    }
    // These four boxes are the ones RuleState reads. The marks come after the change to edit 17
    // above, so they are judged on its new value.
    if (name == "skCheckBox1" || name == "skCheckBox6" || name == "skCheckBox3" || name == "skCheckBox2")
        CheckParameterDependencies();
}

// Ticking writes the group's values, clears the marks of the listed edits and locks the controls.
// Clearing the box only unlocks them; the default values stay and the earlier ones are not brought
// back.
void TForm14::DefaultsBoxClick(TSkCheckBox* box) {
    for (const TEasyDefaultsBox& defaults : EasyDefaultsBoxes()) {
        if (box->Name() != defaults.Name) continue;
        const bool on = box->Checked();
        if (on) {
            for (const auto& [control, value] : defaults.Values) SetDefaultValue(*this, control, value);
            // The lookup result is used unchecked, so White may name decimal spin edits only.
            for (const char* control : defaults.White) SetEditMark(*SpinEdit(control), NormalEditColor);
        }
        // This list may mix both kinds of control: a name that is no spin edit is taken as a check
        // box.
        for (const char* control : defaults.ReadOnly) {
            if (auto* edit = SpinEdit(control))
                edit->SetReadOnly(on);
            else
                CheckBox(control)->ReadOnly = on;
        }
    }
}

void TForm14::LoadDefaultSettings() {
    for (const auto& [control, value] : EasyDefaultValues()) SetDefaultValue(*this, control, value);
}

// Resets every edit of SpinEdits() whatever its colour, so conflict marks go as well and return
// only with the next dependency check.
void TForm14::ClearRangeMarks() {
    for (TSkDecimalSpinEdit* edit : SpinEdits()) SetEditMark(*edit, NormalEditColor);
}

void TForm14::Button1Click(TObject*) {
    // The check asks for edits by number; 14 becomes "skDecimalSpinEdit14". The temporary string
    // lives until the lookup is done, so its c_str() stays valid.
    const auto inRange = [this](int edit) {
        return IsInHintRange(*SpinEdit(("skDecimalSpinEdit" + std::to_string(edit)).c_str()));
    };
    for (const std::string& line : FullCheckLines(inRange, RuleState())) AddLogLine(line);
}

void TForm14::skDecimalSpinEdit11Click(TObject* Sender) {
    auto* edit = dynamic_cast<TControl*>(Sender);
    if (!edit) return;
    // Client point (0, 0) is the control's own top left corner, logged in screen coordinates.
    const TPoint origin = edit->ClientToScreen({0, 0});
    AddLogLine(std::to_string(origin.X) + "   " + std::to_string(origin.Y));
}
