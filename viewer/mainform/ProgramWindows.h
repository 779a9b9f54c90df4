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
