/*
 * Draws a flat button-face panel without bevels that takes its alignment from the place it is put
 * in: SetParent picks it, Paint fills the area.
 */
#include "report/preview/controls/TBPanel.h"
#include "ui/core/PublishedProperties.h"

namespace {

constexpr int PanelStartSize = 8;

}  // namespace

const TClassInfo& TrpTBPanel::StaticClass() {
    static const TClassInfo info = TPublished<TrpTBPanel>("TrpTBPanel", TPanel::StaticClass()).Build();
    return info;
}

TrpTBPanel::TrpTBPanel(TComponent* owner) : TPanel(owner) {
    SetAlign(TAlign::alLeft);
    SetBounds(Left(), Top(), PanelStartSize, PanelStartSize);
    SetBevelOuter(TPanelBevel::bvNone);
    SetBevelInner(TPanelBevel::bvNone);
    // Paint covers the whole client area, so nothing behind it has to be drawn.
    ControlStyle.Include(TControlStyleItem::csOpaque);
}

void TrpTBPanel::SetParent(TWinControl* parent) {
    TPanel::SetParent(parent);
    auto* panel = dynamic_cast<TPanel*>(parent);
    // With no parent, or one that is not a panel, the alignment stays as it was.
    if (!panel || IsDestroying()) return;
    TWinControl* outer = panel->Parent();
    bool upright = outer && (outer->Align() == TAlign::alLeft || outer->Align() == TAlign::alRight);
    SetAlign(upright ? TAlign::alTop : TAlign::alLeft);
}

void TrpTBPanel::Paint() {
    Canvas()->Brush()->SetStyle(TBrushStyle::bsSolid);
    Canvas()->Brush()->SetColor(clBtnFace);
    Canvas()->FillRect(ClientRect());
    if (!ComponentState().Contains(TComponentStateItem::csDesigning)) return;
    // A designer sees where the panel lies.
    Canvas()->Pen()->SetStyle(TPenStyle::psDot);
    Canvas()->Pen()->SetWidth(1);
    Canvas()->Pen()->SetColor(clBtnShadow);
    // A clear brush lets the rectangle draw its outline without painting over the fill.
    Canvas()->Brush()->SetStyle(TBrushStyle::bsClear);
    Canvas()->Rectangle(ClientRect());
}
