#pragma once
// Every window of the program, made at start in the program's order, main
// window first, each one instance that lives until the program ends; the
// event-marker kinds and the settings balloons, which several windows
// borrow, are held by the program beside them.
void CreateProgramWindows();

// After the message loop, however it ended (the main window closed, or a
// quit message such as a termination signal's): the device workers stop and
// the main window lets its device go with the thread reading it, so that
// none runs on while the program's objects go.
void StopDeviceThreads();
