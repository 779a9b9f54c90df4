#pragma once
// The windows the program makes at start, main window first, with the
// settings balloons in the single-stage window's place: every window
// borrows them, and the hover hints of all are theirs from then on. The
// settings printout, warning, stage, single-stage, DIP, system settings,
// log-file and firmware windows wait for their first showing.

void CreateProgramWindows();
