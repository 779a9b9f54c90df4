// The grid wrapper recolours a grid through the colour properties it
// publishes, skips those it lacks, and gives each one its own value back.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/wrappers/GridWnd.h"
#include "skin/forms/scrollbars/ScrollBar.h"

#include "skin/core/colors/ColorOps.h"
#include "skin/core/data/SkinColors.h"

#include "ui/controls/Grids.h"
#include "ui/core/PublishedProperties.h"

#include "platform/window/ScrollBars.h"
#include "platform/window/WindowMessages.h"

namespace {

// A grid family's fixed-cell look, held by the grid as "ControlLook".
class TGridLookForTest : public TPersistent {
    // The macro goes with a StaticClass defined out of line below, which lists the properties that
    // can be reached by name.
    DECLARE_CLASS_INFO
public:
    // Starts as none on purpose: after unhooking, this colour is expected back as clBtnFace, while
    // the other three return exactly as set here.
    int FixedGradientFrom = static_cast<int>(clNone);
    int FixedGradientTo = static_cast<int>(clGreen);
    int FixedGradientMirrorFrom = static_cast<int>(clNavy);
    int FixedGradientMirrorTo = static_cast<int>(clTeal);
};

// The published names are what paths such as "ControlLook.FixedGradientTo" look up after the dot,
// so renaming one here breaks the table in the look test.
const TClassInfo& TGridLookForTest::StaticClass() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid.
    static const TClassInfo info =
        TPublished<TGridLookForTest>("TGridLookForTest", TPersistent::StaticClass())
            .Integer("FixedGradientFrom", &TGridLookForTest::FixedGradientFrom, &TGridLookForTest::FixedGradientFrom)
            .Integer("FixedGradientTo", &TGridLookForTest::FixedGradientTo, &TGridLookForTest::FixedGradientTo)
            .Integer("FixedGradientMirrorFrom", &TGridLookForTest::FixedGradientMirrorFrom,
                     &TGridLookForTest::FixedGradientMirrorFrom)
            .Integer("FixedGradientMirrorTo", &TGridLookForTest::FixedGradientMirrorTo,
                     &TGridLookForTest::FixedGradientMirrorTo)
            .Build();
    return info;
}

// A string grid of another family: grid line colours and a "ControlLook".
class TLookGridForTest : public TStringGrid {
    DECLARE_CLASS_INFO
public:
    using TStringGrid::TStringGrid;
    // These three defaults differ from one another, so a value given back to the wrong property
    // shows up in the look test.
    int GridLineColor = static_cast<int>(clSilver);
    int GridFixedLineColor = static_cast<int>(clGray);
    int SelectionColor = static_cast<int>(clHighlight);
    // Held by value: the "ControlLook" getter hands out this member's address, which is good only
    // as long as the grid lives.
    TGridLookForTest Look;
};

// Besides its own three integers it publishes the nested look as an object, which lets a dotted
// path step from the grid into the look's properties.
const TClassInfo& TLookGridForTest::StaticClass() {
    static const TClassInfo info =
        TPublished<TLookGridForTest>("TLookGridForTest", TStringGrid::StaticClass())
            .Integer("GridLineColor", &TLookGridForTest::GridLineColor, &TLookGridForTest::GridLineColor)
            .Integer("GridFixedLineColor", &TLookGridForTest::GridFixedLineColor,
                     &TLookGridForTest::GridFixedLineColor)
            .Integer("SelectionColor", &TLookGridForTest::SelectionColor, &TLookGridForTest::SelectionColor)
            .Object("ControlLook", &TGridLookForTest::StaticClass, [](TLookGridForTest& g) { return &g.Look; },
                    nullptr)
            .Build();
    return info;
}

// A grid of the family with alternating row colours (no line parameters, no detail panel).
class TRowGridForTest : public TStringGrid {
    DECLARE_CLASS_INFO
public:
    using TStringGrid::TStringGrid;
    // Both rows start equal; the row colour test assigns its own pair before it wraps the grid.
    int EvenRowColor = static_cast<int>(clNone);
    int OddRowColor = static_cast<int>(clNone);
};

const TClassInfo& TRowGridForTest::StaticClass() {
    static const TClassInfo info =
        TPublished<TRowGridForTest>("TRowGridForTest", TStringGrid::StaticClass())
            .Integer("EvenRowColor", &TRowGridForTest::EvenRowColor, &TRowGridForTest::EvenRowColor)
            .Integer("OddRowColor", &TRowGridForTest::OddRowColor, &TRowGridForTest::OddRowColor)
            .Build();
    return info;
}

// A grid with line colours and no "ControlLook".
class TLineGridForTest : public TStringGrid {
    DECLARE_CLASS_INFO
public:
    using TStringGrid::TStringGrid;
    int GridLineColor = static_cast<int>(clSilver);
};

const TClassInfo& TLineGridForTest::StaticClass() {
    static const TClassInfo info =
        TPublished<TLineGridForTest>("TLineGridForTest", TStringGrid::StaticClass())
            .Integer("GridLineColor", &TLineGridForTest::GridLineColor, &TLineGridForTest::GridLineColor)
            .Build();
    return info;
}

