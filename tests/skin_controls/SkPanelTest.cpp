// The skinned panel on a skinned form: a panel of a section the skin lacks
// keeps its own colour, a skinned one shows its section over the form,
// bevel changes move it between sections, and OnPaint draws over its look.

#include "SkinnedControlFixture.h"

#include "skin/controls/panels/SkPanel.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinManager.h"
#include "skin/core/masks/BorderMask.h"
#include "skin/core/library/SkinConstants.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionLayers.h"

#include "ui/graphics/Bitmap.h"
#include "ui/forms/Application.h"
#include "ui/graphics/Canvas.h"
#include "ui/core/ScopeGuards.h"

#include <string>

namespace {

std::uint32_t SkPanelAt(TBitmap& b, int x, int y) { return static_cast<std::uint32_t*>(b.ScanLine(y))[x] & 0xFFFFFFu; }

// The pixel a colour gives in a 32-bit picture.
std::uint32_t SkPanelPixelOf(TColor color) {
    TBitmap one(1, 1, TPixelFormat::pf32bit);
    FillColor(one, TRect(0, 0, 1, 1), static_cast<std::uint32_t>(color));
    return SkPanelAt(one, 0, 0);
}

}  // namespace

class SkPanelTest : public SkinnedControlTest {};

// The settings windows' device-status panels: red and green, section UNKNOWN.
TEST_F(SkPanelTest, PanelsOfAnUnknownSectionKeepTheirOwnColour) {
    struct Case {
        TColor color;
        const char* caption;
    };
    const Case cases[] = {{clRed, "Нет связи"}, {clLime, "Подключено"}, {static_cast<TColor>(0x0000C000), ""}};
    std::vector<TSkPanel*> panels;
    int top = 10;
    for (const Case& c : cases) {
        auto* p = Add<TSkPanel>(10, top, 160, 30);
        p->SkinData()->SetSkinSection("UNKNOWN");
        p->SetColor(c.color);
        p->SetBevelOuter(TPanelBevel::bvNone);
        p->SetCaption(c.caption);
        panels.push_back(p);
        top += 40;
    }
    ShowForm();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(panels[i]->SkinData()->HasSkin());
        const Shot shot(panels[i]->Handle());
        const std::uint32_t want = SkPanelPixelOf(cases[i].color);
        for (const TPoint p : {TPoint{0, 0}, TPoint{159, 29}, TPoint{3, 15}, TPoint{155, 3}})
            EXPECT_EQ(shot(p.X, p.Y), want) << p.X << ", " << p.Y;
    }
}

TEST_F(SkPanelTest, ASkinnedPanelShowsItsSectionOverTheForm) {
    auto* panel = Add<TSkPanel>(20, 20, 180, 60);
    ShowForm();
    ASSERT_TRUE(panel->SkinData()->HasSkin());
    ASSERT_EQ(panel->SkinData()->SkinSection(), "PANEL");
    const int w = panel->Width(), h = panel->Height();
    TSkParentBgInfo info;
    ASSERT_TRUE(QueryControlBackground(info, form.get(), false));
    const TSkParentCache behind = ParentCacheFromBgInfo(info);
    TBitmap expected(w, h, TPixelFormat::pf32bit);
    PaintControlSkin(*panel->SkinData(), behind, 0, true, expected, {panel->Left(), panel->Top()}, TRect(0, 0, w, h));

    const Shot shot(panel->Handle());
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (shot(x, y) != SkPanelAt(expected, x, y) && differing++ < 4)
                ADD_FAILURE() << "(" << x << ", " << y << ") " << std::hex << shot(x, y) << " expected "
                              << SkPanelAt(expected, x, y);
    EXPECT_EQ(differing, 0);
    // The section is not the form's plain colour: the test sees the panel.
    EXPECT_NE(shot(w / 2, h / 2), SkPanelPixelOf(form->Color()));
}

TEST_F(SkPanelTest, CaptionAndOnPaintDrawOverTheSection) {
    auto* plain = Add<TSkPanel>(20, 20, 180, 60);
    auto* painted = Add<TSkPanel>(20, 100, 180, 60);
    painted->SetCaption("Высота");
    painted->OnPaint = [](TObject*, TCanvas* canvas) {
        canvas->Brush()->SetStyle(TBrushStyle::bsSolid);
        canvas->Brush()->SetColor(clBlue);
        canvas->FillRect(TRect(4, 4, 14, 14));
    };
    ShowForm();
    const Shot a(plain->Handle()), b(painted->Handle());
    EXPECT_EQ(b(8, 8), SkPanelPixelOf(clBlue));
    EXPECT_EQ(b(170, 50), a(170, 50));
    bool ink = false;
    for (int y = 20; y < 40 && !ink; ++y)
        for (int x = 40; x < 140 && !ink; ++x) ink = a(x, y) != b(x, y);
    EXPECT_TRUE(ink);
}

