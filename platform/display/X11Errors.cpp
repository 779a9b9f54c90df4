/*
 * Registers two Xlib callbacks for the whole process: one logs a protocol error and either lets
 * the program go on or ends it, the other ends it when the connection breaks. Both endings go
 * through EndAtOnce.
 */
#include "platform/display/X11Errors.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

constexpr int kErrorTextSize = 160;

[[noreturn]] void EndAtOnce() {
    // _Exit need not flush the streams, so the message is pushed out first.
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

int OnXError(Display* display, XErrorEvent* error) {
    char text[kErrorTextSize] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        std::fprintf(stderr, "velzar: окно 0x%lx уже закрыто (%s, запрос %d), ошибка X пропущена\n",
                     error->resourceid, text, error->request_code);
        return 0;
    }
    std::fprintf(stderr, "velzar: ошибка X-сервера: %s (запрос %d.%d, ресурс 0x%lx); программа завершается\n", text,
                 error->request_code, error->minor_code, error->resourceid);
    EndAtOnce();
}

int OnXConnectionLost(Display*) {
    std::fprintf(stderr, "velzar: соединение с X-сервером потеряно; программа завершается\n");
    // If this handler returned, Xlib would end the process through exit, which runs the exit
    // handlers.
    EndAtOnce();
}

}  // namespace

void InstallX11ErrorHandlers() {
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXConnectionLost);
}

}  // namespace platform
