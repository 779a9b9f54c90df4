// Outline moving and sizing: with the border resize mode a drag by the
// title or the border shows an inverted rectangle on the desktop and the
// form moves or sizes once, where the mouse let go.

#include "FormSkinFixture.h"

#include "platform/gdi/LinesShapes.h"
#include "platform/window/Focus.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

namespace {

using platform::testing::MoveMouse;
using platform::testing::PressMouse;
using platform::testing::ReleaseMouse;

platform::COLORREF DesktopPixel(int x, int y) {
    const platform::HDC dc = platform::GetDC(nullptr);
    const platform::COLORREF colour = platform::GetPixel(dc, x, y);
    platform::ReleaseDC(nullptr, dc);
    return colour;
}

// The outline's four corners as the desktop shows them now.
std::vector<platform::COLORREF> CornerPixels(const TRect& r) {
    return {DesktopPixel(r.Left, r.Top), DesktopPixel(r.Right, r.Top), DesktopPixel(r.Right, r.Bottom),
            DesktopPixel(r.Left, r.Bottom)};
}

class OutlineDrag : public FormSkinTest {
protected:
    TForm& OutlinedForm() {
        TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Контур");
        Provider(form).ResizeMode = TResizeMode::rmBorder;
        return form;
    }
    // Presses at a screen point, moves through the steps and lets go,
    // pumping after each.
    void Drag(TPoint from, const std::vector<TPoint>& moves) {
        MoveMouse(from.X, from.Y);
        Settle();
        PressMouse(0);
        Settle();
        for (const TPoint& to : moves) {
            MoveMouse(to.X, to.Y);
            Settle();
        }
        ReleaseMouse(0);
        Settle();
    }
    static TPoint TitlePoint(TForm& form) {
        return {form.Left() + form.Width() / 2, form.Top() + Provider(form).TitleCenterY};
    }
};

TEST_F(OutlineDrag, ADragByTheTitleMovesTheFormOnceWhereTheMouseLetGo) {
    TForm& form = OutlinedForm();
    const TRect start = form.BoundsRect();
    const TPoint title = TitlePoint(form);
    const TRect moved(start.Left + 60, start.Top + 45, start.Right + 60, start.Bottom + 45);
    const std::vector<platform::COLORREF> before = CornerPixels(moved);

    MoveMouse(title.X, title.Y);
    Settle();
    PressMouse(0);
    Settle();
    ASSERT_EQ(platform::GetCapture(), form.Handle());
    MoveMouse(title.X + 30, title.Y + 20);
    Settle();
    MoveMouse(title.X + 60, title.Y + 45);
    Settle();
    // Only the outline follows; the form waits for the release.
    EXPECT_EQ(form.BoundsRect(), start);
    const std::vector<platform::COLORREF> during = CornerPixels(moved);
    for (std::size_t i = 0; i < during.size(); ++i)
        EXPECT_EQ(during[i], (~before[i]) & 0xFFFFFFu) << "corner " << i << " is inverted";

    ReleaseMouse(0);
    Settle();
    EXPECT_EQ(form.BoundsRect(), moved);
    EXPECT_EQ(CornerPixels(moved), before) << "the outline is gone";
    EXPECT_EQ(platform::GetCapture(), nullptr);
}

TEST_F(OutlineDrag, ADragByTheBorderSizesTheFormByThatEdge) {
    struct Case {
        const char* edge;
        // The press point from the form's rectangle, and the expected one after a (+25, +15) drag.
        TPoint (*press)(const TRect&);
        TRect (*expected)(const TRect&);
    };
    const Case cases[] = {
        {"right", [](const TRect& r) { return TPoint{r.Right - 2, (r.Top + r.Bottom) / 2}; },
         [](const TRect& r) { return TRect(r.Left, r.Top, r.Right + 25, r.Bottom); }},
        {"bottom", [](const TRect& r) { return TPoint{(r.Left + r.Right) / 2, r.Bottom - 2}; },
         [](const TRect& r) { return TRect(r.Left, r.Top, r.Right, r.Bottom + 15); }},
        {"bottom right", [](const TRect& r) { return TPoint{r.Right - 2, r.Bottom - 2}; },
         [](const TRect& r) { return TRect(r.Left, r.Top, r.Right + 25, r.Bottom + 15); }},
        {"left", [](const TRect& r) { return TPoint{r.Left + 1, (r.Top + r.Bottom) / 2}; },
         [](const TRect& r) { return TRect(r.Left + 25, r.Top, r.Right, r.Bottom); }},
        {"top left", [](const TRect& r) { return TPoint{r.Left + 1, r.Top + 1}; },
         [](const TRect& r) { return TRect(r.Left + 25, r.Top + 15, r.Right, r.Bottom); }},
    };
    for (const Case& c : cases) {
        TForm& form = OutlinedForm();
        const TRect start = form.BoundsRect();
        const TPoint at = c.press(start);
        // Two moves: the first one's distance counts as well.
        Drag(at, {TPoint{at.X + 10, at.Y + 5}, TPoint{at.X + 25, at.Y + 15}});
        EXPECT_EQ(form.BoundsRect(), c.expected(start)) << c.edge;
        form.Hide();
    }
}

TEST_F(OutlineDrag, ASizeNeverGoesBelowTheFormsMinimumSize) {
    TForm& form = OutlinedForm();
    form.Constraints()->MinWidth = 220;
    form.Constraints()->MinHeight = 150;
    const TRect start = form.BoundsRect();
    Drag({start.Left + 1, start.Top + 1}, {TPoint{start.Left + 200, start.Top + 180}});
    EXPECT_EQ(form.BoundsRect(), TRect(start.Right - 220, start.Bottom - 150, start.Right, start.Bottom));

    const TRect second = form.BoundsRect();
    Drag({second.Right - 2, second.Bottom - 2}, {TPoint{second.Left - 50, second.Top - 50}});
    EXPECT_EQ(form.BoundsRect(), TRect(second.Left, second.Top, second.Left + 220, second.Top + 150));
}

TEST_F(OutlineDrag, APressAndReleaseOnTheBorderLeavesTheFormAsItWas) {
    TForm& form = OutlinedForm();
    const TRect start = form.BoundsRect();
    const TPoint corner{start.Right - 2, start.Bottom - 2};
    const std::vector<platform::COLORREF> before = CornerPixels(start);
    Drag(corner, {});
    EXPECT_EQ(form.BoundsRect(), start);
    EXPECT_EQ(CornerPixels(start), before);
}

// Another window taking the mouse ends the drag where it was: the outline
// goes and the form stays.
TEST_F(OutlineDrag, LosingTheMouseDropsTheDragWithoutAMove) {
    TForm& form = OutlinedForm();
    TForm& other = ShownForm(TFormBorderStyle::bsSizeable, 100, 80, "Другое");
    const TRect start = form.BoundsRect();
    const TPoint title = TitlePoint(form);
    const TRect moved(start.Left + 40, start.Top + 30, start.Right + 40, start.Bottom + 30);
    const std::vector<platform::COLORREF> before = CornerPixels(moved);
    MoveMouse(title.X, title.Y);
    PressMouse(0);
    Settle();
    MoveMouse(title.X + 40, title.Y + 30);
    Settle();
    ASSERT_NE(CornerPixels(moved), before);
    platform::SetCapture(other.Handle());
    Settle();
    EXPECT_EQ(CornerPixels(moved), before);
    ReleaseMouse(0);
    Settle();
    EXPECT_EQ(form.BoundsRect(), start);
}

}  // namespace

