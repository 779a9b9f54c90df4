// The combo box's owner-drawn items: the window style that asks for them,
// the WM_DRAWITEM request to the parent for each item, and the reflected
// request (CN_DRAWITEM) that lands in DrawItem; with rows of varying height
// the WM_MEASUREITEM request for each row, reflected (CN_MEASUREITEM) to MeasureItem.

#include "ui/controls/ComboBox.h"

#include "ui/core/ScopeGuards.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/OwnerDraw.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>

// Both owner-drawn styles are drop-down lists with one more bit, so they have no edit line. The
// return after the switch serves a value outside the enumeration.
platform::DWORD TCustomComboBox::WindowStyleOf(TComboBoxStyle style) {
    switch (style) {
        case TComboBoxStyle::csSimple: return platform::CBS_SIMPLE;
        case TComboBoxStyle::csDropDown: return platform::CBS_DROPDOWN;
        case TComboBoxStyle::csDropDownList: return platform::CBS_DROPDOWNLIST;
        case TComboBoxStyle::csOwnerDrawFixed: return platform::CBS_DROPDOWNLIST | platform::CBS_OWNERDRAWFIXED;
        case TComboBoxStyle::csOwnerDrawVariable: return platform::CBS_DROPDOWNLIST | platform::CBS_OWNERDRAWVARIABLE;
    }
    return platform::CBS_DROPDOWN;
}

void TCustomComboBox::CreateParams(TCreateParams& p) {
    TCustomControl::CreateParams(p);
    // PaintItem reads these bits back from the window to learn whether to ask the parent.
    p.Style |= WindowStyleOf(style_);
    // The edit window paints its own part.
    if (IsEditable()) p.Style |= platform::WS_CLIPCHILDREN;
}

// Draws one item, directly through DrawItem or by way of the parent. In the second case DrawItem
// runs only if the parent reflects the request as CN_DRAWITEM, which AnswerComboMessage hands to
// DrawItemRequest.
void TCustomComboBox::PaintItem(TCanvas& c, int index, const TRect& r, TOwnerDrawState state) {
    constexpr platform::DWORD ownerDraw = platform::CBS_OWNERDRAWFIXED | platform::CBS_OWNERDRAWVARIABLE;
    const platform::HWND parent = HandleAllocated() ? platform::GetParent(Handle()) : nullptr;
    // The window's real style decides, not style_, so an owner-draw bit that a derived class adds
    // in CreateParams counts as well.
    if (!parent || !(platform::GetWindowLongPtr(Handle(), platform::GWL_STYLE) & ownerDraw)) {
        DrawItem(c, index, r, state);
        return;
    }
    if (!Enabled()) state.Include(TOwnerDrawStateItem::odDisabled);
    platform::DRAWITEMSTRUCT request;
    request.CtlType = platform::ODT_COMBOBOX;
    request.CtlID = static_cast<platform::UINT>(platform::GetDlgCtrlID(Handle()));
    // An index of -1, for no item, becomes the largest unsigned number here; the cast to int in
    // DrawItemRequest turns it back into -1.
    request.itemID = static_cast<platform::UINT>(index);
    request.itemAction = platform::ODA_DRAWENTIRE;
    request.itemState = state.Mask();
    request.hwndItem = Handle();
    request.hDC = c.Handle();
    request.rcItem = r;
    if (index >= 0 && index < items_.Count())
        request.itemData = reinterpret_cast<platform::ULONG_PTR>(items_.Object(index));
    // SendMessage returns after the parent is done, so the request can live on the stack.
    platform::SendMessage(parent, platform::WM_DRAWITEM, request.CtlID, reinterpret_cast<platform::LPARAM>(&request));
}

void TCustomComboBox::DrawItemRequest(TMessage& m) {
    const auto* request = reinterpret_cast<const platform::DRAWITEMSTRUCT*>(m.LParam);
    if (!request || !request->hDC) return;
    // The request's state bits are the owner-draw state's elements, bit for bit.
    const auto state = TOwnerDrawState::FromMask(request->itemState & 0xFFFFu);
    TCanvas& canvas = *Canvas();
    // The canvas is switched only when the request brings another device context than its own.
    // HandleAllocated is asked before Handle, and a canvas that had none gets null back.
    const bool borrowed = !canvas.HandleAllocated() || canvas.Handle() != request->hDC;
    const platform::HDC before = borrowed && canvas.HandleAllocated() ? canvas.Handle() : nullptr;
    if (borrowed) canvas.SetHandle(request->hDC);
    // Runs on every way out, also when DrawItem throws, so the canvas does not keep a device
    // context that belongs to the sender.
    ScopeExit giveBack([&] {
        if (borrowed) canvas.SetHandle(before);
    });
    DrawItem(canvas, static_cast<int>(request->itemID), TRect(request->rcItem), state);
    m.Result = 1;
}

int TCustomComboBox::AskRowHeight(int index) {
    const platform::HWND parent = HandleAllocated() ? platform::GetParent(Handle()) : nullptr;
    if (!parent) return 0;
    platform::MEASUREITEMSTRUCT request;
    request.CtlType = platform::ODT_COMBOBOX;
    request.CtlID = static_cast<platform::UINT>(platform::GetDlgCtrlID(Handle()));
    request.itemID = static_cast<platform::UINT>(index);
    // The request starts with the common height, so this is what comes back when nobody changes
    // it. Without a window or a parent the method answers 0 and asks nothing.
    request.itemHeight = static_cast<platform::UINT>(ItemHeight());
    if (index >= 0 && index < items_.Count())
        request.itemData = reinterpret_cast<platform::ULONG_PTR>(items_.Object(index));
    platform::SendMessage(parent, platform::WM_MEASUREITEM, request.CtlID,
                          reinterpret_cast<platform::LPARAM>(&request));
    return static_cast<int>(request.itemHeight);
}

// Asks for each row in turn and last, with index -1, for the edit area. With rows of one height no
// request goes out.
void TCustomComboBox::MeasureRows() {
    if (!HasVariableRows()) return;
    for (int i = 0; i < items_.Count(); ++i) items_.SetRowHeight(i, AskRowHeight(i));
    SetEditItemHeight(AskRowHeight(-1));
}

// `height` arrives holding ItemHeight, set by MeasureItemRequest, and whatever it holds afterwards
// goes back in the request.
void TCustomComboBox::MeasureItem(int index, int& height) { FireEvent(OnMeasureItem, this, index, height); }

void TCustomComboBox::MeasureItemRequest(TMessage& m) {
    auto* request = reinterpret_cast<platform::MEASUREITEMSTRUCT*>(m.LParam);
    if (!request) return;
    int height = ItemHeight();
    if (HasVariableRows()) MeasureItem(static_cast<int>(request->itemID), height);
    // At least one pixel: a handler's 0 or negative height would otherwise reach the unsigned
    // field.
    request->itemHeight = static_cast<platform::UINT>(std::max(height, 1));
    m.Result = 1;
}
