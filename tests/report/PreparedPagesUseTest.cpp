/*
 * Drives prepared pages the way a preview window, an export and another report do: pointer moves
 * and clicks, filters, appending and painting. A pointer position is turned into a page and an
 * object, and the outcome shows up as a cursor, status texts, calls on the preview or events of
 * the report. RecordingPreview, RecordingFilter and CaughtUrls stand at the outer ends and log
 * what reaches them, so tests compare logs. Margins, links and hints are set before the source
 * page is registered, because pages are built from the copy taken then.
 */
#include "report/bands/Band.h"
#include "report/engine/CustomOutline.h"
#include "report/engine/Engine.h"
#include "report/library/ReportCursors.h"
#include "report/objects/MemoView.h"
#include "report/objects/Page.h"
#include "report/objects/Report.h"
#include "report/objects/ReportClasses.h"
#include "report/prepared/ExportFilter.h"
#include "report/prepared/PreviewPages.h"
#include "report/prepared/PreviewTarget.h"
#include "report/prepared/UrlLauncher.h"
#include "report/text/Utf16Text.h"
#include "report/utils/ReportUnits.h"
#include "report/xml/XmlText.h"
#include "tests/report/HeadlessPreviewPages.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// What the store asked of the preview, in order.
class RecordingPreview : public TrpPreviewTarget {
public:
    // The index must be 0 or 1: slot 0 receives the link under the pointer, slot 1 the long part
    // of its hint.
    void SetStatusText(int index, const std::string& text) override { status[index] = text; }
    bool ShowsHints() const override { return true; }
    void ShowObjectHint(const std::string& text) override { calls.push_back("hint " + text); }
    void HideObjectHint() override { hidden = true; }
    // pageNo counts from 1, as the preview does, while PageAt counts from 0.
    void ShowPage(int pageNo, int top) override {
        calls.push_back("page " + std::to_string(pageNo) + " top " + std::to_string(top));
        // As the window does: the page it shows is built to be painted.
        if (paintsFrom) paintsFrom->PageAt(pageNo - 1);
    }
    int CurrentPageNo() const override { return currentPageNo; }
    void RepaintPages() override { calls.push_back("repaint"); }
    void PrepareAgain() override { calls.push_back("prepare"); }
    void Lock() override { calls.push_back("lock"); }
    void Unlock() override { calls.push_back("unlock"); }

    std::string status[2];
    std::vector<std::string> calls;
    // Set by a hide request and never cleared, so it tells whether the hint was hidden at least
    // once.
    bool hidden = false;
    int currentPageNo = 1;
    // Null means that showing a page builds nothing. Tests of a small page cache set it so that
    // showing a page pushes another one out.
    TrpCustomPreviewPages* paintsFrom = nullptr;
};

// URLs the store would hand to the desktop, caught for the test's time.
struct CaughtUrls {
    // Declared before previous because the launcher is installed while previous is being
    // initialised, and from then on it may write into this list.
    std::vector<std::string> urls;
    TrpUrlLauncher previous;
    // The lambda holds this object's address, so the object has to stay in place until the
    // destructor puts the former launcher back.
    CaughtUrls() : previous(rpSetUrlLauncher([this](const std::string& url) { urls.push_back(url); })) {}
    ~CaughtUrls() { rpSetUrlLauncher(previous); }
};

// A page holding a row of memos 100 pixels wide each (links, a hint, a
// cursor of its own, a plain one) and below it a drill-down group header.
struct PreparedPagesUseSheet {
    TrpReport report{nullptr};
    TrpReportPage* page;
    TrpBand* row;
    TrpGroupHeader* group;
    // The report's own store, made by the library with the engine.
    TrpPreviewPages& store = dynamic_cast<TrpPreviewPages&>(*report.PreviewPages());
    RecordingPreview preview;

    static constexpr double kRowHeight = 20;

    // The memo's text equals its name, so a test can tell an untouched memo from a changed one
    // without further setup. Left and top are relative to the parent.
    TrpMemoView* Memo(TrpComponent* parent, const std::string& name, double left, double top) {
        auto* memo = new TrpMemoView(parent);
        memo->SetName(name);
        memo->SetBounds(left, top, 100, kRowHeight);
        memo->Memo()->SetText(Utf8ToUtf16(name));
        return memo;
    }

