#pragma once
// The window DC of a control, its state saved, given back when done.

#include "platform/gdi/DeviceContexts.h"
#include "platform/window/Painting.h"

class TControlWindowDC {
public:
    explicit TControlWindowDC(platform::HWND window)
        : window_(window), dc_(platform::GetWindowDC(window)), saved_(platform::SaveDC(dc_)) {}
    ~TControlWindowDC() {
        platform::RestoreDC(dc_, saved_);
        platform::ReleaseDC(window_, dc_);
    }
    TControlWindowDC(const TControlWindowDC&) = delete;
    TControlWindowDC& operator=(const TControlWindowDC&) = delete;
    platform::HDC Handle() const { return dc_; }

private:
    platform::HWND window_;
    platform::HDC dc_;
    int saved_;
};
