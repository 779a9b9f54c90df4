/*
 * Tests how the skin's button wrappers paint and behave on a push button and a bit button of a
 * shown form. Both start without wrappers; Adapt builds an adapter, which gives them theirs. A
 * test then changes a button's state, style or glyph, calls Repaint, and compares the window's
 * pixels or the wrapper's values with what the skin section, the glyph and the background call
 * for. WrapperOf is of use only after Adapt, and the caption flags test does without both by
 * making its own wrapper.
 */
#include "tests/skin_forms/FormSkinFixture.h"
#include "tests/support/PixelDifferences.h"

#include "skin/forms/adapter/CtrlAdapter.h"
#include "skin/forms/adapter/WrapperKinds.h"
#include "skin/forms/wrappers/BitBtnWnd.h"

#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/controls/BitBtn.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Canvas.h"

#include "platform/text/DrawText.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <string>
#include <vector>

namespace {

using platform::testing::MoveMouse;
using platform::testing::PressMouse;
using platform::testing::ReleaseMouse;

constexpr int kRing = 2;  // the outer pixels compared with the section's mask

class ButtonWrapperTest : public FormSkinTest {
protected:
    // The wrapper makers are registered and the class name TBitBtn is entered in the manager
    // before Adapt can run, so both are in place when the adapter goes through the form. No
    // adapter is made here, which lets a test use the plain buttons first.
    void SetUp() override {
        FormSkinTest::SetUp();
        RegisterWindowWrapperMakers();
        form = &NewForm(TFormBorderStyle::bsSizeable, 420, 320);
        manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::BitBtn), "TBitBtn");
        manager.Loaded();
        button = new TButton(form);
        button->SetBounds(20, 20, 110, 30);
        button->SetCaption("Пуск");
        button->SetParent(form);
        button->OnClick = [this](TObject*) { ++clicks; };
        bitBtn = new TBitBtn(form);
        bitBtn->SetBounds(20, 80, 120, 40);
        bitBtn->SetCaption("Журнал");
        bitBtn->SetParent(form);
        form->Show();
        Settle();
    }
    // Moving the focus to the bit button leaves the push button in state 0. Tests that take its
    // normal look as their starting point depend on this.
    void Adapt() {
        bitBtn->SetFocus();  // a focused push button paints hot
        adapter = std::make_unique<TxCtrlAdapter>(*lastProvider);
        adapter->AddAllItems();
        Settle();
    }
    // The adapter is released before the base fixture tears down, since it was built on a provider
    // that the base fixture keeps track of.
    void TearDown() override {
        adapter.reset();
        FormSkinTest::TearDown();
    }
    // Gives null both for a window without a wrapper and for one whose wrapper is not a button's,
    // so tests check the result before using it.
    TxBtnWnd* WrapperOf(TWinControl* c) { return dynamic_cast<TxBtnWnd*>(GetWndWrapper(c->Handle())); }
    void Repaint(TWinControl* c) {
        // Sent rather than posted, so the button has handled the paint message before Settle runs
        // and the pixels can be read straight after Repaint.
        platform::SendMessage(c->Handle(), platform::WM_PAINT, 0, 0);
        Settle();
    }
    // Takes the form's background and shifts it by the control's position, so that (0, 0) in the
    // returned cache is the control's own top left corner.
    TSkParentCache Behind(TWinControl& c) {
        info = TSkParentBgInfo{};
        QueryControlBackground(info, form, false);
        return MovedParentCache(ParentCacheFromBgInfo(info), c.Left(), c.Top());
    }
    // The outer ring of the button as the BUTTON section's mask frame `state` makes it.
    int RingDifferences(TWinControl& c, int state) {
        const TSkGeneralData& section = Section("BUTTON");
        const TSkMaskData& mask = manager.Skin().Masks.at(static_cast<std::size_t>(section.BorderMaskIndex));
        const TSkParentCache behind = Behind(c);
        TBitmap expected(c.Width(), c.Height(), TPixelFormat::pf32bit);
        // The expected border is drawn over the same background as the real one, so that parts of
        // the mask which let the form show through can match as well.
        DrawBorderMask(expected, TRect(0, 0, c.Width(), c.Height()), state, mask, behind, true);
        auto shot = platform::testing::WindowPixels(c.Handle());
        int differing = 0;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) {
                // Skips the inside, where the face and the caption are painted. On the 110x30
                // button the ring is 3300 - 106 * 26 = 544 pixels.
                if (x >= kRing && x < c.Width() - kRing && y >= kRing && y < c.Height() - kRing) continue;
                if ((shot->Get(x, y) & 0xFFFFFFu) != Rgb(expected, x, y)) ++differing;
            }
        return differing;
    }
    // Clicks the middle of the control through simulated mouse input in screen coordinates.
    // Settling after each step lets the move, the press and the release be handled one by one, in
    // that order.
    void Click(TWinControl* c) {
        platform::RECT r{};
        platform::GetWindowRect(c->Handle(), &r);
        MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Settle();
        PressMouse(0);
        Settle();
        ReleaseMouse(0);
        Settle();
    }

    // Refilled by each call of Behind. As a member it is still there when the cache made from it
    // is used after that call.
    TSkParentBgInfo info;
    TForm* form = nullptr;
    TButton* button = nullptr;
    TBitBtn* bitBtn = nullptr;
    int clicks = 0;
    // Null until Adapt is called; the glyph format test uses this to adapt only once.
    std::unique_ptr<TxCtrlAdapter> adapter;
};

