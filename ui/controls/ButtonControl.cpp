/*
 * Tracks presses by mouse and space bar, answers the button messages and draws the caption for the
 * controls built on it. Three separate sources make the control look pushed: the mouse tracker,
 * spaceHeld_ and highlighted_. A finished press, a BM_CLICK or an accelerator ends in the virtual
 * UserClick, where a descendant decides what a click means. That call may free the control, so the
 * paths here touch no member after it.
 */
#include "ui/controls/ButtonControl.h"

#include "ui/core/PublishedProperties.h"

#include "platform/gdi/DeviceContexts.h"
#include "platform/text/DrawText.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/Focus.h"
#include "platform/window/Icons.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"

const TClassInfo& TButtonControl::StaticClass() {
    static const TClassInfo info = TPublished<TButtonControl>("TButtonControl", TCustomControl::StaticClass()).Build();
    return info;
}

TButtonControl::TButtonControl(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    // Clicks come from the press tracking, not from every release inside.
    ControlStyle.Exclude(TControlStyleItem::csClickEvents);
    ControlStyle.Exclude(TControlStyleItem::csDoubleClicks);
}

platform::LRESULT TButtonControl::CheckValue() const { return platform::BST_UNCHECKED; }

void TButtonControl::NotifyClicked() {
    platform::HWND parent = HandleAllocated() ? platform::GetParent(Handle()) : nullptr;
    // With no window or no parent nothing is sent, and the caller has to notice that itself, as
    // TButton::UserClick does with its flag.
    if (!parent) return;
    platform::SendMessage(parent, platform::WM_COMMAND,
                          platform::MAKEWPARAM(static_cast<platform::WORD>(platform::GetDlgCtrlID(Handle())),
                                               platform::BN_CLICKED),
                          reinterpret_cast<platform::LPARAM>(Handle()));
}

void TButtonControl::ButtonMessage(TMessage& m) {
    switch (m.Msg) {
        case platform::BM_GETCHECK: m.Result = CheckValue(); return;
        case platform::BM_SETCHECK: SetCheckValue(m.WParam); return;
        case platform::BM_GETSTATE:
            // One answer joins the check value with the pushed, focus and hot bits, so CheckValue
            // must keep to the check bits.
            m.Result = CheckValue() | (Pushed() ? platform::BST_PUSHED : 0) | (Focused() ? platform::BST_FOCUS : 0) |
                       (hot_ ? platform::BST_HOT : 0);
            return;
        case platform::BM_SETSTATE:
            // Only the look changes: BM_SETSTATE shows the button pushed or released and never
            // clicks. An unchanged state is not repainted.
            if (highlighted_ != (m.WParam != 0)) {
                highlighted_ = m.WParam != 0;
                Invalidate();
            }
            return;
        case platform::BM_GETIMAGE:
            m.Result = reinterpret_cast<platform::LRESULT>(m.WParam == platform::IMAGE_ICON     ? iconImage_
                                                           : m.WParam == platform::IMAGE_BITMAP ? bitmapImage_
                                                                                                : nullptr);
            return;
        case platform::BM_SETIMAGE: {
            // Icon and bitmap have a slot each, and other image types are ignored. The sender gets
            // the previous handle back as the result; nothing here frees either one.
            platform::HANDLE* slot = m.WParam == platform::IMAGE_ICON     ? &iconImage_
                                     : m.WParam == platform::IMAGE_BITMAP ? &bitmapImage_
                                                                          : nullptr;
            if (!slot) return;
            m.Result = reinterpret_cast<platform::LRESULT>(*slot);
            *slot = reinterpret_cast<platform::HANDLE>(m.LParam);
            Invalidate();
            return;
        }
        case platform::BM_CLICK:
            // UserClick does not test for a disabled control, so the test stands here.
            if (Enabled()) UserClick();
            return;
        default: return;
    }
}

