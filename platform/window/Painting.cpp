/*
 * Keeps what each window still has to paint and gives out the DCs that paint it. ChangeUpdate
 * gathers invalid areas in a window's paint state, TakePaintMessage makes WM_PAINT from that
 * state, and BeginPaint empties it and returns a clipped DC. Windows under one top-level window
 * draw into its single surface; ReleaseDC marks that dirty and tells the display. Update regions
 * are in window coordinates, while the public calls take client coordinates and convert. Sent
 * messages may destroy a window, so PaintNow, BeginPaint and RedrawWindow look its handle up again
 * afterwards.
 */
#include "platform/window/Painting.h"

#include <map>
#include <mutex>

#include "platform/display/Display.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/detail/DeviceContextState.h"
#include "platform/system/Geometry.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"
#include "platform/window/detail/PaintState.h"
#include "platform/window/detail/WindowObject.h"
#include "platform/window/detail/WindowSurface.h"

namespace platform {
namespace {

// Remembers which window a DC was made for, from GetDCEx until ReleaseDC. It has its own lock,
// apart from the window system's.
struct DcTable {
    std::mutex lock;
    std::map<HDC, HWND> windows;
};

DcTable& Dcs() {
    static DcTable table;
    return table;
}

RECT WindowBounds(const Window& window) {
    return RECT{0, 0, RectWidth(window.rect), RectHeight(window.rect)};
}

// The window's own shape in screen coordinates, or none.
Region ScreenShape(const Window& window) {
    RECT screen = ScreenWindowRect(window);
    Region shape(screen);
    if (window.shape) {
        // The shape is kept in window coordinates, so a copy is shifted to the screen and the
        // window's own stays as it was.
        Region own = *window.shape;
        own.Offset(screen.left, screen.top);
        shape.Intersect(own);
    }
    return shape;
}

// Returns a copy made under the lock, so a caller can go on walking it while the real list
// changes.
std::vector<HWND> Children(const Window& window) {
    std::lock_guard lock(WindowSystemLock());
    return window.children;
}

// Adds (or takes away) area, in window coordinates, and passes it on to the
// children that lie under it when asked to.
void ChangeUpdate(Window& window, const Region& area, UINT flags) {
    // A window that is hidden, itself or through a parent, collects nothing; RedrawAfterPlacement
    // invalidates it whole once it is shown.
    if (!IsVisibleChain(window)) return;
    WindowPaintState& state = PaintStateOf(window);
    Region clipped = area;
    clipped.IntersectRect(WindowBounds(window));
    Region clientPart = clipped;
    clientPart.IntersectRect(window.client);
    if (flags & RDW_INVALIDATE) {
        state.update.Unite((flags & RDW_FRAME) ? clipped : clientPart);
        // The frame is owed only when the area really reaches outside the client area, so
        // RDW_FRAME alone does not cause WM_NCPAINT.
        if ((flags & RDW_FRAME) && !(clipped == clientPart)) state.frame = true;
        if (flags & RDW_ERASE) state.erase = true;
        if (flags & RDW_INTERNALPAINT) state.internalPaint = true;
        // No message is posted for the new area: WM_PAINT is made when the thread asks for one, so
        // a waiting thread has to be woken to ask.
        WakeThread(window.thread);
    } else if (flags & RDW_VALIDATE) {
        state.update.Subtract((flags & RDW_NOFRAME) ? clientPart : clipped);
        if (!(flags & RDW_NOFRAME) && (flags & RDW_FRAME)) state.frame = false;
        if (flags & RDW_NOERASE) state.erase = false;
        if (flags & RDW_NOINTERNALPAINT) state.internalPaint = false;
        // With nothing left to paint there is no background left to erase, even if RDW_NOERASE was
        // not given.
        if (state.update.IsEmpty()) state.erase = false;
    }
    // RDW_ALLCHILDREN wins over RDW_NOCHILDREN. With neither, children follow only when the parent
    // lacks WS_CLIPCHILDREN, since its painting would then run over them.
    bool toChildren = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(window.style & WS_CLIPCHILDREN));
    if (!toChildren) return;
    for (HWND childHandle : Children(window)) {
        Window* child = FindWindowQuietly(childHandle);
        if (!child || !(child->style & WS_VISIBLE)) continue;
        Region childArea = clientPart;
        // A child's rectangle counts from the parent's client corner. With client.left 4 and the
        // child at 10, x = 30 in the parent becomes 16 in the child.
        childArea.Offset(-(window.client.left + child->rect.left), -(window.client.top + child->rect.top));
        childArea.IntersectRect(WindowBounds(*child));
        if (childArea.IsEmpty()) continue;
        // The area may cover the child's frame as well, so RDW_FRAME is added. Below this level
        // each child's own WS_CLIPCHILDREN decides again, unless RDW_ALLCHILDREN is set.
        ChangeUpdate(*child, childArea, (flags & ~RDW_NOCHILDREN) | RDW_FRAME);
    }
}

bool NeedsPaint(Window& window) {
    // Does not go through PaintStateOf, so asking creates no state for a window that was never
    // invalidated.
    if (!window.paint) return false;
    return !window.paint->update.IsEmpty() || window.paint->internalPaint || window.paint->frame;
}

// Parents before their children, so that a parent without WS_CLIPCHILDREN
// does not paint over a child that has just painted. The caller holds the
// window system's lock, so the child lists are walked where they are: every
// turn of the message loop asks this, and copying them cost more than the
// look itself.
HWND FirstToPaintLocked(const std::vector<HWND>& windows, DWORD thread, HWND filter) {
    // Lists run from the topmost window down, so the reverse walk meets the lowest first and upper
    // windows paint over it.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        Window* object = FindWindowQuietly(*it);
        // Hidden windows are skipped together with everything below them.
        if (!object || !(object->style & WS_VISIBLE)) continue;
        if (object->thread == thread && NeedsPaint(*object) &&
            (!filter || *it == filter || IsChild(filter, *it)))
            return *it;
        // Reached also when this window belongs to another thread, because its children may belong
        // to the one asking.
        if (HWND child = FirstToPaintLocked(object->children, thread, filter)) return child;
    }
    return nullptr;
}

