/*
 * Chooses one icon handle for a top-level window, and flattens icon pictures into the number array
 * of the desktop's icon property.
 */
#include "platform/display/DesktopIcon.h"

#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/detail/WindowObject.h"

namespace platform {

HICON DesktopIconOf(HWND topLevel) {
    HICON chosen = nullptr;
    {
        std::lock_guard lock(WindowSystemLock());
        if (Window* object = FindWindowQuietly(topLevel)) {
            // The list order is the preference: the window's own icons before its class's, big
            // before small; a candidate that IsIcon rejects is passed over.
            for (HICON candidate : {object->bigIcon, object->smallIcon, object->windowClass->icon,
                                    object->windowClass->smallIcon})
                if (!chosen && IsIcon(candidate)) chosen = candidate;
        }
    }
    return chosen ? chosen : LoadIcon(nullptr, IDI_APPLICATION);
}

std::vector<unsigned long> DesktopIconData(const std::vector<IconImage>& images) {
    std::vector<unsigned long> data;
    for (const IconImage& image : images) {
        data.push_back(static_cast<unsigned long>(image.width));
        data.push_back(static_cast<unsigned long>(image.height));
        // Each pixel widens to a whole unsigned long, even where that has 64 bits, as Xlib expects
        // of 32-bit property data.
        data.insert(data.end(), image.pixels.begin(), image.pixels.end());
    }
    return data;
}

}  // namespace platform
