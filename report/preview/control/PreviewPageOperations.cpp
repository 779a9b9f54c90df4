/*
 * Carries out the preview's commands on the prepared pages: print, export, page settings, save,
 * load, search, clear, add, delete and prepare again. Commands that must not meet a running report
 * first ask PagesOutOfReach. Those that change the pages then bring the layout, the page number
 * and, where needed, the outline up to date, in that order, because scrolling to a page needs it
 * laid out. Scope guards restore the lock state when the store throws.
 */
#include "report/engine/CustomPreviewPages.h"
#include "report/forms/PageSettingsForm.h"
#include "report/forms/SearchDialog.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/preview/control/Preview.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "report/preview/workspace/TextSearch.h"
#include "report/resources/Resources.h"
#include "ui/core/ScopeGuards.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/forms/Application.h"

#include <filesystem>
#include <memory>

namespace {

std::string PreparedFilter() { return rpResourceManager().Get("clPreparedFiles") + " (*.prp)|*.prp"; }

}  // namespace

// report_ may be null, as prepared pages can be shown without a report; then only the run flag and
// the store count.
bool TrpPreview::PagesOutOfReach() const { return running_ || !pages_ || (report_ && report_->Busy()); }

bool TrpPreview::Print() {
    if (PagesOutOfReach()) return false;
    ScopeExit unlock([this] { Unlock(); });
    // This call gets the page number as it is, counted from 1, unlike the calls that take an index
    // of pageNo_ - 1.
    pages_->SetCurrentPage(pageNo_);
    return pages_->Print();
}

void TrpPreview::Export(TrpExportFilter* filter) {
    if (PagesOutOfReach() || !filter) return;
    ScopeExit unlock([this] { Unlock(); });
    pages_->SetCurrentPage(pageNo_);
    pages_->ExportTo(filter);
}

void TrpPreview::PageSettings() {
    if (PagesOutOfReach()) return;
    // Held across the dialog, while which the preview may paint other pages.
    const std::shared_ptr<TrpReportPage> page = pages_->HoldPage(pageNo_ - 1);
    if (!page) return;
    TrpPageSettingsForm dialog(Application);
    dialog.Page = page.get();
    dialog.Report = report_;
    if (!dialog.Execute()) return;
    // For all pages the settings go to the report's own template pages and the report is prepared
    // again, so the single prepared page needs no replacing. Without a report just that page
    // changes, even if the box is ticked.
    if (report_ && dialog.ApplyToAllRB->Checked()) {
        for (TrpComponent* object : report_->Objects()) {
            auto* target = dynamic_cast<TrpReportPage*>(object);
            // The report's objects need not be pages, so others are passed over.
            if (!target) continue;
            target->SetOrientation(page->Orientation());
            target->SetPaperWidth(page->PaperWidth());
            target->SetPaperHeight(page->PaperHeight());
            target->SetPaperSize(page->PaperSize());
            target->LeftMargin = page->LeftMargin;
            target->TopMargin = page->TopMargin;
            target->RightMargin = page->RightMargin;
            target->BottomMargin = page->BottomMargin;
        }
        report_->PreparePages(true);
        return;
    }
    Lock();
    ScopeExit unlock([this] { Unlock(); });
    pages_->ReplacePage(pageNo_ - 1, page.get());
}

void TrpPreview::SavePrepared(const std::string& fileName) {
    if (PagesOutOfReach()) return;
    // With no name the user is asked, and the method calls itself with the answer. The lock is
    // taken only in that second call, after the dialog has closed.
    if (fileName.empty()) {
        TSaveDialog dialog(Application);
        dialog.Options.Include(TOpenOption::ofNoChangeDir);
        dialog.Filter = PreparedFilter();
        if (!dialog.Execute()) return;
        pageArea_->Repaint();
        // A name from the dialog gets the extension .prp: both june and june.txt become june.prp.
        // A name passed in by a caller is used as it stands.
        SavePrepared(std::filesystem::path(dialog.FileName).replace_extension(".prp").string());
        return;
    }
    Lock();
    ScopeExit unlock([this] { Unlock(); });
    ShowPanelMessage(rpResourceManager().Get("clSaving"));
    pages_->SaveToFile(fileName);
}

