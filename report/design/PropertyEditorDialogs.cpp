/*
 * Implements the two editors that open a system-style dialog instead of stepping through choices.
 * Each shows the first object's value, and only a confirmed dialog writes to the edited objects; a
 * cancelled one returns false with nothing changed.
 */
#include "report/design/PropertyEditor.h"

#include "ui/core/TypeInfo.h"
#include "ui/dialogs/ColorDialog.h"
#include "ui/dialogs/FontDialog.h"

bool TrpColorProperty::Edit() {
    TColorDialog dialog(nullptr);
    dialog.Color = static_cast<TColor>(OrdinalValue());
    if (!dialog.Execute()) return false;
    SetOrdinalValue(dialog.Color);
    return true;
}

bool TrpFontProperty::Edit() {
    const TPropInfo* property = FirstProperty();
    if (!property || !property->GetObject) return false;
    TFontDialog dialog(nullptr);
    dialog.Options.Include(TFontDialogOption::fdForceFontExist);
    dialog.Device = TFontDialogDevice::fdBoth;
    // If the property holds no font at the moment, the dialog opens with its own initial font.
    if (auto* font = dynamic_cast<TFont*>(property->GetObject(*FirstTarget()))) dialog.SetFont(font);
    if (!dialog.Execute()) return false;
    for (std::size_t i = 0; i < Targets.size(); ++i) {
        // Taken per object, since the selection may mix classes whose descriptions differ in
        // having a setter.
        const TPropInfo& target = *TargetProps[i];
        // Through the setter where there is one, so the object hears of it
        // (a report object stops following its parent's font).
        if (target.SetObject) target.SetObject(*Targets[i], dialog.Font());
        else if (auto* font = dynamic_cast<TFont*>(target.GetObject ? target.GetObject(*Targets[i]) : nullptr))
            font->Assign(dialog.Font());
    }
    return true;
}
