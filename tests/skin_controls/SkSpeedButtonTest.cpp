#include "SkSpeedButtonFixture.h"

#include "skin/controls/buttons/SkSpeedButton.h"
#include "skin/controls/panels/SkPanel.h"

#include "skin/forms/menus/MenuSkinningRegistration.h"
#include "skin/forms/menus/SkinableMenus.h"
#include "skin/forms/services/MenuSkinning.h"

#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/SkinManager.h"

#include "ui/actions/ActionList.h"
#include "ui/actions/CustomAction.h"
#include "ui/controls/ScrollBox.h"
#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/menus/PopupMenu.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

#include "platform/window/Input.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Placement.h"

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<TBitmap> SpeedGlyph(int size, TColor color = clRed) {
    auto glyph = std::make_unique<TBitmap>(size, size, TPixelFormat::pf24bit);
    glyph->Canvas()->Brush()->SetColor(color);
    glyph->Canvas()->FillRect(TRect(0, 0, size, size));
    // The bottom-left pixel's colour is the see-through one.
    glyph->Canvas()->SetPixel(0, size - 1, clWhite);
    return glyph;
}

TEST_F(SkSpeedButtonTest, TheDropDownStyleWidensTheButtonByItsStripAndLeavingItNarrowsIt) {
    auto* b = AddSpeed();
    b->SetButtonStyle(TToolButtonStyle::tbsDropDown);
    EXPECT_EQ(b->Width(), 116);
    b->SetButtonStyle(TToolButtonStyle::tbsCheck);
    EXPECT_EQ(b->Width(), 100);
    b->SetComponentStateItem(TComponentStateItem::csLoading, true);
    b->SetButtonStyle(TToolButtonStyle::tbsDropDown);
    EXPECT_EQ(b->Width(), 100);
}

TEST_F(SkSpeedButtonTest, CaptionAndGlyphFollowMarginSpacingAndOffset) {
    auto* b = AddSpeed();
    auto glyph = SpeedGlyph(16);
    b->SetGlyph(glyph.get());
    b->SetAlignment(TAlignment::taLeftJustify);
    b->SetLayout(TButtonLayout::blGlyphLeft);
    ShowForm();
    struct Case {
        int margin;
        int captionLeft;
        int glyphLeft;
    } cases[] = {{-1, 16 + 4 - 2, 0}, {2, 16 + 4 + 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        b->SetMargin(c.margin);
        EXPECT_EQ(b->CaptionBounds().Left, c.captionLeft);
        EXPECT_EQ(b->GlyphRect().Left, c.glyphLeft);
    }
    const int before = b->CaptionBounds().Left;
    b->SetTextOffset(4);
    EXPECT_EQ(b->CaptionBounds().Left, before + 4);
}

TEST_F(SkSpeedButtonTest, BlendIsKeptWithinAHundredPercent) {
    auto* b = AddSpeed();
    for (auto [set, kept] : {std::pair{120, 100}, std::pair{-3, 0}, std::pair{30, 30}}) {
        b->SetBlend(set);
        EXPECT_EQ(b->Blend(), kept) << set;
    }
}

TEST_F(SkSpeedButtonTest, ADisabledDownButtonShowsTheDisabledLook) {
    auto* b = AddSpeed();
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
    b->SetDown(true);
    ShowForm();
    const std::uint32_t down = CentreOnForm(*b);
    b->SetEnabled(false);
    b->Repaint();
    Settle();
    EXPECT_TRUE(b->Down());
    EXPECT_NE(CentreOnForm(*b), down);
}

TEST_F(SkSpeedButtonTest, HoveringTwoButtonsLeavesOnlyTheLastOneHot) {
    auto* first = AddSpeed(20, 20);
    auto* second = AddSpeed(60, 30);  // overlapping the first
    ShowForm();
    first->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(first->SkinData()->MouseInside);
    second->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(second->SkinData()->MouseInside);
    EXPECT_FALSE(first->SkinData()->MouseInside);
    EXPECT_EQ(manager.HotGraphicControl(), second);
}

TEST_F(SkSpeedButtonTest, HintsComeBackWhenThePressHandlerThrows) {
    auto* b = AddSpeed();
    ShowForm();
    Application->ShowHint = true;
    bool offDuringPress = false;
    b->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        offDuringPress = !Application->ShowHint;
        throw std::runtime_error("handler failed");
    };
    try {
        b->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(offDuringPress);
    EXPECT_TRUE(Application->ShowHint);
}

// A press whose release never came (a window took the mouse) leaves the
// hints to the next release of any speed button.
TEST_F(SkSpeedButtonTest, HintsComeBackAtTheNextReleaseWhenAPressWasNeverReleased) {
    auto* first = AddSpeed(20, 20);
    auto* second = AddSpeed(20, 80);
    ShowForm();
    Application->ShowHint = true;
    first->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
    EXPECT_FALSE(Application->ShowHint);
    second->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
    EXPECT_FALSE(Application->ShowHint);
    second->Perform(platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(5, 5));
    EXPECT_TRUE(Application->ShowHint);
}

// A release the button does not act on, being hidden or designed, is
// answered -1; one it acts on is not.
TEST_F(SkSpeedButtonTest, AReleaseTheButtonDoesNotActOnIsAnsweredMinusOne) {
    struct Case {
        const char* what;
        std::function<void(TSkSpeedButton&, bool)> set;
        platform::LRESULT answer;
    } cases[] = {
        {"shown", [](TSkSpeedButton&, bool) {}, 0},
        {"hidden", [](TSkSpeedButton& b, bool on) { b.SetVisible(!on); }, -1},
        {"designed", [](TSkSpeedButton& b, bool on) { b.SetComponentStateItem(TComponentStateItem::csDesigning, on); },
         -1},
    };
    ShowForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* b = AddSpeed();
        Settle();
        c.set(*b, true);
        EXPECT_EQ(b->Perform(platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(5, 5)), c.answer);
        c.set(*b, false);
        delete b;
        Settle();
    }
}

