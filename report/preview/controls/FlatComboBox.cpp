/*
 * Draws a combo box with a flat frame and button that light up under the mouse, with the focus or
 * while dropped down. Messages that change this look update the state and ask for a repaint, and
 * Paint derives the colours from the current state. The drop-down list is a window of its own, so
 * its procedure is replaced to give it the box's width and height. A map from list window to box
 * links the two, and an entry must be gone before its box is.
 */
#include "report/preview/controls/FlatComboBox.h"
#include "ui/core/PublishedProperties.h"

#include "report/preview/controls/BlendColors.h"

#include "platform/window/ControlMessages.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace {

constexpr int StartWidth = 100;
// The tints are percentages of the highlight colour mixed into the window colour.
constexpr int HotTint = 30;
constexpr int DroppedTint = 50;
// Each row starts one pixel further right and ends one earlier, so the rows are 5, 3 and 1 wide
// and form a triangle pointing down.
constexpr int ArrowRows = 3;
constexpr int ArrowSpan = 5;

// Each replaced list procedure: its box and the procedure it replaced.
struct TListHook {
    TrpCustomComboBox* Box;
    platform::WNDPROC Previous;
};

// The list procedure is told only the window handle, so this map is its way back to the box and to
// the procedure it replaced.
std::unordered_map<platform::HWND, TListHook>& ListHooks() {
    static std::unordered_map<platform::HWND, TListHook> hooks;
    return hooks;
}

}  // namespace

const TClassInfo& TrpCustomComboBox::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpCustomComboBox>("TrpCustomComboBox", TCustomComboBox::StaticClass()).Build();
    return info;
}

const TClassInfo& TrpComboBox::StaticClass() {
    using C = TrpComboBox;
    static const TClassInfo info =
        TPublished<C>("TrpComboBox", TrpCustomComboBox::StaticClass())
            .Integer("ListWidth", [](const C& c) { return c.ListWidth; }, [](C& c, int w) { c.ListWidth = w; }, 0)
            .Boolean("ReadOnly", &C::ReadOnly, &C::SetReadOnly, false)
            .Build();
    return info;
}

TrpCustomComboBox::TrpCustomComboBox(TComponent* owner) : TCustomComboBox(owner) {
    SetStyle(TComboBoxStyle::csDropDown);
    SetItemHeight(TextItemHeight());
    SetBounds(Left(), Top(), StartWidth, Height());
}

// Without this the list's procedure could still reach a box that no longer exists.
TrpCustomComboBox::~TrpCustomComboBox() { ReleaseList(); }

void TrpCustomComboBox::CreateParams(TCreateParams& p) {
    TCustomComboBox::CreateParams(p);
    // The three kinds share bits, drop-down list being simple and drop-down together, so they are
    // cleared as a group before one is set. The result is an editable drop-down with rows of one
    // height, whatever the base class asked for.
    constexpr platform::DWORD kinds = platform::CBS_SIMPLE | platform::CBS_DROPDOWN | platform::CBS_DROPDOWNLIST |
                                      platform::CBS_OWNERDRAWFIXED | platform::CBS_OWNERDRAWVARIABLE;
    p.Style = (p.Style & ~kinds) | platform::CBS_DROPDOWN | platform::CBS_OWNERDRAWFIXED;
}

void TrpCustomComboBox::ListWindowMade(platform::HWND list) {
    // A box hooks one list at a time; a former list gets its own procedure back first.
    ReleaseList();
    const auto previous = reinterpret_cast<platform::WNDPROC>(platform::GetWindowLongPtr(list, platform::GWLP_WNDPROC));
    // The entry is stored before the procedure is swapped, so that the first message to arrive
    // already finds it.
    ListHooks()[list] = TListHook{this, previous};
    list_ = list;
    platform::SetWindowLongPtr(list, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&ListProcedure));
}

// May be called repeatedly: list_ is null after the first call, and null has no entry in the map.
void TrpCustomComboBox::ReleaseList() {
    const platform::HWND list = std::exchange(list_, nullptr);
    const auto hook = ListHooks().find(list);
    if (hook == ListHooks().end()) return;
    // The window may already be gone, and then there is no procedure to put back.
    if (platform::IsWindow(list))
        platform::SetWindowLongPtr(list, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(hook->second.Previous));
    ListHooks().erase(hook);
}

platform::LRESULT TrpCustomComboBox::ListProcedure(platform::HWND list, platform::UINT msg, platform::WPARAM wParam,
                                                   platform::LPARAM lParam) {
    const auto hook = ListHooks().find(list);
    if (hook == ListHooks().end()) return platform::DefWindowProc(list, msg, wParam, lParam);
    // A copy, because the entry is erased at WM_NCDESTROY while the replaced procedure must still
    // be called below.
    const TListHook entry = hook->second;
    if (msg == platform::WM_WINDOWPOSCHANGING) {
        // The list takes the box's width for it and its rows' height; its own handling is skipped.
        auto* position = reinterpret_cast<platform::WINDOWPOS*>(lParam);
        position->cx = entry.Box->ListWidth > 0 ? entry.Box->ListWidth : entry.Box->Width();
        position->cy = entry.Box->DropDownHeight();
        return 0;
    }
    // The last message a window gets, so the box forgets the list here and ReleaseList later finds
    // nothing to undo.
    if (msg == platform::WM_NCDESTROY) {
        entry.Box->list_ = nullptr;
        ListHooks().erase(hook);
    }
    return platform::CallWindowProc(entry.Previous, list, msg, wParam, lParam);
}

