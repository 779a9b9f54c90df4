#pragma once
// The extended combo box: a window holding a combo box window as its first
// child, whose items carry an image, a selected image, an overlay, an
// indent and a value beside their text. CBEM_INSERTITEMA inserts the item
// the record describes at its iItem (-1: at the end) and answers its index;
// CBEM_SETITEMA and CBEM_GETITEMA write and read the members the mask
// names (the text copied whole, with its zero, only when cchTextMax holds
// it); each answers -1 (CB_ERR) for an item that is not there.
// CBEM_DELETEITEM takes the item wParam out and answers the count left.
// The combo box messages sent to the extended box reach the inner one.

#include "platform/window/ControlMessages.h"

namespace platform {

constexpr UINT CBEM_INSERTITEMA = WM_USER + 1;
constexpr UINT CBEM_GETITEMA = WM_USER + 4;
constexpr UINT CBEM_SETITEMA = WM_USER + 5;
constexpr UINT CBEM_GETCOMBOCONTROL = WM_USER + 6;
constexpr UINT CBEM_GETEDITCONTROL = WM_USER + 7;
constexpr UINT CBEM_DELETEITEM = 0x0144;

constexpr UINT CBEIF_TEXT = 0x01;
constexpr UINT CBEIF_IMAGE = 0x02;
constexpr UINT CBEIF_SELECTEDIMAGE = 0x04;
constexpr UINT CBEIF_OVERLAY = 0x08;
constexpr UINT CBEIF_INDENT = 0x10;
constexpr UINT CBEIF_LPARAM = 0x20;

struct COMBOBOXEXITEMA {
    UINT mask = 0;
    INT_PTR iItem = -1;
    char* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    int iSelectedImage = -1;
    int iOverlay = -1;
    int iIndent = 0;
    LPARAM lParam = 0;
};

}  // namespace platform
