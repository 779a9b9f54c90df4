// The combo box wrapper's life and the routing of its messages: focus,
// the mouse, the close-up, the list's colours and its wrapper.

#include "skin/forms/wrappers/ComboWnd.h"

#include "skin/forms/wrappers/ComboListWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/controls/ComboBox.h"
#include "ui/forms/WinControl.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr platform::DWORD kComboKindBits = 3;
constexpr platform::DWORD kComboSimple = 1;
// The two low style bits hold the kind: 1 simple, 2 drop-down, 3 drop-down list. Bit 2 is set in
// both kinds that have a button and clear in the simple one, so testing it alone is enough.
constexpr platform::DWORD kComboHasButtonBit = 2;
constexpr int kComboButtonMargin = 2;
constexpr int kComboLeftEdge = 3;
constexpr const char* kComboListSectionName = "EDIT";

}  // namespace

TxComboBoxWnd::TxComboBoxWnd(platform::HWND handle, const std::string& sectionName, TSkinManager* manager,
                             TSkCommonData* skinData)
    : TxEditWnd(handle, sectionName.empty() ? std::string("COMBOBOX") : sectionName, manager, skinData),
      ListSkinData(std::make_unique<TSkCommonData>(nullptr, true)) {}

// The list's wrapper may already be gone, after WM_DESTROY or ScRemoveSkin; freeing it again then
// does nothing. The brush is owned here although its handle was given out as a message result.
TxComboBoxWnd::~TxComboBoxWnd() {
    FreeListWrapper();
    if (listBrush_) platform::DeleteObject(listBrush_);
}

// Clearing ListWnd matters as much as freeing the wrapper: ListColors takes up a list window only
// while this is null, so the next colour request can wrap a list afresh.
void TxComboBoxWnd::FreeListWrapper() {
    if (ListWrapper) RemoveComboListWnd(ListWrapper);
    ListWnd = nullptr;
}

platform::DWORD TxComboBoxWnd::WindowStyle() const {
    return static_cast<platform::DWORD>(platform::GetWindowLongPtr(WindowHandle, platform::GWL_STYLE));
}

bool TxComboBoxWnd::IsSimple() const { return (WindowStyle() & kComboKindBits) == kComboSimple; }

// In a window of 150 by 24 with a scroll bar width of 17, the button is {131, 2, 148, 22}, or {2,
// 2, 19, 22} when read right to left. A simple combo gets a width of 0, which makes PaintButton
// return early.
TRect TxComboBoxWnd::ButtonRect() {
    platform::RECT window{};
    platform::GetWindowRect(WindowHandle, &window);
    const int width = (WindowStyle() & kComboHasButtonBit) ? platform::GetSystemMetrics(platform::SM_CXVSCROLL) : 0;
    const bool rightToLeft =
        (platform::GetWindowLongPtr(WindowHandle, platform::GWL_EXSTYLE) & platform::WS_EX_RTLREADING) != 0;
    const int left = rightToLeft ? kComboButtonMargin : window.right - window.left - width - kComboButtonMargin;
    return {left, kComboButtonMargin, left + width, window.bottom - window.top - kComboButtonMargin};
}

bool TxComboBoxWnd::FocusOnOwnerEdit() const {
    const auto* combo = dynamic_cast<const TCustomComboBox*>(OwnerControl());
    const platform::HWND focus = platform::GetFocus();
    // A combo that is not a class library control fails the cast and gives false. The focus is
    // tested for null first, so that no focus at all cannot match an edit handle that is null.
    return combo && focus && focus == combo->EditHandle();
}

void TxComboBoxWnd::RepaintOwner() {
    if (!OwnerControl()) return;
    platform::InvalidateRect(WindowHandle, nullptr, 1);
    platform::UpdateWindow(WindowHandle);
}

// Draws the button directly, without invalidating the combo. It needs the DC of the whole window
// because ButtonRect counts from the window's corner, not the client area's.
void TxComboBoxWnd::PaintButtonInWindow() {
    if (Unhooked || !platform::IsWindowVisible(WindowHandle)) return;
    const platform::HDC dc = platform::GetWindowDC(WindowHandle);
    PaintButton(dc);
    platform::ReleaseDC(WindowHandle, dc);
}

