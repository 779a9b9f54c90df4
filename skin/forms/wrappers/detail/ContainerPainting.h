#pragma once
// What the wrappers of skinned containers (panels and scroll boxes) do
// alike: the client area painted in the erase from the cache around the
// child windows, the text set without flicker, and the children offered to
// the skin when the container shows.

#include "skin/forms/wrappers/MainWnd.h"

#include <functional>

class TWinControl;

// The client area from the cache into dc (the window's DC when null): the
// cache is rebuilt by `rebuild` when part of it was hidden or its
// background changed; a clip smaller than `shownSize` marks it partly
// hidden when its background follows the parent's. `edge` is the frame the
// cache has around the client area.
void PaintContainerClient(TxMainWnd& wrapper, TWinControl& container, platform::HDC dc, TPoint shownSize, int edge,
                          const std::function<void()>& rebuild);
// The container or the window it lies on is going or being made: nothing is painted.
bool ContainerUnpaintable(const TWinControl& container);
// The text set with the window's redraw off, then the whole window painted once.
void SetContainerText(TxMainWnd& wrapper, TMessage& message, const std::function<void(TMessage&)>& passOn);
// A paint that only validates: the container paints in its erase.
void ValidateContainer(platform::HWND window);
// A container shown: its children are offered to the skin and told of it.
void SkinShownContainer(TxMainWnd& wrapper, TControl& container);
