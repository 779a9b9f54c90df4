#pragma once
// What the settings windows' spin edits do with the range in their hint:
// arrow steps that may go one increment past an end and no further, typed
// values checked with a red balloon, light red for a value out of range,
// and hover hints that name the permitted range. An edit whose hint is no
// range is left alone.

#include "platform/system/BasicTypes.h"
#include "ui/graphics/Colors.h"

#include <string>

class TSkDecimalSpinEdit;
class TSettingsBalloons;
struct THintInfo;

// Paints a range or conflict mark on the edit, or with NormalEditColor takes
// it away. A mark is the edit's own colour under any skin, focused or not,
// with dark text that reads on it; once taken away the skin's colours return.
void SetEditMark(TSkDecimalSpinEdit& edit, TColor color);
// Light red beyond an end by more than the 0.01 tolerance, else white with
// the balloon on screen hidden.
void MarkRange(TSkDecimalSpinEdit& edit, TSettingsBalloons& balloons);
// Up one increment while below maximum + increment, lifted to the minimum;
// values and ends on the edit's decimals.
void StepUpInRange(TSkDecimalSpinEdit& edit, TSettingsBalloons& balloons);
// Down one increment while above minimum - increment, lowered to the maximum.
void StepDownInRange(TSkDecimalSpinEdit& edit, TSettingsBalloons& balloons);
// The first stage's arrows, which never step past a limit: up one increment
// while below the maximum, else to the maximum, then lifted to the minimum
// (down likewise); the value kept on the edit's decimals, then marked.
void ClampStepUp(TSkDecimalSpinEdit& edit, TSettingsBalloons& balloons);
void ClampStepDown(TSkDecimalSpinEdit& edit, TSettingsBalloons& balloons);
// After a key: out of range paints light red and shows the error balloon
// beside the edit; in range paints white and hides the balloon.
void CheckTypedInRange(TSkDecimalSpinEdit& edit, TSettingsBalloons& balloons);
// Tab's release reaches the control Tab moved to and typed nothing there: its
// check would put the balloon of the value left behind on the wrong edit.
bool TypedInto(platform::WORD releasedKey);

// "Введено не допустимое значение\rДопустимый диапазон от <min> до <max>".
std::string OutOfRangeText(const std::string& minText, const std::string& maxText);
// The hover hint: only over decimal spin edits, as "Допустимое значение от
// <min> до <max>"; a balloon's "*" text is shown without its marks; with no
// control (a balloon shown at a point) the text stays as it is.
void RangeHoverHint(std::string& text, bool& canShow, THintInfo& info);
