/*
 * Checks how a skin handler takes over the painting of a speed button and how it lets go again.
 * The fixture shows a form with one button and has an adapter attach a handler; the tests then put
 * handlers of their own on a button, remove the skin or free the button first. Painting is judged
 * by comparing window pixels with a frame drawn separately from the same skin mask, so a repaint
 * has to come before such a comparison.
 */
#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/adapter/CtrlAdapter.h"
#include "skin/forms/wrappers/SpeedButtonHandler.h"

#include "skin/core/manager/SkinCommands.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/controls/SpeedButton.h"

#include "platform/window/Painting.h"
#include "platform/window/Placement.h"

namespace {

class SpeedButtonHandlerTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        SetGraphHandlerMaker(SpeedButtonHandlerMaker());  // other tests put makers of their own
        form = &NewForm(TFormBorderStyle::bsSizeable, 400, 300);
        // Set before Loaded() runs. The adapter comes last, because AddAllItems is called just
        // once and the button must already be on the form by then.
        manager.ThirdParty().SetValue(static_cast<int>(TSkThirdKind::SpeedButton), "TSpeedButton");
        manager.Loaded();
        button = new TSpeedButton(form);
        button->SetBounds(30, 40, 90, 30);
        button->SetCaption("Шаг");
        button->SetParent(form);
        form->Show();
        Settle();
        adapter = std::make_unique<TxCtrlAdapter>(*lastProvider);
        adapter->AddAllItems();
        Settle();
    }
    void TearDown() override {
        // The adapter was built on the base fixture's provider, so it goes before the base
        // teardown runs.
        adapter.reset();
        FormSkinTest::TearDown();
    }
    void RepaintForm() {
        // The null rectangle and region mean the whole client area, and RDW_UPDATENOW paints
        // before the call returns.
        platform::RedrawWindow(form->Handle(), nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_UPDATENOW);
        Settle();
    }
    // Pixels of the button's outer ring on the form that differ from the section's frame `state`.
    int RingDifferences(const std::string& sectionName, int state) {
        const TSkGeneralData& section = Section(sectionName);
        const TSkMaskData& mask = manager.Skin().Masks.at(static_cast<std::size_t>(section.BorderMaskIndex));
        TSkParentBgInfo info;
        QueryControlBackground(info, form, false);
        // Shifts the form's background by the button's position, so that pixel (0, 0) of the
        // expected picture has behind it what the form shows at (30, 40).
        const TSkParentCache behind =
            MovedParentCache(ParentCacheFromBgInfo(info), button->Left(), button->Top());
        TBitmap expected(button->Width(), button->Height(), TPixelFormat::pf32bit);
        DrawBorderMask(expected, TRect(0, 0, button->Width(), button->Height()), state, mask, behind, true);
        // Left and Top count from the form's client area, but the shot starts at the window's
        // corner, caption and borders included. If the client area began 8 right and 30 down, the
        // button's first pixel would be read at (38, 70).
        platform::POINT origin{button->Left(), button->Top()};
        platform::ClientToScreen(form->Handle(), &origin);
        platform::RECT window{};
        platform::GetWindowRect(form->Handle(), &window);
        auto shot = platform::testing::WindowPixels(form->Handle());
        int differing = 0;
        // Only the top and bottom rows are compared, which makes 180 pixels for a button 90 wide;
        // the side columns count just at their ends.
        for (int x = 0; x < button->Width(); ++x)
            for (int y : {0, button->Height() - 1}) {
                const std::uint32_t got =
                    shot->Get(origin.x - window.left + x, origin.y - window.top + y) & 0xFFFFFFu;
                if (got != Rgb(expected, x, y)) ++differing;
            }
        return differing;
    }

    TForm* form = nullptr;
    TSpeedButton* button = nullptr;
    std::unique_ptr<TxCtrlAdapter> adapter;
};

TEST_F(SpeedButtonHandlerTest, TheAdapterGivesASpeedButtonItsHandlerWhichAnswersTheSkinCommands) {
    EXPECT_EQ(button->Perform(SkinCommandMsg, MakeSkinWParam(ScIsSkinned), 0), 1);
    RepaintForm();
    EXPECT_EQ(RingDifferences("SPEEDBUTTON", 0), 0);
}

TEST_F(SpeedButtonHandlerTest, ADownButtonPaintsPressedAndMovesItsCaptionByOnePixel) {
    TSkCommonData data(button, true);
    data.SetSkinSection("SPEEDBUTTON");
    data.ResolveIndexes();
    // A second handler on a button the adapter has already served, made here so that its methods
    // can be called directly. It is declared after the data it uses and so is destroyed before it.
    TxSpeedButtonHandler handler(button, "", &manager, &data);
    button->SetMargin(-1);
    button->Perform(platform::WM_PAINT, 0, 0);  // no DC: nothing painted, nothing made
    EXPECT_TRUE(!data.CacheBitmap || data.CacheBitmap->Empty());
    RepaintForm();
    const TRect resting = handler.SpeedCaptionRect();
    // A margin of -1 centres the caption: the middle of a 90-pixel button is 45, and 44 to 46
    // passes, which leaves room for rounding.
    EXPECT_NEAR((resting.Left + resting.Right) / 2.0, button->Width() / 2.0, 1.0);
    // The group comes first, since a speed button of group 0 does not stay down.
    button->SetGroupIndex(1);
    button->SetDown(true);
    EXPECT_EQ(handler.ButtonState(), 2);
    const TRect held = handler.SpeedCaptionRect();
    EXPECT_EQ(held.Left, resting.Left + 1);
    EXPECT_EQ(held.Top, resting.Top + 1);
    RepaintForm();
    EXPECT_EQ(RingDifferences("SPEEDBUTTON", 2), 0);
}

TEST_F(SpeedButtonHandlerTest, AfterTheSkinIsRemovedTheButtonsOwnPaintingReturns) {
    TSkCommonData data(button, true);
    data.SetSkinSection("SPEEDBUTTON");
    data.ResolveIndexes();
    int oldCalls = 0;
    button->WindowProc = [&oldCalls](TMessage& message) {
        ++oldCalls;
        message.Result = 7;
    };
    // Made once the lambda is in place, so that the lambda is the old procedure the handler passes
    // messages on to.
    TxSpeedButtonHandler handler(button, "", &manager, &data);
    button->Perform(platform::WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(oldCalls, 1);
    button->Perform(SkinCommandMsg, MakeSkinWParam(ScRemoveSkin), reinterpret_cast<platform::LPARAM>(&manager));
    EXPECT_TRUE(handler.Disconnected());
    // Counted afresh after the removal, so that only the paint below matters, whatever the removal
    // itself sent on. The 7 can come only from the lambda.
    const int before = oldCalls;
    EXPECT_EQ(button->Perform(platform::WM_PAINT, 0, 0), 7);
    EXPECT_EQ(oldCalls, before + 1);
}

}  // namespace

TEST_F(SpeedButtonHandlerTest, AHandlerWhoseButtonIsFreedFirstLetsGoOfIt) {
    auto* other = new TSpeedButton(nullptr);  // of no form: only the button itself can tell
    other->SetParent(form);
    TSkCommonData data(nullptr, true);
    data.SetSkinManager(&manager);
    data.SetSkinSection("SPEEDBUTTON");
    {
        // The inner scope ends the handler after the button is deleted but while its data still
        // lives.
        TxSpeedButtonHandler handler(other, "", &manager, &data);
        delete other;
        EXPECT_EQ(handler.ButtonControl, nullptr);
    }  // the handler going gives nothing back to the freed button
}
