#pragma once
// The windows the program makes at start, main window first, and only
// those the main window reads or fills before they are shown (chart
// settings, event list, line widths, view options), with the settings
// balloons in the single-stage window's place (every window borrows them,
// and the hover hints of all are theirs from then on) and the event-marker
// kinds in the event-marker window's place. Every other window (error list,
// event markers, load period, about box, the settings windows, log files,
// firmware) waits for its first showing.

void CreateProgramWindows();

// After the message loop, however it ended (the main window closed, or a
// quit message such as a termination signal's): the device workers stop and
// the main window lets its device go with the thread reading it, so that
// none runs on while the program's objects go.
void StopDeviceThreads();
