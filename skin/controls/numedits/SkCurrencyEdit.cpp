#include "skin/controls/numedits/SkCurrencyEdit.h"

#include "skin/controls/comboedit/SkEditButton.h"

#include "ui/core/PublishedProperties.h"

const TClassInfo& TSkCurrencyEdit::StaticClass() {
    static const TClassInfo info =
        TPublished<TSkCurrencyEdit>("TSkCurrencyEdit", TSkCustomNumEdit::StaticClass()).Build();
    return info;
}

TSkCurrencyEdit::TSkCurrencyEdit(TComponent* owner) : TSkCustomNumEdit(owner) {
    SkinData()->ControlKind = Kind;
    SetBounds(Left(), Top(), DefaultWidth, Height());
    Invalidate();  // the button takes the width of no glyph
}
