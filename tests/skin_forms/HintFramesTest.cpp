// What the alpha hints' program may do beyond texts: give a frame of
// controls to show in a hover hint's place, follow changes of the
// templates, and let the frame's controls ask for the picture behind them.

#include "skin/forms/hints/PngHintWindow.h"
#include "skin/forms/hints/SkAlphaHints.h"

#include "skin/core/manager/SkinCommands.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/pixels/BitmapCopies.h"

#include "ui/controls/Frame.h"
#include "ui/controls/Panels.h"
#include "ui/forms/Form.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/system/Clock.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

std::unique_ptr<TBitmap> FlatPicture(std::uint32_t argb) {
    auto picture = NewBitmap32(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) PixelRow(*picture, y)[x] = argb;
    return picture;
}

TxHintTemplate FlatTemplate(const std::string& name) {
    TxHintTemplate made(name);
    made.ImageDefault.SetImage(*FlatPicture(0xFFE0E0E0));
    return made;
}

// A frame that says when it goes.
class TracedFrame : public TFrame {
public:
    TracedFrame(bool& gone) : TFrame(nullptr), gone_(gone) {}
    ~TracedFrame() override { gone_ = true; }

private:
    bool& gone_;
};

class HintFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void TearDown() override { platform::testing::PumpMessages(); }
    platform::testing::VirtualClockScope clock;
};

// Each setter of a template held by the component tells it once; a template
// of its own (no collection) tells nobody; nothing is told while loading.
TEST_F(HintFrames, ATemplateChangedThroughItsSettersTellsItsComponent) {
    TSkAlphaHints hints(nullptr);
    hints.Templates = {FlatTemplate("Blue")};
    int told = 0;
    hints.OnTemplatesChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &hints);
        ++told;
    };
    TxHintTemplate& held = hints.Templates[0];
    EXPECT_EQ(held.Collection(), &hints.Templates);
    TFont font;
    font.SetHeight(-20);
    const struct {
        const char* what;
        std::function<void(TxHintTemplate&)> change;
    } changes[] = {
        {"font", [&](TxHintTemplate& t) { t.SetFont(font); }},
        {"picture", [](TxHintTemplate& t) { t.Img_RightTop.SetImage(*FlatPicture(0xFF102030)); }},
        {"border", [](TxHintTemplate& t) { t.ImageDefault.SetBorder(TxBordersSizes::Left, 4); }},
        {"margin", [](TxHintTemplate& t) { t.ImageDefault.SetMargin(TxBordersSizes::Bottom, 3); }},
        {"draw mode", [](TxHintTemplate& t) { t.ImageDefault.SetBorderDrawMode(TxBorderDrawModes::CenterSide, dmRepeat); }},
    };
    for (const auto& c : changes) {
        told = 0;
        c.change(held);
        EXPECT_EQ(told, 1) << c.what;
        TxHintTemplate own = held;
        EXPECT_EQ(own.Collection(), nullptr) << c.what;
        told = 0;
        c.change(own);
        EXPECT_EQ(told, 0) << c.what << " of a template of its own";
    }
    EXPECT_EQ(held.ImageDefault.BorderDrawModes().Get(TxBorderDrawModes::CenterSide), dmRepeat);
    EXPECT_EQ(held.Font.Height(), -20);

    // A handler that sets borders in turn is not told of them again.
    told = 0;
    hints.OnTemplatesChange = [&](TObject*) {
        ++told;
        held.ImageDefault.SetBorder(TxBordersSizes::Top, 2);
    };
    held.ImageDefault.SetBorder(TxBordersSizes::Right, 3);
    EXPECT_EQ(told, 1);

    told = 0;
    hints.SetComponentStateItem(TComponentStateItem::csLoading, true);
    held.SetFont(font);
    hints.SetComponentStateItem(TComponentStateItem::csLoading, false);
    EXPECT_EQ(told, 0) << "while loading";
}

