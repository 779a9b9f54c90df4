/*
 * Checks the wrappers that paint skinned static controls, using a probe window that fills itself
 * with one known colour. A test creates a probe, wraps it and repaints; the pixels left in the
 * probe's colour then tell whether the wrapper or the window did the painting. The probe hands out
 * its icon and bitmap from two globals, which a test sets before the paint that needs them and
 * which the teardown releases. The link text test needs no window at all.
 */
#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/wrappers/StaticWnd.h"

#include "skin/core/controldata/SkCommonData.h"

#include "ui/core/ScopeGuards.h"
#include "ui/forms/Application.h"
#include "ui/forms/Control.h"

#include "platform/text/DrawText.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PensBrushes.h"
#include "platform/gdi/RectFills.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/Icons.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <vector>

namespace {

// What the probe paints itself: a colour no skin piece has.
constexpr platform::COLORREF kOwnPaint = 0x00563412;  // 0x123456 as RGB
// A COLORREF keeps red in its lowest byte and a pixel read back keeps it in the highest, so the
// two constants hold the same bytes in reverse: red 12, green 34, blue 56. Change them together.
constexpr std::uint32_t kOwnPixel = 0x123456;

// Globals because the window procedure is a plain function that cannot reach the fixture. Null
// means that the probe has no picture, and the window then answers 0.
platform::HICON probeIcon = nullptr;
platform::HBITMAP probeBitmap = nullptr;

// Stands in for a static control: it answers the two picture messages a wrapper may send and
// leaves everything but painting to the default procedure.
platform::LRESULT StaticProbeProc(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                  platform::LPARAM lParam) {
    switch (msg) {
        case platform::WM_PAINT: {
            platform::PAINTSTRUCT paint{};
            platform::HDC dc = platform::BeginPaint(window, &paint);
            platform::RECT client{};
            platform::GetClientRect(window, &client);
            platform::HBRUSH brush = platform::CreateSolidBrush(kOwnPaint);
            platform::FillRect(dc, &client, brush);
            platform::DeleteObject(brush);
            platform::EndPaint(window, &paint);
            return 0;
        }
        case platform::STM_GETICON: return reinterpret_cast<platform::LRESULT>(probeIcon);
        case platform::STM_GETIMAGE: return reinterpret_cast<platform::LRESULT>(probeBitmap);
        default: return platform::DefWindowProc(window, msg, wParam, lParam);
    }
}

// Full green as a 32-bit picture blends it: the skin's blends keep 1/256 of what lies behind.
bool IsGreen(std::uint32_t pixel) {
    // Red and blue may reach 3 and green must be at least 249, so 0x02FA01 passes and 0x00F800
    // does not.
    return (pixel >> 16) < 4 && ((pixel >> 8) & 0xFF) > 0xF8 && (pixel & 0xFF) < 4;
}

// CreateBitmap copies the bits, so the vector may go when the function returns. The caller owns
// the bitmap and has to delete it.
platform::HBITMAP SolidBitmap(int width, int height, std::uint32_t bgra) {
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(width * height), bgra);
    return platform::CreateBitmap(width, height, 1, 32, bits.data());
}

class StaticWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        // A class name can be registered only once per process, while SetUp runs for each test;
        // the static keeps the first result for the later ones.
        static const bool registered = [] {
            platform::WNDCLASS windowClass;
            windowClass.lpfnWndProc = &StaticProbeProc;
            windowClass.lpszClassName = "VelzarStaticProbe";
            return platform::RegisterClass(&windowClass) != 0;
        }();
        ASSERT_TRUE(registered);
        form = &ShownForm(TFormBorderStyle::bsSingle, 300, 200);
    }
    void TearDown() override {
        // The wrapper goes first, while the window and the pictures it may ask for still exist.
        // The globals are then cleared so that the next test starts without a picture.
        wrapper.reset();
        if (probeIcon) platform::DestroyIcon(probeIcon);
        if (probeBitmap) platform::DeleteObject(probeBitmap);
        probeIcon = nullptr;
        probeBitmap = nullptr;
        FormSkinTest::TearDown();
    }
    // Settling here lets the probe paint itself once before a wrapper is put on it.
    platform::HWND Probe(platform::DWORD style, platform::DWORD exStyle, const char* text, int width, int height) {
        platform::HWND window = platform::CreateWindowEx(exStyle, "VelzarStaticProbe", text,
                                                         platform::WS_CHILD | platform::WS_VISIBLE | style, 10, 10,
                                                         width, height, form->Handle(), nullptr, nullptr, nullptr);
        Settle();
        return window;
    }
    // The window still shows what it painted before the wrapper came, so it is invalidated whole
    // and settled; without that the tests would read the old pixels.
    template <class Wrapper>
    void Wrap(platform::HWND window, const char* section) {
        wrapper = MakeWrapper<Wrapper>(false, window, section, &manager, nullptr);
        platform::InvalidateRect(window, nullptr, platform::TRUE);
        Settle();
    }
    static std::uint32_t Pixel(platform::HWND window, int x, int y) {
        return platform::testing::WindowPixel(window, x, y) & 0xFFFFFFu;
    }
    static int CountOf(platform::HWND window, std::uint32_t colour) {
        const auto pixels = platform::testing::WindowPixels(window);
        int n = 0;
        for (int y = 0; y < pixels->Height(); ++y)
            for (int x = 0; x < pixels->Width(); ++x) n += (pixels->Get(x, y) & 0xFFFFFFu) == colour ? 1 : 0;
        return n;
    }

    TForm* form = nullptr;
    std::unique_ptr<TxMainWnd> wrapper;
};