HWND FirstToPaint(DWORD thread, HWND filter) {
    std::lock_guard lock(WindowSystemLock());
    return FirstToPaintLocked(TopLevelWindows(), thread, filter);
}

void PaintNow(HWND window, bool children) {
    Window* object = FindWindowQuietly(window);
    if (!object) return;
    if (NeedsPaint(*object)) {
        // The frame goes first, and its part leaves the update region, so WM_PAINT is left with
        // the client area.
        SendNcPaintIfOwed(window);
        // Read just before WM_PAINT, so ValidateAfterPaint can tell whether the handler called
        // BeginPaint. If it did not, the area is validated for it; otherwise the window would ask
        // to be painted without end.
        const unsigned begun = PaintsBegun(window);
        SendMessage(window, WM_PAINT, 0, 0);
        ValidateAfterPaint(window, begun);
    }
    if (!children) return;
    object = FindWindowQuietly(window);
    if (!object) return;
    for (auto it = object->children.rbegin(); it != object->children.rend(); ++it) PaintNow(*it, true);
}

// Gives a copy, or an empty region when the handle names no region.
Region RegionFromHandle(HRGN region) {
    auto object = LookupGdiObjectAs<RegionObject>(region);
    return object ? object->region : Region();
}

RECT RectInTopLevel(Window& window, Window& topLevel) {
    RECT area = ScreenWindowRect(window);
    const RECT top = ScreenWindowRect(topLevel);
    OffsetRect(&area, -top.left, -top.top);
    return area;
}

}  // namespace

