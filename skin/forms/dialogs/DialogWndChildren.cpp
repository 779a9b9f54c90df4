// The dialog's child windows: each class-library control of the dialog gets
// the wrapper its kind has on a skinned form, the labels the dialog paints
// itself take the skin's text colour over the skinned background, and its
// speed buttons are painted from the skin.

#include "skin/forms/dialogs/DialogWnd.h"
#include "skin/forms/dialogs/detail/DialogChildWrappers.h"

#include "skin/forms/wrappers/BitBtnWnd.h"
#include "skin/forms/wrappers/CheckBoxWnd.h"
#include "skin/forms/wrappers/ComboWnd.h"
#include "skin/forms/wrappers/EditWnd.h"
#include "skin/forms/wrappers/GroupBoxWnd.h"
#include "skin/forms/wrappers/ListViewWnd.h"
#include "skin/forms/wrappers/PanelWnd.h"
#include "skin/forms/wrappers/SizeGripWnd.h"
#include "skin/forms/wrappers/SpeedButtonHandler.h"
#include "skin/forms/wrappers/TabWnd.h"
#include "skin/forms/wrappers/ToolBarWnd.h"
#include "skin/forms/wrappers/TrackBarWnd.h"
#include "skin/forms/wrappers/TreeWnd.h"
#include "skin/forms/wrappers/UpDownWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/data/SkinColors.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/controls/BitBtn.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/ComboBoxEdit.h"
#include "ui/controls/CustomEdit.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/ListView.h"
#include "ui/controls/SpeedButton.h"
#include "ui/controls/Panels.h"
#include "ui/controls/TabControls.h"
#include "ui/controls/ToolBar.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/TreeView.h"
#include "ui/controls/UpDown.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/WinControl.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

namespace {

// Tells the dialog wrapper of a watched component's freeing.
class TxDialogChildWatch : public TComponent {
public:
    // The watch holds a plain reference to the dialog, so it must not outlive it; the dialog owns
    // it through ChildWatch.
    explicit TxDialogChildWatch(TxDialogWnd& dialog) : TComponent(nullptr), dialog_(dialog) {}

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        // Other operations are ignored. By the time of opRemove the component is on its way out,
        // so ForgetComponent compares its pointer and doesn't call into it.
        if (operation == TOperation::opRemove) dialog_.ForgetComponent(component);
    }

private:
    TxDialogWnd& dialog_;
};

}  // namespace

// The wrapper was built with a pointer or reference to this data, so the two travel together.
// Moving the unique_ptrs, as when the vector grows, leaves both objects at the same address.
TxDialogChild::TxDialogChild(std::unique_ptr<TSkCommonData> data, std::unique_ptr<TxMainWnd> wrapper)
    : SkinData(std::move(data)), Wrapper(std::move(wrapper)) {}
// The moves and the destructor are defined here because deleting through a unique_ptr needs the
// complete types, which this file includes.
TxDialogChild::TxDialogChild(TxDialogChild&&) noexcept = default;
TxDialogChild& TxDialogChild::operator=(TxDialogChild&&) noexcept = default;
TxDialogChild::~TxDialogChild() = default;

// Button is borrowed, not owned. ForgetComponent removes the entry when the button is freed, so
// the pointer isn't used after that.
TxDialogSpeedButton::TxDialogSpeedButton(TControl* button, std::unique_ptr<TSkCommonData> data,
                                         std::unique_ptr<TxSpeedButtonHandler> handler)
    : Button(button), SkinData(std::move(data)), Handler(std::move(handler)) {}
TxDialogSpeedButton::TxDialogSpeedButton(TxDialogSpeedButton&&) noexcept = default;
TxDialogSpeedButton& TxDialogSpeedButton::operator=(TxDialogSpeedButton&&) noexcept = default;
TxDialogSpeedButton::~TxDialogSpeedButton() = default;

