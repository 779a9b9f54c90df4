/*
 * Carries window messages between programs as X client messages and brings the results back. Send
 * numbers each message, names its own hidden window as the place to answer, and waits in
 * AwaitAnswer for a reply with the same number. The receiver decodes the event with
 * X11WindowMessageOf, fetches a WM_COPYDATA block with DataBlockOf if there is one, and then calls
 * Answer. The block itself travels as a property on the sender's window, which Send deletes once
 * its wait is over, so it has to be read before answering.
 */
#include "platform/display/X11Messages.h"

#include "platform/display/X11Property.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <mutex>

namespace platform {
namespace {

constexpr const char* kMessageAtom = "_VELZAR_WINDOW_MESSAGE";
constexpr const char* kAnswerAtom = "_VELZAR_WINDOW_ANSWER";
constexpr const char* kCopyDataAtom = "_VELZAR_COPY_DATA";
constexpr long kLongestTitle = 4096;  // in 32-bit units read
constexpr int kClientMessageFormat = 32;

::Display* X(void* display) { return static_cast<::Display*>(display); }

Atom AtomOf(::Display* display, const char* name) { return XInternAtom(display, name, False); }

// Windows of another program may go at any moment: while it lives, an
// error about a missing window on `display` is noted rather than ending the
// program; any other error goes to the handler in place before. The error
// handler is the process's: one scope at a time, whatever the thread.
class MissingWindowsNoted {
public:
    // The lock is the first member, so it is taken before the static fields are touched and
    // released after the destructor has put the handler back. The mutex is not recursive: opening
    // a second scope on the same thread while one lives would deadlock.
    explicit MissingWindowsNoted(::Display* display) : lock_(ScopeLock()), display_(display) {
        // Errors arrive later than the requests that caused them. This brings in those of earlier
        // requests while the former handler is still in place, so they aren't counted as ours.
        XSync(display_, False);
        previous_ = XSetErrorHandler(&Note);
        watched_ = display_;
        missing_ = false;
    }
    ~MissingWindowsNoted() {
        // Collects the errors of requests made within the scope before the handler changes back;
        // otherwise a late BadWindow would reach the former one.
        XSync(display_, False);
        XSetErrorHandler(previous_);
        watched_ = nullptr;
    }
    MissingWindowsNoted(const MissingWindowsNoted&) = delete;
    MissingWindowsNoted& operator=(const MissingWindowsNoted&) = delete;

    // Waits for the server's word on what was asked so far.
    bool AnyMissing() {
        XSync(display_, False);
        return missing_;
    }

private:
    static int Note(::Display* display, XErrorEvent* error) {
        if (display == watched_ && error->error_code == BadWindow) {
            missing_ = true;
            return 0;
        }
        // Errors on other connections come here too, as the handler serves the whole process, and
        // are passed on.
        return previous_ ? previous_(display, error) : 0;
    }

    static std::mutex& ScopeLock() {
        static std::mutex lock;
        return lock;
    }