TEST_F(SkPanelTest, ABevelChangeMovesThePanelBetweenTheBevelsSections) {
    struct Case {
        const char* section;
        TPanelBevel from, to;
        const char* after;
    };
    const Case cases[] = {
        {"CHECKBOX", TPanelBevel::bvNone, TPanelBevel::bvLowered, "PANEL_LOW"},
        {"PANEL", TPanelBevel::bvNone, TPanelBevel::bvLowered, "PANEL"},
        {"PANEL", TPanelBevel::bvRaised, TPanelBevel::bvNone, "CHECKBOX"},
        {"PANEL_LOW", TPanelBevel::bvLowered, TPanelBevel::bvSpace, "PANEL_LOW"},
        {"UNKNOWN", TPanelBevel::bvRaised, TPanelBevel::bvLowered, "UNKNOWN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " -> " + c.after);
        auto* p = Add<TSkPanel>(10, 10, 100, 30);
        p->SetBevelOuter(c.from);
        p->Loaded();
        p->SkinData()->SetSkinSection(c.section);
        p->SetBevelOuter(c.to);
        EXPECT_EQ(p->SkinData()->SkinSection(), c.after);
        EXPECT_EQ(p->LastBevelOuter(), c.to);
        delete p;
    }
}

// Printed into a picture (WM_PRINT, as a window picture does), a panel the
// skin does not paint shows as the plain panel; one with OnPaint as OnPaint draws.
TEST_F(SkPanelTest, AnUnskinnedPanelPrintsItself) {
    auto* plain = Add<TSkPanel>(10, 10, 60, 30);
    plain->SetColor(clRed);
    plain->SetBevelOuter(TPanelBevel::bvNone);
    auto* painted = Add<TSkPanel>(10, 50, 60, 30);
    painted->OnPaint = [](TObject*, TCanvas* canvas) {
        canvas->Brush()->SetColor(clBlue);
        canvas->FillRect(TRect(0, 0, 60, 30));
    };
    manager.SetActive(false);
    ShowForm();
    for (const auto& [panel, color] : {std::pair{plain, clRed}, std::pair{painted, clBlue}}) {
        ASSERT_FALSE(panel->SkinData()->HasSkin(true));
        TBitmap picture(60, 30, TPixelFormat::pf32bit);
        FillColor(picture, TRect(0, 0, 60, 30), static_cast<std::uint32_t>(clWhite));
        panel->Perform(platform::WM_PRINT, reinterpret_cast<platform::WPARAM>(picture.Canvas()->Handle()),
                       platform::PRF_CLIENT | platform::PRF_ERASEBKGND);
        EXPECT_EQ(SkPanelAt(picture, 30, 15), SkPanelPixelOf(color)) << panel->Top();
    }
}

// A sunken panel (a section that needs nothing of its parent) paints its
// look straight in its erase, where its own canvas holds no device context.
TEST_F(SkPanelTest, ASunkenPanelPaintsInItsEraseWithoutItsCanvas) {
    std::vector<std::string> messages;
    Application->SetMessageBoxFunction([&](const std::string& text, const std::string&, unsigned) {
        messages.push_back(text);
        return 1;
    });
    auto* sunken = Add<TSkPanel>(10, 10, 160, 24);
    sunken->SetBevelOuter(TPanelBevel::bvLowered);
    sunken->SetCaption("M");
    ShowForm();
    ASSERT_EQ(sunken->SkinData()->SkinSection(), "PANEL_LOW");
    sunken->SetCaption("");
    Settle();
    Application->SetMessageBoxFunction(nullptr);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// Read right to left, a left-justified caption stands at the right edge.
TEST_F(SkPanelTest, TheCaptionFollowsTheReadingOfThePanel) {
    const TSysLocale saved = SysLocale;
    SysLocale.MiddleEast = true;
    ScopeExit restore([saved] { SysLocale = saved; });
    auto* blank = Add<TSkPanel>(20, 20, 180, 40);
    auto* leftToRight = Add<TSkPanel>(20, 80, 180, 40);
    auto* rightToLeft = Add<TSkPanel>(20, 140, 180, 40);
    for (TSkPanel* panel : {leftToRight, rightToLeft}) {
        panel->SetCaption("MMM");
        panel->SetAlignment(TAlignment::taLeftJustify);
    }
    rightToLeft->SetBiDiMode(TBiDiMode::bdRightToLeft);
    ShowForm();
    const Shot none(blank->Handle()), ltr(leftToRight->Handle()), rtl(rightToLeft->Handle());
    // Whether the panel shows ink between columns `from` and `to`.
    const auto inked = [&](const Shot& shot, int from, int to) {
        for (int y = 5; y < 35; ++y)
            for (int x = from; x < to; ++x)
                if (shot(x, y) != none(x, y)) return true;
        return false;
    };
    EXPECT_TRUE(inked(ltr, 0, 60));
    EXPECT_FALSE(inked(ltr, 120, 180));
    EXPECT_FALSE(inked(rtl, 0, 60));
    EXPECT_TRUE(inked(rtl, 120, 180));
}

// A see-through section painted straight in the panel's own colour: a border
// mask that draws its centre covers the whole panel; one that leaves its
// centre leaves the inside to the colour behind, here the panel's own.
TEST_F(SkPanelTest, ASeeThroughCustomColouredPanelShowsACentredMaskOverItsWholeFace) {
    struct Case {
        const char* mask;
        bool centred;
    };
    const Case cases[] = {{"^0024^0048^0036^0060^0004^0004^0004^0004^1^0^4^0", true},
                          {"^0024^0048^0036^0060^0004^0004^0004^0004^1^0^0^0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centred ? "centred" : "frame only");
        UseClassicSkinWithOptions("PANEL", {{"TRANSPARENCY", "100"}, {"BORDERSMASK", c.mask}});
        auto* panel = Add<TSkPanel>(20, 20, 180, 60);
        panel->SetColor(clRed);
        panel->SkinData()->SetCustomColor(true);
        ShowForm();
        const TSkinContent& skin = manager.Skin();
        ASSERT_TRUE(skin.MaskIndexValid(panel->SkinData()->BorderMaskIndex));
        TBitmap masked(panel->Width(), panel->Height(), TPixelFormat::pf32bit);
        DrawBorderMask(masked, TRect(0, 0, masked.Width(), masked.Height()), 0,
                       skin.Masks[static_cast<std::size_t>(panel->SkinData()->BorderMaskIndex)], DefaultParentCache,
                       true);
        const Shot shot(panel->Handle());
        const TPoint centre{panel->Width() / 2, panel->Height() / 2};
        if (c.centred) {
            ASSERT_NE(SkPanelAt(masked, centre.X, centre.Y), SkPanelPixelOf(clRed));
            EXPECT_EQ(shot(centre.X, centre.Y), SkPanelAt(masked, centre.X, centre.Y));
        } else {
            EXPECT_EQ(shot(centre.X, centre.Y), SkPanelPixelOf(clRed));
        }
        // Both draw the mask's frame.
        EXPECT_EQ(shot(1, centre.Y), SkPanelAt(masked, 1, centre.Y));
        delete panel;
        form->Hide();
        Settle();
    }
}

// A half see-through section with no border: the panel shows its colour mixed
// once with what lies behind it, whether it paints its own colour or the section's.
TEST_F(SkPanelTest, AHalfSeeThroughPanelMixesItsColourOnceWithTheFormBehind) {
    struct Case {
        const char* name;
        bool customColor;
    };
    const Case cases[] = {{"section colour", false}, {"own colour", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseClassicSkinWithOptions("PANEL", {{"TRANSPARENCY", "50"}, {"BORDERSMASK", ""},
                                            {"GRADIENTPERCENT", "0"}, {"STATES", "1"},
                                            {"COLOR", std::to_string(static_cast<int>(clRed))}});
        auto* panel = Add<TSkPanel>(20, 20, 180, 60);
        if (c.customColor) {
            panel->SetColor(clBlue);
            panel->SkinData()->SetCustomColor(true);
        }
        ShowForm();
        ASSERT_TRUE(panel->SkinData()->HasSkin());
        const std::unique_ptr<TBitmap> behind = FormPixelsBehind(*panel);
        const Shot shot(panel->Handle());
        const int x = panel->Width() / 2, y = panel->Height() / 2;
        // A panel in its own colour stands on that colour: mixing it with itself leaves it.
        const std::uint32_t own = SkPanelPixelOf(c.customColor ? clBlue : clRed);
        const std::uint32_t under = c.customColor ? own : SkPanelAt(*behind, x, y);
        ASSERT_TRUE(c.customColor || under != own);
        for (int shift : {0, 8, 16}) {
            const int want = (static_cast<int>((under >> shift) & 0xFF) + static_cast<int>((own >> shift) & 0xFF)) / 2;
            EXPECT_NEAR(static_cast<int>((shot(x, y) >> shift) & 0xFF), want, 2)
                << std::hex << "shown " << shot(x, y) << " behind " << under << " own " << own;
        }
        delete panel;
        form->Hide();
        Settle();
    }
}
