/*
 * Ties one control to the skin data made for it and to the object that skins it. The constructors
 * only make the skin data and mark its kind; the wrapper or handler comes later, from AdaptControl
 * or SetControl, which ask the registered makers. Both can end without one, and the adapter's add
 * methods look at that pointer to decide whether a new item stays.
 */
#include "skin/forms/adapter/AdapterItems.h"

#include "skin/forms/adapter/CtrlAdapter.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/forms/WinControl.h"

TxAdapterItem::TxAdapterItem(TxCtrlAdapter& adapter, TWinControl* control)
    : Control(control), SkinData(std::make_unique<TSkCommonData>(nullptr, false)), Adapter(adapter) {
    SkinData->ControlKind = kAdapterControlKind;
}

TxAdapterItem::~TxAdapterItem() {
    Wrapper.reset();
    SkinData.reset();
}

void TxAdapterItem::AdaptControl(TWinControl* control) {
    if (!control || !TxCtrlAdapter::MayTakeWindow(control)) return;
    Control = control;
    SkinData->OwnerCtrl = control;
    SkinData->OwnerObj = control;
    TSkinManager* manager = Adapter.Manager();
    if (!manager) return;
    const std::string className = control->ClassName();
    for (int k = 0; k < ThirdKindCount; ++k) {
        const auto kind = static_cast<TSkThirdKind>(k);
        // The first list in kind order that names the class decides: if its kind has no maker,
        // later kinds are not tried and Wrapper is left as it was.
        if (!manager->ThirdLists().Contains(kind, className)) continue;
        if (const TSkWrapperMaker& make = AdapterWrapperMaker(kind))
            Wrapper = make(TSkWrapperRequest{*control, *SkinData, AdapterSectionOf(kind, Section), manager});
        return;
    }
}

TxGraphItem::TxGraphItem(TxCtrlAdapter& adapter, TControl* control)
    : Control(control), SkinData(std::make_unique<TSkCommonData>(nullptr, false)), Adapter(adapter) {
    SkinData->ControlKind = kAdapterControlKind;
}

TxGraphItem::~TxGraphItem() {
    ButtonHandler.reset();
    SkinData.reset();
}

// A null control clears the owners and makes no handler.
void TxGraphItem::SetControl(TControl* control) {
    Control = control;
    SkinData->OwnerCtrl = control;
    SkinData->OwnerObj = control;
    if (control && GraphHandlerMaker()) ButtonHandler = GraphHandlerMaker()(*control, *SkinData);
}
