// The extended combo box's plain look of an item: the indent (list items
// only), the item's image (its selected image in the edit area when it has
// one) and its text, in the system's highlight colours when selected.

#include "ui/controls/ComboBoxEx.h"

#include "ui/core/ScopeGuards.h"

namespace {

constexpr int kComboExTextInset = 2;

}  // namespace

void TCustomComboBoxEx::DrawPlainItem(const platform::DRAWITEMSTRUCT& request) {
    if (!request.hDC) return;
    TCanvas& c = *Canvas();
    const bool borrowed = !c.HandleAllocated() || c.Handle() != request.hDC;
    const platform::HDC before = borrowed && c.HandleAllocated() ? c.Handle() : nullptr;
    if (borrowed) c.SetHandle(request.hDC);
    ScopeExit giveBack([&] {
        if (borrowed) c.SetHandle(before);
    });
    const int index = static_cast<int>(request.itemID);
    const bool selected = (request.itemState & platform::ODS_SELECTED) != 0;
    const bool edit = (request.itemState & platform::ODS_COMBOBOXEDIT) != 0;
    const TRect r(request.rcItem);
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(selected ? clHighlight : Color());
    c.FillRect(r);
    if (index < 0 || index >= ItemCount()) return;
    const TComboExItem& item = ItemEx(index);
    TRect t{r.Left + kComboExTextInset, r.Top, r.Right - kComboExTextInset, r.Bottom};
    if (!edit && item.Indent > 0) t.Left += IndentStep * item.Indent;
    if (TCustomImageList* images = Images()) {
        const int image = edit && item.SelectedImageIndex >= 0 ? item.SelectedImageIndex : item.ImageIndex;
        images->Draw(&c, t.Left, t.Top + (t.Height() - images->Height()) / 2, image, Enabled());
        t.Left += ImageSpace();
    }
    // An editable combo's edit line shows the text itself.
    if (edit && style_ != TComboBoxExStyle::csExDropDownList) return;
    c.SetFont(Font());
    c.Font()->SetColor(selected ? clHighlightText : (Enabled() ? Font()->Color() : clGrayText));
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    c.TextRect(t, t.Left, t.Top + (t.Height() - c.TextHeight(item.Caption)) / 2, item.Caption);
}