// The calls of the menus' hook, as the form skinning would get them.
struct SpeedDropHooks {
    TSkinManager* manager = nullptr;
    TPopupMenu* menu = nullptr;
    bool on = false;
    int count = 0;
} speedDropHooks;

// A menu that tells how it was asked to pop up instead of running its loop.
class TRecordedDropMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    void Popup(int x, int y) override {
        ++shown;
        at = {x, y};
        hooksBefore = hooks ? *hooks : -1;
        buttonPressed = button && button->MenuShowing() && button->CurrentState() == 2;
        if (whileOpen) whileOpen();
    }
    std::function<void()> whileOpen;
    TSkSpeedButton* button = nullptr;
    int shown = 0;
    TPoint at;
    const int* hooks = nullptr;
    int hooksBefore = -1;
    bool buttonPressed = false;
};

TEST_F(SkSpeedButtonTest, TheDropDownMenuOpensInTheSkinUnderTheButtonWhichLooksPressedMeanwhile) {
    auto* b = AddSpeed();
    b->SetButtonStyle(TToolButtonStyle::tbsDropDown);
    auto* menu = new TRecordedDropMenu(form.get());
    menu->Items()->Add(new TMenuItem(menu));
    menu->button = b;
    b->SetDropdownMenu(menu);
    // The menus' hook as the form skinning registers it, recorded.
    const TSkFormServices saved = SkinFormServices();
    ScopeExit restore([&saved] { SetSkinFormServices(saved); });
    TSkFormServices services = saved;
    speedDropHooks = {};
    services.HookPopupMenu = [](TSkinManager& by, TPopupMenu& hooked, bool on) {
        speedDropHooks.manager = &by;
        speedDropHooks.menu = &hooked;
        speedDropHooks.on = on;
        ++speedDropHooks.count;
    };
    SetSkinFormServices(services);
    menu->hooks = &speedDropHooks.count;
    ShowForm();
    b->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
    ASSERT_EQ(menu->shown, 1);
    EXPECT_EQ(menu->hooksBefore, 1);
    EXPECT_EQ(speedDropHooks.manager, &manager);
    EXPECT_EQ(speedDropHooks.menu, menu);
    EXPECT_TRUE(speedDropHooks.on);
    EXPECT_TRUE(menu->buttonPressed);
    EXPECT_EQ(menu->at, b->ClientToScreen({0, b->Height() + 1}));
    EXPECT_FALSE(b->MenuShowing());
    EXPECT_NE(b->CurrentState(), 2);
}

// Under the skin, a button whose menu closed with the mouse still over it
// shows its hot look again, not the pressed one it had while the menu was
// open, though nothing but the menu changed.
TEST_F(SkSpeedButtonTest, ASkinnedButtonLosesItsPressedLookWhenItsMenuCloses) {
    auto* b = AddSpeed();
    b->SetButtonStyle(TToolButtonStyle::tbsDropDown);
    auto* menu = new TRecordedDropMenu(form.get());
    menu->Items()->Add(new TMenuItem(menu));
    b->SetDropdownMenu(menu);
    b->AnimatEvents = TxAnimatEvents{};
    ShowForm();
    const TPoint over = b->ClientToScreen({5, 5});
    platform::testing::MoveMouse(over.X, over.Y);
    b->Perform(CM_MOUSEENTER, 0, 0);
    Settle();
    const std::uint32_t hot = CentreOnForm(*b);
    std::uint32_t pressed = hot;
    menu->whileOpen = [&] { pressed = CentreOnForm(*b); };
    // With a click of its own, the button opens its menu from its strip and is not held down.
    b->OnClick = [](TObject*) {};
    b->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(b->Width() - 5, 5));
    ASSERT_EQ(menu->shown, 1);
    ASSERT_NE(pressed, hot);
    ASSERT_TRUE(b->SkinData()->MouseInside) << "the menu closed with the mouse over the button";
    Settle();
    EXPECT_EQ(CentreOnForm(*b), hot);
    b->Perform(CM_MOUSELEAVE, 0, 0);
}

// A menu that, instead of running its loop, paints its items through the
// skinned painter twice and notes whether hints were on after each item.
class TPaintedDropMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    void Popup(int, int) override {
        TBitmap picture(200, 100, TPixelFormat::pf32bit);
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < Items()->Count(); ++i) {
                TMenuItem* item = Items()->Items(i);
                item->OnAdvancedDrawItem(item, picture.Canvas(), TRect(0, 20 * i, 120, 20 * i + 20), {});
                hintsAfterItem.push_back(Application->ShowHint);
                if (afterItem) afterItem();
                // Whoever turns hints off meanwhile is not overruled by a later item.
                Application->ShowHint = false;
            }
    }
    std::vector<bool> hintsAfterItem;
    std::function<void()> afterItem;
};

