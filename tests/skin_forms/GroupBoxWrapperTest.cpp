#include "tests/skin_forms/FormSkinFixture.h"

#include "skin/forms/wrappers/GroupBoxWnd.h"
#include "skin/forms/wrappers/MainWnd.h"

#include "skin/core/controldata/SkCommonData.h"
#include "skin/core/ctrlutils/ControlUtilities.h"
#include "skin/core/manager/SkinCommands.h"
#include "skin/core/parentbg/ParentCache.h"

#include "ui/controls/Panels.h"
#include "ui/core/ScopeGuards.h"
#include "ui/graphics/Colors.h"

#include "platform/window/Painting.h"
#include "platform/window/Placement.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowStyles.h"
#include "platform/window/WindowTree.h"

#include <string>

namespace {

constexpr int kGroupBoxWrapperBoxWidth = 160, kGroupBoxWrapperBoxHeight = 90;

class GroupBoxWrapperTest : public FormSkinTest {
protected:
    void SetUp() override {
        FormSkinTest::SetUp();
        form = &ShownForm(TFormBorderStyle::bsSingle, 300, 200);
    }
    void TearDown() override {
        wrapper.reset();
        data.reset();
        FormSkinTest::TearDown();
    }
    TGroupBox* Wrapped(const std::string& caption, int width = kGroupBoxWrapperBoxWidth) {
        box = new TGroupBox(form);
        box->SetBounds(20, 20, width, kGroupBoxWrapperBoxHeight);
        box->SetCaption(caption);
        box->SetParent(form);
        Settle();
        data = std::make_unique<TSkCommonData>(box, true);
        wrapper = MakeWrapper<TxGroupBoxWnd>(false, box->Handle(), "", &manager, data.get());
        box->Invalidate();
        Settle();
        return box;
    }
    // What the form answers it shows under the box's point (x, y).
    std::uint32_t Behind(int x, int y) {
        TSkParentBgInfo info;
        QueryWindowBackground(info, form->Handle(), false);
        if (info.Kind == bgBitmap && info.Bitmap) return Rgb(*info.Bitmap, 20 + x + info.OffsetX, 20 + y + info.OffsetY);
        EXPECT_EQ(info.Kind, bgColor);
        // A colour answer is BGR; pixels read back are RGB.
        return ((info.Color & 0xFFu) << 16) | (info.Color & 0xFF00u) | ((info.Color >> 16) & 0xFFu);
    }
    static std::uint32_t Pixel(platform::HWND window, int x, int y) {
        return platform::testing::WindowPixel(window, x, y) & 0xFFFFFFu;
    }
    int CaptionHeight() { return static_cast<int>(SendSkinCommandToWnd(box->Handle(), ScCaptionHeightOrManager, 0)); }

