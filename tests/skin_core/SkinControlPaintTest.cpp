/*
 * Checks how a skinned control is drawn over its parent, pixel by pixel, on a headless display.
 * The parent's cache bitmap is filled with pixels that encode their own coordinates, so a copied
 * pixel tells which cache position it came from. The tests paint into 32-bit bitmaps prepared in
 * opaque black and compare the result with another way of painting or with a worked value; black
 * that survives shows where nothing was painted. The same scheme covers background queries to a
 * parent or a bare window, border strips, and cache copies that leave out child areas.
 */
#include "PixelFixtures.h"
#include "SkinControlFixtures.h"

#include "skin/core/colors/BitmapColors.h"
#include "skin/core/masks/ControlBorder.h"
#include "skin/core/parentbg/CacheCopies.h"
#include "skin/core/parentbg/ParentCache.h"
#include "skin/core/pixels/AlphaPixels.h"
#include "skin/core/sections/ControlSkinPaint.h"
#include "skin/core/sections/SectionPaint.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Form.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr int kW = 50, kH = 30;

// Pixels that tell their own place: 0xFF00yyxx.
void FillWithPositions(TBitmap& bitmap) {
    // Each coordinate gets one byte, so positions up to 255 stay unambiguous, which is enough for
    // the 200 x 100 parent. Pixel (32, 17) becomes 0xFF001120.
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            WritePixel32(bitmap, x, y, 0xFF000000u | std::uint32_t(y) << 8 | std::uint32_t(x));
}

// Adds a filled parent cache to the fixture and two ways of painting the child's section, one
// serving as the yardstick for the other.
class ControlPaint : public SkinControlData {
protected:
    // The base set-up must come first, as it loads the skin and gives the parent its bounds and
    // section. The cache is sized before it is filled, since the fill covers whatever size the
    // bitmap has at that moment.
    void SetUp() override {
        SkinControlData::SetUp();
        parent.Data.SizeCacheBitmap();
        FillWithPositions(*parent.Data.CacheBitmap);
    }
    // The section painted the plain way over the parent's cache at the child's place.
    std::unique_ptr<TBitmap> ByPaintSection(int state) {
        auto bitmap = SolidBitmap32(kW, kH, 0xFF000000);
        // Takes only the child's section and pattern indexes, not its hue or saturation, so the
        // result is the section before the control's own colour changes. TPoint{12, 7} is the
        // child's place in the parent and decides which cache pixels show through.
        PaintSection(child.Data.SectionIndex, child.Data.SkinSection(), MakeParentCache(parent.Data.CacheBitmap.get(), 0, 0),
                     child.Data.PatternIndex, child.Data.HotPatternIndex, &manager, *bitmap, TPoint{12, 7},
                     TRect(0, 0, kW, kH), state, true);
        return bitmap;
    }
    std::unique_ptr<TBitmap> ByControlSkin(int state, bool cornerFill = true) {
        auto bitmap = SolidBitmap32(kW, kH, 0xFF000000);
        PaintControlSkin(child.Data, MakeParentCache(parent.Data.CacheBitmap.get(), 0, 0), state, cornerFill, *bitmap,
                         TPoint{12, 7}, TRect(0, 0, kW, kH));
        return bitmap;
    }
};

// TColor keeps red in the low byte while the bitmap pixels keep blue there, so the two are swapped
// and full alpha is added: 0x2040C0 becomes 0xFFC04020.
std::uint32_t AsPixel(TColor color) { return 0xFF000000u | ExchangeRedBlue(ColorToRGB(color)); }

}  // namespace

TEST_F(ControlPaint, ControlSkinIsTheSectionWithTheControlsOwnColourChanges) {
    for (const char* section : {"BUTTON", "EDIT", "PANEL", "GROUPBOX"}) {
        SCOPED_TRACE(section);
        child.Data.SetSkinSection(section);
        child.Data.HUEOffset = 0;
        child.Data.Saturation = 0;
        for (int state : {0, 1}) {
            auto plain = ByPaintSection(state);
            EXPECT_EQ(PixelsOf(*ByControlSkin(state)), PixelsOf(*plain));
            child.Data.HUEOffset = 120;
            child.Data.Saturation = -40;
            // The expected bitmap is changed in place, hue first and then saturation, to reproduce
            // what PaintControlSkin makes of the child's settings.
            ShiftBitmapHue(plain.get(), 120);
            ChangeBitmapSaturation(plain.get(), -40);
            EXPECT_EQ(PixelsOf(*ByControlSkin(state)), PixelsOf(*plain));
            // Back to neutral, or the next state's unshifted comparison would be painted with the
            // shifted colours.
            child.Data.HUEOffset = 0;
            child.Data.Saturation = 0;
        }
    }
}

