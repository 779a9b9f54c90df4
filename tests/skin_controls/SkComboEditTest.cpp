// The combo edit: the glyph button and its standard glyphs, the text area
// beside it, the shortcut and Enter, and where the drop-down opens.

#include "ImageFixtures.h"
#include "SkinnedEditFixture.h"

#include "skin/controls/comboedit/DropDownPlacement.h"
#include "skin/controls/comboedit/EditGlyphArt.h"
#include "skin/controls/comboedit/SkCustomComboEdit.h"
#include "skin/controls/comboedit/SkEditButton.h"
#include "skin/controls/comboedit/SkGlyphMode.h"
#include "skin/controls/buttons/SkSpeedButton.h"
#include "skin/controls/images/SkAlphaImageList.h"
#include "skin/controls/numedits/SkCurrencyEdit.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/effects/FadeTimers.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/manager/StoredSkins.h"
#include "skin/core/package/SkinPackage.h"

#include "ui/controls/Button.h"
#include "ui/core/TypeInfo.h"
#include "ui/controls/Panels.h"
#include "ui/graphics/Bitmap.h"

#include "platform/system/Clock.h"
#include "platform/window/Input.h"

#include <algorithm>

namespace {

class SkComboEditTest : public SkinnedEditTest {
protected:
    static void KeyWith(platform::UINT modifier, platform::UINT key) {
        platform::testing::PressKey(modifier);
        Key(key);
        platform::testing::ReleaseKey(modifier);
        Settle();
    }
    // The button as the window shows it, row by row.
    static std::vector<std::uint32_t> ButtonPicture(TSkCustomComboEdit& edit) {
        const Shot shot(edit.Handle());
        const TSkEditButton& b = *edit.EditButton();
        const int inset = edit.ButtonInset();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) pixels.push_back(shot(inset + b.Left() + x, inset + b.Top() + y));
        return pixels;
    }
};

}  // namespace

TEST(DropDownPlacement, BelowOrAboveAndKeptOnTheDesktop) {
    const TRect desktop(0, 0, 1000, 800);
    const struct {
        TRect edit;
        int align;
        TPoint at;
    } cases[] = {
        {{300, 100, 400, 121}, kDropDownAlignRight, {200, 121}},  // right edges aligned
        {{300, 100, 400, 121}, kDropDownAlignLeft, {300, 121}},
        {{300, 700, 400, 721}, kDropDownAlignRight, {200, 550}},  // no room below: above
        {{10, 100, 110, 121}, kDropDownAlignRight, {10, 121}},    // moved right, not off the left edge
        {{950, 100, 990, 121}, kDropDownAlignLeft, {790, 121}},   // right edges then
        {{980, 100, 1010, 121}, kDropDownAlignLeft, {800, 121}},  // kept on the desktop
    };
    for (const auto& c : cases) {
        const TPoint at = DropDownPlace(c.edit, 200, 150, desktop, c.align);
        EXPECT_EQ(at.X, c.at.X) << c.edit.Left << "," << c.edit.Top << " align " << c.align;
        EXPECT_EQ(at.Y, c.at.Y) << c.edit.Left << "," << c.edit.Top << " align " << c.align;
    }
}

TEST(EditGlyphArt, TextArtBecomesAPictureWithAlpha) {
    const std::unique_ptr<TBitmap> picture = ReadGlyphArt("# a comment\n.#o\nyb\n");
    ASSERT_EQ(picture->Width(), 3);
    ASSERT_EQ(picture->Height(), 2);
    EXPECT_EQ(ReadPixel32(*picture, 0, 0) >> 24, 0u);  // transparent
    EXPECT_EQ(ReadPixel32(*picture, 1, 0) >> 24, 0xFFu);
    EXPECT_EQ(ReadPixel32(*picture, 2, 0), 0xFFFFFFFFu);  // paper white
    EXPECT_EQ(ReadPixel32(*picture, 2, 1) >> 24, 0u);     // a short row is filled with nothing
}

