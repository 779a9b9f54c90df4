#pragma once
// The currency edit: a number edit whose button carries no glyph, a strip
// two pixels wide at its right edge that still opens the calculator.

#include "skin/controls/numedits/SkCustomNumEdit.h"

class TSkCurrencyEdit : public TSkCustomNumEdit {
    DECLARE_CLASS_INFO
public:
    static constexpr int Kind = 41;
    static constexpr int DefaultWidth = 80;

    explicit TSkCurrencyEdit(TComponent* owner);

    bool ButtonHasGlyph() const override { return false; }
};
