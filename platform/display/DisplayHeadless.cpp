/*
 * Stands in for a desktop without opening any window: painted areas and the input method focus are
 * only recorded, and most other notices are dropped. The records live in function statics outside
 * the display object, so the testing calls reach them without holding a display. Painted areas
 * pile up per top-level window under one mutex until a test takes them or the window is destroyed.
 */
#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"

#include <map>
#include <mutex>

#include "platform/system/Geometry.h"
#include "platform/window/MessageQueue.h"

namespace platform {
namespace {

struct PaintedAreas {
    std::mutex lock;
    std::map<HWND, RECT> areas;
};

PaintedAreas& HeadlessPaintedAreas() {
    static PaintedAreas painted;
    return painted;
}

// As a desktop would have been told last; reset with each new display.
InputMethodFocus& HeadlessInputMethod() {
    static InputMethodFocus told;
    return told;
}

// Windows keep their pixels in memory; tests read them and bring input in
// through the testing calls of DisplayTesting.h.
class HeadlessDisplay final : public DisplayBackend {
public:
    HeadlessDisplay() { HeadlessInputMethod() = {}; }
    const char* Name() const override { return "headless"; }
    void WindowChanged(HWND) override {}
    void SurfaceChanged(HWND topLevel, const RECT& area) override {
        PaintedAreas& painted = HeadlessPaintedAreas();
        std::lock_guard guard(painted.lock);
        // A window's first report creates a zeroed, empty rectangle, which adds nothing to the
        // union. Later, {0,0,10,10} and {20,5,30,15} become {0,0,30,15}, covering the unpainted
        // gap too.
        RECT& united = painted.areas[topLevel];
        UnionRect(&united, &united, &area);
    }
    void WindowDestroyed(HWND topLevel) override {
        PaintedAreas& painted = HeadlessPaintedAreas();
        std::lock_guard guard(painted.lock);
        painted.areas.erase(topLevel);
    }
    void InputMethodChanged(const InputMethodFocus& focus) override { HeadlessInputMethod() = focus; }
    void Pump() override {}
    // Returns false at once, whatever the timeout, as the SDL display does while it has nothing to
    // sleep on.
    bool Wait(DWORD) override { return false; }
    void Wake() override {}
};

}  // namespace

std::unique_ptr<DisplayBackend> MakeHeadlessDisplay() {
    return std::make_unique<HeadlessDisplay>();
}

namespace testing {

RECT TakePaintedArea(HWND topLevel) {
    PaintedAreas& painted = HeadlessPaintedAreas();
    std::lock_guard guard(painted.lock);
    auto found = painted.areas.find(topLevel);
    if (found == painted.areas.end()) return {};
    const RECT area = found->second;
    // Taking forgets the area, so the next call reports only later painting, or an empty rectangle
    // if there was none.
    painted.areas.erase(found);
    return area;
}

InputMethodFocus DisplayedInputMethod() {
    return HeadlessInputMethod();
}

}  // namespace testing

}  // namespace platform
