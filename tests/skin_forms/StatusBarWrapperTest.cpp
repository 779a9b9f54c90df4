// The status bar and size-grip wrappers: the bar painted from its skinned
// cache with the panel texts, an owner-drawn panel drawn by the bar's
// OnDrawPanel into that cache, simple mode as one panel; the grip's image
// over the parent, and every point of the grip sizing from the corner.

#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/wrappers/SizeGripWnd.h"
#include "skin/forms/wrappers/StatusBarWnd.h"

#include "skin/core/alpha/MaskFrame.h"
#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/data/SkinLookups.h"

#include "ui/controls/StatusBar.h"

#include "platform/window/DefaultWindowProcedure.h"
#include "platform/window/NonClient.h"
#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/WindowClasses.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <string>
#include <vector>

namespace {

// Checks the skinned status bar and size grip by their pixels on screen: each test puts a control
// on a shown form, attaches a wrapper to its window handle, lets the messages settle and reads the
// window back. The bar's tests mostly compare two bars that differ in their text, so that the
// differing columns are the text's own. The grip's tests use a bare child window in place of a
// control. In both fixtures the window must exist before its wrapper is made, and the wrappers go
// before the base fixture's own teardown.
constexpr int kBarWidth = 280, kBarHeight = 22;

class StatusBarWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        form = &ShownForm(TFormBorderStyle::bsSingle, 320, 200);
    }
    void TearDown() override {
        // Each wrapper was given a raw pointer into datas, so the wrappers must go first and the
        // data after them.
        wrappers.clear();
        datas.clear();
        FormSkinTest::TearDown();
    }
    TStatusBar* NewBar(int top, const std::vector<std::string>& texts) {
        auto* bar = new TStatusBar(form);
        // Without alignment the bounds below stand, so several bars can lie at different heights
        // on one form, each exactly 280 by 22 as Pixels expects.
        bar->SetAlign(TAlign::alNone);
        bar->SetBounds(10, top, kBarWidth, kBarHeight);
        bar->SetSizeGrip(false);
        for (const std::string& text : texts) {
            TStatusPanel* panel = bar->Panels()->Add();
            // The tests' numbers rest on this width: with two panels the first part is columns 0
            // to 99 and the last one runs on to the bar's right edge, 100 to 279.
            panel->SetWidth(100);
            panel->SetText(text);
        }
        bar->SetParent(form);
        Settle();
        return bar;
    }
    // The bar needs its parent already, as the wrapper attaches to its handle. The reference
    // returned stays good when more bars are wrapped, since the vector holds pointers and the
    // wrapper itself does not move. Data and wrapper share an index, so datas[0] belongs to the
    // bar wrapped first.
    TxStatusBarWnd& Wrap(TStatusBar* bar) {
        datas.push_back(std::make_unique<TSkCommonData>(bar, true));
        wrappers.push_back(MakeWrapper<TxStatusBarWnd>(false, bar->Handle(), "", &manager, datas.back().get()));
        // The bar was painted before it had a wrapper; it has to paint again before its pixels
        // mean anything.
        bar->Invalidate();
        Settle();
        return *wrappers.back();
    }
    static std::vector<std::uint32_t> Pixels(TStatusBar* bar) {
        const auto shown = platform::testing::WindowPixels(bar->Handle());
        std::vector<std::uint32_t> pixels;
        // Rows follow one another, so the pixel at (150, 10) is element 10 * 280 + 150 = 2950. The
        // top byte is masked off to leave plain 0xRRGGBB.
        for (int y = 0; y < kBarHeight; ++y)
            for (int x = 0; x < kBarWidth; ++x) pixels.push_back(shown->Get(x, y) & 0xFFFFFFu);
        return pixels;
    }
    // Columns where two pictures of a bar differ.
    static std::vector<int> DifferingColumns(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        std::vector<int> columns;
        for (int x = 0; x < kBarWidth; ++x)
            for (int y = 0; y < kBarHeight; ++y)
                if (a[static_cast<std::size_t>(y * kBarWidth + x)] != b[static_cast<std::size_t>(y * kBarWidth + x)]) {
                    // One differing pixel is enough: leaving the column here lists it once, and
                    // the result stays in ascending order, so back() is the rightmost difference.
                    columns.push_back(x);
                    break;
                }
        return columns;
    }

    TForm* form = nullptr;
    std::vector<std::unique_ptr<TSkCommonData>> datas;
    std::vector<std::unique_ptr<TxStatusBarWnd>> wrappers;
};

