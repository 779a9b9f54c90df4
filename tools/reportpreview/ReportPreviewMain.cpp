// Shows the report preview window over a two-page prepared report made
// here: a title row and numbered rows on each page, and an outline with a
// line a sheet, shown beside the pages. Closing the window ends the program.

#include "tests/report/PreparedReportMaker.h"
#include "report/engine/CustomOutline.h"
#include "report/preview/window/PreviewForm.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/forms/Application.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int RowsPerPage = 40;

std::vector<std::vector<std::u16string>> TwoPages() {
    std::vector<std::vector<std::u16string>> pages(2);
    for (int p = 0; p < 2; ++p) {
        auto& rows = pages[static_cast<std::size_t>(p)];
        rows.push_back(Utf8ToUtf16("Настройки контроллера: лист " + std::to_string(p + 1)));
        rows.push_back(u"");
        for (int r = 1; r <= RowsPerPage; ++r)
            rows.push_back(Utf8ToUtf16("Параметр " + std::to_string(p * RowsPerPage + r) + ": значение " +
                                       std::to_string((p * RowsPerPage + r) * 7 % 100)));
    }
    return pages;
}

}  // namespace

int main() {
    Application->SetTitle("Велзар");
    Application->SetMessageBoxFunction(MessageBoxForm);
    TPreparedReport prepared(TwoPages());
    TrpCustomOutline& outline = *prepared.store.Outline();
    for (int sheet = 0; sheet < 2; ++sheet) {
        prepared.store.SetCurrentPage(sheet);
        outline.LevelRoot();
        outline.AddItem("Лист " + std::to_string(sheet + 1), 0);
    }
    prepared.store.SetCurrentPage(0);
    prepared.report.PreviewOptions().Maximized = false;
    prepared.report.PreviewOptions().OutlineVisible = true;
    // Both sheets side by side.
    prepared.report.PreviewOptions().ZoomMode = TrpZoomMode::zmWholePage;
    TrpPreviewForm* window = nullptr;
    Application->CreateForm(window);
    window->ShowPages(&prepared.report, &prepared.store);
    Application->Run();
    return EXIT_SUCCESS;
}