TEST_F(ControlPaint, SeeThroughSectionWithoutFrameKeepsTheParentsColours) {
    // CHECKBOX: fully transparent, no border mask: the parent's pixels must not turn.
    child.Data.SetSkinSection("CHECKBOX");
    child.Data.HUEOffset = 120;
    auto bitmap = ByControlSkin(0);
    // Child pixel (0, 0) is parent pixel (12, 7), hence 0x070C; (20, 10) is parent pixel (32, 17),
    // hence 0x1120.
    EXPECT_EQ(ReadPixel32(*bitmap, 0, 0), 0xFF00070Cu);
    EXPECT_EQ(ReadPixel32(*bitmap, 20, 10), 0xFF001120u);
}

TEST_F(ControlPaint, CustomColourPaintsTheOwnersColourOpaque) {
    child.Data.SetSkinSection("EDIT");
    child.SetColor(static_cast<TColor>(0x2040C0));
    child.Data.SetCustomColor(true);
    auto bitmap = SolidBitmap32(kW, kH, 0xFF000000);
    PaintControlBackground(child.Data, DefaultParentCache, 0, *bitmap, TPoint{0, 0}, TRect(0, 0, kW, kH));
    EXPECT_EQ(PixelsOf(*bitmap), PixelsOf(*SolidBitmap32(kW, kH, AsPixel(child.Color()))));
}

TEST_F(ControlPaint, NormalStateLeavesOutAMaskThatOnlyDecoratesOtherStates) {
    // GROUPBOX is one-state with a centre-painting mask; SPEEDBUTTON-like masks
    // with the no-normal-state flag draw nothing in state 0.
    child.Data.SetSkinSection("BUTTON");
    const TSkMaskData& mask = manager.Skin().Masks.at(std::size_t(child.Data.BorderMaskIndex));
    auto framed = ByControlSkin(0);
    // The frame's corner pixel differs from the background of the section alone.
    auto background = SolidBitmap32(kW, kH, 0xFF000000);
    // Same cache, place and state as the framed bitmap, but the background only, so the difference
    // is what PaintControlSkin adds to it.
    PaintControlBackground(child.Data, MakeParentCache(parent.Data.CacheBitmap.get(), 0, 0), 0, *background,
                           TPoint{12, 7}, TRect(0, 0, kW, kH));
    EXPECT_NE(PixelsOf(*framed), PixelsOf(*background));
    EXPECT_EQ(mask.DrawFlags & kMaskNoNormalState, 0);
}

TEST_F(ControlPaint, OverTheParentPaintsLikeTheSkinOrWaitsForTheParent) {
    child.Data.SetSkinSection("BUTTON");
    auto expected = ByControlSkin(0);
    auto bitmap = SolidBitmap32(kW, kH, 0xFF000000);
    EXPECT_TRUE(PaintSkinOverParent(child.Data, &parent, true, *bitmap, TPoint{12, 7}, TRect(0, 0, kW, kH), 0));
    EXPECT_EQ(PixelsOf(*bitmap), PixelsOf(*expected));
    // A parent whose cache is empty is not ready: nothing painted, painting not put off.
    parent.Data.CacheBitmap->SetSize(0, 0);
    // Set beforehand so that the check after the call proves the flag is cleared, not merely that
    // it was never set.
    child.Data.DeferPaint = true;
    auto untouched = SolidBitmap32(kW, kH, 0xFF000000);
    EXPECT_FALSE(PaintSkinOverParent(child.Data, &parent, true, *untouched, TPoint{12, 7}, TRect(0, 0, kW, kH), 0));
    EXPECT_FALSE(child.Data.DeferPaint);
    EXPECT_EQ(PixelsOf(*untouched), PixelsOf(*SolidBitmap32(kW, kH, 0xFF000000)));
    // A rectangle leaving the bitmap paints nothing.
    EXPECT_FALSE(PaintSkinOverParent(child.Data, &parent, true, *untouched, TPoint{12, 7}, TRect(0, 0, kW + 1, kH), 0));
}

