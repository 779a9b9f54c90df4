#pragma once
// What the program does when the X server reports an error or goes away.

namespace platform {

// Put over the handlers in place (the desktop library's own ones go over
// ours while they probe and come back). An error on a window that no longer
// exists is logged and survived: the desktop library may still address a
// window it has just destroyed, and we may draw on one another program
// destroyed before we learn of it. Any other error, and a lost connection, end
// the program at once with a message: running the exit handlers then would
// tear down what worker threads still wait on.
void InstallX11ErrorHandlers();

}  // namespace platform