TEST(EditGlyphArt, TheFiveStandardGlyphsHaveThreeDifferentFrames) {
    TSkAlphaImageList& glyphs = DefaultEditGlyphs();
    ASSERT_EQ(glyphs.Items()->Count(), kDefaultEditGlyphCount);
    EXPECT_EQ(glyphs.Width(), 48);
    EXPECT_EQ(glyphs.Height(), 16);
    for (int i = 0; i < kDefaultEditGlyphCount; ++i) {
        const std::unique_ptr<TBitmap> picture = glyphs.CreateItemBitmap(i, 48, 16, false);
        ASSERT_NE(picture, nullptr) << i;
        int opaque = 0, hotDiffers = 0, pressedDiffers = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const std::uint32_t normal = ReadPixel32(*picture, x, y);
                opaque += normal >> 24 ? 1 : 0;
                hotDiffers += normal != ReadPixel32(*picture, x + 16, y) ? 1 : 0;
                pressedDiffers += normal != ReadPixel32(*picture, x + 32, y) ? 1 : 0;
            }
        EXPECT_GT(opaque, 30) << i;
        EXPECT_GT(hotDiffers, 0) << i;
        EXPECT_GT(pressedDiffers, 0) << i;
    }
}

TEST_F(SkComboEditTest, TheButtonTakesTheGlyphWidthOrNothing) {
    auto* edit = Add<TSkCustomComboEdit>(20, 20, 120, 21);
    ShowForm();
    const int glyph = DefaultEditGlyphs().Width() / 3;
    EXPECT_EQ(edit->EditButton()->Width(), glyph + 2);
    EXPECT_TRUE(edit->EditButton()->Visible());
    EXPECT_EQ(edit->FormattingRect().Right, edit->ClientWidth() - glyph - 2);
    edit->SetShowButton(false);
    EXPECT_FALSE(edit->EditButton()->Visible());
    EXPECT_EQ(edit->EditButton()->Width(), 0);
    EXPECT_EQ(edit->FormattingRect().Right, edit->ClientWidth());
    edit->SetShowButton(true);
    EXPECT_EQ(edit->EditButton()->Width(), glyph + 2);

    auto* currency = Add<TSkCurrencyEdit>(20, 60, 120, 21);
    EXPECT_EQ(currency->EditButton()->Width(), 2);  // no glyph: a strip
}

// A new skin reaches the edit's button: its section is found again in the
// new skin, which lists its sections in another order.
TEST_F(SkComboEditTest, ANewSkinReachesTheButton) {
    TSkStoredSkin& other = manager.InternalSkins().Add();
    other.Name = "Reordered";
    other.SetData(WriteSkinPackage({{"Options.dat", "[GLOBALINFO]\r\nVERSION=8\r\n[A]\r\n[B]\r\n[C]\r\n[D]\r\n[E]\r\n[F]\r\n[G]\r\n"
                                                    "[SPEEDBUTTON_SMALL]\r\nCOLOR=1\r\n[EDIT]\r\nCOLOR=2\r\n"}}));
    auto* edit = Add<TSkCustomComboEdit>(20, 20, 120, 21);
    ShowForm();
    const TSkCommonData& button = *edit->EditButton()->SkinData();
    const int before = button.SectionIndex;
    ASSERT_EQ(before, manager.FindSectionIndex("SPEEDBUTTON_SMALL"));
    manager.SetSkinName("Reordered");
    Settle();
    ASSERT_NE(manager.FindSectionIndex("SPEEDBUTTON_SMALL"), before);
    EXPECT_EQ(button.SectionIndex, manager.FindSectionIndex("SPEEDBUTTON_SMALL"));
}

TEST_F(SkComboEditTest, AltDownClicksOnlyAButtonWithAGlyph) {
    auto* edit = Add<TSkCustomComboEdit>(20, 20, 120, 21);
    auto* currency = Add<TSkCurrencyEdit>(20, 60, 120, 21);
    int clicks = 0, currencyClicks = 0;
    edit->OnButtonClick = [&](TObject*) { ++clicks; };
    currency->OnButtonClick = [&](TObject*) { ++currencyClicks; };
    ShowForm();
    Focus(edit);
    KeyWith(platform::VK_MENU, platform::VK_DOWN);
    EXPECT_EQ(clicks, 1);
    edit->SetReadOnly(true);
    KeyWith(platform::VK_MENU, platform::VK_DOWN);
    EXPECT_EQ(clicks, 1);  // read-only: the button does nothing
    Focus(currency);
    KeyWith(platform::VK_MENU, platform::VK_DOWN);
    EXPECT_EQ(currencyClicks, 0);
}

