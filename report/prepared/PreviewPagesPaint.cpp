/*
 * Draws one prepared page on a screen or printer canvas. PaintPage takes a shared hold on the
 * built page, so it outlives a cache eviction, and hands it to PaintBuiltPage. That method draws
 * the background from the paper's corner, then the visible objects from the margins' corner.
 * Margins and clip are changed only for the drawing, and scope guards put them back on an
 * exception too.
 */
#include "report/prepared/PreviewPages.h"

#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/View.h"
#include "report/printers/PrinterCanvas.h"

#include "ui/core/Rounding.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Canvas.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"

#include <memory>
#include <utility>

namespace {

constexpr double PixelsPerMm = 3.77953;
// Views this far outside the visible part still draw (frames, shadows).
constexpr int VisibleSlack = 20;
// Only gives GetClipRgn a valid region to fill; without an earlier clip this rectangle is never
// selected.
constexpr int WholeCanvas = 10000;

// The slack is added after scaling, so it stays 20 pixels at any zoom. Left 100, width 50, scale 2
// and offset 10 give 190 to 330.
bool ViewIsVisible(TCanvas& canvas, const TrpView& view, double scaleX, double scaleY, double offsetX,
                   double offsetY) {
    platform::RECT r;
    r.left = static_cast<int>(Round(view.AbsLeft() * scaleX - VisibleSlack + offsetX));
    r.top = static_cast<int>(Round(view.AbsTop() * scaleY - VisibleSlack + offsetY));
    r.right = static_cast<int>(Round((view.AbsLeft() + view.Width()) * scaleX + VisibleSlack + offsetX));
    r.bottom = static_cast<int>(Round((view.AbsTop() + view.Height()) * scaleY + VisibleSlack + offsetY));
    return platform::RectVisible(canvas.Handle(), &r) != 0;
}

}  // namespace

void TrpPreviewPages::PaintPage(int index, TCanvas* canvas, double scaleX, double scaleY, double offsetX,
                                double offsetY) {
    if (index < 0 || index >= PageCount() || !canvas) return;
    if (const std::shared_ptr<TrpReportPage> page = HoldPage(index))
        PaintBuiltPage(*page, index, canvas, scaleX, scaleY, offsetX, offsetY);
}

void TrpPreviewPages::PaintBuiltPage(TrpReportPage& page, int index, TCanvas* canvas, double scaleX, double scaleY,
                                     double offsetX, double offsetY) {
    if (!canvas) return;
    bool onPrinter = dynamic_cast<TrpPrinterCanvas*>(canvas) != nullptr;
    platform::HDC dc = canvas->Handle();

    // Indexes count from 0, so the second, fourth and later even pages are mirrored. The swap
    // changes the page object itself, which the cache may share, hence the guard below.
    bool mirrored = page.MirrorMargins && index % 2 == 1;
    if (mirrored) std::swap(page.LeftMargin, page.RightMargin);
    ScopeExit restoreMargins([&] {
        if (mirrored) std::swap(page.LeftMargin, page.RightMargin);
    });

    // The screen's drawing stays on the paper; the clip it had comes back.
    platform::HRGN saved = nullptr;
    bool hadClip = false;
    if (!onPrinter) {
        saved = platform::CreateRectRgn(0, 0, WholeCanvas, WholeCanvas);
        hadClip = platform::GetClipRgn(dc, saved) == 1;
        platform::IntersectClipRect(
            dc, static_cast<int>(Round(offsetX)), static_cast<int>(Round(offsetY)),
            static_cast<int>(Round(page.PaperWidth() * PixelsPerMm * scaleX + offsetX - 1)),
            static_cast<int>(Round(page.PaperHeight() * PixelsPerMm * scaleY + offsetY - 1)));
    }
    ScopeExit restoreClip([&] {
        if (!saved) return;
        // SelectClipRgn copies the region, so it can be deleted right after; null removes the
        // clip.
        platform::SelectClipRgn(dc, hadClip ? saved : nullptr);
        platform::DeleteObject(saved);
    });

    page.SetPrinting(onPrinter);
    page.DrawBackground(*canvas, scaleX, scaleY, offsetX, offsetY);
    // Must follow DrawBackground, which takes the paper's corner; object positions count from
    // inside the margins.
    offsetX += page.LeftMargin * PixelsPerMm * scaleX;
    offsetY += page.TopMargin * PixelsPerMm * scaleY;
    int total = PageCount();
    for (TrpComponent* object : page.AllObjects()) {
        auto* view = dynamic_cast<TrpView*>(object);
        if (!view || (onPrinter && !view->Printable())) continue;
        if (!ViewIsVisible(*canvas, *view, scaleX, scaleY, offsetX, offsetY)) continue;
        // Set at each drawing, because a cached page may be drawn again with another copy number
        // or page total.
        if (auto* memo = dynamic_cast<TrpCustomMemoView*>(view)) {
            memo->TotalPages = total;
            memo->CopyNo = CopyNo;
            memo->PrintScale = PrintScale;
        }
        view->Draw(*canvas, scaleX, scaleY, offsetX, offsetY);
    }
}