TEST_F(StatusBarWrapperTest, TheBarWearsItsSectionAndEachPanelItsTextInsideItsPart) {
    // Both bars have two panels of the same widths, so the texts are what sets their pictures
    // apart.
    TStatusBar* empty = NewBar(10, {"", ""});
    TStatusBar* texts = NewBar(40, {"Готово", "Связь есть"});
    TxStatusBarWnd& wrapper = Wrap(empty);
    Wrap(texts);
    EXPECT_EQ(datas[0]->SkinSection(), "STATUSBAR");
    EXPECT_EQ(wrapper.StatusControl, empty);
    const auto a = Pixels(empty), b = Pixels(texts);
    // The window is the cache.
    const TBitmap& cache = *datas[0]->CacheBitmap;
    ASSERT_EQ(cache.Width(), kBarWidth);
    int fromCache = 0;
    for (int y = 0; y < kBarHeight; ++y)
        for (int x = 0; x < kBarWidth; ++x) fromCache += a[static_cast<std::size_t>(y * kBarWidth + x)] == Rgb(cache, x, y);
    // Counting the matches gives one failure for the whole picture of 6160 pixels, not one for
    // each pixel.
    EXPECT_EQ(fromCache, kBarWidth * kBarHeight);
    // Each text lies within its part's text room: 1 + 3 in from the left, 1 + 5 from the right.
    const std::vector<int> columns = DifferingColumns(a, b);
    ASSERT_FALSE(columns.empty());
    bool first = false, second = false;
    for (int x : columns) {
        // The first part, 0 to 100, leaves 4 to 93 for its text; the second, 100 to 280, leaves
        // 104 to 273.
        EXPECT_TRUE((x >= 4 && x < 94) || (x >= 104 && x < kBarWidth - 6)) << x;
        first = first || x < 100;
        second = second || x >= 100;
    }
    // Both flags are needed: the range check above would also pass if one of the two texts were
    // not drawn.
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST_F(StatusBarWrapperTest, ALongTextIsShortenedToItsPart) {
    // Sixty wide letters need far more than the 90 columns of text room in a part 100 wide.
    TStatusBar* longText = NewBar(10, {std::string(60, 'W'), ""});
    TStatusBar* empty = NewBar(40, {"", ""});
    Wrap(longText);
    Wrap(empty);
    const std::vector<int> columns = DifferingColumns(Pixels(longText), Pixels(empty));
    // Must stop the test here, as back() on an empty vector is undefined.
    ASSERT_FALSE(columns.empty());
    EXPECT_LT(columns.back(), 94) << "the text stops inside the first part";
    EXPECT_GT(columns.back(), 60) << "and fills most of it";
}

TEST_F(StatusBarWrapperTest, AnOwnerDrawnPanelIsDrawnByTheBarIntoTheSkinnedCache) {
    TStatusBar* bar = NewBar(10, {"Текст", ""});
    bar->Panels()->Items(1)->SetStyle(TStatusPanelStyle::psOwnerDraw);
    std::vector<TRect> asked;
    // The handler fills through the bar's own canvas, so its red reaches the window only if that
    // canvas draws into the cache during the call. Each rectangle is kept, as the panel may be
    // asked for more than once.
    bar->OnDrawPanel = [&asked](TStatusBar* sender, TStatusPanel*, const TRect& r) {
        asked.push_back(r);
        // A TColor holds red in its low byte, so 0x0000FF here is read back from the window as
        // 0xFF0000.
        sender->Canvas()->Brush()->SetColor(static_cast<TColor>(0x0000FF));
        sender->Canvas()->FillRect(r);
    };
    Wrap(bar);
    ASSERT_FALSE(asked.empty());
    const TRect r = asked.back();
    // The second part is (100, 0, 280, 22), which gives (101, 1, 279, 21).
    EXPECT_EQ(r, TRect(101, 1, kBarWidth - 1, kBarHeight - 1)) << "the part shrunk by one on every side";
    const auto shown = Pixels(bar);
    EXPECT_EQ(shown[static_cast<std::size_t>(10 * kBarWidth + 150)], 0xFF0000u) << "red where the handler filled";
    EXPECT_NE(shown[static_cast<std::size_t>(10 * kBarWidth + 50)], 0xFF0000u);
    EXPECT_FALSE(bar->Canvas()->HandleAllocated()) << "the canvas given back";
}

TEST_F(StatusBarWrapperTest, SimpleModeShowsTheSimpleTextAsOnePanel) {
    TStatusBar* withPanels = NewBar(10, {"Раз", "Два"});
    TStatusBar* without = NewBar(40, {});
    TStatusBar* blank = NewBar(70, {});
    // Three bars make two comparisons: equal pictures with and without panels show that the panels
    // are ignored, and the blank bar shows that the simple text is drawn at all.
    for (TStatusBar* bar : {withPanels, without, blank}) bar->SetSimplePanel(true);
    withPanels->SetSimpleText("Загрузка журнала");
    without->SetSimpleText("Загрузка журнала");
    for (TStatusBar* bar : {withPanels, without, blank}) Wrap(bar);
    EXPECT_TRUE(DifferingColumns(Pixels(withPanels), Pixels(without)).empty()) << "the panels play no part";
    EXPECT_FALSE(DifferingColumns(Pixels(without), Pixels(blank)).empty());
}

// Leaves every message to the default handling, so a different answer from the grip comes from its
// wrapper.
platform::LRESULT GripProbeProc(platform::HWND window, platform::UINT msg, platform::WPARAM w,
                                         platform::LPARAM l) {
    return platform::DefWindowProc(window, msg, w, l);
}

class SizerWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        // The fixture is set up anew for each test, but a window class name can be registered once
        // per process; the static keeps the first result for later tests.
        static const bool registered = [] {
            platform::WNDCLASS windowClass;
            windowClass.lpfnWndProc = &GripProbeProc;
            windowClass.lpszClassName = "VelzarGripProbe";
            return platform::RegisterClass(&windowClass) != 0;
        }();
        ASSERT_TRUE(registered);
        form = &ShownForm(TFormBorderStyle::bsSizeable, 300, 200);
        grip = platform::CreateWindowEx(0, "VelzarGripProbe", "",
                                        platform::WS_CHILD | platform::WS_VISIBLE | platform::SBS_SIZEGRIP, 200, 100,
                                        30, 30, form->Handle(), nullptr, nullptr, nullptr);
        Settle();
        // Unlike the status bar, the grip gets no common data, just a section name.
        wrapper = MakeWrapper<TxSizerWnd>(false, grip, "CHECKBOX", &manager, nullptr);
        platform::InvalidateRect(grip, nullptr, platform::TRUE);
        Settle();
    }
    void TearDown() override {
        wrapper.reset();
        FormSkinTest::TearDown();
    }
    TForm* form = nullptr;
    platform::HWND grip = nullptr;
    std::unique_ptr<TxSizerWnd> wrapper;
};