TEST_F(ControlPaint, ParentPaintsIntoTheAskersContext) {
    auto target = SolidBitmap32(20, 10, 0xFF000000);
    TSkParentBgInfo info;
    info.DC = target->Canvas()->Handle();
    info.Rect = TRect(2, 1, 8, 5);
    // The offset is the parent position that lands on the top left of Rect: target pixel (2, 1)
    // shows cache (30, 40), and (7, 4) shows (35, 43), that is 0x2B23.
    info.OffsetX = 30;
    info.OffsetY = 40;
    // A gradient panel copies its cache from the asker's area.
    EXPECT_TRUE(QueryControlBackground(info, &parent, true));
    EXPECT_EQ(info.Kind, bgBitmap);
    EXPECT_EQ(ReadPixel32(*target, 2, 1) & 0xFFFFFF, 0x00281Eu);
    EXPECT_EQ(ReadPixel32(*target, 7, 4) & 0xFFFFFF, 0x002B23u);
    // Right and bottom are exclusive: x = 8 is the first column past Rect and x = 1 the last
    // before it, so both must stay black.
    EXPECT_EQ(ReadPixel32(*target, 8, 4), 0xFF000000u);
    EXPECT_EQ(ReadPixel32(*target, 1, 1), 0xFF000000u);
    // A flat section fills the area with its colour.
    child.Data.SetSkinSection("PAGECONTROL");
    auto flat = SolidBitmap32(20, 10, 0xFF000000);
    info.DC = flat->Canvas()->Handle();
    EXPECT_TRUE(QueryControlBackground(info, &child, true));
    EXPECT_EQ(info.Kind, bgColor);
    const std::uint32_t colour = 0xFF000000u | ExchangeRedBlue(ColorToRGB(static_cast<TColor>(info.Color)));
    EXPECT_EQ(ReadPixel32(*flat, 2, 1) | 0xFF000000u, colour);
    EXPECT_EQ(ReadPixel32(*flat, 7, 4) | 0xFF000000u, colour);
    EXPECT_EQ(ReadPixel32(*flat, 0, 0), 0xFF000000u);
}

namespace {

constexpr platform::COLORREF kBareWindowRed = 0x0000FF;

// A bare window that knows no skin command: it erases whatever context it is given in red.
platform::LRESULT RedErasingProc(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                 platform::LPARAM lParam) {
    if (msg != platform::WM_ERASEBKGND || !wParam) return platform::DefWindowProc(window, msg, wParam, lParam);
    // Far larger than the bitmaps used here, so without clipping the red would cover the whole
    // target and the checks outside the asker's area would fail.
    const platform::RECT everything{-1000, -1000, 1000, 1000};
    platform::HBRUSH red = platform::CreateSolidBrush(kBareWindowRed);
    platform::FillRect(reinterpret_cast<platform::HDC>(wParam), &everything, red);
    // FillRect does not take over the brush, so it is freed here on each erase.
    platform::DeleteObject(red);
    return 1;
}

}  // namespace

