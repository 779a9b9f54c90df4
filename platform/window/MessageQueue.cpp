/*
 * Keeps a message queue for each thread, made on first use, in one map under one lock. A send to
 * another thread's window becomes a shared item in that thread's queue; the target runs it when it
 * looks for messages or itself waits for an answer, then wakes the sender. Retrieval reads the
 * wake count, looks at the queue once, and sleeps only while that count is unchanged, so a message
 * arriving in between is not slept past. QueueLock is not recursive and is released before a
 * window procedure runs, because procedures post and send themselves.
 */
#include "platform/window/MessageQueue.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>

#include "platform/display/Display.h"
#include "platform/system/Clock.h"
#include "platform/system/LastError.h"
#include "platform/system/ThreadId.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Input.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowProcedures.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/detail/PaintState.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {
namespace {

// One send on its way between two threads. Both share ownership, so the item outlives a sender
// that gave up waiting. The target writes result and error before it sets done under QueueLock,
// and the sender reads them only after seeing done.
struct SentMessage {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // When set, it runs instead of the window procedure.
    std::function<LRESULT()> call;
    DWORD sender = 0;
    LRESULT result = 0;
    bool done = false;
    // The sender timed out: the target drops the item if it has not taken it yet.
    bool abandoned = false;
    std::exception_ptr error;
};

// Guarded by QueueLock, also when a thread reads its own queue, since other threads append to it.
struct ThreadQueue {
    DWORD thread = 0;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    // A flag and not a queued message, so that WM_QUIT comes out only after the posted messages
    // that pass the filter.
    bool quit = false;
    int quitCode = 0;
    std::condition_variable wake;
    // Only ever raised. A waiter compares it with a value read earlier and so notices a wake that
    // came before it slept.
    std::uint64_t wakeCount = 0;
    DWORD lastTime = 0;
    POINT lastPos;
    // A depth and not a flag: a procedure being served may wait for an answer and serve another
    // message meanwhile.
    int servingSent = 0;
    UINT reportedStatus = 0;
};

// Neither is ever destroyed: a worker still running while the process exits
// (a signal, a fatal error) may yet post or wake a thread.
std::mutex& QueueLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::map<DWORD, std::unique_ptr<ThreadQueue>>& Queues() {
    static auto* queues = new std::map<DWORD, std::unique_ptr<ThreadQueue>>;
    return *queues;
}

// Callers hold QueueLock.
ThreadQueue& QueueOf(DWORD thread) {
    // The reference stays good while other threads add queues, as map nodes do not move and no
    // entry is erased. WaitForAnswer depends on this when it keeps its queue across an unlock.
    auto& slot = Queues()[thread];
    if (!slot) {
        slot = std::make_unique<ThreadQueue>();
        slot->thread = thread;
    }
    return *slot;
}

// Callers hold QueueLock, so the count cannot change between a waiter's test and its sleep.
void WakeQueue(ThreadQueue& queue) {
    ++queue.wakeCount;
    queue.wake.notify_all();
    // The thread may be asleep on the desktop's events instead; a thread
    // posting to itself is awake and sees the count changed before it sleeps.
    if (queue.thread != GetCurrentThreadId()) WakeDisplay(queue.thread);
}

// Climbs the parent chain from the message's window until it meets the filter window, so deeper
// descendants pass as well. The number range includes both ends; 0 and 0 together let every number
// through.
bool InFilter(const MSG& message, HWND filter, UINT filterMin, UINT filterMax) {
    if (filter && message.hwnd != filter) {
        // A filter window takes its children's messages too.
        Window* object = FindWindowQuietly(message.hwnd);
        bool isChild = false;
        while (object && object->parent) {
            if (object->parent == filter) {
                isChild = true;
                break;
            }
            object = FindWindowQuietly(object->parent);
        }
        if (!isChild) return false;
    }
    if (filterMin == 0 && filterMax == 0) return true;
    return message.message >= filterMin && message.message <= filterMax;
}

// Runs one item without the lock and reports back under it. An exception is stored, not thrown on,
// so this thread's own loop is undisturbed and the sender still gets its done.
void Serve(const std::shared_ptr<SentMessage>& item) {
    DWORD self = GetCurrentThreadId();
    {
        std::lock_guard lock(QueueLock());
        ++QueueOf(self).servingSent;
    }
    try {
        // The window of a sent message may have been destroyed since it was queued; the procedure
        // is then skipped and the result stays 0.
        if (item->call)
            item->result = item->call();
        else if (FindWindowQuietly(item->window))
            item->result = CallWindowProcedure(item->window, item->message, item->wParam, item->lParam);
    } catch (...) {
        item->error = std::current_exception();
    }
    std::lock_guard lock(QueueLock());
    --QueueOf(self).servingSent;
    item->done = true;
    WakeQueue(QueueOf(item->sender));
}

// Runs every message other threads have sent to this thread.
void ServeSentMessages() {
    DWORD self = GetCurrentThreadId();
    // Nothing about the queue is kept between rounds: serving an item can run this function again,
    // and the nested call may take the items that follow.
    for (;;) {
        std::shared_ptr<SentMessage> item;
        {
            std::lock_guard lock(QueueLock());
            ThreadQueue& queue = QueueOf(self);
            while (!queue.sent.empty() && !item) {
                item = queue.sent.front();
                queue.sent.pop_front();
                if (item->abandoned) item.reset();
            }
        }
        if (!item) return;
        Serve(item);
    }
}

DWORD WindowThread(HWND window) {
    // 0 stands for a window that no longer exists; callers test for it before they touch a queue.
    std::lock_guard lock(WindowSystemLock());
    Window* object = FindWindowObject(window);
    return object ? object->thread : 0;
}

// Queues the item and sleeps until it is done, serving this thread's own sent messages meanwhile.
// If A sends to B and B's procedure sends back to A, A answers here, B can finish, and neither
// blocks the other for good.
LRESULT WaitForAnswer(const std::shared_ptr<SentMessage>& item, DWORD thread, DWORD timeout, bool* timedOut) {
    DWORD self = GetCurrentThreadId();
    item->sender = self;
    // Fixed once, so wakes and served messages do not push it back.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    std::unique_lock lock(QueueLock());
    ThreadQueue& target = QueueOf(thread);
    target.sent.push_back(item);
    WakeQueue(target);
    ThreadQueue& mine = QueueOf(self);
    while (!item->done) {
        if (!mine.sent.empty()) {
            // ServeSentMessages takes the lock itself. The loop then tests done again, as the
            // answer may have come while it ran.
            lock.unlock();
            ServeSentMessages();
            lock.lock();
            continue;
        }
        if (timeout == INFINITE) {
            mine.wake.wait(lock);
        } else if (mine.wake.wait_until(lock, deadline) == std::cv_status::timeout && !item->done) {
            // Set under the lock, so the target either sees it before taking the item or has
            // already taken it. In the second case the procedure still runs to its end and the
            // answer is dropped.
            item->abandoned = true;
            *timedOut = true;
            return 0;
        }
    }
    lock.unlock();
    if (item->error) std::rethrow_exception(item->error);
    return item->result;
}

LRESULT SendAcrossThreads(HWND window, DWORD thread, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeout,
                          bool* timedOut) {
    auto item = std::make_shared<SentMessage>();
    item->window = window;
    item->message = message;
    item->wParam = wParam;
    item->lParam = lParam;
    return WaitForAnswer(item, thread, timeout, timedOut);
}

// Callers hold QueueLock. The oldest message that passes the filter is taken; those passed over
// keep their places.
bool TakePosted(ThreadQueue& queue, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* message) {
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
        if (!InFilter(*it, filter, filterMin, filterMax)) continue;
        *message = *it;
        if (remove) queue.posted.erase(it);
        return true;
    }
    return false;
}

