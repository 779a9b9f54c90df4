#pragma once
// The column header ("SysHeader32"): a child window of items side by side,
// each with a text, a width, a format and an image index, shown in an order
// of their own. It answers the HDM_* messages and tells its parent what the
// mouse does through WM_NOTIFY with the HDN_* codes.

#include "platform/gdi/GdiTypes.h"
#include "platform/system/Geometry.h"
#include "platform/window/ControlMessages.h"

namespace platform {

inline constexpr char WC_HEADER[] = "SysHeader32";

// Styles.
constexpr DWORD HDS_HORZ = 0x0000;
constexpr DWORD HDS_BUTTONS = 0x0002;  // items can be pressed and clicked
constexpr DWORD HDS_HOTTRACK = 0x0004;
constexpr DWORD HDS_HIDDEN = 0x0008;
constexpr DWORD HDS_DRAGDROP = 0x0040;  // items can be dragged to another place
constexpr DWORD HDS_FULLDRAG = 0x0080;

constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
constexpr UINT HDM_INSERTITEMA = HDM_FIRST + 1;  // wParam: the index; answers the new index or -1
constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;
constexpr UINT HDM_GETITEMA = HDM_FIRST + 3;
constexpr UINT HDM_SETITEMA = HDM_FIRST + 4;
constexpr UINT HDM_HITTEST = HDM_FIRST + 6;  // lParam: HDHITTESTINFO; answers the item or -1
constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7;
constexpr UINT HDM_ORDERTOINDEX = HDM_FIRST + 15;
constexpr UINT HDM_GETORDERARRAY = HDM_FIRST + 17;  // wParam: the array's length, lParam: int[]
constexpr UINT HDM_SETORDERARRAY = HDM_FIRST + 18;

// HDITEMA.mask
constexpr UINT HDI_WIDTH = 0x0001;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_LPARAM = 0x0008;
constexpr UINT HDI_BITMAP = 0x0010;
constexpr UINT HDI_IMAGE = 0x0020;
constexpr UINT HDI_ORDER = 0x0080;

// HDITEMA.fmt
constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
constexpr int HDF_JUSTIFYMASK = 0x0003;
constexpr int HDF_SORTDOWN = 0x0200;
constexpr int HDF_SORTUP = 0x0400;
constexpr int HDF_IMAGE = 0x0800;
constexpr int HDF_STRING = 0x4000;
constexpr int HDF_OWNERDRAW = 0x8000;

// An item's fields; `mask` says which are given or wanted. HDM_GETITEMA
// copies at most cchTextMax - 1 bytes of the text, ending with a zero.
struct HDITEMA {
    UINT mask = 0;
    int cxy = 0;
    char* pszText = nullptr;
    HBITMAP hbm = nullptr;
    int cchTextMax = 0;
    int fmt = 0;
    LPARAM lParam = 0;
    int iImage = -1;
    int iOrder = 0;
};

// HDHITTESTINFO.flags
constexpr UINT HHT_NOWHERE = 0x0001;
constexpr UINT HHT_ONHEADER = 0x0002;
constexpr UINT HHT_ONDIVIDER = 0x0004;
constexpr UINT HHT_ONDIVOPEN = 0x0008;  // the divider of an item of width 0
constexpr UINT HHT_TORIGHT = 0x0400;
constexpr UINT HHT_TOLEFT = 0x0800;

struct HDHITTESTINFO {
    POINT pt;  // header client coordinates
    UINT flags = 0;
    int iItem = -1;
};

// Notifications. A nonzero answer to HDN_BEGINTRACKA, HDN_TRACKA or
// HDN_BEGINDRAG refuses the track, the new width or the drag; to
// HDN_ENDDRAG it keeps the items where they were.
constexpr UINT HDN_ITEMCHANGEDA = static_cast<UINT>(-301);
constexpr UINT HDN_ITEMCLICKA = static_cast<UINT>(-302);
constexpr UINT HDN_BEGINTRACKA = static_cast<UINT>(-306);
constexpr UINT HDN_ENDTRACKA = static_cast<UINT>(-307);
constexpr UINT HDN_TRACKA = static_cast<UINT>(-308);
constexpr UINT HDN_BEGINDRAG = static_cast<UINT>(-310);
constexpr UINT HDN_ENDDRAG = static_cast<UINT>(-311);

struct NMHEADERA {
    NMHDR hdr;
    int iItem = -1;
    int iButton = 0;
    HDITEMA* pitem = nullptr;
};

}  // namespace platform
