#pragma once
// Making the wrapper of one of a dialog's child windows.

#include "skin/forms/wrappers/MainWnd.h"

#include <memory>

class TSkCommonData;
class TSkinManager;

// Columns at the left of a dialog's up-down kept between its buddy and its arrows.
constexpr int kDialogSpinReservedColumns = 2;

template <class Wrapper>
std::unique_ptr<TxMainWnd> MakeDialogChildWrapper(bool repaint, platform::HWND window, const char* section,
                                                  TSkinManager* manager, TSkCommonData& data) {
    return MakeWrapper<Wrapper>(repaint, window, section, manager, &data);
}
