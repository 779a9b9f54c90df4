#pragma once
// The edit line of an editable combo box (CBS_DROPDOWN, CBS_SIMPLE).
// CB_GETEDITSEL answers the selection's ends packed as MAKELONG(start, end)
// and writes them to the DWORDs at wParam and lParam when given;
// CB_SETEDITSEL takes them as MAKELPARAM(start, end), start -1 dropping the
// selection and end -1 meaning the text's end. Both answer CB_ERR for a
// combo box without an edit line. The parent hears CBN_EDITUPDATE before a
// change the user typed shows and CBN_EDITCHANGE after it; text set from
// code is quiet.

#include "platform/window/WindowMessages.h"

namespace platform {

constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_SETEDITSEL = 0x0142;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;

}  // namespace platform
