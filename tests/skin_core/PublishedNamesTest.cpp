// The published names of the skin manager and of a control's skin data,
// looked up by name as form data and scripts find them: of their kind,
// with the value a new instance holds, events included.

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/manager/StoredSkins.h"
#include "skin/core/timer/ThreadedTimer.h"
#include "tests/support/PublishedRows.h"

#include "platform/display/Display.h"
#include "ui/core/StringList.h"
#include "ui/forms/Form.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace published_rows;

std::vector<Prop> SkinManagerRows() {
    return {
        Part("Effects"), Bool("ExtendedBorders", false), Bool("SkinnedPopups", true), Part("AnimEffects"),
        Bool("IsDefault", true), Bool("Active", true), EmptyPart("CommonSections"),
        Ord("Saturation", TTK::tkInteger, 0), Ord("HueOffset", TTK::tkInteger, 0), EmptyPart("InternalSkins"),
        Part("MenuSupport"),
        // The folder beside the program (see docs/departures.md).
        published_rows::Text("SkinDirectory", "Skins"), Named("SkinName", TTK::tkString),
        published_rows::Text("SkinInfo", "N/A"),  // no skin read yet
        Ord("SkinningRules", TTK::tkSet, 7),       // all three
        Part("ThirdParty"), published_rows::Text("Version", "1.0"), Event<TNotifyEvent>("OnActivate"),
        Event<TNotifyEvent>("OnAfterChange"), Event<TNotifyEvent>("OnBeforeChange"),
        Event<TNotifyEvent>("OnDeactivate"), Event<TxGetExtraLineData>("OnGetMenuExtraLineData"),
        Event<TxGetPopupItemData>("OnGetPopupItemData"), Event<TxSysDlgInit>("OnSysDlgInit"),
        Event<TNotifyEvent>("OnSkinListChanged"),
    };
}

// The manager's published parts: the effect switches, the animations, the
// foreign-class lists.
std::vector<Prop> ManagerPartRows() {
    const auto animation = [](bool active, std::int64_t time) {
        return std::vector<Prop>{Bool("Active", active), Ord("Time", TTK::tkInteger, time)};
    };
    constexpr std::int64_t kFading = 0, kAero = 1;
    const auto withMode = [&](bool active, std::int64_t time, std::int64_t mode) {
        return Join(animation(active, time), {Ord("Mode", TTK::tkEnumeration, mode)});
    };
    // Glowing reads as stored here: the test display has layered windows.
    std::vector<Prop> rows = Within("Effects", {Bool("AllowAeroBluring", true), Bool("AllowGlowing", true)});
    std::vector<Prop> anim = {Part("BlendOnMoving"), Part("Buttons"), Part("DialogShow"), Part("FormShow"),
                              Part("FormHide"), Part("DialogHide"), Part("Minimizing"), Part("PageChange"),
                              Part("SkinChanging"), Ord("Buttons.Events", TTK::tkSet, 15)};
    anim = Join(anim, Within("FormShow", withMode(true, 0, kAero)));
    anim = Join(anim, Within("FormHide", withMode(true, 0, kAero)));
    anim = Join(anim, Within("DialogHide", withMode(true, 0, kAero)));
    anim = Join(anim, Within("DialogShow", withMode(true, 0, kAero)));
    anim = Join(anim, Within("Minimizing", animation(true, 200)));
    anim = Join(anim, Within("PageChange", animation(true, 0)));
    anim = Join(anim, Within("SkinChanging", withMode(true, 100, kFading)));
    anim = Join(anim, Within("BlendOnMoving", Join(animation(false, 1000), {Ord("BlendValue", TTK::tkInteger, 170)})));
    rows = Join(rows, Within("AnimEffects", anim));
    std::vector<Prop> lists;
    for (const char* name : {"ThirdEdits", "ThirdButtons", "ThirdBitBtns", "ThirdCheckBoxes", "ThirdGroupBoxes",
                             "ThirdListViews", "ThirdPanels", "ThirdGrids", "ThirdTreeViews", "ThirdComboBoxes",
                             "ThirdLookupEdits", "ThirdOwnerDataTrees", "ThirdExtGrid", "ThirdPageControl",
                             "ThirdTabControl", "ThirdToolBar", "ThirdStatusBar", "ThirdSpeedButton",
                             "ThirdScrollControl", "ThirdUpDown", "ThirdScrollBar"})
        // the lines of its list; one blank for no class
        lists.push_back(published_rows::Text(name, std::string(name) == "ThirdButtons" ? "TButton" : " "));
    return Join(rows, Within("ThirdParty", lists));
}

std::vector<Prop> StoredSkinRows() {
    return {published_rows::Text("Name", std::nullopt), EmptyPart("MasterBitmap"), Ord("Shadow1Color", TTK::tkInteger),
            Ord("Shadow1Offset", TTK::tkInteger), Ord("Shadow1Blur", TTK::tkInteger, -1),
            Ord("Shadow1Transparency", TTK::tkInteger), Ord("BorderColor", TTK::tkInteger, 0xFF00FF),
            Number("Version", std::nullopt), published_rows::Text("Author", std::nullopt),
            published_rows::Text("Description", std::nullopt)};
}

std::vector<Prop> ThreadedTimerRows() {
    return {Bool("Enabled", true), Ord("Interval", TTK::tkInteger, 1000), Event<TNotifyEvent>("OnTimer"),
            Ord("ThreadPriority", TTK::tkEnumeration, 3)};  // tpNormal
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
    TxThreadedTimer timer(nullptr);
    EXPECT_EQ(ExpectRowsPublished(manager, "TSkinManager", Join(SkinManagerRows(), ManagerPartRows())) +
                  ExpectRowsPublished(manager.InternalSkins().Add(), "TSkStoredSkin", StoredSkinRows()) +
                  ExpectRowsPublished(timer, "TxThreadedTimer", ThreadedTimerRows()) +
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

// Set by name, as a script sets them, the common sections go through their
// setter (the blanks taken out of the lines) and another stored-skin
// collection leaves the internal skins as they were.
TEST_F(SkinPublishedNames, CommonSectionsAndInternalSkinsSetByNameGoThroughTheirSetters) {
    TSkinManager manager(nullptr);
    manager.SetActive(false);  // no skin to read again
    TStringList common;
    common.SetText("[MYPANEL]\r\nPARENTCLASS = BUTTON\r\n");
    SetObjectProp(manager, "CommonSections", &common);
    ASSERT_EQ(manager.CommonSections().Count(), 2);
    EXPECT_EQ(manager.CommonSections().Strings(1), "PARENTCLASS=BUTTON");

    manager.InternalSkins().Add().Name = "Свой";
    TSkStoredSkins other;
    other.Add().Name = "Чужой";
    EXPECT_NO_THROW(SetObjectProp(manager, "InternalSkins", &other));
    ASSERT_EQ(manager.InternalSkins().Count(), 1);
    EXPECT_EQ(manager.InternalSkins().Items(0).Name, "Свой");
}

// The skin's version text written by name, as form data or a script may
// write it, is taken and changes nothing.
TEST_F(SkinPublishedNames, SkinInfoTakesAWriteAndKeepsItsValue) {
    TSkinManager manager(nullptr);
    EXPECT_NO_THROW(SetStrProp(manager, "SkinInfo", "9.9"));
    EXPECT_EQ(GetStrProp(manager, "SkinInfo"), "N/A");
}

}  // namespace
