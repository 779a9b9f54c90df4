// The skin engine's parts joined as the program joins them: a skin change by
// the manager freezes the skinned forms while the new skin goes out, and
// leaves every one unfrozen and painting.

#include "SkinnedTestWindows.h"

#include "skin/core/broadcast/SkinnedForms.h"
#include "skin/core/controldata/GlowLink.h"
#include "skin/core/effects/GlowEffects.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/parentbg/CacheCopies.h"
#include "skin/core/startup/SkinEngineServices.h"
#include "skin/core/utils/SkinSystem.h"
#include "tests/support/TempFolder.h"
#include "skin/internal/InternalSkin.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"

#include "platform/display/Display.h"
#include "platform/display/DisplayTesting.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"

#include <gtest/gtest.h>

namespace {

// Notes whether it was frozen when the new skin reached it.
class TWatchingForm : public TSkinnedTestForm {
public:
    using TSkinnedTestForm::TSkinnedTestForm;
    std::vector<bool> frozenAtNewSkin;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == SkinCommandMsg && SkinCommandOf(message.WParam) == ScNewSkin) frozenAtNewSkin.push_back(Frozen);
        TSkinnedTestForm::WndProc(message);
    }
};

TEST(SkinEngineServices, TheManagersSkinChangeFreezesTheSkinnedFormsAndLeavesThemPainting) {
    platform::testing::UseHeadlessDisplay();
    SetSkinMessageBoxFunction([](const std::string&, bool) {});
    RegisterSkinEngineServices();
    ScopeExit forget([] {
        SetSkinFormServices({});
        SetSkinGlowFunctions({});
        SetCornerRepair(nullptr);
        ClearSkinnedForms();
        SetSkinMessageBoxFunction(nullptr);
    });
    TempFolder folder;
    TSkinManager manager(nullptr);
    manager.SetSkinDirectory(folder.Path().string());
    AddClassicInternalSkin(manager);
    TWatchingForm form(Application);
    form.Manager = &manager;
    form.SetBounds(40, 40, 300, 200);
    form.Show();
    AddSkinnedForm(&form);
    // Off the list before the form goes, so the manager's last broadcast
    // does not reach it.
    ScopeExit unlist([&form] { RemoveSkinnedForm(&form); });
    platform::testing::PumpMessages();

    manager.SetSkinName("Classic (внутренний)");
    platform::testing::PumpMessages();

    ASSERT_FALSE(form.frozenAtNewSkin.empty()) << "the new skin never reached the form";
    EXPECT_TRUE(form.frozenAtNewSkin.front());
    EXPECT_FALSE(form.Frozen);
    EXPECT_TRUE(platform::IsWindowVisible(form.Handle()));
    form.got.paints = 0;
    platform::InvalidateRect(form.Handle(), nullptr, 1);
    platform::testing::PumpMessages();
    EXPECT_GE(form.got.paints, 1);
    // The skin data's glows reach the effects' list.
    EXPECT_EQ(SkinGlowFunctions().Create, &CreateGlowEffect);
    EXPECT_EQ(SkinGlowFunctions().Free, &FreeGlowEffect);
}

}  // namespace