    std::lock_guard<std::mutex> lock_;
    ::Display* display_;
    // Static because Xlib calls a plain function and gives it no pointer to the scope object.
    static inline XErrorHandler previous_ = nullptr;
    static inline ::Display* watched_ = nullptr;
    static inline bool missing_ = false;
};

// The window's title in UTF-8: _NET_WM_NAME, else WM_NAME in whatever
// encoding it was set.
std::optional<std::string> TitleOf(::Display* display, ::Window window) {
    const std::vector<unsigned char> net =
        X11PropertyBytes(display, window, AtomOf(display, "_NET_WM_NAME"), kLongestTitle);
    if (!net.empty()) return std::string(net.begin(), net.end());
    XTextProperty name{};
    if (!XGetWMName(display, window, &name) || !name.value) return std::nullopt;
    char** list = nullptr;
    int count = 0;
    std::optional<std::string> title;
    // The call returns a negative number on failure and a positive one when some characters
    // couldn't be converted, so a partly converted title is still accepted.
    if (Xutf8TextPropertyToTextList(display, &name, &list, &count) >= Success && list && count > 0)
        title = std::string(list[0]);
    if (list) XFreeStringList(list);
    XFree(name.value);
    return title;
}

std::vector<::Window> ChildrenOf(::Display* display, ::Window window) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<::Window> found;
    // On failure the children pointer stays null and the list comes back empty, the same as for a
    // window without children.
    if (XQueryTree(display, window, &root, &parent, &children, &count) && children)
        found.assign(children, children + count);
    if (children) XFree(children);
    return found;
}

// The top-level windows to look among, the window manager's list first.
std::vector<::Window> TopLevelCandidates(::Display* display) {
    const ::Window root = DefaultRootWindow(display);
    Atom type = None;
    int format = 0;
    constexpr long kMostClients = 65536;
    const std::vector<unsigned char> listed =
        X11PropertyBytes(display, root, AtomOf(display, "_NET_CLIENT_LIST"), kMostClients, &type, &format);
    std::vector<::Window> candidates;
    if (type == XA_WINDOW && format == 32 && !listed.empty()) {
        // Xlib hands out format 32 items as longs whatever their size, so where long has 8 bytes,
        // 16 bytes hold two windows, not four.
        const auto* ids = reinterpret_cast<const long*>(listed.data());
        for (std::size_t i = 0; i < listed.size() / sizeof(long); ++i)
            candidates.push_back(static_cast<::Window>(ids[i]));
    }
    // Goes two levels deep because a window manager may wrap a program's window in a frame of its
    // own. A window can be listed twice; the search stops at the first match, so this does no
    // harm.
    for (::Window child : ChildrenOf(display, root)) {
        candidates.push_back(child);
        for (::Window inner : ChildrenOf(display, child)) candidates.push_back(inner);
    }
    return candidates;
}

// A format 32 client message has room for five longs, so no more may be passed; slots not given
// stay zero.
XEvent MessageEvent(::Display* display, ::Window target, Atom type, std::initializer_list<long> numbers) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = kClientMessageFormat;
    long* data = event.xclient.data.l;
    for (long number : numbers) *data++ = number;
    return event;
}

}  // namespace

std::optional<X11WindowMessage> X11WindowMessageOf(void* display, const XEvent& event) {
    if (event.type != ClientMessage || event.xclient.format != kClientMessageFormat ||
        event.xclient.message_type != AtomOf(X(display), kMessageAtom))
        return std::nullopt;
    const long* data = event.xclient.data.l;
    // The slots follow the order in which Send fills them: message, wParam, lParam, the window to
    // answer, serial.
    return X11WindowMessage{static_cast<UINT>(data[0]), static_cast<WPARAM>(static_cast<unsigned long>(data[1])),
                            static_cast<LPARAM>(data[2]), static_cast<ForeignWindow>(data[3]),
                            static_cast<unsigned long>(data[4])};
}

