/*
 * Keeps the timers of all threads in one table under a mutex. SetTimer adds or restarts an entry
 * and wakes the owning thread, TimeToNextTimer tells that thread how long it may wait, and
 * TakeDueTimer turns a due entry into a WM_TIMER message. Nothing fires by itself: an entry yields
 * a message only when TakeDueTimer is called for its thread.
 */
#include "platform/window/Timers.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/system/Clock.h"
#include "platform/system/LastError.h"
#include "platform/system/ThreadId.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {
namespace {

struct Timer {
    HWND window = nullptr;
    UINT_PTR id = 0;
    DWORD thread = 0;
    UINT interval = 0;
    // An absolute GetTickCount64 time in milliseconds, not a remaining time.
    std::uint64_t due = 0;
    TIMERPROC procedure = nullptr;
};

struct TimerTable {
    std::mutex lock;
    std::vector<Timer> timers;
    UINT_PTR nextThreadTimerId = 0x7FF0;
};

TimerTable& TheTimers() {
    static TimerTable table;
    return table;
}

bool Matches(const MSG& message, HWND filter, UINT filterMin, UINT filterMax) {
    if (filter && message.hwnd != filter) return false;
    // Two zero bounds mean no range limit, as in GetMessage.
    if (filterMin == 0 && filterMax == 0) return true;
    return message.message >= filterMin && message.message <= filterMax;
}

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT interval, TIMERPROC procedure) {
    DWORD thread = GetCurrentThreadId();
    if (window) {
        Window* object = FindWindowObject(window);
        if (!object) return 0;
        // The timer belongs to the window's thread, whichever thread sets it, because that thread
        // takes the window's messages.
        thread = object->thread;
    }
    // An interval of 0 becomes 10 milliseconds.
    interval = std::clamp(interval, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    TimerTable& table = TheTimers();
    {
        std::lock_guard lock(table.lock);
        // The caller's id is ignored here, so a call without a window adds a timer and never
        // restarts one.
        if (!window) {
            // Ids of window-less timers never repeat while any is alive.
            id = ++table.nextThreadTimerId;
        }
        auto existing = std::find_if(table.timers.begin(), table.timers.end(),
                                     [&](const Timer& t) { return t.window == window && t.id == id; });
        Timer timer{window, id, thread, interval, GetTickCount64() + interval, procedure};
        if (existing != table.timers.end())
            *existing = timer;
        else
            table.timers.push_back(timer);
    }
    // The thread may be asleep on a wait worked out before this timer existed. The table lock is
    // already released, so it can look at the timers at once.
    WakeThread(thread);
    // 0 would mean failure, so a window timer with id 0 answers 1; its entry keeps id 0, which
    // KillTimer must be given.
    return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    TimerTable& table = TheTimers();
    std::lock_guard lock(table.lock);
    auto found = std::find_if(table.timers.begin(), table.timers.end(),
                              [&](const Timer& t) { return t.window == window && t.id == id; });
    if (found == table.timers.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    table.timers.erase(found);
    return TRUE;
}

void KillWindowTimers(HWND window) {
    TimerTable& table = TheTimers();
    std::lock_guard lock(table.lock);
    std::erase_if(table.timers, [&](const Timer& t) { return t.window == window; });
}

bool TakeDueTimer(DWORD thread, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* message) {
    TimerTable& table = TheTimers();
    std::lock_guard lock(table.lock);
    std::uint64_t now = GetTickCount64();
    Timer* chosen = nullptr;
    for (Timer& timer : table.timers) {
        if (timer.thread != thread || timer.due > now) continue;
        MSG candidate{timer.window, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.procedure),
                      static_cast<DWORD>(now), {}};
        if (!Matches(candidate, filter, filterMin, filterMax)) continue;
        // The longest overdue timer wins, and on a tie the earlier entry. The pointer stays valid
        // because the lock is held until the return.
        if (!chosen || timer.due < chosen->due) chosen = &timer;
    }
    if (!chosen) return false;
    *message = MSG{chosen->window, WM_TIMER, chosen->id, reinterpret_cast<LPARAM>(chosen->procedure),
                   static_cast<DWORD>(now), {}};
    // A late timer fires once, not once per missed interval.
    if (remove) chosen->due = now + chosen->interval;
    return true;
}

DWORD TimeToNextTimer(DWORD thread) {
    TimerTable& table = TheTimers();
    std::lock_guard lock(table.lock);
    std::uint64_t now = GetTickCount64();
    std::uint64_t best = INFINITE;
    for (const Timer& timer : table.timers) {
        if (timer.thread != thread) continue;
        // An overdue timer gives 0; subtracting without the test would wrap the unsigned value.
        best = std::min<std::uint64_t>(best, timer.due > now ? timer.due - now : 0);
    }
    return static_cast<DWORD>(best);
}

}  // namespace platform
