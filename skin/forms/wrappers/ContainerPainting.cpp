/*
 * Paints a skinned container window from its cache, and handles its text changes, its validation
 * and the skinning of its children once it is shown. A client paint refreshes the wrapper's
 * geometry, calls the caller's rebuild when the cache is missing or stale, copies the cache, then
 * draws the graphic children and notifies the children. BgDirty and PartlyHidden in the shared
 * skin data carry staleness from one paint to the next, so a change marks the data first and the
 * next paint acts on it.
 */
#include "skin/forms/wrappers/detail/ContainerPainting.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ChildGraphicsPaint.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/parentbg/CacheCopies.h"

#include "ui/forms/WinControl.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Painting.h"

bool ContainerUnpaintable(const TWinControl& container) {
    return container.IsDestroying() ||
           (container.Parent() && container.Parent()->ControlState.Contains(TControlStateItem::csCreating));
}

void PaintContainerClient(TxMainWnd& wrapper, TWinControl& container, platform::HDC dc, TPoint shownSize, int edge,
                          const std::function<void()>& rebuild) {
    TSkCommonData& data = *wrapper.SkinData;
    ReadWindowGeometry(wrapper.WindowHandle, wrapper.ParentHandle, wrapper.ScreenRect, wrapper.PosInParent,
                       wrapper.WindowSize, wrapper.ParentScreenRect);
    const bool given = dc != nullptr;
    if (!given) dc = platform::GetWindowDC(wrapper.WindowHandle);
    const int saved = platform::SaveDC(dc);
    // Read before PartlyHidden is overwritten below: a clipped paint last time forces a rebuild
    // now, even if the whole window shows this time.
    const bool stale = data.PartlyHidden || data.BgDirty;
    if (data.BackgroundFollowsParent()) {
        platform::RECT clip{};
        platform::GetClipBox(dc, &clip);
        // With shownSize 200 by 100 and a clip box of 200 by 60 the flag is set, and the next
        // paint rebuilds the cache.
        data.PartlyHidden = platform::RectWidth(clip) != shownSize.X || platform::RectHeight(clip) != shownSize.Y;
    } else {
        data.PartlyHidden = false;
    }
    if (stale || !data.CacheBitmap) rebuild();
    // Width 200 and edge 2 give w = 196: the inner rectangle runs from 2 to 198, the one at the
    // origin from 0 to 196.
    const int w = container.Width() - 2 * edge, h = container.Height() - 2 * edge;
    CopyCacheExceptChildren(container, data, TRect(edge, edge, edge + w, edge + h), 0, 0, false, dc, TRect(0, 0, w, h));
    PaintChildGraphicControls(dc, &container, true, TPoint{0, 0});
    NotifyChildrenParentUpdated(&container);
    platform::RestoreDC(dc, saved);
    // A DC passed in stays the caller's to release; just the one fetched here is given back.
    if (!given) platform::ReleaseDC(wrapper.WindowHandle, dc);
}

void SetContainerText(TxMainWnd& wrapper, TMessage& message, const std::function<void(TMessage&)>& passOn) {
    const platform::HWND window = wrapper.WindowHandle;
    // Redraw is off while the control takes the text, so it does not draw itself over the skin.
    // BgDirty is then set before WM_PAINT goes out, because that paint decides from it whether to
    // rebuild.
    platform::SendMessage(window, platform::WM_SETREDRAW, 0, 0);
    passOn(message);
    platform::SendMessage(window, platform::WM_SETREDRAW, 1, 0);
    wrapper.SkinData->BgDirty = true;
    platform::SendMessage(window, platform::WM_PAINT, 0, 0);
}

void ValidateContainer(platform::HWND window) {
    // The empty BeginPaint and EndPaint pair clears the update region just made, so no WM_PAINT
    // stays pending; the erase flag still lets BeginPaint send an erase.
    platform::InvalidateRect(window, nullptr, platform::TRUE);
    platform::PAINTSTRUCT paint{};
    platform::BeginPaint(window, &paint);
    platform::EndPaint(window, &paint);
}

void SkinShownContainer(TxMainWnd& wrapper, TControl& container) {
    if (!container.Visible()) return;
    RequestChildSkinning(&container);
    // The new skin is announced before the refresh, and each command gets its own message, so a
    // result left by the first cannot leak into the second.
    for (std::uint16_t command : {ScNewSkin, ScRefresh}) {
        TMessage notice{SkinCommandMsg, MakeSkinWParam(command), reinterpret_cast<platform::LPARAM>(wrapper.SkinManager),
                        0};
        NotifyOwnerOrBroadcast(&container, wrapper.WindowHandle, notice);
    }
}