// The skinned menu painting registered for one test, the services it
// replaces given back at the end.
class MenuSkinningScope {
public:
    MenuSkinningScope() { RegisterMenuSkinning(); }
    ~MenuSkinningScope() {
        ClearMenuInfos();
        SetSkinFormServices(services_);
        SetMenuSkinning(skinning_);
        SetSkinDialogHook(hook_);
    }
    MenuSkinningScope(const MenuSkinningScope&) = delete;
    MenuSkinningScope& operator=(const MenuSkinningScope&) = delete;

private:
    const TSkFormServices services_ = SkinFormServices();
    const TSkMenuSkinning skinning_ = MenuSkinning();
    const TSkDialogHook hook_ = SkinDialogHook();
};

// The button made a drop-down one whose menu, owned by the button's form,
// holds items of these captions.
TPaintedDropMenu* DropPaintedMenu(TSkSpeedButton& button, std::initializer_list<const char*> captions) {
    button.SetButtonStyle(TToolButtonStyle::tbsDropDown);
    auto* menu = new TPaintedDropMenu(button.Owner());
    for (const char* caption : captions) {
        auto* item = new TMenuItem(menu);
        item->SetCaption(caption);
        menu->Items()->Add(item);
    }
    button.SetDropdownMenu(menu);
    return menu;
}

// The button's hints come back as soon as the dropped menu paints its first
// item, once, not when the menu closes.
TEST_F(SkSpeedButtonTest, TheDroppedMenuGivesTheButtonItsHintsBackWhenItFirstPaints) {
    const MenuSkinningScope skinnedMenus;
    auto* b = AddSpeed();
    TPaintedDropMenu* menu = DropPaintedMenu(*b, {"Открыть", "Сохранить"});
    ShowForm();
    Application->ShowHint = true;
    ScopeExit hintsOn([] { Application->ShowHint = true; });
    b->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
    ASSERT_TRUE(static_cast<bool>(menu->Items()->Items(0)->OnAdvancedDrawItem)) << "the menu opened in the skin";
    EXPECT_EQ(menu->hintsAfterItem, (std::vector<bool>{true, false, false, false}));
}

// Hints given back by the menu's first paint are given back once: what the
// program makes of them while the menu is open holds after it closes.
TEST_F(SkSpeedButtonTest, HintsTheMenuGaveBackAreNotGivenBackAgainWhenItCloses) {
    const MenuSkinningScope skinnedMenus;
    auto* b = AddSpeed();
    TPaintedDropMenu* menu = DropPaintedMenu(*b, {"Открыть"});
    ShowForm();
    Application->ShowHint = true;
    ScopeExit hintsOn([] { Application->ShowHint = true; });
    b->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
    ASSERT_EQ(menu->hintsAfterItem, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Application->ShowHint);
}

// The dropped menu takes the mouse from the button as soon as it paints: the
// button is no longer hot while the menu is open.
TEST_F(SkSpeedButtonTest, TheDroppedMenuTakesTheMouseFromTheButtonWhenItFirstPaints) {
    const MenuSkinningScope skinnedMenus;
    auto* b = AddSpeed();
    TPaintedDropMenu* menu = DropPaintedMenu(*b, {"Открыть"});
    ShowForm();
    b->Perform(CM_MOUSEENTER, 0, 0);
    ASSERT_EQ(manager.HotGraphicControl(), b);
    int leaves = 0;
    b->OnMouseLeave = [&leaves](TObject*) { ++leaves; };
    std::vector<int> leavesAfterItem;
    bool hotWhileOpen = true;
    menu->afterItem = [&] {
        leavesAfterItem.push_back(leaves);
        hotWhileOpen = hotWhileOpen && (b->SkinData()->MouseInside || manager.HotGraphicControl() == b);
    };
    b->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
    EXPECT_EQ(leavesAfterItem, (std::vector<int>{1, 1}));
    EXPECT_FALSE(hotWhileOpen);
    EXPECT_EQ(leaves, 1);
}

TEST_F(SkSpeedButtonTest, ADownButtonOfAGroupGoesUpAndIsRepaintedWhenASiblingGoesDown) {
    auto* first = AddSpeed(20, 20);
    auto* second = AddSpeed(20, 70);
    for (TSkSpeedButton* b : {first, second}) b->SetGroupIndex(3);
    ShowForm();
    const std::uint32_t up = CentreOnForm(*first);
    first->SetDown(true);
    first->Repaint();
    Settle();
    const std::uint32_t down = CentreOnForm(*first);
    ASSERT_NE(down, up);
    second->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
    second->Perform(platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(5, 5));
    Settle();
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(first->Down());
    EXPECT_EQ(first->CurrentState(), 0);
    EXPECT_EQ(CentreOnForm(*first), up);
    EXPECT_EQ(CentreOnForm(*second), down);
}