// A hover hint whose handler gives a frame shows the frame's controls inside
// the template's margins, sized by the frame; the frame goes as the hint
// hides, and with the next hover hint the handler is asked again.
TEST_F(HintFrames, AHoverHintShowsTheFrameItsHandlerGaveAndFreesItAsItHides) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(100, 100, 300, 200);
    form->Show();
    auto* hints = new TSkAlphaHints(form.get());
    hints->Animated = false;
    hints->Templates = {FlatTemplate("Flat")};
    hints->Loaded();
    hints->SetTemplateName("Flat");
    ASSERT_EQ(ActiveHints(), hints);
    bool gone = false;
    int asked = 0;
    hints->OnShowHint = [&](std::string&, bool&, THintInfo&, TFrame*& frame) {
        ++asked;
        auto* made = new TracedFrame(gone);
        made->SetBounds(0, 0, 60, 30);
        auto* panel = new TPanel(made);
        panel->SetParent(made);
        panel->SetBounds(10, 5, 20, 10);
        panel->SetColor(0x00FF00);
        frame = made;
    };
    std::string text = "Подсказка";
    bool canShow = true;
    THintInfo info;
    info.HintPos = {150, 150};
    Application->OnShowHint(text, canShow, info);
    ASSERT_NE(hints->HintFrame(), nullptr);
    TxPngHintWindow window(nullptr);
    const TRect measured = window.CalcHintRect(hints->MaxWidth, text);
    const TxBordersSizes& margins = hints->Templates[0].ImageDefault.ClientMargins;
    EXPECT_EQ(measured.Width(), 60 + margins.Get(TxBordersSizes::Left) + margins.Get(TxBordersSizes::Right));
    EXPECT_EQ(measured.Height(), 30 + margins.Get(TxBordersSizes::Top) + margins.Get(TxBordersSizes::Bottom));
    window.ActivateHint(measured, text);
    platform::testing::PumpMessages();
    auto* picture = const_cast<TBitmap*>(window.ShownPicture());
    ASSERT_NE(picture, nullptr);
    const int panelX = margins.Get(TxBordersSizes::Left) + 15, panelY = margins.Get(TxBordersSizes::Top) + 10;
    EXPECT_EQ(PixelRow(*picture, panelY)[panelX] & 0xFFFFFFu, 0x00FF00u) << "the frame's panel";
    constexpr std::uint32_t kPremultipliedE0 = 0xE0 * 255 >> 8;
    EXPECT_EQ(PixelRow(*picture, 1)[1] & 0xFFu, kPremultipliedE0) << "the template around it";
    EXPECT_FALSE(gone);

    platform::ShowWindow(window.Handle(), platform::SW_HIDE);
    EXPECT_TRUE(gone) << "the frame goes with the hint";
    EXPECT_EQ(hints->HintFrame(), nullptr);
    EXPECT_FALSE(hints->HintShownFlag());
    Application->OnShowHint(text, canShow, info);
    EXPECT_EQ(asked, 2);
    delete hints;
}

// A control on a hint asks the hint window for what lies behind it: the
// picture under the content once the hint was shown, its colour before.
TEST_F(HintFrames, TheHintWindowAnswersTheBackgroundBehindItsContent) {
    TSkAlphaHints hints(nullptr);
    hints.Animated = false;
    hints.Templates = {FlatTemplate("Flat")};
    hints.SetTemplateName("Flat");
    TxPngHintWindow idle(&hints);
    idle.SetColor(0x123456);
    TSkParentBgInfo before;
    platform::SendMessage(idle.Handle(), SkinCommandMsg, MakeSkinWParam(ScGetParentBackground),
                          reinterpret_cast<platform::LPARAM>(&before));
    EXPECT_EQ(before.Kind, bgColor);
    EXPECT_EQ(before.Color, 0x123456u);

    hints.ShowHintAt({200, 150}, "Фон");
    TxPngHintWindow* window = hints.ShownWindow();
    ASSERT_NE(window, nullptr);
    TSkParentBgInfo after;
    after.OffsetX = 7;
    platform::SendMessage(window->Handle(), SkinCommandMsg, MakeSkinWParam(ScGetParentBackground),
                          reinterpret_cast<platform::LPARAM>(&after));
    EXPECT_EQ(after.Kind, bgBitmap);
    ASSERT_NE(after.Bitmap, nullptr);
    EXPECT_EQ(after.Bitmap, window->Background());
    EXPECT_EQ(after.OffsetX, 0);
    EXPECT_EQ(after.Bitmap->Width(), window->Width());
    hints.HideHint();
}

}  // namespace
