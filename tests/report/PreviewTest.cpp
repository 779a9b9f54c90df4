/*
 * Drives the preview control the way a user would, with keys, wheel, drags, clicks and dialogs,
 * and checks the scroll position, page number, zoom, cursor and pixels that result. A test starts
 * by calling Open, which builds a report, puts a preview over it on the fixture's form and gives
 * it the focus; input is then sent, messages are pumped, and the page area is read back. The
 * expected positions come from sheets of 794 x 1123 pixels at zoom 1 with gaps of 10, so page tops
 * lie 1133 apart, starting at 10. Page numbers count from 1, while indexes into the page list
 * count from 0.
 */
#include "tests/report/PreparedReportMaker.h"
#include "tests/ui/ControlFixture.h"
#include "report/forms/SearchDialog.h"
#include "report/library/ReportCursors.h"
#include "report/preview/control/Preview.h"
#include "report/preview/workspace/PreviewWorkspace.h"
#include "report/preview/workspace/TextSearch.h"
#include "report/utils/ReportUnits.h"

#include "platform/system/Clock.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowMessages.h"
#include "ui/core/Rounding.h"
#include "ui/forms/Application.h"
#include "ui/forms/Screen.h"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

class PreviewControl : public ControlFixture {
protected:
    // A preview filling a 700 x 560 form, showing `pages`, with the keyboard focus;
    // the form turns the wheel into the preview's wheel scrolling, as the printout window does.
    void Open(const std::vector<std::vector<std::u16string>>& pages, TCursor rowCursor = crDefault) {
        // The preview is handed pointers into this object, so it has to live as long as the
        // preview shows it. Calling Open again replaces it, and a preview from an earlier call
        // must be gone by then.
        prepared = std::make_unique<TPreparedReport>(pages, rowCursor);
        form->SetBounds(40, 40, 700, 560);
        preview = new TrpPreview(form.get());
        preview->SetParent(form.get());
        preview->SetAlign(TAlign::alClient);
        // Hooked up before SetReport, so that page changes caused by loading the report are
        // recorded too.
        preview->OnPageChanged = [this](TObject*, int pageNo) { changes.push_back(pageNo); };
        form->OnMouseWheel = [this](TObject*, TShiftState, int delta, TPoint, bool&) {
            preview->ScrollByWheel(delta, false, false);
        };
        // The form is shown before the report is set and the focus given, so both act on a preview
        // that already has its window and its size.
        ShowForm();
        preview->SetReport(&prepared->report, &prepared->store);
        Focus(preview);
    }
    TrpPreviewWorkspace& Area() { return *preview->PageArea(); }
    // The page's rectangle in the page area's window.
    TRect Shown(int index) { return Area().PageRectOnScreen(index); }
    // A point on the first row of the first page, inside the page's margins.
    TPoint OnFirstRow() {
        // The page is held while its margins are read. The margins are turned into pixels with
        // fr01cm and the offsets are not multiplied by the zoom, so the point is right at zoom 1
        // only.
        const auto page = prepared->store.HoldPage(0);
        const TRect first = Shown(0);
        return {first.Left + static_cast<int>(page->LeftMargin * fr01cm) + 100,
                first.Top + static_cast<int>(page->TopMargin * fr01cm) + TPreparedReport::RowHeight / 2};
    }
    // The width a sheet may take in page-width mode: the page area less a vertical scroll bar and
    // the margin of a row.
    int Available() {
        return Area().Width() - platform::GetSystemMetrics(platform::SM_CXVSCROLL) - TrpPreviewWorkspace::RowMargin;
    }
    void MouseTo(int x, int y) {
        // MoveMouse takes screen coordinates, while the tests think in those of the page area; the
        // pump then lets the move be handled before anything is checked.
        TPoint p = Area().ClientToScreen({x, y});
        platform::testing::MoveMouse(p.X, p.Y);
        Pump();
    }

    std::unique_ptr<TPreparedReport> prepared;
    TrpPreview* preview = nullptr;
    // Page numbers reported by OnPageChanged, oldest first, so back() is the latest one.
    std::vector<int> changes;
};

