// The published names of the skin manager and of a control's skin data,
// looked up by name as form data and scripts find them: of their kind,
// with the value a new instance holds, events included.

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"
#include "tests/support/PublishedRows.h"

#include "platform/display/Display.h"
#include "ui/forms/Form.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace published_rows;

std::vector<Prop> SkinManagerRows() {
    return {
        Part("Effects"), Bool("ExtendedBorders", false), Bool("SkinnedPopups", true), Part("AnimEffects"),
        Bool("IsDefault", true), Bool("Active", true), Part("CommonSections"), Ord("Saturation", TTK::tkInteger, 0),
        Ord("HueOffset", TTK::tkInteger, 0), Part("InternalSkins"), Part("MenuSupport"),
        Named("SkinDirectory", TTK::tkString), Named("SkinName", TTK::tkString), Named("SkinInfo", TTK::tkString),
        Ord("SkinningRules", TTK::tkSet, 7),  // all three
        Part("ThirdParty"), Named("Version", TTK::tkString), Event<TNotifyEvent>("OnActivate"),
        Event<TNotifyEvent>("OnAfterChange"), Event<TNotifyEvent>("OnBeforeChange"),
        Event<TNotifyEvent>("OnDeactivate"), Event<TxGetExtraLineData>("OnGetMenuExtraLineData"),
        Event<TxGetPopupItemData>("OnGetPopupItemData"), Event<TxSysDlgInit>("OnSysDlgInit"),
        Event<TNotifyEvent>("OnSkinListChanged"),
    };
}

std::vector<Prop> SkinDataRows() {
    return {Bool("CustomColor", false), Bool("CustomFont", false), Part("SkinManager"),
            published_rows::Text("SkinSection", ""), Ord("HUEOffset", TTK::tkInteger, 0), Ord("Saturation", TTK::tkInteger, 0)};
}

class SkinPublishedNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
};

TEST_F(SkinPublishedNames, EveryNameOfTheManagerAndTheSkinDataIsFoundWithItsKindAndDefault) {
    TSkinManager manager(nullptr);
    TForm owner(nullptr);
    TSkCtrlSkinData data(&owner, false);
    EXPECT_EQ(ExpectRowsPublished(manager, "TSkinManager", SkinManagerRows()) +
                  ExpectRowsPublished(data, "TSkCtrlSkinData", SkinDataRows()),
              0);
}

// Set by name, the skin data's own manager and colour changes are the ones
// it uses, and a manager event set by name is the one it holds.
TEST_F(SkinPublishedNames, SkinDataSetByNameTakesItsManagerAndColourChanges) {
    TSkinManager first(nullptr), second(nullptr);
    TForm owner(nullptr);
    TSkCtrlSkinData data(&owner, false);
    EXPECT_EQ(GetObjectProp(data, "SkinManager"), DefaultSkinManager);
    SetObjectProp(data, "SkinManager", &second);
    EXPECT_EQ(data.SkinManager(), &second);
    EXPECT_TRUE(data.HasOwnManager());
    SetOrdProp(data, "HUEOffset", 40);
    SetOrdProp(data, "Saturation", -20);
    EXPECT_EQ(data.HUEOffset, 40);
    EXPECT_EQ(data.Saturation, -20);

    int activations = 0;
    SetMethodProp(second, "OnActivate", TMethod(TNotifyEvent([&activations](TObject*) { ++activations; })));
    ASSERT_TRUE(second.OnActivate);
    second.OnActivate(&second);
    EXPECT_EQ(activations, 1);
}

}  // namespace
