/*
 * Drives a TSplitter with simulated mouse input and checks how the panel beside it and the panel
 * filling the rest share the form. A test calls Build first, which creates the controls and shows
 * the form; Drag then plays a press, four moves and a release, while OnMoved records the
 * neighbour's size in `moves`. One parameterised test covers the four sides and both limits. The
 * others cover the starting layout, a click in place, a changed minimum, a hidden neighbour and
 * the right button.
 */
#include "ControlFixture.h"

#include "ui/controls/Panels.h"
#include "ui/controls/Splitter.h"

namespace {

class SplitterControl : public ControlFixture {
protected:
    // A form 400 x 300 (client) holding, in this order, a panel aligned to
    // `side`, a splitter on the same side (so aligned next to the panel) and
    // a panel filling the rest.
    void Build(TAlign side, int size) {
        form->SetClientSize(400, 300);
        neighbour = new TPanel(form.get());
        neighbour->SetParent(form.get());
        neighbour->SetAlign(side);
        if (side == TAlign::alLeft || side == TAlign::alRight) neighbour->SetWidth(size);
        else neighbour->SetHeight(size);
        splitter = new TSplitter(form.get());
        splitter->SetParent(form.get());
        splitter->SetAlign(side);
        // A bar at the top or bottom is thin along its height, so the thickness is set there; a
        // left or right bar keeps the width it was built with.
        if (!Vertical(side)) splitter->SetHeight(TSplitter::DefaultWidth);
        rest = new TPanel(form.get());
        rest->SetParent(form.get());
        rest->SetAlign(TAlign::alClient);
        // Stores the size at the moment of the notice, so `moves` shows both how often OnMoved
        // fired and what the neighbour measured then.
        splitter->OnMoved = [this](TObject*) { moves.push_back(Size(neighbour)); };
        ShowForm();
    }
    static bool Vertical(TAlign side) { return side == TAlign::alLeft || side == TAlign::alRight; }
    int Size(TControl* c) const { return Vertical(splitter->Align()) ? c->Width() : c->Height(); }
    // Presses the left button in the middle of the splitter, moves the mouse
    // by `delta` along its axis (in steps) and lets go.
    void Drag(int delta) {
        // Taken once, before the press: the bar moves during the drag, so a start read again later
        // would add the distance already covered.
        const TPoint start = form->ClientToScreen(
            {splitter->Left() + splitter->Width() / 2, splitter->Top() + splitter->Height() / 2});
        platform::testing::MoveMouse(start.X, start.Y);
        Pump();
        platform::testing::PressMouse(0);
        Pump();
        const bool vertical = Vertical(splitter->Align());
        // Integer division truncates the steps in between, but the last one is exactly `delta`: 50
        // gives 12, 25, 37, 50.
        for (int step = 1; step <= 4; ++step) {
            const int d = delta * step / 4;
            platform::testing::MoveMouse(start.X + (vertical ? d : 0), start.Y + (vertical ? 0 : d));
            Pump();
        }
        platform::testing::ReleaseMouse(0);
        Pump();
    }

