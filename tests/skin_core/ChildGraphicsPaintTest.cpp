/*
 * Checks the painting of a container's windowless children into a device context chosen by the
 * caller, at an offset. Coloured blocks are placed in a green container, painted onto a black
 * bitmap, and recognised by single pixels. The blocks count their paint messages, so a test can
 * also tell a child that was never asked from one whose pixels were clipped away. The remaining
 * tests cover failing children, empty clips, hidden containers, MDI frames and tool buttons, where
 * the rules decide which children get a message at all.
 */
#include "SkinnedTestWindows.h"

#include "skin/core/ctrlutils/ChildGraphicsPaint.h"

#include "tests/skin_core/PixelFixtures.h"

#include "ui/controls/ToolBar.h"
#include "ui/core/Exceptions.h"
#include "ui/graphics/Canvas.h"

#include "platform/display/Display.h"
#include "platform/gdi/Clipping.h"
#include "platform/gdi/DeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"

#include <gtest/gtest.h>

namespace {

// Fills itself with one colour value, paints only its left half, or fails.
class TBlock : public TGraphicControl {
public:
    TBlock(TComponent* owner, platform::COLORREF color) : TGraphicControl(owner), color_(color) {}
    bool fails = false;
    bool halfOnly = false;
    int paints = 0;

protected:
    // The device context comes in WParam of the paint message. The count goes up before the
    // failure is thrown, so a failed attempt is counted too.
    void WndProc(TMessage& message) override {
        if (message.Msg != platform::WM_PAINT) return TGraphicControl::WndProc(message);
        ++paints;
        if (fails) throw Exception("Не нарисовано");
        auto dc = reinterpret_cast<platform::HDC>(message.WParam);
        platform::RECT r{0, 0, halfOnly ? Width() / 2 : Width(), Height()};
        platform::HBRUSH brush = platform::CreateSolidBrush(color_);
        platform::FillRect(dc, &r, brush);
        platform::DeleteObject(brush);
    }

private:
    platform::COLORREF color_;
};

// The container has no owner and is held by the unique_ptr, declared after the form so that it is
// destroyed first. The blocks belong to the container and are never deleted by the tests.
class ChildGraphics : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    ChildGraphics() {
        host.SetBounds(0, 0, 200, 100);
        container->SetParent(&host);
        container->SetBounds(0, 0, 100, 60);
        container->SetColor(0x00FF00);  // green
        first->SetParent(container.get());
        first->SetBounds(10, 10, 20, 20);
        second->SetParent(container.get());
        second->SetBounds(50, 10, 20, 20);
        container->HandleNeeded();
    }
    TForm host{nullptr};
    std::unique_ptr<TRecordingPanel> container = std::make_unique<TRecordingPanel>(nullptr, false);
    TBlock* first = new TBlock(container.get(), 0x0000FF);   // red
    TBlock* second = new TBlock(container.get(), 0xFF0000);  // blue
    std::unique_ptr<TBitmap> target = SolidBitmap32(120, 80, 0xFF000000u);
};

// The red block moves from (10, 10) to (15, 17). The blue one covers x from 55 to 74 but fills
// only 55 to 64, so (70, 18) shows whether the container's background was painted beneath it.
TEST_F(ChildGraphics, PaintsEachChildOverTheBackgroundAtItsPlacePlusTheOffset) {
    second->halfOnly = true;
    PaintChildGraphicControls(target->Canvas()->Handle(), container.get(), false, TPoint{5, 7});
    // Alpha is masked off where something was painted, because only the colour matters there.
    // Untouched pixels are compared whole, alpha included.
    EXPECT_EQ(ReadPixel32(*target, 15, 17) & 0xFFFFFF, 0xFF0000u) << "red at (10, 10) + (5, 7)";
    EXPECT_EQ(ReadPixel32(*target, 56, 18) & 0xFFFFFF, 0x0000FFu) << "blue half";
    EXPECT_EQ(ReadPixel32(*target, 70, 18) & 0xFFFFFF, 0x00FF00u) << "the container's green under the other half";
    EXPECT_EQ(ReadPixel32(*target, 2, 2), 0xFF000000u) << "nothing outside the children";
    EXPECT_EQ(ReadPixel32(*target, 40, 20), 0xFF000000u) << "nothing between them";
}

// The first block would cover x from 5 to 24, yet even its part inside the container stays black:
// a negative left edge drops the child altogether. The second would cover 100 to 119 and is cut at
// 110, the container's width of 100 plus the offset.
TEST_F(ChildGraphics, AChildStartingLeftOfTheContainerIsLeftOutAndOneCrossingItsRightEdgeIsCut) {
    first->SetBounds(-5, 40, 20, 10);
    second->SetBounds(90, 2, 20, 10);
    PaintChildGraphicControls(target->Canvas()->Handle(), container.get(), false, TPoint{10, 10});
    const struct {
        int x, y;
        std::uint32_t pixel;
        const char* what;
    } cases[] = {
        {5, 50, 0xFF000000u, "left of the container"},
        {10, 50, 0xFF000000u, "the left child's part inside"},
        {24, 59, 0xFF000000u, "the left child's last pixel"},
        {100, 12, 0x0000FFu, "the right child's first column"},
        {109, 21, 0x0000FFu, "the right child's last column inside"},
        {110, 12, 0xFF000000u, "right of the container"},
        {50, 30, 0xFF000000u, "between the children"},
    };
    for (const auto& c : cases) {
        const std::uint32_t pixel = ReadPixel32(*target, c.x, c.y);
        EXPECT_EQ(c.pixel == 0xFF000000u ? pixel : pixel & 0xFFFFFF, c.pixel) << c.what;
    }
}

