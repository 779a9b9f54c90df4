/*
 * Keeps the current page, the zoom and the scroll positions of the page area and the thumbnail
 * strip in step. A change of zoom or zoom mode ends in RelayoutPages, which works out the zoom,
 * refills both workspaces from the store's page sizes and puts the scroll positions back.
 * SetPageNo changes the current page, while GoToPosition and the wheel move the view directly.
 */
#include "report/engine/CustomPreviewPages.h"
#include "report/preview/control/Preview.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "ui/core/ScopeGuards.h"

#include "platform/window/SystemMetrics.h"

#include <algorithm>
#include <cmath>

// NaN is tested by itself because its comparisons are false: it would pass the lower bound and
// come out of std::min unchanged.
double TrpPreview::BoundedZoom(double value) {
    return std::isnan(value) || value < MinZoom ? MinZoom : std::min(value, MaxZoom);
}

void TrpPreview::SetZoom(double value) {
    zoom_ = BoundedZoom(value);
    // Without this a fit mode still in force would overwrite the new zoom in RelayoutPages.
    zoomMode_ = TrpZoomMode::zmDefault;
    RelayoutPages();
}

void TrpPreview::SetZoomMode(TrpZoomMode value) {
    zoomMode_ = value;
    RelayoutPages();
}

void TrpPreview::RefillWorkspace(TrpPreviewWorkspace& workspace, bool layOut) {
    workspace.ClearPages();
    // The workspace is emptied even when it is not to be laid out, so the thumbnail strip stays
    // blank during a run.
    if (!layOut) return;
    for (int i = 0, n = pages_->PageCount(); i < n; ++i) {
        TrpPageSize size = pages_->PageSizeAt(i);
        workspace.AddPage(size.Width, size.Height);
    }
    workspace.LayOut();
    workspace.SetVirtualSize();
}

void TrpPreview::RelayoutPages() {
    if (locked_ || !pages_ || pages_->PageCount() == 0) return;
    // The place of the last hit belongs to the old layout, so FindNext does nothing until a new
    // search.
    searchDone_ = false;
    pageArea_->ForgetSearchPage();
    TrpPageSize size = pages_->PageSizeAt(pageNo_ - 1);
    // The height is a divisor in whole-page mode.
    if (size.Height == 0) return;
    const int barWidth = platform::GetSystemMetrics(platform::SM_CXVSCROLL);
    const double w = size.Width, h = size.Height;
    const double areaWidth = pageArea_->Width() - barWidth - TrpPreviewWorkspace::RowMargin;
    bool toWholePage = false;
    switch (zoomMode_) {
        case TrpZoomMode::zmWholePage:
            // The side that fills more of the window sets the zoom. A page of 800 by 1200 in a
            // window of 1000 by 600 gives 2.0 against 0.8, so the height decides.
            if (h / ClientHeight() >= w / ClientWidth())
                zoom_ = (pageArea_->Height() - TrpPreviewWorkspace::RowMargin) / h;
            else zoom_ = areaWidth / w;
            toWholePage = true;
            break;
        case TrpZoomMode::zmPageWidth: zoom_ = areaWidth / w; break;
        case TrpZoomMode::zmDefault:
        case TrpZoomMode::zmManyPages: break;
    }
    pageArea_->Zoom = zoom_;
    thumbnailStrip_->Zoom = ThumbnailZoom;
    RefillWorkspace(*pageArea_, true);
    RefillWorkspace(*thumbnailStrip_, !running_);
    // The new ranges may hold the old positions no longer.
    pageArea_->SetScrollX(pageArea_->ScrollX());
    pageArea_->SetScrollY(pageArea_->ScrollY());
    // Done after the refill, since the page must have its new place before it can be scrolled to.
    if (toWholePage) GoToPosition(pageNo_, 0);
    if (!refreshing_) {
        pageArea_->Invalidate();
        thumbnailStrip_->Invalidate();
    }
    FireEvent(OnStateChanged);
}

void TrpPreview::SetPageNo(int value) {
    int count = PageCount();
    // The order of the two bounds matters: with no pages, 1 is cut to 0, the number of an empty
    // preview. With 3 pages, 5 becomes 3.
    if (value <= 0) value = 1;
    if (value > count) value = count;
    bool moved = value != pageNo_;
    pageNo_ = pageArea_->PageNo = thumbnailStrip_->PageNo = value;
    if (moved) {
        pageArea_->Invalidate();
        thumbnailStrip_->Invalidate();
    }
    {
        // The flag covers both scrolls and is lowered before the page event fires, even if a
        // scroll throws.
        settingPage_ = true;
        ScopeExit settled([this] { settingPage_ = false; });
        pageArea_->ScrollToPage(value);
        thumbnailStrip_->ScrollToPage(value);
    }
    FirePageChanged();
}

// The lower bound comes last here, so an empty preview asks for page 1 and not 0.
void TrpPreview::GoToPosition(int page, int top) {
    int count = PageCount();
    if (page > count) page = count;
    if (page < 1) page = 1;
    pageArea_->ScrollToOffset(page, top);
}

void TrpPreview::ScrollByWheel(int delta, bool horizontal, bool zoom) {
    if (delta == 0) return;
    // Only the direction counts: a delta of 120 and one of 360 both move one step.
    const int sign = delta > 0 ? 1 : -1;
    if (zoom) {
        double value = zoom_ + sign * WheelZoomStep;
        SetZoom(value < MinWheelZoom ? MinWheelZoom : value);
        return;
    }
    if (horizontal) pageArea_->SetScrollX(pageArea_->ScrollX() - WheelStep * sign);
    else pageArea_->SetScrollY(pageArea_->ScrollY() - WheelStep * sign);
}
