// The window-creation hook gives the program's forms their providers: every
// form but those marked to stay plain by their Tag and the never-skinned classes.

#include "FormSkinFixture.h"
#include "MenuLoopSteps.h"

#include "skin/forms/hook/FormHook.h"
#include "skin/forms/hook/NeverSkinned.h"
#include "skin/forms/menus/MnuWnd.h"
#include "skin/forms/services/ControlAdapter.h"
#include "skin/forms/services/TitleIconPainter.h"

#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/startup/StartupSwitches.h"

#include "ui/core/ScopeGuards.h"
#include "ui/menus/Menus.h"
#include "ui/menus/PopupMenu.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"

namespace {

class FormHook : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        saved = SkinDialogHook();
        RegisterFormSkinning();
        ASSERT_TRUE(manager.DialogHookInstalled());
    }
    void TearDown() override {
        FormSkinTest::TearDown();
        SetSkinDialogHook(saved);
        // Registering also set the title icon painter and made every provider an
        // adapter: the forms of later tests paint without them.
        SetTitleIconPainter(nullptr);
        SetControlAdapterMaker(nullptr);
    }
    TForm& PlainForm(std::intptr_t tag) {
        forms.push_back(std::make_unique<TForm>(nullptr));
        TForm& form = *forms.back();
        form.SetTag(tag);
        form.SetBounds(50, 50, 240, 160);
        form.Show();
        Settle();
        return form;
    }
    TSkDialogHook saved;
};

TEST_F(FormHook, EveryShownFormGetsAProvider) {
    const int before = HookProviderCount();
    TForm& form = PlainForm(0);
    TSkinProvider* provider = ProviderOf(&form);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(HookProviderCount(), before + 1);
    // The first non-client paint completed its set-up.
    EXPECT_FALSE(provider->CreatedByHook);
    EXPECT_NE(provider->SkinData().CacheBitmap, nullptr);
    EXPECT_FALSE(provider->UseGlobalColor());
    EXPECT_FALSE(provider->MakeSkinMenu);
    // Offered again (an activation), the form is not given a second one.
    EXPECT_FALSE(TryHookWindow(form.Handle()));
    EXPECT_EQ(HookProviderCount(), before + 1);
}

TEST_F(FormHook, TagKeepsAFormPlainWhenItHoldsEveryBitOfMinus98) {
    const struct {
        std::intptr_t tag;
        bool skinned;
    } cases[] = {{-98, false}, {-97, false}, {-66, false}, {-2, false}, {-1, false},
                 {-99, true},  {0, true},    {98, true},   {-100, true}};
    for (const auto& c : cases) {
        TForm& form = PlainForm(c.tag);
        EXPECT_EQ(ProviderOf(&form) != nullptr, c.skinned) << c.tag;
    }
}

TEST_F(FormHook, FormsOutsideTheRulesStayPlain) {
    manager.SkinningRules = {TxSkinningRule::srStdDialogs};
    TForm& form = PlainForm(0);
    EXPECT_EQ(ProviderOf(&form), nullptr);
}

TEST_F(FormHook, ProviderLeavesWithItsForm) {
    const int before = HookProviderCount();
    PlainForm(0);
    EXPECT_EQ(HookProviderCount(), before + 1);
    forms.pop_back();
    EXPECT_EQ(HookProviderCount(), before);
}

