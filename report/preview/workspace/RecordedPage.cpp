/*
 * Paints one page once on a temporary bitmap while a listener on the bitmap's device context turns
 * each reported string and its rectangle into a metafile record. Bounds reads the rectangle back
 * from such a record, and gives an empty one when the record has fewer than two points.
 */
#include "report/preview/workspace/RecordedPage.h"

#include "report/engine/CustomPreviewPages.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Bitmap.h"

#include "platform/text/TextRecording.h"

#include <algorithm>
#include <string>

TrpRecordedPage::TrpRecordedPage(TrpCustomPreviewPages& pages, int index) : index_(index) {
    TrpPageSize size = pages.PageSizeAt(index);
    TBitmap sheet;
    // The views test their place against the canvas, so it is as big as the page.
    sheet.SetSize(std::max(size.Width, 1), std::max(size.Height, 1));
    TCanvas* canvas = sheet.Canvas();
    platform::HDC dc = canvas->Handle();
    platform::SetTextListener(dc, [this](std::string_view text, const platform::RECT& r) {
        TMetafileRecord record;
        record.Kind = TMetafileRecordKind::TextOut;
        record.Points = {{r.left, r.top}, {r.right, r.bottom}};
        record.Text = std::string(text);
        metafile_.Add(std::move(record));
    });
    // The listener writes to this object through the bitmap's context. Declared after the bitmap,
    // the guard runs before the bitmap goes, even if painting throws.
    ScopeExit stopListening([dc] { platform::SetTextListener(dc, nullptr); });
    pages.PaintPage(index, canvas, 1, 1, 0, 0);
}

TRect TrpRecordedPage::Bounds(const TMetafileRecord& record) {
    if (record.Points.size() < 2) return {};
    return {record.Points[0].X, record.Points[0].Y, record.Points[1].X, record.Points[1].Y};
}
