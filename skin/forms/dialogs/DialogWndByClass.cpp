// The dialog's child windows chosen by their window class: bare windows of
// the system's control classes (no class-library control behind them), a
// child dialog and the silent panel, each by its lower-case class name and
// style. The bit tests read the whole style, in this order, as the system's
// own statics and buttons mix their type bits.

#include "skin/forms/dialogs/DialogWnd.h"
#include "skin/forms/dialogs/detail/DialogChildWrappers.h"

#include "skin/forms/wrappers/BtnWnd.h"
#include "skin/forms/wrappers/CheckBoxWnd.h"
#include "skin/forms/wrappers/ComboWnd.h"
#include "skin/forms/wrappers/EditWnd.h"
#include "skin/forms/wrappers/GroupBoxWnd.h"
#include "skin/forms/wrappers/ListViewWnd.h"
#include "skin/forms/wrappers/PanelWnd.h"
#include "skin/forms/wrappers/SizeGripWnd.h"
#include "skin/forms/wrappers/StaticWnd.h"
#include "skin/forms/wrappers/TabWnd.h"
#include "skin/forms/wrappers/ToolBarWnd.h"
#include "skin/forms/wrappers/TrackBarWnd.h"
#include "skin/forms/wrappers/TreeWnd.h"
#include "skin/forms/wrappers/UpDownWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/core/ScopeGuards.h"
#include "ui/core/TextCase.h"
#include "ui/forms/WinControl.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <iterator>

namespace {

// The length counts the closing null, so GetClassName cuts a name off after 127 characters.
constexpr int kChildClassNameLength = 128;

// Statics: icons, bitmaps, black frames and simple ones get an icon (or edge) wrapper...
constexpr platform::DWORD kStaticIconBits = 0x3, kStaticBitmapBits = 0xE;
// ...grey and white rectangles and owner-drawn ones none.
constexpr platform::DWORD kStaticOwnerDrawBits = 0xD, kStaticTypeMask = 0x1F;
// These are compared for equality with the masked type, unlike the bit masks above, which match
// any style that contains them.
constexpr platform::DWORD kStaticUnwrappedTypes[] = {0x5, 0x6, 0xB};
// Buttons: a group box, or any of the check, radio, owner-drawn, split and link types.
constexpr platform::DWORD kButtonGroupBits = 0x7;
constexpr platform::DWORD kButtonCheckBits[] = {0x3, 0x2, 0x5, 0x9, 0x4};
constexpr platform::DWORD kToolBarWrapable = 0x200;

// All the bits asked for must be set, not just one of them: 0x7 holds 0x3, but 0x5 doesn't, as 0x5
// & 0x3 is 0x1.
bool HasBits(platform::DWORD style, platform::DWORD bits) { return (style & bits) == bits; }

template <std::size_t N>
bool HasAnyBits(platform::DWORD style, const platform::DWORD (&masks)[N]) {
    return std::ranges::any_of(masks, [style](platform::DWORD bits) { return HasBits(style, bits); });
}

platform::DWORD WindowStyle(platform::HWND window, int index) {
    return static_cast<platform::DWORD>(platform::GetWindowLongPtr(window, index));
}

}  // namespace

// The buffer starts zeroed, so a failed GetClassName gives an empty name instead of stray bytes.
// Lower-casing is needed because the callers compare with lower-case literals.
std::string TxDialogWnd::LowerClassName(platform::HWND window) {
    char name[kChildClassNameLength] = {};
    platform::GetClassName(window, name, kChildClassNameLength);
    return AnsiLowerCase(name);
}

// These classes are chosen by name even when a class-library control stands behind the window;
// WrapWindow asks this before it looks at the control's type.
bool TxDialogWnd::WrappedByClassName(const std::string& className) {
    return className == ChildDialogClass || className == SilentPanelClass;
}

