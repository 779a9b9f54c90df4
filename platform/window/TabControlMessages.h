#pragma once
// The tab control's styles, item record and the messages that read items.

#include "platform/system/BasicTypes.h"
#include "platform/window/ControlMessages.h"

namespace platform {

constexpr DWORD TCS_FLATBUTTONS = 0x0008;
constexpr DWORD TCS_RIGHT = 0x0002;  // with TCS_VERTICAL: the tabs on the right
constexpr DWORD TCS_VERTICAL = 0x0080;
constexpr DWORD TCS_BUTTONS = 0x0100;

constexpr UINT TCM_GETIMAGELIST = TCM_FIRST + 2;
constexpr UINT TCM_GETITEMA = TCM_FIRST + 5;  // wParam: the tab; lParam: TCITEMA

// WM_NOTIFY code: the user chose another tab.
constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
constexpr UINT TCIF_STATE = 0x0010;

constexpr DWORD TCIS_BUTTONPRESSED = 0x0001;

struct TCITEMA {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

// The class of the up-down a tab row shows when its tabs do not fit.
inline constexpr char UPDOWN_CLASS[] = "msctls_updown32";

}  // namespace platform