// One look at the queue in the system's order: sent messages are served,
// then posted ones, WM_QUIT, WM_PAINT and last WM_TIMER.
bool LookOnce(MSG* message, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    // Done before the lock is taken: procedures served here may post to this same queue, and the
    // look below then finds those messages.
    ServeSentMessages();
    PumpDisplay();
    CheckMouseHover();
    DWORD self = GetCurrentThreadId();
    {
        std::lock_guard lock(QueueLock());
        ThreadQueue& queue = QueueOf(self);
        if (TakePosted(queue, filter, filterMin, filterMax, remove, message)) {
            // Updated by a peek that leaves the message queued too, so GetMessageTime and
            // GetMessagePos follow the last posted message seen.
            queue.lastTime = message->time;
            queue.lastPos = message->pt;
            return true;
        }
        // The window filter does not hold WM_QUIT back, but the number range does: a filter for
        // key messages alone leaves it pending.
        if (queue.quit && ((filterMin == 0 && filterMax == 0) || (WM_QUIT >= filterMin && WM_QUIT <= filterMax))) {
            *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, GetTickCount(), {}};
            if (remove) queue.quit = false;
            return true;
        }
    }
    // Input from the devices is routed now, behind what was posted.
    while (RouteNextInput()) {
        // Looked at after each routed input, so routing stops at the first message that passes the
        // filter and later input waits for the next look.
        std::lock_guard lock(QueueLock());
        ThreadQueue& queue = QueueOf(self);
        if (TakePosted(queue, filter, filterMin, filterMax, remove, message)) {
            queue.lastTime = message->time;
            queue.lastPos = message->pt;
            return true;
        }
    }
    if (TakePaintMessage(self, filter, filterMin, filterMax, message)) return true;
    if (TakeDueTimer(self, filter, filterMin, filterMax, remove, message)) return true;
    return false;
}