TEST_F(SkComboEditTest, EnterReachesTheDefaultButtonNotTheText) {
    auto* edit = Add<TSkCustomComboEdit>(20, 20, 120, 21);
    auto* button = Add<TButton>(20, 80, 80, 25);
    button->SetDefault(true);
    int pressed = 0;
    button->OnClick = [&](TObject*) { ++pressed; };
    ShowForm();
    Focus(edit);
    edit->TControl::SetText("abc");
    Key(platform::VK_RETURN);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(edit->Text(), "abc");
}

TEST_F(SkComboEditTest, TheDropDownOpensUnderTheEditAndTheButtonClosesIt) {
    auto* edit = Add<TSkCustomComboEdit>(20, 20, 120, 21);
    auto* list = new TPanel(form.get());
    list->SetParent(form.get());
    list->SetVisible(false);
    edit->DropDownControl = list;
    edit->DropDownWidth = 100;
    edit->DropDownHeight = 50;
    ShowForm();
    edit->ClickButton();
    EXPECT_TRUE(edit->DropDownVisible());
    EXPECT_EQ(list->Width(), 100);
    EXPECT_EQ(list->Height(), 50);
    edit->ClickButton();
    EXPECT_FALSE(edit->DropDownVisible());
}

TEST_F(SkComboEditTest, ADefaultGlyphShowsOnlyWhenChosen) {
    auto* edit = Add<TSkCustomComboEdit>(20, 20, 120, 21);
    auto* other = Add<TSkCustomComboEdit>(20, 60, 120, 21);
    ShowForm();
    Focus(other);
    const std::vector<std::uint32_t> none = ButtonPicture(*edit);
    // Without a glyph the button shows the edit's own look behind it: one colour across a row.
    const int w = edit->EditButton()->Width(), h = edit->EditButton()->Height();
    EXPECT_EQ(none[static_cast<std::size_t>((h / 2) * w + 3)], none[static_cast<std::size_t>((h / 2) * w + w - 4)]);
    edit->DefaultGlyphIndex = egCalculator;
    edit->Invalidate();
    Settle();
    const std::vector<std::uint32_t> calculator = ButtonPicture(*edit);
    int differing = 0;
    for (std::size_t i = 0; i < none.size(); ++i) differing += none[i] != calculator[i] ? 1 : 0;
    EXPECT_GT(differing, 30);
}

TEST_F(SkComboEditTest, TheButtonShowsTheEditBehindItWhereTheEditPaintsIt) {
    auto* edit = Add<TSkCustomComboEdit>(20, 20, 120, 21);
    auto* other = Add<TSkCustomComboEdit>(20, 60, 120, 21);
    ShowForm();
    Focus(other);
    TSkParentBgInfo info;
    ASSERT_TRUE(QueryControlBackground(info, edit, false));
    EXPECT_EQ(info.OffsetX, edit->ButtonInset());
    EXPECT_EQ(info.OffsetY, edit->ButtonInset());
    // Without a glyph the button is the edit's own image at its place.
    TBitmap& cache = *edit->SkinData()->CacheBitmap;
    const TSkEditButton& b = *edit->EditButton();
    const std::vector<std::uint32_t> shown = ButtonPicture(*edit);
    int differing = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const std::uint32_t behind =
                ReadPixel32(cache, edit->ButtonInset() + b.Left() + x, edit->ButtonInset() + b.Top() + y) & 0xFFFFFFu;
            differing += shown[static_cast<std::size_t>(y * b.Width() + x)] != behind ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
}