// Walks the window tree below parent, and may be run again at any time: windows already skinned
// are skipped by WrapWindow, and ones passed over before, such as hidden edits, get another
// chance. The clean-up and the windowless controls are handled only in the outermost call, where
// parent is the dialog itself.
void TxDialogWnd::WrapChildren(platform::HWND parent) {
    if (parent == WindowHandle) {
        // A control that went (its window with it) leaves a wrapper out of every chain.
        ChildWrappers.erase(std::remove_if(ChildWrappers.begin(), ChildWrappers.end(),
                                           [](const TxDialogChild& c) {
                                               // Both conditions are needed. A wrapper marked
                                               // Unhooked by ForgetComponent stays while its window
                                               // still exists, since messages may still reach it.
                                               return c.Wrapper->Unhooked && !platform::IsWindow(c.Wrapper->WindowHandle);
                                           }),
                            ChildWrappers.end());
        if (TWinControl* form = TWinControl::FindControl(WindowHandle)) SkinGraphicChildren(*form);
    }
    for (platform::HWND child = platform::GetWindow(parent, platform::GW_CHILD); child;
         child = platform::GetWindow(child, platform::GW_HWNDNEXT)) {
        // The recursion comes first, so the innermost windows are wrapped before their parents: an
        // edit on a panel before the panel. It also runs for windows without WS_CHILD, which are
        // not wrapped themselves.
        WrapChildren(child);
        const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(child, platform::GWL_STYLE));
        if (style & platform::WS_CHILD) WrapWindow(child);
    }
}

// Picks a wrapper in one of two ways: by window class for bare windows and the specially named
// classes, otherwise by the type of the control. A window that answers ScIsSkinned already has a
// wrapper, and a second one would hook it twice.
void TxDialogWnd::WrapWindow(platform::HWND child) {
    if (!SkinManager || SkinCommandAnswered(child, ScIsSkinned)) return;
    TWinControl* control = TWinControl::FindControl(child);
    if (const std::string className = LowerClassName(child); !control || WrappedByClassName(className)) {
        // The control may be null here, for a bare system window; the wrapper then works from the
        // window handle alone.
        auto data = std::make_unique<TSkCommonData>(control, true);
        data->SetSkinManager(SkinManager);
        std::unique_ptr<TxMainWnd> wrapper = WrapperByClass(child, className, *data);
        if (!wrapper) return;
        if (control) Watch(control);
        // The reference stays good after the unique_ptr is moved into the list, because only the
        // pointer moves and not the wrapper.
        TxMainWnd& w = *wrapper;
        ReadWindowGeometry(child, w.ParentHandle, w.ScreenRect, w.PosInParent, w.WindowSize, w.ParentScreenRect);
        ChildWrappers.emplace_back(std::move(data), std::move(wrapper));
        return;
    }
    // A control being destroyed must not be hooked, as its window is about to go.
    if (control->IsDestroying()) return;
    // The combo box's wrapper paints its edit line with it.
    if (dynamic_cast<TComboBoxEdit*>(control)) return;
    // On any early return below, this data is freed with the local pointer and nothing is added to
    // the lists.
    auto data = std::make_unique<TSkCommonData>(control, true);
    data->SetSkinManager(SkinManager);
    // Set while the wrapper is being built, and reset by the guard on every way out; the group box
    // branch turns it off earlier.
    DialogWrapping = true;
    ScopeExit wrapped([] { DialogWrapping = false; });
    std::unique_ptr<TxMainWnd> wrapper;
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(child, platform::GWL_STYLE));
    const bool filled = SkinData->CacheBitmap && !SkinData->CacheBitmap->Empty();
    // Derived kinds first.
    if (dynamic_cast<TBitBtn*>(control))
        wrapper = MakeDialogChildWrapper<TxBitBtnWnd>(true, child, "BUTTON", SkinManager, *data);
    else if (dynamic_cast<TButton*>(control))
        wrapper = MakeDialogChildWrapper<TxBtnWnd>(true, child, "BUTTON", SkinManager, *data);
    else if (dynamic_cast<TCustomCheckBox*>(control))
        wrapper = MakeDialogChildWrapper<TxCheckBoxWnd>(true, child, "CHECKBOX", SkinManager, *data);
    else if (dynamic_cast<TGroupBox*>(control)) {
        // The class library's group box paints its own inside, unlike the
        // system's: it is wrapped as on a form, whole, over the dialog's background.
        DialogWrapping = false;
        wrapper = MakeDialogChildWrapper<TxGroupBoxWnd>(true, child, "GROUPBOX", SkinManager, *data);
    } else if (dynamic_cast<TCustomEdit*>(control) || dynamic_cast<TCustomListBox*>(control)) {
        // A hidden edit is taken at a later pass, once it shows.
        if (!platform::IsWindowVisible(child)) return;
        // The edit wrapper is told whether the dialog's cache has a picture yet, as in
        // WrapperByClass.
        wrapper = MakeDialogChildWrapper<TxEditWnd>(filled, child, "EDIT", SkinManager, *data);
    } else if (dynamic_cast<TCustomComboBox*>(control)) {
        wrapper = MakeDialogChildWrapper<TxComboBoxWnd>(filled, child, "COMBOBOX", SkinManager, *data);
    } else if (dynamic_cast<TCustomListView*>(control)) {
        wrapper = MakeDialogChildWrapper<TxListViewWnd>(true, child, "EDIT", SkinManager, *data);
    } else if (dynamic_cast<TCustomTabControl*>(control)) {
        // Tabs drawn by their owner stay as the owner draws them.
        if (style & platform::TCS_OWNERDRAWFIXED) return;
        if (dynamic_cast<TPageControl*>(control))
            wrapper = MakeDialogChildWrapper<TxPageControlWnd>(true, child, "PAGECONTROL", SkinManager, *data);
        else
            wrapper = MakeDialogChildWrapper<TxTabControlWnd>(true, child, "PAGECONTROL", SkinManager, *data);
    } else if (dynamic_cast<TCustomTreeView*>(control)) {
        wrapper = MakeDialogChildWrapper<TxTreeViewWnd>(true, child, "EDIT", SkinManager, *data);
    } else if (dynamic_cast<TTrackBar*>(control)) {
        wrapper = MakeDialogChildWrapper<TxTrackWnd>(true, child, "TRACKBAR", SkinManager, *data);
    } else if (dynamic_cast<TToolBar*>(control)) {
        const char* section = (style & platform::TBSTYLE_WRAPABLE) ? "BAR" : "CHECKBOX";
        wrapper = MakeDialogChildWrapper<TxToolBarWnd>(true, child, section, SkinManager, *data);
    } else if (dynamic_cast<TCustomUpDown*>(control)) {
        auto spin = MakeWrapper<TxSpinWnd>(true, child, "SPEEDBUTTON_SMALL", SkinManager, data.get());
        spin->ReservedColumns = kDialogSpinReservedColumns;
        wrapper = std::move(spin);
    } else if (auto* panel = dynamic_cast<TCustomPanel*>(control)) {
        // Its labels take the skin's text colour with the dialog's (SkinGraphicChildren),
        // its windowed controls are wrapped by the same pass.
        wrapper = MakeDialogChildWrapper<TxPanelWnd>(true, child, "CHECKBOX", SkinManager, *data);
        // The panel's own colour is saved before the skin's replaces it. An empty Text tells
        // UnwrapChildren to leave the caption alone, since only silent panels have theirs cleared.
        SkinnedPanels.push_back({panel, panel->Color(), std::nullopt});
        panel->SetColor(static_cast<TColor>(GlobalBackColor(SkinManager->Skin())));
    }
    // A control of none of these kinds keeps its own look.
    if (!wrapper) return;
    // Watched only once a wrapper exists, so that freeing the control clears the pointers the
    // wrapper's data holds to it.
    Watch(control);
    TxMainWnd& w = *wrapper;
    ReadWindowGeometry(child, w.ParentHandle, w.ScreenRect, w.PosInParent, w.WindowSize, w.ParentScreenRect);
    ChildWrappers.emplace_back(std::move(data), std::move(wrapper));
}

