#pragma once
// Deleting an item from the shell views moves it into the user's trash as
// the desktop's trash layout has it: the item goes into files/ under a name
// free there, and info/ gets its .trashinfo (the original path and the time
// of deletion), so that the desktop's trash can show and restore it. The
// home trash ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash) takes items
// of its own file system; an item on another one goes into .Trash-<uid> at
// the top of that file system, as moving it across would copy it.

#include <ctime>
#include <string>

namespace platform::shell {

// The home trash folder; empty when neither XDG_DATA_HOME nor HOME is set.
std::string HomeTrashFolder();

// Moves the item (a symbolic link as itself, never its target); nothing is
// moved when the home trash cannot be made. True with
// `trashedAs` the item's path inside the trash; false with the last error
// set and the item left where it was.
bool MoveToTrash(const std::string& path, std::string* trashedAs = nullptr);

// The .trashinfo text of an item: its path escaped as in a URI, the time in local time.
std::string TrashInfoText(const std::string& originalPath, std::time_t deletedAt);

}  // namespace platform::shell