// The edit button is the skin's small speed button: the mouse coming onto
// it cross-fades its glyph to the hot look on the clock, and skin command 16
// ends a fade at once.
TEST_F(SkComboEditTest, TheButtonIsASmallSpeedButtonWhoseGlyphFadesToHot) {
    using namespace image_fixtures;
    const platform::testing::VirtualClockScope clock;
    TSkAlphaImageList glyphs(nullptr);
    glyphs.SetSize(12, 12);
    AddItem(glyphs, TSkImageFormat::ifPNG, PngFile(MakePicture(12, 12, [](int, int) { return 0xFFC0C0C0u; })));
    AddItem(glyphs, TSkImageFormat::ifPNG, PngFile(MakePicture(12, 12, [](int, int) { return 0xFF000000u; })));
    glyphs.GenerateStdList();
    auto* edit = Add<TSkCustomComboEdit>(20, 20, 120, 21);
    auto* other = Add<TSkCustomComboEdit>(20, 60, 120, 21);
    edit->GlyphMode()->SetImages(&glyphs);
    edit->GlyphMode()->SetImageIndex(0);
    edit->GlyphMode()->SetImageIndexHot(1);
    ShowForm();
    Focus(other);
    auto* button = dynamic_cast<TSkSpeedButton*>(edit->EditButton());
    ASSERT_NE(button, nullptr) << "a plain speed button";
    EXPECT_EQ(button->SkinData()->SkinSection(), "SPEEDBUTTON_SMALL");
    EXPECT_EQ(button->AnimatEvents, (TxAnimatEvents{TxAnimatEvent::aeMouseEnter, TxAnimatEvent::aeMouseLeave}));
    const std::size_t centre = static_cast<std::size_t>((button->Height() / 2) * button->Width() + button->Width() / 2);
    const std::uint32_t normal = ButtonPicture(*edit)[centre];
    ASSERT_EQ(normal, 0xC0C0C0u);
    button->Perform(CM_MOUSEENTER, 0, 0);
    std::vector<std::uint32_t> steps;
    for (int step = 0; step < 12; ++step) {
        platform::testing::AdvanceClock(kFadeIntervalMs);
        Settle();
        steps.push_back(ButtonPicture(*edit)[centre]);
    }
    EXPECT_EQ(steps.back(), 0u);
    int between = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) {
            EXPECT_LE(steps[i] & 0xFF, steps[i - 1] & 0xFF);
        }
        between += steps[i] != normal && steps[i] != 0u ? 1 : 0;
    }
    EXPECT_GT(between, 0) << "a jump, not a cross-fade";

    // Leaving starts the way back; command 16 stops it and shows the normal look.
    button->Perform(CM_MOUSELEAVE, 0, 0);
    platform::testing::AdvanceClock(kFadeIntervalMs);
    Settle();
    EXPECT_NE(ButtonPicture(*edit)[centre], normal);
    button->Perform(SkinCommandMsg, MakeSkinWParam(ScStopFading), 0);
    Settle();
    EXPECT_EQ(ButtonPicture(*edit)[centre], normal);
}