// A bit button's wrapper passes as a TxBtnWnd too, so the push button needs the extra cast to show
// that it did not get that kind.
TEST_F(ButtonWrapperTest, ListedButtonsGetThePushAndBitButtonWrappersInTheButtonSection) {
    Adapt();
    TxBtnWnd* push = WrapperOf(button);
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(dynamic_cast<TxBitBtnWnd*>(push), nullptr);
    EXPECT_EQ(push->SkinData->SkinSection(), "BUTTON");
    auto* bit = dynamic_cast<TxBitBtnWnd*>(WrapperOf(bitBtn));
    ASSERT_NE(bit, nullptr);
    EXPECT_EQ(bit->SkinData->SkinSection(), "BUTTON");
}

TEST_F(ButtonWrapperTest, EachStatePaintsTheButtonSectionsFrameOfThatState) {
    Adapt();
    TxBtnWnd* wrapper = WrapperOf(button);
    ASSERT_NE(wrapper, nullptr);
    const int frames = manager.Skin().Masks.at(static_cast<std::size_t>(Section("BUTTON").BorderMaskIndex)).FrameCount;
    // The pressed case needs frame 2, so the mask must have at least three frames for the
    // comparison to mean anything.
    ASSERT_GE(frames, 3);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int state;
    } cases[] = {
        {"normal", [] {}, 0},
        {"hot", [&] { manager.SetHotWindow(button->Handle()); }, 1},
        {"pressed", [&] { platform::SendMessage(button->Handle(), platform::BM_SETSTATE, 1, 0); }, 2},
        {"default", [&] { button->SetDefault(true); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        Repaint(button);
        EXPECT_EQ(wrapper->CurrentState(), c.state);
        EXPECT_EQ(RingDifferences(*button, c.state), 0);
        // Undoes all three arrangements whichever was made, so that no case starts with the state
        // of the one before.
        manager.SetHotWindow(nullptr);
        platform::SendMessage(button->Handle(), platform::BM_SETSTATE, 0, 0);
        button->SetDefault(false);
    }
}

TEST_F(ButtonWrapperTest, ADisabledButtonShowsFortyPercentOfItselfOverWhatLiesBehind) {
    Adapt();
    Repaint(button);
    auto normal = platform::testing::WindowPixels(button->Handle());
    // Row 3 lies just inside the two-pixel ring. The sample is taken while the button is still
    // enabled, as the formula below needs its full-strength colour.
    const std::uint32_t before = normal->Get(button->Width() / 2, 3) & 0xFFFFFFu;
    button->SetEnabled(false);
    Repaint(button);
    // There is no separate frame for the disabled look: it is the normal frame, faded.
    EXPECT_EQ(WrapperOf(button)->CurrentState(), 0);
    const std::uint32_t after = platform::testing::WindowPixel(button->Handle(), button->Width() / 2, 3) & 0xFFFFFFu;
    std::uint32_t behind = 0;
    ASSERT_TRUE(ParentPixelAt(Behind(*button), button->Width() / 2, 3, behind));
    // Each channel is checked on its own: 200 on the button over 100 behind it must give 100 + 0.4
    // * 100 = 140.
    for (int shift : {0, 8, 16}) {
        const int b = static_cast<int>((before >> shift) & 0xFF), p = static_cast<int>((behind >> shift) & 0xFF);
        const int got = static_cast<int>((after >> shift) & 0xFF);
        EXPECT_NEAR(got, p + 0.4 * (b - p), 2) << "channel " << shift;
    }
}

// The first click goes to the plain button and the second to the wrapped one. A total of 2 shows
// that the wrapper neither swallows the click nor raises OnClick a second time.
TEST_F(ButtonWrapperTest, OneClickIsOneClickWithAndWithoutTheSkin) {
    Click(button);
    EXPECT_EQ(clicks, 1);
    Adapt();
    ASSERT_NE(WrapperOf(button), nullptr);
    Click(button);
    EXPECT_EQ(clicks, 2);
}

// The enter command alone is not enough to set MouseInside; the cursor's real position has to
// agree. The button is made the hot window first, so the cursor being outside is what stops the
// change.
TEST_F(ButtonWrapperTest, MouseEnteredWhileTheCursorIsOutsideChangesNothing) {
    Adapt();
    TxBtnWnd* wrapper = WrapperOf(button);
    manager.SetHotWindow(button->Handle());
    MoveMouse(390, 300);
    Settle();
    // Set by hand so that the check starts from a known value, whatever the mouse move left
    // behind.
    wrapper->SkinData->MouseInside = false;
    platform::SendMessage(button->Handle(), SkinCommandMsg, MakeSkinWParam(ScMouseEnter), 0);
    EXPECT_FALSE(wrapper->SkinData->MouseInside);
    platform::RECT r{};
    platform::GetWindowRect(button->Handle(), &r);
    MoveMouse(r.left + 5, r.top + 5);
    // The form cleared the hot window as the mouse moved over it; back over the button, it is hot again.
    manager.SetHotWindow(button->Handle());
    platform::SendMessage(button->Handle(), SkinCommandMsg, MakeSkinWParam(ScMouseEnter), 0);
    EXPECT_TRUE(wrapper->SkinData->MouseInside);
}

// Glyph and caption are centred as one block with the spacing between them. For a 120x40 button, a
// 16 pixel glyph, spacing 4 and a caption of 40x14, the glyph's left edge is at 30 on the left and
// 74 on the right, and its top edge at 3 above the caption and 21 below it.
TEST_F(ButtonWrapperTest, TheBitButtonsGlyphGoesWhereItsLayoutSays) {
    TBitmap glyph(16, 16, TPixelFormat::pf24bit);
    glyph.Canvas()->Brush()->SetColor(static_cast<TColor>(0x0000FF));  // red
    glyph.Canvas()->FillRect(TRect(0, 0, 16, 16));
    glyph.Canvas()->SetPixel(0, 15, static_cast<TColor>(0x00FF00));  // the transparent colour
    bitBtn->SetGlyph(&glyph);
    bitBtn->SetSpacing(4);
    Adapt();
    auto* wrapper = dynamic_cast<TxBitBtnWnd*>(WrapperOf(bitBtn));
    ASSERT_NE(wrapper, nullptr);
    const int W = bitBtn->Width(), H = bitBtn->Height();
    struct Case {
        TButtonLayout layout;
        const char* what;
    } cases[] = {{TButtonLayout::blGlyphLeft, "left"},
                 {TButtonLayout::blGlyphRight, "right"},
                 {TButtonLayout::blGlyphTop, "top"},
                 {TButtonLayout::blGlyphBottom, "bottom"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bitBtn->SetLayout(c.layout);
        Repaint(bitBtn);
        // The caption's size depends on the font, so it is asked from the wrapper instead of being
        // written down as a number.
        const TPoint text = wrapper->CaptionSize();
        const int x0 = (W - 16 - text.X - 4) / 2, y0 = (H - 16 - text.Y - 4) / 2;
        TPoint want;
        switch (c.layout) {
            case TButtonLayout::blGlyphLeft: want = {x0, (H - 16) / 2}; break;
            case TButtonLayout::blGlyphRight: want = {(W + 4 + text.X - 16) / 2, (H - 16) / 2}; break;
            case TButtonLayout::blGlyphTop: want = {(W - 16) / 2 + 1, y0}; break;
            case TButtonLayout::blGlyphBottom: want = {(W - 16) / 2 + 1, H - y0 - 16}; break;
        }
        const TRect rect = wrapper->GlyphRect();
        EXPECT_EQ(rect.Left, want.X);
        EXPECT_EQ(rect.Top, want.Y);
        // Shows that the glyph is really painted at the reported rectangle. Window pixels hold red
        // in the high colour byte, while the TColor used for the brush holds it in the low one.
        EXPECT_EQ(platform::testing::WindowPixel(bitBtn->Handle(), rect.Left + 8, rect.Top + 8) & 0xFFFFFFu, 0xFF0000u);
    }
}

// A glyph in the screen's own format is a 32-bit one: drawn with its
// per-pixel alpha, so its bottom-left pixel shows like any other, and the
// button's glyph keeps its 32 bits; a 24-bit glyph loses that pixel to the
// key, and so does one in the screen's format that has no alpha at all.
TEST_F(ButtonWrapperTest, AGlyphInTheScreensFormatIsDrawnWithItsAlpha) {
    struct Row {
        const char* name;
        TPixelFormat format;
        bool opaque;  // alpha 255 written into every pixel
        bool cornerShown;
    };
    const Row rows[] = {{"a 24-bit glyph", TPixelFormat::pf24bit, false, false},
                        {"a glyph in the screen's format", TPixelFormat::pfDevice, true, true},
                        {"a glyph in the screen's format without alpha", TPixelFormat::pfDevice, false, false}};
    constexpr std::uint32_t kRed = 0xFF0000u, kGreen = 0x00FF00u;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TBitmap glyph(16, 16, row.format);
        glyph.Canvas()->Brush()->SetColor(static_cast<TColor>(0x0000FF));  // red
        glyph.Canvas()->FillRect(TRect(0, 0, 16, 16));
        glyph.Canvas()->SetPixel(0, 15, static_cast<TColor>(0x00FF00));  // green, the key of a keyed glyph
        if (row.opaque)
            for (int y = 0; y < 16; ++y) {
                // Only for the row in the screen's format, whose pixels are 32-bit words. A 24-bit
                // row of 16 pixels has 48 bytes of colour, and writing 64 would run past it. It
                // comes after the drawing so that the alpha covers the finished picture.
                auto* line = static_cast<std::uint32_t*>(glyph.ScanLine(y));
                for (int x = 0; x < 16; ++x) line[x] |= 0xFF000000u;  // opaque
            }
        bitBtn->SetGlyph(&glyph);
        // The first row adapts with its glyph already set; the later rows give the same wrapped
        // button a new glyph, so a change of glyph under a living wrapper is covered too.
        if (!adapter) Adapt();
        auto* wrapper = dynamic_cast<TxBitBtnWnd*>(WrapperOf(bitBtn));
        ASSERT_NE(wrapper, nullptr);
        Repaint(bitBtn);
        const TRect rect = wrapper->GlyphRect();
        const auto shown = [&](int x, int y) {
            return platform::testing::WindowPixel(bitBtn->Handle(), rect.Left + x, rect.Top + y) & 0xFFFFFFu;
        };
        // Within the rounding of a blend by alpha.
        EXPECT_TRUE(PixelsNear(shown(8, 8), kRed, 2)) << std::hex << shown(8, 8);
        // The bottom left pixel tells the two ways of drawing apart: by alpha it shows green, by
        // key it is left out and the button's face shows.
        EXPECT_EQ(PixelsNear(shown(0, 15), kGreen, 2), row.cornerShown) << std::hex << shown(0, 15);
        // Checked after painting: the glyph without alpha started in the screen's format and is
        // expected as a 24-bit one by now, while the opaque one must not have been converted.
        EXPECT_EQ(bitBtn->Glyph()->PixelFormat() == TPixelFormat::pf24bit, !row.opaque);
    }
}

// While a new skin goes out to the windows, a button repaints nothing: it
// would show the old skin's look mixed with the new one's.
// A push-button wrapper that keeps the flags its caption was written with.
class CaptionFlagsBtnWnd : public TxBtnWnd {
public:
    using TxBtnWnd::TxBtnWnd;
    // Notes the flags and passes the call on, so the caption is still painted as usual.
    void WriteText(TRect rect, unsigned flags) override {
        Flags = flags;
        TxBtnWnd::WriteText(rect, flags);
    }
    unsigned Flags = 0;
};

// The caption is centred with its tabs expanded, broken into words on a
// multi-line button and read right to left where the window says so.
TEST_F(ButtonWrapperTest, TheCaptionsFlagsFollowTheButtonsStyles) {
    const platform::HWND window = button->Handle();
    const auto style = platform::GetWindowLongPtr(window, platform::GWL_STYLE);
    const auto exStyle = platform::GetWindowLongPtr(window, platform::GWL_EXSTYLE);
    const unsigned plain = platform::DT_CENTER | platform::DT_EXPANDTABS;
    struct Row {
        const char* what;
        platform::DWORD style, exStyle;
        unsigned flags;
    };
    const Row rows[] = {
        {"plain", 0, 0, plain},
        {"multi-line", platform::BS_MULTILINE, 0, plain | platform::DT_WORDBREAK},
        {"right to left", 0, platform::WS_EX_RTLREADING, plain | platform::DT_RTLREADING},
    };
    // The wrapper is made directly, without the adapter, because the adapter would choose its own
    // class instead of the recording one. The data is handed over as a plain pointer and so has to
    // outlive the wrapper.
    auto data = std::make_unique<TSkCommonData>(button, true);
    auto wrapper = MakeWrapper<CaptionFlagsBtnWnd>(false, window, "", &manager, data.get());
    // Declared last, so it runs first on leaving, even after a failed check: the window gets its
    // styles back, then the wrapper goes while its data still exists.
    const ScopeExit unwrapped([&] {
        platform::SetWindowLongPtr(window, platform::GWL_STYLE, style);
        platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE, exStyle);
        wrapper.reset();
    });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row adds its bits to the saved styles, not to the current ones, so multi-line is
        // gone again when the right to left row runs.
        platform::SetWindowLongPtr(window, platform::GWL_STYLE, style | row.style);
        platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE, exStyle | row.exStyle);
        // Cleared so that flags left from the previous row cannot pass for new ones if no caption
        // is written.
        wrapper->Flags = 0;
        Repaint(button);
        EXPECT_EQ(wrapper->Flags, row.flags);
    }
}