// A returned handle stays valid until a different colour is asked for or the wrapper is destroyed,
// so callers must not delete it. The null test also keeps the initial colour 0 from passing for a
// brush already made.
platform::HBRUSH TxComboBoxWnd::ListBrush(std::uint32_t color) {
    if (listBrush_ && listBrushColor_ == color) return listBrush_;
    if (listBrush_) platform::DeleteObject(listBrush_);
    listBrushColor_ = color;
    listBrush_ = platform::CreateSolidBrush(color);
    return listBrush_;
}

void TxComboBoxWnd::ListColors(TMessage& m) {
    // Making the wrapper sends messages that can lead to another colour request; such a nested one
    // returns here at once. The guard object below resets the flag on every way out of the method.
    if (ListOpening) return;
    ListOpening = true;
    struct ListOpeningEnd {
        bool& flag;
        ~ListOpeningEnd() { flag = false; }
    } openingEnd{ListOpening};
    TxEditWnd::WndProc(m);
    if (!ListWnd) {
        ListWnd = reinterpret_cast<platform::HWND>(m.LParam);
        if (!ListWrapper && ListWnd) {
            const bool repaint = platform::SendMessage(WindowHandle, platform::CB_GETCOUNT, 0, 0) > 0;
            const bool wasWrapping = DialogWrapping;
            // DialogWrapping is borrowed for the one call that makes the wrapper: a combo without
            // an owner control passes on its own InDialog. The earlier value is put back straight
            // after.
            if (!OwnerControl()) DialogWrapping = InDialog;
            ListWrapper = MakeComboListWnd(ListWnd, IsSimple(), repaint, kComboListSectionName, SkinManager, nullptr);
            DialogWrapping = wasWrapping;
        }
    }
    // In a dialog the answer of the base class stands, and the section colours below are not
    // applied.
    if (!ListWnd || InDialog) return;
    TxSectionInfo info;
    // The list's window is asked which section it uses, and the answer comes back in info. An
    // index that is negative or not valid in the skin leaves the base class's colours in place.
    platform::SendMessage(ListWnd, SkinCommandMsg, MakeSkinWParam(ScGetSectionIndex),
                          reinterpret_cast<platform::LPARAM>(&info));
    TSkinManager* manager = SkinData->SkinManager();
    if (info.SectionIndex < 0 || !manager || !manager->Skin().SectionIndexValid(info.SectionIndex)) return;
    const TSkGeneralData& section = manager->Skin().GeneralData[static_cast<std::size_t>(info.SectionIndex)];
    const auto dc = reinterpret_cast<platform::HDC>(m.WParam);
    if (dc) {
        // A negative font colour means the section sets none, so the text colour already in the DC
        // is kept.
        if (section.FontColor[0] >= 0) platform::SetTextColor(dc, static_cast<platform::COLORREF>(section.FontColor[0]));
        platform::SetBkColor(dc, static_cast<platform::COLORREF>(section.Color));
    }
    // One brush per colour, kept: the list asks at every paint.
    m.Result = reinterpret_cast<platform::LRESULT>(ListBrush(static_cast<std::uint32_t>(section.Color)));
}

void TxComboBoxWnd::FocusLeft(TMessage& m) {
    // When the focus only moved into the combo's own edit line, the combo still counts as focused.
    // The flag is set before anything is repainted.
    SkinData->HasFocus = FocusOnOwnerEdit();
    SkinData->BgDirty = true;
    CallPrev(m);
    if (Unhooked) return;
    auto* owner = dynamic_cast<TWinControl*>(OwnerControl());
    if (HasHotLook(*SkinData) && owner && owner->CanFocus() && owner->TabStop())
        platform::SendMessage(owner->Handle(), platform::WM_NCPAINT, 0, 0);
    PaintButtonInWindow();
}

// A notice that changes nothing, the mouse already in or already out, is
// kept from the combo: it heard of that enter or leave once.
void TxComboBoxWnd::MouseEntered(TMessage& m) {
    if (SkinData->MouseInside) return;
    // The flag and the dirty mark are set before the base class is called, so whatever it paints
    // already uses the new state.
    SkinData->MouseInside = true;
    SkinData->BgDirty = true;
    TxEditWnd::WndProc(m);
    if (!Unhooked) RepaintOwner();
}