TEST_F(StaticWrapperTest, ATextStaticIsPaintedOverTheSkinWithItsCaption) {
    platform::HWND window = Probe(0, 0, "Журнал ЖЖЖ", 120, 30);
    // Proves that the probe did paint itself first; otherwise a count of zero below could come
    // from a window that never painted.
    ASSERT_EQ(Pixel(window, 100, 25), kOwnPixel);
    Wrap<TxStaticWnd>(window, "CHECKBOX");
    EXPECT_EQ(CountOf(window, kOwnPixel), 0);  // the static's own painting is replaced
    // Taken close to the bottom right corner of the 120 by 30 window, away from the caption. In
    // the upper left 60 by 15 pixels, whatever differs from it counts as ink.
    const std::uint32_t background = Pixel(window, 118, 28);
    int ink = 0;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 15; ++y) ink += Pixel(window, x, y) != background ? 1 : 0;
    EXPECT_GT(ink, 10);  // the caption is drawn
}

// The caption's layout follows the window's styles and the application's reading order.
TEST_F(StaticWrapperTest, TheCaptionsFlagsFollowItsStylesAndTheApplicationsReadingOrder) {
    // The reading order belongs to the whole application, so it is put back even if an assertion
    // ends the test early.
    const ScopeExit leftToRight([] { Application->BiDiMode = TBiDiMode::bdLeftToRight; });
    // The flags common to all rows. The last row expects nothing more: a mode that is right to
    // left for reading only does not add DT_RTLREADING.
    const unsigned plain = platform::DT_WORDBREAK | platform::DT_EXPANDTABS | platform::DT_NOCLIP;
    const struct {
        platform::DWORD style, exStyle;
        TBiDiMode mode;
        unsigned flags;
    } rows[] = {
        {0, 0, TBiDiMode::bdLeftToRight, plain},
        {platform::SS_NOPREFIX, platform::WS_EX_RIGHT, TBiDiMode::bdLeftToRight,
         plain | platform::DT_NOPREFIX | platform::DT_RIGHT},
        {0, 0, TBiDiMode::bdRightToLeft, plain | platform::DT_RTLREADING},
        {0, 0, TBiDiMode::bdRightToLeftReadingOnly, plain},
    };
    for (const auto& row : rows) {
        platform::HWND window = Probe(row.style, row.exStyle, "Журнал", 120, 30);
        Wrap<TxStaticWnd>(window, "CHECKBOX");
        // Set after the wrapper is made, so the flags must follow the mode at the time of the call
        // and not the one at construction.
        Application->BiDiMode = row.mode;
        EXPECT_EQ(static_cast<TxStaticWnd&>(*wrapper).CaptionFlags(), row.flags) << static_cast<int>(row.mode);
        wrapper.reset();
        platform::DestroyWindow(window);
    }
}

TEST_F(StaticWrapperTest, AStaticThatTakesTheFocusIsLeftToItsOwnPainting) {
    platform::HWND window = Probe(platform::WS_TABSTOP, 0, "Журнал", 120, 30);
    Wrap<TxStaticWnd>(window, "CHECKBOX");
    // All 3600 pixels keep the probe's colour, so the wrapper has painted none of them.
    EXPECT_EQ(CountOf(window, kOwnPixel), 120 * 30);
}

