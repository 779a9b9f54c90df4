#pragma once
// Window messages between programs on one X desktop. Another program's
// top-level window is found by its title; a message reaches it as a client
// message and its answer comes back the same way; a block of bytes (what
// WM_COPYDATA hands over) waits in a property of the sender's own window
// until the receiver has read it.
//
// On the wire (format 32, so each number travels as 32 bits):
//   "_VELZAR_WINDOW_MESSAGE": message, wParam, lParam, the window to answer, serial;
//   "_VELZAR_WINDOW_ANSWER":  serial, result.
// WM_COPYDATA carries the size of its block in lParam (the block's own
// number, dwData, stays 0); the block is the property "_VELZAR_COPY_DATA"
// of the window to answer, which its sender removes once answered.

#include "platform/window/WindowMessages.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

union _XEvent;

namespace platform {

// An X window id; 0 is none.
using ForeignWindow = unsigned long;

struct X11WindowMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    ForeignWindow answerTo = 0;
    unsigned long serial = 0;
};

// The message an X event carries, when it is one of ours; `display` is the
// connection the event came on.
std::optional<X11WindowMessage> X11WindowMessageOf(void* display, const _XEvent& event);

// A connection of its own with a hidden window of its own, which answers
// come to and data blocks wait on. GUI thread only.
class X11MessageLink {
public:
    // Null when the X server (null: $DISPLAY) does not answer.
    static std::unique_ptr<X11MessageLink> Open(const char* displayName = nullptr);
    ~X11MessageLink();
    X11MessageLink(const X11MessageLink&) = delete;
    X11MessageLink& operator=(const X11MessageLink&) = delete;

    // The top-level window titled exactly `title` (its _NET_WM_NAME, else
    // WM_NAME): among the window manager's client list, else among the
    // root's children and theirs (a client inside its frame); 0 when none.
    ForeignWindow FindTopLevel(const std::string& title);
    // Sends the message (with `block` beside it when given) and waits up to
    // `timeoutMs` for the answer; none when the window is gone or silent.
    std::optional<LRESULT> Send(ForeignWindow target, UINT message, WPARAM wParam, LPARAM lParam,
                                int timeoutMs, const std::vector<char>* block = nullptr);
    // The block a WM_COPYDATA came with; none when it is missing or shorter
    // than the message says.
    std::optional<std::vector<char>> DataBlockOf(const X11WindowMessage& message);
    // Answers a message received.
    void Answer(const X11WindowMessage& message, LRESULT result);

    ForeignWindow Window() const { return window_; }
    void* Connection() const { return display_; }

private:
    X11MessageLink(void* display, ForeignWindow window) : display_(display), window_(window) {}
    std::optional<LRESULT> AwaitAnswer(unsigned long serial, int timeoutMs);

    void* display_;
    ForeignWindow window_;
    unsigned long serial_ = 0;
};

}  // namespace platform
