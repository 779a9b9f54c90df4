#pragma once
// The program's folder among the user's configuration folders, where
// settings go when no better place takes them.

#include <string>

// $XDG_CONFIG_HOME/velzar, or ~/.config/velzar without it.
std::string UserConfigFolder();
