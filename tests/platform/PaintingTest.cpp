/*
 * Checks when windows are asked to paint, in what order, and which pixels they may touch. Windows
 * get a class with a solid background colour, so the colour of a pixel tells which window painted
 * it last. Many tests pump once to get the first paint out of the way, clear the log, and then
 * invalidate, move or scroll, so that only the paints this causes are counted. Where the handling
 * of WM_PAINT itself matters, a handler set through CurrentHandler takes the message over.
 */
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/Regions.h"
#include "platform/window/Painting.h"
#include "platform/window/WindowPrinting.h"
#include "platform/window/WindowRegions.h"
#include "tests/platform/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

using namespace windowtest;

namespace {

constexpr COLORREF Red = RGB(200, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 200);
constexpr COLORREF Green = RGB(0, 160, 0);

// A recording class whose background (what WM_ERASEBKGND paints) is colour.
const char* ColoredClass(COLORREF color) {
    // Static because a class stays registered after a test ends, and a second registration under
    // the same name would fail. The nodes of a map do not move, so the returned name stays valid
    // as more colours are added.
    static std::map<COLORREF, std::string> names;
    auto& name = names[color];
    // Empty means that the lookup above has just added this colour, so its class is not registered
    // yet.
    if (name.empty()) {
        // The number is the COLORREF, with red in the low byte: Red gives Velzar.Painting.200.
        name = "Velzar.Painting." + std::to_string(color);
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = CALLBACK_Record;
        windowClass.lpszClassName = name.c_str();
        // The class owns the brush once it is registered, so it is not deleted here.
        windowClass.hbrBackground = CreateSolidBrush(color);
        RegisterClass(&windowClass);
    }
    return name.c_str();
}

COLORREF AsColor(Pixel pixel) {
    return ColorFromPixel(pixel);
}

class Painting : public WindowTest {
protected:
    // Creates the window itself because its class depends on the colour, and therefore also has to
    // enter it in made_.
    HWND MakeColored(COLORREF color, DWORD style, int x, int y, int width, int height, HWND parent = nullptr) {
        HWND window = CreateWindowEx(0, ColoredClass(color), "", style, x, y, width, height, parent, nullptr, nullptr,
                                     nullptr);
        made_.push_back(window);
        return window;
    }
    // The windows in the order WM_PAINT reached them. A window painted twice is listed twice, so
    // comparing the list also checks the number of paints.
    std::vector<HWND> Painted() {
        std::vector<HWND> order;
        for (const Logged& entry : Log())
            if (entry.message == WM_PAINT) order.push_back(entry.window);
        return order;
    }
};

}  // namespace

TEST_F(Painting, ParentsPaintBeforeChildrenAndClipChildrenKeepsChildrenOutOfTheParentsPaint) {
    HWND parent = MakeColored(Red, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 60, 40);
    HWND child = MakeColored(Blue, WS_CHILD | WS_VISIBLE, 10, 10, 20, 10, parent);
    platform::testing::PumpMessages();
    EXPECT_EQ(Painted(), (std::vector<HWND>{parent, child}));
    EXPECT_EQ(AsColor(platform::testing::WindowPixel(parent, 5, 5)), Red);
    // The child covers 10, 10 to 30, 20 of the parent, so reading the parent at 15, 15 gives the
    // child's pixel; 5, 5 above is outside it.
    EXPECT_EQ(AsColor(platform::testing::WindowPixel(parent, 15, 15)), Blue);
    EXPECT_EQ(AsColor(platform::testing::WindowPixel(child, 0, 0)), Blue);

    // The parent alone is invalid now, and its erase leaves the child's pixels.
    Log().clear();
    InvalidateRect(parent, nullptr, TRUE);
    platform::testing::PumpMessages();
    EXPECT_EQ(Painted(), std::vector<HWND>{parent});
    EXPECT_EQ(AsColor(platform::testing::WindowPixel(parent, 15, 15)), Blue);
}