    explicit PreparedPagesUseSheet(int pages = 3) {
        RegisterReportClasses();
        report.EngineOptions().NewSilentMode = TrpSilentMode::simSilent;
        page = new TrpReportPage(&report);
        page->SetName("Page1");
        // With all margins at zero, a report coordinate equals the pixel under the pointer at
        // scale 1.
        page->LeftMargin = page->RightMargin = page->TopMargin = page->BottomMargin = 0;
        row = new TrpReportTitle(page);
        row->SetName("Row");
        row->SetBounds(0, 0, 700, kRowHeight);
        // A URL starting with "@" names a page counted from 1, one starting with "#" names an
        // anchor, and any other goes to the URL launcher.
        Memo(row, "PageLink", 0, 0)->SetURL("@3");
        // The space in the address is deliberate: status text and launcher must both receive the
        // URL unchanged.
        Memo(row, "WebLink", 100, 0)->SetURL("https://example.org/?q=a b");
        auto* hinted = Memo(row, "Hinted", 200, 0);
        // The part before the bar is the short hint shown at the pointer, the part after it is the
        // long one for the status line.
        hinted->SetHint("Коротко|Подробно");
        hinted->SetShowHint(true);
        Memo(row, "Crossed", 300, 0)->SetCursor(crCross);
        Memo(row, "Plain", 400, 0);
        // The anchor does not exist yet; tests that follow this link add it first.
        Memo(row, "AnchorLink", 500, 0)->SetURL("#Итоги");
        group = new TrpGroupHeader(page);
        group->SetName("Group");
        group->SetBounds(0, 40, 700, kRowHeight);
        group->DrillDown = true;
        // This name is the key that a click adds to or removes from the report's DrillState.
        group->DrillName = "g1";
        Memo(group, "GroupMemo", 0, 40);

        store.Preview = &preview;
        // Registered once everything above is set, since prepared pages take margins, links and
        // hints from the copy made here.
        store.RegisterSourcePage(page);
        for (int i = 0; i < pages; ++i) {
            store.OpenPage(page);
            store.PutOnPage(row);
            store.PutOnPage(group);
        }
        store.FinishPreparing();
    }

    // The pointer at the middle of the memo in column `column` of the row (scale 1, no offsets).
    static TrpPointerInput At(int column, bool click = false, int pageIndex = 0) {
        TrpPointerInput pointer;
        pointer.PageIndex = pageIndex;
        // Column 2 gives 250, the middle of the memo from 200 to 300. Columns 0 to 5 hold memos;
        // column 8 gives 850, beyond the row's 700 pixels.
        pointer.X = 50 + 100 * column;
        pointer.Y = 10;
        pointer.Click = click;
        return pointer;
    }
};

std::string TextOf(TrpReportPage& page, const std::string& name) {
    auto* memo = dynamic_cast<TrpMemoView*>(page.FindObject(name));
    return memo ? Utf16ToUtf8(memo->Memo()->Text()) : "<none>";
}

TEST(PreparedPagesUseTest, ThePointerOverAnObjectGivesItsCursorAndStatus) {
    struct Case {
        const char* what;
        int column;
        TCursor cursor;
        const char* urlStatus;
        const char* hintStatus;
    };
    const Case cases[] = {
        {"a page link", 0, crHandPoint, "@3", ""},
        {"a web link", 1, crHandPoint, "https://example.org/?q=a b", ""},
        {"a hint", 2, crDefault, "", "Подробно"},
        {"a cursor of its own", 3, crCross, "", ""},
        {"a plain memo", 4, crDefault, "", ""},
        {"nothing", 8, crDefault, "", ""},
    };
    for (const Case& c : cases) {
        PreparedPagesUseSheet s;
        // Starting from "stale" shows that both slots are written on every move, with an empty
        // text when there is nothing to tell.
        s.preview.status[0] = s.preview.status[1] = "stale";
        std::vector<std::string> over;
        s.report.OnMouseOverObject = [&](TrpView* view) { over.push_back(view->Name()); };
        EXPECT_EQ(s.store.HandlePointer(PreparedPagesUseSheet::At(c.column)), c.cursor) << c.what;
        EXPECT_EQ(s.preview.status[0], c.urlStatus) << c.what;
        EXPECT_EQ(s.preview.status[1], c.hintStatus) << c.what;
        // The event comes once, for the memo under the pointer and not again for the band that
        // holds it.
        EXPECT_EQ(over.size(), c.column < 6 ? 1u : 0u) << c.what;
    }
    // The cursor the pointer starts from (the preview's drag hand) stays
    // unless an object under it has one of its own.
    for (const Case& c : cases) {
        PreparedPagesUseSheet s;
        TrpPointerInput pointer = PreparedPagesUseSheet::At(c.column);
        pointer.Cursor = crHand;
        // Even a link leaves a starting cursor other than the default alone; only the memo with
        // crCross replaces the hand.
        EXPECT_EQ(s.store.HandlePointer(pointer), c.cursor == crCross ? crCross : crHand) << c.what;
    }
    PreparedPagesUseSheet s;
    s.store.HandlePointer(PreparedPagesUseSheet::At(2));
    // The short part of the hint goes to the preview's hint, while the long part went to status
    // slot 1 above.
    EXPECT_EQ(s.preview.calls, std::vector<std::string>{"hint Коротко"});
    s.store.HandlePointer(PreparedPagesUseSheet::At(4));
    EXPECT_FALSE(s.preview.hidden) << "the walk ends at the plain memo, before the hinted one";
    s.store.HandlePointer(PreparedPagesUseSheet::At(8));
    EXPECT_TRUE(s.preview.hidden) << "away from every object the hint goes";
}

