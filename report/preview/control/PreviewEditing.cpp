/*
 * Lets a designer edit one prepared page, or look at the template pages behind the preview. For an
 * edit the current page is written to an XML item and read back into a page of a temporary report,
 * its objects are freed from bands and data, and the designer works on that copy. The store's page
 * is replaced only when the designer reports a change.
 */
#include "report/bands/Band.h"
#include "report/engine/CustomPreviewPages.h"
#include "report/objects/DotMatrix.h"
#include "report/objects/Report.h"
#include "report/objects/View.h"
#include "report/prepared/PreviewPages.h"
#include "report/preview/control/Preview.h"
#include "report/preview/control/PreviewDesigner.h"
#include "report/storage/XmlSerializer.h"
#include "report/xml/XmlItem.h"
#include "ui/core/Exceptions.h"
#include "ui/core/ScopeGuards.h"

#include <memory>
#include <vector>

namespace {

// The page's objects loose on it, as a designer edits them: no data, no
// restrictions, no bands, each object where it stood on the sheet.
void LoosenObjects(TrpReportPage& page) {
    for (TrpComponent* object : page.AllObjects()) {
        if (auto* view = dynamic_cast<TrpView*>(object)) {
            view->SetDataField({});
            view->SetDataSet(nullptr);
            // Bottom and client alignment take their place from the parent, so on the page itself
            // they would pull the object away from where it stood.
            if (view->Align() == TrpAlign::baBottom || view->Align() == TrpAlign::baClient)
                view->SetAlign(TrpAlign::baNone);
        }
        object->SetRestrictions({});
    }
    for (TrpComponent* object : page.AllObjects()) {
        if (object->Parent() == &page || dynamic_cast<TrpBand*>(object)) continue;
        // Both positions are read before the parent changes, since Left and Top count from the
        // parent. An object 10 below the top of a band that starts at 200 ends with Top 210.
        const double left = object->AbsLeft(), top = object->AbsTop();
        object->SetParent(&page);
        object->SetLeft(left);
        object->SetTop(top);
        object->SetParentFont(false);
    }
    // The bands are gathered first because deleting one while walking page.Objects() would change
    // the list under the loop. They go last, when the objects to keep have moved to the page.
    std::vector<TrpComponent*> bands;
    for (TrpComponent* object : page.Objects())
        if (dynamic_cast<TrpBand*>(object)) bands.push_back(object);
    for (TrpComponent* band : bands) delete band;
}

}  // namespace

void TrpPreview::EditPage() {
    const TrpPreviewDesigner& designer = rpPreviewDesigner();
    if (PagesOutOfReach() || !designer.EditPreparedPage) return;
    // Page numbers here start at 1 and the store's indexes at 0, so page 3 is index 2.
    TrpReportPage* prepared = pages_->PageAt(pageNo_ - 1);
    if (!prepared) return;
    TrpReport copyReport(nullptr);
    TrpReportPage* copy =
        dynamic_cast<TrpDMPPage*>(prepared) ? new TrpDMPPage(&copyReport) : new TrpReportPage(&copyReport);
    bool changed = false;
    try {
        // Through the prepared pages' own form: their objects may share names.
        TrpXMLItem form;
        TrpXMLSerializer(nullptr).WriteRootComponent(*prepared, true, &form);
        TrpXMLSerializer(nullptr).ReadRootComponent(*copy, &form);
        LoosenObjects(*copy);
        changed = designer.EditPreparedPage(copyReport);
    } catch (const Exception&) {
        // A designer that fails leaves the page as it was.
        return;
    }
    // No page of the store has been replaced up to here, so an unchanged copy is simply dropped
    // with copyReport.
    if (!changed) return;
    Lock();
    ScopeExit unlock([this] { Unlock(); });
    pages_->ReplacePage(pageNo_ - 1, copy);
}

void TrpPreview::ShowTemplate() {
    const TrpPreviewDesigner& designer = rpPreviewDesigner();
    // The cast also gives null when pages_ is null, so a preview with no store ends here too.
    auto* store = dynamic_cast<TrpPreviewPages*>(pages_);
    if (!store || !designer.OpenDesigner) return;
    std::vector<TrpReportPage*> templatePages;
    for (const auto& page : store->SourcePages()) templatePages.push_back(page.get());
    designer.OpenDesigner(templatePages);
}