// A form already on the screen when it is taken (at its activation) is
// painted in the skin at once under a compositor, which shows only what the
// form has painted; without one the repaint waits for the message loop.
TEST_F(FormHook, AFormTakenWhileShownIsPaintedAtOnceUnderACompositor) {
    for (const bool compositor : {true, false}) {
        SCOPED_TRACE(compositor ? "compositor" : "no compositor");
        platform::testing::CompositorAnswerScope answer(compositor);
        ASSERT_EQ(platform::DisplayHasCompositor(), compositor);
        manager.SkinningRules = {TxSkinningRule::srStdDialogs};
        TForm& form = PlainForm(0);
        ASSERT_EQ(ProviderOf(&form), nullptr);
        manager.SkinningRules = {TxSkinningRule::srStdForms, TxSkinningRule::srStdDialogs};
        const platform::POINT title{form.Width() / 2, 8};
        const auto plain = platform::testing::WindowPixel(form.Handle(), title.x, title.y);
        ASSERT_TRUE(TryHookWindow(form.Handle()));
        TSkinProvider* provider = ProviderOf(&form);
        ASSERT_NE(provider, nullptr);
        EXPECT_EQ(provider->ControlAdapter() != nullptr, compositor) << "set up by its first paint";
        const auto now = platform::testing::WindowPixel(form.Handle(), title.x, title.y);
        if (compositor) {
            ASSERT_NE(provider->SkinData().CacheBitmap, nullptr);
            EXPECT_EQ(now, Rgb(*provider->SkinData().CacheBitmap, title.x, title.y));
        } else {
            EXPECT_EQ(now, plain);
        }
        Settle();
        ASSERT_NE(provider->SkinData().CacheBitmap, nullptr);
        const std::uint32_t skinned = Rgb(*provider->SkinData().CacheBitmap, title.x, title.y);
        EXPECT_NE(skinned, plain);
        EXPECT_EQ(platform::testing::WindowPixel(form.Handle(), title.x, title.y), skinned);
        forms.pop_back();
    }
}

// The main form is taken at its activation, after the showing change that
// offers a form to the skin editor: taken while shown, it is offered then.
TEST_F(FormHook, AFormTakenWhileShownIsOfferedToTheSkinEditor) {
    struct TEditorWindow : TForm {
        TEditorWindow() : TForm(nullptr) {
            SetTag(-98);  // stays plain
            SetCaption("Skin Editor");
            HandleNeeded();
        }
        std::vector<platform::LPARAM> offers;
        void WndProc(TMessage& message) override {
            if (message.Msg == kEditorMessage && message.WParam == kEditorOffersWindow) {
                offers.push_back(message.LParam);
                message.Result = 1;
                return;
            }
            TForm::WndProc(message);
        }
    } editor;
    manager.SkinningRules = {TxSkinningRule::srStdDialogs};
    TForm& form = PlainForm(0);
    ASSERT_EQ(ProviderOf(&form), nullptr);
    manager.SkinningRules = {TxSkinningRule::srStdForms, TxSkinningRule::srStdDialogs};
    ApplyStartupSwitches({"/skpreview"});
    ScopeExit forget([] { ResetStartupSwitches(); });
    ASSERT_TRUE(TryHookWindow(form.Handle()));
    EXPECT_EQ(editor.offers, std::vector<platform::LPARAM>{reinterpret_cast<platform::LPARAM>(form.Handle())});
    EXPECT_EQ(PreviewWindow(), form.Handle());
    forms.pop_back();
}

// An MDI form taken after its documents were made (skinning its forms was
// not allowed yet) gives each of them a provider; one skinned already keeps its own.
TEST_F(FormHook, AnMdiFormTakenLateGivesItsDocumentsProviders) {
    manager.SkinningRules = {TxSkinningRule::srStdDialogs};
    TForm& frame = PlainForm(0);
    frame.SetFormStyle(TFormStyle::fsMDIForm);
    Settle();
    auto document = [&](const char* caption, bool ownProvider) -> TForm& {
        forms.push_back(std::make_unique<TForm>(nullptr));
        TForm& doc = *forms.back();
        doc.SetFormStyle(TFormStyle::fsMDIChild);
        doc.SetCaption(caption);
        doc.SetBounds(10, 10, 160, 100);
        if (ownProvider) new TSkinProvider(&doc);
        doc.Show();
        Settle();
        return doc;
    };
    TForm& first = document("Один", false);
    TForm& own = document("Свой", true);
    TForm& last = document("Два", false);
    TSkinProvider* ownProvider = ProviderOf(&own);
    ASSERT_EQ(frame.MDIChildCount(), 3);
    ASSERT_EQ(ProviderOf(&frame), nullptr);
    ASSERT_EQ(ProviderOf(&first), nullptr);
    const int before = HookProviderCount();

    manager.SkinningRules = {TxSkinningRule::srStdForms, TxSkinningRule::srStdDialogs};
    ASSERT_TRUE(TryHookWindow(frame.Handle()));
    EXPECT_NE(ProviderOf(&frame), nullptr);
    EXPECT_NE(ProviderOf(&first), nullptr);
    EXPECT_NE(ProviderOf(&last), nullptr);
    EXPECT_EQ(ProviderOf(&own), ownProvider);
    EXPECT_EQ(HookProviderCount(), before + 3);
    Settle();
    EXPECT_TRUE(SkinCommandAnswered(first.Handle(), ScIsSkinned));
}