TEST_F(SkSpeedButtonTest, TheActionsStateReachesTheButtonAndItsLookOnTheForm) {
    auto* button = AddSpeed();
    button->SetGroupIndex(2);
    button->SetAllowAllUp(true);
    auto* action = new TAction(form.get());
    action->SetCaption("Шаг");
    button->SetAction(action);
    ShowForm();
    const std::uint32_t normal = CentreOnForm(*button);
    action->SetChecked(true);
    Settle();
    EXPECT_TRUE(button->Down());
    const std::uint32_t down = CentreOnForm(*button);
    EXPECT_NE(down, normal);
    action->SetChecked(false);
    action->SetEnabled(false);
    Settle();
    EXPECT_FALSE(button->Down());
    EXPECT_FALSE(button->Enabled());
    EXPECT_NE(CentreOnForm(*button), normal);
    action->SetEnabled(true);
    Settle();
    EXPECT_EQ(CentreOnForm(*button), normal);
}

TEST_F(SkSpeedButtonTest, AClickRunsTheActionUnlessTheButtonHasItsOwnHandlerAndAFreedButtonIsForgotten) {
    auto* button = AddSpeed();
    auto* action = new TAction(form.get());
    int runs = 0, own = 0;
    action->OnExecute = [&](TObject*) { ++runs; };
    button->SetAction(action);
    button->Click();
    EXPECT_EQ(runs, 1);
    button->OnClick = [&](TObject*) { ++own; };
    button->Click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(own, 1);
    delete button;
    EXPECT_EQ(action->ClientCount(), 0);
    action->SetCaption("Другой");  // reached a freed button if it were still linked
}

TEST_F(SkSpeedButtonTest, TheActionListsImageReplacesTheGlyph) {
    auto* button = AddSpeed();
    auto glyph = std::make_unique<TBitmap>(16, 16, TPixelFormat::pf24bit);
    button->SetGlyph(glyph.get());
    auto* images = new TImageList(form.get());
    images->SetSize(16, 16);
    images->Add(glyph.get(), nullptr);
    auto* list = new TActionList(form.get());
    list->SetImages(images);
    auto* action = new TAction(form.get());
    action->SetActionList(list);
    action->SetImageIndex(0);
    button->SetAction(action);
    EXPECT_EQ(button->Images(), images);
    EXPECT_EQ(button->ImageIndex(), 0);
    EXPECT_TRUE(!button->Glyph() || button->Glyph()->Empty());
}

TEST_F(SkSpeedButtonTest, AnOpaqueSiblingWithACornerOnTheButtonStaysVisibleInItsPicture) {
    // Each block is made before the button, so it lies under it.
    struct Case {
        const char* what;
        TRect block;
        bool opaque;
        TPoint probe;  // on the form, where block and button overlap
        bool blockShows;
    } cases[] = {
        {"top-left corner on the button", TRect(90, 35, 150, 70), true, TPoint{95, 40}, true},
        {"bottom-right corner on the button", TRect(0, 0, 40, 30), true, TPoint{35, 25}, true},
        {"see-through", TRect(90, 35, 150, 70), false, TPoint{95, 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* block = new TSolidBlock(form.get(), clRed, c.opaque);
        block->SetParent(form.get());
        block->SetBoundsRect(c.block);
        auto* button = AddSpeed(20, 20);  // 100 x 30
        ShowForm();
        button->Repaint();
        Settle();
        platform::POINT p{c.probe.X, c.probe.Y};
        platform::ClientToScreen(form->Handle(), &p);
        platform::RECT window{};
        platform::GetWindowRect(form->Handle(), &window);
        const std::uint32_t shown =
            platform::testing::WindowPixel(form->Handle(), p.x - window.left, p.y - window.top) & 0xFFFFFFu;
        EXPECT_EQ(shown == 0xFF0000u, c.blockShows) << std::hex << shown;
        delete button;
        delete block;
        form->Hide();
        Settle();
    }
}

}  // namespace

// A button made while a skin is active paints all of its place itself
// (opaque), and each change of its look still reaches the form.
TEST_F(SkSpeedButtonTest, AButtonMadeUnderASkinIsOpaqueAndItsNewLooksReachTheForm) {
    auto* b = AddSpeed();
    EXPECT_TRUE(b->ControlStyle.Contains(TControlStyleItem::csOpaque));
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
    ShowForm();
    const std::uint32_t up = CentreOnForm(*b);
    b->SetDown(true);
    Settle();
    const std::uint32_t down = CentreOnForm(*b);
    EXPECT_NE(down, up);
    b->SetDown(false);
    Settle();
    EXPECT_EQ(CentreOnForm(*b), up);
    b->SetEnabled(false);
    Settle();
    EXPECT_NE(CentreOnForm(*b), up);

    // Taken out of the skin, it lets its parent paint under it again.
    manager.SetActive(false);
    Settle();
    EXPECT_FALSE(b->ControlStyle.Contains(TControlStyleItem::csOpaque));
}

namespace {

// A menu that moves the mouse somewhere while it is open, as a user does.
class TMouseMovingDropMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    void Popup(int, int) override { platform::testing::MoveMouse(to.X, to.Y); }
    TPoint to;
};

}  // namespace

