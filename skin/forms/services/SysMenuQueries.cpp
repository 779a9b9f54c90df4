/*
 * Answers the caption button questions straight from a form's border icons, border style and
 * window state. Nothing is cached, so each call reflects the form as it is at that moment.
 */
#include "skin/forms/services/SysMenuQueries.h"

#include "ui/forms/Form.h"

#include "platform/window/Placement.h"

namespace {
bool Has(const TCustomForm& form, TBorderIcon icon) { return form.BorderIcons().Contains(icon); }
// A form whose window is not made yet counts as neither zoomed nor iconic, and its handle is not
// asked for.
bool Zoomed(TCustomForm& form) { return form.HandleAllocated() && platform::IsZoomed(form.Handle()); }
bool Iconic(TCustomForm& form) { return form.HandleAllocated() && platform::IsIconic(form.Handle()); }
}  // namespace

// A standard title shows minimize and maximize together when either is
// wanted, and only on single and sizeable frames.
bool TxFormSysMenuQueries::ShowsSizeButtons() const {
    const TFormBorderStyle style = form_.BorderStyle();
    if (style != TFormBorderStyle::bsSingle && style != TFormBorderStyle::bsSizeable) return false;
    return Has(form_, TBorderIcon::biMinimize) || Has(form_, TBorderIcon::biMaximize);
}

bool TxFormSysMenuQueries::VisibleClose() const { return Has(form_, TBorderIcon::biSystemMenu); }
bool TxFormSysMenuQueries::VisibleMax() const { return ShowsSizeButtons(); }
bool TxFormSysMenuQueries::VisibleMin() const { return ShowsSizeButtons(); }
bool TxFormSysMenuQueries::EnabledMax() const { return Has(form_, TBorderIcon::biMaximize); }
// A minimized sizeable form with both icons still shows its minimize button, but disabled, while
// restore is enabled.
bool TxFormSysMenuQueries::EnabledMin() const { return Has(form_, TBorderIcon::biMinimize) && !Iconic(form_); }
bool TxFormSysMenuQueries::EnabledRestore() const { return Zoomed(form_) || Iconic(form_); }