    TForm* form = nullptr;
    TGroupBox* box = nullptr;
    std::unique_ptr<TSkCommonData> data;
    std::unique_ptr<TxGroupBoxWnd> wrapper;
};

TEST_F(GroupBoxWrapperTest, TheCaptionRectangleFollowsTheCaption) {
    struct Case {
        const char* caption;
        int width;
        bool cut;
    } cases[] = {{"", kGroupBoxWrapperBoxWidth, false}, {"Связь", kGroupBoxWrapperBoxWidth, false}, {"Очень длинный заголовок группы", 60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Wrapped(c.caption, c.width);
        const TRect r = wrapper->GroupCaptionRect();
        EXPECT_EQ(r.Left, 6);
        EXPECT_EQ(r.Top, 0);
        EXPECT_EQ(CaptionHeight(), r.Height());
        if (*c.caption == 0) {
            EXPECT_EQ(r.Bottom, 6);  // an empty caption still keeps a strip
            EXPECT_EQ(r.Right, 6 + 8);
        } else {
            EXPECT_GT(r.Bottom, 8);
        }
        if (c.cut) EXPECT_EQ(r.Right, c.width - 1);
        else EXPECT_LT(r.Right, c.width);
        wrapper.reset();
        delete box;
        Settle();
    }
}

// Read right to left, the caption strip ends 6 pixels short of the right
// edge (it starts at W - a - 14 and is a + 8 wide); otherwise it starts at 6.
TEST_F(GroupBoxWrapperTest, TheCaptionStandsOnTheSideTheReadingOrderSays) {
    Wrapped("Связь");
    const platform::HWND window = box->Handle();
    const auto exStyle = platform::GetWindowLongPtr(window, platform::GWL_EXSTYLE);
    const int a = wrapper->GroupCaptionRect().Width() - 8;
    ASSERT_GT(a, 10);
    struct Row {
        const char* name;
        bool rightToLeft;
        int left;
    };
    const Row rows[] = {{"left to right", false, 6}, {"right to left", true, kGroupBoxWrapperBoxWidth - a - 14}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE,
                                   row.rightToLeft ? exStyle | platform::WS_EX_RTLREADING : exStyle);
        const TRect caption = wrapper->GroupCaptionRect();
        EXPECT_EQ(caption.Left, row.left);
        EXPECT_EQ(caption.Width(), a + 8);
    }
    platform::SetWindowLongPtr(window, platform::GWL_EXSTYLE, exStyle);
}

TEST_F(GroupBoxWrapperTest, TheFrameStartsHalfACaptionDownAndStopsBehindTheCaption) {
    Wrapped("Связь");
    const TRect caption = wrapper->GroupCaptionRect();
    const int line = caption.Height() / 2;
    const platform::HWND window = box->Handle();
    // Above the frame line the parent shows, across the whole width.
    for (int x : {1, caption.Right + 5, kGroupBoxWrapperBoxWidth - 2}) EXPECT_EQ(Pixel(window, x, 0), Behind(x, 0)) << x;
    // The frame's first row is half a caption down (the skin's mask may keep a row or two clear).
    const int x = kGroupBoxWrapperBoxWidth - 30;
    int first = 0;
    while (first < kGroupBoxWrapperBoxHeight && Pixel(window, x, first) == Behind(x, first)) ++first;
    EXPECT_GE(first, line);
    EXPECT_LE(first, line + 3);
    // Between the caption rectangle's edge and the text the parent shows through.
    EXPECT_EQ(Pixel(window, caption.Left + 1, line), Behind(caption.Left + 1, line));
    // The caption is drawn.
    int ink = 0;
    for (int x = caption.Left; x < caption.Right; ++x)
        for (int y = 0; y < caption.Bottom; ++y) ink += Pixel(window, x, y) != Behind(x, y) ? 1 : 0;
    EXPECT_GT(ink, 15);
}

TEST_F(GroupBoxWrapperTest, AnEraseRequestNotFromTheClassLibraryPaintsNothing) {
    Wrapped("Связь");
    platform::HDC dc = platform::GetDC(box->Handle());
    TMessage foreign{platform::WM_ERASEBKGND, reinterpret_cast<platform::WPARAM>(dc), 0, 0};
    TMessage own{platform::WM_ERASEBKGND, reinterpret_cast<platform::WPARAM>(dc), reinterpret_cast<platform::LPARAM>(dc), 0};
    data->BgDirty = true;
    wrapper->WndProc(foreign);
    EXPECT_EQ(foreign.Result, 1);
    EXPECT_TRUE(data->BgDirty);  // nothing was rebuilt
    wrapper->WndProc(own);
    EXPECT_EQ(own.Result, 1);
    EXPECT_FALSE(data->BgDirty);
    platform::ReleaseDC(box->Handle(), dc);
}

// Wrapped in a system dialog, the box keeps what its own painting put inside
// and takes only the frame strips and caption from the skin; on a form the
// skin's cache covers it whole.
TEST_F(GroupBoxWrapperTest, InADialogTheInsideKeepsTheBoxsOwnPainting) {
    struct Row {
        const char* name;
        bool dialog;
    };
    const Row rows[] = {{"on a form", false}, {"in a dialog", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DialogWrapping = row.dialog;
        ScopeExit plain([] { DialogWrapping = false; });
        Wrapped("Связь");
        ASSERT_EQ(wrapper->InDialog, row.dialog);
        const platform::HWND window = box->Handle();
        platform::RedrawWindow(window, nullptr, nullptr,
                               platform::RDW_INVALIDATE | platform::RDW_ERASE | platform::RDW_FRAME |
                                   platform::RDW_UPDATENOW);
        Settle();
        ASSERT_NE(data->CacheBitmap, nullptr);
        const TBitmap& cache = *data->CacheBitmap;
        ASSERT_EQ(cache.Width(), kGroupBoxWrapperBoxWidth);
        ASSERT_EQ(cache.Height(), kGroupBoxWrapperBoxHeight);
        const int mx = kGroupBoxWrapperBoxWidth / 2, my = kGroupBoxWrapperBoxHeight / 2;
        // The box's own look: the inside filled in its colour.
        const std::uint32_t own = ((ColorToRGB(box->Color()) & 0xFFu) << 16) | (ColorToRGB(box->Color()) & 0xFF00u) |
                                  ((ColorToRGB(box->Color()) >> 16) & 0xFFu);
        ASSERT_NE(Rgb(cache, mx, my), own) << "the skin's inside must differ from the box's own";
        EXPECT_EQ(Pixel(window, mx, my), row.dialog ? own : Rgb(cache, mx, my));
        // The frame's left strip comes from the skin either way.
        EXPECT_EQ(Pixel(window, 0, my), Rgb(cache, 0, my));
        wrapper.reset();
        delete box;
        Settle();
    }
}

}  // namespace