TEST_F(PreviewControl, OpensOnPageOneLaidOutInRows) {
    Open(TPreparedReport::NumberedPages(3));
    EXPECT_EQ(preview->PageCount(), 3);
    EXPECT_EQ(preview->PageNo(), 1);
    ASSERT_EQ(Area().PageList().Count(), 3);
    EXPECT_EQ(Area().PageList().Item(0).Width, 794);
    // The second sheet starts at 1143: the gap above the first, the first sheet, and the gap
    // between the two.
    EXPECT_EQ(Area().PageList().Item(1).Top, 10 + 1123 + 10);
    // The scroll range ends one gap below the last sheet, so the bottom edge of that sheet can be
    // scrolled clear of the window's edge.
    EXPECT_EQ(Area().RangeY(), Area().PageList().Item(2).Top + 1123 + 10);
    // The background is grey and the sheet white.
    TRect page = Shown(0);
    EXPECT_EQ(ClientPixel(&Area(), 3, 3), PixelColor(TrpPreviewWorkspace::DefaultBackColor));
    EXPECT_EQ(ClientPixel(&Area(), page.Left + 5, 200), PixelColor(clWhite));
    EXPECT_EQ(ClientPixel(&Area(), page.Left - 1, 200), PixelColor(TrpPreviewWorkspace::DefaultActiveFrameColor))
        << "the current page is framed";
}

// A bevel of the control's own and its border width lie inside its sunken
// edge, each taking its room from the client area on the edges asked.
TEST_F(PreviewControl, ABevelAndABorderWidthTakeTheirRoomInsideTheEdge) {
    // The sides are counted inwards as positive numbers. In the flat case the inner and outer cuts
    // are each one pixel wide, giving 2 on top; in the raised case the inner cut is off, so 3 for
    // the outer cut and 2 for the border give 5.
    struct Case {
        const char* name;
        std::function<void(TrpPreview&)> set;
        int left, top, right, bottom;  // the client area's sides move in by these
    };
    const Case cases[] = {
        {"a border width", [](TrpPreview& p) { p.SetBorderWidth(6); }, 6, 6, 6, 6},
        {"a flat bevel on top",
         [](TrpPreview& p) {
             p.SetBevelKind(TBevelKind::bkFlat);
             p.SetBevelEdges({TBevelEdge::beTop});
         },
         0, 2, 0, 0},
        {"a raised outer bevel all round, three wide, and a border",
         [](TrpPreview& p) {
             p.SetBevelKind(TBevelKind::bkSoft);
             p.SetBevelInner(TBevelCut::bvNone);
             p.SetBevelOuter(TBevelCut::bvRaised);
             p.SetBevelWidth(3);
             p.SetBorderWidth(2);
         },
         5, 5, 5, 5},
        {"a bevel kind of none draws no bevel", [](TrpPreview& p) { p.SetBevelWidth(4); }, 0, 0, 0, 0},
    };
    Open(TPreparedReport::NumberedPages(1));
    // Gives the client area relative to the window's own top-left corner, so the sizes of the
    // edge, bevel and border can be read off directly, wherever the form stands on the screen.
    auto clientInWindow = [&] {
        platform::RECT window{}, client{};
        platform::GetWindowRect(preview->Handle(), &window);
        platform::GetClientRect(preview->Handle(), &client);
        const TPoint origin = preview->ClientOrigin();
        return TRect(origin.X - window.left, origin.Y - window.top, origin.X - window.left + client.right,
                     origin.Y - window.top + client.bottom);
    };
    // Measured before any case is applied, so it already contains the sunken edge and the
    // differences below are due to the case alone.
    const TRect plain = clientInWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*preview);
        Pump();
        const TRect inside = clientInWindow();
        EXPECT_EQ(inside.Left - plain.Left, c.left);
        EXPECT_EQ(inside.Top - plain.Top, c.top);
        EXPECT_EQ(plain.Right - inside.Right, c.right);
        EXPECT_EQ(plain.Bottom - inside.Bottom, c.bottom);
        EXPECT_EQ(Area().Width(), inside.Width()) << "the pages fill what is left";
        // Sampled in the middle of the top side, well away from the corners where the left and
        // right edges would meet it.
        const int middle = (inside.Left + inside.Right) / 2;
        // The border width is the innermost band, so its last row is the one directly above the
        // client area.
        if (preview->BorderWidth() > 0) {
            EXPECT_EQ(platform::testing::WindowPixel(preview->Handle(), middle, inside.Top - 1) & 0xFFFFFF,
                      PixelColor(preview->Brush()->Color()))
                << "the border band in the control's colour";
        }
        // The bevel lies outside the border, so its first row is where the client area began
        // without it. Both cases with a bevel have one on top, which is why the top side is the
        // one probed.
        if (preview->BevelKind() != TBevelKind::bkNone) {
            EXPECT_NE(platform::testing::WindowPixel(preview->Handle(), middle, plain.Top) & 0xFFFFFF,
                      PixelColor(preview->Brush()->Color()))
                << "the bevel's line";
        }
        // Puts back the values the cases assume they start from. A case sets just what it needs,
        // so anything left over here would add to the next one's sizes.
        preview->SetBevelKind(TBevelKind::bkNone);
        preview->SetBevelInner(TBevelCut::bvRaised);
        preview->SetBevelOuter(TBevelCut::bvLowered);
        preview->SetBevelEdges({TBevelEdge::beLeft, TBevelEdge::beTop, TBevelEdge::beRight, TBevelEdge::beBottom});
        preview->SetBevelWidth(1);
        preview->SetBorderWidth(0);
        Pump();
        EXPECT_EQ(clientInWindow(), plain) << "and back";
    }
}

