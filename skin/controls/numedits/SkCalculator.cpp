/*
 * Runs a pocket calculator as a small state machine without a window. Key sorts each character
 * into an entry, an operation or a command. text_ holds the number itself, not just its picture:
 * DisplayValue parses it back, while operand_ and pending_ keep the left side and the operator
 * until the right side is complete. In csEntering digits are appended, in csReady the next digit
 * starts a new number, and in csError Key accepts only 'C'. Owners follow along through
 * OnDisplayChanged, OnResult and OnCancel.
 */
#include "skin/controls/numedits/SkCalculator.h"

#include "ui/controls/ClipboardText.h"
#include "ui/core/FloatFormatting.h"
#include "ui/core/NumberConversion.h"

#include "platform/window/MessageBeep.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char32_t kCalcCopy = 3, kCalcBackspace = 8, kCalcEnter = 13, kCalcPaste = 22, kCalcEscape = 27;
// The display holds at least this many digits whatever the precision.
constexpr int kLeastCalcDigits = 2;

char32_t CalcUpCase(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

std::string TrimmedCalcText(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    return text.substr(start);
}

}  // namespace

TSkCalculator::TSkCalculator() = default;

// A clipboard set by the owner takes the place of the program's one.
TClipboardText& TSkCalculator::ClipboardInUse() const { return Clipboard ? *Clipboard : ProgramClipboard(); }

void TSkCalculator::Beep() const {
    if (BeepOnError) platform::MessageBeep(0);
}

void TSkCalculator::ShowText(const std::string& text) {
    text_ = text;
    if (OnDisplayChanged) OnDisplayChanged();
}

double TSkCalculator::DisplayValue() const {
    // An error counts as 0, so the error text is never parsed as a number.
    return state_ == TCalcState::csError ? 0 : StrToFloatDef(TrimmedCalcText(text_), 0);
}

void TSkCalculator::SetDisplayValue(double value) {
    // The value is rounded to the shown digits, and later operations go on from that text, not
    // from the full value.
    const std::string text = FloatToStrF(value, TFloatFormat::ffGeneral, std::max(kLeastCalcDigits, Precision), 0);
    // An unchanged text raises no OnDisplayChanged; a caller that needs the event anyway has to
    // fire it, as Memory does.
    if (text != text_) ShowText(text);
}

void TSkCalculator::Clear() {
    state_ = TCalcState::csReady;
    SetDisplayValue(0);
    // With '=' pending the next operator takes the new entry as it is, through the default case in
    // Operation.
    pending_ = U'=';
}

// Puts "0" in place of a finished result when typing starts; during an entry it does nothing, so
// callers may call it for each key.
void TSkCalculator::BeginEntry() {
    if (state_ != TCalcState::csReady) return;
    state_ = TCalcState::csEntering;
    ShowText("0");
}

void TSkCalculator::CalcError() {
    state_ = TCalcState::csError;
    ShowText(ErrorText);
    Beep();
}

void TSkCalculator::Digit(char32_t digit) {
    BeginEntry();
    // The lone zero is dropped, so typing 0 and 5 gives "5" and not "05".
    std::string text = text_ == "0" ? std::string() : text_;
    if (text.find('E') != std::string::npos) return;
    // The limit counts characters, the decimal separator among them; only a leading '-' gets a
    // place of its own.
    const std::size_t room = static_cast<std::size_t>(std::max(kLeastCalcDigits, Precision)) +
                             (!text.empty() && text.front() == '-' ? 1 : 0);
    if (text.size() < room)
        ShowText(text + static_cast<char>(digit));
    else
        Beep();
}

void TSkCalculator::Backspace() {
    BeginEntry();
    // The last digit becomes "0" and so does "-5", so neither an empty text nor a lone '-' is
    // left. After a result, BeginEntry has already cleared the whole number.
    const bool last = text_.size() == 1 || (text_.size() == 2 && text_.front() == '-');
    ShowText(last ? "0" : text_.substr(0, text_.size() - 1));
}

