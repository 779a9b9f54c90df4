#pragma once
// The skinned decimal spin edit: a real shown with DecimalPlaces decimals.
// The value is held apart from the text: setting or stepping writes both,
// typing changes the value only when the text reads as a number (a lone
// sign or separator is no value yet and keeps the last one), and leaving
// the field writes the text back in the fixed format. The value and the
// text keep to the same limits.

#include "skin/controls/spinedits/SkBaseSpinEdit.h"

class TSkDecimalSpinEdit : public TSkBaseSpinEdit {
    DECLARE_CLASS_INFO
public:
    explicit TSkDecimalSpinEdit(TComponent* owner);

    // Limits apply only when MaxValue > MinValue.
    double MinValue = 0;
    double MaxValue = 0;
    double Increment = 1;
    // Only the program's decimal comma may be typed as the separator; off,
    // a point may be typed too and reads as the comma.
    bool UseSystemDecSeparator = true;

    double Value() const { return storedValue_; }
    // Stores the value within the limits, writes it as text and tells OnChange once.
    void SetValue(double value);
    double CheckValue(double value) const;
    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int value);

protected:
    bool AcceptKey(char32_t& key) override;
    void Step(int steps) override;
    void CheckOnExit() override;
    std::string TextAfterBadPaste(const std::string& valueTextBefore) const override;
    std::string ValueText() const override;
    void Change() override;

private:
    // The stored value as fixed text, without telling OnChange.
    void FormatText();

    double storedValue_ = 0;
    int decimalPlaces_ = 2;
    bool writingText_ = false;
};
