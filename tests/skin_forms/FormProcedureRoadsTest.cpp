// Roads of the skinned form's procedure that the program meets rarely: a
// form that would shape itself, a move with glows standing, the window's
// making, a popup of the form's menu opening, and a new caption.

#include "tests/skin_forms/FormSkinFixture.h"
#include "tests/skin_core/EffectsSkinFixture.h"
#include "tests/support/MenuItemTable.h"

#include "skin/core/effects/GlowEffects.h"
#include "skin/core/startup/StartupSwitches.h"

#include "ui/menus/Menus.h"

#include "platform/display/DisplayTesting.h"
#include "platform/gdi/Regions.h"
#include "platform/menus/Menus.h"
#include "platform/menus/SystemMenu.h"
#include "platform/window/MoveSizeLoop.h"
#include "platform/window/WindowRegions.h"
#include "platform/window/WindowStyles.h"

#include <string>
#include <vector>

namespace {

using FormProcedure = FormSkinTest;

// The form's own procedure claims to shape the window: the skin's shape
// is still given, since the provider answers for the form.
TEST_F(FormProcedure, AFormWhoseOwnProcedureWouldShapeItIsStillCutToTheSkin) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Форма");
    TSkinProvider& p = Provider(form);
    std::vector<platform::UINT> reached;
    auto previous = p.PreviousWindowProc;
    p.PreviousWindowProc = [&reached, previous](TMessage& m) {
        if (m.Msg == kOwnRegionQuery || m.Msg == kOwnShapeNotice) {
            reached.push_back(m.Msg);
            m.Result = static_cast<platform::LRESULT>(m.WParam);
            return;
        }
        previous(m);
    };
    const platform::HWND window = form.Handle();
    EXPECT_EQ(platform::SendMessage(window, kOwnRegionQuery, kOwnRegionAnswer, 0), 0);
    EXPECT_EQ(platform::SendMessage(window, kOwnShapeNotice, kOwnRegionAnswer, 0), 0);
    EXPECT_TRUE(reached.empty());

    platform::SetWindowRgn(window, nullptr, false);
    p.Painted = false;
    p.UpdateRegionParts();
    ASSERT_FALSE(p.RegionParts.empty());
    p.UpdateRegion(false);
    const platform::HRGN region = platform::CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(platform::GetWindowRgn(window, region), platform::ERROR);
    EXPECT_FALSE(platform::PtInRegion(region, 0, 0)) << "the skin's corner is cut away";
    EXPECT_TRUE(platform::PtInRegion(region, 150, 100));
    platform::DeleteObject(region);
}

// A move leaves every glow standing at its old place behind: all of them go.
TEST_F(FormProcedure, MovingTheFormTakesAwayEveryGlow) {
    TSkinManager glowManager{nullptr};
    TEffectsSkin glowSkin{glowManager};
    ASSERT_EQ(glowSkin.errors, "");
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Сияние");
    const TRect control{60, 60, 140, 90};
    int index = CreateGlowEffect(control, control, "BUTTON", &glowManager, form.Handle(), 4, "GLOW");
    ASSERT_GE(index, 0) << "the skin has a button glow";
    ASSERT_NE(GlowEffects()[static_cast<std::size_t>(index)], nullptr);
    platform::SendMessage(form.Handle(), platform::WM_MOVE, 0, platform::MakePointParam(50, 40));
    EXPECT_TRUE(GlowEffects().empty());
    FreeGlowEffect(index);
    FreeAllGlowEffects(true);
}

// A form made in code with its provider is set up as its window is made,
// before anything paints it.
TEST_F(FormProcedure, AFormMadeInCodeIsSetUpWhenItsWindowIsMade) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 300, 200, "Окно");
    TSkinProvider& p = *lastProvider;
    ASSERT_EQ(p.SystemMenuObject(), nullptr);
    form.HandleNeeded();
    EXPECT_NE(p.SystemMenuObject(), nullptr);
}

class FormMenuPopup : public FormSkinTest {
protected:
    // A shown form with a main menu whose parent item counts its clicks.
    TForm& FormWithMenu() {
        TForm& form = NewForm(TFormBorderStyle::bsSizeable, 300, 200, "Меню");
        auto* menu = new TMainMenu(&form);
        file = new TMenuItem(&form);
        file->SetCaption("Файл");
        menu->Items()->Add(file);
        auto* open = new TMenuItem(&form);
        open->SetCaption("Открыть");
        file->Add(open);
        file->OnClick = [this](TObject*) { ++parentClicks; };
        form.SetMenu(menu);
        form.Show();
        Settle();
        return form;
    }
    void OpenFilePopup(TForm& form) const {
        platform::SendMessage(form.Handle(), platform::WM_INITMENUPOPUP, reinterpret_cast<platform::WPARAM>(file->Handle()),
                              platform::MAKELPARAM(0, 0));
    }
    TMenuItem* file = nullptr;
    int parentClicks = 0;
};

// With skinned popups the opening popup goes on to the form (its parent
// item prepares it), and the window menu offers no sizing.
TEST_F(FormMenuPopup, WithSkinnedPopupsTheFormPreparesThePopupAndTheWindowMenuDoesNotSize) {
    manager.SetSkinnedPopups(true);
    TForm& form = FormWithMenu();
    OpenFilePopup(form);
    EXPECT_EQ(parentClicks, 1);
    const platform::HMENU systemMenu = platform::GetSystemMenu(form.Handle(), false);
    ASSERT_NE(systemMenu, nullptr);
    platform::EnableMenuItem(systemMenu, platform::SC_SIZE, platform::MF_BYCOMMAND | platform::MF_ENABLED);
    platform::SendMessage(form.Handle(), platform::WM_INITMENUPOPUP, reinterpret_cast<platform::WPARAM>(systemMenu),
                          platform::MAKELPARAM(0, 1));
    EXPECT_NE(platform::GetMenuState(systemMenu, platform::SC_SIZE, platform::MF_BYCOMMAND) & platform::MF_GRAYED, 0u);
}

