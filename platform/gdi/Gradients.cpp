/*
 * Shades rectangles and triangles by computing a colour for each visible pixel and writing it
 * straight to the surface. GradientFill checks the handle, counts, mode and every mesh index
 * first, then passes each mesh entry to FillRectangle or FillTriangle. Both convert vertices to
 * surface pixels, cut the shape to the raster's clip, blend the colours as doubles and report the
 * changed region through Touched.
 */
#include "platform/gdi/Gradients.h"

#include "platform/gdi/detail/Raster.h"
#include "platform/gdi/detail/ScanConvert.h"
#include "platform/system/LastError.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Upper limit for both the vertex and the mesh count. A mesh count of 0 passes and simply draws
// nothing.
constexpr ULONG kMaxItems = 1 << 20;

BOOL GradientFail(std::uint32_t code) {
    SetLastError(code);
    return FALSE;
}

struct Channels {
    double c[4];  // blue, green, red, alpha in 0..255
};

// Brings 16-bit channels down to the 8-bit scale but keeps the fraction for blending: 0xFF00
// becomes 255.0 and 0x8080 becomes 128.5.
Channels ChannelsOf(const TRIVERTEX& v) {
    return {{v.Blue / 256.0, v.Green / 256.0, v.Red / 256.0, v.Alpha / 256.0}};
}

// Truncates rather than rounds, and puts channel i in byte i, so blue is lowest and alpha highest.
// The clamp matters because 0xFFFF is 255.996, and with the triangle's added 0.5 it would reach
// 256 and spill into the next channel.
Pixel PixelOf(const Channels& ch) {
    Pixel p = 0;
    for (int i = 0; i < 4; ++i) {
        double value = std::clamp(ch.c[i], 0.0, 255.0);
        p |= static_cast<Pixel>(static_cast<unsigned>(value)) << (8 * i);
    }
    return p;
}

void PutPixel(BitmapSurface& surface, LONG x, LONG y, Pixel p) {
    // Below 32 bits the alpha byte is cleared before the pixel is stored.
    surface.Set(x, y, surface.BitCount() == 32 ? p : (p & 0x00FFFFFF));
}

void FillRectangle(Raster& raster, const DeviceContext& dc, const TRIVERTEX& a, const TRIVERTEX& b, bool vertical) {
    POINT p = dc.ToSurface({a.x, a.y}), q = dc.ToSurface({b.x, b.y});
    // The two vertices may be any pair of opposite corners; the colours are put in order
    // separately below.
    RECT box = NormalizedRect({p.x, p.y, q.x, q.y});
    if (RectIsEmpty(box)) return;
    // Colours run from the vertex on the lower side to the other.
    bool aFirst = vertical ? p.y <= q.y : p.x <= q.x;
    Channels from = ChannelsOf(aFirst ? a : b), to = ChannelsOf(aFirst ? b : a);
    LONG extent = vertical ? box.bottom - box.top : box.right - box.left;
    Region pixels(box);
    pixels.Intersect(raster.Clip());
    for (const RECT& r : pixels.Rects())
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x) {
                // Measured from the whole box, not from the clipped part, so clipping does not
                // shift the shading. Across 4 columns from 0 to 200 the values are 0, 50, 100 and
                // 150. The extent cannot be 0, as empty boxes have already returned.
                double t = static_cast<double>(vertical ? y - box.top : x - box.left) / extent;
                Channels ch;
                for (int i = 0; i < 4; ++i) ch.c[i] = from.c[i] + (to.c[i] - from.c[i]) * t;
                PutPixel(raster.Surface(), x, y, PixelOf(ch));
            }
    raster.Touched(pixels);
}