TEST_F(StaticWrapperTest, AnIconStaticWithoutAnIconLeavesTheScreenAlone) {
    platform::HWND window = Probe(platform::SS_ICON, 0, "", 32, 32);
    Wrap<TxIconWnd>(window, "CHECKBOX");
    // probeIcon is still null here, so the probe answers STM_GETICON with 0 and its own painting
    // stays on all 1024 pixels.
    EXPECT_EQ(CountOf(window, kOwnPixel), 32 * 32);
    platform::ICONINFO info;
    info.fIcon = platform::TRUE;
    info.hbmColor = SolidBitmap(16, 16, 0xFF0000FF);
    info.hbmMask = platform::CreateBitmap(16, 16, 1, 1, nullptr);
    probeIcon = platform::CreateIconIndirect(&info);
    // CreateIconIndirect makes copies of both bitmaps, so they can be deleted at once; the icon
    // itself is left to TearDown.
    platform::DeleteObject(info.hbmColor);
    platform::DeleteObject(info.hbmMask);
    platform::InvalidateRect(window, nullptr, platform::TRUE);
    Settle();
    // The icon is 16 pixels wide in a window of 32. It covers (8, 8) and misses (24, 24) whether
    // it is drawn from the corner or centred.
    EXPECT_EQ(Pixel(window, 8, 8), 0x0000FFu);     // the icon
    EXPECT_NE(Pixel(window, 24, 24), kOwnPixel);  // the skin around it
}

TEST_F(StaticWrapperTest, ABitmapIsCutToTheWindowOrLeavesTheSkinAroundIt) {
    struct Case {
        int size;
        // Tells whether pixel (29, 29), the last of the 30 by 30 window, shows the bitmap. A size
        // of 60 is cut at the window's edge and still covers it; a size of 10 ends at pixel 9, so
        // the skin shows there.
        bool wantCornerGreen;
    } cases[] = {{60, true}, {10, false}};
    for (const Case& c : cases) {
        probeBitmap = SolidBitmap(c.size, c.size, 0xFF00FF00);
        platform::HWND window = Probe(platform::SS_BITMAP, 0, "", 30, 30);
        Wrap<TxIconWnd>(window, "CHECKBOX");
        // With size 10 this also fixes the place: a picture drawn from the corner covers 0 to 9,
        // while a centred one would begin at 10 and miss (5, 5).
        EXPECT_TRUE(IsGreen(Pixel(window, 5, 5))) << c.size;
        EXPECT_EQ(IsGreen(Pixel(window, 29, 29)), c.wantCornerGreen) << c.size;
        EXPECT_EQ(CountOf(window, kOwnPixel), 0) << c.size;
        // Wrapper, window, bitmap: each goes before what it uses. The null keeps TearDown from
        // deleting the bitmap a second time.
        wrapper.reset();
        platform::DestroyWindow(window);
        platform::DeleteObject(probeBitmap);
        probeBitmap = nullptr;
    }
}

TEST_F(StaticWrapperTest, AnEdgeStaticGetsOnlyTheSkinsFrameOverItsOwnContent) {
    platform::HWND window = Probe(0, platform::WS_EX_STATICEDGE, "", 60, 40);
    Wrap<TxEdgeWnd>(window, "EDIT");
    // Row 20 is halfway down, so only the left side of the frame is tested: columns 0 and 1 must
    // have changed, while 2 and 30 keep the probe's colour.
    EXPECT_EQ(Pixel(window, 30, 20), kOwnPixel);  // inside: the static's own painting
    EXPECT_NE(Pixel(window, 0, 20), kOwnPixel);   // the two-pixel frame: the skin's
    EXPECT_NE(Pixel(window, 1, 20), kOwnPixel);
    EXPECT_EQ(Pixel(window, 2, 20), kOwnPixel);
}

// Several pairs in one caption are all removed and the text around them stays. Lower-case tags and
// an unfinished "<A" come back unchanged, and an empty caption gives an empty text.
TEST(LinkText, OnlyUpperCaseAnchorTagsAreTakenOut) {
    struct Case {
        const char* caption;
        const char* want;
    } cases[] = {
        {"<A>Справка</A>", "Справка"},
        {"См. <A>сайт</A> и <A>почту</A>.", "См. сайт и почту."},
        {"<a>lower</a>", "<a>lower</a>"},
        {"<A", "<A"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkTextWithoutTags(c.caption), c.want) << c.caption;
}

}  // namespace
