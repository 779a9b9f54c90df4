#pragma once
// Multiple-document windows: the client window class ("MDICLIENT") that
// lives inside a frame and holds its document windows, the WM_MDI*
// messages it answers, and the default procedures of the frame and of
// the document windows.

#include "platform/window/WindowMessages.h"

#include <vector>

namespace platform {

constexpr UINT WM_MDICREATE = 0x0220;
constexpr UINT WM_MDIDESTROY = 0x0221;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_MDIRESTORE = 0x0223;
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_MDIMAXIMIZE = 0x0225;
constexpr UINT WM_MDITILE = 0x0226;
constexpr UINT WM_MDICASCADE = 0x0227;
constexpr UINT WM_MDIICONARRANGE = 0x0228;
constexpr UINT WM_MDIGETACTIVE = 0x0229;
constexpr UINT WM_MDISETMENU = 0x0230;
constexpr UINT WM_MDIREFRESHMENU = 0x0234;
// The client counts its scroll ranges again: documents moved, appeared or went.
constexpr UINT WM_MDICALCSCROLL = 0x003F;
// The client's scroll positions are steps of this many pixels, the first one 1.
constexpr int MdiScrollUnit = 8;

// A document window made by the client.
constexpr DWORD WS_EX_MDICHILD = 0x00000040;

// WM_MDITILE's wParam.
constexpr WPARAM MDITILE_VERTICAL = 0x0000;
constexpr WPARAM MDITILE_HORIZONTAL = 0x0001;
constexpr WPARAM MDITILE_SKIPDISABLED = 0x0002;

inline constexpr const char* MDIClientClassName = "MDICLIENT";

// The client's creation parameter (CREATESTRUCT.lpCreateParams).
struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu = nullptr;
    UINT idFirstChild = 0;
};

// WM_MDICREATE's lParam; lParam reaches the document window's creation.
struct MDICREATESTRUCT {
    const char* szClass = nullptr;
    const char* szTitle = nullptr;
    HINSTANCE hOwner = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    LPARAM lParam = 0;
};

// Registers the client class once; later calls do nothing.
void RegisterMDIClientClass();

// What a frame does not handle itself: its client follows its size, and
// the focus goes to the active document.
LRESULT DefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
// What a document window does not handle itself: activation through its
// client, maximizing to the client's size, closing through WM_MDIDESTROY.
LRESULT DefMDIChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam);

// The document window holding `window` (or being it) when it is not its
// client's active one; a press there activates it.
HWND InactiveMDIChildOf(HWND window);

// The maximized active document of a frame's client, none when there is none.
HWND MaximizedMDIChildOf(HWND frame);

// The client's document windows, topmost first (hidden ones included).
std::vector<HWND> MDIChildWindows(HWND client);

}  // namespace platform