void FillTriangle(Raster& raster, const DeviceContext& dc, const TRIVERTEX* v[3]) {
    PointF p[3];
    Channels ch[3];
    for (int i = 0; i < 3; ++i) {
        POINT s = dc.ToSurface({v[i]->x, v[i]->y});
        p[i] = {static_cast<double>(s.x), static_cast<double>(s.y)};
        ch[i] = ChannelsOf(*v[i]);
    }
    // Twice the signed area. Zero means the corners lie on one line, and returning then avoids
    // dividing by it below. The sign depends on the winding but cancels out in the weights, so
    // either order of corners works.
    double area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (area == 0) return;
    // Limits the scan conversion to the rows the clip can show.
    RECT bounds = raster.Clip().Bounds();
    // Pixel centres inside, as polygons fill: triangles sharing an edge
    // cover it once and nothing spills past a rectangle's right or bottom.
    Region pixels = RegionFromSpans(PolygonSpans({{p[0], p[1], p[2]}}, ALTERNATE, {bounds.top, bounds.bottom}));
    pixels.Intersect(raster.Clip());
    for (const RECT& r : pixels.Rects())
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x) {
                // Barycentric weights at the pixel's corner point, clamped onto the triangle.
                double w1 = ((x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (y - p[0].y)) / area;
                // For corners (0,0), (10,0) and (0,10) the area is 100; at (5,2) w1 is 50 / 100 =
                // 0.5, w2 is 20 / 100 = 0.2 and w0 is the remaining 0.3.
                double w2 = ((p[1].x - p[0].x) * (y - p[0].y) - (x - p[0].x) * (p[1].y - p[0].y)) / area;
                // A pixel whose centre is inside can have its corner point just outside. Capping
                // w2 at 1 - w1 keeps w0 from going negative, so the three weights still add up to
                // 1.
                w1 = std::clamp(w1, 0.0, 1.0);
                w2 = std::clamp(w2, 0.0, 1.0 - w1);
                double w0 = 1 - w1 - w2;
                Channels out;
                // The 0.5 turns PixelOf's truncation into rounding to nearest.
                for (int i = 0; i < 4; ++i) out.c[i] = w0 * ch[0].c[i] + w1 * ch[1].c[i] + w2 * ch[2].c[i] + 0.5;
                PutPixel(raster.Surface(), x, y, PixelOf(out));
            }
    raster.Touched(pixels);
}

}  // namespace

BOOL GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount, ULONG mode) {
    auto dc = LookupDC(hdc);
    if (!dc) return GradientFail(ERROR_INVALID_HANDLE);
    if (!vertices || !mesh || vertexCount == 0 || vertexCount > kMaxItems || meshCount > kMaxItems ||
        mode > GRADIENT_FILL_TRIANGLE)
        return GradientFail(ERROR_INVALID_PARAMETER);
    // Every index is checked before anything is drawn.
    if (mode == GRADIENT_FILL_TRIANGLE) {
        // One bad index fails the whole call, so a mesh is not left half drawn and the loops below
        // can index vertices unchecked.
        auto* triangles = static_cast<const GRADIENT_TRIANGLE*>(mesh);
        for (ULONG i = 0; i < meshCount; ++i)
            if (triangles[i].Vertex1 >= vertexCount || triangles[i].Vertex2 >= vertexCount ||
                triangles[i].Vertex3 >= vertexCount)
                return GradientFail(ERROR_INVALID_PARAMETER);
    } else {
        auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
        for (ULONG i = 0; i < meshCount; ++i)
            if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount)
                return GradientFail(ERROR_INVALID_PARAMETER);
    }
    Raster raster(*dc);
    // With nothing to draw on, the call still succeeds, but only after the arguments have passed
    // the checks.
    if (!raster.Drawable()) return TRUE;
    for (ULONG i = 0; i < meshCount; ++i) {
        if (mode == GRADIENT_FILL_TRIANGLE) {
            auto& t = static_cast<const GRADIENT_TRIANGLE*>(mesh)[i];
            const TRIVERTEX* corners[3] = {&vertices[t.Vertex1], &vertices[t.Vertex2], &vertices[t.Vertex3]};
            FillTriangle(raster, *dc, corners);
        } else {
            // Horizontal and vertical fills share this layout; only the mode tells FillRectangle
            // which axis to shade along.
            auto& r = static_cast<const GRADIENT_RECT*>(mesh)[i];
            FillRectangle(raster, *dc, vertices[r.UpperLeft], vertices[r.LowerRight], mode == GRADIENT_FILL_RECT_V);
        }
    }
    return TRUE;
}

}  // namespace platform
