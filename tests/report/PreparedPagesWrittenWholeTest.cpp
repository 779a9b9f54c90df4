// A prepared page written back whole (a page replaced, a report appended)
// still takes the bands a later appending run prints on it.
#include "tests/report/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine_fixture;

// Three rows "<prefix>N" and a page footer on a page 300 pixels high.
struct RowsReport {
    Fixture f{300, StoreKind::Pointer};

    explicit RowsReport(const std::u16string& prefix) {
        TrpUserDataSet* rows = f.Data("Rows", 3);
        f.fields["Value"] = {rows, [](int rec) { return Variant(rec + 1); }};
        auto* row = f.AddBand<TrpMasterData>("Row", 0, 20);
        row->SetDataSet(rows);
        f.Memo(row, "RowValue", prefix + u"[Value]");
        f.Memo(f.AddBand<TrpPageFooter>("PF", 200, 20), "Foot", prefix + u"-подвал");
    }

    TrpPreviewPages& Pages() { return dynamic_cast<TrpPreviewPages&>(*f.report.PreviewPages()); }
};

TEST(PreparedPagesWrittenWholeTest, AnAppendingRunPrintsOnAPageWrittenWhole) {
    struct Case {
        const char* what;
        // Leaves `r` with one page written whole.
        std::function<void(RowsReport& r)> writeWhole;
        const char16_t* wholeRows;  // the prefix of the rows on it
    };
    const Case cases[] = {
        {"a page as the run wrote it",
         [](RowsReport& r) { ASSERT_TRUE(r.f.report.PreparePages()) << r.f.report.Errors().Text(); }, u"b"},
        {"a replaced page",
         [](RowsReport& r) {
             ASSERT_TRUE(r.f.report.PreparePages()) << r.f.report.Errors().Text();
             r.Pages().ReplacePage(0, r.Pages().PageAt(0));
         },
         u"b"},
        {"an appended report",
         [](RowsReport& r) {
             RowsReport other(u"a");
             ASSERT_TRUE(other.f.report.PreparePages()) << other.f.report.Errors().Text();
             r.Pages().AppendReport(&other.f.report);
         },
         u"a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RowsReport r(u"b");
        c.writeWhole(r);
        ASSERT_EQ(r.Pages().PageCount(), 1);
        // The run read the template back: its page is found again by name.
        auto* page = dynamic_cast<TrpReportPage*>(r.f.report.FindObject("Page1"));
        ASSERT_NE(page, nullptr);
        page->PrintOnPreviousPage = true;
        ASSERT_TRUE(r.f.report.PreparePages(false)) << r.f.report.Errors().Text();
        ASSERT_EQ(r.Pages().PageCount(), 1);
        // By place and text: a page written whole names a band repeated only once.
        std::vector<std::pair<long, std::u16string>> shown;
        for (const Placed& band : BandsOf(*r.Pages().PageAt(0))) shown.emplace_back(std::lround(band.top), band.texts);
        const std::u16string w = c.wholeRows;
        const std::vector<std::pair<long, std::u16string>> expected = {
            {0, w + u"1"},  {20, w + u"2"}, {40, w + u"3"}, {280, w + u"-подвал"},
            {60, u"b1"},    {80, u"b2"},    {100, u"b3"}};
        EXPECT_EQ(shown, expected);
    }
}

}  // namespace
