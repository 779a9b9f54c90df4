/*
 * Keeps no number of its own: Value parses the text at each call, and SetValue limits a number and
 * writes it back as text. Stepping is therefore read, add, write, and a half-typed text such as a
 * lone minus stays until CheckOnExit tidies it.
 */
#include "skin/controls/spinedits/SkSpinEdit.h"

#include "skin/controls/spinedits/SpinValueRules.h"

#include "ui/core/Exceptions.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/PublishedProperties.h"

#include <algorithm>
#include <cstdint>
#include <limits>

const TClassInfo& TSkSpinEdit::StaticClass() {
    static const TClassInfo info = TPublished<TSkSpinEdit>("TSkSpinEdit", TSkBaseSpinEdit::StaticClass())
                                       .Integer("MinValue", &TSkSpinEdit::MinValue, &TSkSpinEdit::MinValue, 0)
                                       .Integer("MaxValue", &TSkSpinEdit::MaxValue, &TSkSpinEdit::MaxValue, 0)
                                       .Integer("Increment", &TSkSpinEdit::Increment, &TSkSpinEdit::Increment, 1)
                                       .Integer("Value", &TSkSpinEdit::Value, &TSkSpinEdit::SetValue)
                                       .Build();
    return info;
}

TSkSpinEdit::TSkSpinEdit(TComponent* owner) : TSkBaseSpinEdit(owner) { SetValue(0); }

int TSkSpinEdit::Value() const {
    const std::string text = Text();
    return text.empty() ? 0 : StrToIntDef(text, MinValue);
}

void TSkSpinEdit::SetValue(int value) { SetText(std::to_string(CheckValue(value))); }

int TSkSpinEdit::CheckValue(int value) const { return CheckSpinValue(value, MinValue, MaxValue, AllowNegative); }

bool TSkSpinEdit::AcceptKey(char32_t& key) { return AcceptIntegerSpinKey(key, KeyContext(), MinValue <= 0); }

void TSkSpinEdit::Step(int steps) {
    // Worked out in 64 bits: 2147483647 plus 1 would overflow an int, here it is cut back to
    // 2147483647 before the limits apply.
    const std::int64_t wanted = std::int64_t{Value()} + std::int64_t{steps} * Increment;
    SetValue(static_cast<int>(std::clamp<std::int64_t>(wanted, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max())));
}

void TSkSpinEdit::CheckOnExit() {
    const std::string text = Text();
    if (text == "-0" || text == "-") SetText("0");
    // Rewrites the text just when the value breaks the limits, so 007 within them stays as typed.
    if (CheckValue(Value()) != Value()) SetValue(Value());
}

std::string TSkSpinEdit::TextAfterBadPaste(const std::string& valueTextBefore) const {
    try {
        // The number is not needed, just whether it throws; Value would hide a bad text behind
        // MinValue.
        StrToInt(Text());
        return {};
    } catch (const EConvertError&) {
        return valueTextBefore;
    }
}
