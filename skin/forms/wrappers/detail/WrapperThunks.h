#pragma once
// The window procedure bare windows get while wrapped: one procedure for
// all of them, finding the wrapper by the window. A wrapper freed while a
// foreign procedure sits above its thunk leaves the thunk passing messages
// straight to the procedure it replaced.

#include "platform/window/WindowMessages.h"

class TxMainWnd;

platform::WNDPROC InstallThunk(platform::HWND window, TxMainWnd* wrapper);
void SetThunkTarget(platform::HWND window, TxMainWnd* wrapper, platform::WNDPROC saved);
void RemoveThunk(platform::HWND window);
void ReleaseThunk(platform::HWND window);