TEST_F(Painting, WithoutClipChildrenTheInvalidationReachesTheChildrenUnderIt) {
    HWND parent = MakeColored(Red, WS_POPUP | WS_VISIBLE, 0, 0, 60, 40);
    HWND covered = MakeColored(Blue, WS_CHILD | WS_VISIBLE, 10, 10, 20, 10, parent);
    HWND elsewhere = MakeColored(Green, WS_CHILD | WS_VISIBLE, 40, 30, 10, 10, parent);
    platform::testing::PumpMessages();
    Log().clear();
    // Overlaps the first child, at 10, 10 to 30, 20, and ends before the second, which starts at
    // 40, 30. Only the first should be painted along with the parent.
    RECT part{0, 0, 35, 25};
    InvalidateRect(parent, &part, TRUE);
    platform::testing::PumpMessages();
    EXPECT_EQ(Painted(), (std::vector<HWND>{parent, covered}));
    EXPECT_EQ(AsColor(platform::testing::WindowPixel(parent, 15, 15)), Blue);
    EXPECT_EQ(AsColor(platform::testing::WindowPixel(parent, 45, 35)), Green);
    (void)elsewhere;
}

TEST_F(Painting, TheUpdateRegionIsWhatBeginPaintClipsToAndValidatingEmptiesIt) {
    HWND window = MakeColored(Red, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    platform::testing::PumpMessages();
    RECT part{5, 5, 15, 20};
    InvalidateRect(window, &part, FALSE);
    RECT more{30, 30, 40, 40};
    InvalidateRect(window, &more, FALSE);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
    // The bounding box of two separate parts, 5, 5 to 15, 20 and 30, 30 to 40, 40. The ground
    // between them is not invalid, which is why validating the second part leaves exactly the
    // first.
    EXPECT_EQ(update, (RECT{5, 5, 40, 40}));
    ValidateRect(window, &more);
    GetUpdateRect(window, &update, FALSE);
    EXPECT_EQ(update, part);

    RECT painted{};
    // Starts as TRUE, so that the FALSE checked below must come from BeginPaint.
    BOOL erase = TRUE;
    CurrentHandler() = [&](HWND w, UINT message, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (message != WM_PAINT) return 0;
        handled = true;
        PAINTSTRUCT paint;
        BeginPaint(w, &paint);
        painted = paint.rcPaint;
        erase = paint.fErase;
        EndPaint(w, &paint);
        return 0;
    };
    Log().clear();
    platform::testing::PumpMessages();
    EXPECT_EQ(painted, part);
    EXPECT_FALSE(erase);
    EXPECT_TRUE(MessagesOf(window, {WM_ERASEBKGND}).empty());  // invalidated without erasing
    // BeginPaint has emptied the update region, so the handler did not have to validate anything
    // itself.
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
    ValidateRect(window, nullptr);
    Log().clear();
    platform::testing::PumpMessages();
    EXPECT_TRUE(Painted().empty());
}

// A window that grows while it paints (its size read before BeginPaint) asks
// for the whole of itself again; that paint comes, by the queue or at once.
TEST_F(Painting, WhatAPaintInvalidatesAfterBeginPaintIsPaintedNext) {
    HWND window = MakeColored(Red, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    platform::testing::PumpMessages();
    const RECT later{10, 10, 20, 20};
    std::vector<RECT> painted;
    CurrentHandler() = [&](HWND w, UINT message, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (message != WM_PAINT) return 0;
        handled = true;
        PAINTSTRUCT paint;
        BeginPaint(w, &paint);
        painted.push_back(paint.rcPaint);
        // Only the first paint asks for more; without this condition a paint would follow a paint
        // without end. The call stands after BeginPaint, which would otherwise validate it with
        // the rest.
        if (painted.size() == 1) InvalidateRect(w, &later, FALSE);
        EndPaint(w, &paint);
        return 0;
    };
    // Two ways to the same two paints. The pump runs until nothing is left, while one UpdateWindow
    // sends a single WM_PAINT, so it takes two calls.
    const struct Case {
        const char* name;
        std::function<void()> paint;
    } cases[] = {
        {"queued", [] { platform::testing::PumpMessages(); }},
        {"update now", [&] { UpdateWindow(window); UpdateWindow(window); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painted.clear();
        // The whole client area gives the first entry, 0, 0, 50, 50; the second is the part the
        // handler asked for.
        InvalidateRect(window, nullptr, FALSE);
        c.paint();
        EXPECT_EQ(painted, (std::vector<RECT>{RECT{0, 0, 50, 50}, later}));
        RECT update;
        EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
    }
}

// The frame's paint that BeginPaint sends may invalidate the frame again (a
// new window region does); BeginPaint validates that with the rest.
TEST_F(Painting, WhatTheFramesPaintInvalidatesIsValidatedByBeginPaint) {
    HWND window = MakeColored(Red, WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 50, 50);
    platform::testing::PumpMessages();
    // Limits how often the frame's paint asks for another, so the test comes to an end even if
    // each request led to a new one.
    constexpr int kFramePaintsThatInvalidate = 3;
    int framePaints = 0;
    CurrentHandler() = [&](HWND w, UINT message, WPARAM, LPARAM, bool& handled) -> LRESULT {
        if (message == WM_NCPAINT && ++framePaints <= kFramePaintsThatInvalidate)
            RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        if (message != WM_PAINT) return 0;
        handled = true;
        PAINTSTRUCT paint;
        BeginPaint(w, &paint);
        EndPaint(w, &paint);
        return 0;
    };
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    // Clears only the log. The invalidation made above is still pending, and the pump paints it.
    Log().clear();
    platform::testing::PumpMessages();
    EXPECT_EQ(Painted(), std::vector<HWND>{window});
    RECT update;
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
}

// A procedure that never begins a paint is validated for, or it would be asked without end.
TEST_F(Painting, APaintThatNeverBeginsIsValidatedForItsProcedure) {
    HWND window = MakeColored(Red, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    platform::testing::PumpMessages();
    CurrentHandler() = [&](HWND, UINT message, WPARAM, LPARAM, bool& handled) -> LRESULT {
        // Claims the message without calling BeginPaint, so neither the handler nor the default
        // handling validates the window.
        handled = message == WM_PAINT;
        return 0;
    };
    InvalidateRect(window, nullptr, FALSE);
    Log().clear();
    platform::testing::PumpMessages();
    EXPECT_EQ(Painted(), std::vector<HWND>{window});
    RECT update;
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
}

TEST_F(Painting, RedrawingOffSilencesTheWindowAndItsChildrenUntilItIsOnAgain) {
    HWND parent = MakeColored(Red, WS_POPUP | WS_VISIBLE, 0, 0, 60, 40);
    HWND child = MakeColored(Blue, WS_CHILD | WS_VISIBLE, 10, 10, 20, 10, parent);
    platform::testing::PumpMessages();
    SendMessage(parent, WM_SETREDRAW, FALSE, 0);
    // The child still has WS_VISIBLE itself; it counts as hidden because its parent does.
    EXPECT_FALSE(IsWindowVisible(child));
    Log().clear();
    InvalidateRect(parent, nullptr, TRUE);
    // These invalidations are dropped, not saved up: the pump after redrawing is back on still
    // paints nothing.
    InvalidateRect(child, nullptr, TRUE);
    platform::testing::PumpMessages();
    EXPECT_TRUE(Painted().empty());
    // Turning it on paints nothing by itself; the caller redraws.
    SendMessage(parent, WM_SETREDRAW, TRUE, 0);
    platform::testing::PumpMessages();
    EXPECT_TRUE(Painted().empty());
    // RDW_UPDATENOW paints within the call, so the order can be checked without a pump, and
    // RDW_ALLCHILDREN brings the child in.
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(Painted(), (std::vector<HWND>{parent, child}));
}

TEST_F(Painting, PrintingATreeDrawsFrameBackgroundsAndVisibleChildrenAtTheirPlaces) {
    // The border leaves a client area of 40 x 30 inside 42 x 32. The window stands at 100, 100, so
    // a print that used screen coordinates would miss the canvas.
    HWND parent = MakeColored(Red, WS_POPUP | WS_BORDER, 100, 100, 42, 32);  // need not show
    HWND shown = MakeColored(Blue, WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, parent);
    HWND hidden = MakeColored(Green, WS_CHILD, 20, 5, 10, 10, parent);
    HWND nested = MakeColored(Green, WS_CHILD | WS_VISIBLE, 2, 2, 3, 3, shown);
    PixelCanvas canvas(42, 32, RGB(255, 255, 255));
    // The wParam carries the device context to draw on. Without PRF_CHECKVISIBLE in the flags, a
    // window that is not shown prints as well.
    SendMessage(parent, WM_PRINT, reinterpret_cast<WPARAM>(canvas.Dc()),
                PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CLIENT | PRF_CHILDREN);
    canvas.Dump("print-tree");
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));    // the one-pixel border
    EXPECT_EQ(canvas.At(1, 1), Red);             // client starts inside it
    EXPECT_EQ(canvas.At(1 + 5, 1 + 5), Blue);    // the child, in client coordinates
    EXPECT_EQ(canvas.At(1 + 5 + 2, 1 + 5 + 2), Green);  // and its own child
    // Client point 25, 8 is inside the hidden child's 20, 5 to 30, 15, so green here would mean
    // that it had been printed.
    EXPECT_EQ(canvas.At(1 + 25, 1 + 8), Red);    // the hidden child is left out
    // The child's 100 pixels less the 9 under its own child, which is 91. Counting the whole
    // canvas also finds blue that was drawn outside its place.
    EXPECT_EQ(canvas.Count(Blue), 10 * 10 - 3 * 3);
    (void)hidden;
    (void)nested;
}

TEST_F(Painting, AWindowRegionClipsPaintingAndWhatTheDisplayShows) {
    HWND window = MakeColored(Red, WS_POPUP | WS_VISIBLE, 0, 0, 20, 20);
    HRGN shape = CreateRectRgn(0, 0, 20, 20);
    HRGN hole = CreateRectRgn(5, 5, 15, 15);
    // The shape is both a source and the destination, which CombineRgn allows. What remains is a
    // 20 x 20 square with a 10 x 10 hole, and the hole's own region is no longer needed.
    CombineRgn(shape, shape, hole, RGN_DIFF);
    DeleteObject(hole);
    // From here on the window owns the shape, so unlike the hole it is not deleted.
    EXPECT_TRUE(SetWindowRgn(window, shape, TRUE));
    platform::testing::PumpMessages();
    auto pixels = platform::testing::WindowPixels(window);
    ASSERT_TRUE(pixels);
    // Inside the shape the top byte is full, which makes the pixel opaque; in the hole the whole
    // pixel is zero.
    EXPECT_EQ(pixels->Get(2, 2), 0xFF000000 | PixelFromColor(Red));
    EXPECT_EQ(pixels->Get(10, 10), 0u);  // transparent: outside the window's shape
    RECT box;
    // The hole makes the region complex but does not reach its edges, so the box is still the full
    // 20 x 20. Once the region is taken away below, ERROR is the answer for a window that has
    // none.
    EXPECT_EQ(GetWindowRgnBox(window, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{0, 0, 20, 20}));
    SetWindowRgn(window, nullptr, TRUE);
    EXPECT_EQ(GetWindowRgnBox(window, &box), ERROR);
}

TEST_F(Painting, MovingAChildRepaintsWhatItUncovered) {
    HWND parent = MakeColored(Red, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 60, 40);
    HWND child = MakeColored(Blue, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent);
    platform::testing::PumpMessages();
    // The child leaves 0, 0 to 10, 10. The parent clips its children out of its paint, so that
    // corner turns red only if the move invalidates it.
    MoveWindow(child, 30, 20, 10, 10, TRUE);
    platform::testing::PumpMessages();
    EXPECT_EQ(AsColor(platform::testing::WindowPixel(parent, 5, 5)), Red);
    EXPECT_EQ(AsColor(platform::testing::WindowPixel(parent, 35, 25)), Blue);
}

TEST_F(Painting, ClipSiblingsKeepsALowerSiblingsPaintUnderTheUpperOne) {
    HWND parent = MakeColored(Red, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 60, 40);
    HWND upper = MakeColored(Blue, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10, 20, 20, parent);
    // Made after its sibling and therefore below it. The two overlap from 20, 15 to 30, 30: the
    // point 25, 20 is in both, and 40, 25 is in this one only.
    HWND lower = MakeColored(Green, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 20, 15, 30, 20, parent);
    platform::testing::PumpMessages();
    // The lower sibling repaints alone; where the upper one covers it, the upper one's pixels stay.
    InvalidateRect(lower, nullptr, TRUE);
    platform::testing::PumpMessages();
    EXPECT_EQ(AsColor(platform::testing::WindowPixel(parent, 25, 20)), Blue);
    EXPECT_EQ(AsColor(platform::testing::WindowPixel(parent, 40, 25)), Green);
    // Without the style the lower one paints over the overlap.
    SetWindowLong(lower, GWL_STYLE, static_cast<LONG>(WS_CHILD | WS_VISIBLE));
    InvalidateRect(lower, nullptr, TRUE);
    platform::testing::PumpMessages();
    EXPECT_EQ(AsColor(platform::testing::WindowPixel(parent, 25, 20)), Green);
    (void)upper;
}

// The display shows again only what was painted, so each paint must name
// where it drew, in the top-level window's coordinates.
TEST_F(Painting, TheDisplayLearnsWhereInTheTopLevelWindowPixelsWerePainted) {
    // Away from the screen's corner and with a border, so that neither screen
    // nor client coordinates pass for the window's own.
    HWND top = MakeColored(Red, WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 50, 80, 60);
    HWND child = MakeColored(Blue, WS_CHILD | WS_VISIBLE, 10, 20, 30, 15, top);
    HWND grandchild = MakeColored(Green, WS_CHILD | WS_VISIBLE, 5, 4, 8, 6, child);
    HWND sibling = MakeColored(Green, WS_CHILD | WS_VISIBLE, 50, 2, 20, 10, top);
    platform::testing::PumpMessages();
    // Taking the area also empties it, so what the first paints left does not count towards the
    // first case.
    platform::testing::TakePaintedArea(top);
    // The border shifts client positions by 1. The child at 10, 20 therefore starts at 11, 21 and
    // with its 30 x 15 ends at 41, 36. The child's child adds 5, 4 to that and starts at 16, 25.
    // The sibling covers 51, 3 to 71, 13, and the box around it and the child is 11, 3, 71, 36.
    struct Case {
        const char* what;
        std::vector<HWND> drawnThrough;
        RECT painted;
    } cases[] = {
        {"the top-level window", {top}, {0, 0, 80, 60}},
        {"a child", {child}, {11, 21, 41, 36}},
        {"a child's child", {grandchild}, {16, 25, 24, 31}},
        {"two children", {child, sibling}, {11, 3, 71, 36}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        // Nothing is drawn here: getting a device context and giving it back is enough to report
        // the window's area as painted.
        for (HWND window : c.drawnThrough) ReleaseDC(window, GetDC(window));
        EXPECT_EQ(platform::testing::TakePaintedArea(top), c.painted) << c.what;
    }
    // Scrolling moves pixels without a paint, so it has to report the child's area itself. No flag
    // asks for invalidation.
    ScrollWindowEx(child, 3, 0, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(platform::testing::TakePaintedArea(top), (RECT{11, 21, 41, 36})) << "a scrolled child";
}

TEST_F(Painting, ScrollingMovesPixelsAndChildrenAndInvalidatesWhatItUncovers) {
    HWND parent = MakeColored(Red, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 60, 40);
    HWND child = MakeColored(Blue, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent);
    platform::testing::PumpMessages();
    Log().clear();
    RECT uncovered;
    // Moving the content 20 to the right uncovers a strip 20 wide and 40 high at the left edge, a
    // plain rectangle and hence SIMPLEREGION.
    EXPECT_EQ(ScrollWindowEx(parent, 20, 0, nullptr, nullptr, nullptr, &uncovered,
                             SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE),
              SIMPLEREGION);
    EXPECT_EQ(uncovered, (RECT{0, 0, 20, 40}));
    // The pixels moved before anyone repainted.
    EXPECT_EQ(AsColor(platform::testing::WindowPixel(parent, 25, 5)), Blue);
    RECT childRect;
    GetWindowRect(child, &childRect);
    // The parent stands at 0, 0 without a border, so screen and client coordinates agree and the
    // child's left edge goes from 0 to 20.
    EXPECT_EQ(childRect.left, 20);
    RECT update;
    GetUpdateRect(parent, &update, FALSE);
    // Only the strip is invalid. The child's pixels came along with the scroll, so neither window
    // has to paint them again.
    EXPECT_EQ(update, uncovered);
    platform::testing::PumpMessages();
    EXPECT_EQ(AsColor(platform::testing::WindowPixel(parent, 5, 5)), Red);
    EXPECT_EQ(AsColor(platform::testing::WindowPixel(parent, 25, 5)), Blue);
    // The log was cleared before the scroll, so a paint found here would have been caused by it.
    EXPECT_TRUE(MessagesOf(child, {WM_PAINT}).empty());  // moved without repainting
}
