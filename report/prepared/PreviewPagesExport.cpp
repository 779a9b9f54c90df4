/*
 * Hands the prepared pages to an export filter, one page at a time. ExportTo claims the report,
 * settles the page choice and turns exceptions into a false result; ExportPages runs the chosen
 * pages between locking and unlocking the preview; ExportPage gives the filter a page's
 * background, then its objects and their direct children. Memos are brought to their printed state
 * just before they are handed over, which changes the page object itself.
 */
#include "report/prepared/PreviewPages.h"

#include "report/bands/Band.h"
#include "report/objects/Frame.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/prepared/ExportFilter.h"
#include "report/prepared/PreviewTarget.h"
#include "report/resources/Resources.h"
#include "report/utils/Conversions.h"
#include "report/utils/ErrorReporting.h"
#include "report/utils/ReportUnits.h"
#include "ui/core/Exceptions.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TypeInfo.h"
#include "ui/forms/Application.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Picture.h"

#include <memory>
#include <optional>

namespace {

constexpr const char* kBackgroundName = "_pagebackground";
constexpr const char* kBackgroundClass = "TrpPictureView";

// The picture class is looked up by name at run time, so a property it does not publish is skipped
// rather than treated as an error.
void AssignObjectProp(TObject& object, const char* name, const TPersistent* value) {
    if (!GetPropInfo(object, name)) return;
    if (auto* target = dynamic_cast<TPersistent*>(GetObjectProp(object, name))) target->Assign(value);
}

void SetFlag(TObject& object, const char* name, bool value) {
    if (GetPropInfo(object, name)) SetOrdProp(object, name, value ? 1 : 0);
}

// The page's colour, frame and background picture over its printable area,
// as a picture view when the report library has one.
std::unique_ptr<TrpComponent> PageBackground(TrpReportPage& page) {
    const TClassInfo* pictureClass = GetClass(kBackgroundClass);
    if (!pictureClass) return nullptr;
    std::unique_ptr<TrpComponent> view(dynamic_cast<TrpComponent*>(pictureClass->Create(nullptr)));
    if (!view) return nullptr;
    view->SetName(kBackgroundName);
    // Placed at 0, 0 because the page itself is moved by its margins in ExportPage. With side
    // margins of 10 and 20, the width is the page's less 30 * fr01cm.
    view->SetBounds(0, 0, page.Width() - (page.LeftMargin + page.RightMargin) * fr01cm,
                    page.Height() - (page.TopMargin + page.BottomMargin) * fr01cm);
    if (GetPropInfo(*view, "Color")) SetOrdProp(*view, "Color", page.Color());
    AssignObjectProp(*view, "Frame", page.Frame());
    AssignObjectProp(*view, "Picture", page.BackPicture());
    // Together these two make the picture fill the whole area, whatever its proportions.
    SetFlag(*view, "Stretched", true);
    SetFlag(*view, "KeepAspectRatio", false);
    return view;
}

// A memo handed over shows what it would print: highlight, page totals, measured width.
void PrepareMemo(TrpCustomMemoView& memo, int pageCount) {
    if (memo.Highlight()->Active) memo.Font()->Assign(memo.Highlight()->Font());
    // Set before FillPageTotals, which puts the totals into the text.
    memo.TotalPages = pageCount;
    memo.CopyNo = 1;
    memo.FillPageTotals();
    if (memo.AutoWidth) {
        // Drawn only for its effect on the memo's size; the one-pixel bitmap is thrown away.
        TBitmap scratch;
        scratch.SetSize(1, 1);
        memo.Draw(*scratch.Canvas(), 1, 1, 0, 0);
    }
}

// Of 3 pages, the header stays only at index 0 and the footer only at index 2. The index counts
// through the whole document, not through the chosen pages.
bool Suppressed(const TrpComponent& object, const TrpExportFilter& filter, int index, int pageCount) {
    if (!filter.SuppressPageHeadersFooters) return false;
    if (dynamic_cast<const TrpPageHeader*>(&object)) return index > 0;
    if (dynamic_cast<const TrpPageFooter*>(&object)) return index < pageCount - 1;
    return false;
}

}  // namespace