TEST_F(SizerWrapperTest, EveryPointOfAnEnabledGripSizesFromTheCorner) {
    // WM_NCHITTEST takes screen coordinates, which is what GetWindowRect returns, so the points
    // need no conversion. The right and bottom edges are exclusive, hence the last point at minus
    // one.
    platform::RECT r{};
    platform::GetWindowRect(grip, &r);
    const platform::POINT points[] = {{r.left, r.top}, {r.left + 15, r.top + 15}, {r.right - 1, r.bottom - 1}};
    for (const platform::POINT& p : points)
        EXPECT_EQ(platform::SendMessage(grip, platform::WM_NCHITTEST, 0, platform::MAKELPARAM(p.x, p.y)),
                  platform::HTBOTTOMRIGHT)
            << p.x << ", " << p.y;
    // A message sent directly still reaches a disabled window, so the answer tested is the
    // wrapper's own.
    platform::EnableWindow(grip, platform::FALSE);
    EXPECT_NE(platform::SendMessage(grip, platform::WM_NCHITTEST, 0, platform::MAKELPARAM(r.left, r.top)),
              platform::HTBOTTOMRIGHT);
}

TEST_F(SizerWrapperTest, TheGripImageLiesInTheCornerOverTheParentsBackground) {
    const TSkMaskData& mask = GlobalMask("GRIPIMAGE");
    const int w = MaskFrameWidth(mask), h = MaskFrameHeight(mask);
    ASSERT_GT(w, 0);
    ASSERT_LE(w, 30);
    // The grip over a known colour shows its ink.
    TBitmap probe(w, h, TPixelFormat::pf32bit);
    // Pixels still holding this colour after the mask is drawn were not touched by it, which tells
    // the grip's ink from its gaps.
    constexpr std::uint32_t kMarker = 0x123456;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) static_cast<std::uint32_t*>(probe.ScanLine(y))[x] = kMarker;
    DrawMaskFrame(probe, {0, 0}, 0, DefaultParentCache, mask, kMaskFrameNormal);

    const auto shown = platform::testing::WindowPixels(grip);
    const auto parent = platform::testing::WindowPixels(form->Handle());
    platform::POINT origin{0, 0};
    platform::ClientToScreen(grip, &origin);
    platform::RECT formRect{};
    platform::GetWindowRect(form->Handle(), &formRect);
    int ink = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const std::uint32_t pixel = shown->Get(x, y) & 0xFFFFFFu;
            // The image sits against the bottom right corner of the 30 by 30 window. For an image
            // 16 wide, gx is x - 14, so columns 0 to 13 lie outside it.
            const int gx = x - (30 - w), gy = y - (30 - h);
            // The marker, or the key colour the parent shows through.
            if (gx < 0 || gy < 0 || Rgb(probe, gx, gy) == kMarker || Rgb(probe, gx, gy) == 0xFF00FFu) continue;
            EXPECT_EQ(pixel, Rgb(probe, gx, gy)) << x << ", " << y;
            ++ink;
        }
    // Without ink the loop would have compared nothing and still passed.
    EXPECT_GT(ink, 0);
    // Top-left, away from the image: what the form shows just beside the grip window.
    const std::uint32_t besideGrip = parent->Get(origin.x - formRect.left - 1, origin.y - formRect.top) & 0xFFFFFFu;
    // The form's picture is indexed from its outer window corner, so the grip's screen origin less
    // the form's gives the place, and one column less is just left of the grip.
    EXPECT_EQ(shown->Get(0, 0) & 0xFFFFFFu, besideGrip);
}

}  // namespace