void TxComboBoxWnd::MouseLeft(TMessage& m) {
    if (!SkinData->MouseInside) return;
    if (FocusOnOwnerEdit()) SkinData->HasFocus = true;
    // Into the combo's own edit line: still inside.
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    platform::RECT window{};
    platform::GetWindowRect(WindowHandle, &window);
    // The right and bottom edges are outside: in a window from 100 to 250, x at 249 is inside and
    // 250 is not. MouseInside stays true on this return, so the enter notice that follows is
    // dropped by MouseEntered.
    if (cursor.x >= window.left && cursor.x < window.right && cursor.y >= window.top && cursor.y < window.bottom) return;
    SkinData->MouseInside = false;
    SkinData->BgDirty = true;
    TxEditWnd::WndProc(m);
    if (!Unhooked) RepaintOwner();
}

void TxComboBoxWnd::WndProc(TMessage& m) {
    if (Unhooked || !SkinData || !SkinData->HasSkin()) {
        TxEditWnd::WndProc(m);
        return;
    }
    if (m.Msg == SkinCommandMsg) {
        switch (SkinCommandOf(m.WParam)) {
            case ScRemoveSkin:
                // The command names the manager whose skin goes. For another manager this breaks
                // out to the base class below and the list keeps its wrapper.
                if (reinterpret_cast<TSkinManager*>(m.LParam) != SkinManager) break;
                TxEditWnd::WndProc(m);
                FreeListWrapper();
                return;
            case ScMouseEnter:
            case ScMouseLeave:
                TxEditWnd::WndProc(m);
                PaintButtonInWindow();
                return;
            default: break;
        }
        TxEditWnd::WndProc(m);
        return;
    }
    switch (m.Msg) {
        case platform::WM_SETFOCUS:
        case platform::WM_LBUTTONUP:
            TxEditWnd::WndProc(m);
            PaintButtonInWindow();
            return;
        case platform::WM_KILLFOCUS:
        case CM_EXIT: FocusLeft(m); return;
        case platform::WM_PAINT: Paint(m); return;
        // Reports the background as erased without drawing it, which avoids a flash before Paint
        // has the combo draw itself.
        case platform::WM_ERASEBKGND: m.Result = 1; return;
        case platform::WM_DRAWITEM:
            CallPrev(m);
            RepaintOwner();
            return;
        case platform::WM_NCCALCSIZE:
            TxEditWnd::WndProc(m);
            // Set after the base class has measured the frame, so that this value is the one that
            // remains.
            LeftEdge = kComboLeftEdge;
            return;
        case platform::WM_COMMAND:
        case CN_COMMAND: {
            // CN_COMMAND counts for every kind of combo, WM_COMMAND only for one with an edit line
            // and a button. The message goes on to the base class either way.
            const bool dropDown = m.Msg == CN_COMMAND || (WindowStyle() & kComboKindBits) == platform::CBS_DROPDOWN;
            if (dropDown && platform::HIWORD(static_cast<platform::DWORD>(m.WParam)) == platform::CBN_CLOSEUP) {
                // PaintButton draws the button pressed while the list is visible, so it has to be
                // drawn again once the list closes.
                SkinData->BgDirty = true;
                PaintButtonInWindow();
            }
            break;
        }
        case platform::WM_CTLCOLORLISTBOX: ListColors(m); return;
        case CM_SELECTIONCOLORS:
            // The item on the face keeps the system's highlight, as the print draws it.
            if (m.LParam && m.WParam == 0) *reinterpret_cast<TSelectionColors*>(m.LParam) = SelectionColors();
            return;
        case platform::WM_PRINT: Print(m); return;
        case CM_MOUSEENTER: MouseEntered(m); return;
        case CM_MOUSELEAVE: MouseLeft(m); return;
        case platform::WM_DESTROY:
            // The list's wrapper goes with the combo's window, not with this object.
            FreeListWrapper();
            break;
        default: break;
    }
    TxEditWnd::WndProc(m);
}