// GlyphMode.Grayed: the glyph is grey in the normal look only, drawn as
// the speed button draws its glyphs; the button around it keeps the edit's
// look (only a disabled button or a read-only edit looks disabled).
TEST_F(SkComboEditTest, AGrayedGlyphIsGreyOnlyInTheNormalLook) {
    using namespace image_fixtures;
    TSkAlphaImageList glyphs(nullptr);
    glyphs.SetSize(12, 12);
    AddItem(glyphs, TSkImageFormat::ifPNG, PngFile(MakePicture(12, 12, [](int, int) { return 0xFFE00000u; })));
    glyphs.GenerateStdList();
    auto* edit = Add<TSkCustomComboEdit>(20, 20, 120, 21);
    auto* other = Add<TSkCustomComboEdit>(20, 60, 120, 21);
    edit->GlyphMode()->SetImages(&glyphs);
    edit->GlyphMode()->SetImageIndex(0);
    ShowForm();
    Focus(other);
    TSkEditButton& button = *edit->EditButton();
    const std::size_t centre = static_cast<std::size_t>((button.Height() / 2) * button.Width() + button.Width() / 2);
    const std::size_t corner = static_cast<std::size_t>(button.Width());  // row 1, column 0: outside the glyph
    const std::vector<std::uint32_t> plain = ButtonPicture(*edit);
    ASSERT_EQ(plain[centre], 0xE00000u);
    auto looks = [&](bool grayed, bool hot) {
        edit->GlyphMode()->SetGrayed(grayed);
        button.Perform(hot ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, 0);
        button.Perform(SkinCommandMsg, MakeSkinWParam(ScStopFading), 0);
        button.SkinData()->BgDirty = true;
        button.Invalidate();
        Settle();
        return ButtonPicture(*edit);
    };
    const std::vector<std::uint32_t> grey = looks(true, false);
    const std::uint32_t g = grey[centre];
    const int r = static_cast<int>(g >> 16 & 0xFF), gr = static_cast<int>(g >> 8 & 0xFF), b = static_cast<int>(g & 0xFF);
    EXPECT_LE(std::max({r, gr, b}) - std::min({r, gr, b}), 16) << std::hex << g << ": not grey";
    EXPECT_EQ(grey[corner], plain[corner]) << "the button took the disabled look";
    EXPECT_EQ(looks(true, true)[centre], 0xE00000u) << "hot, the glyph keeps its colours";
    EXPECT_EQ(looks(false, false)[centre], 0xE00000u);
}

// A glyph list freed while an edit still names it (the list lives apart
// from the edit's form): the edit lets it go and paints its button without
// it, the way the other holders of image lists do.
TEST_F(SkComboEditTest, AFreedGlyphListIsLetGoBeforeTheNextPaint) {
    using namespace image_fixtures;
    auto* edit = Add<TSkCustomComboEdit>(20, 20, 120, 21);
    auto* other = Add<TSkCustomComboEdit>(20, 60, 120, 21);
    auto glyphs = std::make_unique<TSkAlphaImageList>(nullptr);
    glyphs->SetSize(12, 12);
    AddItem(*glyphs, TSkImageFormat::ifPNG, PngFile(MakePicture(12, 12, [](int, int) { return 0xFF000000u; })));
    glyphs->GenerateStdList();
    edit->GlyphMode()->SetImages(glyphs.get());
    edit->GlyphMode()->SetImageIndex(0);
    ShowForm();
    Focus(other);
    ASSERT_EQ(edit->EditButton()->Width(), 12 + 2);
    glyphs.reset();
    EXPECT_EQ(edit->GlyphMode()->Images(), nullptr);
    edit->Invalidate();
    Settle();
    // Without its list the button shows the edit's own look: one colour across a row.
    const std::vector<std::uint32_t> shown = ButtonPicture(*edit);
    const int w = edit->EditButton()->Width(), h = edit->EditButton()->Height();
    EXPECT_EQ(shown[static_cast<std::size_t>((h / 2) * w + 3)], shown[static_cast<std::size_t>((h / 2) * w + w - 4)]);
}

// ReadOnly set by name (a script, a stream) is the combo edit's own: the
// button then does nothing, in the combo edit and in the number edit.
TEST_F(SkComboEditTest, ReadOnlyByNameStopsTheButton) {
    auto* edit = Add<TSkCustomComboEdit>(20, 20, 120, 21);
    auto* currency = Add<TSkCurrencyEdit>(20, 60, 120, 21);
    ShowForm();
    for (TSkCustomComboEdit* e : {edit, static_cast<TSkCustomComboEdit*>(currency)}) {
        int clicks = 0;
        e->OnButtonClick = [&](TObject*) { ++clicks; };
        SetOrdProp(*e, "ReadOnly", 1);
        EXPECT_TRUE(e->ReadOnly()) << e->ClassName();
        e->ClickButton();
        EXPECT_EQ(clicks, 0) << e->ClassName();
        EXPECT_FALSE(e->DropDownVisible()) << e->ClassName();
        e->SetReadOnly(false);
        EXPECT_EQ(GetOrdProp(*e, "ReadOnly"), 0) << e->ClassName();
        e->ClickButton();
        EXPECT_EQ(clicks, 1) << e->ClassName();
        e->CloseUp();
        Settle();
    }
}