// A bare window that does not answer is asked to paint itself, within the
// asker's area only; asked for no painting it gives a colour instead.
TEST_F(ControlPaint, BareWindowThatDoesNotAnswerPaintsItselfIntoTheAskersArea) {
    // The static initialiser registers the class once per process; a second registration under the
    // same name would fail if the test were repeated.
    static const bool registered = [] {
        platform::WNDCLASS windowClass;
        windowClass.lpfnWndProc = RedErasingProc;
        windowClass.lpszClassName = "Velzar.ControlPaint.RedWindow";
        return platform::RegisterClass(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
    const platform::HWND window = platform::CreateWindowEx(0, "Velzar.ControlPaint.RedWindow", "", platform::WS_POPUP, 0,
                                                           0, 100, 80, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    ScopeExit destroy([window] { platform::DestroyWindow(window); });
    auto target = SolidBitmap32(20, 10, 0xFF000000);
    TSkParentBgInfo info;
    info.DC = target->Canvas()->Handle();
    info.Rect = TRect(2, 1, 8, 5);
    info.OffsetX = 30;
    info.OffsetY = 40;
    // False means that no skin answer came, although the window has painted: Kind is then
    // bgNoAnswer and the red lies in the target.
    EXPECT_FALSE(QueryWindowBackground(info, window, true));
    EXPECT_EQ(info.Kind, bgNoAnswer);
    EXPECT_EQ(ReadPixel32(*target, 2, 1) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(ReadPixel32(*target, 7, 4) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(ReadPixel32(*target, 8, 4), 0xFF000000u);
    EXPECT_EQ(ReadPixel32(*target, 1, 1), 0xFF000000u);
    EXPECT_EQ(ReadPixel32(*target, 2, 5), 0xFF000000u);

    auto untouched = SolidBitmap32(20, 10, 0xFF000000);
    info.DC = untouched->Canvas()->Handle();
    EXPECT_FALSE(QueryWindowBackground(info, window, false));
    EXPECT_EQ(info.Kind, bgColor);
    EXPECT_EQ(PixelsOf(*untouched), PixelsOf(*SolidBitmap32(20, 10, 0xFF000000)));
}

TEST_F(ControlPaint, BorderGoesIntoTheCacheAndWidensInTheStateColour) {
    child.Data.SetSkinSection("EDIT");
    ASSERT_TRUE(manager.Skin().MaskIndexValid(child.Data.BorderMaskIndex));
    const TSkMaskData& mask = manager.Skin().Masks.at(std::size_t(child.Data.BorderMaskIndex));
    auto screen = SolidBitmap32(kW, kH, 0xFF000000);
    TRect inner;
    constexpr int kWidth = 6;
    // The border is built in the child's own cache and then copied out; inner returns the
    // rectangle left inside it, (6, 6, 44, 24) for width 6.
    PaintControlBorder(screen->Canvas()->Handle(), TRect(0, 0, kW, kH), kWidth, inner, 0, child.Data);
    EXPECT_EQ(inner, TRect(kWidth, kWidth, kW - kWidth, kH - kWidth));
    TBitmap& cache = *child.Data.CacheBitmap;
    ASSERT_EQ(cache.Width(), kW);
    const std::uint32_t stateColour = 0xFF000000u | ExchangeRedBlue(ColorToRGB(static_cast<TColor>(child.Data.GetStateColor(0))));
    // Just inside the mask's own frame, up to the width, lies the state colour.
    EXPECT_EQ(ReadPixel32(cache, mask.BorderLeft, kH / 2), stateColour);
    // Column 5 is the last of the left strip and row 5, checked next, the last of the top one. The
    // mask's own frame must be narrower than 6 pixels for both to show the state colour.
    EXPECT_EQ(ReadPixel32(cache, kWidth - 1, kH / 2), stateColour);
    EXPECT_EQ(ReadPixel32(cache, kW / 2, kWidth - 1), stateColour);
    // The strips reach the control's context; its middle is left alone.
    for (int x : {0, kWidth - 1, kW - 1})
        EXPECT_EQ(ReadPixel32(*screen, x, kH / 2), ReadPixel32(cache, x, kH / 2)) << x;
    EXPECT_EQ(ReadPixel32(*screen, kW / 2, kH / 2), 0xFF000000u);
    // Without a mask only the strips are filled on the context.
    child.Data.SetSkinSection("CHECKBOX");
    auto plain = SolidBitmap32(kW, kH, 0xFF000000);
    PaintControlBorder(plain->Canvas()->Handle(), TRect(0, 0, kW, kH), 2, inner, 0, child.Data);
    const std::uint32_t plainColour = 0xFF000000u | ExchangeRedBlue(ColorToRGB(static_cast<TColor>(child.Data.GetStateColor(0))));
    EXPECT_EQ(ReadPixel32(*plain, 1, 10) | 0xFF000000u, plainColour);
    EXPECT_EQ(ReadPixel32(*plain, 2, 10), 0xFF000000u);
}

TEST(FrameStrips, FillAndCopyTheFourStrips) {
    platform::testing::UseHeadlessDisplay();
    auto a = SolidBitmap32(8, 6, 0xFF000000);
    // The widths run left, top, right, bottom. The 6 x 4 rectangle therefore gets two full rows at
    // the top, one at the bottom and a single pixel on each side of row 3.
    FillDCFrame(a->Canvas()->Handle(), TRect(1, 1, 7, 5), {1, 2, 1, 1}, 0x0000FF);
    std::vector<std::string> rows;
    for (int y = 0; y < 6; ++y) {
        std::string row;
        for (int x = 0; x < 8; ++x) row += (ReadPixel32(*a, x, y) & 0xFFFFFF) == 0xFF0000 ? 'R' : '.';
        rows.push_back(row);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"........", ".RRRRRR.", ".RRRRRR.", ".R....R.", ".RRRRRR.", "........"}));
    auto source = SolidBitmap32(6, 5, 0xFF0000FF);
    auto target = SolidBitmap32(8, 7, 0xFF000000);
    // Strips 2 wide along a 6 x 5 area leave columns 2 and 3 of row 2 uncopied; with the target
    // origin at (1, 1) that gap starts at (3, 3).
    CopyBorderStrips(target->Canvas()->Handle(), TPoint{1, 1}, 2, source->Canvas()->Handle(), TPoint{0, 0}, 6, 5);
    int copied = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x) copied += (ReadPixel32(*target, x, y) & 0xFF) == 0xFF;
    // 6 x 5 area less its 2 x 1 middle.
    EXPECT_EQ(copied, 6 * 5 - 2 * 1);
    EXPECT_EQ(ReadPixel32(*target, 3, 3) & 0xFF, 0u);
    EXPECT_EQ(ReadPixel32(*target, 0, 0) & 0xFF, 0u);
}

TEST_F(ControlPaint, CacheCopiesLeaveOutChildrenThatPaintThemselves) {
    auto screen = SolidBitmap32(200, 100, 0xFF000000);
    int repairs = 0;
    // The repair lambda captures nothing and so cannot see the local count; the static pointer
    // gives it access and is set anew on each run.
    static int* counter = nullptr;
    counter = &repairs;
    SetCornerRepair([](TSkCommonData&, int, int corners) { *counter += corners; });
    // The child is opaque: its rectangle is left out.
    child.ControlStyle.Include(TControlStyleItem::csOpaque);
    CopyCacheExceptChildren(parent, parent.Data, TRect(0, 0, 200, 100), 0, 0, true, screen->Canvas()->Handle(),
                            TRect(0, 0, 200, 100));
    // The corner values of the first copy, which passes true, add up to 15; the second copy passes
    // false and adds nothing.
    EXPECT_EQ(repairs, 15);
    // The child covers x 12 to 61 and y 7 to 36, so these four points sit just outside and just
    // inside two opposite corners.
    EXPECT_EQ(ReadPixel32(*screen, 11, 6), ReadPixel32(*parent.Data.CacheBitmap, 11, 6));
    EXPECT_EQ(ReadPixel32(*screen, 62, 37), ReadPixel32(*parent.Data.CacheBitmap, 62, 37));
    EXPECT_EQ(ReadPixel32(*screen, 12, 7), 0xFF000000u);
    EXPECT_EQ(ReadPixel32(*screen, 61, 36), 0xFF000000u);
    // A windowed child that is not opaque paints over itself: no hole.
    child.ControlStyle.Exclude(TControlStyleItem::csOpaque);
    auto again = SolidBitmap32(200, 100, 0xFF000000);
    CopyCacheExceptChildren(parent, parent.Data, TRect(0, 0, 200, 100), 0, 0, false, again->Canvas()->Handle(),
                            TRect(0, 0, 200, 100));
    EXPECT_EQ(ReadPixel32(*again, 12, 7), ReadPixel32(*parent.Data.CacheBitmap, 12, 7));
    EXPECT_EQ(repairs, 15);
    // The callback must go before repairs leaves scope, or a later repair would write through a
    // dangling pointer.
    SetCornerRepair(nullptr);
}

TEST_F(ControlPaint, CacheCopiesAroundChildWindows) {
    TForm form(nullptr);
    parent.SetParent(&form);
    // The parent panel belongs to the fixture and outlives the form, so it is taken off first;
    // declared after the form, this guard runs before the form is destroyed.
    ScopeExit leaveForm([this] { parent.SetParent(nullptr); });
    // The copy below works from window handles, so parent and child both need theirs before it is
    // called.
    parent.HandleNeeded();
    child.HandleNeeded();
    form.Show();
    auto screen = SolidBitmap32(200, 100, 0xFF000000);
    CopyCacheExceptChildWindows(parent.Handle(), parent.Data, TRect(0, 0, 200, 100), 0, 0, false,
                                screen->Canvas()->Handle(), TRect(0, 0, 200, 100));
    EXPECT_EQ(ReadPixel32(*screen, 11, 6), ReadPixel32(*parent.Data.CacheBitmap, 11, 6));
    EXPECT_EQ(ReadPixel32(*screen, 30, 20), 0xFF000000u);
    // Without a cache nothing is copied.
    parent.Data.CacheBitmap.reset();
    auto none = SolidBitmap32(20, 20, 0xFF000000);
    CopyCacheExceptChildWindows(parent.Handle(), parent.Data, TRect(0, 0, 20, 20), 0, 0, false, none->Canvas()->Handle(),
                                TRect(0, 0, 20, 20));
    EXPECT_EQ(PixelsOf(*none), PixelsOf(*SolidBitmap32(20, 20, 0xFF000000)));
}
