#include "platform/display/DesktopAlpha.h"

namespace platform {

DesktopAlpha ChooseDesktopAlpha(bool compositorRunning, unsigned long argbVisual) {
    // Without a compositor an alpha visual's pixels would show unblended.
    return compositorRunning && argbVisual != 0 ? DesktopAlpha::PerPixel : DesktopAlpha::CutAtHalf;
}

}  // namespace platform