TEST(PreparedPagesUseTest, TheScaleOffsetsAndMarginsPlaceThePointer) {
    PreparedPagesUseSheet shifted;
    // Margins are in millimetres, and fr01cm converts them to report pixels in the positions
    // computed below.
    shifted.page->LeftMargin = 10;
    shifted.page->TopMargin = 5;
    // Pages are built from the source copy, which took the margins when registered.
    TrpPreviewPages store(&shifted.report);
    store.RegisterSourcePage(shifted.page);
    store.OpenPage(shifted.page);
    store.PutOnPage(shifted.row);
    TrpPointerInput pointer;
    pointer.Scale = 2;
    pointer.OffsetX = 30;
    pointer.OffsetY = 7;
    // The web link spans 100..200 report pixels: at scale 2 after the margins and offsets.
    const double left = 30 + 2 * 10 * fr01cm, top = 7 + 2 * 5 * fr01cm;
    // A screen position is the offset plus the scale times the margin and the report coordinate.
    // 150 is the middle of the web link, from 100 to 200, and 10 the middle of the row.
    pointer.X = static_cast<int>(std::lround(left + 2 * 150));
    pointer.Y = static_cast<int>(std::lround(top + 2 * 10));
    EXPECT_EQ(store.HandlePointer(pointer), crHandPoint);
    // 250 lies in the hinted memo. Ignoring the margins or the offsets would shift the point to
    // another place in the row.
    pointer.X = static_cast<int>(std::lround(left + 2 * 250));
    EXPECT_EQ(store.HandlePointer(pointer), crDefault) << "the hinted memo has no link";
    pointer.PageIndex = 5;
    EXPECT_EQ(store.HandlePointer(pointer), crDefault) << "no such page";
}

// Edges land on the nearest pixel, halves to the even one: at a scale of
// 1/40 the page link spans 0..2.5 and the web link 2.5..5.
TEST(PreparedPagesUseTest, ObjectEdgesAtHalfPixelsRoundToEven) {
    struct Case {
        int x;
        const char* urlStatus;
    };
    // The shared edge is 100 / 40 = 2.5 and rounds to 2, so pixel 2 already belongs to the web
    // link. Rounding halves up would put the edge at 3 and give pixel 2 to the page link.
    for (const Case& c : {Case{1, "@3"}, Case{2, "https://example.org/?q=a b"}, Case{4, "https://example.org/?q=a b"}}) {
        SCOPED_TRACE(c.x);
        PreparedPagesUseSheet s;
        TrpPointerInput pointer;
        pointer.Scale = 1.0 / 40;
        pointer.X = c.x;
        pointer.Y = 0;
        EXPECT_EQ(s.store.HandlePointer(pointer), crHandPoint);
        EXPECT_EQ(s.preview.status[0], c.urlStatus);
    }
}

TEST(PreparedPagesUseTest, ClicksFollowLinksAndRunTheReportsEvents) {
    // Made before the sheet, so the catching launcher stays installed until the sheet is gone.
    CaughtUrls caught;
    PreparedPagesUseSheet s;
    // AddAnchor takes the current page and the engine's vertical position. Index 1 and 140 come
    // back below as "page 2 top 140".
    s.store.SetCurrentPage(1);
    s.report.Engine()->SetCurY(140);
    s.store.AddAnchor("Итоги");

    // "@3" leads straight to the top of page 3, so its position is 0.
    s.store.HandlePointer(PreparedPagesUseSheet::At(0, true));
    s.store.HandlePointer(PreparedPagesUseSheet::At(5, true));
    EXPECT_EQ(s.preview.calls, (std::vector<std::string>{"page 3 top 0", "page 2 top 140"}));

    s.store.HandlePointer(PreparedPagesUseSheet::At(1, true));
    EXPECT_EQ(caught.urls, std::vector<std::string>{"https://example.org/?q=a b"});
    // A refused address returns false and never reaches the launcher, so the list still holds the
    // single URL of the click above.
    EXPECT_FALSE(rpOpenUrl("--help")) << "an option is never handed to the desktop";
    EXPECT_FALSE(rpOpenUrl("a\nb"));
    EXPECT_EQ(caught.urls.size(), 1u);

    // A click handler that changes the page has it written back.
    std::vector<std::string> clicks;
    // Setting modified is the handler's way of saying that it changed the view; the store then
    // writes the page back and asks for a repaint.
    s.report.OnClickObject = [&](TrpView* view, TMouseButton, TShiftState, bool& modified) {
        clicks.push_back("click " + view->Name());
        dynamic_cast<TrpMemoView*>(view)->Memo()->SetText(u"Нажато");
        modified = true;
    };
    s.report.OnDblClickObject = [&](TrpView* view, TMouseButton, TShiftState, bool&) {
        clicks.push_back("double " + view->Name());
    };
    s.preview.calls.clear();
    s.store.HandlePointer(PreparedPagesUseSheet::At(4, true, 1));
    // The input carries Click and DoubleClick together, and only the double-click event may
    // follow.
    TrpPointerInput twice = PreparedPagesUseSheet::At(3, true, 1);
    twice.DoubleClick = true;
    s.store.HandlePointer(twice);
    EXPECT_EQ(clicks, (std::vector<std::string>{"click Plain", "double Crossed"}));
    // One repaint for two clicks: the double-click handler left modified alone.
    EXPECT_EQ(s.preview.calls, std::vector<std::string>{"repaint"});
    EXPECT_EQ(TextOf(*s.store.PageAt(1), "Plain"), "Нажато\r\n");
    // The pages share a source page, so a write-back to the source instead of the clicked page
    // would show up here.
    EXPECT_EQ(TextOf(*s.store.PageAt(0), "Plain"), "Plain\r\n") << "only the clicked page changed";
}