// A grid bound to data: it reads where it is scrolled from its window's scroll information.
class TDataGridForTest : public TStringGrid {
    DECLARE_CLASS_INFO
public:
    using TStringGrid::TStringGrid;
    // No test sets this. Apart from its class name, publishing the property is all that tells this
    // grid from a plain TStringGrid.
    int DataSource = 0;
};

const TClassInfo& TDataGridForTest::StaticClass() {
    static const TClassInfo info = TPublished<TDataGridForTest>("TDataGridForTest", TStringGrid::StaticClass())
                                       .Integer("DataSource", &TDataGridForTest::DataSource, &TDataGridForTest::DataSource)
                                       .Build();
    return info;
}

// Holds one form, and at most one wrapped grid at a time; a test makes its grid with NewGrid and
// then skins it with Wrap.
class GridWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        form = &ShownForm(TFormBorderStyle::bsSingle, 420, 300);
    }
    void TearDown() override {
        // The wrapper holds a pointer to the common data and one to the manager, so it goes first,
        // then the data, and the base fixture is torn down last.
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    // The form is passed as the grid's owner, so tests don't delete the grid. Settle lets the new
    // window finish its pending work before anything is read from it.
    template <class Grid>
    Grid* NewGrid() {
        auto* grid = new Grid(form);
        grid->SetBounds(10, 10, 300, 200);
        grid->SetParent(form);
        Settle();
        return grid;
    }
    // Skins the grid with the chosen wrapper class. It may be called again for another grid, as
    // the row colour test does for each case.
    template <class Wrapper = TxGridWnd>
    void Wrap(TCustomGrid* grid) {
        // The old wrapper must go before the next line replaces the common data it points to.
        wrapper.reset();
        data = std::make_unique<TSkCommonData>(grid, true);
        wrapper = MakeWrapper<Wrapper>(false, grid->Handle(), "", &manager, data.get());
        // The skin's colours are given in the first painting.
        grid->Invalidate();
        Settle();
    }

    TForm* form = nullptr;
    // Declared before the wrapper, so that plain member destruction also removes the wrapper
    // first.
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxGridWnd> wrapper;
};

TEST_F(GridWrapperTest, AGridWithoutALookKeepsItsLineColoursAndTakesTheSkinsFixedColour) {
    auto* grid = NewGrid<TStringGrid>();
    // Yellow is set before wrapping so that the end of the test tells a restored value from a
    // reset to the default face colour.
    grid->SetFixedColor(clYellow);
    Wrap(grid);
    EXPECT_EQ(static_cast<std::uint32_t>(ColorToRGB(grid->FixedColor())), GlobalBackColor(manager.Skin()));
    // Asserted rather than expected, because the next line reads element 0.
    ASSERT_EQ(wrapper->SavedColors().size(), 1u) << "only what the grid publishes";
    EXPECT_EQ(wrapper->SavedColors()[0].Path, "FixedColor");
    wrapper->Unhook(true);
    EXPECT_EQ(grid->FixedColor(), clYellow);
}

// One table serves both halves: each path is compared with the skin's colour while wrapped, then
// with the grid's own colour after Unhook.
TEST_F(GridWrapperTest, AGridWithALookTakesTheSkinsLinesAndGradientsAndGetsItsOwnBack) {
    auto* grid = NewGrid<TLookGridForTest>();
    Wrap(grid);
    const TSkinContent& skin = manager.Skin();
    const std::uint32_t back = GlobalBackColor(skin), hot = GlobalHotColor(skin), edit = EditFontColor(skin);
    struct Case {
        const char* path;
        std::uint32_t skinned;
        // May be a system colour such as clBtnFace, so it goes through ColorToRGB before being
        // compared with what the property reads.
        TColor restored;
    } const cases[] = {
        {"FixedColor", back, clBtnFace},
        {"GridLineColor", MixTwoColors(hot, edit, 0.7), clSilver},
        {"GridFixedLineColor", static_cast<std::uint32_t>(manager.SkinData().BorderColor), clGray},
        {"SelectionColor", SelectionColor(skin, true), clHighlight},
        {"ControlLook.FixedGradientFrom", MixTwoColors(back, hot, 0.5), clBtnFace},  // none comes back as the face
        {"ControlLook.FixedGradientTo", back, clGreen},
        {"ControlLook.FixedGradientMirrorFrom", MixTwoColors(back, 0x000000, 0.95), clNavy},
        {"ControlLook.FixedGradientMirrorTo", MixTwoColors(back, 0xFFFFFF, 0.9), clTeal},
    };
    for (const Case& c : cases) EXPECT_EQ(GridColorPropertyRGB(*grid, c.path), c.skinned) << c.path;
    EXPECT_EQ(GridColorPropertyRGB(*grid, "LineColors.DataColor"), 0u) << "a missing holder reads as 0";
    // Writing through a missing holder reports false instead of failing the program.
    EXPECT_FALSE(SetGridColorProperty(*grid, "LineColors.DataColor", clRed));
    wrapper->Unhook(true);
    for (const Case& c : cases)
        EXPECT_EQ(GridColorPropertyRGB(*grid, c.path), static_cast<std::uint32_t>(ColorToRGB(c.restored))) << c.path;
}