std::unique_ptr<X11MessageLink> X11MessageLink::Open(const char* displayName) {
    ::Display* display = XOpenDisplay(displayName);
    if (!display) return nullptr;
    const ::Window root = DefaultRootWindow(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    // The window is never mapped. It serves as the address for answers and holds the data block,
    // and override_redirect keeps window managers from handling it. No event mask is needed, since
    // events sent with an empty mask go to the client that created the window.
    const ::Window window = XCreateWindow(display, root, -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                          CWOverrideRedirect, &attributes);
    XFlush(display);
    return std::unique_ptr<X11MessageLink>(new X11MessageLink(display, window));
}

X11MessageLink::~X11MessageLink() {
    XDestroyWindow(X(display_), window_);
    XCloseDisplay(X(display_));
}

ForeignWindow X11MessageLink::FindTopLevel(const std::string& title) {
    ::Display* display = X(display_);
    // Spans the whole search, because a candidate may be destroyed between being listed and having
    // its title read.
    MissingWindowsNoted noted(display);
    for (::Window candidate : TopLevelCandidates(display))
        if (candidate != window_ && TitleOf(display, candidate) == title) return candidate;
    return 0;
}

std::optional<LRESULT> X11MessageLink::Send(ForeignWindow target, UINT message, WPARAM wParam, LPARAM lParam,
                                            int timeoutMs, const std::vector<char>* block) {
    ::Display* display = X(display_);
    const Atom copyData = AtomOf(display, kCopyDataAtom);
    if (block) {
        // Set before the event is sent on the same connection, so the block is in place when the
        // receiver learns of the message.
        XChangeProperty(display, window_, copyData, copyData, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(block->data()), static_cast<int>(block->size()));
        // With a block, the caller's lParam is replaced by the size in bytes, which DataBlockOf
        // relies on.
        lParam = static_cast<LPARAM>(block->size());
    }
    // Tells this answer from a late one: if message 7 timed out and its answer comes while 8 is
    // awaited, the numbers differ and it is dropped.
    const unsigned long serial = ++serial_;
    XEvent event = MessageEvent(display, target, AtomOf(display, kMessageAtom),
                                 {static_cast<long>(message), static_cast<long>(wParam), static_cast<long>(lParam),
                                  static_cast<long>(window_), static_cast<long>(serial)});
    bool gone;
    {
        // The scope ends before the wait for the answer, so the process-wide lock isn't held for
        // the length of the timeout. A target that is already gone gives no answer at once,
        // without waiting.
        MissingWindowsNoted noted(display);
        XSendEvent(display, target, False, NoEventMask, &event);
        gone = noted.AnyMissing();
    }
    const std::optional<LRESULT> answer = gone ? std::nullopt : AwaitAnswer(serial, timeoutMs);
    if (block) {
        // Waited for, not only sent: the server takes requests from other
        // programs in its own order, and once answered the block must be
        // gone for any of them.
        XDeleteProperty(display, window_, copyData);
        XSync(display, False);
    }
    return answer;
}

std::optional<LRESULT> X11MessageLink::AwaitAnswer(unsigned long serial, int timeoutMs) {
    ::Display* display = X(display_);
    const Atom answerType = AtomOf(display, kAnswerAtom);
    // Fixed once, so unrelated traffic that wakes the loop doesn't lengthen the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        XEvent event;
        // The queue is emptied before polling because an event Xlib has already read no longer
        // makes the socket readable, and poll would sleep past it. With a timeout of 0 the queue
        // is still looked through once.
        while (XCheckTypedWindowEvent(display, window_, ClientMessage, &event))
            if (event.xclient.message_type == answerType &&
                static_cast<unsigned long>(event.xclient.data.l[0]) == serial)
                return static_cast<LRESULT>(event.xclient.data.l[1]);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        // The result isn't needed: after data, a timeout or an interruption alike, the loop checks
        // the queue and the deadline again.
        poll(&connection, 1, static_cast<int>(left.count()));
    }
}

std::optional<std::vector<char>> X11MessageLink::DataBlockOf(const X11WindowMessage& message) {
    ::Display* display = X(display_);
    if (message.message != WM_COPYDATA || message.lParam < 0) return std::nullopt;
    const auto size = static_cast<std::size_t>(message.lParam);
    Atom type = None;
    int format = 0;
    std::vector<unsigned char> bytes;
    {
        MissingWindowsNoted noted(display);
        // The length is asked for in 32-bit units, rounded up: 5 bytes need (5 + 3) / 4 = 2 units,
        // which may bring up to 8 bytes.
        bytes = X11PropertyBytes(display, message.answerTo, AtomOf(display, kCopyDataAtom),
                              static_cast<long>((size + 3) / 4), &type, &format);
    }
    // A property of another format or shorter than announced is refused; extra bytes beyond the
    // announced size are cut off below.
    if (format != 8 || bytes.size() < size) return std::nullopt;
    return std::vector<char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

void X11MessageLink::Answer(const X11WindowMessage& message, LRESULT result) {
    ::Display* display = X(display_);
    // Serial first, then result, as AwaitAnswer reads them.
    XEvent event = MessageEvent(display, message.answerTo, AtomOf(display, kAnswerAtom),
                                 {static_cast<long>(message.serial), static_cast<long>(result)});
    // Its closing XSync also pushes the event out, and it absorbs the error if the asking window
    // has gone meanwhile.
    MissingWindowsNoted noted(display);
    XSendEvent(display, message.answerTo, False, NoEventMask, &event);
}

}  // namespace platform