// With a cache of one page, whatever reads another page drops the clicked
// one: the click still reaches a live view and writes that page back.
TEST(PreparedPagesUseTest, AClickedPageOutlivesTheCacheWhileItsClickIsHandled) {
    struct Case {
        const char* what;
        int column;
        // Zero-based page index. Page 2 differs from the clicked page 0, so reading it displaces
        // that page from the cache of one.
        int readsPage;  // read by the click handler, -1 for none
    };
    const Case cases[] = {
        {"a page link shown first", 0, -1},
        {"a handler reading another page", 4, 2},
    };
    for (const Case& c : cases) {
        PreparedPagesUseSheet s;
        s.report.PreviewOptions().PagesInCache = 1;
        // Following "@3" now builds page index 2 before the click event is raised, which drops
        // page 0 from the cache.
        s.preview.paintsFrom = &s.store;
        std::vector<std::string> clicked;
        s.report.OnClickObject = [&](TrpView* view, TMouseButton, TShiftState, bool& modified) {
            // Comes before view is used on purpose: the lines after it work only if the clicked
            // page is kept alive outside the cache.
            if (c.readsPage >= 0) s.store.PageAt(c.readsPage);
            clicked.push_back(view->Name());
            dynamic_cast<TrpMemoView*>(view)->Memo()->SetText(u"Нажато");
            modified = true;
        };
        s.store.HandlePointer(PreparedPagesUseSheet::At(c.column, true));
        ASSERT_EQ(clicked.size(), 1u) << c.what;
        // Reads page 0 again after other pages took its place in the cache, so the new text must
        // have been written to the stored page.
        EXPECT_EQ(TextOf(*s.store.PageAt(0), clicked.front()), "Нажато\r\n") << c.what;
        EXPECT_EQ(TextOf(*s.store.PageAt(2), clicked.front()), clicked.front() + "\r\n") << c.what;
    }
}

TEST(PreparedPagesUseTest, ADrillDownHeaderTogglesItsStateAndPreparesAgain) {
    PreparedPagesUseSheet s;
    TrpPointerInput pointer = PreparedPagesUseSheet::At(0);
    // Y 50 falls inside the group header, which runs from 40 to 60, and below the row that ends at
    // 20.
    pointer.Y = 50;
    EXPECT_EQ(s.store.HandlePointer(pointer), crHandPoint) << "over the header's memo";
    // Moving over the header shows the hand but must not change the drill state.
    EXPECT_EQ(s.report.DrillState().Count(), 0);
    pointer.Click = true;
    s.store.HandlePointer(pointer);
    ASSERT_EQ(s.report.DrillState().Count(), 1);
    EXPECT_EQ(s.report.DrillState().Strings(0), "g1");
    pointer.Button = TMouseButton::mbRight;
    s.store.HandlePointer(pointer);
    EXPECT_EQ(s.report.DrillState().Count(), 1) << "only the left button toggles";
    pointer.Button = TMouseButton::mbLeft;
    // A second left click removes the same name, which returns the group to its first state.
    s.store.HandlePointer(pointer);
    EXPECT_EQ(s.report.DrillState().Count(), 0);
    // Two preparations for the two left clicks; the right click in between asked for none.
    EXPECT_EQ(s.preview.calls, (std::vector<std::string>{"prepare", "prepare"}));
}

// Writes down what an export hands over.
class RecordingFilter : public TrpExportFilter {
public:
    // Stands in for the user's answer in the export dialog: false means cancelled.
    bool Execute() override { return dialogAnswer; }
    // Logged before answering, so a refusal still leaves "start" in the log.
    bool Start() override {
        log.push_back("start");
        return agrees;
    }
    void StartPage(TrpReportPage&, int index) override { log.push_back("page " + std::to_string(index)); }
    void ExportObject(TrpComponent& object) override {
        // Throws before the object is logged, so a failing object never appears in the log.
        if (object.Name() == failOn) throw Exception("Нет места на диске");
        // Terminates the report while the first page is being handed over, which lets the test see
        // where the export stops. Report is null until ExportTo sets it.
        if (object.Name() == "PageNo" && Report) Report->SetTerminated(stopAfterFirst);
        // Positions are rounded because margins in millimetres do not come out as whole pixels.
        log.push_back(object.Name() + " " + std::to_string(std::lround(object.AbsLeft())) + "," +
                      std::to_string(std::lround(object.AbsTop())));
    }
    void FinishPage(TrpReportPage&, int index) override { log.push_back("end " + std::to_string(index)); }
    void Finish() override { log.push_back("finish"); }

    std::vector<std::string> log;
    bool dialogAnswer = true, agrees = true, stopAfterFirst = false;
    std::string failOn;
};

// Three pages with a page header and a page footer band; margins 10 mm left, 5 mm top.
struct PreparedPagesUsePages {
    TrpReport report{nullptr};
    TrpReportPage* page;
    // A separate store built on the report, not the one the report makes for itself. It follows
    // report because it takes its address.
    TrpPreviewPages store{&report};

