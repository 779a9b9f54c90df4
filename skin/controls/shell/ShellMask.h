#pragma once
// The shell list view's file masks: words separated by ";", each matching
// a whole name, "*" any run of characters (none too), "?" one character,
// other characters alike in either case.

#include <string>

bool ShellMaskMatches(const std::string& masks, const std::string& name);
