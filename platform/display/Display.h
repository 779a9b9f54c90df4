#pragma once
// The display: where top-level windows show. With a desktop available every
// top-level window is a borderless window of the desktop showing its
// pixels (SDL); without one (tests, CI) windows live in memory only.

#include <memory>
#include <optional>
#include <string>

#include "platform/display/X11Messages.h"
#include "platform/window/InputMethod.h"
#include "platform/window/WindowMessages.h"

namespace platform {

// "sdl" or "headless". The backend is chosen on first use: headless when
// VELZAR_DISPLAY=headless or no desktop answers.
const char* DisplayName();

// Inside the window system.
void DisplayWindowChanged(HWND topLevel);   // placed, shown, hidden, layered
// Pixels painted within `area`, in the top-level window's own coordinates.
void DisplaySurfaceChanged(HWND topLevel, const RECT& area);
void DisplayWindowDestroyed(HWND topLevel);
void DisplayTitleChanged(HWND topLevel);    // its text set
// What the focused window wants of the desktop's input method, each time
// that may have changed.
void DisplayInputMethodChanged(const InputMethodFocus& focus);
// Where the desktop's panel shows the top-level window's taskbar button, in
// screen coordinates; false where no panel tells.
bool DisplayTaskbarButton(HWND topLevel, RECT& button);
// Whether a compositing manager shows the desktop's windows (on X11: the
// screen's compositing selection has an owner); asked anew each time, as one
// may start or stop while the program runs. False without a desktop.
bool DisplayHasCompositor();
// Whether a layered window made now shows its alpha blended with what lies
// below (on X11: it goes on a 32-bit visual a compositing manager shows),
// not cut at half opacity. Settled by the desktop once a window needed it;
// true without a desktop, whose pictures are composed in memory. A test's
// compositor answer holds here too.
bool DisplayBlendsLayeredWindows();
// Brings desktop events in and painted pixels out; the message loop calls it.
void PumpDisplay();
// On the thread that reads the desktop: sleeps until a desktop event comes,
// WakeDisplay is called or the time-out passes, and answers true. Answers
// false at once where there is no desktop to wait on (headless, other threads).
bool WaitForDisplay(DWORD timeout);
// Ends a WaitForDisplay of that thread; any thread may call it, at any time
// (a wake with nobody waiting ends the next wait at once).
void WakeDisplay(DWORD thread);

// Top-level windows of other programs on the same desktop, and messages
// between them and ours (X11Messages.h). Without a desktop there are none.
// How other programs know our top-level window; 0 while it is not on the desktop.
ForeignWindow DisplayForeignWindowOf(HWND topLevel);
ForeignWindow DisplayFindForeignWindow(const std::string& title);
// Sends and waits up to `timeoutMs` for the answer; none when the window is
// gone or did not answer in time.
std::optional<LRESULT> DisplaySendForeignMessage(ForeignWindow target, UINT message, WPARAM wParam, LPARAM lParam,
                                                 int timeoutMs);
// Other programs may send our windows WM_COPYDATA (its block copied in) and
// the messages allowed here, whose parameters reach the window as plain
// numbers; anything else they send is answered 0 and never delivered.
void AllowForeignMessage(UINT message);
bool ForeignMessageAllowed(UINT message);

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual const char* Name() const = 0;
    virtual void WindowChanged(HWND topLevel) = 0;
    virtual void SurfaceChanged(HWND topLevel, const RECT& area) = 0;
    virtual void WindowDestroyed(HWND topLevel) = 0;
    // The desktop window's title follows the window's text.
    virtual void TitleChanged(HWND /*topLevel*/) {}
    virtual void InputMethodChanged(const InputMethodFocus& focus) = 0;
    virtual bool TaskbarButton(HWND /*topLevel*/, RECT& /*button*/) { return false; }
    virtual bool CompositorRunning() { return false; }
    virtual bool BlendsLayeredWindows() { return true; }
    virtual ForeignWindow ForeignWindowOf(HWND /*topLevel*/) { return 0; }
    virtual ForeignWindow FindForeignWindow(const std::string& /*title*/) { return 0; }
    virtual std::optional<LRESULT> SendForeignMessage(ForeignWindow /*target*/, UINT /*message*/, WPARAM /*wParam*/,
                                                      LPARAM /*lParam*/, int /*timeoutMs*/) {
        return std::nullopt;
    }
    virtual void Pump() = 0;
    // As WaitForDisplay, on the backend's thread; false when it cannot wait.
    virtual bool Wait(DWORD timeout) = 0;
    // Thread-safe.
    virtual void Wake() = 0;
};

std::unique_ptr<DisplayBackend> MakeSdlDisplay();  // null when no desktop answers
std::unique_ptr<DisplayBackend> MakeHeadlessDisplay();

namespace testing {
// Tests call this before their first window to stay off any desktop.
void UseHeadlessDisplay();
// Puts the windows made from now on onto the desktop of $DISPLAY; false when
// none answers. Windows of the display in place must be gone before.
bool UseDesktopDisplay();
// While it lives, DisplayHasCompositor and DisplayBlendsLayeredWindows
// answer `running` whatever the desktop.
class CompositorAnswerScope {
public:
    explicit CompositorAnswerScope(bool running);
    ~CompositorAnswerScope();
    CompositorAnswerScope(const CompositorAnswerScope&) = delete;
    CompositorAnswerScope& operator=(const CompositorAnswerScope&) = delete;
};
}  // namespace testing

}  // namespace platform
