#include "platform/text/TextRecording.h"

#include <map>
#include <utility>

namespace platform {
namespace {

// Drawing runs on the GUI thread only, as every device context here.
std::map<HDC, TextListener>& Listeners() {
    static std::map<HDC, TextListener> listeners;
    return listeners;
}

}  // namespace

void SetTextListener(HDC hdc, TextListener listener) {
    if (listener) Listeners()[hdc] = std::move(listener);
    else Listeners().erase(hdc);
}

void TellTextListener(HDC hdc, std::string_view text, const RECT& bounds) {
    auto& listeners = Listeners();
    if (listeners.empty()) return;
    auto found = listeners.find(hdc);
    if (found != listeners.end()) found->second(text, bounds);
}

}  // namespace platform
