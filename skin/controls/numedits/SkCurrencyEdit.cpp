/*
 * Publishes the currency edit's properties and sets up an instance; entry, checking and drawing
 * come from the number edit beneath it. The property table reads and writes through the inherited
 * accessors, so a value stored with a form passes the same limits as one set in code. Reading
 * Value through the table can change the object, because the getter reads the text into the stored
 * number first.
 */
#include "skin/controls/numedits/SkCurrencyEdit.h"

#include "skin/controls/comboedit/SkEditButton.h"

#include "ui/controls/TextAlignment.h"
#include "ui/core/PublishedProperties.h"

#include <cstdint>
#include <string>

const TClassInfo& TSkCurrencyEdit::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkCurrencyEdit>("TSkCurrencyEdit", TSkCustomNumEdit::StaticClass())
            .Float("MinValue", &TSkCurrencyEdit::MinValue, &TSkCurrencyEdit::SetMinValue)
            .Float("MaxValue", &TSkCurrencyEdit::MaxValue, &TSkCurrencyEdit::SetMaxValue)
            // Reading the value reads the text first.
            .Float("Value", [](const TSkCurrencyEdit& e) { return const_cast<TSkCurrencyEdit&>(e).Value(); },
                   &TSkCurrencyEdit::SetValue)
            // The stored value is read already; the text shown follows it.
            .String("Text", &TSkCurrencyEdit::Text,
                    [](TSkCurrencyEdit& e, const std::string& text) {
                        if (!e.ComponentState().Contains(TComponentStateItem::csReading)) e.SetText(text);
                    })
            .Enumeration("Alignment", AlignmentInfo(), &TSkCurrencyEdit::Alignment, &TSkCurrencyEdit::SetAlignment,
                         static_cast<std::int64_t>(TAlignment::taRightJustify))
            .Boolean("BeepOnError", &TSkCurrencyEdit::BeepOnError, &TSkCurrencyEdit::BeepOnError, true)
            .Boolean("CheckOnExit", &TSkCurrencyEdit::CheckOnExit, &TSkCurrencyEdit::CheckOnExit, false)
            .Boolean("AutoSelect", &TSkCurrencyEdit::AutoSelect, &TSkCurrencyEdit::AutoSelect, true)
            // Off as the combo edit leaves it.
            .Boolean("AutoSize", &TSkCurrencyEdit::AutoSize, &TSkCurrencyEdit::SetAutoSize, false)
            .Build();
    return info;
}

// Position and height stay as the base constructors left them; the width alone is replaced, by 80.
TSkCurrencyEdit::TSkCurrencyEdit(TComponent* owner) : TSkCustomNumEdit(owner) {
    SkinData()->ControlKind = Kind;
    SetBounds(Left(), Top(), DefaultWidth, Height());
    // ButtonHasGlyph() answers false from this constructor on. While the base constructors run, a
    // virtual call still reaches the base's version, so nothing laid out there could know of the
    // narrow button.
    Invalidate();  // the button takes the width of no glyph
}
