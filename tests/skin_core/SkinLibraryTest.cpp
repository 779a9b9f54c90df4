/*
 * Pins the skin library's fixed data: process-wide values, the string table, the library's own
 * texts and the starting options. It also takes the third-party class lists through their cycle,
 * from published string properties to lists of class names per control kind, back to the defaults
 * on reset, and out again into properties.
 */
#include "skin/core/library/CoreOptions.h"
#include "skin/core/library/SkinConstants.h"
#include "skin/core/library/SkinStrings.h"
#include "skin/core/library/ThirdPartyList.h"

#include "ui/core/TypeInfo.h"

#include <gtest/gtest.h>

TEST(SkinLibrary, ProcessWideValues) {
    EXPECT_EQ(SkinCommandMsg, 0xA100u);
    EXPECT_EQ(KeyColorValue, 0xFF00FFu);
    EXPECT_EQ(DefaultParentCache.Bitmap, nullptr);
    EXPECT_EQ(DefaultParentCache.Color, 0xFF00FFu);
    EXPECT_FALSE(DefaultParentCache.Ready);
    EXPECT_GT(SystemArrowWidth(), 0);
}

TEST(SkinLibrary, StringTable) {
    struct Case {
        int id;
        const char* text;
    } cases[] = {{58992, "OK"},          {58991, "Отмена"},      {58976, "Закрыть"},
                 {58963, "(внутренний)"}, {58949, "Дизайнер подсказок"}, {58924, "Окно предварительного просмотра"},
                 {58923, "Неверная дата"}, {58910, "Создать"},    {58000, ""}};
    // An id without a text, such as 58000, gives an empty string instead of failing.
    for (const Case& c : cases) EXPECT_EQ(SkinString(c.id), c.text) << c.id;
}

TEST(SkinLibrary, OwnTextsAndTheOptionsAtStart) {
    EXPECT_STREQ(skin_texts::Root, "Root :");
    EXPECT_STREQ(skin_texts::DirectoryWithSkins, "Directory with skins :");
    EXPECT_STREQ(skin_texts::SelectSkin, "Select skin");
    EXPECT_STREQ(skin_texts::SkinPreview, "Skin preview");
    // These values are process-wide, so a test that changes one has to restore it.
    EXPECT_TRUE(ReleaseHiddenCaches);
    EXPECT_TRUE(DefaultCharsetCaptions);
    EXPECT_FALSE(NoExtBordersWhenMaximized);
    EXPECT_FALSE(EndingSession);
    EXPECT_EQ(PreviewFormHandle, nullptr);
}

TEST(SkinLibrary, ThirdPartyListsFillFromTheirProperties) {
    ThirdPartyList properties;
    TSkThirdLists lists;
    // As a stored form would leave them: an emptied Edit list and a stored class name.
    SetStrProp(properties, "ThirdEdits", "");
    SetStrProp(properties, "ThirdPanels", "TMyPanel");
    UpdateThirdLists(properties, lists, false);
    // The update rewrites the emptied property as a single space.
    EXPECT_EQ(GetStrProp(properties, "ThirdEdits"), " ");
    EXPECT_TRUE(lists.Contains(TSkThirdKind::Panel, "TMyPanel"));
    // The stored name is the list's whole content, with no defaults beside it.
    EXPECT_EQ(lists.List(static_cast<int>(TSkThirdKind::Panel)).Count(), 1);
    EXPECT_TRUE(lists.Contains(TSkThirdKind::Button, "TButton"));
    // Class names are matched with regard to case.
    EXPECT_FALSE(lists.Contains(TSkThirdKind::Button, "tbutton"));
    EXPECT_FALSE(lists.Contains(TSkThirdKind::Edit, "TButton"));
    // Reset brings the defaults back.
    UpdateThirdLists(properties, lists, true);
    EXPECT_FALSE(lists.Contains(TSkThirdKind::Panel, "TMyPanel"));
    // The lists write back into the properties.
    lists.List(static_cast<int>(TSkThirdKind::Grid)).Add("TFancyGrid");
    StoreThirdLists(properties, lists);
    ThirdPartyList reread;
    // Only the grid property crosses over, so the added name can reach the new lists by no other
    // way.
    SetStrProp(reread, "ThirdGrids", GetStrProp(properties, "ThirdGrids"));
    TSkThirdLists again;
    UpdateThirdLists(reread, again, false);
    EXPECT_TRUE(again.Contains(TSkThirdKind::Grid, "TFancyGrid"));
}

TEST(SkinLibrary, ThirdPartyPropertiesPublishedInTheirOrder) {
    std::vector<std::string> names;
    for (const TPropInfo* p : ThirdPartyList::StaticClass().Properties()) names.push_back(p->Name);
    // Must stop the test on a mismatch, as the indexes below go up to 20.
    ASSERT_EQ(names.size(), 21u);
    EXPECT_EQ(names[3], "ThirdCheckBoxes");
    EXPECT_EQ(names[4], "ThirdGroupBoxes");
    EXPECT_EQ(names[7], "ThirdGrids");
    EXPECT_EQ(names[9], "ThirdComboBoxes");
    EXPECT_EQ(names[20], "ThirdScrollBar");
}