// The drop-down menu closing with the mouse off the button is the mouse
// leaving it; closing over it keeps the button hot.
TEST_F(SkSpeedButtonTest, TheMenuClosingWithTheMouseOffTheButtonIsALeave) {
    auto* b = AddSpeed();
    b->SetButtonStyle(TToolButtonStyle::tbsDropDown);
    auto* menu = new TMouseMovingDropMenu(form.get());
    menu->Items()->Add(new TMenuItem(menu));
    b->SetDropdownMenu(menu);
    int leaves = 0;
    b->OnMouseLeave = [&](TObject*) { ++leaves; };
    ShowForm();
    for (const bool off : {false, true}) {
        SCOPED_TRACE(off ? "closed off the button" : "closed over it");
        const TPoint over = b->ClientToScreen({5, 5});
        platform::testing::MoveMouse(over.X, over.Y);
        b->Perform(CM_MOUSEENTER, 0, 0);
        ASSERT_TRUE(b->SkinData()->MouseInside);
        menu->to = off ? b->ClientToScreen({b->Width() + 200, b->Height() + 200}) : over;
        leaves = 0;
        // Told as the menu closes, before the moved mouse's own messages are handled.
        b->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
        EXPECT_EQ(leaves, off ? 1 : 0);
        EXPECT_EQ(b->SkinData()->MouseInside, !off);
        Settle();
        if (!off) b->Perform(CM_MOUSELEAVE, 0, 0);
    }
}

// Without the skin, a button held down by the mouse comes up when the mouse leaves it.
TEST_F(SkSpeedButtonTest, WithoutTheSkinAHeldButtonComesUpWhenTheMouseLeaves) {
    auto* b = AddSpeed();
    manager.SetActive(false);
    ShowForm();
    b->Perform(CM_MOUSEENTER, 0, 0);
    b->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::MAKELPARAM(5, 5));
    ASSERT_EQ(b->State(), TButtonState::bsDown);
    b->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(b->State(), TButtonState::bsUp);
    b->Perform(platform::WM_LBUTTONUP, 0, platform::MAKELPARAM(5, 5));
}

// A button the mouse rests on while the skin comes on is not the hot one; the
// next move over it makes it hot and tells it the mouse entered.
TEST_F(SkSpeedButtonTest, AMoveOverAButtonThatLostItsHotRoleEntersItAgainAndTellsItSo) {
    auto* b = AddSpeed();
    manager.SetActive(false);
    ShowForm();
    ScopeExit mouseAway([] { platform::testing::MoveMouse(0, 0); });
    const TPoint over = b->ClientToScreen({10, 10});
    platform::testing::MoveMouse(over.X, over.Y);
    Settle();
    manager.SetActive(true);
    Settle();
    ASSERT_TRUE(b->SkinData()->MouseInside);
    ASSERT_NE(manager.HotGraphicControl(), b);
    int entersDuringMove = 0;
    bool moving = false;
    const auto inner = b->WindowProc;
    b->WindowProc = [&, inner](TMessage& m) {
        if (m.Msg == CM_MOUSEENTER && moving) ++entersDuringMove;
        const bool outer = m.Msg == platform::WM_MOUSEMOVE && !moving;
        if (outer) moving = true;
        inner(m);
        if (outer) moving = false;
    };
    int enters = 0;
    b->OnMouseEnter = [&](TObject*) { ++enters; };
    platform::testing::MoveMouse(over.X + 5, over.Y + 2);
    Settle();
    EXPECT_EQ(manager.HotGraphicControl(), b);
    EXPECT_EQ(b->CurrentState(), 1);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(entersDuringMove, 1);
    EXPECT_TRUE(b->MouseInControl());
    b->WindowProc = inner;
}

// A button lying partly outside what its parent's canvas may paint makes its
// picture anew on every paint, as what it copies from the parent may have
// been cut; one wholly inside, or on a parent without a canvas, keeps it.
TEST_F(SkSpeedButtonTest, OnlyAButtonPartlyOutsideItsParentsCanvasMakesItsPictureOnEveryPaint) {
    struct Case {
        const char* what;
        bool onScrollBox;
        int left, top;  // from the parent's client's bottom-right corner when negative
        bool rebuilds;
    } cases[] = {
        {"inside the form", false, 20, 20, false},
        {"past the form's right edge", false, -60, 20, true},
        {"past the form's bottom edge", false, 20, -12, true},
        {"past the right edge of a parent without a canvas", true, -60, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TWinControl* parent = form.get();
        if (c.onScrollBox) {
            auto* box = Add<TScrollBox>(10, 10, 200, 120);
            box->SetAutoScroll(false);
            parent = box;
        }
        auto* b = new TSkSpeedButton(form.get());
        b->SetParent(parent);
        b->SetCaption("Шаг");
        ShowForm();
        const int left = c.left < 0 ? parent->ClientWidth() + c.left : c.left;
        const int top = c.top < 0 ? parent->ClientHeight() + c.top : c.top;
        b->SetBounds(left, top, 100, 30);
        Settle();
        b->Invalidate();
        Settle();
        int pictures = 0;
        b->OnPaint = [&pictures](TObject*, TBitmap*) { ++pictures; };
        b->Invalidate();
        Settle();
        EXPECT_EQ(pictures, c.rebuilds ? 1 : 0);
        delete b;
        if (parent != form.get()) delete parent;
        form->Hide();
        Settle();
    }
}

// Whatever changes what the button shows reaches the form at once: the
// picture shown equals the one the button makes when told to make it anew.
TEST_F(SkSpeedButtonTest, EachChangeOfWhatTheButtonShowsReachesTheForm) {
    struct Case {
        const char* what;
        std::function<void(TSkSpeedButton&)> change;
    } cases[] = {
        {"layout", [](TSkSpeedButton& b) { b.SetLayout(TButtonLayout::blGlyphRight); }},
        {"margin", [](TSkSpeedButton& b) { b.SetMargin(12); }},
        {"glyph", [](TSkSpeedButton& b) { b.SetGlyph(SpeedGlyph(16, clBlue).get()); }},
        {"glyph drawn on", [](TSkSpeedButton& b) {
             b.Glyph()->Canvas()->Brush()->SetColor(clLime);
             b.Glyph()->Canvas()->FillRect(TRect(0, 0, 16, 15));
         }},
        {"width", [](TSkSpeedButton& b) { b.SetWidth(b.Width() + 40); }},
        {"font", [](TSkSpeedButton& b) { b.Font()->SetSize(b.Font()->Size() + 6); }},
    };
    // The button's first `width` columns as the form shows them.
    auto pixels = [this](const TSkSpeedButton& b, int width) {
        platform::RECT window{};
        platform::GetWindowRect(form->Handle(), &window);
        const TPoint corner = b.ClientToScreen({0, 0});
        const Shot shot(form->Handle());
        std::vector<std::uint32_t> seen;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < width; ++x) seen.push_back(shot(corner.X - window.left + x, corner.Y - window.top + y));
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* b = AddSpeed();
        auto glyph = SpeedGlyph(16);
        b->SetGlyph(glyph.get());
        b->SetAlignment(TAlignment::taLeftJustify);
        ShowForm();
        const int oldWidth = b->Width();
        const std::vector<std::uint32_t> before = pixels(*b, oldWidth);
        c.change(*b);
        Settle();
        const std::vector<std::uint32_t> shown = pixels(*b, b->Width());
        EXPECT_TRUE(pixels(*b, oldWidth) != before) << "the change shows";
        b->SkinData()->BgDirty = true;
        b->Invalidate();
        Settle();
        EXPECT_TRUE(shown == pixels(*b, b->Width()));
        delete b;
        form->Hide();
        Settle();
    }
}

