/*
 * Turns the range text in a spin edit's hint into behaviour: arrow steps, checks of typed values,
 * marks and hover texts. Each step or check parses the hint afresh, so a changed hint counts from
 * the next key or click, and a hint that is no range leaves value, mark and balloon untouched. The
 * step functions change the value first and then let MarkRange choose the colour from the result.
 */
#include "settings/ranges/RangeSteps.h"

#include "settings/ranges/MinMaxHint.h"
#include "settings/ranges/SettingsBalloons.h"
#include "skin/controls/spinedits/SkDecimalSpinEdit.h"
#include "skin/core/controldata/SkCommonData.h"
#include "ui/forms/Application.h"
#include "ui/core/Rounding.h"
#include "platform/window/Input.h"
#include "ui/forms/WinControl.h"

#include <algorithm>
#include <cmath>

namespace {

double OnDecimals(const TSkDecimalSpinEdit& edit, double value) {
    // With one decimal place the scale is 10, so a sum such as 0.30000000000000004 becomes 3 and
    // then 0.3 again.
    const double scale = std::pow(10.0, edit.DecimalPlaces());
    return RoundToWhole(value * scale) / scale;
}

// Dark text on a light mark in every skin.
constexpr TColor kMarkedTextColor = 0x000000;

}  // namespace

void SetEditMark(TSkDecimalSpinEdit& edit, TColor color) {
    TSkCommonData& skin = *edit.SkinData();
    if (color != NormalEditColor) {
        // The edit's own colours first: the skin then leaves them be.
        skin.SetCustomColor(true);
        skin.SetCustomFont(true);
        edit.Font()->SetColor(kMarkedTextColor);
        edit.SetColor(color);
        return;
    }
    // The colour change while still its own redraws the unfocused edit.
    edit.SetColor(color);
    skin.SetCustomColor(false);
    skin.SetCustomFont(false);
}

void MarkRange(TSkDecimalSpinEdit& edit, TSettingsBalloons& balloons) {
    const TMinMax range = ParseMinMaxHint(edit.Hint());
    if (!range.Ok) return;
    // With a maximum of 9.9, a value of 9.91 still counts as inside, while 10.0, one step of 0.1
    // further, is marked.
    if (!InRange(edit.Value(), range)) {
        SetEditMark(edit, RangeMarkColor);
        return;
    }
    SetEditMark(edit, NormalEditColor);
    balloons.HideBalloon();
}

// The ends and the steps are taken on the edit's decimals, so a walk of
// increments lands on the end itself and passes it by exactly one.
void StepUpInRange(TSkDecimalSpinEdit& edit, TSettingsBalloons& balloons) {
    const TMinMax range = ParseMinMaxHint(edit.Hint());
    if (!range.Ok) return;
    // With a maximum of 9.9 and an increment of 0.1, 9.9 is below 10.0 and steps to 10.0; the next
    // press finds 10.0 not below 10.0 and stays. Comparing unrounded values could let binary error
    // allow one step more.
    if (OnDecimals(edit, edit.Value()) < OnDecimals(edit, range.Max + edit.Increment))
        edit.SetValue(OnDecimals(edit, edit.Value() + edit.Increment));
    if (edit.Value() < range.Min) edit.SetValue(range.Min);
    MarkRange(edit, balloons);
}

void StepDownInRange(TSkDecimalSpinEdit& edit, TSettingsBalloons& balloons) {
    const TMinMax range = ParseMinMaxHint(edit.Hint());
    if (!range.Ok) return;
    if (OnDecimals(edit, edit.Value()) > OnDecimals(edit, range.Min - edit.Increment))
        edit.SetValue(OnDecimals(edit, edit.Value() - edit.Increment));
    if (edit.Value() > range.Max) edit.SetValue(range.Max);
    MarkRange(edit, balloons);
}

void ClampStepUp(TSkDecimalSpinEdit& edit, TSettingsBalloons& balloons) {
    const TMinMax range = ParseMinMaxHint(edit.Hint());
    if (!range.Ok) return;
    // Unlike StepUpInRange, which leaves a value far above the range where it is, this brings it
    // back at once: 20 with a maximum of 9.9 becomes 9.9.
    edit.SetValue(range.Max > edit.Value() ? OnDecimals(edit, edit.Value() + edit.Increment) : range.Max);
    if (range.Min > edit.Value()) edit.SetValue(range.Min);
    MarkRange(edit, balloons);
}

void ClampStepDown(TSkDecimalSpinEdit& edit, TSettingsBalloons& balloons) {
    const TMinMax range = ParseMinMaxHint(edit.Hint());
    if (!range.Ok) return;
    edit.SetValue(range.Min < edit.Value() ? OnDecimals(edit, edit.Value() - edit.Increment) : range.Min);
    if (range.Max < edit.Value()) edit.SetValue(range.Max);
    MarkRange(edit, balloons);
}

std::string OutOfRangeText(const std::string& minText, const std::string& maxText) {
    return "Введено не допустимое значение\rДопустимый диапазон от " + minText + " до " + maxText;
}

void CheckTypedInRange(TSkDecimalSpinEdit& edit, TSettingsBalloons& balloons) {
    const TMinMax range = ParseMinMaxHint(edit.Hint());
    if (!range.Ok) return;
    if (!InRange(edit.Value(), range)) {
        SetEditMark(edit, RangeMarkColor);
        // Left and Top are relative to the parent, so the parent converts them; an edit without a
        // parent uses its own client origin.
        const TPoint corner = edit.Parent() ? edit.Parent()->ClientToScreen({edit.Left(), edit.Top()}) : edit.ClientToScreen({0, 0});
        balloons.ShowErrorBalloon(&edit, corner.X + kEditBalloonDx, corner.Y + kEditBalloonDy,
                                  OutOfRangeText(range.MinText, range.MaxText));
        return;
    }
    SetEditMark(edit, NormalEditColor);
    balloons.HideBalloon();
}

bool TypedInto(platform::WORD releasedKey) { return releasedKey != platform::VK_TAB; }

void RangeHoverHint(std::string& text, bool& canShow, THintInfo& info) {
    // Set first, so that each early return below reports false.
    canShow = false;
    if (text.empty() || !dynamic_cast<TSkDecimalSpinEdit*>(info.HintControl)) {
        // A balloon shown at a point has no control: its text stays whole.
        return;
    }
    // The empty test above makes front() valid here. The mark is looked for before the range, as a
    // balloon's text is a message to show and not a range to parse.
    if (text.front() == kBalloonMark) {
        text.erase(std::remove(text.begin(), text.end(), kBalloonMark), text.end());
        canShow = true;
        info.HintColor = BalloonTextColor;
        return;
    }
    const TMinMax range = ParseMinMaxHint(text);
    if (!range.Ok) return;
    text = "Допустимое значение от " + range.MinText + " до " + range.MaxText;
    canShow = true;
    info.HintColor = BalloonTextColor;
}
