/*
 * Routes skin commands and ordinary messages to controls and answers small questions about them. A
 * skin command travels as SkinCommandMsg with its number packed into WParam: SendSkinCommand uses
 * SendMessage for a control with a window and Perform for one without, and the colour, notice and
 * broadcast routines build on the same two paths. Walks start from the control tree or from the
 * window tree, depending on what the caller holds. AnimationRunning is the only shared state, and
 * here it holds back NotifyChildrenParentUpdated alone.
 */
#include "skin/core/ctrlutils/ControlUtilities.h"

#include "skin/core/manager/SkinCommands.h"

#include "ui/controls/Frame.h"
#include "ui/forms/CustomControl.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Colors.h"

#include "platform/text/DrawText.h"
#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

bool AnimationRunning = false;

namespace {

// Returned when there is no control or window to ask, and also sent as the LParam of both
// ScGetBackgroundColor requests below.
constexpr std::uint32_t kNoControlColor = 0xFF00FF;

bool ControlDestroying(const TControl* control) { return control->IsDestroying(); }

platform::LRESULT Send(platform::HWND window, const TMessage& message) {
    return platform::SendMessage(window, message.Msg, message.WParam, message.LParam);
}

}  // namespace

platform::LRESULT SendSkinCommandToWnd(platform::HWND window, std::uint16_t command, platform::LPARAM lParam) {
    return platform::SendMessage(window, SkinCommandMsg, MakeSkinWParam(command), lParam);
}

// A result of 0 is ambiguous: the control may be null, be going away, have no window yet, or have
// answered 0 itself. HandleAllocated is tested before Handle() is read, so a command goes only to
// windows that already exist.
platform::LRESULT SendSkinCommand(TControl* control, std::uint16_t command, platform::LPARAM lParam) {
    if (!control) return 0;
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        if (ControlDestroying(windowed) || !windowed->HandleAllocated()) return 0;
        return SendSkinCommandToWnd(windowed->Handle(), command, lParam);
    }
    return control->Perform(SkinCommandMsg, MakeSkinWParam(command), lParam);
}

bool SkinCommandAnswered(platform::HWND window, std::uint16_t command) {
    return SendSkinCommandToWnd(window, command, 0) == 1;
}

// The control's pointer travels in LParam. SendMessage returns only after the form has handled the
// command, so the caller must keep the control alive just for the length of this call. Controls
// still loading or on a form being designed are not announced.
void RequestChildSkinning(TControl* control) {
    if (!control || control->IsLoading() ||
        control->ComponentState().Contains(TComponentStateItem::csDesigning))
        return;
    TCustomForm* form = control->ParentForm();
    if (form && form->HandleAllocated())
        SendSkinCommandToWnd(form->Handle(), ScChildCreated, reinterpret_cast<platform::LPARAM>(control));
}

// A windowed control without a window gets 0 from SendSkinCommand, so its own Color is used.
// ColorToRGB is applied on both paths because either value may be a system colour code.
std::uint32_t GetControlBgColor(TControl* control) {
    if (!control) return kNoControlColor;
    // Windowed or not, a control the skin paints says so to command 7.
    if (SendSkinCommand(control, ScIsSkinned, 0) != 1) return ColorToRGB(control->Color());
    return ColorToRGB(static_cast<TColor>(control->Perform(SkinCommandMsg, MakeSkinWParam(ScGetBackgroundColor), kNoControlColor)));
}

// Unlike GetControlBgColor this does not ask ScIsSkinned first, so the result is whatever the
// window answers to the command.
std::uint32_t GetWindowBgColor(platform::HWND window) {
    if (!window) return kNoControlColor;
    return ColorToRGB(static_cast<TColor>(SendSkinCommandToWnd(window, ScGetBackgroundColor, kNoControlColor)));
}

// Reaches direct children only; passing the notice further down is left to whoever receives it.
// Windowed children need an existing, showing window, TGraphicControl children are passed over,
// and other windowless children are told by Perform.
void NotifyChildrenParentUpdated(TControl* control) {
    auto* container = dynamic_cast<TWinControl*>(control);
    if (AnimationRunning || !container) return;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (ControlDestroying(child)) continue;
        if (auto* windowed = dynamic_cast<TWinControl*>(child)) {
            if (windowed->HandleAllocated() && windowed->IsShowing())
                SendSkinCommandToWnd(windowed->Handle(), ScParentUpdated, 0);
        } else if (!dynamic_cast<TGraphicControl*>(child)) {
            child->Perform(SkinCommandMsg, MakeSkinWParam(ScParentUpdated), 0);
        }
    }
}

// Walks the direct children in Z order from the top. It does not look at AnimationRunning, so a
// caller that wants silence during an animation must test the flag itself.
void NotifyChildWindowsParentUpdated(platform::HWND window) {
    for (platform::HWND child = platform::GetWindow(window, platform::GW_CHILD); child;
         child = platform::GetWindow(child, platform::GW_HWNDNEXT))
        if (platform::GetWindowLong(child, platform::GWL_STYLE) & platform::WS_CHILD)
            SendSkinCommandToWnd(child, ScParentUpdated, 0);
}