// Without the skin a separator leaves its place to the form, and a divider
// draws only its 2-pixel line down the middle.
TEST_F(SkSpeedButtonTest, WithoutTheSkinASeparatorDrawsNothingAndADividerOnlyItsLine) {
    for (const TToolButtonStyle style : {TToolButtonStyle::tbsSeparator, TToolButtonStyle::tbsDivider}) {
        const bool divider = style == TToolButtonStyle::tbsDivider;
        SCOPED_TRACE(divider ? "divider" : "separator");
        auto* b = AddSpeed();
        b->SetButtonStyle(style);
        manager.SetActive(false);
        ShowForm();
        const std::unique_ptr<TBitmap> behind = FormPixelsBehind(*b);
        platform::RECT window{};
        platform::GetWindowRect(form->Handle(), &window);
        const TPoint corner = b->ClientToScreen({0, 0});
        const Shot shot(form->Handle());
        const int line = b->Width() / 2 - 1;
        int drawnOutside = 0, drawnOnLine = 0;
        for (int y = 0; y < b->Height(); ++y)
            for (int x = 0; x < b->Width(); ++x) {
                const bool drawn = shot(corner.X - window.left + x, corner.Y - window.top + y) !=
                                   (static_cast<std::uint32_t*>(behind->ScanLine(y))[x] & 0xFFFFFFu);
                (x == line || x == line + 1 ? drawnOnLine : drawnOutside) += drawn ? 1 : 0;
            }
        EXPECT_EQ(drawnOutside, 0);
        EXPECT_EQ(drawnOnLine > 0, divider);
        delete b;
        form->Hide();
        manager.SetActive(true);
        Settle();
    }
}

// Without the skin a drop-down button draws its strip as a face of its own,
// with the arrow in it, beside the face that holds the caption.
TEST_F(SkSpeedButtonTest, WithoutTheSkinADropDownButtonDrawsItsStripWithTheArrow) {
    auto* b = AddSpeed();
    b->SetButtonStyle(TToolButtonStyle::tbsDropDown);
    b->SetCaption("");
    manager.SetActive(false);
    ShowForm();
    platform::RECT window{};
    platform::GetWindowRect(form->Handle(), &window);
    const TPoint corner = b->ClientToScreen({0, 0});
    const Shot shot(form->Handle());
    auto at = [&](int x, int y) { return shot(corner.X - window.left + x, corner.Y - window.top + y); };
    const int strip = b->Width() - TSkSpeedButton::DropDownWidth;
    const int arrowX = strip + (TSkSpeedButton::DropDownWidth - 5) / 2, arrowY = (b->Height() - 5) / 2;
    const std::uint32_t text = static_cast<std::uint32_t>(ColorToRGB(clBtnText)) & 0xFFFFFFu;
    const std::uint32_t face = at(strip / 2, b->Height() / 2);
    EXPECT_EQ(at(arrowX + 2, arrowY + 1), text);  // inside the arrow
    EXPECT_NE(at(arrowX + 2, arrowY - 2), text);  // above it
    // The face's frame ends before the strip: its right edge is not face-coloured.
    EXPECT_NE(at(strip - 1, b->Height() / 2), face);
}