    TPanel* neighbour = nullptr;
    TSplitter* splitter = nullptr;
    TPanel* rest = nullptr;
    std::vector<int> moves;
};

TEST_F(SplitterControl, SitsBetweenItsNeighbourAndTheRest) {
    Build(TAlign::alLeft, 100);
    EXPECT_EQ(splitter->Left(), 100);
    EXPECT_EQ(splitter->Width(), TSplitter::DefaultWidth);
    EXPECT_EQ(splitter->ResizedControl(), neighbour);
    EXPECT_EQ(rest->Left(), 100 + TSplitter::DefaultWidth);
    EXPECT_EQ(splitter->Cursor(), crHSplit);
}

struct DragCase {
    TAlign side;
    int delta;           // mouse movement along the axis, in pixels
    int expectedSize;    // the neighbour's size afterwards
};

// Takes Build and Drag from the fixture and the case from the parameter interface. On the right
// and bottom the signs turn round: moving by -60 widens a right panel from 100 to 160.
class SplitterDrag : public SplitterControl, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SplitterDrag, ResizesTheNeighbourAndTheRestFollows) {
    const DragCase c = GetParam();
    Build(c.side, 100);
    Drag(c.delta);
    EXPECT_EQ(Size(neighbour), c.expectedSize);
    const int total = Vertical(c.side) ? form->ClientWidth() : form->ClientHeight();
    // Catches a rest panel that was not laid out again: for alLeft and 60 the sum is 160 + 3 + 237
    // = 400.
    EXPECT_EQ(Size(neighbour) + Size(splitter) + Size(rest), total) << "the rest takes what is left";
    ASSERT_EQ(moves.size(), 1u) << "one notice for the whole drag";
    EXPECT_EQ(moves[0], c.expectedSize);
    EXPECT_EQ(splitter->Cursor(), Vertical(c.side) ? crHSplit : crVSplit);
}

// The form's client is 400 x 300; the minimum is 30 on both sides of the bar.
INSTANTIATE_TEST_SUITE_P(
    Sides, SplitterDrag,
    ::testing::Values(DragCase{TAlign::alLeft, 60, 160}, DragCase{TAlign::alLeft, -40, 60},
                      DragCase{TAlign::alLeft, -200, TSplitter::DefaultMinSize},
                      DragCase{TAlign::alLeft, 500, 400 - TSplitter::DefaultWidth - TSplitter::DefaultMinSize},
                      DragCase{TAlign::alRight, -60, 160}, DragCase{TAlign::alRight, 40, 60},
                      DragCase{TAlign::alTop, 50, 150}, DragCase{TAlign::alTop, 400, 300 - 3 - 30},
                      DragCase{TAlign::alBottom, -50, 150}, DragCase{TAlign::alBottom, 90, 30}));

TEST_F(SplitterControl, AClickWithoutMovingChangesNothing) {
    Build(TAlign::alLeft, 100);
    Drag(0);
    EXPECT_EQ(neighbour->Width(), 100);
    EXPECT_TRUE(moves.empty());
}

// The first drag asks for 100 - 90 = 10 and stops at 80. The second starts from there, asks for
// 480 and stops at 400 - 3 - 80 = 317, which leaves the rest its 80. A minimum of 0 is raised to
// 1.
TEST_F(SplitterControl, TheMinimumIsKeptOnBothSides) {
    Build(TAlign::alLeft, 100);
    splitter->SetMinSize(80);
    Drag(-90);
    EXPECT_EQ(neighbour->Width(), 80);
    Drag(400);
    EXPECT_EQ(rest->Width(), 80);
    splitter->SetMinSize(0);
    EXPECT_EQ(splitter->MinSize(), 1);
}

TEST_F(SplitterControl, WithoutAVisibleNeighbourNothingMoves) {
    Build(TAlign::alLeft, 100);
    neighbour->SetVisible(false);
    EXPECT_EQ(splitter->ResizedControl(), nullptr);
    // Read after the neighbour is hidden, so the layout change from hiding it is not mistaken for
    // an effect of the drag.
    const int restWidth = rest->Width();
    Drag(50);
    EXPECT_EQ(rest->Width(), restWidth);
    EXPECT_TRUE(moves.empty());
}

TEST_F(SplitterControl, TheRightButtonDoesNotDrag) {
    Build(TAlign::alLeft, 100);
    // One pixel inside the bar, which is only 3 wide, and halfway down the 300 pixel client
    // height.
    const TPoint start = form->ClientToScreen({splitter->Left() + 1, 150});
    platform::testing::MoveMouse(start.X, start.Y);
    platform::testing::PressMouse(1);
    Pump();
    platform::testing::MoveMouse(start.X + 50, start.Y);
    Pump();
    platform::testing::ReleaseMouse(1);
    Pump();
    EXPECT_EQ(neighbour->Width(), 100);
    EXPECT_TRUE(moves.empty());
}

}  // namespace