// A skinned window gets the message and its children are not visited, so passing it on is that
// window's business. An unskinned window is only a passage: with a form holding a plain panel that
// holds a skinned button, the panel does not answer ScIsSkinned with 1, its children are walked,
// and the button receives the message. Answers are dropped and `message` stays unchanged.
void BroadcastToChildren(TControl* control, TMessage& message) {
    auto* container = dynamic_cast<TWinControl*>(control);
    if (!container) return;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (ControlDestroying(child)) return;
        auto* windowed = dynamic_cast<TWinControl*>(child);
        if (!windowed || !windowed->HandleAllocated())
            child->Perform(message.Msg, message.WParam, message.LParam);
        else if (SkinCommandAnswered(windowed->Handle(), ScIsSkinned))
            Send(windowed->Handle(), message);
        else
            BroadcastToChildren(windowed, message);
    }
}

namespace {
// Packs both values into the single LPARAM that EnumChildWindows passes along. It can live on the
// caller's stack because the enumeration ends before that call returns.
struct TChildBroadcast {
    platform::HWND parent;
    const TMessage* message;
};
// EnumChildWindows also visits grandchildren and deeper windows, hence the GetParent test.
// Returning 1 keeps the enumeration going.
platform::BOOL SendToDirectChild(platform::HWND child, platform::LPARAM data) {
    const auto* b = reinterpret_cast<const TChildBroadcast*>(data);
    if (platform::GetParent(child) == b->parent) Send(child, *b->message);
    return 1;
}
}  // namespace

void BroadcastToChildWindows(platform::HWND window, TMessage& message) {
    TChildBroadcast b{window, &message};
    platform::EnumChildWindows(window, &SendToDirectChild, reinterpret_cast<platform::LPARAM>(&b));
}

TPoint GetMousePos() {
    platform::POINT p{};
    platform::GetCursorPos(&p);
    return {p.x, p.y};
}

// Having a parent is part of being ready, so a control without one, such as a top-level form,
// gives false. The window test applies to windowed controls only.
bool ControlIsReady(const TControl* control) {
    if (!control) return false;
    if (auto* windowed = dynamic_cast<const TWinControl*>(control); windowed && !windowed->HandleAllocated())
        return false;
    if (control->ControlState.Contains(TControlStateItem::csCreating) ||
        control->ControlState.Contains(TControlStateItem::csReadingState))
        return false;
    return !control->IsLoading() && !ControlDestroying(control) && control->Parent();
}

bool Designing(const TControl* control) {
    return control->ComponentState().Contains(TComponentStateItem::csDesigning);
}

// Starts with the component itself, so a form gives itself. The walk follows Owner, not Parent: a
// control placed on one form but owned by another gives the owning form.
TCustomForm* GetOwnerForm(TComponent* component) {
    for (TComponent* c = component; c; c = c->Owner())
        if (auto* form = dynamic_cast<TCustomForm*>(c)) return form;
    return nullptr;
}

TCustomFrame* GetOwnerFrame(TControl* control) {
    for (TComponent* c = control; c; c = c->Owner())
        if (auto* frame = dynamic_cast<TCustomFrame*>(c)) return frame;
    return nullptr;
}

// The offset is the client corner's distance from the window's corner, both in screen coordinates.
// With the window at (100, 50) and its client corner at (108, 81), dx is 8 and dy is 31, so a 300
// by 200 client area becomes (8, 31, 308, 231).
TRect GetClientRectInWindow(platform::HWND window) {
    platform::RECT client{}, frame{};
    platform::GetClientRect(window, &client);
    platform::GetWindowRect(window, &frame);
    platform::POINT origin{0, 0};
    platform::ClientToScreen(window, &origin);
    const int dx = origin.x - frame.left, dy = origin.y - frame.top;
    return {client.left + dx, client.top + dy, client.right + dx, client.bottom + dy};
}

// Adds heights for alTop and alBottom and widths for alLeft and alRight; other alignments give 0.
// Two visible alTop children 24 and 30 high give 54, and a hidden third adds nothing.
int AlignedControlsSize(TControl* control, TAlign align, bool includeGraphic) {
    auto* container = dynamic_cast<TWinControl*>(control);
    if (!container) return 0;
    const bool vertical = align == TAlign::alTop || align == TAlign::alBottom;
    const bool horizontal = align == TAlign::alLeft || align == TAlign::alRight;
    if (!vertical && !horizontal) return 0;
    int sum = 0;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (!child->Visible() || child->Align() != align) continue;
        if (!includeGraphic && !dynamic_cast<TWinControl*>(child)) continue;
        sum += vertical ? child->Height() : child->Width();
    }
    return sum;
}

// GetParent gives the owner for a popup window, so the climb also passes from a popup to its
// owner. A window without either is its own top.
platform::HWND TopParentWindow(platform::HWND window) {
    platform::HWND top = window;
    while (platform::HWND parent = platform::GetParent(top)) top = parent;
    return top;
}

unsigned AlignmentTextFlags(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taLeftJustify: return platform::DT_LEFT;
        case TAlignment::taRightJustify: return platform::DT_RIGHT;
        case TAlignment::taCenter: return platform::DT_CENTER;
    }
    // Reached only by a value outside the three enumerators; it keeps the function returning a
    // usable flag.
    return platform::DT_LEFT;
}

// DrawText honours DT_VCENTER only together with DT_SINGLELINE, so a caller that wants the
// centring needs that flag as well.
unsigned TextAlignFlags(const TControl* control, TAlignment alignment) {
    return control->DrawTextBiDiModeFlags(AlignmentTextFlags(alignment) | platform::DT_VCENTER |
                                          platform::DT_EXPANDTABS);
}
