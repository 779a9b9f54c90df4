#pragma once
// How a skinned control lets its scroll-bar wrapper go when the skin goes:
// off the window at once, and freed only once none of the wrapper's own
// messages is still running (skin removal reaches the control through the
// wrapper itself).

#include "skin/forms/scrollbars/ScrollWnd.h"
#include "skin/forms/wrappers/MainWnd.h"

#include <memory>

template <class Wrapper>
void RetireWrapper(std::unique_ptr<Wrapper>& wrapper) {
    if (!wrapper) return;
    if (!wrapper->Unhooked) wrapper->Unhook(true);
    ReleaseWrapper(wrapper);
}
