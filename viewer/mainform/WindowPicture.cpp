/*
 * Copies a window's client area out of the composed picture of its top-level window. It finishes
 * pending painting, finds the client's offset within that picture and copies row by row. Without a
 * composed picture or a usable overlap, the new bitmap is returned with nothing copied in.
 */
#include "viewer/mainform/WindowPicture.h"

#include "platform/window/LayeredWindows.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<TBitmap> WindowPicture(TWinControl& window) {
    auto picture = std::make_unique<TBitmap>(window.ClientWidth(), window.ClientHeight(), TPixelFormat::pf32bit);
    const platform::HWND top = platform::GetAncestor(window.Handle(), platform::GA_ROOT);
    platform::RedrawWindow(top, nullptr, nullptr, platform::RDW_UPDATENOW | platform::RDW_ALLCHILDREN);
    const std::shared_ptr<platform::BitmapSurface> shown = platform::ComposedPicture(top);
    if (!shown) return picture;
    platform::RECT topRect{};
    platform::GetWindowRect(top, &topRect);
    platform::POINT client{0, 0};
    platform::ClientToScreen(window.Handle(), &client);
    // Where the client area lies in its top-level window's pixels.
    const int dx = client.x - topRect.left, dy = client.y - topRect.top;
    // Clipped to the source: with dx 4 and a picture 800 wide, at most 796 columns are copied. The
    // next check has to precede the copy, since a negative width would turn into a huge size_t.
    const int width = std::min(picture->Width(), shown->Width() - dx);
    if (dx < 0 || dy < 0 || width <= 0) return picture;
    for (int y = 0; y < picture->Height() && dy + y < shown->Height(); ++y)
        std::memcpy(picture->ScanLine(y), shown->Row32(dy + y) + dx, static_cast<std::size_t>(width) * sizeof(platform::Pixel));
    return picture;
}
