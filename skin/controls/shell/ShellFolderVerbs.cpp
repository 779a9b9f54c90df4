/*
 * Runs an item's verbs without a view's sink: "open" goes to the desktop's opener, the rest to
 * RunSharedShellVerb.
 */
#include "skin/controls/shell/ShellFolder.h"

#include "skin/controls/shell/ShellItemCommands.h"

#include "platform/shell/DesktopOpen.h"

#include <filesystem>
#include <strings.h>

bool TxShellFolder::ExecuteDefault() const {
    const std::string path = PathName();
    return platform::shell::OpenWithDesktop(path, std::filesystem::path(path).parent_path().string());
}

bool TxShellFolder::InvokeVerb(const std::string& verb) const {
    if (::strcasecmp(verb.c_str(), "open") == 0) return ExecuteDefault();
    // Stays false for a verb that RunSharedShellVerb does not know.
    bool handled = false;
    RunSharedShellVerb(*this, verb, handled);
    return handled;
}