    PreparedPagesUsePages() {
        RegisterReportClasses();
        report.EngineOptions().NewSilentMode = TrpSilentMode::simSilent;
        page = new TrpReportPage(&report);
        page->SetName("Page1");
        page->LeftMargin = 10;
        page->TopMargin = 5;
        auto* header = new TrpPageHeader(page);
        header->SetName("Header");
        header->SetBounds(0, 0, 700, 20);
        auto* number = new TrpMemoView(header);
        number->SetName("PageNo");
        // The memo sits at the header's top left corner, so both are logged at the same position.
        number->SetBounds(0, 0, 100, 20);
        auto* footer = new TrpPageFooter(page);
        footer->SetName("Footer");
        footer->SetBounds(0, 1000, 700, 20);
        store.RegisterSourcePage(page);
        for (int i = 0; i < 3; ++i) {
            store.OpenPage(page);
            store.PutOnPage(header);
            store.PutOnPage(footer);
        }
        store.FinishPreparing();
    }
};

TEST(PreparedPagesUseTest, ExportHandsTheChosenPagesAndTheirObjectsToTheFilter) {
    const int left = static_cast<int>(std::lround(10 * fr01cm)), top = static_cast<int>(std::lround(5 * fr01cm));
    const std::string header = "Header " + std::to_string(left) + "," + std::to_string(top);
    const std::string number = "PageNo " + std::to_string(left) + "," + std::to_string(top);
    const std::string footer = "Footer " + std::to_string(left) + "," + std::to_string(top + 1000);
    // Builds the expected log of one page. The background stays at 0,0 while bands are shifted by
    // the margins, and the memo is listed right after the header that holds it.
    const auto page = [&](int i, bool withHeader, bool withFooter) {
        // Every page's background view comes first, over the printable area.
        std::vector<std::string> lines{"page " + std::to_string(i), "_pagebackground 0,0"};
        if (withHeader) lines.insert(lines.end(), {header, number});
        if (withFooter) lines.push_back(footer);
        lines.push_back("end " + std::to_string(i));
        return lines;
    };
    const auto joined = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all{"start"};
        for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        all.push_back("finish");
        return all;
    };
    struct Case {
        const char* what;
        std::string pageNumbers;
        bool currentPage;
        bool suppress;
        std::vector<std::string> expected;
    };
    // Page numbers count from 1 and the log from 0. "3,1" exports indexes 0 and 2, in page order
    // and not in list order. The preview's page 2 is index 1. With suppression the header stays on
    // the first page only and the footer on the last, so the middle page keeps just its
    // background.
    const Case cases[] = {
        {"every page", "", false, false, joined({page(0, true, true), page(1, true, true), page(2, true, true)})},
        {"a page list", "3,1", false, false, joined({page(0, true, true), page(2, true, true)})},
        {"the preview's page", "", true, false, joined({page(1, true, true)})},
        {"headers and footers once", "", false, true,
         joined({page(0, true, false), page(1, false, false), page(2, false, true)})},
    };
    for (const Case& c : cases) {
        PreparedPagesUsePages p;
        RecordingPreview preview;
        preview.currentPageNo = 2;
        p.store.Preview = &preview;
        RecordingFilter filter;
        filter.PageNumbers = c.pageNumbers;
        filter.CurrentPage = c.currentPage;
        filter.SuppressPageHeadersFooters = c.suppress;
        EXPECT_TRUE(p.store.ExportTo(&filter)) << c.what;
        EXPECT_EQ(filter.log, c.expected) << c.what;
        // The store sets the filter's Report itself; the test never does.
        EXPECT_EQ(filter.Report, &p.report);
        // The preview is locked for the whole export, and the repaint comes only after unlocking.
        EXPECT_EQ(preview.calls, (std::vector<std::string>{"lock", "unlock", "repaint"})) << c.what;
    }
}

TEST(PreparedPagesUseTest, AFailedOrRefusedExportIsTold) {
    struct Case {
        const char* what;
        bool dialogAnswer, agrees, stop;
        std::string pageNumbers, failOn;
        bool expected;
        std::vector<std::string> log;
        const char* error;
    };
    // A cancelled dialog returns false without an error. A filter that refuses in Start still
    // returns true, also without an error. An unreadable page list and an exception in the filter
    // return false and leave one message in the report.
    const Case cases[] = {
        {"dialog cancelled", false, true, false, "", "", false, {}, ""},
        {"filter refuses", true, false, false, "", "", true, {"start"}, ""},
        {"page list unreadable", true, true, false, "1,x", "", false, {}, "x"},
        {"filter fails", true, true, false, "", "Footer", false, {"start", "page 0"}, "Нет места на диске"},
    };
    for (const Case& c : cases) {
        PreparedPagesUsePages p;
        RecordingFilter filter;
        filter.ShowDialog = true;
        filter.dialogAnswer = c.dialogAnswer;
        filter.agrees = c.agrees;
        filter.PageNumbers = c.pageNumbers;
        filter.failOn = c.failOn;
        EXPECT_EQ(p.store.ExportTo(&filter), c.expected) << c.what;
        // The log is cut to the length of the expected start, so objects handed over before the
        // failure need not be listed.
        std::vector<std::string> begun(filter.log.begin(), filter.log.begin() + std::min(filter.log.size(), c.log.size()));
        EXPECT_EQ(begun, c.log) << c.what;
        if (*c.error) {
            ASSERT_EQ(p.report.Errors().Count(), 1) << c.what;
            // The message must contain the cause: the unreadable item of the page list or the text
            // of the filter's exception.
            EXPECT_NE(p.report.Errors().Strings(0).find(c.error), std::string::npos) << p.report.Errors().Strings(0);
        } else {
            EXPECT_EQ(p.report.Errors().Count(), 0) << c.what;
        }
    }
    PreparedPagesUsePages p;
    // A null filter is answered with false.
    EXPECT_FALSE(p.store.ExportTo(nullptr));
    RecordingFilter stopping;
    stopping.stopAfterFirst = true;
    EXPECT_TRUE(p.store.ExportTo(&stopping));
    // The page in progress is still closed with "end 0"; the stop takes effect before the next
    // page begins, and the export counts as done.
    EXPECT_EQ(std::count(stopping.log.begin(), stopping.log.end(), "end 0"), 1);
    EXPECT_EQ(std::count(stopping.log.begin(), stopping.log.end(), "page 1"), 0) << "Terminated stops the export";
}

