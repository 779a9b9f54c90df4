/*
 * Adds to the combo box wrapper a drop button that depends on the combo's style and an edit
 * wrapper for list boxes that are children of the control. The base class handles almost every
 * message first; when it reports a new child, the owner's children are searched and each list box
 * found gets skin data and a wrapper. The wrapper reads that skin data, so it must always be
 * unhooked and freed before it.
 */
#include "skin/forms/wrappers/LookupComboWnd.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/controls/ComboBox.h"
#include "ui/controls/ListBox.h"

#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr int kLookupButtonMargin = 2;
constexpr const char* kLookupListSection = "EDIT";

}  // namespace

TxLookupComboBoxWnd::TxLookupComboBoxWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                                         TSkCommonData* skinData)
    : TxComboBoxWnd(handle, sectionName, manager, skinData) {
    // An owner that is no TCustomComboBox leaves HasDropButton at its default, true.
    if (const auto* combo = dynamic_cast<const TCustomComboBox*>(OwnerControl()))
        HasDropButton =
            combo->Style() == TComboBoxStyle::csDropDown || combo->Style() == TComboBoxStyle::csDropDownList;
}

TxLookupComboBoxWnd::~TxLookupComboBoxWnd() {
    // The wrapper reads its skin data while it lets go of the list box.
    if (DropListWrapper && !DropListWrapper->Unhooked) DropListWrapper->Unhook(true);
    // Freed by hand because members are destroyed in reverse order, which would take the skin data
    // before the wrapper.
    DropListWrapper.reset();
    DropListSkinData.reset();
}

// In window coordinates. A 120x24 window with a 17 pixel scroll bar width gives 101..118 by 2..22,
// or 2..19 across when reading right to left. Without a button the width is 0 and the rectangle
// empty.
TRect TxLookupComboBoxWnd::ButtonRect() {
    platform::RECT window{};
    platform::GetWindowRect(WindowHandle, &window);
    const int width = HasDropButton ? platform::GetSystemMetrics(platform::SM_CXVSCROLL) : 0;
    const bool rightToLeft =
        (platform::GetWindowLongPtr(WindowHandle, platform::GWL_EXSTYLE) & platform::WS_EX_RTLREADING) != 0;
    const int left = rightToLeft ? kLookupButtonMargin : window.right - window.left - width - kLookupButtonMargin;
    return {left, kLookupButtonMargin, left + width, window.bottom - window.top - kLookupButtonMargin};
}

void TxLookupComboBoxWnd::WndProc(TMessage& m) {
    if (m.Msg == platform::WM_CTLCOLORLISTBOX) {
        // Goes past the base wrapper to the previous procedure, so the control's own colours
        // stand.
        CallPrev(m);
        return;
    }
    TxComboBoxWnd::WndProc(m);
    // The base may have let go of the window in the meantime; then no new wrapper may be made.
    if (m.Msg == platform::WM_PARENTNOTIFY && (m.WParam & 0xFFFF) == platform::WM_CREATE && !Unhooked)
        WrapDropLists();
}

void TxLookupComboBoxWnd::WrapDropLists() {
    auto* owner = dynamic_cast<TWinControl*>(OwnerControl());
    if (!owner) return;
    for (int i = 0; i < owner->ControlCount(); ++i) {
        auto* listBox = dynamic_cast<TCustomListBox*>(owner->Controls(i));
        if (!listBox) continue;
        // The old list's wrapper goes before the skin data it reads.
        if (DropListWrapper && !DropListWrapper->Unhooked) DropListWrapper->Unhook(true);
        DropListWrapper.reset();
        // Borrowed from the control. With several list boxes each replaces the one before, so the
        // last stays wrapped.
        DropList = listBox;
        DropListSkinData = std::make_unique<TSkCommonData>(listBox, true);
        DropListSkinData->SetSkinManager(SkinManager);
        DropListSkinData->SetSkinSection(kLookupListSection);
        UpdateEditWnd(*DropListSkinData, DropListWrapper);
        // A wrapper that comes back already unhooked is of no use, so it is dropped and made once
        // more.
        if (DropListWrapper && DropListWrapper->Unhooked) {
            DropListWrapper.reset();
            UpdateEditWnd(*DropListSkinData, DropListWrapper);
        }
    }
}