void TButtonControl::Dispatch(TMessage& m) {
    // BM_SETSTYLE lies inside this range of numbers but is left to the inherited handling.
    if (m.Msg >= platform::BM_GETCHECK && m.Msg <= platform::BM_SETIMAGE && m.Msg != platform::BM_SETSTYLE) {
        ButtonMessage(m);
        return;
    }
    if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) {
        hot_ = m.Msg == CM_MOUSEENTER;
    } else if (m.Msg == platform::WM_KILLFOCUS) {
        // Losing the focus drops a press that is under way, so a space bar released later finds
        // spaceHeld_ false and does not click.
        spaceHeld_ = false;
        tracker_.Cancel();
        Invalidate();
    } else if (m.Msg == platform::WM_SETFOCUS) {
        Invalidate();
    } else if (m.Msg == CM_DIALOGCHAR) {
        // Alt and the letter the caption marks: focused and clicked.
        if (IsAccel(static_cast<char32_t>(m.WParam), Caption()) && CanFocus()) {
            SetFocus();
            UserClick();
            m.Result = 1;
        }
        return;
    }
    TCustomControl::Dispatch(m);
}

void TButtonControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        // The focus moves first, so that whatever the change runs is over before the press begins.
        if (CanFocus() && !Focused()) SetFocus();
        tracker_.Press(ClientRect().Contains({x, y}));
        // The capture brings moves and the release here even when the pointer has left the window;
        // without it the press could stay held.
        platform::SetCapture(Handle());
        Invalidate();
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TButtonControl::MouseMove(TShiftState shift, int x, int y) {
    if (tracker_.Held()) {
        bool was = tracker_.Pushed();
        tracker_.Move(ClientRect().Contains({x, y}));
        // Repaints only when the pointer crosses the edge, not at each move.
        if (was != tracker_.Pushed()) Invalidate();
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TButtonControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft && tracker_.Held()) {
        // The tracker settles the click before the capture is given up, so nothing that runs on
        // losing the capture can alter the answer.
        bool click = tracker_.Release(ClientRect().Contains({x, y}));
        if (platform::GetCapture() == Handle()) platform::ReleaseCapture();
        Invalidate();
        TCustomControl::MouseUp(button, shift, x, y);
        // The click comes last, after the inherited MouseUp, because the control may not survive
        // it.
        if (click) UserClick();
        return;
    }
    TCustomControl::MouseUp(button, shift, x, y);
}

void TButtonControl::CancelSpacePress() {
    if (!spaceHeld_) return;
    // Clearing the flag is enough, as DoKeyUp clicks only while it is set.
    spaceHeld_ = false;
    Invalidate();
}

bool TButtonControl::DoKeyDown(platform::WORD& key, TShiftState shift) {
    // Inherited handling goes first and may use up the key; true means that the key is done with.
    if (TCustomControl::DoKeyDown(key, shift)) return true;
    // A held key repeats its key-down; the flag lets only the first one start a press.
    if (key == platform::VK_SPACE && !spaceHeld_) {
        spaceHeld_ = true;
        Invalidate();
        return true;
    }
    return false;
}

bool TButtonControl::DoKeyUp(platform::WORD& key, TShiftState shift) {
    if (TCustomControl::DoKeyUp(key, shift)) return true;
    // A release counts only if the press began here, not when the focus arrived with the space bar
    // already down.
    if (key == platform::VK_SPACE && spaceHeld_) {
        spaceHeld_ = false;
        Invalidate();
        UserClick();
        return true;
    }
    return false;
}

void TButtonControl::DrawCaption(const TRect& r, unsigned flags) {
    TCanvas& c = *Canvas();
    c.SetFont(Font());
    c.Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    platform::RECT rect = r;
    std::string caption = Caption();
    c.TextExtent("");  // puts the font into the context for DrawText
    platform::HDC dc = c.Handle();
    platform::SetBkMode(dc, platform::TRANSPARENT);
    // Colours such as clGrayText name a system colour, which ColorToRGB turns into the real value
    // that the device context needs.
    platform::SetTextColor(dc, ColorToRGB(c.Font()->Color()));
    platform::DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &rect, flags);
}