// The exception thrown by the first block must not leave the call, or the test would fail here and
// the second block would never be painted.
TEST_F(ChildGraphics, AFailingChildLeavesTheOthersPainted) {
    first->fails = true;
    PaintChildGraphicControls(target->Canvas()->Handle(), container.get(), false, TPoint{0, 0});
    EXPECT_EQ(first->paints, 1);
    EXPECT_EQ(ReadPixel32(*target, 55, 15) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(ChildGraphics, AnEmptyClipPaintsNothingAndTellsTheContainer) {
    platform::HDC dc = target->Canvas()->Handle();
    // The clip is narrowed on the bitmap's own context, so its state is saved first and restored
    // after the call.
    const int saved = platform::SaveDC(dc);
    platform::IntersectClipRect(dc, 0, 0, 0, 0);
    PaintChildGraphicControls(dc, container.get(), false, TPoint{0, 0});
    platform::RestoreDC(dc, saved);
    // With nothing visible no child is asked to paint, and the container gets a single
    // ScPartlyHidden message instead.
    EXPECT_EQ(first->paints + second->paints, 0);
    EXPECT_EQ(container->got.Count(ScPartlyHidden), 1);
}

// The third argument restricts the work to visible containers; with true, a hidden one is skipped
// before any child is reached.
TEST_F(ChildGraphics, HiddenContainerWithOnlyVisibleIsLeftAlone) {
    container->Hide();
    PaintChildGraphicControls(target->Canvas()->Handle(), container.get(), true, TPoint{0, 0});
    EXPECT_EQ(first->paints + second->paints, 0);
}

// The redraw message needs both conditions, an MDI frame and an aligned child. Either one alone
// gives none, while the paint itself happens once in every case.
TEST_F(ChildGraphics, OnlyAnMdiFramesAlignedGraphicChildrenAreToldToRedrawBeforeTheyPaint) {
    const struct {
        const char* name;
        TFormStyle style;
        TAlign align;
        int redraws;
    } cases[] = {
        {"aligned on an MDI frame", TFormStyle::fsMDIForm, TAlign::alTop, 1},
        {"placed on an MDI frame", TFormStyle::fsMDIForm, TAlign::alNone, 0},
        {"aligned on a plain form", TFormStyle::fsNormal, TAlign::alTop, 0},
    };
    for (const auto& c : cases) {
        TForm frame(nullptr);
        frame.SetFormStyle(c.style);
        frame.SetBounds(0, 0, 200, 150);
        auto* child = new TRecordingGraphic(&frame);
        child->SetParent(&frame);
        child->SetBounds(10, 10, 60, 20);
        child->SetAlign(c.align);
        frame.HandleNeeded();
        PaintChildGraphicControls(target->Canvas()->Handle(), &frame, false, TPoint{0, 0});
        EXPECT_EQ(child->got.Count(ScRedrawNow), c.redraws) << c.name;
        EXPECT_EQ(child->got.paints, 1) << c.name;
    }
}

// A tool button that counts the paints it is asked for.
class TCountingToolButton : public TToolButton {
public:
    using TToolButton::TToolButton;
    int paints = 0;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == platform::WM_PAINT) ++paints;
        TToolButton::WndProc(message);
    }
};

// Plain, check and drop-down buttons receive no paint message, while separators and dividers are
// painted like other graphic children.
TEST_F(ChildGraphics, ToolButtonsThatDrawThemselvesAreLeftToTheirBar) {
    const struct {
        TToolButtonStyle style;
        int paints;
    } cases[] = {{TToolButtonStyle::tbsButton, 0},
                 {TToolButtonStyle::tbsCheck, 0},
                 {TToolButtonStyle::tbsDropDown, 0},
                 {TToolButtonStyle::tbsSeparator, 1},
                 {TToolButtonStyle::tbsDivider, 1}};
    for (const auto& c : cases) {
        auto* button = new TCountingToolButton(container.get());
        button->SetParent(container.get());
        button->SetStyle(c.style);
        // This place overlaps neither block, so the button can't hide them.
        button->SetBounds(75, 30, 20, 20);
        PaintChildGraphicControls(target->Canvas()->Handle(), container.get(), false, TPoint{0, 0});
        EXPECT_EQ(button->paints, c.paints) << static_cast<int>(c.style);
        EXPECT_EQ(first->paints, 1) << "the other graphic children still paint";
        // Each style is a separate draw, so the count starts again at zero, and deleting the
        // button leaves just one in the container for the next round.
        first->paints = 0;
        delete button;
    }
}

}  // namespace
