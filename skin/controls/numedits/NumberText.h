#pragma once
// The number edits' text rules apart from any window: the limits of the
// value, a typed or pasted text brought to a number, and the edit texts.

#include <optional>
#include <string>

// Equal limits: none. MinValue < MaxValue: both. MinValue > MaxValue: only
// the lower one when MaxValue is 0, only the upper one when MinValue is 0,
// none otherwise.
double CheckNumValue(double value, double minValue, double maxValue);

// Blanks around removed, thousand separators removed, a point or a comma
// made the decimal separator; empty reads "0" and "-" reads "-0".
std::string NormalizeNumberText(const std::string& text);

// The text as a number: a leading '-' is the sign; none when it is no number.
std::optional<double> NumberTextValue(const std::string& text);

// While editing: no grouping, up to `decimalPlaces` decimals, trailing zeros dropped.
std::string NumberEditText(double value, int decimalPlaces);

// Not editing: FormatFloat of `displayFormat` with leading blanks removed,
// or the shortest text when the format is empty.
std::string NumberDisplayText(double value, const std::string& displayFormat);

// Whether a typed character may stand: the edit text with the selection
// replaced by it must be a number of at most `decimalPlaces` decimals; a
// '-' only where negative values are allowed.
bool NumberKeyFits(const std::string& editText, int selStart, int selLength, char32_t key, int decimalPlaces,
                   double minValue, double maxValue);
