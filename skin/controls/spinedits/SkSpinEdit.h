#pragma once
// The skinned integer spin edit: its text is the value.

#include "skin/controls/spinedits/SkBaseSpinEdit.h"

class TSkSpinEdit : public TSkBaseSpinEdit {
    DECLARE_CLASS_INFO
public:
    explicit TSkSpinEdit(TComponent* owner);

    // Both 0: no limits; MaxValue 0 alone: no upper limit.
    int MinValue = 0;
    int MaxValue = 0;
    int Increment = 1;

    // The text as an integer: empty reads 0, a text that is no integer reads MinValue.
    int Value() const;
    void SetValue(int value);
    int CheckValue(int value) const;

protected:
    bool AcceptKey(char32_t& key) override;
    void Step(int steps) override;
    void CheckOnExit() override;
    std::string TextAfterBadPaste(const std::string& valueTextBefore) const override;
    std::string ValueText() const override { return std::to_string(Value()); }
};