void SendNcPaintIfOwed(HWND window) {
    Window* object = FindWindowQuietly(window);
    if (!object || !object->paint || !object->paint->frame) return;
    // Cleared before sending, so a nested call does not send WM_NCPAINT again and a frame
    // invalidated by the handler stays owed.
    object->paint->frame = false;
    Region frame(WindowBounds(*object));
    Region client(object->client);
    frame.Subtract(client);
    object->paint->update.Subtract(frame);
    SendMessage(window, WM_NCPAINT, 1, 0);
}


WindowPaintState& PaintStateOf(Window& window) {
    if (!window.paint) window.paint = std::make_unique<WindowPaintState>();
    return *window.paint;
}

WindowSurface& SurfaceOf(Window& topLevel) {
    if (!topLevel.surface) topLevel.surface = std::make_unique<WindowSurface>();
    WindowSurface& surface = *topLevel.surface;
    LONG width = RectWidth(topLevel.rect);
    LONG height = RectHeight(topLevel.rect);
    // A change of size replaces the pixels and the old contents are lost, so the windows have to
    // paint again. A window without width or height has no pixels at all, and users of the surface
    // must test for that.
    if (!surface.pixels || surface.pixels->Width() != width || surface.pixels->Height() != height) {
        surface.pixels = width > 0 && height > 0 ? BitmapSurface::Create(width, height, 32, true) : nullptr;
        surface.dirty = true;
    }
    return surface;
}

Region VisibleRegion(Window& window, bool clientOnly, bool clipChildren) {
    std::lock_guard lock(WindowSystemLock());
    RECT screen = ScreenWindowRect(window);
    // Worked out in screen coordinates, where windows of different parents can be compared, and
    // shifted to the window's own corner at the end, also for clientOnly.
    Region visible(clientOnly ? ScreenClientRect(window) : screen);
    Window* current = &window;
    while (current) {
        // Every level cuts: the window's and each ancestor's shape, each parent's client area and,
        // with WS_CLIPSIBLINGS, the siblings lying above. Other top-level windows are not taken
        // away, as they have surfaces of their own.
        visible.Intersect(ScreenShape(*current));
        if (!current->parent) break;
        Window* parent = FindWindowQuietly(current->parent);
        if (!parent) break;
        visible.Intersect(Region(ScreenClientRect(*parent)));
        if (current->style & WS_CLIPSIBLINGS) {
            for (HWND sibling : parent->children) {
                // Siblings listed before this window lie above it; those after it lie below and
                // hide nothing.
                if (sibling == current->handle) break;
                Window* above = FindWindowQuietly(sibling);
                if (above && (above->style & WS_VISIBLE)) visible.Subtract(ScreenShape(*above));
            }
        }
        current = parent;
    }
    if (clipChildren) {
        for (HWND child : window.children) {
            Window* below = FindWindowQuietly(child);
            if (below && (below->style & WS_VISIBLE)) visible.Subtract(ScreenShape(*below));
        }
    }
    visible.Offset(-screen.left, -screen.top);
    return visible;
}

bool TakePaintMessage(DWORD thread, HWND filter, UINT filterMin, UINT filterMax, MSG* message) {
    // A range of 0 to 0 means no filter; otherwise WM_PAINT must fall inside it.
    if (!(filterMin == 0 && filterMax == 0) && !(WM_PAINT >= filterMin && WM_PAINT <= filterMax)) return false;
    // Taking the message changes no state, so the same window is found again until BeginPaint or a
    // validation clears it.
    HWND window = FirstToPaint(thread, filter);
    if (!window) return false;
    *message = MSG{window, WM_PAINT, 0, 0, 0, {}};
    return true;
}

bool HasPendingPaint(DWORD thread) {
    return FirstToPaint(thread, nullptr) != nullptr;
}

unsigned PaintsBegun(HWND window) {
    Window* object = FindWindowQuietly(window);
    return object && object->paint ? object->paint->paintsBegun : 0;
}