TEST(PreparedPagesUseTest, AnExportedPageOutlivesTheCacheWhileOtherPagesArePainted) {
    PreparedPagesUsePages p;
    p.report.PreviewOptions().PagesInCache = 1;
    // The progress step lets a preview paint: here it builds the next page.
    p.report.OnProgress = [&](TrpReport&, TrpReport::TrpProgressType, int progress) {
        // The remainder keeps the index within the three pages. With a cache of one, building
        // another page here drops the one being exported unless the export holds on to it.
        p.store.PageAt(progress % p.store.PageCount());
    };
    RecordingFilter filter;
    ASSERT_TRUE(p.store.ExportTo(&filter));
    for (int index = 0; index < 3; ++index) {
        const auto page = std::find(filter.log.begin(), filter.log.end(), "page " + std::to_string(index));
        ASSERT_NE(page, filter.log.end()) << index;
        // After the page's background: its header band.
        ASSERT_GE(std::distance(page, filter.log.end()), 3) << index;
        // Entry 0 from the found position is the page line, entry 1 its background and entry 2 the
        // header band, hence the three entries required above.
        EXPECT_EQ(page[2].substr(0, 7), "Header ") << index;
    }
}

TEST(PreparedPagesUseTest, AnotherReportsPagesAnchorsAndOutlineAreAppended) {
    PreparedPagesUseSheet mine(2);
    PreparedPagesUseSheet other(3);
    // The anchor belongs to index 2 of the other report. Behind the two pages of mine that becomes
    // index 4, which GetAnchorPage reports as 5.
    other.store.SetCurrentPage(2);
    other.store.AddAnchor("Итоги");
    TrpCustomOutline& outline = *other.store.Outline();
    outline.LevelRoot();
    other.store.SetCurrentPage(0);
    // Adding an item makes it the current level, so the next item becomes its child. The checks
    // below have to enter the first item to find the second.
    outline.AddItem("Глава", 10);
    other.store.SetCurrentPage(1);
    outline.AddItem("Раздел", 20);
    // A page of the other report changed after its run travels as it is now.
    dynamic_cast<TrpMemoView*>(other.store.PageAt(1)->FindObject("Plain"))->Memo()->SetText(u"Изменено");

    // Appended pages follow the existing two: indexes 0, 1 and 2 of the other report become 2, 3
    // and 4.
    mine.store.AppendReport(&other.report);
    ASSERT_EQ(mine.store.PageCount(), 5);
    EXPECT_EQ(TextOf(*mine.store.PageAt(3), "Plain"), "Изменено\r\n");
    EXPECT_EQ(TextOf(*mine.store.PageAt(4), "WebLink"), "WebLink\r\n");
    EXPECT_EQ(mine.store.GetAnchorPage("Итоги"), 5);

    TrpCustomOutline& appended = *mine.store.Outline();
    appended.LevelRoot();
    ASSERT_EQ(appended.ItemCount(), 1);
    TrpOutlineItem item;
    appended.ReadItem(0, item);
    EXPECT_EQ(item.Text, "Глава");
    // Outline pages count from 0 and are shifted by the two pages already there: 0 becomes 2, and
    // the nested item's 1 becomes 3. The vertical positions are not shifted.
    EXPECT_EQ(item.Page, 2);
    EXPECT_EQ(item.Top, 10);
    appended.EnterItem(0);
    ASSERT_EQ(appended.ItemCount(), 1);
    appended.ReadItem(0, item);
    EXPECT_EQ(item.Text, "Раздел");
    EXPECT_EQ(item.Page, 3);

    // The appended pages need no source page of the other report: they survive a save.
    TMemoryStream saved;
    mine.store.SaveToStream(&saved);
    // Saving leaves the stream at its end, so it is rewound before loading.
    saved.SetPosition(0);
    TrpPreviewPages loaded(nullptr);
    loaded.LoadFromStream(&saved, false);
    ASSERT_EQ(loaded.PageCount(), 5);
    EXPECT_EQ(TextOf(*loaded.PageAt(3), "Plain"), "Изменено\r\n");
}