TEST_F(PreviewControl, KeysScrollAndTurnPages) {
    Open(TPreparedReport::NumberedPages(5));
    // The steps run in order and each starts where the one before ended: Page Down moves 300, an
    // arrow 8, and with Ctrl the page keys go to a neighbouring page, placing its top 10 below the
    // window's top, hence 1143 - 10.
    struct Step {
        platform::UINT modifier, key;
        int scrollY, pageNo;
    } steps[] = {
        {0, platform::VK_NEXT, 300, 1},
        {0, platform::VK_DOWN, 308, 1},
        {0, platform::VK_UP, 300, 1},
        {0, platform::VK_PRIOR, 0, 1},
        {platform::VK_CONTROL, platform::VK_NEXT, 1143 - 10, 2},
        {platform::VK_CONTROL, platform::VK_NEXT, 2 * 1133, 3},
        {platform::VK_CONTROL, platform::VK_PRIOR, 1133, 2},
        {0, platform::VK_HOME, 0, 1},
    };
    for (const Step& s : steps) {
        if (s.modifier) KeyWith(s.modifier, s.key);
        else Key(s.key);
        EXPECT_EQ(Area().ScrollY(), s.scrollY) << s.key;
        EXPECT_EQ(preview->PageNo(), s.pageNo) << s.key;
    }
    // Page 5 starts at 10 + 4 * 1133, and the gap of 10 is kept above it.
    Key(platform::VK_END);
    EXPECT_EQ(preview->PageNo(), 5);
    EXPECT_EQ(Area().ScrollY(), 4 * 1133);
    EXPECT_EQ(changes.back(), 5);
    // The sheet with its margins is wider than the window: it moves across.
    ASSERT_GT(Area().RangeX(), Area().ViewX());
    Key(platform::VK_RIGHT);
    EXPECT_EQ(Area().ScrollX(), 8);
    Key(platform::VK_LEFT);
    EXPECT_EQ(Area().ScrollX(), 0);
}

