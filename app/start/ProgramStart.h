#pragma once
// The program's start in its fixed order: the skin engine first (before any
// window exists) with the form skinning joined to its window-creation hook,
// then the PNG codec (whose class keeps ".png" files), the application's
// title and message box, the report classes that form data makes by name,
// the program's icon for its windows, and last the windows, main window
// first. The end frees the report library's hidden window, then undoes the
// skin engine's start.

#include <functional>
#include <string>
#include <vector>

void StartProgram(const std::vector<std::string>& parameters, const std::string& programFile,
                  const std::function<void()>& createForms);
void EndProgram();
