#pragma once
// A button's redrawing off while the default handling runs, on again afterwards.

#include "platform/window/MessageQueue.h"
#include "platform/window/WindowMessages.h"

class TNoRedraw {
public:
    explicit TNoRedraw(platform::HWND window) : window_(window) {
        platform::SendMessage(window_, platform::WM_SETREDRAW, 0, 0);
    }
    ~TNoRedraw() { platform::SendMessage(window_, platform::WM_SETREDRAW, 1, 0); }
    TNoRedraw(const TNoRedraw&) = delete;
    TNoRedraw& operator=(const TNoRedraw&) = delete;

private:
    platform::HWND window_;
};
