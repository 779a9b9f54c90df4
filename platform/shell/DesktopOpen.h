#pragma once
// Opening an item as the desktop would: the desktop's opener (xdg-open,
// found on PATH) is handed the item and picks the program for its type.
// The opener runs on its own, detached from this process, in the item's
// folder; nothing waits for it.

#include <string>

namespace platform::shell {

// Starts the opener for `path` in `folder`; false when there is no opener
// on PATH or it could not be started.
bool OpenWithDesktop(const std::string& path, const std::string& folder);

}  // namespace platform::shell
