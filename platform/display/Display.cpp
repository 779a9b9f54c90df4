#include "platform/display/Display.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>

#include "platform/system/ThreadId.h"
#include "platform/window/MessageQueue.h"

namespace platform {
namespace {

// Backends are called one at a time; desktop events are read only on the
// thread that chose the backend (the desktop libraries want one thread).
std::recursive_mutex& DisplayLock() {
    static std::recursive_mutex lock;
    return lock;
}

std::atomic<DWORD>& DisplayThread() {
    static std::atomic<DWORD> thread = 0;
    return thread;
}

// Wakes come from any thread, often with the message queue locked, so they
// reach the backend under a lock of their own rather than DisplayLock. Never
// destroyed: a worker may still wake the display while the process exits.
std::mutex& WakeLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

DisplayBackend*& WakeTarget() {
    static DisplayBackend* target = nullptr;
    return target;
}

// As the process exits the backend goes, and a worker's late wake finds
// no target instead of a destroyed one.
struct BackendSlot {
    std::unique_ptr<DisplayBackend> backend;
    ~BackendSlot() {
        std::lock_guard lock(WakeLock());
        WakeTarget() = nullptr;
    }
};

std::unique_ptr<DisplayBackend>& Backend() {
    static BackendSlot slot;
    return slot.backend;
}

// Callers hold DisplayLock.
void ReplaceBackend(std::unique_ptr<DisplayBackend> next) {
    std::lock_guard wakeLock(WakeLock());
    Backend() = std::move(next);
    WakeTarget() = Backend().get();
}

// Callers hold DisplayLock.
DisplayBackend& Current() {
    if (!Backend()) {
        DisplayThread() = GetCurrentThreadId();
        const char* wanted = std::getenv("VELZAR_DISPLAY");
        std::unique_ptr<DisplayBackend> backend;
        if (!(wanted && std::strcmp(wanted, "headless") == 0)) backend = MakeSdlDisplay();
        if (!backend) backend = MakeHeadlessDisplay();
        ReplaceBackend(std::move(backend));
    }
    return *Backend();
}

// Callers hold DisplayLock.
std::optional<bool>& CompositorAnswer() {
    static std::optional<bool> answer;
    return answer;
}

}  // namespace

bool DisplayHasCompositor() {
    std::lock_guard lock(DisplayLock());
    if (CompositorAnswer()) return *CompositorAnswer();
    return Current().CompositorRunning();
}

bool DisplayBlendsLayeredWindows() {
    std::lock_guard lock(DisplayLock());
    if (CompositorAnswer()) return *CompositorAnswer();
    return Current().BlendsLayeredWindows();
}

namespace testing {

CompositorAnswerScope::CompositorAnswerScope(bool running) {
    std::lock_guard lock(DisplayLock());
    CompositorAnswer() = running;
}

CompositorAnswerScope::~CompositorAnswerScope() {
    std::lock_guard lock(DisplayLock());
    CompositorAnswer().reset();
}

}  // namespace testing

const char* DisplayName() {
    std::lock_guard lock(DisplayLock());
    return Current().Name();
}

void DisplayWindowChanged(HWND topLevel) {
    std::lock_guard lock(DisplayLock());
    Current().WindowChanged(topLevel);
}

void DisplayInputMethodChanged(const InputMethodFocus& focus) {
    std::lock_guard lock(DisplayLock());
    Current().InputMethodChanged(focus);
}

void DisplaySurfaceChanged(HWND topLevel, const RECT& area) {
    std::lock_guard lock(DisplayLock());
    Current().SurfaceChanged(topLevel, area);
}

void DisplayWindowDestroyed(HWND topLevel) {
    std::lock_guard lock(DisplayLock());
    Current().WindowDestroyed(topLevel);
}

void DisplayTitleChanged(HWND topLevel) {
    std::lock_guard lock(DisplayLock());
    Current().TitleChanged(topLevel);
}

bool DisplayTaskbarButton(HWND topLevel, RECT& button) {
    std::lock_guard lock(DisplayLock());
    return Current().TaskbarButton(topLevel, button);
}

ForeignWindow DisplayForeignWindowOf(HWND topLevel) {
    std::lock_guard lock(DisplayLock());
    return Current().ForeignWindowOf(topLevel);
}

ForeignWindow DisplayFindForeignWindow(const std::string& title) {
    std::lock_guard lock(DisplayLock());
    return Current().FindForeignWindow(title);
}

std::optional<LRESULT> DisplaySendForeignMessage(ForeignWindow target, UINT message, WPARAM wParam, LPARAM lParam,
                                                 int timeoutMs) {
    DisplayBackend* backend;
    {
        std::lock_guard lock(DisplayLock());
        backend = &Current();
        if (DisplayThread() != GetCurrentThreadId()) return std::nullopt;
    }
    // Not under DisplayLock while it waits: other threads tell the display
    // of their windows meanwhile.
    return backend->SendForeignMessage(target, message, wParam, lParam, timeoutMs);
}

namespace {
// Callers hold DisplayLock.
std::set<UINT>& ForeignMessages() {
    static std::set<UINT> allowed;
    return allowed;
}
}  // namespace

void AllowForeignMessage(UINT message) {
    std::lock_guard lock(DisplayLock());
    ForeignMessages().insert(message);
}

bool ForeignMessageAllowed(UINT message) {
    std::lock_guard lock(DisplayLock());
    return message == WM_COPYDATA || ForeignMessages().count(message);
}

void PumpDisplay() {
    std::lock_guard lock(DisplayLock());
    DisplayBackend& backend = Current();
    if (DisplayThread() == GetCurrentThreadId()) backend.Pump();
}

bool WaitForDisplay(DWORD timeout) {
    DisplayBackend* backend;
    {
        std::lock_guard lock(DisplayLock());
        backend = &Current();
        if (DisplayThread() != GetCurrentThreadId()) return false;
    }
    // Not under DisplayLock: other threads tell the display of their windows
    // meanwhile. Only this thread replaces the backend.
    return backend->Wait(timeout);
}

void WakeDisplay(DWORD thread) {
    if (thread != DisplayThread()) return;
    std::lock_guard lock(WakeLock());
    if (DisplayBackend* target = WakeTarget()) target->Wake();
}

namespace testing {

void UseHeadlessDisplay() {
    std::lock_guard lock(DisplayLock());
    if (!Backend() || std::strcmp(Backend()->Name(), "headless") != 0) ReplaceBackend(MakeHeadlessDisplay());
    DisplayThread() = GetCurrentThreadId();
}

bool UseDesktopDisplay() {
    std::lock_guard lock(DisplayLock());
    std::unique_ptr<DisplayBackend> desktop = MakeSdlDisplay();
    if (!desktop) return false;
    ReplaceBackend(std::move(desktop));
    DisplayThread() = GetCurrentThreadId();
    return true;
}

}  // namespace testing
}  // namespace platform