void ValidateAfterPaint(HWND window, unsigned begunBefore) {
    Window* object = FindWindowQuietly(window);
    // A changed count means BeginPaint has already taken the region, and what is pending now was
    // invalidated later and must stay. If the count was 5 and is now 6, nothing is cleared; if it
    // is still 5, everything is.
    if (!object || !object->paint || object->paint->paintsBegun != begunBefore) return;
    object->paint->update = Region();
    object->paint->erase = false;
    object->paint->frame = false;
    object->paint->internalPaint = false;
}

void InvalidateFrame(HWND window) {
    Window* object = FindWindowQuietly(window);
    if (!object) return;
    Region frame(WindowBounds(*object));
    frame.Subtract(Region(object->client));
    // Children lie inside the client area, so they are left out of a repaint of the frame.
    if (!frame.IsEmpty()) ChangeUpdate(*object, frame, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

void RedrawAfterPlacement(HWND window, const RECT& oldScreenRect, bool wasVisible, bool resized, bool frameChanged) {
    Window* object = FindWindowQuietly(window);
    if (!object) return;
    bool visible = (object->style & WS_VISIBLE) != 0;
    bool topLevel = object->parent == nullptr;
    // A top-level window that only moved takes its surface along and needs no paint. A child draws
    // into the shared surface, so even a plain move repaints it in its new place.
    if (visible && (!wasVisible || resized || !topLevel)) {
        ChangeUpdate(*object, Region(WindowBounds(*object)),
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    } else if (visible && frameChanged) {
        InvalidateFrame(window);
    }
    // The place a child has left, or hidden from, is repainted by the parent and, through
    // RDW_ALLCHILDREN, by siblings lying there.
    if (!topLevel && wasVisible) {
        Window* parent = FindWindowQuietly(object->parent);
        if (!parent) return;
        RECT parentScreen = ScreenWindowRect(*parent);
        Region exposed(oldScreenRect);
        exposed.Offset(-parentScreen.left, -parentScreen.top);
        ChangeUpdate(*parent, exposed, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
    // A null window stands for every top-level window, each with the same rectangle or region in
    // its own client coordinates.
    if (!window) {
        for (HWND topLevel : TopLevelWindows()) RedrawWindow(topLevel, rect, region, flags);
        return TRUE;
    }
    Window* object = FindWindowObject(window);
    if (!object) return FALSE;
    // State is changed and messages are sent on the thread that owns the window. It may be gone by
    // the time this runs, hence the second lookup.
    return static_cast<BOOL>(RunOnWindowThread(window, [&]() -> LRESULT {
        Window* w = FindWindowQuietly(window);
        if (!w) return FALSE;
        Region area;
        // The region wins when both are given. Both are in client coordinates and are shifted to
        // window coordinates, which ChangeUpdate expects.
        if (region) {
            area = RegionFromHandle(region);
            area.Offset(w->client.left, w->client.top);
        } else if (rect) {
            RECT r = *rect;
            OffsetRect(&r, w->client.left, w->client.top);
            area = Region(r);
        } else {
            area = Region((flags & RDW_FRAME) ? WindowBounds(*w) : w->client);
        }
        if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) ChangeUpdate(*w, area, flags);
        if (flags & RDW_ERASENOW) {
            SendNcPaintIfOwed(window);
            w = FindWindowQuietly(window);
            if (w && w->paint && w->paint->erase) {
                // Cleared before sending, so the next BeginPaint does not erase a second time
                // unless something asks for it anew.
                w->paint->erase = false;
                // No region is passed, so the erase covers the whole visible client area and not
                // just the invalid part.
                if (HDC hdc = GetDCEx(window, nullptr, DCX_CACHE)) {
                    SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
                    ReleaseDC(window, hdc);
                }
            }
        }
        if (flags & RDW_UPDATENOW) PaintNow(window, (flags & RDW_ALLCHILDREN) || !(flags & RDW_NOCHILDREN));
        return TRUE;
    }));
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    return RedrawWindow(window, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase) {
    return RedrawWindow(window, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND window, const RECT* rect) {
    // Children keep what they have pending, because validating the parent does not mean that they
    // have painted.
    return RedrawWindow(window, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND window, HRGN region) {
    return RedrawWindow(window, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL UpdateWindow(HWND window) {
    if (!FindWindowObject(window)) return FALSE;
    RunOnWindowThread(window, [&]() -> LRESULT {
        // Only this window is painted; its children wait for their own WM_PAINT.
        PaintNow(window, false);
        return TRUE;
    });
    return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL) {
    Window* object = FindWindowObject(window);
    if (!object) return FALSE;
    RECT bounds{};
    if (object->paint) {
        // Works on a copy cut to the client area, so an invalid frame is not reported and the
        // state stays as it was.
        Region client = object->paint->update;
        client.IntersectRect(object->client);
        bounds = client.Bounds();
        if (!IsRectEmpty(&bounds)) OffsetRect(&bounds, -object->client.left, -object->client.top);
    }
    if (rect) *rect = bounds;
    return !IsRectEmpty(&bounds);
}

int GetUpdateRgn(HWND window, HRGN region, BOOL) {
    Window* object = FindWindowObject(window);
    auto target = LookupGdiObjectAs<RegionObject>(region);
    if (!object || !target) return ERROR;
    Region client = object->paint ? object->paint->update : Region();
    client.IntersectRect(object->client);
    client.Offset(-object->client.left, -object->client.top);
    target->region = client;
    return client.Complexity();
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    Window* object = FindWindowObject(window);
    if (!object || !paint) return nullptr;
    // Must come before the update region is read, since it takes the frame's part out of it. Its
    // handler may destroy the window, hence the new lookup.
    SendNcPaintIfOwed(window);
    object = FindWindowQuietly(window);
    if (!object) return nullptr;
    WindowPaintState& state = PaintStateOf(*object);
    Region area = state.update;
    area.IntersectRect(object->client);
    bool erase = state.erase;
    // What the frame's paint just invalidated is validated with the rest.
    state.update = Region();
    state.erase = false;
    state.frame = false;
    state.internalPaint = false;
    // Tells ValidateAfterPaint that this paint took the region itself.
    ++state.paintsBegun;
    // From here on in client coordinates, as both rcPaint and the region given to GetDCEx are.
    area.Offset(-object->client.left, -object->client.top);
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    if (auto holder = LookupGdiObjectAs<RegionObject>(clip)) holder->region = area;
    HDC hdc = GetDCEx(window, clip, DCX_INTERSECTRGN);
    DeleteObject(clip);
    *paint = PAINTSTRUCT{};
    paint->hdc = hdc;
    paint->rcPaint = area.Bounds();
    paint->fErase = erase ? TRUE : FALSE;
    // The state was emptied above, so what this handler invalidates is kept for the next paint.
    // fErase stays true when the handler returns 0, which leaves the erasing to the caller, or
    // when there is no DC.
    if (erase && hdc) paint->fErase = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (!paint) return FALSE;
    ReleaseDC(window, paint->hdc);
    return TRUE;
}

HDC GetDC(HWND window) {
    return GetDCEx(window, nullptr, DCX_CACHE);
}

HDC GetWindowDC(HWND window) {
    return GetDCEx(window, nullptr, DCX_CACHE | DCX_WINDOW);
}

HDC GetDCEx(HWND window, HRGN region, DWORD flags) {
    if (!window || window == GetDesktopWindow()) {
        static std::shared_ptr<BitmapSurface> screen;
        RECT size = ScreenRect();
        // The screen's bitmap is shared between calls and replaced when the display's size
        // changes. Its DCs are not entered in the table, so releasing one reports no window as
        // changed.
        if (!screen || screen->Width() != size.right || screen->Height() != size.bottom)
            screen = BitmapSurface::Create(size.right, size.bottom, 32, true);
        return CreateSurfaceDC(screen, POINT{0, 0}, nullptr);
    }
    Window* object = FindWindowObject(window);
    if (!object) return nullptr;
    bool windowDc = (flags & DCX_WINDOW) != 0;
    bool clipChildren = (flags & DCX_CLIPCHILDREN) || (object->style & WS_CLIPCHILDREN);
    Region visible = VisibleRegion(*object, !windowDc, clipChildren);
    // The DC's origin in window coordinates: the window's corner for DCX_WINDOW, the client corner
    // otherwise. The given region counts from it, and the final clip is shifted to it.
    POINT device = windowDc ? POINT{0, 0} : POINT{object->client.left, object->client.top};
    if (region && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        Region given = RegionFromHandle(region);
        given.Offset(device.x, device.y);
        if (flags & DCX_INTERSECTRGN)
            visible.Intersect(given);
        else
            visible.Subtract(given);
    }
    visible.Offset(-device.x, -device.y);
    Window* top = TopLevelOf(*object);
    WindowSurface& surface = SurfaceOf(*top);
    HDC hdc;
    // A window without pixels still gets a DC, so the caller can draw as usual, but nothing
    // reaches a surface.
    if (!surface.pixels) {
        hdc = CreateCompatibleDC(nullptr);
    } else {
        RECT topScreen = ScreenWindowRect(*top);
        RECT own = ScreenWindowRect(*object);
        // The DC's origin on the shared surface. For a child at screen x 150 in a top-level window
        // at 100, with client.left 4, it is 150 - 100 + 4 = 54.
        POINT origin{own.left - topScreen.left + device.x, own.top - topScreen.top + device.y};
        hdc = CreateSurfaceDC(surface.pixels, origin, &visible);
    }
    if (hdc) {
        std::lock_guard lock(Dcs().lock);
        Dcs().windows[hdc] = window;
    }
    return hdc;
}

int ReleaseDC(HWND, HDC hdc) {
    HWND owner = nullptr;
    {
        // The entry goes before the DC is deleted, so a later DC with the same handle value cannot
        // lose its own. The lock is dropped before the display is told.
        std::lock_guard lock(Dcs().lock);
        auto found = Dcs().windows.find(hdc);
        if (found != Dcs().windows.end()) {
            owner = found->second;
            Dcs().windows.erase(found);
        }
    }
    if (!DeleteDC(hdc)) return 0;
    if (owner) {
        // The owner comes from the table and not from the window argument; it may have been
        // destroyed while the DC was out.
        if (Window* object = FindWindowQuietly(owner)) {
            Window* top = TopLevelOf(*object);
            if (top->surface) top->surface->dirty = true;
            // A window's DC draws inside the window only.
            DisplaySurfaceChanged(top->handle, RectInTopLevel(*object, *top));
        }
    }
    return 1;
}

int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion,
                   RECT* update, UINT flags) {
    Window* object = FindWindowObject(window);
    if (!object) return ERROR;
    RECT clientBounds{0, 0, RectWidth(object->client), RectHeight(object->client)};
    RECT area = scroll ? *scroll : clientBounds;
    IntersectRect(&area, &area, &clientBounds);
    RECT limit = clip ? *clip : clientBounds;
    IntersectRect(&limit, &limit, &clientBounds);
    // Pixels move only where they show before and after the move; the
    // children's pixels move along when the children do.
    bool clipChildren = !(flags & SW_SCROLLCHILDREN) && (object->style & WS_CLIPCHILDREN);
    Region visible = VisibleRegion(*object, true, clipChildren);
    visible.Offset(-object->client.left, -object->client.top);
    // Keeps the pixels visible at both source and target. Scrolling a client 100 high by dy = -10
    // moves rows 0 to 100 to -10 to 90, cut to 0 to 90, which leaves 90 to 100 uncovered.
    Region source = visible;
    source.IntersectRect(area);
    Region moved = source;
    moved.Offset(dx, dy);
    moved.Intersect(visible);
    moved.IntersectRect(limit);
    Window* top = TopLevelOf(*object);
    WindowSurface& surface = SurfaceOf(*top);
    if (surface.pixels && !moved.IsEmpty()) {
        RECT topScreen = ScreenWindowRect(*top);
        RECT client = ScreenClientRect(*object);
        POINT origin{client.left - topScreen.left, client.top - topScreen.top};
        BitmapSurface& pixels = *surface.pixels;
        // Source and target usually overlap, so pixels are read from a copy; reading in place
        // would pick up rows already overwritten.
        std::vector<Pixel> copy(static_cast<size_t>(pixels.Width()) * static_cast<size_t>(pixels.Height()));
        for (LONG y = 0; y < pixels.Height(); ++y)
            std::copy(pixels.Row32(y), pixels.Row32(y) + pixels.Width(), copy.begin() + y * pixels.Width());
        for (const RECT& part : moved.Rects())
            for (LONG y = part.top; y < part.bottom; ++y)
                for (LONG x = part.left; x < part.right; ++x) {
                    LONG sx = origin.x + x - dx, sy = origin.y + y - dy;
                    LONG tx = origin.x + x, ty = origin.y + y;
                    if (sx < 0 || sy < 0 || sx >= pixels.Width() || sy >= pixels.Height()) continue;
                    if (tx < 0 || ty < 0 || tx >= pixels.Width() || ty >= pixels.Height()) continue;
                    pixels.Row32(ty)[tx] = copy[static_cast<size_t>(sy) * pixels.Width() + sx];
                }
        surface.dirty = true;
        DisplaySurfaceChanged(top->handle, RectInTopLevel(*object, *top));
    }
    Region uncovered(area);
    uncovered.IntersectRect(limit);
    uncovered.Subtract(moved);
    // What was still to be painted moves with the pixels.
    WindowPaintState& state = PaintStateOf(*object);
    // Only the part inside the scrolled area moves. Invalid rows 50 to 60 become 40 to 50 for dy =
    // -10, and the rest stays where it was.
    if (!state.update.IsEmpty()) {
        Region pending = state.update;
        Region inside = pending;
        Region areaInWindow(area);
        areaInWindow.Offset(object->client.left, object->client.top);
        inside.Intersect(areaInWindow);
        pending.Subtract(inside);
        inside.Offset(dx, dy);
        pending.Unite(inside);
        state.update = pending;
    }
    if (flags & SW_SCROLLCHILDREN) {
        // Every child moves, also those outside the scrolled area. SWP_NOREDRAW is passed because
        // their pixels have already been moved above.
        for (HWND child : Children(*object)) {
            Window* c = FindWindowQuietly(child);
            if (!c) continue;
            SetWindowPos(child, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0,
                         SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }
    if (auto target = LookupGdiObjectAs<RegionObject>(updateRegion)) target->region = uncovered;
    if (update) *update = uncovered.Bounds();
    if (flags & SW_INVALIDATE) {
        Region inWindow = uncovered;
        inWindow.Offset(object->client.left, object->client.top);
        // Moved children may lie over the uncovered strip, so they are invalidated with it.
        ChangeUpdate(*object, inWindow, RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0) |
                                            ((flags & SW_SCROLLCHILDREN) ? RDW_ALLCHILDREN : 0));
    }
    return uncovered.Complexity();
}

BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip) {
    // Children go along only when the whole client area scrolls; with a rectangle given they stay
    // in place.
    return ScrollWindowEx(window, dx, dy, scroll, clip, nullptr, nullptr,
                          SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN)) != ERROR;
}

HWND WindowFromDC(HDC hdc) {
    std::lock_guard lock(Dcs().lock);
    auto found = Dcs().windows.find(hdc);
    // A DC of the desktop, or one already released, is not in the table and gives null.
    return found == Dcs().windows.end() ? nullptr : found->second;
}

}  // namespace platform
