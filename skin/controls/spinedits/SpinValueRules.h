#pragma once
// The rules of the spin edits' values and keys, apart from any window: how
// a value is kept within its limits, how a typed text reads as a value, and
// which typed characters may stand where the selection is.

#include <optional>
#include <string>

// Integer spin edit: both limits 0 mean none, a MaxValue of 0 alone no
// upper limit. A negative value where negatives are not allowed becomes
// the larger of 0 and MinValue; the limits compare the value as given.
int CheckSpinValue(int value, int minValue, int maxValue, bool allowNegative);

// Decimal spin edit: the one rule for the stored value and the text shown.
// Limits apply only when MaxValue > MinValue; otherwise the value stands
// (Min 2, Max 0 keeps 1 as 1). Negatives are handled as for the integer edit.
double CheckDecimalValue(double value, double minValue, double maxValue, bool allowNegative);

// A decimal edit's text as a value: empty and "-" read 0, a comma or a point
// is the separator; a text that is not yet a number ("+", ",", "-,") has no
// value.
std::optional<double> ReadDecimalText(const std::string& text);

// What the key filter sees of the edit.
struct TSpinKeyContext {
    std::string Text;
    int SelStart = 0;
    int SelLength = 0;
    bool EditorEnabled = true;
    bool AllowNegative = true;
};

// Whether `key` may be typed into an integer spin edit; a key that is
// accepted but must not reach the text becomes 0. `minimumAllowsNegative`:
// MinValue <= 0.
bool AcceptIntegerSpinKey(char32_t& key, const TSpinKeyContext& edit, bool minimumAllowsNegative);

// The same for a decimal spin edit. With `systemSeparatorOnly` only the
// program's decimal comma is a separator key; otherwise a point is one too
// and becomes the comma.
bool AcceptDecimalSpinKey(char32_t& key, const TSpinKeyContext& edit, int decimalPlaces, bool systemSeparatorOnly);