TEST_F(PreviewControl, EndShowsTheLastPageEvenWhenItCannotReachTheTop) {
    Open(TPreparedReport::NumberedPages(12));
    // At a quarter of its size three sheets fit side by side, so twelve pages make four rows, and
    // the scroll range ends before the fourth can come up to the top.
    preview->SetZoom(0.25);  // rows of small pages: the last row stays below the window's top
    Key(platform::VK_END);
    EXPECT_EQ(preview->PageNo(), 12);
    EXPECT_EQ(changes.back(), 12);
    // The position is held at the furthest one possible. Page 12 is current all the same, so the
    // key sets the page itself and does not leave it to be derived from the scroll position.
    EXPECT_EQ(Area().ScrollY(), Area().RangeY() - Area().ViewY());
    Area().SetScrollY(0);
    EXPECT_EQ(preview->PageNo(), 3) << "scrolling by hand still picks the page at the top: the top row's last";
}

TEST_F(PreviewControl, PageDownPastAPagesTopFifthMakesItCurrent) {
    Open(TPreparedReport::NumberedPages(3));
    // Page 2's top at 1143: current once the window's top is within 1123 / 5 of it.
    Area().SetScrollY(1143 - 225 - 1);
    EXPECT_EQ(preview->PageNo(), 1);
    Area().SetScrollY(1143 - 225);
    EXPECT_EQ(preview->PageNo(), 2);
    EXPECT_EQ(Area().ScrollY(), 1143 - 225) << "making it current does not move the pages";
}

TEST_F(PreviewControl, ZoomModesFitThePage) {
    Open(TPreparedReport::NumberedPages(2));
    // The fitted zoom is a fraction and the sheet is rounded to whole pixels, so one pixel of
    // difference is allowed here and for the whole page.
    preview->SetZoomMode(TrpZoomMode::zmPageWidth);
    EXPECT_NEAR(Shown(0).Width(), Available(), 1);
    preview->SetZoomMode(TrpZoomMode::zmWholePage);
    // The window is wider than the sheet's proportion: the height decides.
    EXPECT_NEAR(Shown(0).Height(), Area().Height() - TrpPreviewWorkspace::RowMargin, 1);
    EXPECT_GE(Shown(0).Top, 0);
    EXPECT_LE(Shown(0).Bottom, Area().ClientHeight());
    // Setting a zoom by hand leaves the fitting mode: the mode falls back to zmDefault, and the
    // sheet has its full 794 pixels again.
    preview->SetZoom(1.0);
    EXPECT_EQ(preview->ZoomMode(), TrpZoomMode::zmDefault);
    EXPECT_EQ(Shown(0).Width(), 794);
    // This mode is accepted without altering the zoom set just before.
    preview->SetZoomMode(TrpZoomMode::zmManyPages);
    EXPECT_EQ(preview->Zoom(), 1.0);
    // A zoom that is too small, or even negative, ends at the lower bound of 0.25 instead of being
    // refused.
    for (double set : {0.1, -3.0}) {
        preview->SetZoom(set);
        EXPECT_EQ(preview->Zoom(), 0.25) << set;
    }
}

TEST_F(PreviewControl, AZoomOutOfBoundsFromTheReportOrSetStopsAtTheBound) {
    // Comparisons with a NaN are false, so a bound written as a plain less-than test would let it
    // through; it has to end at the lower bound. The value 2 lies within the bounds and must come
    // back unchanged.
    const struct {
        double zoom, bounded;
    } cases[] = {
        {-5, TrpPreview::MinZoom},
        {std::nan(""), TrpPreview::MinZoom},
        {1E7, TrpPreview::MaxZoom},
        {1E300, TrpPreview::MaxZoom},
        {2, 2},
    };
    Open(TPreparedReport::NumberedPages(3));
    for (const auto& c : cases) {
        // A zoom can arrive by two routes, from the report's options when the report is set and
        // from SetZoom, and both have to respect the same bounds.
        prepared->report.PreviewOptions().Zoom = c.zoom;
        preview->SetReport(&prepared->report, &prepared->store);
        EXPECT_EQ(preview->Zoom(), c.bounded) << "from the report: " << c.zoom;
        preview->SetZoom(c.zoom);
        EXPECT_EQ(preview->Zoom(), c.bounded) << "set: " << c.zoom;
        for (int page = 0; page < 3; ++page) {
            const TRect shown = Shown(page);
            // Both sides are rounded on their own: at zoom 2 the sheet is 1588 x 2246.
            EXPECT_EQ(shown.Width(), static_cast<int>(Round(794 * c.bounded))) << c.zoom << " page " << page;
            EXPECT_EQ(shown.Height(), static_cast<int>(Round(1123 * c.bounded))) << c.zoom << " page " << page;
            // The first page has no neighbour before it, so an empty rectangle at the origin
            // stands in and the check below still has something to compare with.
            const TRect before = page > 0 ? Shown(page - 1) : TRect(0, 0, 0, 0);
            // A page must start right of the one before or below it. Sizes that outgrew the
            // integers in the layout would show up here as overlapping sheets.
            EXPECT_TRUE(shown.Left >= before.Right || shown.Top >= before.Bottom) << c.zoom << " page " << page;
        }
    }
}

