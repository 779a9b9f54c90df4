// The screen position of a desktop pointer event is read from the event
// itself, not from where its window stands by the time it is handled.

#include "platform/display/X11WindowProperties.h"

// GoogleTest first: the X headers define names it uses.
#include <gtest/gtest.h>

#include <SDL_syswm.h>

namespace {

// Builds the message by hand, so these tests need no X server. Coordinates are filled in only for
// motion and button events; any other type keeps zeros apart from its type.
SDL_SysWMmsg X11Message(int type, int rootX, int rootY, int windowX, int windowY) {
    SDL_SysWMmsg message{};
    message.subsystem = SDL_SYSWM_X11;
    XEvent& event = message.msg.x11.event;
    event.type = type;
    // XEvent is a union, so the coordinates must go in through the member that belongs to the
    // event's type.
    if (type == MotionNotify) {
        event.xmotion.x_root = rootX, event.xmotion.y_root = rootY;
        event.xmotion.x = windowX, event.xmotion.y = windowY;
    } else if (type == ButtonPress || type == ButtonRelease) {
        event.xbutton.x_root = rootX, event.xbutton.y_root = rootY;
        event.xbutton.x = windowX, event.xbutton.y = windowY;
    }
    return message;
}

}  // namespace

TEST(X11Pointer, PointerEventsGiveTheirScreenPosition) {
    struct Case {
        const char* what;
        int type;
        bool pointer;
    } cases[] = {
        {"motion", MotionNotify, true},
        {"press", ButtonPress, true},
        {"release", ButtonRelease, true},
        {"key", KeyPress, false},
        {"configure", ConfigureNotify, false},
    };
    for (const Case& c : cases) {
        // Screen and window positions differ on purpose: an answer of 12, 7 would mean the
        // window's coordinates were taken for the screen's.
        const SDL_SysWMmsg message = X11Message(c.type, 640, 371, 12, 7);
        int x = -1, y = -1;
        EXPECT_EQ(platform::X11PointerScreenPosition(message, x, y), c.pointer) << c.what;
        if (c.pointer) {
            EXPECT_EQ(x, 640) << c.what;
            EXPECT_EQ(y, 371) << c.what;
        }
    }
    // The same motion event is accepted in the table above; only the subsystem differs here, so
    // that alone must cause the refusal.
    SDL_SysWMmsg other = X11Message(MotionNotify, 640, 371, 12, 7);
    other.subsystem = SDL_SYSWM_WAYLAND;
    int x = 0, y = 0;
    EXPECT_FALSE(platform::X11PointerScreenPosition(other, x, y));
}

// X numbers the buttons left 1, middle 2, right 3, while the result counts left 0, right 1, middle
// 2. Buttons 4 and 5 are wheel steps and give no button.
TEST(X11Pointer, PressesAndReleasesGiveTheirButtonButTheWheelsDoNot) {
    struct Case {
        int type;
        unsigned xButton;
        bool pointerButton;
        int button;
        bool down;
    } cases[] = {
        {ButtonPress, Button1, true, 0, true},   {ButtonRelease, Button1, true, 0, false},
        {ButtonPress, Button3, true, 1, true},   {ButtonRelease, Button2, true, 2, false},
        {ButtonPress, Button4, false, -1, false}, {ButtonRelease, Button5, false, -1, false},
        {MotionNotify, Button1, false, -1, false},
    };
    for (const Case& c : cases) {
        SDL_SysWMmsg message = X11Message(c.type, 1, 2, 1, 2);
        // In a motion event this field would overlie other data of the union, so it is set only
        // for presses and releases.
        if (c.type != MotionNotify) message.msg.x11.event.xbutton.button = c.xButton;
        int button = -1;
        bool down = false;
        EXPECT_EQ(platform::X11PointerButton(message, button, down), c.pointerButton) << c.type << " " << c.xButton;
        // For refused events only the return value counts; the -1 and false in their rows are not
        // compared.
        if (!c.pointerButton) continue;
        EXPECT_EQ(button, c.button) << c.xButton;
        EXPECT_EQ(down, c.down) << c.type;
    }
}