std::uint64_t WakeCount() {
    std::lock_guard lock(QueueLock());
    return QueueOf(GetCurrentThreadId()).wakeCount;
}

// Sleeps until something reaches the queue after the count seen was read.
// Time-outs are the next timer's, which a virtual clock steps instead of time.
void WaitForChange(std::uint64_t seen, DWORD timeout) {
    DWORD self = GetCurrentThreadId();
    if (testing::VirtualClockInUse()) timeout = INFINITE;
    {
        std::lock_guard lock(QueueLock());
        ThreadQueue& queue = QueueOf(self);
        // Something arrived since the caller's look, so it must look again before sleeping.
        if (!queue.sent.empty() || queue.wakeCount != seen) return;
    }
    // A WakeQueue from now on wakes the display's wait, so none is lost.
    if (WaitForDisplay(timeout)) return;
    // Reached when the display did not do the waiting. The lock was free meanwhile, so the queue
    // is tested again.
    std::unique_lock lock(QueueLock());
    ThreadQueue& queue = QueueOf(self);
    if (!queue.sent.empty()) return;
    auto changed = [&] { return queue.wakeCount != seen; };
    if (timeout == INFINITE)
        queue.wake.wait(lock, changed);
    else
        queue.wake.wait_for(lock, std::chrono::milliseconds(timeout), changed);
}

}  // namespace

// A window of the calling thread is called directly, past the queue and ahead of whatever is
// posted. Otherwise the wait has no time-out, and a window that is gone answers 0.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == HWND_BROADCAST) {
        // One window after the other, so a slow one delays the rest; their answers are dropped.
        for (HWND topLevel : TopLevelWindows()) SendMessage(topLevel, message, wParam, lParam);
        return 0;
    }
    DWORD thread = WindowThread(window);
    if (!thread) return 0;
    if (thread == GetCurrentThreadId()) return CallWindowProcedure(window, message, wParam, lParam);
    bool timedOut = false;
    return SendAcrossThreads(window, thread, message, wParam, lParam, INFINITE, &timedOut);
}

// The time runs until the answer is back, so a procedure that started but is slow times out as
// well. On the calling thread the procedure is called directly and the timeout plays no part.
LRESULT SendMessageTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT timeout,
                           DWORD_PTR* result) {
    DWORD thread = WindowThread(window);
    if (!thread) return 0;
    LRESULT answer;
    if (thread == GetCurrentThreadId()) {
        answer = CallWindowProcedure(window, message, wParam, lParam);
    } else {
        bool timedOut = false;
        answer = SendAcrossThreads(window, thread, message, wParam, lParam, timeout, &timedOut);
        if (timedOut) {
            SetLastError(ERROR_TIMEOUT);
            return 0;
        }
    }
    if (result) *result = static_cast<DWORD_PTR>(answer);
    return 1;
}

