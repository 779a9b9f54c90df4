#pragma once
// The rectangles we gave each desktop window lately. The desktop reports
// every move and size, ours too, and may report them late, after a newer one
// of ours: a report of a rectangle we asked for is an echo, never a move the
// desktop made of its own.

#include <deque>
#include <map>

#include "platform/window/WindowMessages.h"

namespace platform {

class DesktopEchoes {
public:
    // How long a rectangle we asked for may still come back.
    static constexpr DWORD kEchoTime = 1000;

    void Record(HWND window, const RECT& rect, DWORD now);
    bool IsEcho(HWND window, const RECT& rect, DWORD now);
    void Forget(HWND window) { asked_.erase(window); }

private:
    struct Asked {
        RECT rect;
        DWORD when;
    };
    std::map<HWND, std::deque<Asked>> asked_;
};

}  // namespace platform
