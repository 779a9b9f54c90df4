#pragma once
// One skinned scroll bar of a wrapped window: its scroll information, its
// sizes, and the geometry shared by painting, hit testing and dragging:
// the slider's size and place and the part under a point.

#include "ui/core/Types.h"

#include "platform/gdi/GdiTypes.h"
#include "platform/window/ScrollBars.h"

#include <cstdint>

class TxScrollWnd;

// Part codes: the result of a hit test and the scroll code a press sends.
constexpr int kPartNone = -1;
constexpr int kPartStartArrow = 0;
constexpr int kPartEndArrow = 1;
constexpr int kPartStartTrack = 2;
constexpr int kPartEndTrack = 3;
constexpr int kPartSlider = 5;

constexpr int kHorzBar = 0;
constexpr int kVertBar = 1;

// Piece states.
constexpr int kPieceNormal = 0, kPieceHot = 1, kPiecePressed = 2;

struct TxScrollBar {
    TxScrollBar(TxScrollWnd* owner, int kind) : Kind(static_cast<std::uint16_t>(kind)), Owner(owner) {
        Info.fMask = platform::SIF_ALL;
    }
    // 8 when the window's style shows this bar.
    std::uint16_t StyleFlags = 0;
    // 1 when the bar takes room in the non-client area now.
    std::uint8_t BarVisible = 0;
    platform::SCROLLINFO Info;
    // 0 or more: pixels; negative: times the default.
    int ArrowSize = -1;
    int BarSize = -1;
    std::uint16_t Kind = kHorzBar;
    int MinSliderSize = 10;
    TxScrollWnd* Owner = nullptr;
};

// Thickness (size) or arrow length; `skinned` lets a skin's own button
// width count. 0 for a bar of another kind.
int GetScrollMetric(const TxScrollBar& bar, bool size, bool skinned);
int DefaultMinSliderSize();
// Which: 0 horizontal, 1 vertical, 3 both; false without a wrapper.
bool SetMinSliderSize(platform::HWND handle, int which, int size);
TxScrollBar* GetWndScrollBar(platform::HWND handle, int kind);
void CalcSlider(const TxScrollBar& bar, const TRect& barRect, int& sliderSize, int& sliderPos);
int HitTestBar(const TxScrollBar& bar, const TRect& barRect, int x, int y);
bool IsBarActive(const TxScrollBar& bar);
// Paints one bar into the window's DC at barRect (window coordinates).
void PaintBar(TxScrollBar& bar, platform::HWND handle, platform::HDC dc, int pressedPart, const TRect& barRect);