TEST_F(ButtonWrapperTest, AButtonPaintsNothingWhileANewSkinIsBroadcast) {
    Adapt();
    ASSERT_NE(WrapperOf(button), nullptr);
    // Reads the whole window, so that a change anywhere on the button is noticed, not just at one
    // sample point.
    auto shown = [this] {
        const auto pixels = platform::testing::WindowPixels(button->Handle());
        std::vector<std::uint32_t> all;
        for (int y = 0; y < pixels->Height(); ++y)
            for (int x = 0; x < pixels->Width(); ++x) all.push_back(pixels->Get(x, y) & 0xFFFFFFu);
        return all;
    };
    const std::vector<std::uint32_t> enabled = shown();
    // A global flag, so the guard in the block below puts it back to 0 before the second repaint
    // and also if the block is left early.
    SkinBroadcastInProgress = 1;
    {
        ScopeExit broadcastOver([] { SkinBroadcastInProgress = 0; });
        button->SetEnabled(false);
        Repaint(button);
        EXPECT_EQ(shown(), enabled) << "nothing painted during the broadcast";
    }
    // Nothing was painted for the disabled state during the broadcast, so the button needs this
    // repaint to show it.
    Repaint(button);
    EXPECT_NE(shown(), enabled) << "the disabled look once the broadcast is over";
}

}  // namespace
