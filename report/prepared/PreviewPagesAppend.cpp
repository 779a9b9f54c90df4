/*
 * Joins another report's prepared pages onto the end of this store, and starts printing. Appended
 * pages keep their order, and their anchors and outline items are moved on by the number of pages
 * that were here before.
 */
#include "report/prepared/PreviewPages.h"

#include "report/engine/CustomOutline.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/printers/PagePrinting.h"
#include "report/printers/ReportPrinting.h"
#include "report/printers/Printers.h"
#include "report/storage/XmlSerializer.h"

#include <cstdlib>

void TrpPreviewPages::AppendReport(TrpReport* report) {
    if (!report || !report->PreviewPages() || report->PreviewPages() == this) return;
    TrpCustomPreviewPages& other = *report->PreviewPages();
    // Taken before any page is added, since it is the shift for everything that follows: with 5
    // pages here, an anchor on page 2 of the other report moves to 7.
    const int base = PageCount();
    TrpXMLSerializer serializer(nullptr);
    for (int i = 0; i < other.PageCount(); ++i) {
        TrpReportPage* page = other.PageAt(i);
        if (!page) continue;
        // Written whole, so the page no longer needs the other report's source pages.
        TrpXMLItem* element = Pages().Add();
        serializer.WriteRootComponent(*page, true, element);
        element->Unloadable = false;
    }
    if (auto* pages = dynamic_cast<TrpPreviewPages*>(&other)) {
        TrpXMLItem& from = pages->Element("anchors");
        TrpXMLItem& to = Element("anchors");
        for (int i = 0; i < from.Count(); ++i) {
            TrpXMLItem* anchor = to.Add();
            anchor->Name = from.Items(i)->Name;
            anchor->Text = from.Items(i)->Text;
            anchor->SetProp("page", std::to_string(std::atoi(anchor->Prop("page").c_str()) + base));
        }
    }
    TrpCustomOutline& from = *other.Outline();
    TrpCustomOutline& to = *Outline();
    from.LevelRoot();
    to.LevelRoot();
    AppendOutline(from, base);
    from.LevelRoot();
    to.LevelRoot();
    // AppendOutline moved the current page about; it ends on the last page.
    SetCurrentPage(PageCount() - 1);
    EmptyPageCache();
}

void TrpPreviewPages::AppendOutline(TrpCustomOutline& from, int base) {
    TrpCustomOutline& to = *Outline();
    for (int i = 0; i < from.ItemCount(); ++i) {
        TrpOutlineItem item;
        from.ReadItem(i, item);
        // AddItem takes no page number, so the page is set as the current one first.
        SetCurrentPage(base + item.Page);
        to.AddItem(item.Text, item.Top);
        // Only `from` has to enter the item: AddItem is relied on to make the new item current in
        // `to`, which is why both go up a level afterwards.
        from.EnterItem(i);
        AppendOutline(from, base);
        from.LevelUp();
        to.LevelUp();
    }
}

bool TrpPreviewPages::Print() {
    if (!Report() || PageCount() == 0) return false;
    // Must live until PrintReport returns; when the scope is not held, nothing is printed.
    const TrpReport::BusyScope busy(*Report());
    return busy.Held() && PrintReport(*Report(), *this, GlobalPrinters());
}
