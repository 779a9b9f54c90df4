/*
 * Searches the recorded drawing of the pages for text, one hit per call, and scrolls that hit into
 * view. SearchPage and the shared LastRecord mark where the next call resumes, and the hit
 * rectangle stored here is what painting later inverts. The recording of the current search page
 * is kept between calls, so repeated searches on it do not record it again.
 */
#include "report/engine/CustomPreviewPages.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "report/preview/workspace/RecordedPage.h"
#include "report/preview/workspace/TextSearch.h"
#include "report/resources/Resources.h"
#include "ui/core/Rounding.h"
#include "ui/core/TextCase.h"
#include "ui/forms/Application.h"

namespace {

constexpr int HitMargin = 20;

int SearchWhole(double value) { return static_cast<int>(Round(value)); }

bool Contains(const std::string& text, const TrpTextSearch& search) {
    if (search.CaseSensitive) return text.find(search.Text) != std::string::npos;
    return AnsiUpperCase(text).find(AnsiUpperCase(search.Text)) != std::string::npos;
}

}  // namespace

void TrpPreviewWorkspace::SearchText() {
    TrpTextSearch& search = rpTextSearch();
    search.Hit = false;
    while (PreviewPages && SearchPage < PreviewPages->PageCount()) {
        if (!searchRecord_ || searchRecord_->PageIndex() != SearchPage)
            searchRecord_ = std::make_unique<TrpRecordedPage>(*PreviewPages, SearchPage);
        search.RecordCounter = 0;
        for (const TMetafileRecord& record : searchRecord_->Records().Records()) {
            // The counter runs over records of every kind. After a hit at record 7 the next call
            // resumes at record 8, so a text record holding the word twice counts as one hit.
            if (record.Kind == TMetafileRecordKind::TextOut && search.RecordCounter > search.LastRecord &&
                Contains(record.Text, search)) {
                search.Hit = true;
                search.HitRect = TrpRecordedPage::Bounds(record);
                search.LastRecord = search.RecordCounter;
                break;
            }
            ++search.RecordCounter;
        }
        if (search.Hit) {
            TRect page = pageList_.PageRect(SearchPage, ClientWidth(), RightToLeft, Zoom);
            TRect hit{SearchWhole(search.HitRect.Left * Zoom), SearchWhole(search.HitRect.Top * Zoom),
                      SearchWhole(search.HitRect.Right * Zoom), SearchWhole(search.HitRect.Bottom * Zoom)};
            const TPoint offset = scrollOffset_;
            // A hit outside the view is brought to 20 pixels above the lower edge. With the page
            // at 1010, a hit bottom of 500 and a height of 600, the scroll position becomes 930
            // and the hit ends at 580.
            if (page.Top + hit.Top < offset.Y || page.Top + hit.Bottom > offset.Y + ClientHeight())
                SetScrollY(page.Top + hit.Bottom - ClientHeight() + HitMargin);
            if (!(page.Left + hit.Left >= offset.X && page.Left + hit.Right <= offset.X + ClientWidth()))
                SetScrollX(page.Left + hit.Right - ClientWidth() + HitMargin);
            // Needed even without scrolling, to remove the old mark and draw the new one.
            Invalidate();
            return;
        }
        // -1 lets record 0 of the next page match.
        search.LastRecord = -1;
        ++SearchPage;
    }
    // SearchPage now equals the page count, so further calls end here until it is set back.
    Application->MessageBox(rpResourceManager().Get("clStrNotFound"), Application->Title(),
                            MB_ICONINFORMATION);
}
