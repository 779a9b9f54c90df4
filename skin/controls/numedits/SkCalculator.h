#pragma once
// The calculator behind the number edits' drop-down: a display text, a
// pending operator with its operand, and a memory. Keys come as characters:
// digits, ',' or '.', the operators "+-*/", '%', '=' and Enter, 'Q' square
// root, 'R' reciprocal ("1/x"), '_' sign change, Backspace, 'C' clear and
// Escape; Ctrl+C and Ctrl+V copy and paste the display. A division by 0,
// the root of a negative number and the reciprocal of 0 show "Error" until 'C'.

#include <functional>
#include <string>

class TClipboardText;

enum class TCalcState { csReady = 0, csEntering = 1, csError = 2 };
enum class TCalcMemoryKey { mkClear, mkStore, mkAdd, mkRecall };

class TSkCalculator {
public:
    static constexpr const char* ErrorText = "Error";
    static constexpr int DefaultPrecision = 16;

    TSkCalculator();

    const std::string& CalcText() const { return text_; }
    TCalcState CalcState() const { return state_; }
    char32_t PendingOperator() const { return pending_; }
    double Operand() const { return operand_; }
    double MemoryValue() const { return memory_; }
    int Precision = DefaultPrecision;
    bool BeepOnError = true;
    // Where Ctrl+C and Ctrl+V go; the program's clipboard unless set.
    TClipboardText* Clipboard = nullptr;

    // Enter with nothing being entered, or '=', hands the display over.
    std::function<void(double value)> OnResult;
    // Escape on a cleared display.
    std::function<void()> OnCancel;
    std::function<void()> OnDisplayChanged;

    void Key(char32_t key);
    void Memory(TCalcMemoryKey key);
    // 0 in the error state.
    double DisplayValue() const;
    // The value in the general format of Precision digits.
    void SetDisplayValue(double value);
    // A text with the currency string removed and trimmed, shown as a value, or 0.
    void PasteText(const std::string& text);
    void Clear();

private:
    void BeginEntry();
    void CalcError();
    void ShowText(const std::string& text);
    void Operation(char32_t key);
    void Digit(char32_t digit);
    void Backspace();
    void Beep() const;
    TClipboardText& ClipboardInUse() const;

    std::string text_ = "0";
    TCalcState state_ = TCalcState::csReady;
    char32_t pending_ = U'=';
    double operand_ = 0;
    double memory_ = 0;
};
