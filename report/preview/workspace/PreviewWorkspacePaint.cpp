/*
 * Paints the visible part of the workspace in three steps: the background around the pages, the
 * frame of the current page, then the pages themselves. Page rectangles come from the layout with
 * the scroll offset applied, and a clip region keeps the background off them. Each drawn page gets
 * its border and content, followed by its number in thumbnail mode or the search hit otherwise.
 */
#include "report/engine/CustomPreviewPages.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "report/preview/workspace/TextSearch.h"
#include "ui/core/Rounding.h"
#include "ui/core/ScopeGuards.h"

#include "platform/gdi/Clipping.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"

#include <string>

namespace {

// Pages on either side of the one at the window's top that are looked at.
constexpr int PaintReach = 40;
constexpr int ActiveFrameWidth = 2;
constexpr int ThumbnailNumberSize = 8;

int PaintWhole(double value) { return static_cast<int>(Round(value)); }

}  // namespace

void TrpPreviewWorkspace::Paint() { PaintPages(*Canvas(), false); }

void TrpPreviewWorkspace::PaintPages(TCanvas& canvas, bool framesOnly) {
    if (!Visible()) return;
    const TRect client = ClientRect();
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Brush()->SetColor(BackColor);
    // Past this point PreviewPages is set and the list has pages, which DrawPageItem relies on.
    if (Inactive()) {
        canvas.FillRect(client);
        return;
    }
    platform::HDC dc = canvas.Handle();
    // May be -1 when no page is near the top; the loops below skip indexes outside the list.
    const int first = pageList_.PageIndexAt(scrollOffset_.Y, 0);
    // RectVisible also respects the clip region, so a page outside the area being repainted is
    // skipped.
    auto shown = [&](const TRect& r) {
        if (r.Top > client.Bottom || r.Bottom < 0) return false;
        platform::RECT pr = r;
        return platform::RectVisible(dc, &pr) != 0;
    };

    // The background goes round the pages, so no page is painted twice.
    platform::HRGN saved = platform::CreateRectRgn(client.Left, client.Top, client.Right, client.Bottom);
    // GetClipRgn needs an existing region to copy into and returns 1 only if the DC had a clip.
    // Without one, selecting null later removes the exclusions.
    const bool hadClip = platform::GetClipRgn(dc, saved) == 1;
    {
        // The old clip must be back before the pages are drawn: with their rectangles still
        // excluded, `shown` would reject them. The region is selected before it is deleted, as the
        // DC takes a copy.
        ScopeExit restoreClip([&] {
            platform::SelectClipRgn(dc, hadClip ? saved : nullptr);
            platform::DeleteObject(saved);
        });
        for (int i = first - PaintReach; i <= first + PaintReach; ++i) {
            if (i < 0 || i >= pageList_.Count()) continue;
            TRect r = PageRectOnScreen(i);
            if (shown(r)) platform::ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
        }
        // This also wipes the frame of a formerly current page, which lies outside the page
        // rectangles.
        canvas.FillRect(client);
    }

    TRect active = PageRectOnScreen(PageNo - 1);
    canvas.Pen()->SetStyle(TPenStyle::psSolid);
    canvas.Pen()->SetMode(TPenMode::pmCopy);
    canvas.Pen()->SetWidth(ActiveFrameWidth);
    canvas.Pen()->SetColor(ActiveFrameColor);
    canvas.Polyline({{active.Left - 1, active.Top - 1},
                     {active.Right + 1, active.Top - 1},
                     {active.Right + 1, active.Bottom + 1},
                     {active.Left - 1, active.Bottom + 1},
                     {active.Left - 1, active.Top - 2}});
    // The pages keep their pixels on screen, since the fill above left them out.
    if (framesOnly) return;
    for (int i = first - PaintReach; i <= first + PaintReach; ++i) {
        if (i < 0 || i >= pageList_.Count()) continue;
        TRect r = PageRectOnScreen(i);
        if (shown({r.Left, r.Top, r.Right, r.Bottom + 1})) DrawPageItem(canvas, i, r);
    }
}

void TrpPreviewWorkspace::DrawPageItem(TCanvas& canvas, int index, const TRect& r) {
    canvas.Pen()->SetStyle(TPenStyle::psSolid);
    canvas.Pen()->SetMode(TPenMode::pmCopy);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(FrameColor);
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Brush()->SetColor(clWhite);
    // The white sheet goes down first, because the page content is painted over it.
    canvas.Rectangle(r);
    PreviewPages->PaintPage(index, &canvas, Zoom, Zoom, r.Left, r.Top);

    if (ThumbnailMode) {
        canvas.Font()->SetName("Arial");
        canvas.Font()->SetSize(ThumbnailNumberSize);
        canvas.Font()->SetColor(clWhite);
        canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
        canvas.Brush()->SetColor(BackColor);
        canvas.TextOut(r.Left + 1, r.Top + 1, " " + std::to_string(index + 1) + " ");
    }

    const TrpTextSearch& search = rpTextSearch();
    if (ThumbnailMode || !search.Hit || SearchPage != index) return;
    // The hit is kept at zoom 1: a left of 100 at zoom 1.5 on a page drawn at 20 lands at 170.
    TRect hit{r.Left + PaintWhole(search.HitRect.Left * Zoom), r.Top + PaintWhole(search.HitRect.Top * Zoom),
              r.Left + PaintWhole(search.HitRect.Right * Zoom), r.Top + PaintWhole(search.HitRect.Bottom * Zoom)};
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(clWhite);
    // Xor with white inverts the pixels, and a second pass would undo it. It therefore has to
    // follow a fresh painting of the page, with each pixel row drawn once.
    canvas.Pen()->SetMode(TPenMode::pmXor);
    for (int y = hit.Top; y < hit.Bottom; ++y) {
        canvas.MoveTo(hit.Left - 1, y);
        canvas.LineTo(hit.Right + 1, y);
    }
    // Later drawing with this pen would otherwise invert as well.
    canvas.Pen()->SetMode(TPenMode::pmCopy);
}
