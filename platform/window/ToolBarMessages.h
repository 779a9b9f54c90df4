#pragma once
// What a tool bar window answers of its buttons and tells its parent: the
// button records, texts and image list, the drop-down and deleting
// notices, and the custom-draw record of tool bars with its extra answers.

#include "platform/window/ControlMessages.h"
#include "platform/window/CustomDraw.h"

namespace platform {

// A button's state bits.
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
constexpr BYTE TBSTATE_WRAP = 0x20;
constexpr BYTE TBSTATE_MARKED = 0x80;

// A button's style bits.
constexpr BYTE BTNS_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE BTNS_CHECK = 0x02;
constexpr BYTE BTNS_GROUP = 0x04;
constexpr BYTE BTNS_DROPDOWN = 0x08;
constexpr BYTE BTNS_WHOLEDROPDOWN = 0x80;

// No image for a button.
constexpr int I_IMAGENONE = -2;

struct TBBUTTON {
    int iBitmap = 0;
    int idCommand = 0;
    BYTE fsState = 0;
    BYTE fsStyle = 0;
    DWORD_PTR dwData = 0;  // the class library's button object
    INT_PTR iString = 0;
};

// wParam the index, lParam a TBBUTTON; answers TRUE for an index in range.
constexpr UINT TB_GETBUTTON = WM_USER + 23;
// wParam the command id, lParam a buffer (null: the length alone); answers
// the length without the terminator, -1 for an unknown id.
constexpr UINT TB_GETBUTTONTEXTA = WM_USER + 45;
// Answers the bar's image list object, 0 without one.
constexpr UINT TB_GETIMAGELIST = WM_USER + 49;

constexpr UINT TBN_FIRST = static_cast<UINT>(-700);
constexpr UINT TBN_DROPDOWN = TBN_FIRST - 10;
constexpr UINT TBN_DELETINGBUTTON = TBN_FIRST - 15;

struct NMTOOLBARA {
    NMHDR hdr;
    int iItem = 0;  // the button's command id
    TBBUTTON tbButton;
    RECT rcButton{};
};

// Custom-draw answers a tool bar adds.
constexpr LRESULT TBCDRF_NOEDGES = 0x00010000;
constexpr LRESULT TBCDRF_NOOFFSET = 0x00080000;
constexpr LRESULT TBCDRF_NOMARK = 0x00020000;
constexpr LRESULT TBCDRF_NOETCHEDEFFECT = 0x00100000;
constexpr LRESULT TBCDRF_HILITEHOTTRACK = 0x00040000;

struct NMTBCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText = 0;
    COLORREF clrBtnFace = 0;
    RECT rcText{};
};

}  // namespace platform
