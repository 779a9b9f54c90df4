#pragma once
// The mouse state of the skinned scroll bars: one bar at a time in the
// whole process can be hot or held.

#include "ui/core/Types.h"

#include "platform/window/WindowMessages.h"

constexpr platform::UINT_PTR kHotTimerId = 0xFFF2;
constexpr platform::UINT kHotTimerMs = 20;
constexpr platform::UINT_PTR kFirstRepeatTimerId = 0xFFFD;
constexpr platform::UINT kFirstRepeatMs = 300;
constexpr platform::UINT_PTR kRepeatTimerId = 0xFFFE;
constexpr platform::UINT kRepeatMs = 55;

struct TxScrollTrackState {
    platform::HWND MouseWnd = nullptr;
    int HotBar = -1;
    int HotPart = -1;
    int LastHotPart = -1;
    TRect HotBarRect;
    platform::UINT_PTR HotTimer = 0;
    int HeldPart = -1;
    int TrackBar = -1;
    int PressedPart = -1;
    platform::UINT ScrollMsg = 0;
    platform::UINT_PTR RepeatTimerId = 0;
    int LastTrackPos = -1;
    int DragSliderSize = 0;
    int DragSliderPos = 0;
    TRect DragBarRect;
    int DragGrab = 0;
};

TxScrollTrackState& ScrollTrackState();
