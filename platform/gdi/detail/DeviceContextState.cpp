/*
 * Gives a device context its first selections and surface, works out where it may draw, and
 * converts its coordinates to surface pixels. Clips are kept in device coordinates and points
 * arrive as logical ones; both are shifted by the same origin before they meet the surface. The
 * functions at the end tie contexts to handles, and a lookup hands back shared ownership.
 */
#include "platform/gdi/detail/DeviceContextState.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/system/LastError.h"

namespace platform {

// Only a memory context gets a bitmap and a surface here. Any other has none until SetSurface is
// called, and its SurfaceClip is empty until then.
DeviceContext::DeviceContext(bool isMemory) : isMemory_(isMemory) {
    state.pen = {StockHandle(BLACK_PEN), LookupGdiObject(StockHandle(BLACK_PEN))};
    state.brush = {StockHandle(WHITE_BRUSH), LookupGdiObject(StockHandle(WHITE_BRUSH))};
    HGDIOBJ font = StockHandle(SYSTEM_FONT);
    state.font = {font, LookupGdiObject(font)};
    if (isMemory_) {
        HGDIOBJ bitmap = StockHandle(DEFAULT_BITMAP_STOCK);
        auto object = LookupGdiObjectAs<BitmapObject>(bitmap);
        state.bitmap = {bitmap, object};
        if (object) surface_ = object->Surface();
    }
}

DeviceContext::~DeviceContext() {
    // Selected bitmaps become free for other DCs.
    auto release = [this](const Selection& selection) {
        // Saved levels can name a bitmap that has since been selected elsewhere, so the mark is
        // cleared only while it still points to this context.
        auto bitmap = std::dynamic_pointer_cast<BitmapObject>(selection.object);
        if (bitmap && bitmap->SelectedInto() == this) bitmap->SetSelectedInto(nullptr);
    };
    release(state.bitmap);
    for (const auto& level : saved) release(level.bitmap);
}

// Starts from the surface bounds and only ever intersects, so neither clip can widen the result.
// The offsets are applied to copies, leaving the stored regions in device coordinates.
Region DeviceContext::SurfaceClip() const {
    if (!surface_) return {};
    Region clip(surface_->Bounds());
    if (visibleRegion) {
        Region visible = *visibleRegion;
        visible.Offset(origin.x, origin.y);
        clip.Intersect(visible);
    }
    if (state.clip) {
        Region own = *state.clip;
        own.Offset(origin.x, origin.y);
        clip.Intersect(own);
    }
    return clip;
}

Region DeviceContext::DeviceClip() const {
    Region clip = SurfaceClip();
    clip.Offset(-origin.x, -origin.y);
    return clip;
}

POINT DeviceContext::ToSurface(POINT logical) const {
    POINT device = state.mapping.ToDevice(logical);
    return {device.x + origin.x, device.y + origin.y};
}

// The mapping may flip an axis, which swaps the corners, so both are mapped first and put in order
// afterwards.
RECT DeviceContext::ToSurfaceRect(const RECT& logical) const {
    POINT a = ToSurface(POINT{logical.left, logical.top});
    POINT b = ToSurface(POINT{logical.right, logical.bottom});
    return NormalizedRect({a.x, a.y, b.x, b.y});
}

// Replaces the slot alone: surface_ and a bitmap's SelectedInto mark stay as they were, for the
// caller to update. The slot also drops its share in the old object, so only the handle is
// returned.
HGDIOBJ DeviceContext::Select(Selection& slot, HGDIOBJ handle, std::shared_ptr<GdiObject> object) {
    HGDIOBJ previous = slot.handle;
    slot = {handle, std::move(object)};
    return previous;
}

std::shared_ptr<DeviceContext> LookupDC(HDC hdc) { return LookupGdiObjectAs<DeviceContext>(hdc); }

std::shared_ptr<DeviceContext> DcOrFail(HDC hdc) {
    auto dc = LookupDC(hdc);
    if (!dc) SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

HDC RegisterDC(std::shared_ptr<DeviceContext> dc) { return static_cast<HDC>(RegisterGdiObject(std::move(dc))); }

// The region behind visible is copied into the context, so the pointer need only be valid during
// the call.
HDC CreateSurfaceDC(std::shared_ptr<BitmapSurface> surface, POINT origin, const Region* visible) {
    if (!surface || surface->BitCount() != 32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto dc = std::make_shared<DeviceContext>(false);
    dc->SetSurface(std::move(surface));
    dc->origin = origin;
    if (visible) dc->visibleRegion = *visible;
    return RegisterDC(std::move(dc));
}

}  // namespace platform
