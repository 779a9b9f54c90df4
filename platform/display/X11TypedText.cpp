#include "platform/display/X11TypedText.h"

#include "platform/text/Utf8Text.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xkbcommon/xkbcommon.h>

namespace platform {
namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastControl = 0x9F;  // the C1 controls end here

bool Printable(char32_t c) {
    return c >= kFirstPrintable && !(c >= kDelete && c <= kLastControl);
}

}  // namespace

std::string X11TypedText(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return {};
    XEvent event = message.msg.x11.event;
    if (event.type != KeyPress) return {};
    KeySym symbol = NoSymbol;
    // Latin-1 only; the key's symbol says the rest.
    char latin[8];
    const int count = XLookupString(&event.xkey, latin, sizeof latin, &symbol, nullptr);
    // Ctrl with a letter types its control character: nothing to show.
    if (count > 0 && !Printable(static_cast<unsigned char>(latin[0]))) return {};
    const char32_t typed = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(symbol));
    if (!Printable(typed)) return {};
    std::string text;
    AppendUtf8(text, typed);
    return text;
}

}  // namespace platform