// Switching the skin off removes the hook: the popup-menu wrappers it made
// go at once, even with the menu still open, and so do its providers.
TEST_F(FormHook, RemovingTheHookLetsGoOfWhatItMade) {
    TForm& form = PlainForm(0);
    ASSERT_NE(ProviderOf(&form), nullptr);
    TPopupMenu popup(&form);
    auto* item = new TMenuItem(&popup);
    item->SetCaption("Пункт");
    popup.Items()->Add(item);
    std::size_t wrappersOpen = 0, wrappersAfter = 1;
    int providersAfter = -1;
    MenuLoopSteps loop;
    loop.steps.push_back([&] {
        wrappersOpen = MnuArray().size();
        manager.SetActive(false);
        wrappersAfter = MnuArray().size();
        providersAfter = HookProviderCount();
    });
    popup.Popup(120, 120);
    manager.SetActive(true);
    Settle();
    EXPECT_EQ(wrappersOpen, 1u);
    EXPECT_EQ(wrappersAfter, 0u);
    EXPECT_EQ(providersAfter, 0);
    // The form keeps its skin provider, and is not given a second one.
    EXPECT_NE(ProviderOf(&form), nullptr);
    EXPECT_FALSE(TryHookWindow(form.Handle()));
}

TEST(NeverSkinned, ExactClassNamesOnly) {
    EXPECT_TRUE(IsNeverSkinnedClass("TApplication"));
    EXPECT_TRUE(IsNeverSkinnedClass("TExtPopup"));
    EXPECT_FALSE(IsNeverSkinnedClass("tapplication"));
    EXPECT_FALSE(IsNeverSkinnedClass("TApplicationX"));
    EXPECT_FALSE(IsNeverSkinnedClass("TForm1"));
}

}  // namespace

namespace {

// One provider serves a form: a new one takes the place of the hook's that
// has not been set up yet, while one made beside a provider that serves
// stays idle and, freed, leaves that one serving.
TEST_F(FormHook, ASecondProviderReplacesTheHooksButNotOneThatServes) {
    forms.push_back(std::make_unique<TForm>(nullptr));
    TForm& hooked = *forms.back();
    hooked.SetBounds(50, 50, 240, 160);
    hooked.HandleNeeded();
    TSkinProvider* made = ProviderOf(&hooked);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->CreatedByHook);
    auto* taking = new TSkinProvider(&hooked);
    EXPECT_FALSE(taking->Inactive);
    EXPECT_EQ(ProviderOf(&hooked), taking);
    hooked.Show();
    Settle();
    EXPECT_EQ(ProviderOf(&hooked), taking);
    EXPECT_NE(taking->SkinData().CacheBitmap, nullptr) << "it paints the form";

    forms.push_back(std::make_unique<TForm>(nullptr));
    TForm& own = *forms.back();
    auto* first = new TSkinProvider(&own);
    own.SetBounds(60, 60, 240, 160);
    own.Show();
    Settle();
    auto* idle = new TSkinProvider(&own);
    EXPECT_TRUE(idle->Inactive);
    EXPECT_EQ(ProviderOf(&own), first);
    delete idle;
    EXPECT_EQ(ProviderOf(&own), first);
    own.SetCaption("Дальше");
    Settle();
    EXPECT_FALSE(first->SkinData().BgDirty) << "the first still paints the form";
}

}  // namespace