// Without skinned popups the provider keeps the opening popup to itself.
TEST_F(FormMenuPopup, WithoutSkinnedPopupsTheOpeningPopupStopsAtTheProvider) {
    manager.SetSkinnedPopups(false);
    TForm& form = FormWithMenu();
    OpenFilePopup(form);
    EXPECT_EQ(parentClicks, 0);
}

// A new caption is on the screen in the skin at once, and the system's own
// frame is never painted for it.
TEST_F(FormProcedure, ANewCaptionShowsSkinnedAtOnce) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 360, 200, "Старый заголовок");
    TSkinProvider& p = Provider(form);
    int systemFramePaints = 0;
    auto previous = p.PreviousWindowProc;
    p.PreviousWindowProc = [&systemFramePaints, previous](TMessage& m) {
        if (m.Msg == platform::WM_NCPAINT) ++systemFramePaints;
        previous(m);
    };
    auto titleOnScreen = [&form, &p] {
        const auto screen = platform::testing::WindowPixels(form.Handle());
        std::string pixels;
        for (int y = 0; y < p.TitleBottom; ++y)
            for (int x = 0; x < form.Width(); ++x) pixels += std::to_string(screen->Get(x, y) & 0xFFFFFFu) + ",";
        return pixels;
    };
    const std::string before = titleOnScreen();
    form.SetCaption("Новый заголовок окна");
    const std::string at = titleOnScreen();
    EXPECT_NE(at, before) << "the new caption is painted before any queued paint";
    Settle();
    EXPECT_EQ(titleOnScreen(), at) << "what was painted at once is the skinned title";
    EXPECT_EQ(systemFramePaints, 0);
}

// The editor's window as the program finds it: it takes every window offered.
class TEditorWindow : public TForm {
public:
    TEditorWindow() : TForm(nullptr) {
        SetCaption(kEditorWindowTitle);
        HandleNeeded();
    }
    std::vector<platform::HWND> offers;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == kEditorMessage && message.WParam == kEditorOffersWindow) {
            offers.push_back(reinterpret_cast<platform::HWND>(message.LParam));
            message.Result = 1;
            return;
        }
        TForm::WndProc(message);
    }
};

// The editor previewing the form holds its window: a window made anew is
// offered to it, and the editor's preview follows the new one.
TEST_F(FormProcedure, TheEditorIsOfferedTheFormsWindowWhenItIsMadeAgain) {
    TForm& form = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Предпросмотр");
    TEditorWindow editor;
    struct Reset {
        ~Reset() { ResetStartupSwitches(); }
    } reset;
    ApplyStartupSwitches({"/skpreview"});
    SendPreviewHandle(form.Handle());
    const platform::HWND first = form.Handle();
    ASSERT_EQ(editor.offers, std::vector<platform::HWND>{first});
    form.Perform(CM_RECREATEWND, 0, 0);
    Settle();
    ASSERT_TRUE(form.HandleAllocated());
    ASSERT_NE(form.Handle(), first);
    EXPECT_EQ(editor.offers, (std::vector<platform::HWND>{first, form.Handle()}));
    EXPECT_EQ(PreviewWindow(), form.Handle());
}

}  // namespace

namespace {

// A main menu that is not on the form's window yet gives the menu line no
// places: the frame is not painted until it is, and then it is.
TEST_F(FormProcedure, AFormWhoseMenuIsNotOnItsWindowYetLeavesItsFramePainting) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 300, 200, "С меню");
    TMainMenu own(&form);
    FillMenu(own, {{"Файл", 0}});
    form.SetMenu(&own);
    form.Show();
    Settle();
    TSkinProvider& p = Provider(form);
    ASSERT_TRUE(p.HasMainMenu());
    ASSERT_EQ(own.WindowHandle, form.Handle());

    own.WindowHandle = nullptr;
    p.SkinData().BgDirty = true;
    platform::SendMessage(form.Handle(), platform::WM_NCPAINT, 1, 0);
    EXPECT_TRUE(p.SkinData().BgDirty) << "the image was painted for a menu not on its window";

    own.WindowHandle = form.Handle();
    platform::SendMessage(form.Handle(), platform::WM_NCPAINT, 1, 0);
    EXPECT_FALSE(p.SkinData().BgDirty);
    form.SetMenu(nullptr);
}

}  // namespace

namespace {

// A dialog's menu shows on its bar but is no menu line of the skinned form:
// it counts no lines, while the same menu on a sizeable form counts one.
TEST_F(FormProcedure, ADialogsMenuCountsNoMenuLines) {
    const struct {
        TFormBorderStyle style;
        int lines;
    } cases[] = {{TFormBorderStyle::bsSizeable, 1}, {TFormBorderStyle::bsDialog, 0}};
    for (const auto& c : cases) {
        TForm& form = NewForm(c.style, 300, 200, "С меню");
        TMainMenu own(&form);
        FillMenu(own, {{"Файл", 0}});
        form.SetMenu(&own);
        form.Show();
        Settle();
        EXPECT_EQ(Provider(form).MenuLineCount(), c.lines) << static_cast<int>(c.style);
        form.SetMenu(nullptr);
    }
}

}  // namespace