// Returns null for a window that is to stay unwrapped, and the caller then drops the data it made.
// The wrapper is built on data without owning it, so the caller must keep the two together, as
// WrapWindow does in ChildWrappers.
std::unique_ptr<TxMainWnd> TxDialogWnd::WrapperByClass(platform::HWND child, const std::string& className,
                                                       TSkCommonData& data) {
    DialogWrapping = true;
    // The guard resets the shared flag on each of the many returns below; left set, it would also
    // affect wrappers built later outside this call.
    ScopeExit wrapped([] { DialogWrapping = false; });
    const platform::DWORD style = WindowStyle(child, platform::GWL_STYLE);
    // Edits and combo boxes are told whether the dialog's cache already holds a picture; the other
    // kinds here don't depend on it.
    const bool filled = SkinData->CacheBitmap && !SkinData->CacheBitmap->Empty();
    if (className == "static") {
        // This test must come before the owner-drawn one, because 0xF holds the bits of both 0x3
        // and 0xD and is meant to end here. Type 0x5 passes on, since 0x5 & 0x3 is 0x1 and 0x5 &
        // 0xE is 0x4; it is then found among the unwrapped types and gets null. Type 0x0 matches
        // nothing and becomes a TxStaticWnd.
        if (HasBits(style, kStaticIconBits) || HasBits(style, kStaticBitmapBits)) {
            if (WindowStyle(child, platform::GWL_EXSTYLE) & platform::WS_EX_STATICEDGE)
                return MakeDialogChildWrapper<TxEdgeWnd>(true, child, "EDIT", SkinManager, data);
            return MakeDialogChildWrapper<TxIconWnd>(true, child, "CHECKBOX", SkinManager, data);
        }
        // Masking removes the window style and the other static flags, so that equality can work:
        // 0x50000105 becomes 0x5.
        const platform::DWORD type = style & kStaticTypeMask;
        if (HasBits(style, kStaticOwnerDrawBits) || std::ranges::find(kStaticUnwrappedTypes, type) !=
                                                         std::end(kStaticUnwrappedTypes))
            return nullptr;
        return MakeDialogChildWrapper<TxStaticWnd>(true, child, "CHECKBOX", SkinManager, data);
    }
    if (className == ChildDialogClass || className == "shbrowseforfolder")
        return MakeDialogChildWrapper<TxTransPanelWnd>(true, child, "CHECKBOX", SkinManager, data);
    if (className == "tpanel") return MakeDialogChildWrapper<TxPanelWnd>(true, child, "CHECKBOX", SkinManager, data);
    if (className == SilentPanelClass) return SilentPanelWrapper(child, data);
    if (className == "edit") {
        // A hidden edit is taken at a later pass, once it shows.
        if (!platform::IsWindowVisible(child)) return nullptr;
        return MakeDialogChildWrapper<TxEditWnd>(filled, child, "EDIT", SkinManager, data);
    }
    if (className == "button") {
        // The group box goes first because 0x7 also contains 0x3, 0x2, 0x5 and 0x4, so the check
        // box test below would take it.
        if (HasBits(style, kButtonGroupBits))
            return MakeDialogChildWrapper<TxGroupBoxWnd>(true, child, "GROUPBOX", SkinManager, data);
        // Plain push types 0x0 and 0x1 contain none of these masks and fall through to TxBtnWnd.
        if (HasAnyBits(style, kButtonCheckBits))
            return MakeDialogChildWrapper<TxCheckBoxWnd>(true, child, "CHECKBOX", SkinManager, data);
        return MakeDialogChildWrapper<TxBtnWnd>(true, child, "BUTTON", SkinManager, data);
    }
    if (className == "combobox")
        return MakeDialogChildWrapper<TxComboBoxWnd>(filled, child, "COMBOBOX", SkinManager, data);
    if (className == "combolbox") return MakeDialogChildWrapper<TxEditWnd>(true, child, "COMBOBOX", SkinManager, data);
    if (className == "comboboxex32")
        return MakeDialogChildWrapper<TxComboBoxWnd>(true, child, "COMBOBOX", SkinManager, data);
    if (className == "scrollbar") {
        // Only the size grip in a dialog's corner is wrapped; an ordinary scroll bar control is
        // left alone.
        if (!(style & platform::SBS_SIZEGRIP)) return nullptr;
        return MakeDialogChildWrapper<TxSizerWnd>(true, child, "CHECKBOX", SkinManager, data);
    }
    if (className == "systabcontrol32") {
        // Tabs drawn by their owner stay as the owner draws them.
        if (style & platform::TCS_OWNERDRAWFIXED) return nullptr;
        return MakeDialogChildWrapper<TxTabControlWnd>(true, child, "PAGECONTROL", SkinManager, data);
    }
    if (className == "syslistview32")
        return MakeDialogChildWrapper<TxListViewWnd>(true, child, "EDIT", SkinManager, data);
    if (className == "msctls_updown32") {
        // The pointer keeps its concrete type until ReservedColumns is set, and becomes a
        // TxMainWnd pointer on return.
        auto spin = MakeWrapper<TxSpinWnd>(true, child, "SPEEDBUTTON_SMALL", SkinManager, &data);
        spin->ReservedColumns = kDialogSpinReservedColumns;
        return spin;
    }
    if (className == "msctls_trackbar32")
        return MakeDialogChildWrapper<TxTrackWnd>(true, child, "TRACKBAR", SkinManager, data);
    if (className == "listbox") return MakeDialogChildWrapper<TxEditWnd>(true, child, "EDIT", SkinManager, data);
    if (className == "link window" || className == "syslink")
        return MakeDialogChildWrapper<TxLinkWnd>(true, child, "CHECKBOX", SkinManager, data);
    if (className == "toolbarwindow32") {
        // A toolbar that may wrap its buttons onto more rows takes the BAR section; one without
        // the bit takes CHECKBOX.
        const char* section = (style & kToolBarWrapable) ? "BAR" : "CHECKBOX";
        return MakeDialogChildWrapper<TxToolBarWnd>(true, child, section, SkinManager, data);
    }
    if (className == "systreeview32")
        return MakeDialogChildWrapper<TxTreeViewWnd>(true, child, "EDIT", SkinManager, data);
    // A class not named above leaves its window unwrapped. Its child windows are still wrapped, as
    // WrapChildren visits them separately.
    return nullptr;
}

std::unique_ptr<TxMainWnd> TxDialogWnd::SilentPanelWrapper(platform::HWND child, TSkCommonData& data) {
    auto panel = MakeWrapper<TxPanelWnd>(true, child, "GROUPBOX", SkinManager, &data);
    // The panel paints no caption of its own under the skin; its text comes back with the skin's going.
    if (TWinControl* control = TWinControl::FindControl(child)) {
        // Colour and text are saved before the text is cleared, and UnwrapChildren puts both back.
        // Without a control there is nothing to save, and the panel is wrapped all the same.
        SkinnedPanels.push_back({control, control->Color(), control->Text()});
        control->SetText("");
    }
    // Marking the background dirty asks for it to be painted anew instead of being taken as ready.
    panel->SkinData->BgDirty = true;
    return panel;
}