// Height of the rows to show plus 2 pixels. With DropDownCount 8, 3 items and rows of 16 it is 50;
// an empty list still gets one row, 18.
int TrpCustomComboBox::DropDownHeight() {
    int count = Items().Count();
    if (DropDownCount > 0 && count > 0) {
        auto rows = static_cast<std::int16_t>(std::min(DropDownCount, count));
        return ItemHeight() * rows + 2;
    }
    return ItemHeight() + 2;
}

// In the designer the box is drawn as hot without mouse or focus.
bool TrpCustomComboBox::Hot() const {
    return ComponentState().Contains(TComponentStateItem::csDesigning) || DroppedDown() || Focused() || mouseInside_;
}

// 2 is dropped down, 1 hot, 0 at rest. The list is tested first because a dropped box is hot as
// well.
int TrpCustomComboBox::ButtonState() const {
    if (DroppedDown()) return 2;
    return Hot() ? 1 : 0;
}

void TrpCustomComboBox::CreateWnd() {
    TCustomComboBox::CreateWnd();
    // A new window knows nothing of the flag, so it is applied again each time one is made. This
    // also serves a SetReadOnly call made before there was a window.
    SetEditReadOnly(readOnly_);
}

void TrpCustomComboBox::SetReadOnly(bool value) {
    readOnly_ = value;
    if (HandleAllocated()) SetEditReadOnly(value);
}

void TrpCustomComboBox::Dispatch(TMessage& m) {
    switch (m.Msg) {
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            // Recorded for a disabled box too, so the state is right once it is enabled.
            mouseInside_ = m.Msg == CM_MOUSEENTER;
            if (Enabled()) Invalidate();
            break;
        case CM_FONTCHANGED:
            // Rows as high as the new font's text, and a window made for them.
            TCustomComboBox::Dispatch(m);
            SetItemHeight(TextItemHeight());
            if (HandleAllocated()) RecreateWnd();
            // The base class has already had this message above, so it must not reach the call at
            // the end.
            return;
        case CM_ENABLEDCHANGED:
        case platform::WM_SETFOCUS:
        case platform::WM_KILLFOCUS: Invalidate(); break;
        default: break;
    }
    TCustomComboBox::Dispatch(m);
}

void TrpCustomComboBox::Paint() {
    TCustomComboBox::Paint();
    TCanvas& c = *Canvas();
    // A disabled box shows neither the hot state nor a separate button, just a grey field with a
    // frame and a grey arrow.
    if (!Enabled()) {
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        c.Brush()->SetColor(clBtnFace);
        c.FillRect(ClientRect());
        c.Brush()->SetColor(clBtnShadow);
        c.FrameRect(ClientRect());
        PaintArrow(c, clGrayText);
        return;
    }
    if (TextInset > 0) {
        // The area left of the text belongs to the item drawing: the window
        // colour, then whatever OnDrawItem shows there for the chosen item.
        const TRect inset{3, 3, TextInset + 3, Height() - 3};
        c.Brush()->SetStyle(TBrushStyle::bsSolid);
        c.Brush()->SetColor(clWindow);
        c.FillRect(inset);
        if (OnDrawItem) OnDrawItem(this, ItemIndex(), inset, TOwnerDrawState{TOwnerDrawStateItem::odComboBoxEdit});
    }
    PaintFrame(c, Hot());
    PaintButton(c, ButtonState());
}

// The room left for the text between the inset and the button. On a box too narrow for both, the
// right edge stops at the left one, so the width is 0 and not negative.
TRect TrpCustomComboBox::EditRect() const {
    return {3 + TextInset, 3, std::max(3 + TextInset, Width() - DropButtonWidth - 5), Height() - 3};
}

void TrpCustomComboBox::PaintFrame(TCanvas& c, bool hot) {
    TRect r = ClientRect();
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    c.Brush()->SetColor(hot ? clHighlight : clBtnFace);
    c.FrameRect(r);
    c.Brush()->SetColor(clWindow);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    c.FrameRect(r);
    // The innermost ring ends short of the button, which PaintButton fills afterwards.
    c.FrameRect({r.Left + 1, r.Top + 1, r.Right - 1 - (DropButtonWidth + 2), r.Bottom - 1});
}

void TrpCustomComboBox::PaintButton(TCanvas& c, int state) {
    const int w = Width(), h = Height();
    TRect button{w - DropButtonWidth - 3, 1, w - 1, h - 1};
    c.Brush()->SetStyle(TBrushStyle::bsSolid);
    // One pixel left of the button, where the line between text and button is drawn.
    const int lineX = w - (DropButtonWidth + 4);
    if (state == 0) {
        c.Brush()->SetColor(clBtnFace);
        c.FillRect(button);
        c.Brush()->SetColor(clWindow);
        c.FrameRect(button);
        c.Pen()->SetColor(clWindow);
    } else {
        c.Brush()->SetColor(BlendColors(clHighlight, clWindow, state == 1 ? HotTint : DroppedTint));
        c.FillRect(button);
        c.Pen()->SetColor(clHighlight);
    }
    c.MoveTo(lineX, 1);
    c.LineTo(lineX, h - 1);
    PaintArrow(c, state == 2 ? clCaptionText : clBtnText);
}

void TrpCustomComboBox::PaintArrow(TCanvas& c, TColor color) {
    // The arrow's place is worked out from the right edge, so it follows the button when the box
    // changes width.
    const int x = DropButtonWidth / 2 + Width() - DropButtonWidth - 4;
    const int y = (Height() - 4) / 2 + 1;
    c.Pen()->SetColor(color);
    c.Pen()->SetWidth(1);
    for (int i = 0; i < ArrowRows; ++i) {
        c.MoveTo(x + i, y + i);
        c.LineTo(x - i + ArrowSpan, y + i);
    }
}