namespace {

// The button's pixels as the form shows them.
std::vector<std::uint32_t> SpeedPixels(TForm& form, TSkSpeedButton& b) {
    platform::RECT window{};
    platform::GetWindowRect(form.Handle(), &window);
    const TPoint corner = b.ClientToScreen({0, 0});
    const auto surface = platform::testing::WindowPixels(form.Handle());
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            pixels.push_back(surface->Get(corner.X - window.left + x, corner.Y - window.top + y) & 0xFFFFFFu);
    return pixels;
}

}  // namespace

// Without the skin the folder chooser's root buttons still show their
// image-list icons, at the place the skinned look gives the glyph.
TEST_F(SkSpeedButtonTest, WithoutTheSkinAnImageListImageIsDrawnAtTheGlyphsPlace) {
    auto* b = AddSpeed();
    b->SetHeight(60);
    b->SetFlat(true);
    b->SetLayout(TButtonLayout::blGlyphTop);
    auto* images = new TImageList(form.get());
    images->SetSize(16, 16);
    TBitmap image(16, 16, TPixelFormat::pf24bit);
    image.Canvas()->Brush()->SetColor(clRed);
    image.Canvas()->FillRect(TRect(0, 0, 16, 16));
    images->Add(&image, nullptr);
    b->SetImages(images);
    b->SetImageIndex(0);
    manager.SetActive(false);
    ShowForm();
    const std::vector<std::uint32_t> pixels = SpeedPixels(*form, *b);
    const TRect glyph = b->GlyphRect();
    ASSERT_EQ(glyph.Width(), 16);
    const std::uint32_t red = static_cast<std::uint32_t>(ColorToRGB(clRed));
    const std::uint32_t redPixel = ((red & 0xFF) << 16) | (red & 0xFF00) | ((red >> 16) & 0xFF);
    int redInside = 0, redOutside = 0;
    for (int y = 0; y < b->Height(); ++y)
        for (int x = 0; x < b->Width(); ++x)
            if (pixels[static_cast<std::size_t>(y * b->Width() + x)] == redPixel)
                ++(glyph.Contains({x, y}) ? redInside : redOutside);
    EXPECT_EQ(redInside, 16 * 16);
    EXPECT_EQ(redOutside, 0);
}

// Without the skin the caption goes where the skinned look puts it: shown
// or not, aligned, and moved by its offset.
TEST_F(SkSpeedButtonTest, WithoutTheSkinTheCaptionFollowsShowCaptionAlignmentAndOffset) {
    struct Case {
        const char* name;
        bool show;
        TAlignment alignment;
        int offset;
    };
    const Case base{"centred", true, TAlignment::taCenter, 0};
    const Case cases[] = {{"offset 4", true, TAlignment::taCenter, 4},
                          {"left", true, TAlignment::taLeftJustify, 0},
                          {"right", true, TAlignment::taRightJustify, 0},
                          {"hidden", false, TAlignment::taCenter, 0}};
    auto* b = AddSpeed();
    b->SetMargin(4);
    // Written from the rectangle's left edge, the caption shows where the rectangle goes.
    b->SetTextAlignment(TAlignment::taLeftJustify);
    manager.SetActive(false);
    ShowForm();
    // The columns the caption inks: those differing from the face.
    auto inked = [&](const Case& c) {
        b->SetShowCaption(c.show);
        b->SetAlignment(c.alignment);
        b->SetTextOffset(c.offset);
        b->Repaint();
        Settle();
        const std::vector<std::uint32_t> pixels = SpeedPixels(*form, *b);
        const std::uint32_t face = pixels[static_cast<std::size_t>(3 * b->Width() + 3)];
        int first = -1, last = -1;
        for (int x = 3; x < b->Width() - 3; ++x)
            for (int y = 3; y < b->Height() - 3; ++y)
                if (pixels[static_cast<std::size_t>(y * b->Width() + x)] != face) {
                    if (first < 0) first = x;
                    last = x;
                }
        return std::pair{first, last};
    };
    const auto [baseFirst, baseLast] = inked(base);
    ASSERT_GE(baseFirst, 0);
    const int baseLeft = b->CaptionBounds().Left;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [first, last] = inked(c);
        if (!c.show) {
            EXPECT_EQ(first, -1);
            continue;
        }
        const int shift = b->CaptionBounds().Left - baseLeft;
        EXPECT_NE(shift, 0);
        EXPECT_EQ(first - baseFirst, shift);
        EXPECT_EQ(last - baseLast, shift);
    }
}

// The drop-down arrow is inked like the caption: in the font colour of the
// section that gives the button its font, here the panel it lies on.
TEST_F(SkSpeedButtonTest, TheArrowTakesTheFontColourOfTheSectionGivingTheFont) {
    constexpr std::uint32_t kPanelInk = 0x00A000;  // green: the same in either byte order
    UseClassicSkinWithOptions("PANEL", {{"GIVEOWNFONT", "1"}, {"FONTCOLOR", std::to_string(kPanelInk)}});
    auto* panel = Add<TSkPanel>(10, 10, 200, 80);
    auto* b = new TSkSpeedButton(form.get());
    b->SetParent(panel);
    b->SetBounds(10, 10, 100, 30);
    b->SetButtonStyle(TToolButtonStyle::tbsDropDown);
    ShowForm();
    platform::RECT window{};
    platform::GetWindowRect(form->Handle(), &window);
    const TPoint corner = b->ClientToScreen({0, 0});
    const Shot shot(form->Handle());
    int inked = 0;
    for (int y = 0; y < b->Height(); ++y)
        for (int x = b->Width() - TSkSpeedButton::DropDownWidth; x < b->Width(); ++x)
            inked += shot(corner.X - window.left + x, corner.Y - window.top + y) == kPanelInk ? 1 : 0;
    EXPECT_GT(inked, 0);
}

