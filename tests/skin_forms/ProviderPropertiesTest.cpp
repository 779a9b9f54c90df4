// The form provider's published properties: every one its form data can
// carry, with its kind, and a provider written to a stream and read into
// the provider of another form comes back the same.

#include "FormSkinFixture.h"

#include "skin/forms/menus/SysSubMenu.h"
#include "skin/forms/provider/AddedTitle.h"
#include "skin/forms/provider/TitleButtons.h"
#include "skin/forms/provider/TitleIcon.h"

#include "ui/core/MemoryStream.h"
#include "ui/core/TypeInfo.h"

namespace {

struct PublishedCase {
    const char* name;
    TTypeKind kind;
};

// Boolean properties are listed as tkEnumeration, the kind they have in this type information:
// AllowAnimation, set to false further down, is one of them. Events are listed as tkMethod, and
// parts with properties of their own as tkClass.
const PublishedCase kPublished[] = {
    {"AddedTitle", TTypeKind::tkClass},      {"AllowAnimation", TTypeKind::tkEnumeration},
    {"AllowBlendOnMoving", TTypeKind::tkEnumeration},
    {"AllowExtBorders", TTypeKind::tkEnumeration},
    {"CaptionAlignment", TTypeKind::tkEnumeration},
    {"DrawClientArea", TTypeKind::tkEnumeration},
    {"DrawNonClientArea", TTypeKind::tkEnumeration},
    {"GripMode", TTypeKind::tkEnumeration},  {"MakeSkinMenu", TTypeKind::tkEnumeration},
    {"MenuLineSkin", TTypeKind::tkString},   {"ResizeMode", TTypeKind::tkEnumeration},
    {"ScreenSnap", TTypeKind::tkEnumeration}, {"SkinData", TTypeKind::tkClass},
    {"SnapBuffer", TTypeKind::tkInteger},    {"ShowAppIcon", TTypeKind::tkEnumeration},
    {"SysSubMenu", TTypeKind::tkClass},      {"TitleBar", TTypeKind::tkClass},
    {"TitleButtons", TTypeKind::tkClass},    {"TitleIcon", TTypeKind::tkClass},
    {"TitleSkin", TTypeKind::tkString},      {"UseGlobalColor", TTypeKind::tkEnumeration},
    {"OnAfterAnimation", TTypeKind::tkMethod}, {"OnExtHitTest", TTypeKind::tkMethod},
    {"OnSkinItem", TTypeKind::tkMethod},
};

class ProviderProperties : public FormSkinTest {};

TEST_F(ProviderProperties, EveryPropertyOfTheFormDataIsPublishedWithItsKind) {
    // The lookup goes through the class information, so no form or provider has to be made.
    const TClassInfo& info = TSkinProvider::StaticClass();
    for (const PublishedCase& c : kPublished) {
        const TPropInfo* property = info.FindProperty(c.name);
        // Stops the test at a name that is not found, since the next line reads through the
        // pointer.
        ASSERT_NE(property, nullptr) << c.name;
        EXPECT_EQ(property->Kind, c.kind) << c.name;
    }
}

TEST_F(ProviderProperties, AProviderReadFromItsStreamHasTheValuesWritten) {
    TForm& first = NewForm(TFormBorderStyle::bsSizeable, 300, 200, "Первая");
    // The reference is bound now because lastProvider moves on to the second form's provider when
    // that form is made.
    TSkinProvider& written = *lastProvider;
    // The values set from here on differ from those a new provider holds, such as 25 against 10
    // for SnapBuffer or DIALOG against FORM for the skin section. A property lost on the way
    // through the stream would therefore show its default and fail below.
    written.AllowAnimation = false;
    written.AllowBlendOnMoving = false;
    written.SetAllowExtBorders(false);
    written.SetCaptionAlignment(TCaptionAlignment::taCenter);
    written.DrawClientArea = false;
    written.GripMode = TGripMode::gmRightBottom;
    written.MakeSkinMenu = true;
    written.SetMenuLineSkin("PANEL");
    written.ResizeMode = TResizeMode::rmBorder;
    written.ScreenSnap = true;
    written.SnapBuffer = 25;
    written.SetShowAppIcon(false);
    written.SetTitleSkin("BARTITLE");
    written.SetUseGlobalColor(false);
    written.AddedTitle().SetText("— черновик");
    written.SysSubMenu().Caption = "Ещё";
    written.SysSubMenu().Position = TxMenuItemPos::ipTop;
    written.TitleIcon().Width = 20;
    // A collection item, so the stream has to carry the button itself as well as its hint.
    written.TitleButtons().Add().Hint = "Закрепить";
    written.SkinData().SetSkinSection("DIALOG");

    TMemoryStream stream;
    stream.WriteComponent(&written);
    // Writing leaves the position at the end of the data; reading has to start from the beginning.
    stream.SetPosition(0);
    // This form is already shown when its provider is read, so the values arrive at a provider in
    // use and not at one still waiting for its form.
    TForm& second = ShownForm(TFormBorderStyle::bsSizeable, 300, 200, "Вторая");
    // lastProvider now means the second form's provider, a different object from written.
    TSkinProvider& read = *lastProvider;
    stream.ReadComponent(&read);
    // Read, the provider sets the form up again with what it read.
    EXPECT_EQ(read.SkinData().SectionIndex, manager.FindSectionIndex("DIALOG"));

    EXPECT_FALSE(read.AllowAnimation);
    EXPECT_FALSE(read.AllowBlendOnMoving);
    EXPECT_FALSE(read.AllowExtBorders());
    EXPECT_EQ(read.CaptionAlignment(), TCaptionAlignment::taCenter);
    EXPECT_FALSE(read.DrawClientArea);
    EXPECT_EQ(read.GripMode, TGripMode::gmRightBottom);
    EXPECT_TRUE(read.MakeSkinMenu);
    EXPECT_EQ(read.MenuLineSkin(), "PANEL");
    EXPECT_EQ(read.ResizeMode, TResizeMode::rmBorder);
    EXPECT_TRUE(read.ScreenSnap);
    EXPECT_EQ(read.SnapBuffer, 25);
    EXPECT_FALSE(read.ShowAppIcon());
    EXPECT_EQ(read.TitleSkin(), "BARTITLE");
    EXPECT_FALSE(read.UseGlobalColor());
    EXPECT_EQ(read.AddedTitle().Text(), "— черновик");
    EXPECT_EQ(read.SysSubMenu().Caption, "Ещё");
    EXPECT_EQ(read.SysSubMenu().Position, TxMenuItemPos::ipTop);
    EXPECT_EQ(read.TitleIcon().Width, 20);
    // Has to hold before Items(0) is asked for. Exactly one also shows that reading did not add
    // the button twice.
    ASSERT_EQ(read.TitleButtons().Count(), 1);
    EXPECT_EQ(read.TitleButtons().Items(0).Hint, "Закрепить");
    EXPECT_EQ(read.SkinData().SkinSection(), "DIALOG");
    EXPECT_NE(&first, &second);
}

}  // namespace