void TrpPreviewPages::ExportPage(TrpExportFilter& filter, int index, int pageCount) {
    // Held: the progress step lets the preview paint, which reads other pages.
    const std::shared_ptr<TrpReportPage> page = HoldPage(index);
    if (!page) return;
    if (Report()) Report()->DoProgress(TrpReport::TrpProgressType::ptExporting, index + 1);
    filter.StartPage(*page, index);
    // Indexes start at 0, so the second, fourth and later even pages are mirrored: their left
    // offset is the right margin.
    const bool mirrored = page->MirrorMargins && index % 2 == 1;
    page->SetLeft((mirrored ? page->RightMargin : page->LeftMargin) * fr01cm);
    page->SetTop(page->TopMargin * fr01cm);
    // The background goes first so that the objects come after it. It is destroyed once this
    // statement ends, so a filter must not keep a pointer to it.
    if (std::unique_ptr<TrpComponent> background = PageBackground(*page)) filter.ExportObject(*background);
    const auto handOver = [&](TrpComponent& object) {
        if (auto* memo = dynamic_cast<TrpCustomMemoView*>(&object)) PrepareMemo(*memo, pageCount);
        filter.ExportObject(object);
    };
    for (TrpComponent* object : page->Objects()) {
        // Skipping a band here also skips its children.
        if (Suppressed(*object, filter, index, pageCount)) continue;
        handOver(*object);
        for (TrpComponent* child : object->Objects()) handOver(*child);
    }
    filter.FinishPage(*page, index);
    // With a preview the page goes back to offset 0; without one the built pages are dropped, so
    // that they do not pile up over a long export.
    if (Preview) {
        page->SetLeft(0);
        page->SetTop(0);
    } else {
        EmptyPageCache();
    }
}

bool TrpPreviewPages::ExportTo(TrpExportFilter* filter) {
    CopyNo = 0;
    if (!filter) return false;
    // Optional because there may be no report to claim; once claimed, it is held until the
    // function returns, the filter's dialog included.
    std::optional<TrpReport::BusyScope> busy;
    if (Report() && !busy.emplace(*Report()).Held()) return false;
    filter->Report = Report();
    if (filter->ShowDialog && !filter->Execute()) return false;
    // Looked at after the dialog, so a choice made by Execute counts. It replaces any page list
    // with a single number.
    if (filter->CurrentPage) filter->PageNumbers = std::to_string(Preview ? Preview->CurrentPageNo() : 1);
    // A flag left from an earlier cancelled run would end the page loop before its first page.
    if (Report()) Report()->SetTerminated(false);
    try {
        const int pageCount = PageCount();
        TStringList chosen;
        rpParsePageList(filter->PageNumbers, chosen, pageCount);
        if (!filter->Start()) return true;
        ExportPages(*filter, chosen, pageCount);
        filter->Finish();
    } catch (const Exception& e) {
        if (Report()) {
            Report()->Errors().Add(e.Message());
            rpReportError(*Report(), rpResourceManager().Get("clErrors") + "\r\n" + Report()->Errors().Text());
        }
        return false;
    }
    return true;
}

void TrpPreviewPages::ExportPages(TrpExportFilter& filter, const TStringList& chosen, int pageCount) {
    if (Preview) Preview->Lock();
    const bool progress = filter.ShowProgress && Report();
    if (progress) Report()->DoProgressStart(TrpReport::TrpProgressType::ptExporting);
    // Runs also when a filter throws, so the preview does not stay locked nor the progress open.
    ScopeExit finish([&] {
        if (Preview) {
            Preview->Unlock();
            Preview->RepaintPages();
        }
        if (progress) Report()->DoProgressStop(TrpReport::TrpProgressType::ptExporting);
    });
    for (int i = 0; i < pageCount && !(Report() && Report()->Terminated()); ++i) {
        // An empty list means all pages. The list holds numbers from 1, so "2" selects i = 1.
        if (chosen.Count() > 0 && chosen.IndexOf(std::to_string(i + 1)) < 0) continue;
        ExportPage(filter, i, pageCount);
        // A progress window may set Terminated.
        Application->ProcessMessages();
    }
}