// With no window the message goes to the calling thread's own queue.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD thread = GetCurrentThreadId();
    if (window == HWND_BROADCAST) {
        for (HWND topLevel : TopLevelWindows()) PostMessage(topLevel, message, wParam, lParam);
        return TRUE;
    }
    if (window) {
        thread = WindowThread(window);
        if (!thread) return FALSE;
    }
    std::lock_guard lock(QueueLock());
    ThreadQueue& queue = QueueOf(thread);
    // The point is that of the last posted message the target queue handed out, not where the
    // pointer is now.
    queue.posted.push_back(MSG{window, message, wParam, lParam, GetTickCount(), queue.lastPos});
    WakeQueue(queue);
    return TRUE;
}

BOOL PostThreadMessage(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!thread) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(QueueLock());
    // A thread that has no queue yet gets one here, so messages posted before its first look wait
    // for it.
    ThreadQueue& queue = QueueOf(thread);
    queue.posted.push_back(MSG{nullptr, message, wParam, lParam, GetTickCount(), queue.lastPos});
    WakeQueue(queue);
    return TRUE;
}

// Two calls before the quit is retrieved give a single WM_QUIT with the later exit code.
void PostQuitMessage(int exitCode) {
    std::lock_guard lock(QueueLock());
    ThreadQueue& queue = QueueOf(GetCurrentThreadId());
    queue.quit = true;
    queue.quitCode = exitCode;
    WakeQueue(queue);
}

BOOL GetMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
    if (!message) return -1;
    if (window && !FindWindowObject(window)) return -1;
    for (;;) {
        // Must be read before the look: anything arriving during or after it moves the count, and
        // WaitForChange returns at once.
        std::uint64_t seen = WakeCount();
        if (LookOnce(message, window, filterMin, filterMax, true)) return message->message != WM_QUIT;
        // Timers and hovering do not have to wake the queue, so the sleep ends at the nearer of
        // the two.
        WaitForChange(seen, std::min(TimeToNextTimer(GetCurrentThreadId()), TimeToMouseHover()));
    }
}

BOOL PeekMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!message) return FALSE;
    return LookOnce(message, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* message) {
    if (!message) return 0;
    // Handled before the window checks, so a timer procedure runs for a timer without a window
    // too.
    if (message->message == WM_TIMER && message->lParam) {
        auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
        procedure(message->hwnd, WM_TIMER, message->wParam, static_cast<DWORD>(message->time));
        return 0;
    }
    if (!message->hwnd) return 0;
    // The window may have been destroyed between retrieval and dispatch.
    if (!FindWindowObject(message->hwnd)) return 0;
    if (message->message == WM_PAINT) SendNcPaintIfOwed(message->hwnd);
    const unsigned begun = message->message == WM_PAINT ? PaintsBegun(message->hwnd) : 0;
    LRESULT result = CallWindowProcedure(message->hwnd, message->message, message->wParam, message->lParam);
    // A WM_PAINT that did not validate would come back at once; the system
    // validates for a procedure that ignored it.
    if (message->message == WM_PAINT) ValidateAfterPaint(message->hwnd, begun);
    return result;
}

// Sleeps at most once, and any wake or due time ends it, so returning does not promise a message;
// the caller has to look again.
BOOL WaitMessage() {
    MSG message;
    std::uint64_t seen = WakeCount();
    if (PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) return TRUE;
    WaitForChange(seen, std::min(TimeToNextTimer(GetCurrentThreadId()), TimeToMouseHover()));
    return TRUE;
}