// The texts of the outline's first level.
std::vector<std::string> OutlineTexts(TrpCustomPreviewPages& store) {
    TrpCustomOutline& outline = *store.Outline();
    // Moves the outline's current level to the root, so a caller in the middle of the tree loses
    // its place.
    outline.LevelRoot();
    std::vector<std::string> texts;
    for (int i = 0; i < outline.ItemCount(); ++i) {
        TrpOutlineItem item;
        outline.ReadItem(i, item);
        texts.push_back(item.Text);
    }
    return texts;
}

// Texts holding what the file escapes keep their text: found, followed,
// listed, appended, saved escaped once and read back.
TEST(PreparedPagesUseTest, AnchorAndOutlineTextsKeepTheCharactersTheFileEscapes) {
    // The samples hold an ampersand, angle brackets, quotes, a text that already looks escaped and
    // a line break. "R&amp;D" must stay as it is and not turn into "R&D".
    for (const std::string text : {"Q&A", "a < b > c", "\"Итоги\"", "R&amp;D", "две\r\nстроки"}) {
        SCOPED_TRACE(text);
        PreparedPagesUseSheet s;
        s.store.SetCurrentPage(1);
        s.store.AddAnchor(text);
        s.store.Outline()->LevelRoot();
        s.store.Outline()->AddItem(text, 10);
        EXPECT_EQ(s.store.GetAnchorPage(text), 2);
        EXPECT_EQ(OutlineTexts(s.store), std::vector<std::string>{text});
        // Changes the link on the page held in the cache; the click below works on that same page.
        dynamic_cast<TrpView*>(s.store.PageAt(0)->FindObject("AnchorLink"))->SetURL("#" + text);
        s.store.HandlePointer(PreparedPagesUseSheet::At(5, true));
        // The engine's vertical position was never set here, so the anchor leads to top 0.
        EXPECT_EQ(s.preview.calls, std::vector<std::string>{"page 2 top 0"});

        PreparedPagesUseSheet mine(1);
        mine.store.AppendReport(&s.report);
        // One page of mine comes first, so the anchor moves from page 2 to page 3.
        EXPECT_EQ(mine.store.GetAnchorPage(text), 3);
        EXPECT_EQ(OutlineTexts(mine.store), std::vector<std::string>{text});

        TMemoryStream saved;
        s.store.SaveToStream(&saved);
        const std::string file(saved.Bytes());
        // The value is escaped exactly once. Escaping it twice would change its ampersands, and
        // the search below would find nothing.
        const std::string once = "<item text=\"" + EscapeAttrText(text) + "\"";
        EXPECT_NE(file.find("<anchors>" + once), std::string::npos) << file;
        EXPECT_NE(file.find("<outline>" + once), std::string::npos) << file;
        saved.SetPosition(0);
        TrpPreviewPages loaded(nullptr);
        loaded.LoadFromStream(&saved, false);
        EXPECT_EQ(loaded.GetAnchorPage(text), 2);
        EXPECT_EQ(OutlineTexts(loaded), std::vector<std::string>{text});
    }
}

TEST(PreparedPagesUseTest, PageSizesAreKnownWithoutBuildingThePages) {
    PreparedPagesUseSheet s(4);
    s.report.EngineOptions().UseFileCache = true;
    // A limit of zero makes each later OpenPage swap out an earlier page, which is needed to see
    // whether asking for a size loads it again.
    s.report.EngineOptions().MaxMemSize = 0;
    s.store.StartPreparing();
    auto* landscape = new TrpReportPage(&s.report);
    landscape->SetName("Wide");
    landscape->SetPaperWidth(297);
    landscape->SetPaperHeight(210);
    s.store.RegisterSourcePage(landscape);
    // Height comes before width: 300 and 500 read back below as Height 300 and Width 500.
    s.store.SetSourcePageSize(landscape, 300, 500);
    // The sheet already has four pages, so this one gets index 4 and the two after it 5 and 6.
    // Opening index 4 is what swaps out index 2.
    s.store.OpenPage(landscape);
    s.store.OpenPage(s.page);
    s.store.OpenPage(s.page);
    ASSERT_FALSE(s.store.Pages().Items(2)->Loaded) << "a page swapped out";

    const TrpPageSize a4 = s.store.PageSizeAt(2);
    // The page kept its default paper of 210 by 297 mm, converted to pixels and rounded.
    EXPECT_EQ(a4.Width, static_cast<int>(std::lround(210 * fr01cm)));
    EXPECT_EQ(a4.Height, static_cast<int>(std::lround(297 * fr01cm)));
    EXPECT_FALSE(s.store.Pages().Items(2)->Loaded) << "its size came from its source page";
    const TrpPageSize set = s.store.PageSizeAt(4);
    EXPECT_EQ(set.Width, 500);
    EXPECT_EQ(set.Height, 300);
    // Seven pages have the indexes 0 to 6, so these are the nearest ones outside at either end.
    for (int outside : {-1, 7}) {
        const TrpPageSize none = s.store.PageSizeAt(outside);
        EXPECT_EQ(none.Width, 0);
        EXPECT_EQ(none.Height, 0);
    }
    // The size set in pixels reaches the built page as well, which then reports custom paper.
    EXPECT_EQ(s.store.PageAt(4)->PaperSize(), TrpReportPage::kCustomPaper);
}

