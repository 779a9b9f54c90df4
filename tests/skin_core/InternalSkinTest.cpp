/*
 * Loads the built-in skin and pins what comes out of it, from the raw package up to the tables of
 * sections, masks and parents. The fixture points a fresh manager at a temporary folder, adds the
 * internal skin and then asks for a skin that is not there, so the tests that read the manager see
 * the internal skin it fell back to. Sections refer to their masks by index into one shared list,
 * with -1 for none, and a section may take values and masks from the parent it names.
 */
#include "skin/internal/InternalSkin.h"

#include "skin/core/manager/SkinManager.h"
#include "skin/core/package/SkinPackage.h"
#include "skin/core/utils/SkinSystem.h"

#include "tests/support/TempFolder.h"

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Colors.h"

#include "platform/display/Display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

namespace {

class InternalSkin : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::testing::UseHeadlessDisplay(); }
    void SetUp() override {
        // The lambda holds this fixture's address, while the message function is set for the whole
        // program, so TearDown has to clear it before the fixture is destroyed.
        SetSkinMessageBoxFunction([this](const std::string& text, bool) { shown.push_back(text); });
        manager.SetSkinDirectory(folder.Path().string());
        AddClassicInternalSkin(manager);
        manager.SetSkinName("Graphite");  // no such folder or package here
    }
    void TearDown() override { SetSkinMessageBoxFunction(nullptr); }
    const TSkGeneralData& Section(const char* name) {
        int index = manager.FindSectionIndex(name);
        // ASSERT_GE cannot be used in a function that returns a value. A missing section is
        // reported here, and then its -1, cast to a huge unsigned index, makes at() throw instead
        // of reading outside the list.
        EXPECT_GE(index, 0) << name;
        return manager.Skin().GeneralData.at(static_cast<std::size_t>(index));
    }

    // Members are destroyed in reverse order, so the manager goes while the folder it was pointed
    // at still exists.
    TempFolder folder;
    TSkinManager manager{nullptr};
    std::vector<std::string> shown;
};

}  // namespace

TEST_F(InternalSkin, PackageHoldsOptionsAndTwoBitmapsInOrder) {
    std::string bytes(ClassicInternalSkinPackage());
    TMemoryStream source;
    source.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    auto reader = std::make_unique<TxSkinConvertor>();
    reader->SourceStream = &source;
    // The call takes the owning pointer itself, so the reader may be replaced or dropped inside;
    // the assertion after it guards the reads that follow.
    ReadSkinPackage(reader);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->ItemCount, 2);
    ASSERT_EQ(reader->ImageItems.size(), 2u);
    EXPECT_EQ(reader->ImageItems[0].FileName, "ButtonHuge.bmp");
    EXPECT_EQ(reader->ImageItems[1].FileName, "Master.bmp");
    EXPECT_TRUE(reader->ImageItems[0].IsBitmap && reader->ImageItems[1].IsBitmap);
    // The reader has to consume the package to its last byte; data left over after the second
    // bitmap would fail here.
    EXPECT_EQ(source.Position(), source.Size());
}

