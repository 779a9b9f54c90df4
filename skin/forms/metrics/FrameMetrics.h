#pragma once
// Frame and caption sizes of a skinned window: the system's (its real
// frame and caption) and the skin's (drawn by a border window around it).
// Plain functions on a window and its border window, since skinned dialogs
// and title bars need them as much as forms do.

#include "platform/window/WindowMessages.h"

#include <cstdint>

class TCustomForm;
class TSkinManager;
class TxBorderForm;

// With useExt and a border window the skin's BORDERWIDTH; else (or when
// that is 0) the system frame of a sizing frame, a dialog frame for a
// bordered window, 0 otherwise.
int GetFrameWidth(platform::HWND window, const TxBorderForm* border, bool useExt);
// 0 whenever the border window draws the frame.
int SysFrameWidth(platform::HWND window, const TxBorderForm* border, bool useExt);
// The small caption for tool windows that are not minimized, else the
// normal one; both read once per process.
int SysCaptionHeight(TCustomForm* form);
int GetExtTitleHeight(const TxBorderForm* border);
int GetExtBorderWidth(const TxBorderForm* border);
int ExtTitleDelta(const TxBorderForm* border);
int ExtBorderDelta(const TxBorderForm* border);
bool IsSingleStateMask(int maskIndex, const TSkinManager* manager);
// A background of kind `backKind` (the skin data's: bit 1 a gradient across,
// bit 2 one downwards) moves under the children when that side changed.
bool BackgroundFollowsSizeChange(std::int16_t backKind, bool widthChanged, bool heightChanged);
bool HasSizingFrame(platform::HWND window);
int WindowWidthOf(platform::HWND window);
int WindowHeightOf(platform::HWND window);
int ClientWidthOf(platform::HWND window);
int ClientHeightOf(platform::HWND window);