namespace {

// A document of an MDI form: its bounds are its client's coordinates, its
// outline is drawn where the document is on the screen.
TEST_F(OutlineDrag, ADocumentsOutlineLiesOverItInItsMdiForm) {
    TForm& frame = NewForm(TFormBorderStyle::bsSizeable, 500, 380, "Рамка");
    frame.SetFormStyle(TFormStyle::fsMDIForm);
    frame.Show();
    Settle();
    TForm doc(nullptr);
    doc.SetFormStyle(TFormStyle::fsMDIChild);
    doc.SetCaption("Документ");
    doc.SetBounds(30, 20, 240, 160);
    auto* provider = new TSkinProvider(&doc);
    provider->ResizeMode = TResizeMode::rmBorder;
    doc.Show();
    Settle();
    platform::RECT screen{};
    platform::GetWindowRect(doc.Handle(), &screen);
    // The document lies inside the frame, away from its own coordinates' place on the screen.
    ASSERT_NE(screen.left, doc.Left());
    const TPoint title{screen.left + doc.Width() / 2, screen.top + provider->TitleCenterY};
    const int dx = 40, dy = 25;
    const TRect movedOnScreen(screen.left + dx, screen.top + dy, screen.right + dx, screen.bottom + dy);
    const std::vector<platform::COLORREF> before = CornerPixels(movedOnScreen);

    MoveMouse(title.X, title.Y);
    Settle();
    PressMouse(0);
    Settle();
    MoveMouse(title.X + dx, title.Y + dy);
    Settle();
    EXPECT_EQ(doc.Left(), 30);
    const std::vector<platform::COLORREF> during = CornerPixels(movedOnScreen);
    for (std::size_t i = 0; i < during.size(); ++i)
        EXPECT_EQ(during[i], (~before[i]) & 0xFFFFFFu) << "corner " << i << " is inverted";
    ReleaseMouse(0);
    Settle();
    EXPECT_EQ(doc.Left(), 30 + dx);
    EXPECT_EQ(doc.Top(), 20 + dy);
    platform::GetWindowRect(doc.Handle(), &screen);
    EXPECT_EQ(screen.left, movedOnScreen.Left);
    EXPECT_EQ(screen.top, movedOnScreen.Top);
}

}  // namespace