TEST_F(InternalSkin, LoadsWithItsPinnedValues) {
    // Falling back from the unknown skin name must happen without a message to the user.
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(manager.SkinName(), "Classic (внутренний)");
    EXPECT_EQ(manager.SkinInfo(), "8");
    EXPECT_EQ(manager.Skin().GeneralData.size(), 61u);
    // Positions are pinned as well as the count: with 61 sections the last index is 60, and index
    // 0 is GLOBALINFO, as StdIndexes confirms further down.
    EXPECT_EQ(manager.Skin().GeneralData[1].SectionName, "TOOLBUTTON");
    EXPECT_EQ(manager.Skin().GeneralData[60].SectionName, "RIBBONTAB");
    EXPECT_EQ(manager.Skin().MasterBitmap->Width(), 255);
    EXPECT_EQ(manager.Skin().MasterBitmap->Height(), 231);
    const TSkinData& global = manager.SkinData();
    EXPECT_EQ(global.Shadow1Offset, 1);
    EXPECT_EQ(global.Shadow1Blur, 1);
    EXPECT_EQ(global.BorderColor, 14518133);
    EXPECT_EQ(global.TitleIconSpacing, 2);
    EXPECT_EQ(global.TitleIconKeepHue, 2);
    EXPECT_EQ(global.Description, "");
    EXPECT_EQ(Section("GLOBALINFO").Color, 14675954);

    const TSkGeneralData& splitter = Section("SPLITTER");
    EXPECT_EQ(splitter.Color, 14675954);
    EXPECT_EQ(splitter.Transparency, 100);
    EXPECT_EQ(splitter.StateCount, 3);
    int splitterIndex = manager.FindSectionIndex("SPLITTER");
    // Section names are matched with their case, so the lower-case spelling finds nothing and
    // gives -1.
    EXPECT_EQ(manager.FindSectionIndex("splitter"), -1);
    // The lookup climbs to the parent: SPLITTER is asked for its border mask, and the mask that
    // comes back belongs to SPEEDBUTTON_SMALL, the parent it names.
    int small = manager.FindMaskIndex(splitterIndex, "SPLITTER", "BORDERSMASK");
    ASSERT_GE(small, 0);
    EXPECT_EQ(manager.Skin().Masks[small].Section, "SPEEDBUTTON_SMALL");

    const TSkGeneralData& edit = Section("EDIT");
    EXPECT_EQ(edit.StateCount, 1);
    EXPECT_EQ(edit.Color, 16777215);
    // EDIT has a single state, yet its hot entry in StateProps holds the normal colour, while the
    // separate HotColor field stays 0. Code that reads one in place of the other gets a different
    // colour.
    EXPECT_EQ(edit.StateProps[HotState].Color, 16777215);
    EXPECT_EQ(edit.HotColor, 0);
    EXPECT_TRUE(edit.FadingEnabled);

    // PANEL_LOW and GAUGE both have PANEL as parent. The 0 in PANEL_LOW is not replaced by the
    // parent's 100, whereas GAUGE ends up with the parent's colour beside a transparency of 0.
    EXPECT_EQ(Section("PANEL_LOW").GradientPercent, 0);
    EXPECT_EQ(Section("PANEL").GradientPercent, 100);
    EXPECT_EQ(Section("GAUGE").Transparency, 0);
    EXPECT_EQ(Section("GAUGE").Color, Section("PANEL").Color);

    const TSkGeneralData& button = Section("BUTTON");
    EXPECT_EQ(button.Color, 16772574);
    EXPECT_EQ(button.HotColor, 16777215);
    EXPECT_TRUE(button.FadingEnabled);
    EXPECT_EQ(button.FadingIterations, 5);
    EXPECT_EQ(button.GradientPercent, 100);
    const TSkMaskData& buttonMask = manager.Skin().Masks.at(button.BorderMaskIndex);
    EXPECT_EQ(buttonMask.FrameCount, 3);
    EXPECT_EQ(buttonMask.MaskMode, 1);
    // A child without a border of its own shares the parent's mask by index; no second mask entry
    // is made for it.
    EXPECT_EQ(Section("BUTTON_BIG").BorderMaskIndex, button.BorderMaskIndex);

    const TSkGeneralData& huge = Section("BUTTON_HUGE");
    const TSkMaskData& hugeMask = manager.Skin().Masks.at(huge.BorderMaskIndex);
    // This mask carries its own picture instead of using the master bitmap, so the pointer is
    // checked before its size is read.
    ASSERT_TRUE(hugeMask.Image);
    EXPECT_EQ(hugeMask.Image->Width(), 288);
    EXPECT_EQ(hugeMask.Image->Height(), 192);
    EXPECT_EQ(hugeMask.BorderLeft, 32);
    EXPECT_EQ(hugeMask.CornerMode, 2);

    const TSkGeneralData& grip = Section("GRIPH");
    // A section may have no border mask at all and be drawn from a texture, so painting code has
    // to accept -1 here.
    EXPECT_EQ(grip.BorderMaskIndex, -1);
    ASSERT_GE(grip.TextureIndex, 0);
    EXPECT_EQ(manager.Skin().Masks[grip.TextureIndex].DrawFlags, 10);

    const TSkStdIndexes& std = manager.Skin().StdIndexes;
    EXPECT_EQ(std.GlobalInfo, 0);
    EXPECT_GE(std.GlobalMask("BOXCHECKED"), 0);
    EXPECT_GE(std.GlobalMask("BICONCLOSE"), 0);
    // Inside this loop the name button means the scroll button part and hides the BUTTON section
    // declared above.
    for (const TSkStdPart& button : std.ScrollButtons) {
        EXPECT_GE(button.BorderMask, 0);
        EXPECT_GE(button.Glyph, 0);
    }
    EXPECT_GE(std.ComboGlyph, 0);
    EXPECT_GE(std.Tabs[0].BorderMask, 0);
    EXPECT_GE(std.WebButton, 0);

    const TSkGeneralData& form = Section("FORM");
    EXPECT_EQ(manager.Skin().Masks.at(form.BorderMaskIndex).FrameCount, 2);
    EXPECT_GE(manager.Skin().FindOwnMaskIndex("FORM", "BICONCLOSE"), 0);

    // These six say they have no hot state; every other section without a
    // parent has one (COMBOBOX takes EDIT's one state).
    const std::set<std::string> oneState = {"EDIT", "GAUGE", "ALPHAEDIT", "MAINMENU", "ALPHACOMBOBOX", "TOOLBAR"};
    for (const TSkGeneralData& section : manager.Skin().GeneralData) {
        // The name set is tested first because GAUGE is in it and also has a parent. Sections with
        // a parent that are not in the set are passed over.
        if (oneState.contains(section.SectionName)) {
            EXPECT_EQ(section.StateCount, 1) << section.SectionName;
        } else if (section.ParentSection.empty()) {
            EXPECT_GT(section.StateCount, 1) << section.SectionName;
        }
    }
    for (const char* glyph : {"GRIPIMAGE", "BOXCHECKED", "BOXUNCHECKED", "BOXGRAYED", "RADIOCHECKED",
                              "RADIOUNCHECKED", "SMALLCHECKED", "SMALLUNCHECKED", "SMALLGRAYED", "BICONCLOSE",
                              "BICONHELP", "BICONMAX", "BICONMIN", "BICONNORM", "TITLEBUTTON"}) {
        int index = manager.Skin().FindOwnMaskIndex("GLOBALINFO", glyph);
        // Stops before a negative index could reach the unchecked operator[] below.
        ASSERT_GE(index, 0) << glyph;
        EXPECT_EQ(manager.Skin().Masks[index].ImageKind, ikGlyph) << glyph;
    }
}

