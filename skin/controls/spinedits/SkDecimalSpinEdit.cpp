/*
 * Keeps a real number beside its text and lets changes run both ways. SetValue limits and stores
 * the number, FormatText writes it out, and OnChange fires after that unless the component is
 * loading; typing arrives through Change, which reads the text back into the number. Both
 * directions pass through Change, so writingText_ tells them apart and has to be set while the
 * class writes its own text.
 */
#include "skin/controls/spinedits/SkDecimalSpinEdit.h"

#include "skin/controls/spinedits/SpinValueRules.h"

#include "ui/core/FloatFormatting.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/PublishedProperties.h"
#include "ui/core/ScopeGuards.h"

#include <algorithm>

namespace {

// FloatToStrF's widest fixed precision and most decimals.
constexpr int kFixedPrecision = 18, kMostFixedDecimals = 18;

}  // namespace

const TClassInfo& TSkDecimalSpinEdit::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkDecimalSpinEdit>("TSkDecimalSpinEdit", TSkBaseSpinEdit::StaticClass())
            .Float("MinValue", &TSkDecimalSpinEdit::MinValue, &TSkDecimalSpinEdit::MinValue)
            .Float("MaxValue", &TSkDecimalSpinEdit::MaxValue, &TSkDecimalSpinEdit::MaxValue)
            .Float("Increment", &TSkDecimalSpinEdit::Increment, &TSkDecimalSpinEdit::Increment)
            .Float("Value", &TSkDecimalSpinEdit::Value, &TSkDecimalSpinEdit::SetValue)
            .Integer("DecimalPlaces", &TSkDecimalSpinEdit::DecimalPlaces, &TSkDecimalSpinEdit::SetDecimalPlaces, 2)
            .Boolean("UseSystemDecSeparator", &TSkDecimalSpinEdit::UseSystemDecSeparator,
                     &TSkDecimalSpinEdit::UseSystemDecSeparator, true)
            .Build();
    return info;
}

TSkDecimalSpinEdit::TSkDecimalSpinEdit(TComponent* owner) : TSkBaseSpinEdit(owner) { FormatText(); }

double TSkDecimalSpinEdit::CheckValue(double value) const {
    return CheckDecimalValue(value, MinValue, MaxValue, AllowNegative);
}

void TSkDecimalSpinEdit::SetValue(double value) {
    storedValue_ = CheckValue(value);
    FormatText();
    if (!ComponentState().Contains(TComponentStateItem::csLoading)) FireEvent(OnChange, this);
}

void TSkDecimalSpinEdit::SetDecimalPlaces(int value) {
    value = std::clamp(value, 0, kMostFixedDecimals);
    if (value == decimalPlaces_) return;
    decimalPlaces_ = value;
    // Goes through SetValue to rewrite the text, so a new number of places also fires OnChange
    // outside loading.
    SetValue(storedValue_);
}

void TSkDecimalSpinEdit::FormatText() {
    writingText_ = true;
    ScopeExit done([this] { writingText_ = false; });
    // Rounding touches the text alone: 3.14159 with 2 places shows 3.14 and stays 3.14159 in
    // storedValue_, because Change does not read the text back while writingText_ is set.
    SetText(FloatToStrF(storedValue_, TFloatFormat::ffFixed, kFixedPrecision, decimalPlaces_));
}

void TSkDecimalSpinEdit::Change() {
    if (writingText_) {
        // Written by the value itself: the caller tells OnChange when it should.
        TNotifyEvent told = std::move(OnChange);
        ScopeExit back([&] { OnChange = std::move(told); });
        // A moved-from handler need not be empty, so it is cleared before the base can fire it.
        OnChange = nullptr;
        TSkBaseSpinEdit::Change();
        return;
    }
    // With limits 0 to 100, typing 250 stores 100 but leaves 250 in the text until CheckOnExit
    // rewrites it.
    if (const auto typed = ReadDecimalText(Text())) storedValue_ = CheckValue(*typed);
    TSkBaseSpinEdit::Change();
}

bool TSkDecimalSpinEdit::AcceptKey(char32_t& key) {
    const char32_t typed = key;
    const bool accepted = AcceptDecimalSpinKey(key, KeyContext(), decimalPlaces_, UseSystemDecSeparator);
    // Puts a point or comma back as typed, whatever the filter made of it.
    if (accepted && !UseSystemDecSeparator && (typed == U'.' || typed == U',')) key = typed;
    return accepted;
}

void TSkDecimalSpinEdit::Step(int steps) { SetValue(storedValue_ + steps * Increment); }

void TSkDecimalSpinEdit::CheckOnExit() { FormatText(); }

std::string TSkDecimalSpinEdit::TextAfterBadPaste(const std::string& valueTextBefore) const {
    return ReadDecimalText(Text()) ? std::string() : valueTextBefore;
}

std::string TSkDecimalSpinEdit::ValueText() const { return FloatToStr(storedValue_); }
