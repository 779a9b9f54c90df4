#pragma once
// What the skin engine does once at program start, before any form exists,
// and undoes at the end: its parts registered with each other, the drawing
// unit's bindings, the PNG format of skin images, the default shadows, the
// program file's icons and the command-line switches (last: the version
// switch shows a message).

#include <string>
#include <vector>

class TIcon;

void StartSkinEngine(const std::vector<std::string>& parameters, const std::string& programFile);
void StopSkinEngine();
bool SkinEngineStarted();

// The program file's icons; none before the start or for a missing file.
TIcon* ProgramLargeIcon();
TIcon* ProgramSmallIcon();