// Handles labels and speed buttons, which have no window of their own and so never turn up in the
// window walk of WrapChildren. Windowed controls are only entered, to reach the labels and buttons
// inside them.
void TxDialogWnd::SkinGraphicChildren(TWinControl& parent) {
    const auto fontColor = static_cast<TColor>(GlobalFontColor(SkinManager->Skin()));
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* control = parent.Controls(i);
        if (auto* inner = dynamic_cast<TWinControl*>(control)) {
            SkinGraphicChildren(*inner);
            continue;
        }
        if (auto* speed = dynamic_cast<TSpeedButton*>(control)) {
            SkinSpeedButton(*speed);
            continue;
        }
        auto* label = dynamic_cast<TLabel*>(control);
        if (!label) continue;
        // The original look is saved only once. On a second pass a black label already carries the
        // skin's colour, say white, and saving it again would make UnwrapChildren restore white.
        const bool known = std::any_of(SkinnedLabels.begin(), SkinnedLabels.end(),
                                       [label](const TxDialogLabel& l) { return l.Label == label; });
        if (!known) {
            // This must precede the changes below, which overwrite the very values being saved.
            SkinnedLabels.push_back({label, label->Font()->Color(), label->ParentFont(), label->Transparent()});
            Watch(label);
        }
        label->SetTransparent(true);
        // An unchanged colour is left alone, which spares the label a needless font change at each
        // pass.
        if (label->Font()->Color() != fontColor) label->Font()->SetColor(fontColor);
    }
}

