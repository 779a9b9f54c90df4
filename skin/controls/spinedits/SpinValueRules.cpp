/*
 * Plain functions that hold a spin edit's number within its limits, turn typed text into a number
 * and filter typed keys. They keep no state: a filter judges a key by the text, selection and
 * flags it is handed. It answers twice, through its result and by setting a refused key to 0. Both
 * filters deal with the editing and dialog keys first, so their later tests see only what is left.
 */
#include "skin/controls/spinedits/SpinValueRules.h"

#include "ui/core/FloatFormatting.h"
#include "ui/core/NumberConversion.h"

#include <algorithm>

namespace {

constexpr char32_t kSpinBackspace = 8, kSpinTab = 9, kSpinReturn = 13, kSpinEscape = 27;

bool IsSpinDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsSpinSeparator(char32_t c, bool systemSeparatorOnly) {
    return c == static_cast<char32_t>(DecimalSeparator) || (!systemSeparatorOnly && (c == U',' || c == U'.'));
}

// Backspace and Escape pass; Tab and Enter are taken and dropped (they
// stay dialog keys). True when the key was one of them.
bool SpinControlKey(char32_t& key) {
    if (key == kSpinBackspace || key == kSpinEscape) return true;
    if (key != kSpinTab && key != kSpinReturn) return false;
    key = 0;
    return true;
}

}  // namespace

int CheckSpinValue(int value, int minValue, int maxValue, bool allowNegative) {
    const int result = value < 0 && !allowNegative ? std::max(0, minValue) : value;
    if (minValue == 0 && maxValue == 0) return result;
    // With limits -10 and 10 and negatives not allowed, -5 passes both comparisons and comes back
    // as the 0 worked out above. With MinValue 5 and MaxValue 0, a 3 becomes 5 and no upper limit
    // applies.
    if (value < minValue) return minValue;
    if (maxValue != 0 && value > maxValue) return maxValue;
    return result;
}

double CheckDecimalValue(double value, double minValue, double maxValue, bool allowNegative) {
    if (value < 0 && !allowNegative) value = std::max(0.0, minValue);
    // std::clamp is undefined when the lower limit exceeds the upper, so the test must stay in
    // front of it.
    return maxValue > minValue ? std::clamp(value, minValue, maxValue) : value;
}

std::optional<double> ReadDecimalText(const std::string& text) {
    if (text.empty() || text == "-") return 0.0;
    try {
        // StrToFloat throws on half-typed text; that becomes "no value" here, so callers need no
        // handler of their own.
        return StrToFloat(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool AcceptIntegerSpinKey(char32_t& key, const TSpinKeyContext& edit, bool minimumAllowsNegative) {
    if (SpinControlKey(key)) return true;
    if (key == U'-') {
        // A second minus is taken only when the selection starts at the front and leaves out at
        // most one character: in "-12", two selected characters are enough.
        const bool fits = edit.AllowNegative && edit.SelStart == 0 && minimumAllowsNegative &&
                          (edit.Text.find('-') == std::string::npos ||
                           edit.SelLength >= static_cast<int>(edit.Text.size()) - 1);
        if (!fits) key = 0;
        return fits;
    }
    const bool accepted = key < U' ' || (edit.EditorEnabled && IsSpinDigit(key));
    if (!accepted) key = 0;
    return accepted;
}

bool AcceptDecimalSpinKey(char32_t& key, const TSpinKeyContext& edit, int decimalPlaces, bool systemSeparatorOnly) {
    if (SpinControlKey(key)) return true;
    const std::string& text = edit.Text;
    const bool wholeSelected = edit.SelLength >= static_cast<int>(text.size());
    bool accepted;
    if (IsSpinSeparator(key, systemSeparatorOnly)) {
        // What the selection replaces does not count.
        std::string kept = text;
        // The start is capped at the text's length because erase throws when it begins past the
        // end.
        kept.erase(std::min<std::size_t>(static_cast<std::size_t>(edit.SelStart), kept.size()),
                   static_cast<std::size_t>(edit.SelLength));
        const std::size_t sign = kept.find_first_of("+-");
        // The sign must stay in front of the separator: in "-12" it is refused with the caret at 0
        // and accepted at 1. In "1,5" with ",5" selected, only "1" is kept, so a new separator
        // fits.
        accepted = decimalPlaces > 0 && kept.find_first_of(",.") == std::string::npos &&
                   (sign == std::string::npos || static_cast<int>(sign) < edit.SelStart);
        key = static_cast<char32_t>(DecimalSeparator);
    } else if (key == U'+' || key == U'-') {
        accepted = (key != U'-' || edit.AllowNegative) &&
                   ((edit.SelStart == 0 && text.find_first_of("+-") == std::string::npos) || wholeSelected);
    } else {
        accepted = IsSpinDigit(key) || key < U' ';
    }
    if (!edit.EditorEnabled && key >= U' ') accepted = false;
    if (!accepted) key = 0;
    return accepted;
}
