#pragma once
// A prepared report made for the preview's tests and benchmarks: A4 pages
// (794 x 1123 pixels at zoom 1), each with one row of text a line.

#include "tests/report/HeadlessPreviewPages.h"
#include "report/bands/Band.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/text/Utf16Text.h"

#include <string>
#include <vector>

struct TPreparedReport {
    static constexpr int PageWidth = 794;
    static constexpr int PageHeight = 1123;
    static constexpr int RowHeight = 20;

    TrpReport report{nullptr};
    THeadlessPreviewPages store{&report};

    // One page per entry, one row per line; the rows show `rowCursor` under the pointer.
    explicit TPreparedReport(const std::vector<std::vector<std::u16string>>& pages, TCursor rowCursor = crDefault) {
        RegisterReportClasses();
        auto* page = new TrpReportPage(&report);
        page->SetName("Page1");
        page->SetBounds(0, 0, PageWidth, PageHeight);
        auto* row = new TrpReportTitle(page);
        row->SetName("Row");
        row->SetBounds(0, 0, 700, RowHeight);
        auto* memo = new TrpMemoView(row);
        memo->SetName("Line");
        memo->SetBounds(0, 0, 600, RowHeight);
        memo->SetCursor(rowCursor);
        store.StartPreparing();
        store.RegisterSourcePage(page);
        for (const auto& lines : pages) {
            store.OpenPage(page);
            int y = 0;
            for (const std::u16string& line : lines) {
                row->PrintStart();
                row->SetTop(y);
                memo->Memo()->SetText(line);
                store.PutOnPage(row);
                row->PrintEnd();
                y += RowHeight;
            }
        }
        store.FinishPreparing();
    }

    // `count` pages whose rows say which page they are on.
    static std::vector<std::vector<std::u16string>> NumberedPages(int count, int rows = 3) {
        std::vector<std::vector<std::u16string>> pages(static_cast<std::size_t>(count));
        for (int p = 0; p < count; ++p)
            for (int r = 0; r < rows; ++r) {
                std::string text = "Страница " + std::to_string(p + 1) + ", строка " + std::to_string(r + 1);
                pages[static_cast<std::size_t>(p)].push_back(Utf8ToUtf16(text));
            }
        return pages;
    }
};
