/*
 * Ties the page layout to the scroll window and to the preview's current page. Once pages are
 * added, LayOut places them and SetVirtualSize then turns their extent into scroll ranges. A
 * scroll change records the new offset, shifts the pixels on screen and, if vertical, may make
 * another page current. The noScroll_ flag keeps that page change from moving the scroll position
 * in turn.
 */
#include "report/preview/workspace/PreviewWorkspace.h"
#include "ui/core/PublishedProperties.h"

#include "report/engine/CustomPreviewPages.h"
#include "report/library/ReportCursors.h"
#include "report/objects/Page.h"
#include "report/preview/control/Preview.h"
#include "report/preview/workspace/RecordedPage.h"
#include "report/preview/workspace/TextSearch.h"
#include "report/utils/ReportUnits.h"
#include "ui/core/Rounding.h"
#include "ui/core/ScopeGuards.h"

#include "platform/window/Painting.h"
#include "platform/window/SystemMetrics.h"

const TClassInfo& TrpPreviewWorkspace::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpPreviewWorkspace>("TrpPreviewWorkspace", TrpScrollWin::StaticClass()).Build();
    return info;
}

// One search state, made on first use and shared by the page area and the thumbnail strip.
TrpTextSearch& rpTextSearch() {
    static TrpTextSearch search;
    return search;
}

TrpPreviewWorkspace::TrpPreviewWorkspace(TComponent* owner) : TrpScrollWin(owner) {
    SetCursor(crHand);
    PageScroll = PagePixelScroll;
    LineScroll = LinePixelScroll;
}

// Defined here because the header only declares TrpRecordedPage, and unique_ptr needs the complete
// type to delete it.
TrpPreviewWorkspace::~TrpPreviewWorkspace() = default;

bool TrpPreviewWorkspace::Inactive() const { return Locked || !PreviewPages || pageList_.Count() == 0; }

void TrpPreviewWorkspace::LayOut() {
    // A width of 1000 with a bar of 17 leaves 1000 - 17 - 26 = 957 for the rows.
    pageList_.ArrangeRows(Width() - platform::GetSystemMetrics(platform::SM_CXVSCROLL) - RowMargin);
}

void TrpPreviewWorkspace::SetVirtualSize() {
    TPoint extent = pageList_.Extent();
    SetRangeX(extent.X + TrpPageList::Gap);
    SetRangeY(extent.Y + TrpPageList::Gap);
}

void TrpPreviewWorkspace::ScrollToPage(int pageNo) {
    if (noScroll_) return;
    int index = pageNo - 1;
    if (index < 0 || index >= pageList_.Count()) return;
    SetScrollY(pageList_.Item(index).Top - TrpPageList::Gap);
}

void TrpPreviewWorkspace::ScrollToOffset(int pageNo, int top) {
    if (!PreviewPages) return;
    int index = pageNo - 1;
    TrpReportPage* page = PreviewPages->PageAt(index);
    if (!page || index >= pageList_.Count()) return;
    // Margin and `top` are scaled together: a margin of 40 pixels, a `top` of 100 and zoom 1.5
    // give 210.
    int offset = top == 0 ? 0 : static_cast<int>(Round((page->TopMargin * fr01cm + top) * Zoom));
    SetScrollY(pageList_.Item(index).Top + offset - TrpPageList::Gap);
}

TRect TrpPreviewWorkspace::PageRectOnScreen(int index) const {
    TRect r = pageList_.PageRect(index, ClientWidth(), RightToLeft, Zoom);
    return {r.Left - scrollOffset_.X, r.Top - scrollOffset_.Y, r.Right - scrollOffset_.X, r.Bottom - scrollOffset_.Y};
}

// Just the view size changes here; the rows keep their places until LayOut runs again.
void TrpPreviewWorkspace::Resize() {
    SetViewX(ClientWidth());
    SetViewY(ClientHeight());
    TrpScrollWin::Resize();
}

void TrpPreviewWorkspace::ScrollXChanged() {
    int dx = scrollOffset_.X - ScrollX();
    scrollOffset_.X = ScrollX();
    if (HandleAllocated()) {
        platform::RECT client = ClientRect();
        platform::ScrollWindowEx(Handle(), dx, 0, &client, &client, nullptr, nullptr,
                                 platform::SW_INVALIDATE | platform::SW_ERASE);
    }
}

void TrpPreviewWorkspace::ScrollYChanged() {
    // Old minus new: scrolling from 100 to 130 gives -30, which moves the contents up. The offset
    // is stored before the uncovered strip is invalidated, so the repaint uses the new position.
    int dy = scrollOffset_.Y - ScrollY();
    scrollOffset_.Y = ScrollY();
    if (HandleAllocated()) {
        platform::RECT client = ClientRect();
        platform::ScrollWindowEx(Handle(), 0, dy, &client, &client, nullptr, nullptr,
                                 platform::SW_INVALIDATE | platform::SW_ERASE);
    }
    // While the preview is setting a page itself, the scroll must not pick another one in its
    // place.
    if (ThumbnailMode || !Preview || Preview->SettingPage()) return;
    MakeCurrentFromHere(pageList_.PageIndexAt(scrollOffset_.Y, 0) + 1);
}

void TrpPreviewWorkspace::MakeCurrentFromHere(int pageNo) {
    noScroll_ = true;
    // Cleared on leaving the scope, so later calls of ScrollToPage scroll again.
    ScopeExit scrollAgain([this] { noScroll_ = false; });
    Preview->SetPageNo(pageNo);
}

// SearchText matches the recorded page by its index alone, so a page whose content changed needs
// this call to be recorded anew.
void TrpPreviewWorkspace::ForgetSearchPage() { searchRecord_.reset(); }