TEST_F(PreviewControl, AWheelTurnIsOneStepWhateverItsSize) {
    Open(TPreparedReport::NumberedPages(2));
    Area().SetScrollY(500);
    MouseTo(200, 200);
    struct Case {
        // Just the sign of the delta counts, and a step is 20 pixels: from 500 the turns lead to
        // 480, 460, 480 and 500. A positive delta moves towards the start.
        int delta, scrollY;
    } cases[] = {{120, 480}, {360, 460}, {-1, 480}, {-120, 500}};
    for (const Case& c : cases) {
        platform::testing::TurnWheel(c.delta);
        Pump();
        EXPECT_EQ(Area().ScrollY(), c.scrollY) << c.delta;
    }
    // A delta of zero has no direction, so it must not be taken for a turn either way.
    preview->ScrollByWheel(0, false, false);
    EXPECT_EQ(Area().ScrollY(), 500);
    Area().SetScrollY(10);
    // From 10 the first step would reach -10 and is held at 0; the second finds nothing left to
    // scroll.
    preview->ScrollByWheel(120, false, false);
    preview->ScrollByWheel(120, false, false);
    EXPECT_EQ(Area().ScrollY(), 0) << "stops at the start";
}

TEST_F(PreviewControl, TheWheelZoomsByATenthDownToThreeTenths) {
    Open(TPreparedReport::NumberedPages(2));
    // One step down from 0.35 would be 0.25, which SetZoom accepts, but the wheel has a higher
    // floor of its own at 0.3. The step back up is a full tenth from there.
    preview->SetZoom(0.35);
    preview->ScrollByWheel(-120, false, true);
    EXPECT_DOUBLE_EQ(preview->Zoom(), 0.3);
    preview->ScrollByWheel(120, false, true);
    EXPECT_DOUBLE_EQ(preview->Zoom(), 0.4);
}

TEST_F(PreviewControl, DraggingMovesThePagesAndAClickMakesAPageCurrent) {
    Open(TPreparedReport::NumberedPages(4));
    Area().SetScrollY(300);
    MouseTo(300, 300);
    platform::testing::PressMouse(0);
    Pump();
    // The mouse goes up by 100 while the button is down, so the scroll position grows by the same
    // 100, from 300 to 400.
    MouseTo(300, 200);
    EXPECT_EQ(Area().ScrollY(), 400) << "the pages follow the mouse up";
    platform::testing::ReleaseMouse(0);
    Pump();
    MouseTo(300, 100);
    EXPECT_EQ(Area().ScrollY(), 400) << "released: moving no longer drags";

    // Small pages: page 3 sits beside page 4 in a row; a click on it makes it current.
    PassDoubleClickTime();
    preview->SetZoom(0.25);
    Area().SetScrollY(0);
    TRect third = Shown(2);
    ClickAt(&Area(), third.Left + 20, third.Top + 20);
    EXPECT_EQ(preview->PageNo(), 3);
}

