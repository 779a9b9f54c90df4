/*
 * Holds the opacity, colour key, picture and blur request of layered top-level windows and works
 * out the pixels the display shows for them. LayeredOf makes a window's LayeredState on first use,
 * and SetExtendedStyle drops it when the layered bit flips. UpdateLayeredWindow stores a picture
 * copied from a device context, while SetLayeredWindowAttributes discards that picture so the
 * painted pixels show again. ComposedPicture reads whichever source holds and applies opacity, key
 * and window shape to a fresh copy, leaving the stored pixels unchanged.
 */
#include "platform/window/LayeredWindows.h"

#include <algorithm>
#include <mutex>

#include "platform/display/Display.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/detail/DeviceContextState.h"
#include "platform/system/LastError.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/detail/WindowObject.h"
#include "platform/window/detail/WindowSurface.h"

namespace platform {
namespace {

// Child windows are refused even with WS_EX_LAYERED set. The window object owns the state, so the
// pointer must not be kept across a style change or the window's end.
LayeredState* LayeredOf(HWND window) {
    Window* object = FindWindowObject(window);
    if (!object || !(object->exStyle & WS_EX_LAYERED) || object->parent) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!object->layered) object->layered = std::make_unique<LayeredState>();
    return object->layered.get();
}

// Scales the four channels alike, so premultiplied pixels stay premultiplied. Adding 127 rounds to
// the nearest value: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
Pixel ScalePixel(Pixel pixel, unsigned alpha) {
    auto channel = [&](int shift) { return ((((pixel >> shift) & 0xFF) * alpha + 127) / 255) << shift; };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

BOOL UpdateLayeredWindow(HWND window, HDC, const POINT* position, const SIZE* size, HDC sourceDc,
                         const POINT* source, COLORREF key, const BLENDFUNCTION* blend, DWORD flags) {
    // Called for its check and for creating the state that is dereferenced below.
    if (!LayeredOf(window)) return FALSE;
    if (position || size) {
        RECT rect;
        GetWindowRect(window, &rect);
        int x = position ? position->x : rect.left;
        int y = position ? position->y : rect.top;
        int cx = size ? size->cx : RectWidth(rect);
        int cy = size ? size->cy : RectHeight(rect);
        SetWindowPos(window, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    // Moving the window can run window procedures, so the object is looked up afresh and a window
    // gone by then ends the call.
    Window* object = FindWindowQuietly(window);
    if (!object) return FALSE;
    LayeredState& state = *object->layered;
    if (sourceDc) {
        auto dc = LookupDC(sourceDc);
        if (!dc || !dc->Surface()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        LONG width = RectWidth(object->rect);
        LONG height = RectHeight(object->rect);
        POINT from = source ? *source : POINT{0, 0};
        from = dc->ToSurface(from);
        // A window without area gets a null picture: the copy loop does not run, and
        // ComposedPicture falls back to the painted pixels.
        auto picture = width > 0 && height > 0 ? BitmapSurface::Create(width, height, 32, true) : nullptr;
        const BitmapSurface& pixels = *dc->Surface();
        bool perPixel = (flags & ULW_ALPHA) && blend && (blend->AlphaFormat & AC_SRC_ALPHA);
        // Columns of the window that the source covers; the rest stays clear.
        const LONG firstX = std::clamp<LONG>(-from.x, 0, width);
        // With a window 100 wide, from.x at -10 and a source 50 wide, firstX is 10 and endX is 60.
        // Using firstX as the lower bound makes the range empty, not negative, when the source
        // lies wholly to one side.
        const LONG endX = std::clamp<LONG>(pixels.Width() - from.x, firstX, width);
        // Whole rows can be copied only when no pixel needs its alpha forced or its colour
        // compared with the key.
        const bool plainRows = pixels.BitCount() == 32 && perPixel && !(flags & ULW_COLORKEY);
        for (LONG y = 0; picture && y < height; ++y) {
            Pixel* row = picture->Row32(y);
            const LONG sy = from.y + y;
            if (sy < 0 || sy >= pixels.Height() || firstX == endX) continue;
            if (plainRows) {
                std::copy(pixels.Row32(sy) + from.x + firstX, pixels.Row32(sy) + from.x + endX, row + firstX);
                continue;
            }
            for (LONG x = firstX; x < endX; ++x) {
                Pixel value = pixels.Get(from.x + x, sy);
                // Without per-pixel alpha the source's top byte carries no meaning, so the pixel
                // is made opaque.
                if (!perPixel) value |= 0xFF000000;
                if ((flags & ULW_COLORKEY) && ColorFromPixel(value) == key) value = 0;
                row[x] = value;
            }
        }
        // A call without a source DC skips this and keeps the former picture, so a caller can
        // change just the opacity or the position.
        state.picture = picture;
    }
    // The constant alpha is stored, not multiplied into the picture; ComposedPicture applies it on
    // each composition. ULW_OPAQUE comes after and wins when both flags are given.
    if (blend && (flags & ULW_ALPHA)) state.alpha = blend->SourceConstantAlpha;
    if (flags & ULW_OPAQUE) state.alpha = 255;
    DisplayWindowChanged(window);
    return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
    LayeredState* state = LayeredOf(window);
    if (!state) return FALSE;
    // With the picture gone, ComposedPicture turns to the painted pixels, the ones these
    // attributes apply to.
    state->picture.reset();
    state->attributeFlags = flags;
    state->alpha = (flags & LWA_ALPHA) ? alpha : 255;
    state->key = key;
    DisplayWindowChanged(window);
    return TRUE;
}

BOOL SetBlurBehind(HWND window, BOOL enable, HRGN region) {
    LayeredState* state = LayeredOf(window);
    if (!state) return FALSE;
    state->blurBehind = enable != 0;
    state->blurRegion.reset();
    if (state->blurBehind && region) {
        // CombineRgn writes into an existing region, hence the empty one made first. The deleter
        // frees the copy when its last holder lets go.
        HRGN copy = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(copy, region, nullptr, RGN_COPY);
        state->blurRegion = std::shared_ptr<HRGN__>(copy, [](HRGN r) { DeleteObject(r); });
    }
    return TRUE;
}

BOOL GetBlurBehind(HWND window, HRGN region) {
    LayeredState* state = LayeredOf(window);
    if (!state || !state->blurBehind) return FALSE;
    if (region) {
        if (state->blurRegion) CombineRgn(region, state->blurRegion.get(), nullptr, RGN_COPY);
        else SetRectRgn(region, 0, 0, 0, 0);
    }
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND window, COLORREF* key, BYTE* alpha, DWORD* flags) {
    LayeredState* state = LayeredOf(window);
    // While a picture is held the attributes do not describe what is shown, so the call fails.
    if (!state || state->picture) return FALSE;
    if (key) *key = state->key;
    if (alpha) *alpha = state->alpha;
    if (flags) *flags = state->attributeFlags;
    return TRUE;
}

void SetExtendedStyle(HWND window, DWORD exStyle) {
    Window* object = FindWindowQuietly(window);
    if (!object) return;
    bool wasLayered = (object->exStyle & WS_EX_LAYERED) != 0;
    object->exStyle = exStyle;
    bool layered = (exStyle & WS_EX_LAYERED) != 0;
    // The new style is already stored here; child windows and an unchanged layered bit need
    // nothing more.
    if (wasLayered == layered || object->parent) return;
    object->layered.reset();
    if (!layered) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    DisplayWindowChanged(window);
}

std::shared_ptr<BitmapSurface> ComposedPicture(HWND topLevel) {
    Window* object = FindWindowQuietly(topLevel);
    if (!object) return nullptr;
    std::shared_ptr<BitmapSurface> base;
    LayeredState* state = (object->exStyle & WS_EX_LAYERED) ? object->layered.get() : nullptr;
    if (state && state->picture) {
        base = state->picture;
    } else {
        base = SurfaceOf(*object).pixels;
    }
    if (!base) return nullptr;
    auto picture = BitmapSurface::Create(base->Width(), base->Height(), 32, true);
    if (!picture) return nullptr;
    // A given picture had its key applied when it was copied, so keying and forced opacity below
    // concern painted pixels only.
    bool painted = !(state && state->picture);
    unsigned alpha = state ? state->alpha : 255;
    bool keyed = state && painted && (state->attributeFlags & LWA_COLORKEY);
    for (LONG y = 0; y < base->Height(); ++y) {
        const Pixel* from = base->Row32(y);
        Pixel* to = picture->Row32(y);
        for (LONG x = 0; x < base->Width(); ++x) {
            Pixel value = painted ? (from[x] | 0xFF000000) : from[x];
            if (keyed && ColorFromPixel(value) == state->key) value = 0;
            // Scaling comes after keying, so the key is compared with the unfaded colour.
            to[x] = alpha == 255 ? value : ScalePixel(value, alpha);
        }
    }
    // The window region cuts the picture too.
    if (object->shape) {
        for (LONG y = 0; y < picture->Height(); ++y) {
            Pixel* row = picture->Row32(y);
            for (LONG x = 0; x < picture->Width(); ++x)
                if (!object->shape->Contains(x, y)) row[x] = 0;
        }
    }
    return picture;
}

}  // namespace platform