void TSkCalculator::Operation(char32_t key) {
    // Enter on a finished number hands it over. During an entry it first works out the result, so
    // 2 + 3 takes one Enter to show 5 and another to deliver it.
    if (key == kCalcEnter && state_ == TCalcState::csReady) {
        if (OnResult) OnResult(StrToFloatDef(text_, 0));
        return;
    }
    // Only a new entry is combined with the operand; a second operator in a row just replaces the
    // first, so 2 + * 3 = gives 6.
    if (state_ == TCalcState::csEntering) {
        state_ = TCalcState::csReady;
        double r = DisplayValue();
        // The percentage depends on the pending operator: 200 + 10 % adds 200 * 10 / 100 = 20 and
        // shows 220, while 200 * 10 % multiplies by 0.1 and shows 20.
        if (key == U'%') {
            if (pending_ == U'*' || pending_ == U'/') r /= 100;
            if (pending_ == U'+' || pending_ == U'-') r = operand_ * r / 100;
        }
        switch (pending_) {
            case U'*': SetDisplayValue(operand_ * r); break;
            case U'+': SetDisplayValue(operand_ + r); break;
            case U'-': SetDisplayValue(operand_ - r); break;
            case U'/':
                if (r == 0)
                    CalcError();
                else
                    SetDisplayValue(operand_ / r);
                break;
            default: SetDisplayValue(r); break;
        }
    }
    pending_ = key;
    // Read back after the calculation, so the result becomes the left side of the next one: in 2 +
    // 3 * 4 the '*' stores 5, and the '=' gives 20, with no precedence.
    operand_ = DisplayValue();
    if (key == U'=' && state_ != TCalcState::csError && OnResult) OnResult(DisplayValue());
}

void TSkCalculator::Key(char32_t key) {
    const char32_t c = CalcUpCase(key);
    // Even Escape is ignored while an error shows.
    if (state_ == TCalcState::csError && c != U'C') return;
    switch (c) {
        case kCalcCopy: ClipboardInUse().SetText(text_); return;
        case kCalcPaste: PasteText(ClipboardInUse().GetText()); return;
        case kCalcBackspace: Backspace(); return;
        case U',':
        case U'.':
            // Starting from "0" makes a first point read "0."; a second separator in the same
            // number is ignored. Both keys write DecimalSeparator.
            BeginEntry();
            if (text_.find(DecimalSeparator) == std::string::npos) ShowText(text_ + DecimalSeparator);
            return;
        case U'C': Clear(); return;
        case kCalcEscape:
            // The first Escape clears a number; only one pressed on "0" cancels.
            if (text_ != "0")
                Clear();
            else if (OnCancel)
                OnCancel();
            return;
        case U'Q':
            state_ = TCalcState::csReady;
            // A negative number has no real root, so it leads to the error state and not to a NaN
            // on the display.
            if (DisplayValue() < 0)
                CalcError();
            else
                SetDisplayValue(std::sqrt(DisplayValue()));
            return;
        case U'R':
            state_ = TCalcState::csReady;
            if (DisplayValue() == 0)
                CalcError();
            else
                SetDisplayValue(1 / DisplayValue());
            return;
        case U'_': SetDisplayValue(-DisplayValue()); return;
        case kCalcEnter:
        case U'%':
        case U'*':
        case U'+':
        case U'-':
        case U'/':
        case U'=': Operation(c); return;
        default:
            if (c >= U'0' && c <= U'9') Digit(c);
            return;
    }
}

void TSkCalculator::Memory(TCalcMemoryKey key) {
    if (state_ == TCalcState::csError) return;
    // The number is finished by a memory key, so the next digit starts a new one.
    state_ = TCalcState::csReady;
    switch (key) {
        case TCalcMemoryKey::mkClear: memory_ = 0; break;
        case TCalcMemoryKey::mkStore: memory_ = DisplayValue(); break;
        case TCalcMemoryKey::mkAdd: memory_ += DisplayValue(); break;
        case TCalcMemoryKey::mkRecall: SetDisplayValue(memory_); break;
    }
    // Fired even when the text stayed the same, because the memory may have changed and a listener
    // can show that.
    if (OnDisplayChanged) OnDisplayChanged();
}

void TSkCalculator::PasteText(const std::string& text) {
    std::string number = text;
    const std::string currency = CurrencyString;
    for (std::size_t at = number.find(currency); at != std::string::npos; at = number.find(currency))
        number.erase(at, currency.size());
    number = TrimmedCalcText(number);
    // Ends an entry or an error, so the next digit replaces the pasted number. Text that doesn't
    // parse gives 0.
    state_ = TCalcState::csReady;
    SetDisplayValue(StrToFloatDef(number, 0));
}