TEST_F(PreviewControl, MovingOverAPageKeepsTheDragHand) {
    Open(TPreparedReport::NumberedPages(2));
    EXPECT_EQ(Area().Cursor(), crHand);
    const TRect first = Shown(0);
    MouseTo(first.Left + 5, first.Top + 5);
    EXPECT_EQ(Area().Cursor(), crHand) << "over the page's margin, away from every object";
    MouseTo((first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2);
    EXPECT_EQ(Area().Cursor(), crHand);
}

// Leaving an object with a cursor of its own for the gap above the first page
// gives the drag hand back.
TEST_F(PreviewControl, OverNoPageTheCursorIsTheDragHand) {
    // The rows get a cursor that differs from the drag hand, so it can be told which of the two is
    // in force.
    Open(TPreparedReport::NumberedPages(2), crCross);
    prepared->store.AnswersPointer = true;
    const TPoint row = OnFirstRow();
    MouseTo(row.X, row.Y);
    EXPECT_EQ(Area().Cursor(), crCross) << "over the row";
    // The point tested next is three pixels above the sheet; with a smaller gap it would lie
    // outside the page area, and the move would not reach it.
    ASSERT_GT(Shown(0).Top, 2);
    MouseTo(row.X, Shown(0).Top - 3);
    EXPECT_EQ(Area().Cursor(), crHand) << "above the page";
}

// A click on an object tells its handler which keys were held.
TEST_F(PreviewControl, AClickOnAnObjectCarriesTheKeysHeld) {
    Open(TPreparedReport::NumberedPages(1));
    prepared->store.AnswersPointer = true;
    const platform::testing::VirtualClockScope clock;  // the clicks stand apart
    std::vector<bool> withCtrl;
    // Notes for each call whether Ctrl was held. The comparison at the end covers the number of
    // calls as well: one for each click, in order.
    prepared->report.OnClickObject = [&](TrpView*, TMouseButton, TShiftState shift, bool&) {
        withCtrl.push_back(shift.Contains(TShiftStateItem::ssCtrl));
    };
    const TPoint row = OnFirstRow();
    PassDoubleClickTime();
    ClickAt(&Area(), row.X, row.Y);
    PassDoubleClickTime();
    // Ctrl goes down before the second click and comes up after it, so it is held for both the
    // press and the release of the button.
    platform::testing::PressKey(platform::VK_CONTROL);
    ClickAt(&Area(), row.X, row.Y);
    platform::testing::ReleaseKey(platform::VK_CONTROL);
    Pump();
    EXPECT_EQ(withCtrl, (std::vector<bool>{false, true}));
}

TEST_F(PreviewControl, AClickOnAThumbnailTurnsThePageArea) {
    Open(TPreparedReport::NumberedPages(4));
    preview->SetThumbnailVisible(true);
    Pump();
    TrpPreviewWorkspace& strip = *preview->ThumbnailStrip();
    ASSERT_TRUE(strip.Visible());
    ASSERT_EQ(strip.PageList().Count(), 4);
    EXPECT_EQ(strip.PageList().Item(0).Width, 79);  // a tenth of the sheet
    TRect third = strip.PageRectOnScreen(2);
    // The third thumbnail has to be in view without scrolling, or the click would miss it.
    ASSERT_LT(third.Top + 5, strip.ClientHeight());
    ClickAt(&strip, third.Left + 5, third.Top + 5);
    EXPECT_EQ(preview->PageNo(), 3);
    // The page area scrolls to leave the usual gap of 10 above page 3, just as the page keys do.
    EXPECT_EQ(Area().ScrollY(), Area().PageList().Item(2).Top - 10);
    preview->SetOutlineVisible(true);
    EXPECT_FALSE(strip.Visible()) << "the outline and the thumbnails share their place";
}

TEST_F(PreviewControl, PageNumbersAreKeptInsideThePages) {
    Open(TPreparedReport::NumberedPages(4));
    struct Case {
        // Numbers below the first page become 1 and those past the last become 4; nothing is
        // refused. Page number 0 is kept for a preview without pages, as checked after Clear.
        int set, pageNo;
    } cases[] = {{0, 1}, {-5, 1}, {3, 3}, {9, 4}};
    for (const Case& c : cases) {
        preview->SetPageNo(c.set);
        EXPECT_EQ(preview->PageNo(), c.pageNo) << c.set;
    }
    preview->Clear();
    EXPECT_EQ(preview->PageCount(), 0);
    EXPECT_EQ(preview->PageNo(), 0);
}

TEST_F(PreviewControl, DeletingPageFourOfFiveShowsPageThree) {
    Open(TPreparedReport::NumberedPages(5));
    preview->SetPageNo(4);
    // The page before the deleted one becomes current, and the page list is laid out again with
    // one sheet fewer.
    preview->DeleteCurrentPage();
    EXPECT_EQ(preview->PageCount(), 4);
    EXPECT_EQ(preview->PageNo(), 3);
    EXPECT_EQ(Area().PageList().Count(), 4);
    // Now the last page, 4 of 4, is deleted, so the page that would take its number does not exist
    // and 3 is again the answer.
    preview->Last();
    preview->DeleteCurrentPage();
    EXPECT_EQ(preview->PageNo(), 3);
}

TEST_F(PreviewControl, SearchFindsEachOccurrenceInTurnAndLandsOnItsPage) {
    Open({{u"Старт", u"Апогей 1", u"Апогей 2"}, {u"Посадка", u"апогей 3"}, {u"Конец"}});
    // The search state is shared and not part of the preview, so the outcome of Find and FindNext
    // is read from here, while the page of the hit is kept by the page area.
    TrpTextSearch& search = rpTextSearch();
    // Typed in capitals with case ignored, so it matches both the capitalised and the lower-case
    // spelling. Rows count from 0, which makes the first hit on page 0 record 1.
    preview->Find("АПОГЕЙ", false, true);
    ASSERT_TRUE(search.Hit);
    EXPECT_EQ(Area().SearchPage, 0);
    EXPECT_EQ(search.LastRecord, 1);
    const TRect first = search.HitRect;
    EXPECT_GT(first.Width(), 0);
    EXPECT_GE(first.Top, 0);

    preview->FindNext();
    ASSERT_TRUE(search.Hit);
    EXPECT_EQ(Area().SearchPage, 0);
    EXPECT_EQ(search.LastRecord, 2);
    EXPECT_EQ(search.HitRect.Top, first.Top + TPreparedReport::RowHeight) << "the next row down";

    preview->FindNext();
    ASSERT_TRUE(search.Hit);
    EXPECT_EQ(Area().SearchPage, 1);
    // The hit is on page 2 and scrolled into the window.
    TRect page = Shown(1);
    // HitRect is relative to its page, so the page's place in the window is added; two pixels more
    // put the point inside the hit and not on its edge.
    TPoint hit{page.Left + search.HitRect.Left + 2, page.Top + search.HitRect.Top + 2};
    EXPECT_GE(hit.Y, 0);
    EXPECT_LT(hit.Y, Area().ClientHeight());
    // The page list works in unscrolled layout coordinates, so the scroll offset is added back. It
    // takes the vertical coordinate first.
    EXPECT_EQ(Area().PageList().PageIndexAt(hit.Y + Area().ScrollOffset().Y, hit.X + Area().ScrollOffset().X), 1);
    EXPECT_TRUE(messages.empty());

    const int scrolled = Area().ScrollY();
    // All three occurrences have been visited. The search does not start over at the top; it
    // reports that nothing was found.
    preview->FindNext();
    EXPECT_FALSE(search.Hit);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Text not found");
    EXPECT_EQ(Area().ScrollY(), scrolled) << "the view stays where it was";
    preview->FindNext();
    EXPECT_EQ(messages.size(), 2u) << "a further search reports it again";
    messages.clear();
}

TEST_F(PreviewControl, ACaseSensitiveSearchSkipsOtherCases) {
    Open({{u"Апогей"}, {u"апогей"}});
    // The capitalised word on the first page differs in case, so the first match is on the second
    // page, index 1.
    preview->Find("апогей", true, true);
    ASSERT_TRUE(rpTextSearch().Hit);
    EXPECT_EQ(Area().SearchPage, 1);
}

// Acts once in the first dialog that comes up over `main`, when its modal
// loop has nothing left to do.
class PreviewDialogAnswer {
public:
    PreviewDialogAnswer(TCustomForm& main, std::function<void(TCustomForm&)> act) {
        // Idle calls also come while the main form is still active or no form is, and those are
        // passed over. The flag is set before acting, because sending input to the dialog may lead
        // to another idle call, which must not act again.
        Application->OnIdle = [&main, act = std::move(act), acted = false](TObject*, bool&) mutable {
            TCustomForm* dialog = Screen->ActiveForm();
            if (acted || !dialog || dialog == &main) return;
            acted = true;
            act(*dialog);
        };
    }
    // The handler refers to the form and to whatever the action captured, so it must not outlive
    // this object.
    ~PreviewDialogAnswer() { Application->OnIdle = nullptr; }
};

TEST_F(PreviewControl, CtrlFAsksForTheTextItsCaseAndWhereToStart) {
    struct Case {
        const char* name;
        bool caseSensitive, fromTop;
        int hitPage;
    };
    const Case cases[] = {
        {"any case, from the first page", false, true, 0},
        {"this case, from the first page", true, true, 1},
        {"this case, from the current page", true, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With page 3 current, searching onwards from it meets the lower-case word on page 4,
        // index 3; from the top the same search stops at index 1, and ignoring case it stops at
        // index 0. The three cases thus land on three different pages.
        Open({{u"Апогей"}, {u"апогей"}, {u"Посадка"}, {u"апогей"}});
        preview->SetPageNo(3);
        // The dialog's last text is kept between uses; without clearing it, one round's text could
        // still be there when the next one types.
        TrpSearchDialog::LastText().clear();
        // Has to be in place before Ctrl+F is sent, since the dialog is modal and nothing after
        // that key runs until it is closed.
        PreviewDialogAnswer user(*form, [&](TCustomForm& dialog) {
            platform::testing::ReleaseKey(platform::VK_CONTROL);  // let go of Ctrl+F before typing
            platform::testing::TypeText("апогей");
            // A box is clicked just when it should end up ticked, so this relies on both being
            // clear when the dialog opens.
            for (const auto& [name, ticked] : {std::pair{"CaseCB", c.caseSensitive}, std::pair{"TopCB", c.fromTop}}) {
                auto* box = dynamic_cast<TControl*>(dialog.FindComponent(name));
                if (!box || !ticked) continue;
                const TPoint middle = box->ClientToScreen({box->Width() / 2, box->Height() / 2});
                platform::testing::Click(middle.X, middle.Y);
            }
            platform::testing::PressKey(platform::VK_RETURN);
            platform::testing::ReleaseKey(platform::VK_RETURN);
        });
        KeyWith(platform::VK_CONTROL, 'F');
        ASSERT_TRUE(rpTextSearch().Hit);
        EXPECT_EQ(Area().SearchPage, c.hitPage);
        EXPECT_EQ(rpTextSearch().CaseSensitive, c.caseSensitive);
        // The next round's Open replaces the report this preview points to and puts a new preview
        // on the same form, so the old one goes first.
        delete preview;
        preview = nullptr;
    }
}

TEST_F(PreviewControl, SavedPagesLoadBackIntoThePreview) {
    Open(TPreparedReport::NumberedPages(3));
    const std::string file = ::testing::TempDir() + "preview-pages.prp";
    preview->SavePrepared(file);
    EXPECT_FALSE(preview->Locked());
    // Emptied first, so the pages counted after loading can only have come from the file.
    preview->Clear();
    EXPECT_EQ(preview->PageCount(), 0);
    preview->OpenPrepared(file);
    EXPECT_FALSE(preview->Locked());
    EXPECT_EQ(preview->PageCount(), 3);
    EXPECT_EQ(preview->PageNo(), 1);
    EXPECT_EQ(Area().PageList().Count(), 3);
    preview->OpenPrepared(file + ".missing");
    EXPECT_FALSE(preview->Locked()) << "a failed load leaves a usable preview";
    // Whether the old pages survive a failed load is left open; the page number just has to agree
    // with the page count.
    EXPECT_EQ(preview->PageNo(), preview->PageCount() > 0 ? 1 : 0);
    std::remove(file.c_str());
}

}  // namespace
