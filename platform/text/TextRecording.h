#pragma once
// A listener told of every line of text written on one device context:
// its UTF-8 text and the cell it covers, in device pixels (unrotated). A
// recording canvas uses it to keep what a page wrote, so the text can be
// searched afterwards.

#include "platform/gdi/GdiTypes.h"

#include <functional>
#include <string_view>

namespace platform {

using TextListener = std::function<void(std::string_view text, const RECT& bounds)>;

// An empty listener stops the telling; a context deleted keeps its
// listener until it is cleared, so the owner clears it first.
void SetTextListener(HDC hdc, TextListener listener);
// Told by the text output; nothing when the context has no listener.
void TellTextListener(HDC hdc, std::string_view text, const RECT& bounds);

}  // namespace platform