void TxDialogWnd::SkinSpeedButton(TSpeedButton& button) {
    // Skips a button that already answers as skinned, so repeated passes don't stack a second
    // handler on it.
    if (button.IsDestroying() || SendSkinCommandNoParam(&button, ScIsSkinned) == 1) return;
    auto data = std::make_unique<TSkCommonData>(&button, true);
    data->SetSkinManager(SkinManager);
    // A flat button keeps its flat look under the skin.
    const char* section = button.Flat() ? "SPEEDBUTTON_SMALL" : "SPEEDBUTTON";
    auto handler = std::make_unique<TxSpeedButtonHandler>(&button, section, SkinManager, data.get());
    Watch(&button);
    // The handler keeps using the address from data.get(), which stays the same when the pointer
    // is moved into the list.
    SkinnedSpeedButtons.emplace_back(&button, std::move(data), std::move(handler));
    button.Invalidate();
}

// One watch serves all the components and is made when first needed. It is made again if children
// are wrapped after UnwrapChildren has dropped it.
void TxDialogWnd::Watch(TComponent* component) {
    if (!ChildWatch) ChildWatch = std::make_unique<TxDialogChildWatch>(*this);
    component->FreeNotification(ChildWatch.get());
}

// Clears every pointer to a component that is being freed, so that neither a wrapper nor
// UnwrapChildren touches it later. The component may be a wrapped control, a label, a panel, a
// speed button or the dialog's own owner object.
void TxDialogWnd::ForgetComponent(TComponent* component) {
    // Its window went before it: the wrapper has nothing left to give back.
    for (TxDialogChild& child : ChildWrappers)
        if (child.SkinData->OwnerObj == component) {
            // The wrapper isn't erased here, only marked; the next outermost WrapChildren removes
            // it once its window is gone, or UnwrapChildren clears it with the rest.
            child.Wrapper->Unhooked = true;
            child.SkinData->OwnerCtrl = nullptr;
            child.SkinData->OwnerObj = nullptr;
        }
    // UnwrapChildren writes through the saved Label and Panel pointers, so entries of a freed
    // component must leave both lists.
    std::erase_if(SkinnedLabels, [component](const TxDialogLabel& l) { return l.Label == component; });
    std::erase_if(SkinnedPanels, [component](const TxDialogPanel& p) { return p.Panel == component; });
    // The button is being destroyed: its handler must not give its procedure back.
    for (TxDialogSpeedButton& button : SkinnedSpeedButtons)
        if (button.Button == component && button.Handler) button.Handler->ReleaseControl();
    std::erase_if(SkinnedSpeedButtons, [component](const TxDialogSpeedButton& b) { return b.Button == component; });
    // When the dialog's own component goes, its wrapper is marked in the same way and loses its
    // owner pointers.
    if (SkinData && SkinData->OwnerObj == component) {
        Unhooked = true;
        SkinData->OwnerCtrl = nullptr;
        SkinData->OwnerObj = nullptr;
    }
}

// Gives the dialog's children back their own look. The wrappers go first, so the colours and texts
// restored afterwards reach controls that are no longer skinned.
void TxDialogWnd::UnwrapChildren() {
    ChildWrappers.clear();
    for (const TxDialogLabel& saved : SkinnedLabels) {
        saved.Label->Font()->SetColor(saved.FontColor);
        // This follows the colour, so a label that used its parent's font goes back to following
        // it instead of staying on the saved colour.
        if (saved.ParentFont) saved.Label->SetParentFont(true);
        saved.Label->SetTransparent(saved.Transparent);
    }
    SkinnedLabels.clear();
    for (const TxDialogPanel& saved : SkinnedPanels) {
        saved.Panel->SetColor(saved.Color);
        // Only panels from SilentPanelWrapper carry a saved text; for the others the caption was
        // never changed.
        if (saved.Text) saved.Panel->SetText(*saved.Text);
    }
    SkinnedPanels.clear();
    // Each handler gives its button back its own painting.
    for (const TxDialogSpeedButton& speed : SkinnedSpeedButtons) speed.Button->Invalidate();
    // Invalidate only queues a repaint, so the buttons are painted after their handlers are gone,
    // in their own look.
    SkinnedSpeedButtons.clear();
    // The watch goes last, when the lists it kept up to date are empty; destroying it ends its
    // free notifications.
    ChildWatch.reset();
    ChildrenWrapped = false;
}
