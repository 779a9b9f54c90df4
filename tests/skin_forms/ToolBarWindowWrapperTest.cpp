// The bare tool-bar window wrapper: it paints the whole bar from what the
// window answers of its buttons — the tool-button section in each
// button's state, separators showing the bar where the skin has no divider
// mask, disabled buttons faded over the bar — and splits captions too wide
// for one line after the last word that fits.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/wrappers/ToolBarWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"

#include "ui/controls/ToolBar.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/ImageList.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/text/Fonts.h"
#include "platform/window/Input.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Each test gets a fresh form with a skinned bar of four items: index 0 a button, 1 a separator, 2
// and 3 buttons. The tests address them by these numbers, so a change to the order in SetUp has to
// be followed in all of them. State is judged by pixels: move the mouse or change a property,
// repaint, then compare what was painted.
class ToolBarWindowWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        form = &ShownForm(TFormBorderStyle::bsSingle, 320, 200);
        bar = new TToolBar(form);
        bar->SetParent(form);
        for (TToolButtonStyle style : {TToolButtonStyle::tbsButton, TToolButtonStyle::tbsSeparator,
                                       TToolButtonStyle::tbsButton, TToolButtonStyle::tbsButton}) {
            auto* b = new TToolButton(form);
            b->SetStyle(style);
            b->SetParent(bar);
        }
        Settle();
        data = std::make_unique<TSkCommonData>(bar, true);
        wrapper = MakeWrapper<TxToolBarWnd>(false, bar->Handle(), "BAR", &manager, data.get());
        Repaint();
    }
    // The wrapper was handed a raw pointer to data, so it has to go first; both go before the base
    // fixture tears down what it set up.
    void TearDown() override {
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    // RDW_UPDATENOW makes the window paint before the call returns, so pixels read afterwards show
    // the current state and not the last one.
    void Repaint() {
        platform::RedrawWindow(bar->Handle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW);
        Settle();
    }
    // Coordinates are those of BoundsRect. The top byte is masked off so that equality compares
    // the three colour channels alone.
    std::uint32_t Pixel(int x, int y) const {
        return platform::testing::WindowPixels(bar->Handle())->Get(x, y) & 0xFFFFFFu;
    }
    // Samples one point, 3 pixels in from the left edge at half height. As the offset is the same
    // for each index, buttons in the same state can be compared for exact equality.
    std::uint32_t Face(int index) const {
        const TRect r = bar->Buttons(index)->BoundsRect();
        return Pixel(r.Left + 3, (r.Top + r.Bottom) / 2);
    }
    // The largest difference in a single channel, not a sum: 0x102030 against 0x132010 gives 32, 0
    // and 3 from the low byte up, so 32. The tests take a gap above 8 as a visibly different look.
    static int ChannelGap(std::uint32_t a, std::uint32_t b) {
        int gap = 0;
        for (int shift : {0, 8, 16})
            gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
        return gap;
    }
    void MouseTo(int index) {
        const TRect r = bar->Buttons(index)->BoundsRect();
        const TPoint p = bar->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        // Going one pixel aside first makes the second call a real change of position even if the
        // pointer already rests at the centre.
        platform::testing::MoveMouse(p.X + 1, p.Y);
        platform::testing::MoveMouse(p.X, p.Y);
        Settle();
        Repaint();
    }

    TForm* form = nullptr;
    TToolBar* bar = nullptr;
    // Declared before wrapper, so that even plain member destruction would drop the wrapper first.
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxToolBarWnd> wrapper;
};

}  // namespace