// The strip is the section's background and frame only: a corner image of the
// section belongs to the button's own part, never to the strip beside it.
TEST_F(SkSpeedButtonTest, TheDropDownStripShowsNoCornerImageOfItsSection) {
    auto* b = AddSpeed();
    b->SetButtonStyle(TToolButtonStyle::tbsDropDown);
    b->SetDrawOverBorder(true);  // the own part then shows the section's corner images
    const auto pixels = [&](int left, int right) {
        platform::RECT window{};
        platform::GetWindowRect(form->Handle(), &window);
        const TPoint corner = b->ClientToScreen({0, 0});
        const Shot shot(form->Handle());
        std::vector<std::uint32_t> seen;
        for (int y = 0; y < b->Height(); ++y)
            for (int x = left; x < right; ++x) seen.push_back(shot(corner.X - window.left + x, corner.Y - window.top + y));
        return seen;
    };
    const int strip = b->Width() - TSkSpeedButton::DropDownWidth;
    UseClassicSkinWithOptions("SPEEDBUTTON", {});
    ShowForm();
    // Without a frame, whose filled centre would cover any corner image.
    auto& skin = const_cast<TSkinContent&>(manager.Skin());
    const auto section = static_cast<std::size_t>(skin.FindSectionIndex("SPEEDBUTTON"));
    skin.GeneralData[section].BorderMaskIndex = -1;
    b->SkinData()->BorderMaskIndex = -1;
    b->SkinData()->BgDirty = true;
    b->Invalidate();
    Settle();
    const auto plainStrip = pixels(strip, b->Width()), plainMain = pixels(0, strip);
    // The section gets a solid red 14 x 14 top-right corner image.
    TSkMaskData corner;
    corner.Section = "SPEEDBUTTON";
    corner.Key = "IMGTOPRIGHT";
    corner.SourceRect = {0, 0, 14, 14};
    corner.FrameCount = 1;
    corner.Image = std::make_shared<TBitmap>(14, 14, TPixelFormat::pf32bit);
    corner.Image->Canvas()->Brush()->SetColor(clRed);
    corner.Image->Canvas()->FillRect(TRect(0, 0, 14, 14));
    skin.Masks.push_back(corner);
    skin.GeneralData[section].CornerImages[1] =
        static_cast<std::int32_t>(skin.Masks.size() - 1);
    b->SkinData()->BgDirty = true;
    b->Invalidate();
    Settle();
    EXPECT_NE(pixels(0, strip), plainMain);  // the corner does show on the button's own part
    EXPECT_EQ(pixels(strip, b->Width()), plainStrip);
}

// The setters that only change the image wait while a skin update runs:
// the update makes every picture anew once it is over.
TEST_F(SkSpeedButtonTest, ImageSettersMakeNoPictureWhileASkinUpdateRuns) {
    auto* images = new TImageList(form.get());
    images->SetSize(16, 16);
    TBitmap image(16, 16, TPixelFormat::pf24bit);
    images->Add(&image, nullptr);
    struct Case {
        const char* what;
        std::function<void(TSkSpeedButton&)> change;
    } cases[] = {
        {"blend", [](TSkSpeedButton& b) { b.SetBlend(40); }},
        {"grayed", [](TSkSpeedButton& b) { b.SetGrayed(true); }},
        {"image index", [](TSkSpeedButton& b) { b.SetImageIndex(0); }},
        {"images", [images](TSkSpeedButton& b) { b.SetImages(images); }},
    };
    ShowForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* b = AddSpeed();
        Settle();
        int pictures = 0;
        b->OnPaint = [&pictures](TObject*, TBitmap*) { ++pictures; };
        b->SkinData()->PaintState |= kInSkinUpdateBit;
        c.change(*b);
        Settle();
        EXPECT_EQ(pictures, 0);
        b->SkinData()->PaintState &= static_cast<std::uint16_t>(~kInSkinUpdateBit);
        c.change(*b);
        b->SkinData()->BgDirty = true;
        b->Perform(SkinCommandMsg, MakeSkinWParam(ScRedraw), 0);
        EXPECT_GT(pictures, 0) << "the button makes pictures at all";
        delete b;
        Settle();
    }
}

// A new alignment of a caption's lines reaches the form as the picture the
// button makes anew shows it.
TEST_F(SkSpeedButtonTest, ANewTextAlignmentReachesTheForm) {
    auto* b = AddSpeed();
    b->SetBounds(20, 20, 140, 50);
    b->SetCaption("Шаг\nдлинный шаг");
    ShowForm();
    const std::vector<std::uint32_t> centred = SpeedPixels(*form, *b);
    b->SetTextAlignment(TAlignment::taLeftJustify);
    Settle();
    const std::vector<std::uint32_t> shown = SpeedPixels(*form, *b);
    EXPECT_TRUE(shown != centred) << "the new alignment shows";
    b->SkinData()->BgDirty = true;
    b->Invalidate();
    Settle();
    EXPECT_TRUE(shown == SpeedPixels(*form, *b));
}
