/*
 * Offers an item's verbs in a popup and hands the chosen one to the sink. ShowShellContextMenu
 * takes its list from ShellVerbsOf and keeps it until the popup closes, so a menu command maps
 * back to a verb by position alone. The popup call returns the choice itself, so the verb has run
 * through RunShellVerb before the function returns.
 */
#include "skin/controls/shell/ShellContextMenu.h"

#include "platform/menus/MenuTracking.h"
#include "skin/controls/shell/ShellItemCommands.h"
#include "ui/controls/ClipboardText.h"
#include "platform/menus/Menus.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/WinControl.h"

std::vector<TxShellVerb> ShellVerbsOf(const TxShellFolder& item) {
    std::vector<TxShellVerb> verbs;
    if (item.IsFolder()) verbs.push_back({"open", "Открыть"});
    if (item.IsFolder() && item.Item().IsFileSystem() && !ClipboardFileList(ProgramClipboard().GetText()).empty())
        verbs.push_back({"paste", "Вставить"});
    if (item.Capabilities().Contains(TxItemCapability::caDelete)) verbs.push_back({"delete", "Удалить"});
    if (item.Capabilities().Contains(TxItemCapability::caRename)) verbs.push_back({"rename", "Переименовать"});
    if (item.Item().IsFileSystem()) verbs.push_back({"properties", "Свойства"});
    return verbs;
}

bool RunShellVerb(IacShellVerbSink& sink, const std::string& verb) {
    // Starts false, so a sink that leaves it alone reports the verb as not carried out.
    bool handled = false;
    sink.ExecuteVerb(verb, handled);
    sink.VerbCompleted(verb, handled);
    return handled;
}

bool ShowShellContextMenu(TWinControl& control, IacShellVerbSink& sink, const TxShellFolder* item, TPoint at) {
    if (!item || !control.HandleAllocated()) return false;
    const std::vector<TxShellVerb> verbs = ShellVerbsOf(*item);
    if (verbs.empty()) return false;
    platform::HMENU menu = platform::CreatePopupMenu();
    // Frees the menu on each way out, also when the sink throws.
    ScopeExit destroy([menu] { platform::DestroyMenu(menu); });
    // Command k + 1 stands for verb k: 0 is "nothing chosen".
    for (std::size_t k = 0; k < verbs.size(); ++k)
        platform::AppendMenuA(menu, platform::MF_STRING, k + 1, verbs[k].Caption.c_str());
    const TPoint screen = control.ClientToScreen(at);
    const auto chosen = static_cast<std::size_t>(platform::TrackPopupMenu(
        menu, platform::TPM_RETURNCMD | platform::TPM_RIGHTBUTTON, screen.X, screen.Y, 0, control.Handle(), nullptr));
    // Command 2 runs verbs[1]. A dismissed popup runs nothing, yet the result is still true
    // because the menu was shown.
    if (chosen > 0 && chosen <= verbs.size()) RunShellVerb(sink, verbs[chosen - 1].Verb);
    return true;
}
