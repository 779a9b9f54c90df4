#include "skin/forms/dialogs/DialogHook.h"

#include "skin/forms/dialogs/DialogWnd.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "platform/window/Placement.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int kDialogClassNameLength = 16;
const char* const kSystemDialogClass = "#32770";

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
    return std::strcmp(name, kSystemDialogClass) == 0;
}

void FreeClosedDialogWrappers() {
    auto& list = DialogWrappers();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const std::unique_ptr<TxDialogWnd>& w) {
                                  return w->Unhooked || !platform::IsWindow(w->WindowHandle);
                              }),
               list.end());
}

void ReleaseDialogWrappers() {
    auto& list = DialogWrappers();
    // Taken out of the list first: a wrapper's going may destroy windows.
    std::vector<std::unique_ptr<TxDialogWnd>> going;
    going.swap(list);
    going.clear();
}

std::vector<platform::HWND> VisibleWrappedDialogs() {
    std::vector<platform::HWND> shown;
    for (platform::HWND window : WrappedDialogs())
        if (platform::IsWindowVisible(window)) shown.push_back(window);
    return shown;
}

void RedrawWrappedDialogs() {
    for (auto& wrapper : DialogWrappers())
        if (!wrapper->Unhooked && platform::IsWindowVisible(wrapper->WindowHandle)) wrapper->RepaintAll();
}

}  // namespace

void SetNextDialogPos(TPoint position) { NextPosition() = position; }
TPoint NextDialogPos() { return NextPosition(); }

bool TryHookDialog(platform::HWND window) {
    TSkinManager* manager = DefaultSkinManager;
    if (!manager || !manager->SkinData().IsActive || !IsSystemDialog(window)) return false;
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(window, platform::GWL_STYLE));
    if ((style & platform::WS_CHILD) || !manager->SkinningRules.Contains(TxSkinningRule::srStdDialogs)) return false;
    if (SkinCommandAnswered(window, ScIsSkinned)) return true;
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