// Checks the links both ways: each listed child names its parent, and no section outside the list
// names one. A link added to the skin therefore has to be added here too. Links can chain, as from
// SPLITTER over SPEEDBUTTON_SMALL to SPEEDBUTTON.
TEST_F(InternalSkin, ParentLinks) {
    struct Link {
        const char* child;
        const char* parent;
    } links[] = {{"TOOLBUTTON", "SPEEDBUTTON"},     {"SPLITTER", "SPEEDBUTTON_SMALL"},
                 {"SPEEDBUTTON_SMALL", "SPEEDBUTTON"}, {"PANEL_LOW", "PANEL"},
                 {"DRAGBAR", "PANEL"},              {"GAUGE", "PANEL"},
                 {"DIALOG", "FORM"},                {"PAGECONTROLBOTTOM", "PAGECONTROL"},
                 {"PAGECONTROLRIGHT", "PAGECONTROL"}, {"PAGECONTROLLEFT", "PAGECONTROL"},
                 {"COMBOBOX", "EDIT"},              {"BUTTON_BIG", "BUTTON"},
                 {"BUTTON_HUGE", "BUTTON_BIG"}};
    for (const Link& l : links) EXPECT_EQ(Section(l.child).ParentSection, l.parent) << l.child;
    // No other section names a parent.
    for (const TSkGeneralData& section : manager.Skin().GeneralData) {
        const bool linked = std::any_of(std::begin(links), std::end(links),
                                        [&](const Link& l) { return section.SectionName == l.child; });
        EXPECT_TRUE(linked || section.ParentSection.empty()) << section.SectionName << " → " << section.ParentSection;
    }
}

