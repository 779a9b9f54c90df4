#pragma once
// The system message box. Its window is a standard dialog ("#32770") made of
// the class library's own controls, so the window system only keeps the
// entry point here: the class library registers the builder that makes and
// runs the box. With no builder the box cannot be shown and the answer is 0.

#include "platform/system/BasicTypes.h"
#include "platform/system/Handles.h"
#include "platform/system/Geometry.h"
#include "platform/window/WindowMessages.h"

namespace platform {

// What a help request tells the box's help routine.
struct HELPINFO {
    UINT cbSize = sizeof(HELPINFO);
    int iContextType = 0;
    int iCtrlId = 0;
    HANDLE hItemHandle = nullptr;
    DWORD_PTR dwContextId = 0;
    POINT MousePos{0, 0};
};
using MSGBOXCALLBACK = void (*)(HELPINFO* help);

struct MSGBOXPARAMS {
    UINT cbSize = sizeof(MSGBOXPARAMS);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    const char* lpszText = nullptr;
    const char* lpszCaption = nullptr;
    DWORD dwStyle = 0;
    const char* lpszIcon = nullptr;
    DWORD_PTR dwContextHelpId = 0;
    MSGBOXCALLBACK lpfnMsgBoxCallback = nullptr;
    DWORD dwLanguageId = 0;
};

// Shows the box modally and answers the ID* of the button pressed.
using MessageBoxBuilder = int (*)(const MSGBOXPARAMS& params);
void SetMessageBoxBuilder(MessageBoxBuilder builder);

int MessageBoxIndirect(const MSGBOXPARAMS* params);

}  // namespace platform