// The first case has differing rows and takes the skin's pair. The second has white on both and
// stays 0xFFFFFF. In the third, none against silver still counts as alternating, so it is skinned
// like the first.
TEST_F(GridWrapperTest, RowColoursAlternateInTheSkinOnlyWhereTheyAlternatedBefore) {
    const TSkinContent& skin = manager.Skin();
    const std::uint32_t hot = GlobalHotColor(skin), edit = EditFontColor(skin);
    struct Case {
        TColor even, odd;
        std::uint32_t skinnedEven, skinnedOdd;
        TColor restoredEven, restoredOdd;
    } const cases[] = {
        {clWhite, clSilver, MixTwoColors(edit, hot, 0.1), hot, clWhite, clSilver},
        {clWhite, clWhite, 0xFFFFFF, 0xFFFFFF, clWhite, clWhite},
        // None is kept as the window's colour, which draws the same.
        {clNone, clSilver, MixTwoColors(edit, hot, 0.1), hot, clWindow, clSilver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.even) + "/" + std::to_string(c.odd));
        auto* grid = NewGrid<TRowGridForTest>();
        grid->EvenRowColor = static_cast<int>(c.even);
        grid->OddRowColor = static_cast<int>(c.odd);
        Wrap<TxExtGridWnd>(grid);
        EXPECT_EQ(GridColorPropertyRGB(*grid, "EvenRowColor"), c.skinnedEven);
        EXPECT_EQ(GridColorPropertyRGB(*grid, "OddRowColor"), c.skinnedOdd);
        // The fixed colour is taken in all three cases, whether or not the rows alternate.
        EXPECT_EQ(static_cast<std::uint32_t>(ColorToRGB(grid->FixedColor())), GlobalBackColor(skin));
        wrapper->Unhook(true);
        // Compares the raw values, not RGB, so clWindow is told apart from a plain white of the
        // same look.
        EXPECT_EQ(grid->EvenRowColor, static_cast<int>(c.restoredEven));
        EXPECT_EQ(grid->OddRowColor, static_cast<int>(c.restoredOdd));
    }
}

// Line colours the program sets while the skin is on stay once it goes:
// the skin never changes them on a grid without a "ControlLook".
TEST_F(GridWrapperTest, AGridWithoutALookKeepsTheLineColoursSetWhileSkinned) {
    auto* grid = NewGrid<TLineGridForTest>();
    Wrap(grid);
    EXPECT_EQ(grid->GridLineColor, static_cast<int>(clSilver)) << "left alone by the skin";
    // Set after wrapping: had the wrapper saved silver at the start, Unhook would put silver back
    // over this red.
    grid->GridLineColor = static_cast<int>(clRed);
    wrapper->Unhook(true);
    EXPECT_EQ(grid->GridLineColor, static_cast<int>(clRed));
    // Shows that Unhook did restore something, so the red above did not survive merely because
    // nothing ran.
    EXPECT_EQ(grid->FixedColor(), clBtnFace) << "the fixed colour still comes back";
}

// The slider dragged on the skinned bar: a data-bound grid finds the
// dragged place in its window's scroll information as it hears the drag.
TEST_F(GridWrapperTest, ADataBoundGridReadsTheSkinnedSlidersDraggedPlace) {
    auto* grid = NewGrid<TDataGridForTest>();
    // Far more rows than fit into a grid 200 pixels high, so there is a vertical bar with room to
    // drag.
    grid->SetRowCount(200);
    Wrap(grid);
    ASSERT_NE(wrapper->VertBar, nullptr);
    platform::SCROLLINFO before{};
    before.fMask = platform::SIF_ALL;
    ASSERT_TRUE(platform::GetScrollInfo(grid->Handle(), platform::SB_VERT, &before));
    // The dragged place, 37, must lie inside the scroll range, or it could be clamped and the last
    // check would mean nothing.
    ASSERT_GT(before.nMax, 40);
    constexpr int kDragged = 37;
    // Puts the slider's place straight into the skinned bar, standing in for a mouse drag.
    wrapper->VertBar->Info.nTrackPos = kDragged;
    // WM_VSCROLL carries the thumb's position in the high word of its first parameter. Here that
    // word is 0, so a 37 found afterwards can only have come from the bar's nTrackPos.
    platform::SendMessage(grid->Handle(), platform::WM_VSCROLL, platform::SB_THUMBTRACK, 0);
    platform::SCROLLINFO after{};
    after.fMask = platform::SIF_ALL;
    ASSERT_TRUE(platform::GetScrollInfo(grid->Handle(), platform::SB_VERT, &after));
    EXPECT_EQ(after.nPos, kDragged);
}

}  // namespace