TEST_F(ToolBarWindowWrapperTest, ButtonsTakeTheirLookFromTheMouseAndTheirState) {
    MouseTo(0);
    // Button 2 is sampled while the mouse is over button 0, which makes it the reference for the
    // normal look.
    const std::uint32_t hot = Face(0), normal = Face(2);
    EXPECT_GT(ChannelGap(hot, normal), 8) << "the button under the mouse is hot";
    EXPECT_EQ(Face(3), normal);
    // Held down by the mouse, the button is pressed: a third look.
    platform::testing::PressMouse(0);
    Settle();
    Repaint();
    const std::uint32_t pressed = Face(0);
    EXPECT_GT(ChannelGap(pressed, hot), 8);
    EXPECT_GT(ChannelGap(pressed, normal), 8);
    platform::testing::ReleaseMouse(0);
    Settle();
    // Moving on to button 3 checks both directions: button 0 must drop back to exactly the normal
    // colour, and button 3 must take exactly the hot one.
    MouseTo(3);
    EXPECT_EQ(Face(0), normal);
    EXPECT_EQ(Face(3), hot);
}

// A client edge moves the buttons in from the window's corner: the hot one
// is still the one under the mouse, to its last pixel and not beyond.
TEST_F(ToolBarWindowWrapperTest, OnABarWithAClientEdgeTheButtonUnderTheMouseIsHot) {
    const auto ex = platform::GetWindowLongPtr(bar->Handle(), platform::GWL_EXSTYLE);
    platform::SetWindowLongPtr(bar->Handle(), platform::GWL_EXSTYLE, ex | platform::WS_EX_CLIENTEDGE);
    // A changed extended style affects the frame only once SWP_FRAMECHANGED has the client area
    // recalculated; the other flags keep size, position and order.
    platform::SetWindowPos(bar->Handle(), nullptr, 0, 0, 0, 0,
                           platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOZORDER |
                               platform::SWP_FRAMECHANGED);
    data->BgDirty = true;
    Repaint();
    // With a border of 0, window and client coordinates coincide and the cases below would prove
    // nothing.
    ASSERT_GT(wrapper->ToolBorder, 0);
    const std::uint32_t normal = Face(2);
    const TRect r = bar->Buttons(0)->BoundsRect();
    // Points are in client coordinates, and Right and Bottom are exclusive, hence the -1. If hit
    // testing mixed up the two origins with a border of 2, the last pixel would count as Right + 1
    // and miss the button. The outside point comes last, so it also shows that the hot look left
    // by the case before is cleared.
    const struct {
        TPoint at;
        bool hot;
        const char* what;
    } cases[] = {
        {{r.Right - 1, r.Bottom - 1}, true, "the button's last pixel"},
        {{r.Left + 1, r.Top + 1}, true, "the button's first pixels"},
        {{r.Left - 1, r.Top - 1}, false, "above and left of the button"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TPoint p = bar->ClientToScreen(c.at);
        platform::testing::MoveMouse(p.X + 1, p.Y);
        platform::testing::MoveMouse(p.X, p.Y);
        Settle();
        Repaint();
        if (c.hot) EXPECT_GT(ChannelGap(Face(0), normal), 8);
        else EXPECT_EQ(Face(0), normal);
    }
}

TEST_F(ToolBarWindowWrapperTest, WithoutADividerMaskASeparatorShowsTheBar) {
    // The premise of the test: a skin that does have this mask would draw a divider, and the
    // comparison with the bare bar would not apply.
    ASSERT_FALSE(manager.Skin().MaskIndexValid(
        manager.FindMaskIndex(manager.FindSectionIndex("DIVIDER"), "DIVIDER", "BORDERSMASK")));
    const TRect r = bar->Buttons(1)->BoundsRect();
    const TBitmap& cache = *data->CacheBitmap;
    // Checks each column but only every third row. The cached bar counts from the window's corner
    // and the pixels from the client's, so ToolBorder is added on the cache side only.
    for (int x = r.Left; x < r.Right; ++x)
        for (int y = r.Top; y < r.Bottom; y += 3)
            ASSERT_EQ(Pixel(x, y), Rgb(cache, x + wrapper->ToolBorder, y + wrapper->ToolBorder)) << x << "," << y;
}

TEST_F(ToolBarWindowWrapperTest, ADisabledButtonIsFortyPercentOverTheBar) {
    // Has to be read before the button is disabled, as it is the colour that gets blended.
    const std::uint32_t normal = Face(2);
    bar->Buttons(2)->SetEnabled(false);
    Repaint();
    const TRect r = bar->Buttons(2)->BoundsRect();
    const std::uint32_t behind = Rgb(*data->CacheBitmap, r.Left + 3 + wrapper->ToolBorder,
                                     (r.Top + r.Bottom) / 2 + wrapper->ToolBorder);
    const std::uint32_t faded = Face(2);
    for (int shift : {0, 8, 16}) {
        const int s = static_cast<int>((behind >> shift) & 0xFF), d = static_cast<int>((normal >> shift) & 0xFF);
        // Per channel the result is 60% bar and 40% button: a bar value of 200 and a button value
        // of 100 give 200 - 0.4 * 100 = 160. The tolerance of 1 allows for rounding.
        EXPECT_NEAR(static_cast<int>((faded >> shift) & 0xFF), std::lround(s - 0.4 * (s - d)), 1) << shift;
    }
}

TEST_F(ToolBarWindowWrapperTest, CaptionsSplitAfterTheLastWordThatFits) {
    TBitmap picture(10, 10);
    TCanvas& canvas = *picture.Canvas();
    // Widths are measured on the same canvas that is passed to SplitCaption, so the cases hold
    // whatever font it has.
    const int word = canvas.TextWidth("Открыть");
    const int two = canvas.TextWidth("Открыть файл");
    // The limit is inclusive: a caption exactly as wide as the space stays whole, while one pixel
    // less moves the second word down. Spaces at the split belong to neither part, even two of
    // them, and a single word that is too wide is kept unbroken with an empty rest.
    const struct {
        const char* text;
        int width;
        const char* first;
        const char* rest;
    } cases[] = {
        {"Открыть файл журнала", two + 1, "Открыть файл", "журнала"},
        {"Открыть файл журнала", two - 1, "Открыть", "файл журнала"},
        {"Открыть  файл", word + 2, "Открыть", "файл"},
        {"Открыть", word - 5, "Открыть", ""},
        {"Открыть файл", two, "Открыть файл", ""},
        {"", 50, "", ""},
    };
    for (const auto& c : cases) {
        const auto [first, rest] = TxToolBarWnd::SplitCaption(canvas, c.text, c.width);
        EXPECT_EQ(first, c.first) << c.text << " in " << c.width;
        EXPECT_EQ(rest, c.rest) << c.text << " in " << c.width;
    }
}

// The captions are written in the font the bar answers WM_GETFONT with: a
// larger font of the bar writes a taller caption.
TEST_F(ToolBarWindowWrapperTest, CaptionsAreWrittenInTheBarsFont) {
    bar->SetShowCaptions(true);
    bar->SetButtonHeight(60);
    bar->SetButtonWidth(70);
    platform::HFONT font = nullptr;
    const auto inner = bar->WindowProc;
    // The lambda holds font by reference, so each inkRows call changes the bar's answer just by
    // assigning it. Other messages go on to the former procedure.
    bar->WindowProc = [&font, inner](TMessage& m) {
        if (m.Msg == platform::WM_GETFONT) m.Result = reinterpret_cast<platform::LRESULT>(font);
        else inner(m);
    };
    // Declared after font and inner, so it runs before they die, also when the test leaves early;
    // otherwise the bar would keep a procedure that refers to a dead local.
    const ScopeExit procedureBack([&] { bar->WindowProc = inner; });
    // The rows where the caption changes the button.
    const auto inkRows = [&](int height) {
        platform::LOGFONTA logFont{};
        // A negative height asks for the character height without internal leading, so -10 and -22
        // compare letter sizes directly.
        logFont.lfHeight = height;
        std::snprintf(logFont.lfFaceName, sizeof logFont.lfFaceName, "%s", "Arial");
        font = platform::CreateFontIndirectA(&logFont);
        const auto shown = [&](const char* caption) {
            bar->Buttons(0)->SetCaption(caption);
            data->BgDirty = true;
            Repaint();
            return platform::testing::WindowPixels(bar->Handle());
        };
        // Both pictures are taken with the same font, so they differ only by the caption. The font
        // is deleted only after the second one is painted.
        const auto with = shown("Ж"), without = shown("");
        platform::DeleteObject(font);
        const TRect r = bar->Buttons(0)->BoundsRect();
        int rows = 0;
        // The bar's window may be lower than its buttons.
        for (int y = r.Top; y < std::min<int>(r.Bottom, with->Height()); ++y) {
            bool ink = false;
            // One differing pixel is enough for the row to count.
            for (int x = r.Left; x < r.Right; ++x) ink = ink || with->Get(x, y) != without->Get(x, y);
            rows += ink ? 1 : 0;
        }
        return rows;
    };
    const int small = inkRows(-10), large = inkRows(-22);
    EXPECT_GT(small, 0);
    EXPECT_GT(large, small + 6) << small << " rows in the small font";
}

// The list's own background colour is set aside before the image is drawn:
// what the image leaves out shows the button, not a filled square.
TEST_F(ToolBarWindowWrapperTest, AnImageLeavesItsBackgroundToTheButton) {
    // TColor keeps red in the low byte, so this is red; Pixel returns red in the high byte, which
    // is why the check below compares with 0xFF0000.
    constexpr TColor kListBackground = 0x0000FF;
    auto images = std::make_unique<TImageList>(nullptr);
    images->SetSize(16, 16);
    TBitmap picture(16, 16);
    picture.Canvas()->Brush()->SetColor(clFuchsia);
    picture.Canvas()->FillRect(TRect(0, 0, 16, 16));
    picture.Canvas()->Brush()->SetColor(clBlack);
    // Covers pixels 6 to 9 both ways, as the right and bottom edges are exclusive. The rest stays
    // fuchsia, the mask colour, and so is left out of the image.
    picture.Canvas()->FillRect(TRect(6, 6, 10, 10));
    images->AddMasked(&picture, clFuchsia);
    images->SetBkColor(kListBackground);
    bar->SetImages(images.get());
    bar->Buttons(0)->SetImageIndex(0);
    bar->SetButtonHeight(40);
    data->BgDirty = true;
    Repaint();
    const TRect r = bar->Buttons(0)->BoundsRect();
    // The image is expected centred across the button and 4 pixels below its top: in a button 40
    // wide it starts 12 pixels in.
    const int left = r.Left + (r.Width() - 16) / 2;
    const int top = r.Top + 4;
    // Black where the image draws, never the list's colour around it.
    EXPECT_EQ(Pixel(left + 8, top + 8), 0u);
    for (const TPoint p : {TPoint{left + 1, top + 1}, TPoint{left + 14, top + 8}})
        EXPECT_NE(Pixel(p.X, p.Y), 0xFF0000u) << p.X << "," << p.Y;
    // The list dies at the end of this body, before TearDown destroys the wrapper, so the bar lets
    // go of it while it still exists.
    bar->SetImages(nullptr);
}

namespace {

TEST_F(ToolBarWindowWrapperTest, TheMouseMakesTheBarHotUnlessTheManagerIsBeingDesigned) {
    for (const bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "designed" : "running");
        // Parks the pointer in the screen's corner and clears the hot window, so the second round
        // cannot pass or fail on what the first one left.
        platform::testing::MoveMouse(0, 0);
        Settle();
        manager.SetHotWindow(nullptr);
        manager.SetComponentStateItem(TComponentStateItem::csDesigning, designing);
        MouseTo(0);
        EXPECT_EQ(manager.HotWindow() == bar->Handle(), !designing);
        // Put back in each round, so that the next one and TearDown meet a manager in its running
        // state; the check above is an EXPECT, so a failure still gets here.
        manager.SetComponentStateItem(TComponentStateItem::csDesigning, false);
    }
}

}  // namespace
