#pragma once
// A prepared report for printing tests: two pages of the given paper, each
// with one black memo at the top left of the printable area, 100 x 20
// report pixels behind 10 mm margins.

#include "tests/report/HeadlessPreviewPages.h"

#include "report/bands/Band.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"

struct TwoPageReport {
    TrpReport report{nullptr};
    TrpReportPage* page;
    TrpBand* row;
    TrpMemoView* memo;
    THeadlessPreviewPages store{&report};

    explicit TwoPageReport(int paper) {
        RegisterReportClasses();
        page = new TrpReportPage(&report);
        page->SetName("Page1");
        page->SetPaperSize(paper);
        page->LeftMargin = page->TopMargin = page->RightMargin = page->BottomMargin = 10;
        row = new TrpReportTitle(page);
        row->SetName("Row");
        row->SetBounds(0, 0, 700, 20);
        memo = new TrpMemoView(row);
        memo->SetName("Memo");
        memo->SetBounds(0, 0, 100, 20);
        memo->SetColor(clBlack);
        store.RegisterSourcePage(page);
        for (int n = 0; n < 2; ++n) {
            store.OpenPage(page);
            row->PrintStart();
            memo->Memo()->SetText(u"Страница");
            store.PutOnPage(row);
            row->PrintEnd();
        }
    }
};

