#pragma once
// Runs one queued step at each idle turn of the popup list's menu loop;
// with none left the loop ends.

#include "ui/menus/PopupMenu.h"

#include "platform/menus/MenuTracking.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowTree.h"

#include <deque>
#include <functional>
#include <string>

class MenuLoopSteps {
public:
    explicit MenuLoopSteps(platform::HWND owner = PopupListWindow()) : window_(owner) {
        Self() = this;
        previous_ = reinterpret_cast<platform::WNDPROC>(platform::SetWindowLongPtr(
            window_, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(&Procedure)));
    }
    ~MenuLoopSteps() {
        platform::SetWindowLongPtr(window_, platform::GWLP_WNDPROC, reinterpret_cast<platform::LONG_PTR>(previous_));
        Self() = nullptr;
    }
    std::deque<std::function<void()>> steps;

private:
    static MenuLoopSteps*& Self() {
        static MenuLoopSteps* self = nullptr;
        return self;
    }
    static platform::LRESULT Procedure(platform::HWND w, platform::UINT m, platform::WPARAM wp, platform::LPARAM lp) {
        MenuLoopSteps* self = Self();
        if (m == platform::WM_ENTERIDLE) {
            if (!self->steps.empty()) {
                auto step = std::move(self->steps.front());
                self->steps.pop_front();
                step();
            }
            // A step that queues nothing more ends the loop: no further idle turn comes.
            if (self->steps.empty()) platform::EndMenu();
        }
        return platform::CallWindowProc(self->previous_, w, m, wp, lp);
    }
    platform::HWND window_;
    platform::WNDPROC previous_ = nullptr;
};

// The shown popup-menu window under a screen point, or none.
inline platform::HWND PopupWindowAt(int x, int y) {
    platform::HWND window = platform::WindowFromPoint(platform::POINT{x, y});
    char name[16] = {};
    platform::GetClassName(window, name, sizeof name);
    return std::string(name) == "#32768" ? window : nullptr;
}
