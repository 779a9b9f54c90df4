/*
 * Turns the window system's timer messages into OnTimer calls. Each timer has a hidden window of
 * its own, made when it first runs, and a property on that window leads WindowProcedureOf back to
 * the timer. Changes of Enabled or Interval go through UpdateTimer, which stops the running count
 * and starts a new one if the timer should run.
 */
#include "ui/forms/Timer.h"

#include "ui/core/PublishedProperties.h"
#include "ui/forms/Application.h"

#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr const char* kTimerClassName = "TTimerWindow";
constexpr const char* kTimerProperty = "VelzarTimer";
// One number does for all timers, because an identifier counts per window and each timer has its
// own.
constexpr platform::UINT_PTR kTimerId = 1;

}  // namespace

const TClassInfo& TTimer::StaticClass() {
    static const TClassInfo info = TPublished<TTimer>("TTimer", TComponent::StaticClass())
                                       .Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
                                       .Integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
                                       .Build();
    return info;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) { UpdateTimer(); }

TTimer::~TTimer() {
    // Destroying the window also ends its system timer, so there is no separate KillTimer here.
    if (window_) platform::DestroyWindow(window_);
}

platform::LRESULT TTimer::WindowProcedureOf(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                            platform::LPARAM lParam) {
    // Messages that come while the window is being made take this way out, before the property
    // exists.
    if (msg != platform::WM_TIMER) return platform::DefWindowProc(window, msg, wParam, lParam);
    auto* timer = static_cast<TTimer*>(platform::GetProp(window, kTimerProperty));
    if (!timer) return 0;
    // An exception must not pass through the window system's code that called this procedure, so
    // it is caught here and reported.
    try {
        FireEvent(timer->OnTimer, timer);
    } catch (...) {
        Application->HandleException(timer);
    }
    return 0;
}

void TTimer::UpdateTimer() {
    // The count runs whether or not OnTimer is set yet, so a handler set
    // later keeps the phase the timer started with.
    bool run = enabled_ && interval_ > 0 && !IsLoading();
    // Stopping first means that a call for a running timer starts its count again. That is why the
    // setters return early when the value is unchanged.
    if (running_) platform::KillTimer(window_, kTimerId);
    running_ = false;
    if (!run) return;
    if (!window_) {
        // The class is registered once for all timers; the window, once made, is kept while the
        // timer is stopped.
        static bool registered = false;
        if (!registered) {
            platform::WNDCLASS wc;
            wc.lpfnWndProc = &WindowProcedureOf;
            wc.lpszClassName = kTimerClassName;
            platform::RegisterClass(&wc);
            registered = true;
        }
        window_ = platform::CreateWindowEx(0, kTimerClassName, "", platform::WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                           nullptr, nullptr);
        platform::SetProp(window_, kTimerProperty, this);
    }
    // SetTimer answers 0 on failure, and running_ then stays false, so no KillTimer follows for a
    // timer that does not exist.
    running_ = platform::SetTimer(window_, kTimerId, interval_, nullptr) != 0;
}

void TTimer::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned milliseconds) {
    if (milliseconds == interval_) return;
    // An interval of 0 stops the timer but leaves Enabled as it is; a later interval above 0
    // starts it again.
    interval_ = milliseconds;
    UpdateTimer();
}
