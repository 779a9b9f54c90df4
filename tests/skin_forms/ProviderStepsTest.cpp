// The provider's own steps as a form built in code meets them: it prepares
// a form whose window exists when it is made, follows a skin manager that
// comes or goes, and makes the main menu ready for the menu line by
// hooking it and building it again inside a skin update.

#include "FormSkinFixture.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/core/ScopeGuards.h"
#include "ui/menus/Menus.h"

#include <functional>
#include <memory>
#include <string>

namespace {

class ProviderSteps : public FormSkinTest {
protected:
    TForm& FormWithWindow() {
        forms.push_back(std::make_unique<TForm>(nullptr));
        TForm& form = *forms.back();
        form.SetBounds(50, 50, 260, 180);
        form.HandleNeeded();
        return form;
    }
};

TEST_F(ProviderSteps, AProviderMadeForAFormWithAWindowPreparesItAtOnce) {
    TForm& form = FormWithWindow();
    auto* provider = new TSkinProvider(&form);
    EXPECT_NE(provider->SystemMenuObject(), nullptr);
    EXPECT_FALSE(provider->FirstPrepare);
    EXPECT_GE(provider->CloseButton.ButtonMaskIndex, 0) << "the title buttons took their masks";
}

TEST_F(ProviderSteps, AProviderThatMustWaitPreparesNothingWhenMade) {
    const struct {
        const char* name;
        std::function<TSkinProvider*(TForm&)> make;
    } cases[] = {
        {"the hook's, until the form's first non-client message",
         [](TForm& form) { return TSkinProvider::CreateRuntime(&form); }},
        {"one beside a provider that serves",
         [](TForm& form) {
             new TSkinProvider(&form);
             return new TSkinProvider(&form);
         }},
        {"one for a form without a window yet",
         [this](TForm&) {
             forms.push_back(std::make_unique<TForm>(nullptr));
             return new TSkinProvider(forms.back().get());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSkinProvider* provider = c.make(FormWithWindow());
        EXPECT_EQ(provider->SystemMenuObject(), nullptr);
        EXPECT_TRUE(provider->FirstPrepare || provider->Inactive);
    }
    manager.SetActive(false);
    TSkinProvider* unskinned = new TSkinProvider(&FormWithWindow());
    EXPECT_EQ(unskinned->SystemMenuObject(), nullptr) << "no active skin";
}

// A manager that comes serves a form whose skin data finds none; once it
// goes, by leaving the form or by being freed, the default serves again.
TEST_F(ProviderSteps, TheSkinDataFollowsAManagerThatComesOrGoes) {
    TForm& form = NewForm(TFormBorderStyle::bsSizeable, 300, 200);
    TSkCommonData& data = lastProvider->SkinData();
    auto* other = new TSkinManager(nullptr);
    ASSERT_EQ(DefaultSkinManager, &manager);
    {
        DefaultSkinManager = nullptr;
        ScopeExit restore([this] { DefaultSkinManager = &manager; });
        form.InsertComponent(other);
        EXPECT_EQ(data.SkinManager(), other);
        EXPECT_TRUE(data.HasOwnManager());
        form.RemoveComponent(other);
        EXPECT_FALSE(data.HasOwnManager());
        EXPECT_EQ(data.SkinManager(), nullptr);
        form.InsertComponent(other);
        ASSERT_TRUE(data.HasOwnManager());
        delete other;
        EXPECT_FALSE(data.HasOwnManager()) << "a freed manager is not kept";
    }
    auto beside = std::make_unique<TSkinManager>(nullptr);
    form.InsertComponent(beside.get());
    EXPECT_FALSE(data.HasOwnManager()) << "the default serves already";
    EXPECT_EQ(data.SkinManager(), &manager);
    form.RemoveComponent(beside.get());
}

class MenuBarRefresh : public ProviderSteps {
protected:
    void SetUp() override {
        ProviderSteps::SetUp();
        form = &NewForm(TFormBorderStyle::bsSizeable, 360, 220, "Меню");
        menu = new TMainMenu(form);
        auto* item = new TMenuItem(menu);
        item->SetCaption("Файл");
        menu->Items()->Add(item);
        form->SetMenu(menu);
        form->Show();
        Settle();
        provider = &Provider(*form);
    }
    void TearDown() override {
        menu->OnChange = nullptr;
        ProviderSteps::TearDown();
    }
    TForm* form = nullptr;
    TMainMenu* menu = nullptr;
    TSkinProvider* provider = nullptr;
};

// The rebuild runs inside a skin update: the menu change it causes does
// not count the menu lines again, and a refresh asked for meanwhile is refused.
TEST_F(MenuBarRefresh, TheMenuIsBuiltAgainInsideASkinUpdateOnceAtATime) {
    ASSERT_TRUE(provider->MenusReady);
    ASSERT_GT(provider->MenuLines, 0);
    const int lines = provider->MenuLines;
    int rebuilt = 0;
    bool inUpdate = false, again = true;
    menu->OnChange = [&] {
        if (++rebuilt > 1) return;
        inUpdate = (provider->SkinData().PaintState & kInSkinUpdateBit) != 0;
        again = provider->RefreshMenuBar();
    };
    EXPECT_TRUE(provider->RefreshMenuBar());
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(inUpdate);
    EXPECT_FALSE(again) << "re-entered";
    EXPECT_EQ(provider->SkinData().PaintState & kInSkinUpdateBit, 0);
    EXPECT_EQ(provider->MenuLines, lines) << "the menu change inside the update keeps the counted lines";
    menu->OnChange = nullptr;
    EXPECT_TRUE(provider->RefreshMenuBar()) << "the guard is let go after each refresh";
}

TEST_F(MenuBarRefresh, AMenuWithoutItemsIsNotBuilt) {
    int rebuilt = 0;
    menu->Items()->Clear();
    menu->OnChange = [&] { ++rebuilt; };
    EXPECT_FALSE(provider->RefreshMenuBar());
    form->SetMenu(nullptr);
    EXPECT_FALSE(provider->RefreshMenuBar());
    EXPECT_EQ(rebuilt, 0);
}

}  // namespace

namespace {

// The form's messages that change what the menu line measures build the
// main menu again, inside a skin update of the form.
TEST_F(MenuBarRefresh, TheMenuIsBuiltAgainWhenTheSystemColoursOrTheSkinAreRefreshed) {
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"system colours", [this] { platform::SendMessage(form->Handle(), platform::WM_SYSCOLORCHANGE, 0, 0); }},
        {"skin refreshed", [this] { manager.RefreshAllForms(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int inUpdate = 0;
        menu->OnChange = [&] { inUpdate += (provider->SkinData().PaintState & kInSkinUpdateBit) != 0; };
        c.change();
        EXPECT_EQ(inUpdate, 1);
        menu->OnChange = nullptr;
        Settle();
    }
}

// A form printed before its menus were made ready builds its menu first.
TEST_F(MenuBarRefresh, APrintMakesTheMenusReady) {
    provider->MenusReady = false;
    TBitmap picture(form->Width(), form->Height(), TPixelFormat::pf32bit);
    platform::SendMessage(form->Handle(), platform::WM_PRINT,
                          reinterpret_cast<platform::WPARAM>(picture.Canvas()->Handle()),
                          platform::PRF_NONCLIENT | platform::PRF_CLIENT);
    EXPECT_TRUE(provider->MenusReady);
}

}  // namespace