void TrpPreview::OpenPrepared(const std::string& fileName) {
    if (PagesOutOfReach()) return;
    if (fileName.empty()) {
        TOpenDialog dialog(Application);
        dialog.Options = {TOpenOption::ofHideReadOnly, TOpenOption::ofNoChangeDir};
        dialog.Filter = PreparedFilter();
        if (!dialog.Execute()) return;
        pageArea_->Repaint();
        OpenPrepared(dialog.FileName);
        return;
    }
    Lock();
    // A failed load still shows page 1 of whatever the store holds.
    ScopeExit settle([this] {
        // The flags must drop before the next line, because RelayoutPages returns at once while
        // locked_ is set.
        locked_ = pageArea_->Locked = thumbnailStrip_->Locked = false;
        RelayoutPages();
        SetPageNo(1);
        RebuildOutline();
        Unlock();
    });
    ShowPanelMessage(rpResourceManager().Get("clLoading"));
    pages_->LoadFromFile(fileName, false);
}

// Starts a new search in the shared search object, from page index 0 or from the current page, and
// lets FindNext repeat it.
void TrpPreview::Find(const std::string& text, bool caseSensitive, bool fromBeginning) {
    TrpTextSearch& search = rpTextSearch();
    search.Text = text;
    search.CaseSensitive = caseSensitive;
    pageArea_->SearchPage = fromBeginning ? 0 : pageNo_ - 1;
    // Forgets the previous hit, which belonged to another search.
    search.LastRecord = -1;
    searchDone_ = true;
    pageArea_->SearchText();
}

void TrpPreview::AskAndFind() {
    TrpSearchDialog dialog(nullptr);
    if (dialog.Execute()) Find(dialog.TextE->Text(), dialog.CaseCB->Checked(), dialog.TopCB->Checked());
    // F3 then searches again with what was last confirmed, even after a cancel.
    searchDone_ = true;
}

// Does nothing before the first search or after a relayout, which lowers searchDone_.
void TrpPreview::FindNext() {
    if (searchDone_) pageArea_->SearchText();
}

void TrpPreview::Clear() {
    // A busy report is no obstacle here, unlike in the other commands, since ProgressStart calls
    // this as a run begins. It must do so before it raises running_, or nothing would be cleared.
    if (running_ || !pages_) return;
    Lock();
    {
        ScopeExit unlock([this] { locked_ = pageArea_->Locked = thumbnailStrip_->Locked = false; });
        pages_->ClearPages();
    }
    // The workspaces are emptied by hand because RelayoutPages does nothing for a store without
    // pages.
    pageArea_->ClearPages();
    thumbnailStrip_->ClearPages();
    RebuildOutline();
    // With no pages left this sets the page number to 0.
    SetPageNo(1);
    pageArea_->SetRangeX(0);
    pageArea_->SetRangeY(0);
    if (thumbnailStrip_->Visible()) {
        thumbnailStrip_->SetRangeX(0);
        thumbnailStrip_->SetRangeY(0);
    }
    pageArea_->Invalidate();
}

void TrpPreview::AddBlankPage() {
    if (PagesOutOfReach()) return;
    pages_->InsertBlankPage(pageNo_ - 1);
    RelayoutPages();
    SetPageNo(pageNo_);
}

void TrpPreview::DeleteCurrentPage() {
    if (PagesOutOfReach()) return;
    pages_->RemovePage(pageNo_ - 1);
    if (pageNo_ >= PageCount()) pageNo_ = pageNo_ - 1;
    // RelayoutPages reads the size of the current page, so pageNo_ must fit the new count by now:
    // after removing page 5 of 5 it is 4.
    RelayoutPages();
    SetPageNo(pageNo_);
}

void TrpPreview::Reprepare() {
    if (!report_) return;
    // Offset and page are taken before the run, which replaces the pages they refer to.
    const TPoint offset = pageArea_->ScrollOffset();
    const int page = pageNo_;
    Lock();
    // While this is set the progress methods neither clear the preview nor lay it out, and the
    // groups the user opened or closed are kept.
    refreshing_ = true;
    {
        ScopeExit stopRefreshing([this] { refreshing_ = false; });
        report_->PreparePages(true);
    }
    locked_ = thumbnailStrip_->Locked = false;
    // A preview that was empty (page 0) starts the new pages at page 1.
    pageNo_ = page >= 1 && page <= PageCount() ? page : 1;
    pageArea_->Locked = false;
    RelayoutPages();
    RebuildOutline();
    // The old offset is put back only after the relayout, which sets the new scroll ranges.
    pageArea_->SetScrollX(offset.X);
    pageArea_->SetScrollY(offset.Y);
    Unlock();
    // If the page is gone, the restored offset means nothing: from page 7 with 4 new pages the
    // view returns to the first.
    if (PageCount() < page) First();
}
