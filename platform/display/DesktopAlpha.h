#pragma once
// How the desktop shows a window drawn from its own per-pixel alpha: with a
// compositing manager and a 32-bit visual that carries alpha, the window is
// made on that visual and shows its alpha as it is; otherwise it is cut at
// half opacity (CutAtAlpha).

namespace platform {

enum class DesktopAlpha { CutAtHalf, PerPixel };

// `argbVisual` is the id of a 32-bit visual with alpha, 0 when there is none.
DesktopAlpha ChooseDesktopAlpha(bool compositorRunning, unsigned long argbVisual);

// What the X server offers for it: whether a compositing manager owns the
// screen's compositing selection, and a 32-bit visual with alpha.
struct X11AlphaSupport {
    bool compositorRunning = false;
    unsigned long argbVisual = 0;
};
// Nothing of it without a connection (a Display*).
X11AlphaSupport ReadX11AlphaSupport(void* connection);
// The same through a connection of its own to the default display, closed
// again: for questions asked before the desktop library has a window, whose
// connection it tells only through one.
X11AlphaSupport ReadX11AlphaSupportAlone();

}  // namespace platform
