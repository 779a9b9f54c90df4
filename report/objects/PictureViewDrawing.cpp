/*
 * Paints a picture view in a fixed order: background, picture, frame. Draw first has
 * PrepareDrawing work out the device rectangle, then fits the picture into it by the stretch,
 * proportion and centre settings. DrawGraphic passes the result on with the view's transparency
 * and quality settings. A picture drawn at its own size may be larger than the view, so it is
 * clipped for that time.
 */
#include "report/objects/PictureView.h"

#include "report/objects/Page.h"
#include "report/objects/detail/DeviceSelection.h"
#include "report/resources/Resources.h"
#include "report/utils/PictureDrawing.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/Regions.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Graphic.h"

namespace {

using report_detail::Rnd;

// A region this large keeps its rectangle when the canvas had no clip.
constexpr int kNoClipExtent = 10000;
// A designed view with no picture shows the picture object's icon.
constexpr int kEmptyPictureIcon = 3;
constexpr struct {
    int x, y;
} kEmptyPictureIconInset = {1, 2};

// The canvas's clip narrowed to a rectangle for one scope, then given back.
class NarrowedClip {
public:
    NarrowedClip(platform::HDC dc, const TRect& rect)
        : dc_(dc), saved_(platform::CreateRectRgn(0, 0, kNoClipExtent, kNoClipExtent)) {
        platform::GetClipRgn(dc_, saved_);
        platform::IntersectClipRect(dc_, rect.Left, rect.Top, rect.Right, rect.Bottom);
    }
    ~NarrowedClip() {
        platform::SelectClipRgn(dc_, saved_);
        // Selecting a region as the clip only copies it, so the handle is still owned here and has
        // to be deleted.
        platform::DeleteObject(saved_);
    }
    // A copy would restore the clip and delete the same region a second time.
    NarrowedClip(const NarrowedClip&) = delete;
    NarrowedClip& operator=(const NarrowedClip&) = delete;

private:
    platform::HDC dc_;
    platform::HRGN saved_;
};

}  // namespace

void TrpPictureView::DrawGraphic(TGraphic& graphic, const TRect& rect) {
    // With no page, or one that is not a report page, the picture is drawn as not printing.
    auto* page = dynamic_cast<TrpReportPage*>(Page());
    rpDrawPicture(*DrawingCanvas(), rect, graphic, TransparentColor, Transparent, HightQuality,
                  page && page->IsPrinting());
}

void TrpPictureView::Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) {
    PrepareDrawing(canvas, scaleX, scaleY, offsetX, offsetY);
    PaintBackground();
    const DeviceRect& d = Device();
    TRect r(d.X, d.Y, d.X1, d.Y1);
    TGraphic* graphic = picture_.Graphic();
    // Sizes of zero must not get through, as the ratios below divide by them.
    if (graphic && !graphic->Empty() && graphic->Width() > 0 && graphic->Height() > 0) {
        const int pw = graphic->Width(), ph = graphic->Height();
        if (Stretched) {
            if (KeepAspectRatio) {
                // The smaller ratio wins, so the whole picture fits. A 200 by 100 picture in a 100
                // by 100 view gives 0.5 and 1, and is drawn 100 by 50.
                const double kx = static_cast<double>(d.DX) / pw, ky = static_cast<double>(d.DY) / ph;
                if (ky > kx) r.Bottom = Rnd(ph * kx) + r.Top;
                else r.Right = Rnd(pw * ky) + r.Left;
                if (Center) {
                    // Half of the unused space on each axis; in that example 0 across and 25 down.
                    const int dx = (d.DX + r.Left - r.Right) / 2, dy = (d.DY + r.Top - r.Bottom) / 2;
                    r = TRect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
                }
            }
            DrawGraphic(*graphic, r);
        } else {
            NarrowedClip clip(canvas.Handle(), TRect(d.X, d.Y, d.X1, d.Y1));
            const int width = Rnd(scaleX * pw), height = Rnd(scaleY * ph);
            if (Center) {
                // Negative when the picture is larger than the view: 300 in 100 shifts it left by
                // 100, so its middle shows.
                r.Left += (d.DX - width) / 2;
                r.Top += (d.DY - height) / 2;
            }
            r.Right = r.Left + width;
            r.Bottom = r.Top + height;
            DrawGraphic(*graphic, r);
        }
    } else if (IsDesigning()) {
        rpResourceManager().DrawObjectIcon(canvas, d.X + kEmptyPictureIconInset.x, d.Y + kEmptyPictureIconInset.y,
                                           kEmptyPictureIcon);
    }
    PaintFrame();
}