// Every section a control of the program paints has a border mask whose
// frames lie in its picture and whose borders leave a middle, and the
// pieces that carry glyphs have them.
TEST_F(InternalSkin, SectionsThatControlsUseHaveCompleteMasksAndGlyphs) {
    const TSkinContent& skin = manager.Skin();
    // A failed ASSERT leaves only this lambda, so one missing mask is reported and the loops below
    // go on to the next name.
    auto checkMask = [&](int index, const std::string& what) {
        ASSERT_GE(index, 0) << what;
        const TSkMaskData& m = skin.Masks.at(static_cast<std::size_t>(index));
        // SourceRect is measured in the mask's own picture if it has one, otherwise in the master
        // bitmap, so the bounds must be taken from the same choice.
        const TBitmap& picture = m.Image ? *m.Image : *skin.MasterBitmap;
        EXPECT_GE(m.FrameCount, 1) << what;
        EXPECT_GE(m.SourceRect.left, 0) << what;
        EXPECT_GE(m.SourceRect.top, 0) << what;
        EXPECT_LE(m.SourceRect.right, picture.Width()) << what;
        EXPECT_LE(m.SourceRect.bottom, picture.Height()) << what;
        // Frames lie side by side, and MaskMode + 1 bands lie one above the other. A 288 by 192
        // rectangle with 3 frames and mode 1 would give frames of 96 by 96, where borders of 32 on
        // each side leave a middle of 32. The max avoids dividing by zero, since the frame count
        // check above does not stop the lambda.
        int frameWidth = (m.SourceRect.right - m.SourceRect.left) / std::max<int>(1, m.FrameCount);
        int frameHeight = (m.SourceRect.bottom - m.SourceRect.top) / (m.MaskMode + 1);
        // The comparison is strict so that at least one pixel remains between the borders to be
        // stretched or tiled.
        EXPECT_LT(m.BorderLeft + m.BorderRight, frameWidth) << what;
        EXPECT_LT(m.BorderTop + m.BorderBottom, frameHeight) << what;
    };
    for (const char* name : {"BUTTON", "BUTTON_BIG", "BUTTON_HUGE", "EDIT", "COMBOBOX", "ALPHAEDIT", "ALPHACOMBOBOX",
                             "SPEEDBUTTON", "SPEEDBUTTON_SMALL", "TOOLBUTTON", "PANEL", "PANEL_LOW", "DRAGBAR", "GAUGE",
                             "GROUPBOX", "FORM", "DIALOG", "MENUITEM", "HINT", "STATUSBAR", "PROGRESSH", "PROGRESSV",
                             "PAGECONTROL", "TABTOP", "TABBOTTOM", "TABLEFT", "TABRIGHT", "SCROLLBAR1H", "SCROLLBAR2H",
                             "SCROLLBAR1V", "SCROLLBAR2V", "SCROLLSLIDERH", "SCROLLSLIDERV", "SCROLLBTNLEFT",
                             "SCROLLBTNRIGHT", "SCROLLBTNTOP", "SCROLLBTNBOTTOM"})
        checkMask(Section(name).BorderMaskIndex, name);
    // The trackbar's pieces are found by their own keys, not through the section's
    // BorderMaskIndex.
    int track = manager.FindSectionIndex("TRACKBAR");
    for (const char* key : {"SLIDERCHANNEL", "SLIDERMASK", "SLIDERVMASK"})
        checkMask(manager.FindMaskIndex(track, "TRACKBAR", key), key);
    for (const char* name : {"COMBOBOX", "SCROLLBTNLEFT", "SCROLLBTNRIGHT", "SCROLLBTNTOP", "SCROLLBTNBOTTOM"}) {
        int glyph = manager.FindMaskIndex(manager.FindSectionIndex(name), name, "GLYPHMASK");
        ASSERT_GE(glyph, 0) << name;
        EXPECT_EQ(skin.Masks.at(static_cast<std::size_t>(glyph)).FrameCount, 3) << name;
    }
}
