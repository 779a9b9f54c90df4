#pragma once
// What the skinned edits (the plain, the mask and the spin edits) share in
// painting from their cached image: building the cache behind the text and
// showing the whole window from it.

#include "skin/controls/common/SkinnedControl.h"

#include "ui/controls/CustomEdit.h"

#include "platform/gdi/GdiTypes.h"

#include <functional>

// The frame's width in the window: the client edge of a single border.
int SkinnedEditFrameWidth(const TCustomEdit& edit);
// How far the cached text keeps from the edges: nothing without a border;
// with one, its frame and, when a bevel kind is set, a pixel per bevel.
int SkinnedEditTextInset(const TCustomEdit& edit);
// The width of the strips a frame paint copies from the cache: the frame
// of a single border, or without one a pixel per bevel, whatever the kind.
int SkinnedEditStripWidth(const TCustomEdit& edit);

// Rebuilds the cache: the section with its frame in `state` for a single
// border, else the background in `backgroundState`; then `drawText`, and
// the disabled look. Unskinned: the control's colour and the text only.
// False while the parent's background is not ready.
bool RebuildSkinnedEditCache(TCustomEdit& edit, TSkCtrlSkinData& data, TSkDisabledKind disabledKind, int state,
                             int backgroundState, const std::function<void()>& drawText);

// How an edit's window is painted from its cache.
struct TSkEditCachePaint {
    // A deferred paint stays deferred until the parent has finished.
    bool KeepDeferred = false;
    // UrgentPaint shows the cache as it is, without rebuilding it.
    bool UrgentUsesCache = false;
    std::function<bool()> Rebuild;
    std::function<void(platform::HDC)> ClipChildWindows;
};

// The whole window from the cache into `dc` or (none) the window DC, the
// border's corners refreshed over the parent; nothing while deferring.
void PaintSkinnedEditFromCache(TCustomEdit& edit, TSkCtrlSkinData& data, platform::HDC dc,
                               const TSkEditCachePaint& how);

// Keeps the children lying on the edit (only child windows unless
// `graphicToo`) out of a window DC of it.
void ExcludeEditChildren(TCustomEdit& edit, platform::HDC dc, bool graphicToo);