DWORD GetQueueStatus(UINT flags) {
    DWORD self = GetCurrentThreadId();
    UINT status = 0;
    {
        std::lock_guard lock(QueueLock());
        ThreadQueue& queue = QueueOf(self);
        if (!queue.sent.empty()) status |= QS_SENDMESSAGE;
        for (const MSG& message : queue.posted) {
            if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST)
                status |= QS_KEY;
            else if (message.message == WM_MOUSEMOVE)
                status |= QS_MOUSEMOVE;
            else if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST)
                status |= QS_MOUSEBUTTON;
            else
                status |= QS_POSTMESSAGE;
        }
    }
    if (HasPendingPaint(self)) status |= QS_PAINT;
    if (TimeToNextTimer(self) == 0) status |= QS_TIMER;
    status &= flags;
    std::lock_guard lock(QueueLock());
    ThreadQueue& queue = QueueOf(self);
    // New means a kind missing from the previous answer. If that was QS_KEY (0x01) and now QS_KEY
    // and QS_PAINT wait (0x21), fresh is 0x20 and the answer 0x00200021.
    UINT fresh = status & ~queue.reportedStatus;
    queue.reportedStatus = status;
    return (static_cast<DWORD>(fresh) << 16) | status;
}

bool HasPostedMessage(UINT first, UINT last) {
    std::lock_guard lock(QueueLock());
    for (const MSG& message : QueueOf(GetCurrentThreadId()).posted)
        if (message.message >= first && message.message <= last) return true;
    return false;
}

DWORD GetMessageTime() {
    std::lock_guard lock(QueueLock());
    return QueueOf(GetCurrentThreadId()).lastTime;
}

DWORD GetMessagePos() {
    std::lock_guard lock(QueueLock());
    POINT pt = QueueOf(GetCurrentThreadId()).lastPos;
    // x in the low word, y in the high one, each cut to 16 bits: (-5, 10) gives 0x000AFFFB, so a
    // reader must sign-extend the halves.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

// Counts only work queued by a cross-thread send; a procedure called directly by its own thread
// does not raise it.
BOOL InSendMessage() {
    std::lock_guard lock(QueueLock());
    return QueueOf(GetCurrentThreadId()).servingSent > 0;
}

// Serves before each test of ready(), which runs without the lock. A timeout of 0 serves and tests
// once, then answers false.
bool WaitServingSentMessages(const std::function<bool()>& ready, DWORD timeout) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        ServeSentMessages();
        if (ready()) return true;
        DWORD slice = 5;
        if (timeout != INFINITE) {
            auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            if (spent.count() >= timeout) return false;
            // Never sleeps past the end: with a timeout of 12 and 9 ms spent, the slice is 3
            // instead of 5.
            slice = std::min<DWORD>(slice, timeout - static_cast<DWORD>(spent.count()));
        }
        // A send to this thread wakes the wait at once; ready() is looked at
        // every few milliseconds since it may change without a wake.
        DWORD self = GetCurrentThreadId();
        std::unique_lock lock(QueueLock());
        ThreadQueue& queue = QueueOf(self);
        // Tested under the lock, so a send that came after the serving above is not slept past.
        if (queue.sent.empty()) queue.wake.wait_for(lock, std::chrono::milliseconds(slice));
    }
}

// The wait has no time-out, so anything the call captured by reference lives until it has run. For
// a window that is gone the call does not run and the answer is 0.
LRESULT RunOnWindowThread(HWND window, const std::function<LRESULT()>& call) {
    DWORD thread = WindowThread(window);
    if (!thread) return 0;
    if (thread == GetCurrentThreadId()) return call();
    auto item = std::make_shared<SentMessage>();
    item->window = window;
    item->call = call;
    bool timedOut = false;
    return WaitForAnswer(item, thread, INFINITE, &timedOut);
}

// Unlike PostMessage, the time and point stay as the caller set them. Input for a window that is
// gone is dropped.
void PostInputMessage(const MSG& message) {
    DWORD thread = WindowThread(message.hwnd);
    if (!thread) return;
    std::lock_guard lock(QueueLock());
    ThreadQueue& queue = QueueOf(thread);
    queue.posted.push_back(message);
    WakeQueue(queue);
}

bool IsWindowThread(HWND window) {
    return WindowThread(window) == GetCurrentThreadId();
}

// Raises the count without queuing anything, so a thread just about to sleep looks again as well.
void WakeThread(DWORD thread) {
    std::lock_guard lock(QueueLock());
    WakeQueue(QueueOf(thread));
}

void WakeAllThreads() {
    std::lock_guard lock(QueueLock());
    // Reaches just the threads that already have a queue.
    for (auto& [thread, queue] : Queues()) WakeQueue(*queue);
}

}  // namespace platform
