// The adapter keeps a wrapper until its window is gone; the wrapper itself
// lets go of the window when it is destroyed.

#include "skin/forms/adapter/WrapperKinds.h"

#include "skin/forms/wrappers/BitBtnWnd.h"
#include "skin/forms/wrappers/CheckBoxWnd.h"
#include "skin/forms/wrappers/ComboWnd.h"
#include "skin/forms/wrappers/EditWnd.h"
#include "skin/forms/wrappers/GridWnd.h"
#include "skin/forms/wrappers/GroupBoxWnd.h"
#include "skin/forms/wrappers/ListViewWnd.h"
#include "skin/forms/wrappers/LookupComboWnd.h"
#include "skin/forms/wrappers/OwnerDataTreeWnd.h"
#include "skin/forms/wrappers/PanelWnd.h"
#include "skin/forms/wrappers/UpDownWnd.h"
#include "skin/forms/wrappers/StatusBarWnd.h"
#include "skin/forms/wrappers/TabWnd.h"
#include "skin/forms/wrappers/ToolBarWndStd.h"
#include "skin/forms/wrappers/TreeWnd.h"
#include "skin/forms/scrollbars/SBWnd.h"
#include "skin/forms/scrollbars/ScrollBoxWnd.h"

#include "ui/controls/ScrollBar.h"
#include "ui/forms/WinControl.h"

#include "platform/window/WindowTree.h"

namespace {

// Gives unrelated wrapper classes one common base, so the adapter can own any of them. The wrapper
// class needs only an Unhooked flag and a WindowHandle.
template <class Wrapper>
class TxAdaptedWrapper : public TSkAdapterWrapper {
public:
    explicit TxAdaptedWrapper(std::unique_ptr<Wrapper> wrapper) : wrapper_(std::move(wrapper)) {}
    // True once the wrapper has let go of its window or the window no longer exists. The flag is
    // looked at first, so an unhooked wrapper's handle is not consulted.
    bool Destroyed() const override { return wrapper_->Unhooked || !platform::IsWindow(wrapper_->WindowHandle); }

private:
    std::unique_ptr<Wrapper> wrapper_;
};

// Builds a separate maker for each wrapper class. The lambda captures nothing and takes everything
// from the request, so one maker serves any number of controls.
template <class Wrapper>
TSkWrapperMaker MakerOf() {
    return [](const TSkWrapperRequest& request) -> std::unique_ptr<TSkAdapterWrapper> {
        // The wrapper is given the control's window handle, so the control must be able to supply
        // one by now. The wrapper also receives the address of the request's skin data, not a new
        // set.
        return std::make_unique<TxAdaptedWrapper<Wrapper>>(MakeWrapper<Wrapper>(
            true, request.Control.Handle(), request.Section, request.Manager, &request.SkinData));
    };
}

// The bar paints itself whole and leaves the keyboard to the form: out of
// the tab order, with the wrapper holding the control's values.
std::unique_ptr<TSkAdapterWrapper> MakeScrollBarWrapper(const TSkWrapperRequest& request) {
    auto* bar = dynamic_cast<TScrollBar*>(&request.Control);
    // A control registered as a scroll bar that is not a TScrollBar gets no wrapper, so callers
    // must be ready for null.
    if (!bar) return nullptr;
    // Takes the control itself where MakerOf passes a window handle, because the values are read
    // from it.
    auto wrapper = MakeWrapper<TxSBWnd>(true, bar, request.Section, request.Manager, &request.SkinData);
    bar->SetTabStop(false);
    // Has to come before the return, where the move leaves this pointer empty.
    wrapper->SyncFromControl();
    return std::make_unique<TxAdaptedWrapper<TxSBWnd>>(std::move(wrapper));
}

}  // namespace

// Pairs each kind with its wrapper class. Only the scroll bar has a maker of its own, since it
// needs extra steps after the wrapper is built. Asking for a maker creates no wrapper; that
// happens when the maker is called with a request.
TSkWrapperMaker WindowWrapperMakerFor(TSkThirdKind kind) {
    switch (kind) {
        case TSkThirdKind::Edit: return MakerOf<TxEditWnd>();
        case TSkThirdKind::Button: return MakerOf<TxBtnWnd>();
        case TSkThirdKind::BitBtn: return MakerOf<TxBitBtnWnd>();
        case TSkThirdKind::CheckBox: return MakerOf<TxCheckBoxWnd>();
        case TSkThirdKind::ComboBox: return MakerOf<TxComboBoxWnd>();
        case TSkThirdKind::LookupEdit: return MakerOf<TxLookupComboBoxWnd>();
        case TSkThirdKind::GroupBox: return MakerOf<TxGroupBoxWnd>();
        case TSkThirdKind::Panel: return MakerOf<TxPanelWnd>();
        case TSkThirdKind::UpDownBtn: return MakerOf<TxSpinWnd>();
        case TSkThirdKind::StatusBar: return MakerOf<TxStatusBarWnd>();
        case TSkThirdKind::ListView: return MakerOf<TxListViewWnd>();
        case TSkThirdKind::TabControl: return MakerOf<TxTabControlWnd>();
        case TSkThirdKind::Grid: return MakerOf<TxGridWnd>();
        case TSkThirdKind::ExtGrid: return MakerOf<TxExtGridWnd>();
        case TSkThirdKind::OwnerDataTree: return MakerOf<TxOwnerDataTreeWnd>();
        case TSkThirdKind::PageControl: return MakerOf<TxPageControlWnd>();
        case TSkThirdKind::ToolBar: return MakerOf<TxToolBarStdWnd>();
        case TSkThirdKind::TreeView: return MakerOf<TxTreeViewWnd>();
        case TSkThirdKind::ScrollControl: return MakerOf<TxScrollBoxWnd>();
        case TSkThirdKind::ScrollBar: return &MakeScrollBarWrapper;
        default: return nullptr;
    }
}

// The list has to match the cases in WindowWrapperMakerFor. A kind with a case but missing here
// would keep its replacement, and a kind listed here without a case would have its maker set to
// null.
void RegisterWindowWrapperMakers() {
    for (TSkThirdKind kind : {TSkThirdKind::Edit, TSkThirdKind::Button, TSkThirdKind::BitBtn, TSkThirdKind::CheckBox,
                              TSkThirdKind::ComboBox, TSkThirdKind::LookupEdit, TSkThirdKind::GroupBox,
                              TSkThirdKind::Panel, TSkThirdKind::UpDownBtn, TSkThirdKind::StatusBar,
                              TSkThirdKind::ListView, TSkThirdKind::TabControl, TSkThirdKind::PageControl,
                              TSkThirdKind::Grid, TSkThirdKind::ExtGrid, TSkThirdKind::OwnerDataTree,
                              TSkThirdKind::ToolBar, TSkThirdKind::TreeView, TSkThirdKind::ScrollControl,
                              TSkThirdKind::ScrollBar})
        SetAdapterWrapperMaker(kind, WindowWrapperMakerFor(kind));
}
