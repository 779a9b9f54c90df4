#include "skin/forms/dialogs/DialogHook.h"

#include "skin/forms/dialogs/DialogWnd.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/controls/ToolBar.h"
#include "ui/dialogs/StandardDialogForm.h"
#include "ui/forms/WinControl.h"

#include "platform/window/Placement.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int kDialogClassNameLength = 16;
// From this many skinned dialogs shown on, a new one is skinned only with a tool bar.
constexpr std::size_t kDialogsLevel = 2;
const char* const kSystemToolBarClass = "toolbarwindow32";

TPoint& NextPosition() {
    static TPoint position{-1, -1};
    return position;
}

std::vector<std::unique_ptr<TxDialogWnd>>& DialogWrappers() {
    static std::vector<std::unique_ptr<TxDialogWnd>> wrappers;
    return wrappers;
}

bool IsSystemDialog(platform::HWND window) {
    char name[kDialogClassNameLength] = {};
    platform::GetClassName(window, name, kDialogClassNameLength);
    return std::strcmp(name, kStandardDialogClass) == 0;
}

void FreeClosedDialogWrappers() {
    auto& list = DialogWrappers();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const std::unique_ptr<TxDialogWnd>& w) {
                                  return w->Unhooked || !platform::IsWindow(w->WindowHandle);
                              }),
               list.end());
}

std::vector<platform::HWND> VisibleWrappedDialogs() {
    std::vector<platform::HWND> shown;
    for (platform::HWND window : WrappedDialogs())
        if (platform::IsWindowVisible(window)) shown.push_back(window);
    return shown;
}

// A tool bar anywhere below the window (seen once the dialog has its children):
// the class library's or the system's own.
bool HasToolBarBelow(platform::HWND window) {
    for (platform::HWND child = platform::GetWindow(window, platform::GW_CHILD); child;
         child = platform::GetWindow(child, platform::GW_HWNDNEXT)) {
        if (dynamic_cast<TToolBar*>(TWinControl::FindControl(child)) ||
            TxDialogWnd::LowerClassName(child) == kSystemToolBarClass || HasToolBarBelow(child))
            return true;
    }
    return false;
}

// The manager's OnSysDlgInit lets the dialog be skinned (true without a handler).
bool InitAllows(TSkinManager& manager, platform::HWND window) {
    bool allow = true;
    if (manager.OnSysDlgInit) manager.OnSysDlgInit(window, allow);
    return allow;
}

void RedrawWrappedDialogs() {
    for (auto& wrapper : DialogWrappers())
        if (!wrapper->Unhooked && platform::IsWindowVisible(wrapper->WindowHandle)) wrapper->RepaintAll();
}

}  // namespace

void ReleaseDialogWrappers() {
    auto& list = DialogWrappers();
    // Taken out of the list first: a wrapper's going may destroy windows.
    std::vector<std::unique_ptr<TxDialogWnd>> going;
    going.swap(list);
    going.clear();
}

void SetNextDialogPos(TPoint position) { NextPosition() = position; }
TPoint NextDialogPos() { return NextPosition(); }

bool TryHookDialog(platform::HWND window) {
    TSkinManager* manager = DefaultSkinManager;
    if (!manager || !IsSystemDialog(window)) return false;
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(window, platform::GWL_STYLE));
    if ((style & platform::WS_CHILD) || !manager->SkinningRules.Contains(TxSkinningRule::srStdDialogs)) return false;
    // A popup without even a thin border has no frame to skin.
    if ((style & platform::WS_POPUP) && !(style & platform::WS_BORDER)) return false;
    if (SkinCommandAnswered(window, ScIsSkinned)) return true;
    if (VisibleWrappedDialogs().size() >= kDialogsLevel && !HasToolBarBelow(window)) return false;
    // A refused dialog counts as taken: it is offered again at its next activation.
    if (!InitAllows(*manager, window)) return true;
    // With the skin off the dialog is taken as it is, with nothing to paint it.
    if (!manager->SkinData().IsActive) return true;
    FreeClosedDialogWrappers();
    auto wrapper = MakeWrapper<TxDialogWnd>(false, window, manager);
    const TPoint asked = NextDialogPos();
    if (asked.X != -1 || asked.Y != -1) wrapper->PlaceAt = asked;
    TxDialogWnd& taken = *wrapper;
    DialogWrappers().push_back(std::move(wrapper));
    // Taken when activated, it was shown already.
    if (platform::IsWindowVisible(window)) taken.Start();
    return true;
}

std::vector<platform::HWND> WrappedDialogs() {
    std::vector<platform::HWND> windows;
    for (auto& wrapper : DialogWrappers())
        if (!wrapper->Unhooked && platform::IsWindow(wrapper->WindowHandle)) windows.push_back(wrapper->WindowHandle);
    return windows;
}

void RegisterDialogSkinning() {
    TSkDialogHook hook = SkinDialogHook();
    hook.FreeClosedDialogs = &FreeClosedDialogWrappers;
    hook.Released = &ReleaseDialogWrappers;
    hook.VisibleDialogs = &VisibleWrappedDialogs;
    hook.RedrawDialogs = &RedrawWrappedDialogs;
    SetSkinDialogHook(hook);
}