TEST(PreparedPagesUseTest, EveryReportPreparesWithTheLibrarysEngine) {
    TrpReport report(nullptr);
    report.EngineOptions().NewSilentMode = TrpSilentMode::simSilent;
    auto* page = new TrpReportPage(&report);
    page->SetName("Page1");
    for (int i = 0; i < 3; ++i) {
        auto* memo = new TrpMemoView(page);
        memo->SetName("Memo" + std::to_string(i + 1));
        // The memos stand directly on the page, without a band, at tops 10, 40 and 70.
        memo->SetBounds(10, 10 + 30 * i, 200, 20);
        memo->Memo()->SetText(u"Строка " + Utf8ToUtf16(std::to_string(i + 1)));
    }
    // The report made its engine and its store itself; both casts confirm that the library's own
    // classes are in place before preparing.
    ASSERT_NE(dynamic_cast<TrpEngine*>(report.Engine()), nullptr);
    auto* store = dynamic_cast<TrpPreviewPages*>(report.PreviewPages());
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(report.PreparePages()) << report.Errors().Text();
    ASSERT_EQ(store->PageCount(), 1);
    TrpReportPage& prepared = *store->PageAt(0);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Memo" + std::to_string(i + 1);
        EXPECT_EQ(TextOf(prepared, name), "Строка " + std::to_string(i + 1) + "\r\n");
        // A full run must leave objects placed on the page itself where the template has them.
        EXPECT_DOUBLE_EQ(prepared.FindObject(name)->AbsTop(), 10 + 30 * i);
    }
}

}  // namespace

// A page written back whole keeps its texts and hints as given: read back,
// appended to another report, saved and loaded.
TEST(PreparedPagesUseTest, APageWrittenWholeKeepsTextsWithMarkupCharacters) {
    // The second text already contains "&amp;", which must survive as written through each step
    // below.
    for (const std::string text : {"Изменено", "Q&A <b> \"x\" &amp;"}) {
        SCOPED_TRACE(text);
        PreparedPagesUseSheet s;
        auto* plain = dynamic_cast<TrpMemoView*>(s.store.PageAt(1)->FindObject("Plain"));
        ASSERT_NE(plain, nullptr);
        plain->Memo()->SetText(Utf8ToUtf16(text));
        plain->SetHint(text);
        plain->SetURL(text);
        // Passes the store its own built page, whose memo was changed above, so the page is
        // written out whole from the live objects.
        s.store.ReplacePage(1, s.store.PageAt(1));
        const std::string expected = text + "\r\n";
        // Repeated after each step with a different store and index. A failed assertion inside
        // leaves only this lambda, and the steps after it still run.
        auto check = [&](TrpCustomPreviewPages& store, int index) {
            auto* memo = dynamic_cast<TrpMemoView*>(store.PageAt(index)->FindObject("Plain"));
            ASSERT_NE(memo, nullptr);
            EXPECT_EQ(Utf16ToUtf8(memo->Memo()->Text()), expected);
            EXPECT_EQ(memo->Hint(), text);
            EXPECT_EQ(memo->URL(), text);
        };
        check(s.store, 1);
        PreparedPagesUseSheet mine(1);
        mine.store.AppendReport(&s.report);
        // One page of mine comes first, so the changed page with index 1 is found at 2, here and
        // after loading.
        check(mine.store, 2);
        TMemoryStream saved;
        mine.store.SaveToStream(&saved);
        saved.SetPosition(0);
        TrpPreviewPages loaded(nullptr);
        loaded.LoadFromStream(&saved, false);
        check(loaded, 2);
    }
}

// The screen's clip to the paper starts at the offset rounded halves to
// even, as the page's own drawing does, so no column of the paper is lost.
TEST(PreparedPagesUseTest, ThePaperClipStartsWhereThePageIsDrawn) {
    RegisterReportClasses();
    TrpReport report(nullptr);
    auto* page = new TrpReportPage(&report);
    page->SetName("Page1");
    // Without margins the page colour reaches the paper's edge, so the first red column is the
    // edge itself.
    page->LeftMargin = page->TopMargin = page->RightMargin = page->BottomMargin = 0;
    page->SetColor(clRed);
    THeadlessPreviewPages store(&report);
    store.RegisterSourcePage(page);
    store.OpenPage(page);
    struct Case {
        double offset;
        int firstColumn;
    };
    // 2.5 and 4.5 go down to the even 2 and 4, 3.5 goes up to 4, and 3.4 is an ordinary case that
    // gives 3. Rounding halves up would start the clip at 3 and 5 and leave one column unpainted.
    for (const Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{3.4, 3}, Case{4.5, 4}}) {
        TBitmap sheet(40, 20);
        sheet.Canvas()->Brush()->SetColor(clWhite);
        // White everywhere first, so any red pixel comes from the page.
        sheet.Canvas()->FillRect({0, 0, sheet.Width(), sheet.Height()});
        store.PaintPage(0, sheet.Canvas(), 1, 1, c.offset, 0);
        // The two neighbouring pixels pin the edge from both sides: paint one column too early
        // turns the first one red, one too late leaves the second one white.
        EXPECT_EQ(sheet.Canvas()->Pixels(c.firstColumn - 1, 10), clWhite) << c.offset;
        EXPECT_EQ(sheet.Canvas()->Pixels(c.firstColumn, 10), clRed) << c.offset;
    }
}
